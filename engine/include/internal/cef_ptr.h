// CefRefPtr: the holder of one counted reference to a CefBaseRefCounted object.
#ifndef CEF_INCLUDE_INTERNAL_CEF_PTR_H_
#define CEF_INCLUDE_INTERNAL_CEF_PTR_H_

#include <cstddef>
#include <utility>

template <class T>
class CefRefPtr {
 public:
  CefRefPtr() = default;
  CefRefPtr(std::nullptr_t) {}
  CefRefPtr(T* p) : ptr_(p) { if (ptr_) ptr_->AddRef(); }
  CefRefPtr(const CefRefPtr& r) : CefRefPtr(r.ptr_) {}
  CefRefPtr(CefRefPtr&& r) noexcept : ptr_(r.ptr_) { r.ptr_ = nullptr; }
  template <class U>
  CefRefPtr(const CefRefPtr<U>& r) : CefRefPtr(r.get()) {}
  template <class U>
  CefRefPtr(CefRefPtr<U>&& r) noexcept : ptr_(r.release_unsafe()) {}
  ~CefRefPtr() { if (ptr_) ptr_->Release(); }

  CefRefPtr& operator=(T* p) {
    // Take the new reference before dropping the old one: p may be owned by the old object.
    if (p) p->AddRef();
    T* old = ptr_;
    ptr_ = p;
    if (old) old->Release();
    return *this;
  }
  CefRefPtr& operator=(const CefRefPtr& r) { return *this = r.ptr_; }
  CefRefPtr& operator=(CefRefPtr&& r) noexcept {
    if (this != &r) {
      T* old = ptr_;
      ptr_ = r.ptr_;
      r.ptr_ = nullptr;
      if (old) old->Release();
    }
    return *this;
  }
  template <class U>
  CefRefPtr& operator=(const CefRefPtr<U>& r) { return *this = r.get(); }
  CefRefPtr& operator=(std::nullptr_t) { return *this = static_cast<T*>(nullptr); }

  T* get() const { return ptr_; }
  T& operator*() const { return *ptr_; }
  T* operator->() const { return ptr_; }
  operator T*() const { return ptr_; }
  void swap(CefRefPtr& r) noexcept { std::swap(ptr_, r.ptr_); }

  // Hands the reference over without counting; for the converting move only.
  T* release_unsafe() { T* p = ptr_; ptr_ = nullptr; return p; }

 private:
  T* ptr_ = nullptr;
};

// A pointer without a reference, as CEF passes objects that live for the call only.
template <class T>
using CefRawPtr = T*;

#endif  // CEF_INCLUDE_INTERNAL_CEF_PTR_H_
