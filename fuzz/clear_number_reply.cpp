// The clear-number service's reply: any body is a positive place or none.

#include <string_view>

#include "fuzz/FuzzTarget.h"
#include "screens/ClearNumberReply.h"

HK_FUZZ_TARGET(clear_number_reply, {"fuzz/seeds/clear_number_reply"}) {
    auto place = hk::parseClearNumberReply(std::string_view(reinterpret_cast<const char*>(data), size));
    if (place && *place <= 0) __builtin_trap();
}
