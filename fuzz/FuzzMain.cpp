// The libFuzzer entry of a fuzzer program: the one target linked into it.

#include "fuzz/FuzzTarget.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    hk::fuzz::targets().front().run(data, size);
    return 0;
}
