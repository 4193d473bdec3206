// Placeholder until the hidden auto-close browser lands.
#include "runtime/app.h"

void Nembra::App::OnContextInitialized() {}
