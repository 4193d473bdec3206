// The tab natives of marlune.vistan.Vistan, VistanTab and GLTab (tabs/natives.cc), for the
// tests that call them as the JVM does.
#ifndef NEMBRA_TABS_NATIVES_H_
#define NEMBRA_TABS_NATIVES_H_

#include <jni.h>

extern "C" {

JNIEXPORT jlong JNICALL Java_marlune_vistan_Vistan_openGLTabNative(JNIEnv* env, jclass, jlong window, jstring url);
JNIEXPORT jboolean JNICALL Java_marlune_vistan_VistanTab_onResize(JNIEnv*, jclass, jlong handle, jint x, jint y,
                                                                  jint width, jint height);
JNIEXPORT void JNICALL Java_marlune_vistan_VistanTab_forceClose(JNIEnv*, jclass, jlong handle);
JNIEXPORT jboolean JNICALL Java_marlune_vistan_VistanTab_releaseTab(JNIEnv*, jclass, jlong handle);
JNIEXPORT jboolean JNICALL Java_marlune_vistan_VistanTab_onClick(JNIEnv*, jclass) noexcept;
JNIEXPORT jboolean JNICALL Java_marlune_vistan_VistanTab_onScroll(JNIEnv*, jclass) noexcept;
JNIEXPORT jboolean JNICALL Java_marlune_vistan_VistanTab_onType(JNIEnv*, jclass) noexcept;
JNIEXPORT void JNICALL Java_marlune_vistan_GLTab_updateGLTexture(JNIEnv*, jclass, jlong handle, jint texture);

}  // extern "C"

#endif  // NEMBRA_TABS_NATIVES_H_
