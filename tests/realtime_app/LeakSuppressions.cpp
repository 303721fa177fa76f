// fontconfig keeps what it allocated while parsing its configuration for the
// life of the process (the screenshots here use the program's FreeType
// fonts); the leak checker of the sanitizer build is told so.
extern "C" const char* __lsan_default_suppressions() {
    return "leak:libfontconfig.so\n";
}
