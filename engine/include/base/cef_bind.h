// base::Bind for methods of counted objects: the closure holds a counted reference to the
// object, so the object lives until the closure has run or is discarded.
#ifndef CEF_INCLUDE_BASE_CEF_BIND_H_
#define CEF_INCLUDE_BASE_CEF_BIND_H_

#include <functional>
#include <tuple>
#include <type_traits>
#include <utility>

#include "include/internal/cef_ptr.h"

namespace base {

using Closure = std::function<void()>;

template <typename R, typename T, typename... Params, typename Obj, typename... Args>
Closure Bind(R (T::*method)(Params...), Obj* object, Args&&... args) {
  CefRefPtr<T> self(object);
  return [self, method, bound = std::make_tuple(std::decay_t<Args>(std::forward<Args>(args))...)]() {
    std::apply([&](const auto&... a) { ((*self).*method)(a...); }, bound);
  };
}

template <typename R, typename T, typename... Params, typename Obj, typename... Args>
Closure Bind(R (T::*method)(Params...), const CefRefPtr<Obj>& object, Args&&... args) {
  return Bind(method, object.get(), std::forward<Args>(args)...);
}

template <typename R, typename... Params, typename... Args>
Closure Bind(R (*function)(Params...), Args&&... args) {
  return [function, bound = std::make_tuple(std::decay_t<Args>(std::forward<Args>(args))...)]() {
    std::apply([&](const auto&... a) { function(a...); }, bound);
  };
}

}  // namespace base

#endif  // CEF_INCLUDE_BASE_CEF_BIND_H_
