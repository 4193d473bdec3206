// Where the engine's child-process module lies: beside the library, whatever its name.
#ifndef NEMBRA_RUNTIME_SUBPROCESS_PATH_H_
#define NEMBRA_RUNTIME_SUBPROCESS_PATH_H_

#include <string>

namespace Nembra {

// The module's folder, up to and with its last separator, followed by the child module's
// file name; the file name alone when the path holds no separator.
std::wstring subprocessPathFor(const std::wstring& modulePath);

// Computed once by the module entry's attach step; empty before it.
const std::wstring& subprocessPath();
void setSubprocessPath(const std::wstring& path);

}  // namespace Nembra

#endif  // NEMBRA_RUNTIME_SUBPROCESS_PATH_H_
