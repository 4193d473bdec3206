#ifndef CEF_INCLUDE_CEF_VALUES_H_
#define CEF_INCLUDE_CEF_VALUES_H_

#include "include/cef_base.h"

// A list of values; this engine keeps strings only, which may hold any character, NUL too.
// Not thread-safe: one thread at a time.
class CefListValue : public virtual CefBaseRefCounted {
 public:
  static CefRefPtr<CefListValue> Create();

  virtual size_t GetSize() = 0;
  // Grows with empty strings or drops the tail.
  virtual bool SetSize(size_t size) = 0;
  // Empty for an index past the end.
  virtual CefString GetString(size_t index) = 0;
  // Grows the list as needed.
  virtual bool SetString(size_t index, const CefString& value) = 0;
};

#endif  // CEF_INCLUDE_CEF_VALUES_H_
