// The leak checker of the sanitizer build scans no thread-local storage of a test program
// that links this file for roots: at exit it misreads the dynamic thread-local block of the
// JPEG library (loaded with the image decoder) and stops with a fatal error instead of
// reporting. Without those roots an object held only by a thread-local variable would be
// reported as a leak, so the check stays at least as strict.
extern "C" const char* __lsan_default_options() { return "use_tls=0"; }
