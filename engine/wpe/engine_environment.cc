#include "wpe/engine_environment.h"

#include <algorithm>
#include <cstring>

extern char** environ;

namespace Nembra::engine {
namespace {

// The newest published array; each array keeps the one published before it after its null
// entry, so that every array stays reachable, also for the leak checker, after a later setenv
// of someone else has replaced it.
char** lastPublished = nullptr;  // written only by publishEnvironment, on one thread at a time

std::string nameOf(const std::string& entry) { return entry.substr(0, entry.find('=')); }

void applyChange(std::vector<std::string>& entries, const EnvironmentChange& change) {
  auto named = [&](const std::string& entry) { return nameOf(entry) == change.first; };
  if (!change.second) {
    entries.erase(std::remove_if(entries.begin(), entries.end(), named), entries.end());
    return;
  }
  auto found = std::find_if(entries.begin(), entries.end(), named);
  std::string entry = change.first + "=" + *change.second;
  if (found == entries.end()) {
    entries.push_back(std::move(entry));
    return;
  }
  *found = std::move(entry);
  // A hand-made environment may hold a name twice; getenv would find the first.
  entries.erase(std::remove_if(found + 1, entries.end(), named), entries.end());
}

}  // namespace

void EngineEnvironment::set(const std::string& name, const std::string& value) { changes_.emplace_back(name, value); }

void EngineEnvironment::remove(const std::string& name) { changes_.emplace_back(name, std::nullopt); }

void EngineEnvironment::apply() const { publishEnvironment(changedEnvironment(environ, changes_)); }

std::vector<std::string> changedEnvironment(char* const* current, const std::vector<EnvironmentChange>& changes) {
  std::vector<std::string> entries;
  for (char* const* entry = current; entry && *entry; ++entry) entries.emplace_back(*entry);
  for (const auto& change : changes) applyChange(entries, change);
  return entries;
}

void publishEnvironment(const std::vector<std::string>& entries) {
  // Never freed: a reader may still walk this array, or the one it replaces, at any later time.
  auto** array = new char*[entries.size() + 2];
  for (size_t i = 0; i < entries.size(); ++i) array[i] = strdup(entries[i].c_str());
  array[entries.size()] = nullptr;
  array[entries.size() + 1] = reinterpret_cast<char*>(lastPublished);
  lastPublished = array;
  __atomic_store_n(&environ, array, __ATOMIC_RELEASE);
}

}  // namespace Nembra::engine
