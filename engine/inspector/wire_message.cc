/*
 * Packs a name and a GVariant into one contiguous frame, and takes frames apart again from a
 * buffer that may hold part of one or several. The reader's append adds bytes and next consumes
 * them by moving start_, so a caller drains next until it returns false, then tells a short read
 * from a broken stream by failed(). The bytes next hands out go to decodeParameters with the type
 * that belongs to the name.
 */
#include "inspector/wire_message.h"

#include <cstring>

namespace Nembra::engine::inspector {
namespace {

constexpr size_t kHeaderSize = sizeof(uint32_t) + 1;
constexpr uint8_t kLittleEndian = 1 << 0;
constexpr uint8_t kOwnByteOrder = G_BYTE_ORDER == G_LITTLE_ENDIAN ? kLittleEndian : 0;

}  // namespace

GBytes* encodeWireMessage(const char* name, GVariant* parameters) {
  // Sinking takes over a floating variant, which the unref below then frees; a caller's own
  // reference to one that is not floating survives.
  if (parameters) g_variant_ref_sink(parameters);
  // The name "Foo" without parameters gives a nameSize of 4, a body of 4 and a frame of 9 bytes.
  size_t nameSize = strlen(name) + 1;
  size_t parametersSize = parameters ? g_variant_get_size(parameters) : 0;
  size_t bodySize = nameSize + parametersSize;
  auto* data = static_cast<uint8_t*>(g_malloc(kHeaderSize + bodySize));
  uint32_t header = GUINT32_TO_BE(static_cast<uint32_t>(bodySize));
  memcpy(data, &header, sizeof header);
  data[sizeof header] = kOwnByteOrder;
  memcpy(data + kHeaderSize, name, nameSize);
  if (parameters) {
    memcpy(data + kHeaderSize + nameSize, g_variant_get_data(parameters), parametersSize);
    g_variant_unref(parameters);
  }
  return g_bytes_new_take(data, kHeaderSize + bodySize);
}

void WireMessageReader::append(const void* data, size_t size) {
  buffer_.erase(buffer_.begin(), buffer_.begin() + start_);  // drop the messages already read
  start_ = 0;
  auto* bytes = static_cast<const uint8_t*>(data);
  buffer_.insert(buffer_.end(), bytes, bytes + size);
}

bool WireMessageReader::next(std::string* name, GBytes** parameters) {
  if (failed_ || buffer_.size() - start_ < kHeaderSize) return false;
  uint32_t header;
  memcpy(&header, buffer_.data() + start_, sizeof header);
  size_t bodySize = GUINT32_FROM_BE(header);
  // The server runs on this machine: parameters in the other byte order are not from it.
  uint8_t flags = buffer_[start_ + sizeof header];
  // Checked before waiting for the body, so an oversized length fails at once instead of filling
  // the buffer. The failure is final: without a length to go by, the next frame's start is
  // unknown.
  if (bodySize == 0 || bodySize > kMaxBodySize || (flags & kLittleEndian) != kOwnByteOrder) {
    failed_ = true;
    return false;
  }
  if (buffer_.size() - start_ - kHeaderSize < bodySize) return false;
  auto* body = reinterpret_cast<const char*>(buffer_.data() + start_ + kHeaderSize);
  size_t nameLength = strnlen(body, bodySize);
  if (nameLength == bodySize) {  // no NUL inside the body
    failed_ = true;
    return false;
  }
  name->assign(body, nameLength);
  *parameters = g_bytes_new(body + nameLength + 1, bodySize - nameLength - 1);
  start_ += kHeaderSize + bodySize;
  return true;
}

GVariant* decodeParameters(GBytes* parameters, const char* type) {
  GVariant* value = g_variant_new_from_bytes(G_VARIANT_TYPE(type), parameters, FALSE);
  g_variant_ref_sink(value);
  // Serialized data of the wrong size reads as the type's default; a normal-form check
  // tells a well-formed message from that.
  if (!g_variant_is_normal_form(value)) {
    g_variant_unref(value);
    return nullptr;
  }
  return value;
}

}  // namespace Nembra::engine::inspector
