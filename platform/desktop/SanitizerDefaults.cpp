// Sanitizer builds only: the defaults of every executable that opens a GL
// context. LeakSanitizer's check at exit stops the process and reads each
// thread's dynamic TLS; the runtime shipped with GCC 12 guesses a block's
// bounds from its address, and a block the GL driver allocated can land where
// the guess reads garbage, which kills the check with "Tracer caught signal 11"
// at random (more often the busier the machine). Not intercepting
// __tls_get_addr leaves that guess out; the environment's ASAN_OPTIONS still
// come after these defaults.
extern "C" const char* __asan_default_options() {
    return "intercept_tls_get_addr=0";
}
