// Writes the manual page hollowkey(6) to stdout: made at build time from the
// game's own option and key tables, so it and --help cannot disagree.

#include <iostream>

#include "app/Options.h"
#include "app/Usage.h"

int main() {
    std::cout << hk::manPage();
    return std::cout ? 0 : 1;
}
