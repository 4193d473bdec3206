// Sees the pixel pointers the library passes to glTexImage2D and glTexSubImage2D: the test
// executable defines both (they take precedence over libGL's for the library's calls), notes the
// pointer and hands the call on to libGL.
#ifndef NEMBRA_TESTS_TABS_UPLOAD_SPY_H_
#define NEMBRA_TESTS_TABS_UPLOAD_SPY_H_

#include <cstddef>
#include <string>
#include <vector>

namespace upload_spy {

struct Upload {
  bool whole;  // glTexImage2D
  const void* pixels;
  int width, height;
  std::string mapping;  // the line of /proc/self/maps that held pixels during the call
};

std::vector<Upload> take();  // the uploads since the last take

// True when the mapping line is of a shared (not private) mapping.
bool isShared(const std::string& mapping);

}  // namespace upload_spy

#endif  // NEMBRA_TESTS_TABS_UPLOAD_SPY_H_
