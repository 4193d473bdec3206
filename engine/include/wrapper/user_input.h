// Not part of CEF's API: when the user last pressed a mouse button or a key in one of this
// render process's pages, for what a page may do only right after its user asked (a page can
// dispatch events, but not the user's). Render thread only.
#ifndef NEMBRA_ENGINE_INCLUDE_WRAPPER_USER_INPUT_H_
#define NEMBRA_ENGINE_INCLUDE_WRAPPER_USER_INPUT_H_

#include <chrono>
#include <optional>

namespace Nembra::engine {

// On the steady clock; none before the first press.
std::optional<std::chrono::steady_clock::time_point> lastUserInputTime();

}  // namespace Nembra::engine

#endif  // NEMBRA_ENGINE_INCLUDE_WRAPPER_USER_INPUT_H_
