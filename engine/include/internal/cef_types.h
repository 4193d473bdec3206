// Plain types, enumerations and records of the CEF API.
#ifndef CEF_INCLUDE_INTERNAL_CEF_TYPES_H_
#define CEF_INCLUDE_INTERNAL_CEF_TYPES_H_

#include <cstdint>
#include <vector>

#include "include/internal/cef_string.h"

// Handles as Win32 declares them, so that the library passes its HWND and HINSTANCE unchanged.
// On Linux an HWND carries the X11 window id; an HINSTANCE names a loaded module.
struct HWND__;
struct HINSTANCE__;
// A pointer to a struct declared here without a body: code can pass and compare it but not look
// behind it, and the compiler keeps it apart from an HINSTANCE__*.
typedef HWND__* cef_window_handle_t;
typedef cef_window_handle_t CefWindowHandle;

// 32-bit ARGB with alpha in the top byte, so the value 0 has no opacity.
typedef uint32_t cef_color_t;
typedef int64_t int64;
typedef char16_t char16;

struct CefRect {
  int x = 0;
  int y = 0;
  int width = 0;
  int height = 0;
  CefRect() = default;
  CefRect(int x, int y, int width, int height) : x(x), y(y), width(width), height(height) {}
  void Set(int nx, int ny, int nwidth, int nheight) { x = nx; y = ny; width = nwidth; height = nheight; }
  // A zero or negative size in either direction is enough: 0 x 50 and 50 x -1 are both empty,
  // wherever x and y lie.
  bool IsEmpty() const { return width <= 0 || height <= 0; }
  // Compares the four fields exactly, so two empty rectangles at different positions are not
  // equal.
  friend bool operator==(const CefRect& a, const CefRect& b) {
    return a.x == b.x && a.y == b.y && a.width == b.width && a.height == b.height;
  }
};

struct CefSize {
  int width = 0;
  int height = 0;
};

struct CefRange {
  int from = 0;
  int to = 0;
};

// Names a thread for CefPostTask and CefCurrentlyOn; the macros in cef_helpers.h check against
// TID_UI and TID_RENDERER.
enum cef_thread_id_t {
  TID_UI,
  TID_FILE,
  TID_IO,
  TID_RENDERER,
};
typedef cef_thread_id_t CefThreadId;

// Three values instead of a bool, so that a setting left alone can be told from one switched on or
// off.
enum cef_state_t {
  STATE_DEFAULT = 0,
  STATE_ENABLED,
  STATE_DISABLED,
};

enum cef_log_severity_t {
  LOGSEVERITY_DEFAULT,
  LOGSEVERITY_VERBOSE,
  LOGSEVERITY_INFO,
  LOGSEVERITY_WARNING,
  LOGSEVERITY_ERROR,
  // Set apart at 99 so that it stays above the levels before it, which run from 0 to 4.
  LOGSEVERITY_DISABLE = 99,
};

// Tells OnPaint whether the buffer holds the view itself or a popup drawn over it, whose
// visibility and place come through OnPopupShow and OnPopupSize.
enum cef_paint_element_type_t {
  PET_VIEW = 0,
  PET_POPUP,
};

enum cef_mouse_button_type_t {
  MBT_LEFT = 0,
  MBT_MIDDLE,
  MBT_RIGHT,
};

enum cef_key_event_type_t {
  KEYEVENT_RAWKEYDOWN = 0,
  KEYEVENT_KEYDOWN,
  KEYEVENT_KEYUP,
  KEYEVENT_CHAR,
};

// Bits to be joined with | in the modifiers of mouse and key events: Shift held with the left
// button is 2 | 16 = 18.
enum cef_event_flags_t {
  EVENTFLAG_NONE = 0,
  EVENTFLAG_CAPS_LOCK_ON = 1 << 0,
  EVENTFLAG_SHIFT_DOWN = 1 << 1,
  EVENTFLAG_CONTROL_DOWN = 1 << 2,
  EVENTFLAG_ALT_DOWN = 1 << 3,
  EVENTFLAG_LEFT_MOUSE_BUTTON = 1 << 4,
  EVENTFLAG_MIDDLE_MOUSE_BUTTON = 1 << 5,
  EVENTFLAG_RIGHT_MOUSE_BUTTON = 1 << 6,
  EVENTFLAG_COMMAND_DOWN = 1 << 7,
  EVENTFLAG_NUM_LOCK_ON = 1 << 8,
  EVENTFLAG_IS_KEY_PAD = 1 << 9,
  EVENTFLAG_IS_LEFT = 1 << 10,
  EVENTFLAG_IS_RIGHT = 1 << 11,
};

