// The font library leaks a few bytes while it parses the system's font configuration,
// once per process; the leak checker of the sanitizer build is told to ignore that one
// library. (Read only when the tests are built with the sanitizers.)
extern "C" const char* __lsan_default_suppressions()
{
    return "leak:libfontconfig.so\n";
}
