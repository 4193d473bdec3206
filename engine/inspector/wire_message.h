// The wire format of WebKit's remote-inspector server: each message is its body length (32
// bits, big-endian), a flags byte (bit 0: the parameters are little-endian), then the body:
// the message name with its NUL, then the parameters as a serialized GVariant of a type fixed
// per message name.
#ifndef NEMBRA_ENGINE_INSPECTOR_WIRE_MESSAGE_H_
#define NEMBRA_ENGINE_INSPECTOR_WIRE_MESSAGE_H_

#include <glib.h>

#include <cstdint>
#include <string>
#include <vector>

namespace Nembra::engine::inspector {

// One framed message. parameters may be null (sunk if floating).
GBytes* encodeWireMessage(const char* name, GVariant* parameters);

// Reassembles messages from the bytes of a stream, in any chunking.
class WireMessageReader {
 public:
  // Bodies larger than this mean a peer that does not speak the protocol.
  static constexpr size_t kMaxBodySize = size_t(256) << 20;

  void append(const void* data, size_t size);

  // The next complete message: its name and its parameters' bytes in this machine's byte
  // order (caller unrefs). False when
  // no message is complete yet, or the stream is malformed (then failed() is true).
  bool next(std::string* name, GBytes** parameters);

  bool failed() const { return failed_; }

 private:
  std::vector<uint8_t> buffer_;
  size_t start_ = 0;  // first byte of the next message in buffer_
  bool failed_ = false;
};

// The parameters as a GVariant of the given type, or null when they are not of that type's
// shape (a new reference).
GVariant* decodeParameters(GBytes* parameters, const char* type);

}  // namespace Nembra::engine::inspector

#endif  // NEMBRA_ENGINE_INSPECTOR_WIRE_MESSAGE_H_
