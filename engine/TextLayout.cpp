#include "engine/TextLayout.h"

#include <algorithm>
#include <cstdint>

namespace engine {

namespace {

struct Char {
    char32_t cp;
    size_t at;  // byte offset
};

std::vector<Char> decode(std::string_view s) {
    std::vector<Char> out;
    for (size_t i = 0; i < s.size();) {
        unsigned char c = static_cast<unsigned char>(s[i]);
        int n = c < 0x80 ? 1 : (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : (c >> 3) == 30 ? 4 : 1;
        if (i + n > s.size()) n = 1;
        char32_t cp = n == 1 ? c : c & (0x7f >> n);
        for (int k = 1; k < n; ++k) cp = (cp << 6) | (static_cast<unsigned char>(s[i + k]) & 0x3f);
        out.push_back({cp, i});
        i += n;
    }
    return out;
}

bool isSpace(char32_t c) { return c == ' ' || c == '\t' || c == 0x3000; }

bool isWide(char32_t c) {
    return (c >= 0x2E80 && c <= 0x9FFF) || (c >= 0xAC00 && c <= 0xD7AF) || (c >= 0xF900 && c <= 0xFAFF) ||
           (c >= 0xFF00 && c <= 0xFFEF) || (c >= 0x20000 && c <= 0x3FFFF);
}

bool among(char32_t c, std::u32string_view set) { return set.find(c) != std::u32string_view::npos; }

bool noBreakBefore(char32_t c) {
    return among(c, U"、。，．・：；？！ー」』）】〕〉》〟’”ぁぃぅぇぉっゃゅょゎァィゥェォッャュョヮヵヶ々〜…‥,.!?:;)]}%");
}

bool noBreakAfter(char32_t c) { return among(c, U"「『（【〔〈《〝‘“([{"); }

// Byte offsets (after `from`) at which a line may end, ascending, ending with
// the text's end.
std::vector<size_t> breaks(const std::vector<Char>& cs, size_t textEnd) {
    std::vector<size_t> out;
    for (size_t i = 1; i < cs.size(); ++i) {
        char32_t a = cs[i - 1].cp, b = cs[i].cp;
        bool ok = (isSpace(a) && !isSpace(b)) ||
                  (!isSpace(a) && !isSpace(b) && (isWide(a) || isWide(b)) && !noBreakBefore(b) && !noBreakAfter(a));
        if (ok) out.push_back(cs[i].at);
    }
    out.push_back(textEnd);
    return out;
}

std::string_view trimRight(std::string_view s) {
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.remove_suffix(1);
    // The ideographic space is three bytes.
    while (s.size() >= 3 && s.substr(s.size() - 3) == "\u3000") s.remove_suffix(3);
    return s;
}

void wrapParagraph(std::string_view p, float maxWidth, const MeasureText& measure, std::vector<std::string>& out) {
    std::vector<Char> cs = decode(p);
    std::vector<size_t> ends = breaks(cs, p.size());
    size_t start = 0;
    while (true) {
        size_t best = std::string_view::npos;
        for (size_t end : ends) {
            if (end <= start) continue;
            if (measure(trimRight(p.substr(start, end - start))) > maxWidth) break;
            best = end;
        }
        if (best == std::string_view::npos) {
            // Nothing fits up to the next break: fill the line by characters,
            // at least one.
            size_t i = 0;
            while (i < cs.size() && cs[i].at < start) ++i;
            best = i + 1 < cs.size() ? cs[i + 1].at : p.size();
            for (size_t k = i + 2; k <= cs.size(); ++k) {
                size_t end = k < cs.size() ? cs[k].at : p.size();
                if (measure(p.substr(start, end - start)) > maxWidth) break;
                best = end;
            }
        }
        out.emplace_back(trimRight(p.substr(start, best - start)));
        start = best;
        while (start < p.size() && (p[start] == ' ' || p[start] == '\t')) ++start;
        if (p.substr(start, 3) == "\u3000") start += 3;
        if (start >= p.size()) return;
    }
}

}  // namespace

std::vector<std::string> wrapText(std::string_view text, float maxWidth, const MeasureText& measure) {
    std::vector<std::string> lines;
    size_t start = 0;
    while (true) {
        size_t nl = text.find('\n', start);
        std::string_view p = text.substr(start, nl == std::string_view::npos ? std::string_view::npos : nl - start);
        if (!p.empty() && p.back() == '\r') p.remove_suffix(1);
        if (maxWidth <= 0 || p.empty())
            lines.emplace_back(trimRight(p));
        else
            wrapParagraph(p, maxWidth, measure, lines);
        if (nl == std::string_view::npos) break;
        start = nl + 1;
    }
    return lines;
}

}  // namespace engine
