// The Java side's way into the runtime.
#include <jni.h>

#include <system_error>

#include "runtime/runtime_thread.h"

extern "C" JNIEXPORT void JNICALL Java_marlune_vistan_Vistan_initializeCef(JNIEnv* env, jclass) {
  try {
    initializeCEF();
  } catch (const std::system_error& error) {
    // No C++ exception may cross into the JVM; without a runtime no tab could ever open,
    // so the caller hears of it instead of learning it from a hung openGLTab.
    jclass failure = env->FindClass("java/lang/IllegalStateException");
    if (failure) env->ThrowNew(failure, error.what());
  }
}
