// The reference-counted base of every object that CEF and the library share.
#ifndef CEF_INCLUDE_CEF_BASE_H_
#define CEF_INCLUDE_CEF_BASE_H_

#include <atomic>
#include <cstdint>

#include "include/internal/cef_ptr.h"
#include "include/internal/cef_string.h"
#include "include/internal/cef_types.h"

class CefBaseRefCounted {
 public:
  virtual void AddRef() const = 0;
  // Returns true when this call dropped the last reference and deleted the object.
  virtual bool Release() const = 0;
  virtual bool HasOneRef() const = 0;

 protected:
  virtual ~CefBaseRefCounted() {}
};

// One intrusive count: 0 at construction, changed by atomic add and subtract.
class CefRefCount {
 public:
  CefRefCount() = default;
  CefRefCount(const CefRefCount&) = delete;
  CefRefCount& operator=(const CefRefCount&) = delete;

  void AddRef() const { count_.fetch_add(1, std::memory_order_relaxed); }
  // True when the count reached 0. acq_rel so the deleting thread sees every earlier write.
  bool Release() const { return count_.fetch_sub(1, std::memory_order_acq_rel) == 1; }
  bool HasOneRef() const { return count_.load(std::memory_order_acquire) == 1; }
  int32_t count() const { return count_.load(std::memory_order_acquire); }

 private:
  mutable std::atomic<int32_t> count_{0};
};

#define IMPLEMENT_REFCOUNTING(ClassName)                          \
 public:                                                          \
  void AddRef() const override { ref_count_.AddRef(); }           \
  bool Release() const override {                                 \
    if (ref_count_.Release()) {                                   \
      delete static_cast<const ClassName*>(this);                 \
      return true;                                                \
    }                                                             \
    return false;                                                 \
  }                                                               \
  bool HasOneRef() const override { return ref_count_.HasOneRef(); } \
                                                                  \
 private:                                                         \
  CefRefCount ref_count_

#define DISALLOW_COPY_AND_ASSIGN(TypeName) \
  TypeName(const TypeName&) = delete;      \
  TypeName& operator=(const TypeName&) = delete

// Interfaces the library never implements, named so that CEF's default bodies compile.
#define CEF_OPAQUE_INTERFACE(Name) \
  class Name : public virtual CefBaseRefCounted {}

CEF_OPAQUE_INTERFACE(CefCommandLine);
CEF_OPAQUE_INTERFACE(CefSchemeRegistrar);
CEF_OPAQUE_INTERFACE(CefResourceBundleHandler);
CEF_OPAQUE_INTERFACE(CefPrintHandler);
CEF_OPAQUE_INTERFACE(CefDOMNode);
CEF_OPAQUE_INTERFACE(CefRequestContext);
CEF_OPAQUE_INTERFACE(CefAccessibilityHandler);
CEF_OPAQUE_INTERFACE(CefDragData);
CEF_OPAQUE_INTERFACE(CefContextMenuHandler);
CEF_OPAQUE_INTERFACE(CefDialogHandler);
CEF_OPAQUE_INTERFACE(CefDownloadHandler);
CEF_OPAQUE_INTERFACE(CefDragHandler);
CEF_OPAQUE_INTERFACE(CefFindHandler);
CEF_OPAQUE_INTERFACE(CefFocusHandler);
CEF_OPAQUE_INTERFACE(CefJSDialogHandler);
CEF_OPAQUE_INTERFACE(CefKeyboardHandler);

#endif  // CEF_INCLUDE_CEF_BASE_H_
