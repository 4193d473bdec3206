/* Stands in for an LWJGL 3 application: a GLFW window whose GL loop runs on the main thread,
 * with a JVM started through the JNI invocation API. The Java class opens a tab on the window
 * (NativeWindow.of of the GLFW handle) and plays the user from a thread of its own; the loop
 * hands it the frame's texture until it is done.
 * Usage: glfw_harness CLASS_PATH LIBRARY_PATH XTEST_INPUT */
#include <GLFW/glfw3.h>
#include <jni.h>
#include <stdint.h>
#include <stdio.h>
#include <stdlib.h>
#include <unistd.h>

static void fail(const char* what) {
  fprintf(stderr, "glfw_harness: %s\n", what);
  exit(2);
}

int main(int argc, char** argv) {
  if (argc != 4) fail("usage: glfw_harness CLASS_PATH LIBRARY_PATH XTEST_INPUT");
  if (!glfwInit()) fail("glfwInit failed");
  GLFWwindow* window = glfwCreateWindow(640, 480, "Nembra", NULL, NULL);
  if (!window) fail("no GLFW window");
  glfwMakeContextCurrent(window);
  GLuint texture = 0;
  glGenTextures(1, &texture);

  char classPath[4096], libraryPath[4096];
  snprintf(classPath, sizeof classPath, "-Djava.class.path=%s", argv[1]);
  snprintf(libraryPath, sizeof libraryPath, "-Djava.library.path=%s", argv[2]);
  JavaVMOption options[] = {{classPath, NULL}, {libraryPath, NULL}};
  JavaVMInitArgs vmArgs = {JNI_VERSION_10, 2, options, JNI_FALSE};
  JavaVM* vm;
  JNIEnv* env;
  if (JNI_CreateJavaVM(&vm, (void**)&env, &vmArgs) != JNI_OK) fail("no JVM");
  jclass test = (*env)->FindClass(env, "GlfwInputJavaTest");
  jmethodID start = test ? (*env)->GetStaticMethodID(env, test, "start", "(JLjava/lang/String;)V") : NULL;
  jmethodID frame = test ? (*env)->GetStaticMethodID(env, test, "frame", "(I)Z") : NULL;
  jmethodID finish = test ? (*env)->GetStaticMethodID(env, test, "finish", "()I") : NULL;
  if (!start || !frame || !finish) fail("GlfwInputJavaTest is not on the class path");

  (*env)->CallStaticVoidMethod(env, test, start, (jlong)(intptr_t)window, (*env)->NewStringUTF(env, argv[3]));
  if ((*env)->ExceptionCheck(env)) {
    (*env)->ExceptionDescribe(env);
    return 1;
  }
  while ((*env)->CallStaticBooleanMethod(env, test, frame, (jint)texture) && !(*env)->ExceptionCheck(env)) {
    glfwPollEvents();
    glClear(GL_COLOR_BUFFER_BIT);
    glfwSwapBuffers(window);
  }
  if ((*env)->ExceptionCheck(env)) (*env)->ExceptionDescribe(env);
  int code = (*env)->CallStaticIntMethod(env, test, finish);
  fflush(stdout);
  _exit(code);
}
