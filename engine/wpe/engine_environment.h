// What the engine configures through the process environment: the values that WebKit, in this
// process and in the child processes that inherit this process's environment, reads from
// nowhere else. Every such value goes through one EngineEnvironment, filled and applied by
// CefInitialize before the web context exists; to add one, set() it there.
//
// The environment is never edited in place. setenv and unsetenv reallocate and free the array
// that a getenv on another thread (the JVM's, the application's) may be walking at that
// moment; apply() instead publishes a new array with one pointer store, and neither the old
// array nor any string is ever freed, so a reader sees the whole old or the whole new
// environment.
#ifndef NEMBRA_ENGINE_WPE_ENGINE_ENVIRONMENT_H_
#define NEMBRA_ENGINE_WPE_ENGINE_ENVIRONMENT_H_

#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace Nembra::engine {

// One change: a value, or no value for a name to take out.
using EnvironmentChange = std::pair<std::string, std::optional<std::string>>;

class EngineEnvironment {
 public:
  void set(const std::string& name, const std::string& value);
  // Takes the name out even when the user's environment has it.
  void remove(const std::string& name);
  // Publishes the changes. The UI thread calls it once, before the web context exists.
  void apply() const;

 private:
  std::vector<EnvironmentChange> changes_;  // in the order made; a later change of a name wins
};

// The entries of `current` (a null-terminated array of "name=value"), in their order, with the
// changes made: a changed name keeps its place, a new one comes at the end.
std::vector<std::string> changedEnvironment(char* const* current, const std::vector<EnvironmentChange>& changes);

// Publishes `entries` as the process's environment, the way apply() does.
void publishEnvironment(const std::vector<std::string>& entries);

}  // namespace Nembra::engine

#endif  // NEMBRA_ENGINE_WPE_ENGINE_ENVIRONMENT_H_
