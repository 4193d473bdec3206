// File names as the Win32 subset hands them out: wide strings decoded from UTF-8.
#ifndef NEMBRA_PLATFORM_POSIX_WIDE_PATH_H_
#define NEMBRA_PLATFORM_POSIX_WIDE_PATH_H_

#include <string>

namespace Nembra::platform {

// Bytes that are no valid UTF-8 become U+FFFD each.
std::wstring widePath(const std::string& utf8);

}  // namespace Nembra::platform

#endif  // NEMBRA_PLATFORM_POSIX_WIDE_PATH_H_
