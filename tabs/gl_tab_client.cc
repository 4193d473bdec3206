#include "tabs/gl_tab_client.h"

#include <GL/gl.h>

namespace Nembra {

// The frame is taken, not read in place: closing the tab meanwhile cannot hand it back while
// it is uploaded. Taken before the lock, so that handing the frames back (a task posted to the
// engine) happens after it.
void GLTabClient::uploadFrame(unsigned int texture) {
  glBindTexture(GL_TEXTURE_2D, texture);
  std::optional<TabFrame> view = frames.take(PET_VIEW);
  // Popup widgets are not shown in the texture: that frame goes back unused.
  std::optional<TabFrame> popup = frames.take(PET_POPUP);
  std::lock_guard<std::mutex> lock(uploadMutex);
  if (view) uploadView(*view);
}

void GLTabClient::uploadView(const TabFrame& frame) {
  glPixelStorei(GL_UNPACK_ROW_LENGTH, frame.width);
  if (frame.width != textureWidth || frame.height != textureHeight) {
    textureWidth = frame.width;
    textureHeight = frame.height;
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, frame.width, frame.height, 0, GL_BGRA, GL_UNSIGNED_INT_8_8_8_8_REV,
                 frame.pixels);
  } else {
    uploadDirtyRects(frame);
  }
  glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
}

void GLTabClient::uploadDirtyRects(const TabFrame& frame) {
  // Row length and skips pick each rectangle out of the whole frame: no sub-buffer is built.
  for (const CefRect& r : frame.dirtyRects) {
    glPixelStorei(GL_UNPACK_SKIP_PIXELS, r.x);
    glPixelStorei(GL_UNPACK_SKIP_ROWS, r.y);
    glTexSubImage2D(GL_TEXTURE_2D, 0, r.x, r.y, r.width, r.height, GL_BGRA, GL_UNSIGNED_INT_8_8_8_8_REV,
                    frame.pixels);
  }
  glPixelStorei(GL_UNPACK_SKIP_PIXELS, 0);
  glPixelStorei(GL_UNPACK_SKIP_ROWS, 0);
}

}  // namespace Nembra
