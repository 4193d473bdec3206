// The click count of a run of presses, as Windows counts double clicks: further presses of one
// button within GetDoubleClickTime of the last press, and within half the SM_CXDOUBLECLK by
// SM_CYDOUBLECLK rectangle around the sequence's first press, count up from 1.
// Not locked: its owner touches it on one thread (the UI thread, in input tasks).
#ifndef NEMBRA_INPUT_CLICK_SEQUENCE_H_
#define NEMBRA_INPUT_CLICK_SEQUENCE_H_

#include <cstdint>

#include "include/internal/cef_types.h"

namespace Nembra {

class ClickSequence {
 public:
  // A move or a leave tested at (x, y): one that breaks the sequence resets it, so that a
  // release after a drag reports 0.
  void pointerMoved(int x, int y, double time);
  // A press at (x, y): its click count.
  int press(cef_mouse_button_type_t button, int x, int y, double time);
  // What a release reports; releases change nothing.
  int count() const { return lastClickCount; }

 private:
  bool breaks(int x, int y, double time) const;

  int32_t lastClickX = 0;  // where the sequence's first press was
  int32_t lastClickY = 0;
  cef_mouse_button_type_t lastClickButton = MBT_LEFT;
  int32_t lastClickCount = 0;
  double lastClickTime = 0;  // of the last press, in milliseconds
};

}  // namespace Nembra

#endif  // NEMBRA_INPUT_CLICK_SEQUENCE_H_
