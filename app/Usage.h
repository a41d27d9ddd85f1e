#pragma once
// --help and the manual pages hollowkey(6) and hollowkey-check(6), made from the option table
// (app/Options.h) and the key table (app/ControlTable.h), so they cannot
// disagree with what the game does.

#include <string>

namespace hk {

// --help: the options and the keys, wrapped to 80 columns.
std::string usageText();

// The manual page hollowkey(6), in man(7) markup.
std::string manPage();
// The room checker's page, hollowkey-check(6): the same options.
std::string checkerManPage();

}  // namespace hk
