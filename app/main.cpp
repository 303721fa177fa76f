// Velmora's entry point.
#include <cstdio>
#include <cstring>

int main(int argc, char** argv) {
    (void)argc;
    (void)argv;
    std::fprintf(stderr, "velmora: the application is not built yet\n");
    return 1;
}
