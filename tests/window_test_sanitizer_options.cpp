// Sanitizer defaults of the window tests: libraries are never unloaded, so that the leak check at exit can
// still name the GL driver's frames, and only leaks inside Mesa, X11, SDL (with its D-Bus connection) and
// ALSA are suppressed. Mesa's shader compiler frees with another allocator than it allocated with, so that
// one check is off here.
extern "C" const char* __asan_default_options() { return "detect_leaks=1:alloc_dealloc_mismatch=0"; }
extern "C" const char* __lsan_default_options() { return "suppressions=" WINDOW_TEST_LSAN_SUPPRESSIONS; }

// Closing the window unloads the GL driver; keeping it mapped keeps its frames known to the leak check.
extern "C" int dlclose(void*) { return 0; }
