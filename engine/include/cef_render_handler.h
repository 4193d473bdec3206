#ifndef CEF_INCLUDE_CEF_RENDER_HANDLER_H_
#define CEF_INCLUDE_CEF_RENDER_HANDLER_H_

#include <vector>

#include "include/cef_base.h"
#include "include/cef_browser.h"

// Off-screen view geometry and frames; all on the UI thread.
class CefRenderHandler : public virtual CefBaseRefCounted {
 public:
  typedef cef_cursor_type_t CursorType;
  typedef cef_drag_operations_mask_t DragOperation;
  typedef cef_drag_operations_mask_t DragOperationsMask;
  typedef cef_paint_element_type_t PaintElementType;
  typedef std::vector<CefRect> RectList;

  virtual CefRefPtr<CefAccessibilityHandler> GetAccessibilityHandler() { return nullptr; }
  virtual bool GetRootScreenRect(CefRefPtr<CefBrowser> browser, CefRect& rect) { return false; }
  // rect comes in holding the view's current rectangle.
  virtual bool GetViewRect(CefRefPtr<CefBrowser> browser, CefRect& rect) = 0;
  virtual bool GetScreenPoint(CefRefPtr<CefBrowser> browser, int viewX, int viewY, int& screenX, int& screenY) {
    return false;
  }
  virtual bool GetScreenInfo(CefRefPtr<CefBrowser> browser, CefScreenInfo& screen_info) { return false; }
  virtual void OnPopupShow(CefRefPtr<CefBrowser> browser, bool show) {}
  virtual void OnPopupSize(CefRefPtr<CefBrowser> browser, const CefRect& rect) {}
  // buffer: width x height BGRA pixels, premultiplied, rows of width * 4 bytes, top row first.
  // buffer is valid only while the call lasts, unless the client keeps the frame
  // (CefKeepPaintedFrame); dirtyRects is valid only while the call lasts.
  virtual void OnPaint(CefRefPtr<CefBrowser> browser, PaintElementType type, const RectList& dirtyRects,
                       const void* buffer, int width, int height) = 0;
  virtual void OnCursorChange(CefRefPtr<CefBrowser> browser, CefCursorHandle cursor, CursorType type) {}
  virtual bool StartDragging(CefRefPtr<CefBrowser> browser, CefRefPtr<CefDragData> drag_data,
                             DragOperationsMask allowed_ops, int x, int y) {
    return false;
  }
  virtual void UpdateDragCursor(CefRefPtr<CefBrowser> browser, DragOperation operation) {}
  virtual void OnScrollOffsetChanged(CefRefPtr<CefBrowser> browser, double x, double y) {}
  virtual void OnImeCompositionRangeChanged(CefRefPtr<CefBrowser> browser, const CefRange& selected_range,
                                            const RectList& character_bounds) {}
  virtual void OnTextSelectionChanged(CefRefPtr<CefBrowser> browser, const CefString& selected_text,
                                      const CefRange& selected_range) {}
};

// Ours, beside CEF's API: a client that must not hold the UI thread until it has used a frame
// keeps the frame instead of waiting in OnPaint.
// Thread: the UI thread, only inside OnPaint. Keeps the frame being painted: the buffer passed to
// that OnPaint stays valid and unchanged, readable on any thread, until the returned reference
// is dropped, on any thread, which hands the frame back. The engine renders that browser's next
// frame only once it has the frame back, so each browser is paced by its own client; other
// browsers, input and tasks go on meanwhile. Null outside OnPaint.
CefRefPtr<CefBaseRefCounted> CefKeepPaintedFrame();

#endif  // CEF_INCLUDE_CEF_RENDER_HANDLER_H_
