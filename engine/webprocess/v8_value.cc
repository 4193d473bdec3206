/*
 * Wraps JavaScriptCore values as CefV8Value objects. A new JSC reference enters through adopt and
 * is dropped by the wrapper's destructor; values passed back to JSC go through unwrap, which only
 * lends the pointer. The Create functions at the end build values in the current context by the
 * same path. An exception raised while setting a property or calling a function is cleared from
 * the context and reported as false or null.
 */
#include "webprocess/v8_value.h"

#include <jsc/jsc.h>

#include <cmath>
#include <cstdint>
#include <vector>

#include "webprocess/v8_context.h"

namespace Nembra::engine {

CefRefPtr<CefV8Value> V8Value::adopt(JSCValue* value) { return value ? new V8Value(value) : nullptr; }

// The pointer is borrowed: it stays good only while a wrapper or another reference holds the
// value. A null argument gives null too, since dynamic_cast passes null through.
JSCValue* V8Value::unwrap(CefRefPtr<CefV8Value> value) {
  auto* ours = dynamic_cast<V8Value*>(value.get());
  return ours ? ours->value_ : nullptr;
}

V8Value::~V8Value() { g_object_unref(value_); }

bool V8Value::IsUndefined() { return jsc_value_is_undefined(value_); }
bool V8Value::IsNull() { return jsc_value_is_null(value_); }
bool V8Value::IsBool() { return jsc_value_is_boolean(value_); }
bool V8Value::IsString() { return jsc_value_is_string(value_); }
bool V8Value::IsObject() { return jsc_value_is_object(value_); }
bool V8Value::IsFunction() { return jsc_value_is_function(value_); }
bool V8Value::GetBoolValue() { return jsc_value_to_boolean(value_); }
int32_t V8Value::GetIntValue() { return jsc_value_to_int32(value_); }

bool V8Value::IsInt() {
  if (!jsc_value_is_number(value_)) return false;
  double number = jsc_value_to_double(value_);
  // 3.0 counts as an int; 3.5 fails the trunc test and 2147483648 the range. NaN fails because it
  // never equals itself, and infinity passes trunc but not the range.
  return std::trunc(number) == number && number >= INT32_MIN && number <= INT32_MAX;
}

CefString V8Value::GetStringValue() {
  if (!jsc_value_is_string(value_)) return CefString();
  // As bytes, so that an embedded NUL does not cut the text short.
  GBytes* bytes = jsc_value_to_string_as_bytes(value_);
  gsize size = 0;
  const char* data = static_cast<const char*>(g_bytes_get_data(bytes, &size));
  // Copies the bytes, so the string outlives the unref below. GLib may give a null pointer for
  // empty data, which std::string must not receive.
  CefString result(std::string(data ? data : "", size));
  g_bytes_unref(bytes);
  return result;
}

CefRefPtr<CefV8Value> V8Value::GetValue(const CefString& key) {
  if (!jsc_value_is_object(value_)) return nullptr;
  return adopt(jsc_value_object_get_property(value_, key.ToString().c_str()));
}

bool V8Value::SetValue(const CefString& key, CefRefPtr<CefV8Value> value, PropertyAttribute attribute) {
  JSCValue* property = unwrap(value);
  if (!property || !jsc_value_is_object(value_)) return false;
  JSCContext* js = jsc_value_get_context(value_);
  // Defines an own property instead of assigning, so a setter inherited under this key does not
  // run.
  jsc_value_object_define_property_data(value_, key.ToString().c_str(),
                                        static_cast<JSCValuePropertyFlags>(propertyFlags(attribute)), property);
  if (!jsc_context_get_exception(js)) return true;
  jsc_context_clear_exception(js);
  return false;
}

CefRefPtr<CefV8Value> V8Value::ExecuteFunction(CefRefPtr<CefV8Value> object, const CefV8ValueList& arguments) {
  // The JSC call has no parameter for a receiver, so a call that names one is refused.
  if (object || !jsc_value_is_function(value_)) return nullptr;
  std::vector<JSCValue*> parameters;
  for (const auto& argument : arguments) {
    JSCValue* parameter = unwrap(argument);
    // Returns before the call, so the function never runs with some arguments missing.
    if (!parameter) return nullptr;
    parameters.push_back(parameter);
  }
  JSCContext* js = jsc_value_get_context(value_);
  JSCValue* result = jsc_value_function_callv(value_, parameters.size(), parameters.data());
  if (jsc_context_get_exception(js)) {
    jsc_context_clear_exception(js);
    // Drops whatever the failed call returned, so that adopt gives null and not a wrapped result.
    g_clear_object(&result);
  }
  return adopt(result);
}

// CEF's bits forbid and JSC's permit, so each is inverted: no bits set gives all three flags,
// READONLY alone gives enumerable and configurable.
int propertyFlags(cef_v8_propertyattribute_t attribute) {
  int flags = 0;
  if (!(attribute & V8_PROPERTY_ATTRIBUTE_READONLY)) flags |= JSC_VALUE_PROPERTY_WRITABLE;
  if (!(attribute & V8_PROPERTY_ATTRIBUTE_DONTENUM)) flags |= JSC_VALUE_PROPERTY_ENUMERABLE;
  if (!(attribute & V8_PROPERTY_ATTRIBUTE_DONTDELETE)) flags |= JSC_VALUE_PROPERTY_CONFIGURABLE;
  return flags;
}

}  // namespace Nembra::engine

namespace {

using Nembra::engine::currentContext;
using Nembra::engine::V8Value;

// Values need a context to live in; outside one there is nothing to create, as in CEF.
template <typename Make>
CefRefPtr<CefV8Value> inCurrentContext(Make make) {
  JSCContext* js = currentContext();
  return js ? V8Value::adopt(make(js)) : nullptr;
}

}  // namespace

CefRefPtr<CefV8Value> CefV8Value::CreateUndefined() { return inCurrentContext(jsc_value_new_undefined); }

CefRefPtr<CefV8Value> CefV8Value::CreateBool(bool value) {
  return inCurrentContext([value](JSCContext* js) { return jsc_value_new_boolean(js, value); });
}

CefRefPtr<CefV8Value> CefV8Value::CreateInt(int32_t value) {
  return inCurrentContext([value](JSCContext* js) { return jsc_value_new_number(js, value); });
}

CefRefPtr<CefV8Value> CefV8Value::CreateString(const CefString& value) {
  std::string text = value.ToString();
  // Capturing by reference is enough: the lambda runs before inCurrentContext returns.
  return inCurrentContext([&text](JSCContext* js) {
    GBytes* bytes = g_bytes_new(text.data(), text.size());
    JSCValue* string = jsc_value_new_string_from_bytes(js, bytes);
    g_bytes_unref(bytes);
    return string;
  });
}

CefRefPtr<CefV8Value> CefV8Value::CreateObject(CefRefPtr<CefV8Accessor> accessor, CefRefPtr<CefV8Interceptor> interceptor) {
  if (accessor || interceptor) return nullptr;
  return inCurrentContext([](JSCContext* js) { return jsc_value_new_object(js, nullptr, nullptr); });
}
