// Process messages inside WebKit's user messages.
#include "common/user_message_parameters.h"

#include <glib.h>

#include <string>

namespace Nembra::engine {
namespace {

constexpr const char kParametersType[] = "aay";

}  // namespace

VariantRef messageParameters(CefRefPtr<CefProcessMessage> message) {
  GVariantBuilder builder;
  // Giving the full type up front lets a message without arguments end as a valid empty array.
  g_variant_builder_init(&builder, G_VARIANT_TYPE(kParametersType));
  CefRefPtr<CefListValue> arguments = message->GetArgumentList();
  for (size_t i = 0; i < arguments->GetSize(); ++i) {
    const std::string utf8 = arguments->GetString(i).ToString();
    // The bytes are copied into the variant, so utf8 may go at the end of each pass; the builder
    // takes over the new floating reference.
    g_variant_builder_add_value(&builder,
                                g_variant_new_fixed_array(G_VARIANT_TYPE_BYTE, utf8.data(), utf8.size(), 1));
  }
  // The builder returns a floating reference; sinking it makes it a strong one, which the shared
  // pointer's deleter drops.
  return VariantRef(g_variant_ref_sink(g_variant_builder_end(&builder)), g_variant_unref);
}

CefRefPtr<CefProcessMessage> messageFromUserMessage(const char* name, GVariant* parameters) {
  CefRefPtr<CefProcessMessage> message = CefProcessMessage::Create(name ? name : "");
  // The type is checked before any child is read; on a mismatch the message keeps its name and an
  // empty list.
  if (!parameters || !g_variant_is_of_type(parameters, G_VARIANT_TYPE(kParametersType))) return message;
  CefRefPtr<CefListValue> arguments = message->GetArgumentList();
  const size_t count = g_variant_n_children(parameters);
  for (size_t i = 0; i < count; ++i) {
    GVariant* bytes = g_variant_get_child_value(parameters, i);
    gsize size = 0;
    const void* data = g_variant_get_fixed_array(bytes, &size, 1);
    // data points into bytes, so the string is copied out, with its explicit size, before the
    // unref.
    arguments->SetString(i, std::string(static_cast<const char*>(data), size));
    g_variant_unref(bytes);
  }
  return message;
}

}  // namespace Nembra::engine
