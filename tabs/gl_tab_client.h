// The tab that is instantiated: a TabClient whose frames go into an OpenGL texture.
#ifndef NEMBRA_TABS_GL_TAB_CLIENT_H_
#define NEMBRA_TABS_GL_TAB_CLIENT_H_

#include "tabs/tab_client.h"

namespace Nembra {

class GLTabClient : public TabClient {
 public:
  explicit GLTabClient(std::shared_ptr<CreationWaiter> waiter) : TabClient(std::move(waiter)) {}

  // The thread whose current GL context owns the texture: binds it and uploads a waiting frame
  // straight from the engine's buffer, then hands the frame back. Leaves the texture bound.
  void uploadFrame(unsigned int texture);

 private:
  ~GLTabClient() override = default;

  // Under uploadMutex.
  void uploadView(const TabFrame& frame);
  void uploadDirtyRects(const TabFrame& frame);

  // Held for the whole of an upload.
  std::mutex uploadMutex;
  // The size the last full upload gave the texture's storage; guarded by uploadMutex.
  int textureWidth = -1;
  int textureHeight = -1;
};

}  // namespace Nembra

#endif  // NEMBRA_TABS_GL_TAB_CLIENT_H_
