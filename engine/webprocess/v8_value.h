// CefV8Value over a JavaScriptCore value. Render thread only.
#ifndef NEMBRA_ENGINE_WEBPROCESS_V8_VALUE_H_
#define NEMBRA_ENGINE_WEBPROCESS_V8_VALUE_H_

#include "include/cef_v8.h"

typedef struct _JSCValue JSCValue;

namespace Nembra::engine {

// Holds one GObject reference to its JSCValue, which keeps the value's context alive.
class V8Value : public CefV8Value {
 public:
  // Takes over a new reference (transfer full); null gives null.
  static CefRefPtr<CefV8Value> adopt(JSCValue* value);
  // The JSC value behind one of ours; null for any other implementation.
  static JSCValue* unwrap(CefRefPtr<CefV8Value> value);

  ~V8Value() override;

  bool IsValid() override { return true; }
  bool IsUndefined() override;
  bool IsNull() override;
  bool IsBool() override;
  bool IsInt() override;
  bool IsString() override;
  bool IsObject() override;
  bool IsFunction() override;
  bool GetBoolValue() override;
  int32_t GetIntValue() override;
  // Empty for a value that is no string, as CEF answers.
  CefString GetStringValue() override;
  CefRefPtr<CefV8Value> GetValue(const CefString& key) override;
  bool SetValue(const CefString& key, CefRefPtr<CefV8Value> value, PropertyAttribute attribute) override;
  CefRefPtr<CefV8Value> ExecuteFunction(CefRefPtr<CefV8Value> object, const CefV8ValueList& arguments) override;

 private:
  explicit V8Value(JSCValue* value) : value_(value) {}

  JSCValue* const value_;
  IMPLEMENT_REFCOUNTING(V8Value);
};

// The JSC property flags that a CEF property attribute stands for.
int propertyFlags(cef_v8_propertyattribute_t attribute);

}  // namespace Nembra::engine

#endif  // NEMBRA_ENGINE_WEBPROCESS_V8_VALUE_H_
