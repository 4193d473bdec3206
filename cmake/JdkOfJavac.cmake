# Finds Java and JNI from one and the same JDK: JAVA_HOME when it is set, otherwise the JDK of
# the javac first in PATH. FindJNI on its own searches a fixed list of folders and, on a machine
# with several JDKs, may find none or another JDK than the compiler's.
if(NOT DEFINED JAVA_HOME AND DEFINED ENV{JAVA_HOME} AND NOT "$ENV{JAVA_HOME}" STREQUAL "")
  set(JAVA_HOME "$ENV{JAVA_HOME}")
endif()
find_package(Java 17 REQUIRED COMPONENTS Development)
if(NOT DEFINED JAVA_HOME)
  file(REAL_PATH "${Java_JAVAC_EXECUTABLE}" _nembra_javac)
  cmake_path(GET _nembra_javac PARENT_PATH _nembra_jdk_bin)
  cmake_path(GET _nembra_jdk_bin PARENT_PATH JAVA_HOME)
endif()
# Headers and the JVM only: a headless JDK has no AWT, which the library does not use.
find_package(JNI REQUIRED COMPONENTS JVM)
message(STATUS "JDK: ${JAVA_HOME}")
# Class files for the oldest JDK supported, whichever compiles them.
set(CMAKE_JAVA_COMPILE_FLAGS --release 17)
