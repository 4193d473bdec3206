#include "tabs/gl_tab_client.h"

#include <GL/gl.h>

void GLTabClient::uploadFrame(unsigned int texture) {
  glBindTexture(GL_TEXTURE_2D, texture);
  std::lock_guard<std::mutex> lock(frameMutex);
  if (!framePending) return;
  // Popup widgets (an open select list) are not shown in the texture.
  if (frameType == PET_VIEW) uploadView();
  framePending = false;
  frameCondition.notify_all();
}

void GLTabClient::uploadView() {
  glPixelStorei(GL_UNPACK_ROW_LENGTH, frameWidth);
  if (frameWidth != textureWidth || frameHeight != textureHeight) {
    textureWidth = frameWidth;
    textureHeight = frameHeight;
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, frameWidth, frameHeight, 0, GL_BGRA, GL_UNSIGNED_INT_8_8_8_8_REV,
                 framePixels);
  } else {
    uploadDirtyRects();
  }
  glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
}

void GLTabClient::uploadDirtyRects() {
  // Row length and skips pick each rectangle out of the whole frame: no sub-buffer is built.
  for (const CefRect& r : *frameDirtyRects) {
    glPixelStorei(GL_UNPACK_SKIP_PIXELS, r.x);
    glPixelStorei(GL_UNPACK_SKIP_ROWS, r.y);
    glTexSubImage2D(GL_TEXTURE_2D, 0, r.x, r.y, r.width, r.height, GL_BGRA, GL_UNSIGNED_INT_8_8_8_8_REV,
                    framePixels);
  }
  glPixelStorei(GL_UNPACK_SKIP_PIXELS, 0);
  glPixelStorei(GL_UNPACK_SKIP_ROWS, 0);
}
