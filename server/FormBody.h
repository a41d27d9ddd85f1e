#pragma once
// A URL-encoded form body (name=value pairs joined by '&', '+' for a space,
// %XX for a byte), as the game posts it. Only the body counts: fields in the
// query string are not the form's.

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace hks {

class FormBody {
public:
    // On malformed percent-encoding returns nothing, with why in `error`.
    static std::optional<FormBody> parse(std::string_view body, std::string& error);

    // How often the field occurs, and its value (the first) if it does.
    size_t count(std::string_view name) const;
    const std::string* get(std::string_view name) const;

private:
    std::vector<std::pair<std::string, std::string>> fields_;
};

}  // namespace hks
