// The X11 windows of Java GL toolkits' windows, for marlune.vistan.NativeWindow.
#ifndef NEMBRA_PLATFORM_X11_TOOLKIT_WINDOWS_H_
#define NEMBRA_PLATFORM_X11_TOOLKIT_WINDOWS_H_

#include <jni.h>

// glfwGetX11Window of the GLFW library the process has loaded (linked in, or loaded by LWJGL 3);
// 0 when none is loaded or the handle is 0. Any thread.
unsigned long glfwX11Window(void* glfwWindow);

// The X11 window of a displayable heavyweight AWT component, through JAWT (which the caller has
// loaded: System.loadLibrary("jawt")); 0 when it has none. Any thread.
unsigned long awtX11Window(JNIEnv* env, jobject component);

#endif  // NEMBRA_PLATFORM_X11_TOOLKIT_WINDOWS_H_
