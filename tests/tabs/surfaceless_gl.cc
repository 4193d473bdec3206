/*
 * Sets up an off-screen GL context and copies textures back to the CPU. readTexture works on
 * whatever context is current, so a SurfacelessGL must have succeeded on the same thread first.
 * Its tightly packed BGRA copy then serves argb without further GL calls.
 */
#include "tests/tabs/surfaceless_gl.h"

#include <EGL/eglext.h>

SurfacelessGL::SurfacelessGL() {
  display = eglGetPlatformDisplay(EGL_PLATFORM_SURFACELESS_MESA, EGL_DEFAULT_DISPLAY, nullptr);
  if (display == EGL_NO_DISPLAY || !eglInitialize(display, nullptr, nullptr) || !eglBindAPI(EGL_OPENGL_API)) return;
  const EGLint attributes[] = {EGL_SURFACE_TYPE, EGL_PBUFFER_BIT, EGL_RENDERABLE_TYPE, EGL_OPENGL_BIT, EGL_NONE};
  EGLConfig config;
  EGLint count = 0;
  if (!eglChooseConfig(display, attributes, &config, 1, &count) || count < 1) return;
  context = eglCreateContext(display, config, EGL_NO_CONTEXT, nullptr);
  // A context that cannot be made current is dropped, so that ok() also means it became current.
  if (context != EGL_NO_CONTEXT && !eglMakeCurrent(display, EGL_NO_SURFACE, EGL_NO_SURFACE, context)) {
    eglDestroyContext(display, context);
    context = EGL_NO_CONTEXT;
  }
}

SurfacelessGL::~SurfacelessGL() {
  if (display == EGL_NO_DISPLAY) return;
  // Unbound first, because EGL puts off destroying a context that is still current.
  eglMakeCurrent(display, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
  if (context != EGL_NO_CONTEXT) eglDestroyContext(display, context);
  // No eglTerminate: it unloads Mesa's driver, whose allocations the leak check at exit could
  // then no longer attribute.
}

uint32_t TextureImage::argb(int x, int y) const {
  if (x < 0 || y < 0 || x >= width || y >= height) return 0;
  const uint8_t* p = &bgra[(static_cast<size_t>(y) * width + x) * 4];
  // Bytes FF 00 00 FF, blue first and alpha last, give 0xFF0000FF, opaque blue.
  return uint32_t(p[3]) << 24 | uint32_t(p[2]) << 16 | uint32_t(p[1]) << 8 | p[0];
}

TextureImage readTexture(GLuint texture) {
  TextureImage image;
  glBindTexture(GL_TEXTURE_2D, texture);
  glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_WIDTH, &image.width);
  glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_HEIGHT, &image.height);
  image.bgra.resize(static_cast<size_t>(image.width) * image.height * 4);
  // A texture without an image has width 0, so bgra is empty and argb answers 0.
  if (!image.bgra.empty()) {
    glPixelStorei(GL_PACK_ALIGNMENT, 4);
    glGetTexImage(GL_TEXTURE_2D, 0, GL_BGRA, GL_UNSIGNED_BYTE, image.bgra.data());
  }
  return image;
}
