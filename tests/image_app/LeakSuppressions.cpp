// The screenshots of these tests are drawn with the program's fonts:
// fontconfig keeps what it allocated while parsing its configuration for the
// life of the process, which the leak checker of the sanitizer build is told.
extern "C" const char* __lsan_default_suppressions() {
    return "leak:libfontconfig.so\n";
}
