/*
 * Records the pixel pointer of each texture upload, with the memory mapping it lay in, then passes
 * the call on to the real GL function. The mapping is looked up during the call, as the memory may
 * be gone by the time a test asks. One mutex guards the list, so uploads and take may run on
 * different threads.
 */
#include "tests/tabs/upload_spy.h"

#include <GL/gl.h>
#include <dlfcn.h>

#include <cinttypes>
#include <cstdio>
#include <fstream>
#include <mutex>

namespace {

std::mutex mutex;
std::vector<upload_spy::Upload> uploads;

// The mapping of /proc/self/maps that holds p, as its line; empty when none does.
std::string mappingOf(const void* p) {
  auto address = reinterpret_cast<uintptr_t>(p);
  std::ifstream maps("/proc/self/maps");
  for (std::string line; std::getline(maps, line);) {
    uintptr_t start = 0, end = 0;
    // The end address is exclusive: a pointer equal to it belongs to the next mapping, if any.
    if (std::sscanf(line.c_str(), "%" SCNxPTR "-%" SCNxPTR, &start, &end) == 2 && address >= start && address < end)
      return line;
  }
  return std::string();
}

void note(bool whole, const void* pixels, int width, int height) {
  // Looked up before locking, so the file read holds up no other thread.
  std::string mapping = mappingOf(pixels);
  std::lock_guard<std::mutex> lock(mutex);
  uploads.push_back({whole, pixels, width, height, mapping});
}

template <typename Fn>
Fn next(const char* name) {
  // RTLD_NEXT skips this executable; an ordinary lookup would find the definitions below, which
  // would then call themselves.
  return reinterpret_cast<Fn>(dlsym(RTLD_NEXT, name));
}

}  // namespace

namespace upload_spy {

std::vector<Upload> take() {
  std::lock_guard<std::mutex> lock(mutex);
  std::vector<Upload> out;
  out.swap(uploads);
  return out;
}

bool isShared(const std::string& line) {
  // In "7f10-7f20 rw-s" the first space is at 9, so index 13 is the s.
  size_t perms = line.find(' ');
  // "rw-s": the fourth permission letter says shared (s) or private (p).
  return perms != std::string::npos && line.size() > perms + 4 && line[perms + 4] == 's';
}

}  // namespace upload_spy

extern "C" {

void glTexImage2D(GLenum target, GLint level, GLint internalFormat, GLsizei width, GLsizei height, GLint border,
                  GLenum format, GLenum type, const GLvoid* pixels) {
  static auto real = next<void (*)(GLenum, GLint, GLint, GLsizei, GLsizei, GLint, GLenum, GLenum, const GLvoid*)>(
      "glTexImage2D");
  note(true, pixels, width, height);
  real(target, level, internalFormat, width, height, border, format, type, pixels);
}

void glTexSubImage2D(GLenum target, GLint level, GLint x, GLint y, GLsizei width, GLsizei height, GLenum format,
                     GLenum type, const GLvoid* pixels) {
  static auto real = next<void (*)(GLenum, GLint, GLint, GLint, GLsizei, GLsizei, GLenum, GLenum, const GLvoid*)>(
      "glTexSubImage2D");
  note(false, pixels, width, height);
  real(target, level, x, y, width, height, format, type, pixels);
}

}  // extern "C"
