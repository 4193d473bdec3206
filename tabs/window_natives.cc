// The natives of marlune.vistan.NativeWindow: toolkit windows' X11 ids.
#include <jni.h>

#include "platform/x11/toolkit_windows.h"

extern "C" {

JNIEXPORT jlong JNICALL Java_marlune_vistan_NativeWindow_glfwX11Window(JNIEnv*, jclass, jlong glfwWindow) {
  return static_cast<jlong>(glfwX11Window(reinterpret_cast<void*>(glfwWindow)));
}

JNIEXPORT jlong JNICALL Java_marlune_vistan_NativeWindow_awtX11Window(JNIEnv* env, jclass, jobject component) {
  return static_cast<jlong>(awtX11Window(env, component));
}

}  // extern "C"
