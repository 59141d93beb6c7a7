// Sanitizer builds only. LeakSanitizer runs at exit, after the GL and window
// system drivers have been unloaded, and then reports the memory those
// drivers keep for the whole run as leaked, with no names left to suppress
// it by. Keeping every library loaded lets it see that memory as reachable,
// while leaks of our own code are still caught. Linked into each executable
// that opens a window, so that its dlclose takes the place of the C library's.
extern "C" int dlclose(void* handle) {
    (void)handle;
    return 0;
}
