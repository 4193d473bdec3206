// The runtime of a test program with real web processes that needs nothing before it starts.
#include "tests/support/web_process_support.h"

namespace {

const auto* const runtime = ::testing::AddGlobalTestEnvironment(new WebProcessRuntime);

}  // namespace
