/*
 * Decodes UTF-8 one sequence at a time into wide characters, stepping over a single byte wherever
 * no valid sequence starts, so bad input never stops the decoding.
 */
#include "posix/wide_path.h"

namespace Nembra::platform {
namespace {

constexpr wchar_t kReplacement = 0xFFFD;

// Length of the valid UTF-8 sequence at s[i] (0 if invalid), its code point in cp.
size_t decodeOne(const std::string& s, size_t i, char32_t& cp) {
  const auto byte = [&](size_t k) { return static_cast<unsigned char>(s[k]); };
  unsigned char lead = byte(i);
  if (lead < 0x80) {
    cp = lead;
    return 1;
  }
  size_t extra = lead >= 0xF0 && lead < 0xF5 ? 3 : lead >= 0xE0 && lead < 0xF0 ? 2 : lead >= 0xC2 && lead < 0xE0 ? 1 : 0;
  if (extra == 0 || i + extra >= s.size()) return 0;
  // Keeps the lead's 5, 4 or 3 payload bits for 1, 2 or 3 extra bytes: C3 A9 gives 3, then 3 << 6
  // | 0x29 = 0xE9.
  cp = lead & (0x3F >> extra);
  for (size_t k = 1; k <= extra; ++k) {
    if ((byte(i + k) & 0xC0) != 0x80) return 0;
    cp = (cp << 6) | (byte(i + k) & 0x3F);
  }
  // E0 80 80 is well formed but decodes to 0, below 0x800: overlong, so refused.
  static const char32_t kMin[] = {0, 0x80, 0x800, 0x10000};
  if (cp < kMin[extra] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return 0;
  return extra + 1;
}

}  // namespace

std::wstring widePath(const std::string& utf8) {
  std::wstring out;
  for (size_t i = 0; i < utf8.size();) {
    char32_t cp = 0;
    size_t length = decodeOne(utf8, i, cp);
    out.push_back(length ? static_cast<wchar_t>(cp) : kReplacement);
    i += length ? length : 1;
  }
  return out;
}

}  // namespace Nembra::platform
