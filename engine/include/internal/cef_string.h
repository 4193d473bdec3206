// CefString: CEF's UTF-16 string, with UTF-8 conversions at the boundary.
#ifndef CEF_INCLUDE_INTERNAL_CEF_STRING_H_
#define CEF_INCLUDE_INTERNAL_CEF_STRING_H_

#include <string>

// Converts UTF-8 to UTF-16 and back. Invalid input sequences become U+FFFD.
std::u16string CefUtf8ToUtf16(const std::string& utf8);
std::string CefUtf16ToUtf8(const std::u16string& utf16);
// wchar_t has 16 bits on Windows and 32 on Linux, where a character above U+FFFF has to become two
// units.
std::u16string CefWideToUtf16(const std::wstring& wide);

class CefString {
 public:
  CefString() = default;
  // Null gives an empty string. Reading stops at the first NUL, so text that contains one must
  // come in as a std::string.
  CefString(const char* utf8) : value_(utf8 ? CefUtf8ToUtf16(utf8) : std::u16string()) {}
  CefString(const std::string& utf8) : value_(CefUtf8ToUtf16(utf8)) {}
  CefString(const wchar_t* wide) : value_(wide ? CefWideToUtf16(wide) : std::u16string()) {}
  CefString(const std::wstring& wide) : value_(CefWideToUtf16(wide)) {}
  CefString(const char16_t* utf16) : value_(utf16 ? utf16 : u"") {}
  CefString(const std::u16string& utf16) : value_(utf16) {}

  // Converts anew on each call and returns a temporary: keep the string in a variable before
  // holding on to its c_str().
  std::string ToString() const { return CefUtf16ToUtf8(value_); }
  const std::u16string& ToString16() const { return value_; }
  const char16_t* c_str() const { return value_.c_str(); }
  // Counts UTF-16 units, not characters: U+1F600 counts as 2.
  size_t length() const { return value_.length(); }
  size_t size() const { return value_.size(); }
  bool empty() const { return value_.empty(); }
  void clear() { value_.clear(); }
  int compare(const CefString& other) const { return value_.compare(other.value_); }

  CefString& operator=(const char* utf8) { return *this = CefString(utf8); }
  CefString& operator=(const std::string& utf8) { return *this = CefString(utf8); }

  friend bool operator==(const CefString& a, const CefString& b) { return a.value_ == b.value_; }
  friend bool operator!=(const CefString& a, const CefString& b) { return a.value_ != b.value_; }
  // Orders by UTF-16 unit, not by language or code point: U+1F600 starts with 0xD83D and so sorts
  // before U+FFFD.
  friend bool operator<(const CefString& a, const CefString& b) { return a.value_ < b.value_; }

 private:
  std::u16string value_;
};

#endif  // CEF_INCLUDE_INTERNAL_CEF_STRING_H_
