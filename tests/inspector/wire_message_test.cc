// WebKit's inspector wire format: framing in any chunking, and streams that are not it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "inspector/wire_message.h"

namespace {

using Nembra::engine::inspector::decodeParameters;
using Nembra::engine::inspector::encodeWireMessage;
using Nembra::engine::inspector::WireMessageReader;

std::string bytesOf(GBytes* bytes) {
  gsize size;
  auto* data = static_cast<const char*>(g_bytes_get_data(bytes, &size));
  std::string text(data, size);
  g_bytes_unref(bytes);
  return text;
}

// The frame of WebKit's server as seen on the wire: a big-endian length, a byte-order flag,
// the name and the serialized parameters.
TEST(WireMessage, FramesAsLengthFlagsNameAndSerializedParameters) {
  GVariant* parameters = g_variant_ref_sink(g_variant_new("(tt)", guint64(7), guint64(9)));
  std::string expectedVariant(static_cast<const char*>(g_variant_get_data(parameters)), g_variant_get_size(parameters));
  std::string frame = bytesOf(encodeWireMessage("Setup", parameters));
  g_variant_unref(parameters);

  ASSERT_EQ(frame.size(), 5u + 6u + 16u);
  EXPECT_EQ(frame.substr(0, 5), std::string("\0\0\0\x16\x01", 5));  // 22 bytes of body, little-endian
  EXPECT_EQ(frame.substr(5, 6), std::string("Setup", 6));
  EXPECT_EQ(frame.substr(11), expectedVariant);
}

TEST(WireMessage, ReassemblesMessagesFedOneByteAtATime) {
  std::string first = bytesOf(encodeWireMessage("SendMessageToFrontend",
                                                g_variant_new("(tts)", guint64(1), guint64(2), "{\"id\":1}")));
  std::string stream = first + bytesOf(encodeWireMessage("DidClose", nullptr));
  WireMessageReader reader;
  std::vector<std::string> names;
  std::vector<size_t> completedAt;
  GBytes* firstParameters = nullptr;
  for (size_t i = 0; i < stream.size(); ++i) {
    reader.append(&stream[i], 1);
    std::string name;
    GBytes* parameters;
    while (reader.next(&name, &parameters)) {
      names.push_back(name);
      completedAt.push_back(i + 1);
      if (!firstParameters) firstParameters = parameters; else g_bytes_unref(parameters);
    }
  }
  EXPECT_FALSE(reader.failed());
  EXPECT_EQ(names, (std::vector<std::string>{"SendMessageToFrontend", "DidClose"}));
  EXPECT_EQ(completedAt, (std::vector<size_t>{first.size(), stream.size()}));

  ASSERT_NE(firstParameters, nullptr);
  GVariant* value = decodeParameters(firstParameters, "(tts)");
  g_bytes_unref(firstParameters);
  ASSERT_NE(value, nullptr);
  guint64 connection, target;
  const char* message;
  g_variant_get(value, "(tt&s)", &connection, &target, &message);
  EXPECT_EQ(connection, 1u);
  EXPECT_EQ(target, 2u);
  EXPECT_STREQ(message, "{\"id\":1}");
  g_variant_unref(value);
}

TEST(WireMessage, RejectsStreamsThatAreNotTheProtocol) {
  const std::string streams[] = {
      "GET / HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n",  // its first bytes read as a length of over 1 GB
      std::string("\0\0\0\0\x01", 5),                // an empty body
      std::string("\x7f\0\0\0\x01", 5),              // a body over the limit
      std::string("\0\0\0\x04\x01" "abcd", 9),       // a name without its NUL
      std::string("\0\0\0\x04\x00" "abc", 9),        // big-endian parameters
  };
  for (const std::string& stream : streams) {
    WireMessageReader reader;
    reader.append(stream.data(), stream.size());
    std::string name;
    GBytes* parameters;
    EXPECT_FALSE(reader.next(&name, &parameters));
    EXPECT_TRUE(reader.failed()) << stream.size() << " bytes";
  }
}

TEST(WireMessage, ParametersOfTheWrongShapeDecodeToNothing) {
  GBytes* truncated = g_bytes_new("\x01\x02\x03", 3);
  EXPECT_EQ(decodeParameters(truncated, "(tt)"), nullptr);
  g_bytes_unref(truncated);
}

}  // namespace
