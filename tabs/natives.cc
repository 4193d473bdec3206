// The tab natives of marlune.vistan.Vistan, VistanTab and GLTab. A handle is the address of a
// GLTabClient holding the Java side's reference; every native looks it up among the issued
// handles first (tabs/tab_handles.h) and does nothing with one that is not, so that a stale or
// made-up handle costs nothing but the call.
#include "tabs/natives.h"

#include <chrono>
#include <vector>

#include "input/window_hook.h"
#include "tabs/gl_tab_client.h"
#include "tabs/java_string.h"
#include "tabs/tab_handles.h"
#include "tabs/tab_opener.h"

using Nembra::GLTabClient;
using Nembra::javaStringToUtf8;
using Nembra::kBrowserCreationTimeout;
using Nembra::openTab;
using Nembra::TabEvent;
using Nembra::TabEvents;
using Nembra::tabOfHandle;
using Nembra::takeTabHandle;
using Nembra::utf8ToJavaString;
using Nembra::WindowHook;

extern "C" {

// Blocks until the browser exists; 0 when it never came (the Java wrapper throws on 0).
JNIEXPORT jlong JNICALL Java_marlune_vistan_Vistan_openGLTabNative(JNIEnv* env, jclass, jlong window, jstring url) {
  std::string utf8 = javaStringToUtf8(env, url);
  // A failed conversion opens nothing: the caller gets its exception, and no tab is left behind.
  if (url && env->ExceptionCheck()) return 0;
  return reinterpret_cast<jlong>(openTab(reinterpret_cast<HWND>(window), utf8, kBrowserCreationTimeout));
}

JNIEXPORT jboolean JNICALL Java_marlune_vistan_VistanTab_onResize(JNIEnv*, jclass, jlong handle, jint x, jint y,
                                                                  jint width, jint height) {
  CefRefPtr<GLTabClient> tab = tabOfHandle(handle);
  if (!tab) return JNI_FALSE;
  tab->onResize(x, y, width, height);
  return JNI_TRUE;
}

JNIEXPORT void JNICALL Java_marlune_vistan_VistanTab_forceClose(JNIEnv*, jclass, jlong handle) {
  if (CefRefPtr<GLTabClient> tab = tabOfHandle(handle)) tab->forceClose();
}

JNIEXPORT jboolean JNICALL Java_marlune_vistan_VistanTab_releaseTab(JNIEnv*, jclass, jlong handle) {
  GLTabClient* tab = takeTabHandle(handle);
  return tab && tab->releaseJavaReference() ? JNI_TRUE : JNI_FALSE;
}

// Input reaches pages through the window hook; these only keep the Java declarations bound.
JNIEXPORT jboolean JNICALL Java_marlune_vistan_VistanTab_onClick(JNIEnv*, jclass) noexcept { return JNI_FALSE; }
JNIEXPORT jboolean JNICALL Java_marlune_vistan_VistanTab_onScroll(JNIEnv*, jclass) noexcept
    __attribute__((alias("Java_marlune_vistan_VistanTab_onClick")));
JNIEXPORT jboolean JNICALL Java_marlune_vistan_VistanTab_onType(JNIEnv*, jclass) noexcept
    __attribute__((alias("Java_marlune_vistan_VistanTab_onClick")));

JNIEXPORT void JNICALL Java_marlune_vistan_GLTab_updateGLTexture(JNIEnv*, jclass, jlong handle, jint texture) {
  if (CefRefPtr<GLTabClient> tab = tabOfHandle(handle)) tab->uploadFrame(static_cast<unsigned int>(texture));
}

// Input the application sends in page coordinates; each call posts one task to the UI thread.
JNIEXPORT void JNICALL Java_marlune_vistan_GLTab_sendMouseMove(JNIEnv*, jclass, jlong handle, jint x, jint y,
                                                             jint modifiers) {
  if (CefRefPtr<GLTabClient> tab = tabOfHandle(handle)) tab->pageInput().move(x, y, modifiers);
}

JNIEXPORT void JNICALL Java_marlune_vistan_GLTab_sendMouseButton(JNIEnv*, jclass, jlong handle, jint x, jint y,
                                                               jint button, jboolean pressed, jint modifiers) {
  if (CefRefPtr<GLTabClient> tab = tabOfHandle(handle)) tab->pageInput().button(x, y, button, pressed, modifiers);
}

JNIEXPORT void JNICALL Java_marlune_vistan_GLTab_sendMouseLeave(JNIEnv*, jclass, jlong handle) {
  if (CefRefPtr<GLTabClient> tab = tabOfHandle(handle)) tab->pageInput().leave();
}

JNIEXPORT void JNICALL Java_marlune_vistan_GLTab_sendMouseWheel(JNIEnv*, jclass, jlong handle, jint x, jint y,
                                                              jint deltaX, jint deltaY, jint modifiers) {
  if (CefRefPtr<GLTabClient> tab = tabOfHandle(handle)) tab->pageInput().wheel(x, y, deltaX, deltaY, modifiers);
}

JNIEXPORT void JNICALL Java_marlune_vistan_GLTab_sendKey(JNIEnv*, jclass, jlong handle, jint keyCode, jint location,
                                                       jboolean pressed, jint modifiers) {
  if (CefRefPtr<GLTabClient> tab = tabOfHandle(handle)) tab->pageInput().key(keyCode, location, pressed, modifiers);
}

JNIEXPORT void JNICALL Java_marlune_vistan_GLTab_sendText(JNIEnv* env, jclass, jlong handle, jstring text) {
  CefRefPtr<GLTabClient> tab = tabOfHandle(handle);
  if (!tab || !text) return;
  const jchar* chars = env->GetStringChars(text, nullptr);
  if (!chars) return;  // out of memory: the exception is pending for the caller
  std::u16string units(reinterpret_cast<const char16_t*>(chars), static_cast<size_t>(env->GetStringLength(text)));
  env->ReleaseStringChars(text, chars);
  tab->pageInput().type(units);
}

// Several tabs on one window: the window's input goes to one of them, this one from now on.
JNIEXPORT jboolean JNICALL Java_marlune_vistan_GLTab_takeWindowInput(JNIEnv*, jclass, jlong handle) {
  CefRefPtr<GLTabClient> tab = tabOfHandle(handle);
  return tab && WindowHook::takeInputFor(tab.get()) ? JNI_TRUE : JNI_FALSE;
}

JNIEXPORT void JNICALL Java_marlune_vistan_GLTab_sendFocus(JNIEnv*, jclass, jlong handle, jboolean focused) {
  if (CefRefPtr<GLTabClient> tab = tabOfHandle(handle)) tab->pageInput().focus(focused);
}

// Navigation, script and the page channel of GLTab. The strings have been checked on the Java
// side (the channel's size bound); a failed conversion does nothing.

JNIEXPORT void JNICALL Java_marlune_vistan_GLTab_loadURLNative(JNIEnv* env, jclass, jlong handle, jstring url) {
  std::string utf8 = javaStringToUtf8(env, url);
  if (env->ExceptionCheck()) return;
  CefRefPtr<GLTabClient> tab = tabOfHandle(handle);
  if (CefRefPtr<CefBrowser> browser = tab ? tab->currentBrowser() : nullptr) browser->GetMainFrame()->LoadURL(utf8);
}

JNIEXPORT void JNICALL Java_marlune_vistan_GLTab_navigateNative(JNIEnv*, jclass, jlong handle, jint step) {
  CefRefPtr<GLTabClient> tab = tabOfHandle(handle);
  CefRefPtr<CefBrowser> browser = tab ? tab->currentBrowser() : nullptr;
  if (!browser) return;
  if (step == 0) browser->Reload();
  if (step < 0) browser->GoBack();
  if (step > 0) browser->GoForward();
}

JNIEXPORT void JNICALL Java_marlune_vistan_GLTab_executeJavaScriptNative(JNIEnv* env, jclass, jlong handle,
                                                                          jstring code) {
  std::string utf8 = javaStringToUtf8(env, code);
  if (env->ExceptionCheck()) return;
  CefRefPtr<GLTabClient> tab = tabOfHandle(handle);
  if (CefRefPtr<CefBrowser> browser = tab ? tab->currentBrowser() : nullptr)
    browser->GetMainFrame()->ExecuteJavaScript(utf8, "", 0);
}

JNIEXPORT void JNICALL Java_marlune_vistan_GLTab_postMessageNative(JNIEnv* env, jclass, jlong handle, jstring text) {
  std::string utf8 = javaStringToUtf8(env, text);
  if (env->ExceptionCheck()) return;
  if (CefRefPtr<GLTabClient> tab = tabOfHandle(handle)) tab->postMessage(utf8);
}

// The listener thread: waits up to the timeout for the tab's events and hands each to
// sink.add(kind, code, text, detail, line), outside every lock of the library. False once the
// tab is closed and every event taken.
JNIEXPORT jboolean JNICALL Java_marlune_vistan_GLTab_takeEvents(JNIEnv* env, jclass, jlong handle, jobject sink,
                                                                jint timeoutMillis) {
  CefRefPtr<GLTabClient> tab = tabOfHandle(handle);
  if (!tab) return JNI_FALSE;
  TabEvents& events = tab->events;
  std::vector<TabEvent> taken = events.take(std::chrono::milliseconds(timeoutMillis));
  jclass sinkClass = env->GetObjectClass(sink);
  jmethodID add = env->GetMethodID(sinkClass, "add", "(IILjava/lang/String;Ljava/lang/String;I)V");
  env->DeleteLocalRef(sinkClass);
  for (const TabEvent& event : taken) {
    if (!add || env->ExceptionCheck()) return JNI_FALSE;
    jstring text = utf8ToJavaString(env, event.text);
    jstring detail = utf8ToJavaString(env, event.detail);
    if (text && detail)
      env->CallVoidMethod(sink, add, static_cast<jint>(event.kind), event.code, text, detail, event.line);
    env->DeleteLocalRef(text);
    env->DeleteLocalRef(detail);
  }
  return taken.empty() && events.closed() ? JNI_FALSE : JNI_TRUE;
}

}  // extern "C"
