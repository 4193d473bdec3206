// The inspectable targets WebKit's inspector server reports, and the listener's pages listing
// them: an HTML page for a developer and a JSON list for tools.
#ifndef NEMBRA_ENGINE_INSPECTOR_TARGET_LIST_H_
#define NEMBRA_ENGINE_INSPECTOR_TARGET_LIST_H_

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace Nembra::engine::inspector {

// A target is known by the id of the web process's connection and its id within it.
struct TargetKey {
  uint64_t connection = 0;
  uint64_t target = 0;
  bool operator<(const TargetKey& o) const { return connection != o.connection ? connection < o.connection : target < o.target; }
  bool operator==(const TargetKey& o) const { return connection == o.connection && target == o.target; }
};

struct Target {
  TargetKey key;
  std::string type;  // "WebPage", "JavaScript" or "ServiceWorker"
  std::string name;  // the page's title: the page's own text
  std::string url;
};

// The WebSocket path of a target: /socket/<connection>/<target>/<type>.
std::string socketPath(const Target& target);

// Parses a WebSocket path; false when it is not one of socketPath's shape.
bool parseSocketPath(std::string_view path, TargetKey* key);

// host is the request's Host, already checked to be the loopback address. Titles and URLs
// come from the pages, so both outputs escape them.
std::string targetListPage(const std::vector<Target>& targets, std::string_view host);
std::string targetListJson(const std::vector<Target>& targets, std::string_view host);

std::string escapeJson(std::string_view text);

}  // namespace Nembra::engine::inspector

#endif  // NEMBRA_ENGINE_INSPECTOR_TARGET_LIST_H_
