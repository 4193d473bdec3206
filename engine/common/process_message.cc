// CefProcessMessage and CefListValue, kept in memory.
#include "include/cef_process_message.h"

#include <vector>

namespace Nembra::engine {
namespace {

// Reading past the end gives an empty string and leaves the size alone, while writing past the end
// grows the list.
class ListValue : public CefListValue {
 public:
  size_t GetSize() override { return values_.size(); }
  bool SetSize(size_t size) override {
    values_.resize(size);
    return true;
  }
  CefString GetString(size_t index) override { return index < values_.size() ? values_[index] : CefString(); }
  bool SetString(size_t index, const CefString& value) override {
    // Setting index 3 of an empty list makes its size 4, with entries 0 to 2 empty.
    if (index >= values_.size()) values_.resize(index + 1);
    values_[index] = value;
    return true;
  }

 private:
  std::vector<CefString> values_;
  IMPLEMENT_REFCOUNTING(ListValue);
};

class ProcessMessage : public CefProcessMessage {
 public:
  explicit ProcessMessage(const CefString& name) : name_(name), arguments_(CefListValue::Create()) {}

  CefString GetName() override { return name_; }
  // Hands out the message's own list, not a copy, so a caller fills in the arguments through this
  // pointer after Create.
  CefRefPtr<CefListValue> GetArgumentList() override { return arguments_; }

 private:
  const CefString name_;
  const CefRefPtr<CefListValue> arguments_;
  IMPLEMENT_REFCOUNTING(ProcessMessage);
};

}  // namespace
}  // namespace Nembra::engine

// The count starts at 0; the returned CefRefPtr takes the first reference.
CefRefPtr<CefListValue> CefListValue::Create() { return new Nembra::engine::ListValue; }

CefRefPtr<CefProcessMessage> CefProcessMessage::Create(const CefString& name) {
  return new Nembra::engine::ProcessMessage(name);
}
