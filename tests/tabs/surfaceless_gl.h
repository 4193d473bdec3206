// A Mesa OpenGL context current on the calling thread, without a screen (EGL surfaceless).
#ifndef NEMBRA_TESTS_TABS_SURFACELESS_GL_H_
#define NEMBRA_TESTS_TABS_SURFACELESS_GL_H_

#include <EGL/egl.h>
#include <GL/gl.h>

#include <cstddef>
#include <cstdint>
#include <vector>

class SurfacelessGL {
 public:
  SurfacelessGL();  // makes the context current; ok() tells whether it worked
  ~SurfacelessGL();
  bool ok() const { return context != EGL_NO_CONTEXT; }

 private:
  EGLDisplay display = EGL_NO_DISPLAY;
  EGLContext context = EGL_NO_CONTEXT;
};

// Level 0 of a texture, read back as BGRA bytes.
struct TextureImage {
  int width = 0, height = 0;
  std::vector<uint8_t> bgra;
  // 0xAARRGGBB of the pixel, or 0 outside the image.
  uint32_t argb(int x, int y) const;
};
TextureImage readTexture(GLuint texture);

#endif  // NEMBRA_TESTS_TABS_SURFACELESS_GL_H_
