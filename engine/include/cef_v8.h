// Script values of a render process's page.
#ifndef CEF_INCLUDE_CEF_V8_H_
#define CEF_INCLUDE_CEF_V8_H_

#include <vector>

#include "include/cef_base.h"

class CefBrowser;
class CefFrame;
class CefV8Handler;
class CefV8Value;

CEF_OPAQUE_INTERFACE(CefV8Exception);
CEF_OPAQUE_INTERFACE(CefV8StackTrace);
CEF_OPAQUE_INTERFACE(CefV8Accessor);
CEF_OPAQUE_INTERFACE(CefV8Interceptor);

typedef std::vector<CefRefPtr<CefV8Value>> CefV8ValueList;

// One frame's script context. Valid on the render thread while the frame's document lives.
class CefV8Context : public virtual CefBaseRefCounted {
 public:
  virtual CefRefPtr<CefBrowser> GetBrowser() = 0;
  virtual CefRefPtr<CefFrame> GetFrame() = 0;
  virtual CefRefPtr<CefV8Value> GetGlobal() = 0;
  virtual bool IsValid() = 0;
  // Between Enter and its Exit, CefV8Value::Create* make values in this context. They nest.
  virtual bool Enter() = 0;
  virtual bool Exit() = 0;
  // Runs code in this context. True with its result in retval; false when it threw (the
  // exception is not reported: exception stays null).
  virtual bool Eval(const CefString& code, const CefString& script_url, int start_line,
                    CefRefPtr<CefV8Value>& retval, CefRefPtr<CefV8Exception>& exception) = 0;
};

class CefV8Value : public virtual CefBaseRefCounted {
 public:
  typedef cef_v8_propertyattribute_t PropertyAttribute;

  // Created in the context that the render thread is running script for.
  static CefRefPtr<CefV8Value> CreateUndefined();
  static CefRefPtr<CefV8Value> CreateBool(bool value);
  static CefRefPtr<CefV8Value> CreateInt(int32_t value);
  static CefRefPtr<CefV8Value> CreateString(const CefString& value);
  static CefRefPtr<CefV8Value> CreateFunction(const CefString& name, CefRefPtr<CefV8Handler> handler);
  // A plain object; accessors and interceptors are not supported (pass null).
  static CefRefPtr<CefV8Value> CreateObject(CefRefPtr<CefV8Accessor> accessor, CefRefPtr<CefV8Interceptor> interceptor);

  virtual bool IsValid() = 0;
  virtual bool IsUndefined() = 0;
  virtual bool IsNull() = 0;
  virtual bool IsBool() = 0;
  virtual bool IsInt() = 0;
  virtual bool IsString() = 0;
  virtual bool IsObject() = 0;
  virtual bool IsFunction() = 0;
  virtual bool GetBoolValue() = 0;
  virtual int32_t GetIntValue() = 0;
  virtual CefString GetStringValue() = 0;
  virtual CefRefPtr<CefV8Value> GetValue(const CefString& key) = 0;
  virtual bool SetValue(const CefString& key, CefRefPtr<CefV8Value> value, PropertyAttribute attribute) = 0;
  // Calls the function with undefined as its receiver (object must be null); null when it
  // threw or this is no function.
  virtual CefRefPtr<CefV8Value> ExecuteFunction(CefRefPtr<CefV8Value> object, const CefV8ValueList& arguments) = 0;
};

class CefV8Handler : public virtual CefBaseRefCounted {
 public:
  // Returns true when the call was handled: then a non-empty exception is thrown in the page,
  // otherwise retval (undefined when null) is the call's result.
  virtual bool Execute(const CefString& name, CefRefPtr<CefV8Value> object, const CefV8ValueList& arguments,
                       CefRefPtr<CefV8Value>& retval, CefString& exception) = 0;
};

#endif  // CEF_INCLUDE_CEF_V8_H_
