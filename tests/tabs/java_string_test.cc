// The URL's way out of Java, against a JNI environment that records the calls made on it.
#include "tabs/java_string.h"

#include <gtest/gtest.h>

#include "tabs/natives.h"
#include "tests/client/fake_engine.h"

#include <cstdarg>
#include <cstring>
#include <string>
#include <vector>

namespace {

using Nembra::javaStringToUtf8;
using Nembra::textBeforeNul;

// One fake JVM per test: getBytes answers `bytes`, or throws when `throws` is set.
struct FakeJvm {
  std::vector<std::string> calls;
  std::string bytes;
  bool throws = false;
  bool pending = false;
  jint releaseMode = -1;
  // Entries not filled in stay null, so a JNI call the fake does not expect crashes the test
  // instead of passing unnoticed.
  JNINativeInterface_ table{};
  JNIEnv env{};
  FakeJvm();
};

// The table holds plain function pointers, whose lambdas can capture nothing, so the current fake
// is reached through this global. Constructing another FakeJvm redirects it.
FakeJvm* jvm;  // the one the table's functions act on
// References are small numbers that are never dereferenced: 1 the class, 2 the method ID, 3 the
// charset name, 4 the byte array, 9 the string passed in. The log can thus tell which one was
// deleted.
jobject token(int n) { return reinterpret_cast<jobject>(static_cast<intptr_t>(n)); }

// C++'s JNIEnv::CallObjectMethod hands its arguments on through the va_list form.
jobject callObjectMethod(JNIEnv*, jobject, jmethodID, va_list) {
  jvm->calls.push_back("CallObjectMethod");
  // As in a real JVM, a throwing call leaves the exception pending and returns null.
  jvm->pending = jvm->throws;
  return jvm->throws ? nullptr : token(4);
}

// env points at this object's own table and jvm at the object itself, so a FakeJvm must stay where
// it was built.
FakeJvm::FakeJvm() {
  jvm = this;
  table.GetObjectClass = [](JNIEnv*, jobject) -> jclass {
    jvm->calls.push_back("GetObjectClass");
    return static_cast<jclass>(token(1));
  };
  table.GetMethodID = [](JNIEnv*, jclass, const char* name, const char* signature) -> jmethodID {
    jvm->calls.push_back(std::string("GetMethodID ") + name + signature);
    return reinterpret_cast<jmethodID>(token(2));
  };
  table.NewStringUTF = [](JNIEnv*, const char* text) -> jstring {
    jvm->calls.push_back(std::string("NewStringUTF ") + text);
    return static_cast<jstring>(token(3));
  };
  table.CallObjectMethodV = callObjectMethod;
  table.GetArrayLength = [](JNIEnv*, jarray) -> jsize {
    jvm->calls.push_back("GetArrayLength");
    return static_cast<jsize>(jvm->bytes.size());
  };
  table.GetByteArrayElements = [](JNIEnv*, jbyteArray, jboolean* isCopy) -> jbyte* {
    jvm->calls.push_back(isCopy ? "GetByteArrayElements copy-flag" : "GetByteArrayElements");
    return reinterpret_cast<jbyte*>(jvm->bytes.data());
  };
  table.ReleaseByteArrayElements = [](JNIEnv*, jbyteArray, jbyte*, jint mode) {
    jvm->calls.push_back("ReleaseByteArrayElements");
    jvm->releaseMode = mode;
  };
  table.DeleteLocalRef = [](JNIEnv*, jobject ref) {
    jvm->calls.push_back("DeleteLocalRef " + std::to_string(reinterpret_cast<intptr_t>(ref)));
  };
  // Leaves no entry in calls, so the tests do not fix when or how often exceptions are checked.
  table.ExceptionCheck = [](JNIEnv*) -> jboolean { return jvm->pending; };
  env.functions = &table;
}

TEST(JavaStringToUtf8, TakesTheUtf8BytesOfGetBytesAndGivesTheArrayBackUnchanged) {
  FakeJvm fake;
  // The length is explicit because a plain C string would end at the NUL: 12 ASCII bytes, 2 for
  // the accented letter, the NUL and 4 more make 19.
  fake.bytes = std::string("http://h/caf\xc3\xa9\0rest", 19);
  EXPECT_EQ(javaStringToUtf8(&fake.env, static_cast<jstring>(token(9))), fake.bytes) << "all bytes, NUL included";
  EXPECT_EQ(fake.calls, (std::vector<std::string>{
                            "GetObjectClass", "GetMethodID getBytes(Ljava/lang/String;)[B", "NewStringUTF UTF-8",
                            "CallObjectMethod", "GetArrayLength", "GetByteArrayElements",
                            "ReleaseByteArrayElements", "DeleteLocalRef 4", "DeleteLocalRef 1"}));
  // JNI_ABORT frees the elements without copying them back, which suits bytes that were only read.
  EXPECT_EQ(fake.releaseMode, JNI_ABORT);
}

TEST(JavaStringToUtf8, NullIsEmptyWithoutTouchingTheEnvironment) {
  // With a null environment, a single JNI call would crash here.
  EXPECT_EQ(javaStringToUtf8(nullptr, nullptr), "");
}

TEST(JavaStringToUtf8, AnExceptionInGetBytesGivesEmptyAndOpensNoTab) {
  FakeJvm fake;
  fake.throws = true;
  EXPECT_EQ(javaStringToUtf8(&fake.env, static_cast<jstring>(token(9))), "");
  EXPECT_EQ(fake.calls.back(), "DeleteLocalRef 1") << "no array to read after the exception";
  fake::startUiThread();
  EXPECT_EQ(Java_marlune_vistan_Vistan_openGLTabNative(&fake.env, nullptr, 0, static_cast<jstring>(token(9))), 0);
  fake::runOnUiThread([] {});
  EXPECT_TRUE(fake::createCalls().empty()) << "no browser for a URL that could not be read";
  fake::stopUiThread();
  EXPECT_TRUE(fake.pending) << "the exception stays for the Java caller";
}

TEST(TextBeforeNul, CutsAtTheFirstNul) {
  // Inputs with a NUL carry their length: in the 5 bytes a, NUL, b, NUL, c the first NUL wins, and
  // a leading one leaves nothing.
  struct Case {
    std::string in, out;
  } cases[] = {{"", ""}, {"abc", "abc"}, {std::string("a\0b\0c", 5), "a"}, {std::string("\0x", 2), ""}};
  for (const Case& c : cases) EXPECT_EQ(textBeforeNul(c.in), c.out);
}

}  // namespace
