// Built only with the sanitizers. The system's D-Bus library, which SDL starts in a window, keeps a
// small allocation until the process ends; LeakSanitizer would report it at every window run. That
// one library's leak is suppressed, nothing else.
extern "C" const char* __lsan_default_suppressions() { return "leak:libdbus-1.so\n"; }
