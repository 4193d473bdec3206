// LeakSanitizer's suppressions for this test executable, read at its exit.
// WebKit's UI-process side keeps allocations of closed views (the load-error page's alternate
// HTML among them) that it never frees before exit; their frames are WebKit's own, none ours.
extern "C" const char* __lsan_default_suppressions() { return "leak:libWPEWebKit-\n"; }
