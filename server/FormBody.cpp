/*
 * Splits a form body into pairs, decodes them and keeps them in order, duplicates included. get
 * returns the first match, so a caller that needs a field to be unique must ask count; the pointer
 * it returns lasts only as long as the FormBody.
 */
#include "server/FormBody.h"

namespace hks {

namespace {

int hexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

bool decode(std::string_view in, std::string& out) {
    out.clear();
    out.reserve(in.size());
    for (size_t i = 0; i < in.size(); ++i) {
        char c = in[i];
        if (c == '+') {
            out += ' ';
        } else if (c == '%') {
            // Two digits must follow: "%4" has size 2 and is refused, while "%41" gives 4 * 16 + 1
            // = 65, an 'A'.
            if (i + 2 >= in.size()) return false;
            int hi = hexDigit(in[i + 1]), lo = hexDigit(in[i + 2]);
            if (hi < 0 || lo < 0) return false;
            out += char(hi * 16 + lo);
            i += 2;
        } else {
            out += c;
        }
    }
    return true;
}

}  // namespace

std::optional<FormBody> FormBody::parse(std::string_view body, std::string& error) {
    FormBody form;
    size_t start = 0;
    // After the last pair start is size() + 1, which ends the loop. An empty body makes one pass
    // with an empty pair and gives a form without fields.
    while (start <= body.size()) {
        size_t end = body.find('&', start);
        if (end == std::string_view::npos) end = body.size();
        std::string_view pair = body.substr(start, end - start);
        if (!pair.empty()) {
            size_t eq = pair.find('=');
            std::string name, value;
            // Splitting comes before decoding, so an encoded %26 or %3D stays part of the text.
            // Without '=' the whole pair is the name and the value is empty.
            if (!decode(pair.substr(0, eq), name) ||
                (eq != std::string_view::npos && !decode(pair.substr(eq + 1), value))) {
                error = "the form's percent-encoding is malformed";
                return std::nullopt;
            }
            form.fields_.emplace_back(std::move(name), std::move(value));
        }
        start = end + 1;
    }
    return form;
}

size_t FormBody::count(std::string_view name) const {
    size_t n = 0;
    for (auto& [k, v] : fields_)
        if (k == name) ++n;
    return n;
}

const std::string* FormBody::get(std::string_view name) const {
    for (auto& [k, v] : fields_)
        if (k == name) return &v;
    return nullptr;
}

}  // namespace hks
