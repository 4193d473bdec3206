/*
 * Turns targets into the text that browsers see, and socket paths back into target keys.
 * socketPath() and parseSocketPath() are a pair: a path written into the page or the JSON list
 * comes back in the WebSocket request, so a change to one needs the same change in the other.
 * Names, URLs and types come from outside, so they are escaped for the format in which they are
 * placed.
 */
#include "inspector/target_list.h"

#include <cinttypes>
#include <cstdio>
#include <cstdlib>

#include "include/wrapper/html_escape.h"

namespace Nembra::engine::inspector {
namespace {

bool parseId(std::string_view text, uint64_t* id) {
  // The largest 64-bit value has 20 digits, so anything longer cannot fit.
  if (text.empty() || text.size() > 20) return false;
  uint64_t value = 0;
  for (char c : text) {
    if (c < '0' || c > '9') return false;
    uint64_t next = value * 10 + uint64_t(c - '0');
    // A wrapped product no longer divides back: for "18446744073709551616" the last step gives 0,
    // and 0 / 10 differs from 1844674407370955161.
    if (next / 10 != value) return false;  // overflow
    value = next;
  }
  *id = value;
  return value != 0;  // WebKit numbers connections and targets from 1
}

// Cuts the text up to the next slash off the front: "5/7/page" yields "5" and leaves "7/page".
// Without a slash it yields everything and leaves nothing.
std::string_view nextSegment(std::string_view* rest) {
  size_t slash = rest->find('/');
  std::string_view segment = rest->substr(0, slash);
  *rest = slash == std::string_view::npos ? std::string_view() : rest->substr(slash + 1);
  return segment;
}

std::string frontEndUrl(const Target& target, std::string_view host) {
  return "/Main.html?ws=" + std::string(host) + socketPath(target);
}

}  // namespace

std::string socketPath(const Target& target) {
  // The longest result is 50 characters: 8 for "/socket/", two ids of 20 digits and two slashes.
  char ids[64];
  snprintf(ids, sizeof ids, "/socket/%" PRIu64 "/%" PRIu64 "/", target.key.connection, target.key.target);
  return ids + target.type;
}

bool parseSocketPath(std::string_view path, TargetKey* key) {
  constexpr std::string_view prefix = "/socket/";
  if (path.substr(0, prefix.size()) != prefix) return false;
  std::string_view rest = path.substr(prefix.size());
  std::string_view connection = nextSegment(&rest);
  std::string_view target = nextSegment(&rest);
  std::string_view type = rest;
  // The type must be present and be the last segment, but it does not become part of the key. On
  // failure the key may be partly filled, so callers must not use it then.
  if (type.empty() || type.find('/') != std::string_view::npos) return false;
  return parseId(connection, &key->connection) && parseId(target, &key->target);
}

std::string escapeJson(std::string_view text) {
  std::string out;
  for (char c : text) {
    if (c == '"' || c == '\\') {
      out += '\\';
      // The cast keeps UTF-8 bytes from 0x80 up out of the control range where char is signed.
      out += c;
    } else if (static_cast<unsigned char>(c) < 0x20) {
      char escaped[8];
      snprintf(escaped, sizeof escaped, "\\u%04x", c);
      out += escaped;
    } else {
      out += c;
    }
  }
  return out;
}

std::string targetListPage(const std::vector<Target>& targets, std::string_view host) {
  std::string html =
      "<!DOCTYPE html><html><head><meta charset=\"utf-8\"><title>Inspectable pages</title>"
      "<style>body{font-family:sans-serif;margin:2em}li{margin:.6em 0}.url{color:#666;font-size:90%}</style>"
      "</head><body><h1>Inspectable pages</h1>";
  if (targets.empty()) return html + "<p>No pages to inspect.</p></body></html>";
  html += "<ul>";
  for (const Target& target : targets) {
    html += "<li><a href=\"" + escapeHtml(frontEndUrl(target, host)) + "\" target=\"_blank\">" +
            escapeHtml(target.name.empty() ? target.url : target.name) + "</a><div class=\"url\">" +
            escapeHtml(target.url) + "</div></li>";
  }
  return html + "</ul></body></html>";
}

std::string targetListJson(const std::vector<Target>& targets, std::string_view host) {
  std::string json = "[";
  for (const Target& target : targets) {
    // More than the opening bracket means that an entry precedes this one. An empty list gives
    // "[]".
    if (json.size() > 1) json += ",";
    std::string path = socketPath(target);
    json += "{\"id\":\"" + std::to_string(target.key.connection) + "/" + std::to_string(target.key.target) +
            "\",\"type\":\"" + escapeJson(target.type) + "\",\"title\":\"" + escapeJson(target.name) +
            "\",\"url\":\"" + escapeJson(target.url) + "\",\"webSocketDebuggerUrl\":\"ws://" +
            escapeJson(host) + path + "\",\"devtoolsFrontendUrl\":\"" + escapeJson(frontEndUrl(target, host)) +
            "\"}";
  }
  return json + "]";
}

}  // namespace Nembra::engine::inspector
