// Turns CEF input events into WPE input events for one view.
// Thread: UI thread only, like the view it belongs to.
#ifndef NEMBRA_ENGINE_WPE_VIEW_INPUT_H_
#define NEMBRA_ENGINE_WPE_VIEW_INPUT_H_

#include <cstdint>
#include <unordered_map>

#include "include/cef_base.h"

struct wpe_view_backend;

namespace Nembra::engine {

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
  void sendKey(uint32_t keysym, uint32_t hardwareKeyCode, bool pressed, uint32_t flags);
  void typeCharacter(const CefKeyEvent& event);

  wpe_view_backend* backend_;
  // The keysym each held key was pressed with, by hardware code, so that its release matches:
  // text keys are pressed by their character event, whose text the key-up does not carry.
  std::unordered_map<uint32_t, uint32_t> pressedKeysyms_;
  char16 highSurrogate_ = 0;  // first half of a character that comes as two events
};

}  // namespace Nembra::engine

#endif  // NEMBRA_ENGINE_WPE_VIEW_INPUT_H_
