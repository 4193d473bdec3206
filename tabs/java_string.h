// The URL a Java caller passes, as UTF-8 bytes.
#ifndef NEMBRA_TABS_JAVA_STRING_H_
#define NEMBRA_TABS_JAVA_STRING_H_

#include <jni.h>

#include <string>

// The string's String.getBytes("UTF-8"); empty for null (env is then not used). A Java
// exception raised on the way is left pending for the caller to see; the result is then empty.
std::string javaStringToUtf8(JNIEnv* env, jstring text);

// The text before the first NUL: a Java string may hold U+0000, the engine's URL may not.
std::string textBeforeNul(const std::string& text);

#endif  // NEMBRA_TABS_JAVA_STRING_H_
