// Frames on their way from OnPaint to the GL thread.
#ifndef NEMBRA_TABS_FRAME_HANDOVER_H_
#define NEMBRA_TABS_FRAME_HANDOVER_H_

#include <mutex>
#include <optional>
#include <vector>

#include "include/cef_render_handler.h"

namespace Nembra {

// One painted frame: the engine's own pixels, which stay valid while this exists and go back
// to the engine when it is destroyed.
struct TabFrame {
  cef_paint_element_type_t type;
  std::vector<CefRect> dirtyRects;    // copied: the engine's list lives only for OnPaint
  const void* pixels;
  int width;
  int height;
  CefRefPtr<CefBaseRefCounted> kept;  // the engine's hold on pixels (CefKeepPaintedFrame)
};

// At most one frame of each type waits; the engine paces each view to its frames coming back,
// so a newer frame of a view arrives only once the last one was taken or handed back.
// Thread-safe: publish runs on the UI thread, take on the GL thread, the others anywhere.
// Frames always go back to the engine outside the lock.
class FrameHandover {
 public:
  // The frame waits for take; a frame of its type that waited already (another view of the
  // tab's, such as a popup's opener) goes back. Once closed, the frame goes back at once.
  void publish(TabFrame frame);
  // The waiting frame of that type, now the caller's, who hands it back by dropping it.
  std::optional<TabFrame> take(cef_paint_element_type_t type);
  // Waiting frames go back; later ones wait again.
  void handBack();
  // Waiting frames go back, and so does every later one as it comes.
  void close();

 private:
  std::mutex mutex_;
  bool closed_ = false;                     // guarded by mutex_
  std::optional<TabFrame> waiting_[2];      // guarded by mutex_; by type: PET_VIEW, PET_POPUP
};

}  // namespace Nembra

#endif  // NEMBRA_TABS_FRAME_HANDOVER_H_
