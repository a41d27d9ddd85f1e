// Writes a manual page to stdout: hollowkey(6), or with "check" the room
// checker's hollowkey-check(6). Made at build time from the game's own
// option and key tables, so the pages and --help cannot disagree.

#include <cstring>
#include <iostream>

#include "app/Usage.h"

int main(int argc, char** argv) {
    bool checker = argc > 1 && std::strcmp(argv[1], "check") == 0;
    std::cout << (checker ? hk::checkerManPage() : hk::manPage());
    return std::cout ? 0 : 1;
}
