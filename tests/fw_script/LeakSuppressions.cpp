// fontconfig keeps what it allocated while parsing its configuration for the
// life of the process; the leak checker of the sanitizer build is told so
// here rather than failing the tests that draw with real glyphs.
extern "C" const char* __lsan_default_suppressions() {
    return "leak:libfontconfig.so\n";
}