// Bits as well, but SetValue takes the enum type, so a combination needs a cast: read-only and
// undeletable is 1 | 4 = 5, an int.
enum cef_v8_propertyattribute_t {
  V8_PROPERTY_ATTRIBUTE_NONE = 0,
  V8_PROPERTY_ATTRIBUTE_READONLY = 1 << 0,
  V8_PROPERTY_ATTRIBUTE_DONTENUM = 1 << 1,
  V8_PROPERTY_ATTRIBUTE_DONTDELETE = 1 << 2,
};

enum cef_process_id_t {
  PID_BROWSER,
  PID_RENDERER,
};
typedef cef_process_id_t CefProcessId;

// Why a render process ended.
enum cef_termination_status_t {
  TS_ABNORMAL_TERMINATION,
  TS_PROCESS_WAS_KILLED,
  TS_PROCESS_CRASHED,
  TS_PROCESS_OOM,
};

enum cef_transition_type_t {
  TT_LINK = 0,
  TT_EXPLICIT = 1,
};

enum cef_window_open_disposition_t {
  WOD_UNKNOWN,
  WOD_CURRENT_TAB,
  WOD_SINGLETON_TAB,
  WOD_NEW_FOREGROUND_TAB,
  WOD_NEW_BACKGROUND_TAB,
  WOD_NEW_POPUP,
  WOD_NEW_WINDOW,
};

// Numbered by position from 0: a name inserted in the middle shifts those after it and breaks code
// compiled with the old values.
enum cef_cursor_type_t {
  CT_POINTER = 0,
  CT_CROSS,
  CT_HAND,
  CT_IBEAM,
  CT_WAIT,
  CT_HELP,
  CT_EASTRESIZE,
  CT_NORTHRESIZE,
  CT_NORTHEASTRESIZE,
  CT_NORTHWESTRESIZE,
  CT_SOUTHRESIZE,
  CT_SOUTHEASTRESIZE,
  CT_SOUTHWESTRESIZE,
  CT_WESTRESIZE,
  CT_NORTHSOUTHRESIZE,
  CT_EASTWESTRESIZE,
  CT_NORTHEASTSOUTHWESTRESIZE,
  CT_NORTHWESTSOUTHEASTRESIZE,
  CT_COLUMNRESIZE,
  CT_ROWRESIZE,
  CT_MIDDLEPANNING,
  CT_EASTPANNING,
  CT_NORTHPANNING,
  CT_NORTHEASTPANNING,
  CT_NORTHWESTPANNING,
  CT_SOUTHPANNING,
  CT_SOUTHEASTPANNING,
  CT_SOUTHWESTPANNING,
  CT_WESTPANNING,
  CT_MOVE,
  CT_VERTICALTEXT,
  CT_CELL,
  CT_CONTEXTMENU,
  CT_ALIAS,
  CT_PROGRESS,
  CT_NODROP,
  CT_COPY,
  CT_NONE,
  CT_NOTALLOWED,
  CT_ZOOMIN,
  CT_ZOOMOUT,
  CT_GRAB,
  CT_GRABBING,
  CT_CUSTOM,
};
// The same integer type that Xlib uses for its resource ids, Cursor among them.
typedef unsigned long CefCursorHandle;

enum cef_drag_operations_mask_t {
  DRAG_OPERATION_NONE = 0,
};

