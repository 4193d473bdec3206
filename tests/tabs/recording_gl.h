// A GL that records the texture calls the library makes, in a compact text form:
// "bind(3553,7) store(3314,4) image(0,6408,4,3,0,32993,33639,P)"; P is the expected pixel
// pointer, any other pointer shows as "?".
#ifndef NEMBRA_TESTS_TABS_RECORDING_GL_H_
#define NEMBRA_TESTS_TABS_RECORDING_GL_H_

#include <string>
#include <vector>

namespace recording_gl {

struct Call {
  std::string text;       // name and integer arguments
  const void* pixels;     // image and subimage calls only
};

void clear();
std::vector<Call> calls();
// The calls from the last bind on, pixels written as P when they equal expected.
std::string sinceLastBind(const void* expected);

}  // namespace recording_gl

#endif  // NEMBRA_TESTS_TABS_RECORDING_GL_H_
