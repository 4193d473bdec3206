#include "runtime/child_process.h"

#include "include/cef_app.h"
#include "runtime/app.h"
#include "windows.h"

namespace {

// A child's own exit code passes unchanged; every other answer means "no child process".
int childExitCode(int executeResult) { return executeResult >= 0 ? executeResult : -1; }

}  // namespace

int manageChildProcess() {
  CefEnableHighDPISupport();
  CefMainArgs mainArgs(GetModuleHandleW(nullptr));
  CefRefPtr<Nembra::App> app(new Nembra::App);
  return childExitCode(CefExecuteProcess(mainArgs, app.get(), nullptr));
}
