// Strings between Java and the library's UTF-8.
#ifndef NEMBRA_TABS_JAVA_STRING_H_
#define NEMBRA_TABS_JAVA_STRING_H_

#include <jni.h>

#include <string>

namespace Nembra {

// The string's String.getBytes("UTF-8"); empty for null (env is then not used). A Java
// exception raised on the way is left pending for the caller to see; the result is then empty.
std::string javaStringToUtf8(JNIEnv* env, jstring text);

// A new local Java string of the UTF-8 text, every character kept (NUL and those beyond the
// BMP too, which NewStringUTF's modified UTF-8 would mangle); null when the JVM is out of memory.
jstring utf8ToJavaString(JNIEnv* env, const std::string& utf8);

// The text before the first NUL: a Java string may hold U+0000, the engine's URL may not.
std::string textBeforeNul(const std::string& text);

}  // namespace Nembra

#endif  // NEMBRA_TABS_JAVA_STRING_H_
