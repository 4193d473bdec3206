// WebKit's inspector front-end: GResources that WebKit installs beside itself.
#ifndef NEMBRA_ENGINE_INSPECTOR_FRONT_END_RESOURCES_H_
#define NEMBRA_ENGINE_INSPECTOR_FRONT_END_RESOURCES_H_

#include <glib.h>

#include <string>
#include <string_view>

namespace Nembra::engine::inspector {

// Registers the front-end's resources once; false if they are missing. Any thread.
bool loadFrontEndResources();

// The front-end's file at a request path such as "/Main.html", or null (a new reference).
GBytes* lookupFrontEndFile(const char* path);

// The Content-Type for a front-end file's name.
std::string contentTypeFor(std::string_view path);

// The hex SHA-1 of the front-end's protocol description: WebKit's server sends that
// description to a client whose hash differs, so a matching hash saves the transfer.
std::string backendCommandsHash();

}  // namespace Nembra::engine::inspector

#endif  // NEMBRA_ENGINE_INSPECTOR_FRONT_END_RESOURCES_H_
