// The user messages that pages' web processes send to their views.
#ifndef NEMBRA_ENGINE_WEBPROCESS_PAGE_MESSAGES_H_
#define NEMBRA_ENGINE_WEBPROCESS_PAGE_MESSAGES_H_

namespace nembra::engine {

// The cursor the pointer is over: its parameter is the CSS cursor name, a string.
constexpr const char kCursorMessage[] = "nembra-cursor";

}  // namespace nembra::engine

#endif  // NEMBRA_ENGINE_WEBPROCESS_PAGE_MESSAGES_H_