// CEF's net error codes, the ones the engine reports.
enum cef_errorcode_t {
  // Zero is the sole value that is no error; the failures are negative, so a test for less than
  // zero finds them.
  ERR_NONE = 0,
  ERR_FAILED = -2,
  ERR_ABORTED = -3,
  ERR_INVALID_ARGUMENT = -4,
  ERR_FILE_NOT_FOUND = -6,
  ERR_TIMED_OUT = -7,
  ERR_ACCESS_DENIED = -10,
  ERR_CONNECTION_CLOSED = -100,
  ERR_CONNECTION_RESET = -101,
  ERR_CONNECTION_REFUSED = -102,
  ERR_CONNECTION_ABORTED = -103,
  ERR_CONNECTION_FAILED = -104,
  ERR_NAME_NOT_RESOLVED = -105,
  ERR_INTERNET_DISCONNECTED = -106,
  ERR_SSL_PROTOCOL_ERROR = -107,
  ERR_ADDRESS_INVALID = -108,
  ERR_ADDRESS_UNREACHABLE = -109,
  ERR_CONNECTION_TIMED_OUT = -118,
  ERR_CERT_COMMON_NAME_INVALID = -200,
  ERR_CERT_DATE_INVALID = -201,
  ERR_CERT_AUTHORITY_INVALID = -202,
  ERR_CERT_INVALID = -207,
  ERR_INVALID_URL = -300,
  ERR_DISALLOWED_URL_SCHEME = -301,
  ERR_UNKNOWN_URL_SCHEME = -302,
  ERR_TOO_MANY_REDIRECTS = -310,
  ERR_UNSAFE_PORT = -312,
  ERR_INVALID_RESPONSE = -320,
  ERR_EMPTY_RESPONSE = -324,
  ERR_CACHE_MISS = -400,
};

struct CefMouseEvent {
  int x = 0;
  int y = 0;
  uint32_t modifiers = 0;
};

struct CefKeyEvent {
  cef_key_event_type_t type = KEYEVENT_RAWKEYDOWN;
  uint32_t modifiers = 0;
  // windows_key_code is a Windows virtual key code whatever the platform, while native_key_code is
  // the platform's own.
  int windows_key_code = 0;
  int native_key_code = 0;
  int is_system_key = 0;
  char16 character = 0;
  char16 unmodified_character = 0;
  int focus_on_editable_field = 0;
};

struct CefScreenInfo {
  // Pixels for each view unit: at 2, a view of 100 x 50 covers 200 x 100 pixels.
  float device_scale_factor = 1;
  int depth = 24;
  CefRect rect;
  CefRect available_rect;
};

struct CefPopupFeatures {
  // Each Set field says whether the value before it was given: x = 0 with xSet = 1 asks for
  // position 0, while x = 0 with xSet = 0 asks for nothing.
  int x = 0, xSet = 0, y = 0, ySet = 0, width = 0, widthSet = 0, height = 0, heightSet = 0;
};

// Process-wide settings. Fields that the engine does not use are left out.
struct CefSettings {
  // Records the struct's size as the caller compiled it, by which a reader can notice a caller
  // built with another layout.
  size_t size = sizeof(CefSettings);
  int no_sandbox = 0;
  CefString browser_subprocess_path;
  int multi_threaded_message_loop = 0;
  // Goes with OnScheduleMessagePumpWork, which tells the application when the engine next needs a
  // turn of work.
  int external_message_pump = 0;
  int windowless_rendering_enabled = 0;
  int command_line_args_disabled = 0;
  CefString cache_path;
  cef_log_severity_t log_severity = LOGSEVERITY_DEFAULT;
  int remote_debugging_port = 0;
  cef_color_t background_color = 0;
};

struct CefBrowserSettings {
  size_t size = sizeof(CefBrowserSettings);
  // Frames per second at most; 0 is the runtime's default, 60.
  int windowless_frame_rate = 0;
  cef_state_t javascript = STATE_DEFAULT;
  cef_state_t javascript_access_clipboard = STATE_DEFAULT;
  cef_color_t background_color = 0;
};

struct CefWindowInfo {
  int windowless_rendering_enabled = 0;
  cef_window_handle_t parent_window = nullptr;
  // Sets both fields together; the parent handle is merely stored, and this struct does not own
  // the window.
  void SetAsWindowless(CefWindowHandle parent) {
    windowless_rendering_enabled = 1;
    parent_window = parent;
  }
};

struct CefMainArgs {
  CefMainArgs() = default;
  // Explicit, so that a bare handle does not turn into a CefMainArgs unnoticed.
  explicit CefMainArgs(HINSTANCE__* hInstance) : instance(hInstance) {}
  HINSTANCE__* instance = nullptr;
};

#endif  // CEF_INCLUDE_INTERNAL_CEF_TYPES_H_
