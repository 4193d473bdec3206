// Defines the four GL entry points the upload uses; the test executable does not link libGL.
#include "tests/tabs/recording_gl.h"

#include <GL/gl.h>

#include <mutex>
#include <sstream>

namespace {

// Guards recorded, since uploads may run on a thread other than the one that reads the log.
std::mutex mutex;
std::vector<recording_gl::Call> recorded;

// Casts each argument to long, so enums and sizes print as decimals: glBindTexture(GL_TEXTURE_2D,
// 7) gives bind(3553,7). The pixel pointer is kept apart, as its value can change from run to run.
template <typename... Args>
void record(const char* name, const void* pixels, Args... args) {
  std::ostringstream text;
  text << name << '(';
  const char* sep = "";
  ((text << sep << static_cast<long>(args), sep = ","), ...);
  text << ')';
  std::lock_guard<std::mutex> lock(mutex);
  recorded.push_back({text.str(), pixels});
}

}  // namespace

namespace recording_gl {

void clear() {
  std::lock_guard<std::mutex> lock(mutex);
  recorded.clear();
}

// Returns a copy, so that the caller can walk it without the lock.
std::vector<Call> calls() {
  std::lock_guard<std::mutex> lock(mutex);
  return recorded;
}

std::string sinceLastBind(const void* expected) {
  std::vector<Call> all = calls();
  // Without a bind in the log, start stays 0 and the result covers all calls.
  size_t start = 0;
  for (size_t i = 0; i < all.size(); ++i)
    if (all[i].text.rfind("bind(", 0) == 0) start = i;
  std::string out;
  for (size_t i = start; i < all.size(); ++i) {
    std::string text = all[i].text;
    // A subimage call does not begin with image, hence two tests. The mark goes in before the
    // closing parenthesis: 33639) becomes 33639,P).
    if (text.rfind("image", 0) == 0 || text.rfind("subimage", 0) == 0)
      text.insert(text.size() - 1, all[i].pixels == expected ? ",P" : ",?");
    out += (out.empty() ? "" : " ") + text;
  }
  return out;
}

}  // namespace recording_gl

extern "C" {

void glBindTexture(GLenum target, GLuint texture) { record("bind", nullptr, target, texture); }

void glPixelStorei(GLenum name, GLint value) { record("store", nullptr, name, value); }

void glTexImage2D(GLenum target, GLint level, GLint internalFormat, GLsizei width, GLsizei height, GLint border,
                  GLenum format, GLenum type, const GLvoid* pixels) {
  // Only the address is kept; the pixels are not read.
  record("image", pixels, target, level, internalFormat, width, height, border, format, type);
}

void glTexSubImage2D(GLenum target, GLint level, GLint x, GLint y, GLsizei width, GLsizei height, GLenum format,
                     GLenum type, const GLvoid* pixels) {
  record("subimage", pixels, target, level, x, y, width, height, format, type);
}

}  // extern "C"
