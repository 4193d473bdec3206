// Turns CEF input events into WPE input events for one view.
// Thread: UI thread only, like the view it belongs to.
#ifndef NEMBRA_ENGINE_WPE_VIEW_INPUT_H_
#define NEMBRA_ENGINE_WPE_VIEW_INPUT_H_

#include "include/cef_base.h"

struct wpe_view_backend;

namespace nembra::engine {

class ViewInput {
 public:
  // The backend belongs to the view and outlives this object.
  explicit ViewInput(wpe_view_backend* backend);
  ViewInput(const ViewInput&) = delete;
  ViewInput& operator=(const ViewInput&) = delete;

  void click(const CefMouseEvent& event, cef_mouse_button_type_t button, bool mouseUp, int clickCount);
  void move(const CefMouseEvent& event, bool mouseLeave);
  void wheel(const CefMouseEvent& event, int deltaX, int deltaY);
  void key(const CefKeyEvent& event);

 private:
  wpe_view_backend* backend_;
};

}  // namespace nembra::engine

#endif  // NEMBRA_ENGINE_WPE_VIEW_INPUT_H_
