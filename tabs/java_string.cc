/*
 * Java text becomes UTF-8 through Java's own encoder, and UTF-8 becomes Java text through
 * CefString's UTF-16, whose units NewString takes with an explicit length.
 */
#include "tabs/java_string.h"

#include "include/internal/cef_string.h"

namespace Nembra {

std::string javaStringToUtf8(JNIEnv* env, jstring text) {
  if (!text) return std::string();
  jclass stringClass = env->GetObjectClass(text);
  jmethodID getBytes = env->GetMethodID(stringClass, "getBytes", "(Ljava/lang/String;)[B");
  jstring charset = env->NewStringUTF("UTF-8");
  auto bytes = static_cast<jbyteArray>(env->CallObjectMethod(text, getBytes, charset));
  std::string utf8;
  if (bytes) {
    jsize length = env->GetArrayLength(bytes);
    jbyte* elements = env->GetByteArrayElements(bytes, nullptr);
    utf8.assign(reinterpret_cast<const char*>(elements), static_cast<size_t>(length));
    // JNI_ABORT frees the elements without copying them back: they were only read.
    env->ReleaseByteArrayElements(bytes, elements, JNI_ABORT);
    env->DeleteLocalRef(bytes);
  }
  env->DeleteLocalRef(stringClass);
  return utf8;
}

// With no NUL, find gives npos and substr keeps the whole text.
std::string textBeforeNul(const std::string& text) { return text.substr(0, text.find('\0')); }

jstring utf8ToJavaString(JNIEnv* env, const std::string& utf8) {
  const std::u16string utf16 = CefString(utf8).ToString16();
  return env->NewString(reinterpret_cast<const jchar*>(utf16.data()), static_cast<jsize>(utf16.size()));
}

}  // namespace Nembra
