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

// Japanese line-breaking rules: no line begins with closing punctuation, a
// small kana, the long-vowel mark or an iteration mark, and none ends with an
// opening bracket.
bool noBreakBefore(char32_t c) {
    return among(c, U"、。，．・：；？！‼⁇⁈⁉ー」』）】〕〉》〟］｝’”"
                    U"ぁぃぅぇぉっゃゅょゎゕゖァィゥェォッャュョヮヵヶㇰㇱㇲㇳㇴㇵㇶㇷㇸㇹㇺㇻㇼㇽㇾㇿ"
                    U"々ゝゞヽヾ〻゛゜〜…‥,.!?:;)]}%");
}

bool noBreakAfter(char32_t c) { return among(c, U"「『（【〔〈《〝［｛‘“([{"); }

// Where a Japanese phrase ends by itself: after its commas and stops.
bool endsPhrase(char32_t c) { return among(c, U"、。，．！？」』）"); }

constexpr char32_t kZeroWidthSpace = 0x200B;

enum class Break { None, Weak, Strong };

// The break class at the start of each character (index 0 unused): strong
// breaks are where lines should end; weak ones only serve when a phrase does
// not fit on a line of its own. Text marked with zero-width spaces at its
// phrase boundaries (`marked`) keeps its other Japanese breaks weak.
std::vector<Break> breaks(const std::vector<Char>& cs, const std::vector<bool>& markedBefore, bool marked) {
    std::vector<Break> out(cs.size(), Break::None);
    for (size_t i = 1; i < cs.size(); ++i) {
        char32_t a = cs[i - 1].cp, b = cs[i].cp;
        if (isSpace(a) && !isSpace(b)) {
            out[i] = Break::Strong;
            continue;
        }
        if (isSpace(a) || isSpace(b) || noBreakBefore(b) || noBreakAfter(a)) continue;
        if (markedBefore[i])
            out[i] = Break::Strong;
        else if (isWide(a) || isWide(b))
            out[i] = !marked || endsPhrase(a) ? Break::Strong : Break::Weak;
    }
    return out;
}

std::string_view trimRight(std::string_view s) {
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.remove_suffix(1);
    // The ideographic space is three bytes.
    while (s.size() >= 3 && s.substr(s.size() - 3) == "\u3000") s.remove_suffix(3);
    return s;
}

// The paragraph without its zero-width spaces, and for each of its
// characters whether one stood right before it.
std::string stripMarks(std::string_view p, std::vector<bool>& markedBefore, bool& marked) {
    std::vector<Char> cs = decode(p);
    std::string out;
    bool pending = false;
    marked = false;
    for (size_t k = 0; k < cs.size(); ++k) {
        if (cs[k].cp == kZeroWidthSpace) {
            pending = marked = true;
            continue;
        }
        markedBefore.push_back(pending);
        pending = false;
        size_t end = k + 1 < cs.size() ? cs[k + 1].at : p.size();
        out += p.substr(cs[k].at, end - cs[k].at);
    }
    return out;
}

void wrapParagraph(std::string_view raw, float maxWidth, const MeasureText& measure, std::vector<std::string>& out) {
    std::vector<bool> markedBefore;
    bool marked = false;
    std::string text = stripMarks(raw, markedBefore, marked);
    std::string_view p = text;
    std::vector<Char> cs = decode(p);
    if (cs.empty()) {
        out.emplace_back();
        return;
    }
    std::vector<Break> kind = breaks(cs, markedBefore, marked);
    auto endAt = [&](size_t i) { return i < cs.size() ? cs[i].at : p.size(); };
    auto fits = [&](size_t from, size_t to) { return measure(trimRight(p.substr(from, to - from))) <= maxWidth; };
    size_t first = 0;  // index of the line's first character
    while (first < cs.size()) {
        size_t start = cs[first].at;
        // The last break of the best class that still fits: strong, else
        // weak before the first strong break, else the paragraph's end.
        size_t best = 0;
        for (size_t i = first + 1; i <= cs.size(); ++i) {
            if (i < cs.size() && kind[i] != Break::Strong) continue;
            if (!fits(start, endAt(i))) break;
            best = i;
        }
        if (!best)
            for (size_t i = first + 1; i < cs.size() && kind[i] != Break::Strong; ++i) {
                if (kind[i] == Break::None) continue;
                if (!fits(start, endAt(i))) break;
                best = i;
            }
        if (!best) {
            // Nothing fits up to the next break: fill the line by characters,
            // at least one.
            best = first + 1;
            for (size_t k = first + 2; k <= cs.size(); ++k) {
                if (measure(p.substr(start, endAt(k) - start)) > maxWidth) break;
                best = k;
            }
        }
        out.emplace_back(trimRight(p.substr(start, endAt(best) - start)));
        first = best;
        while (first < cs.size() && isSpace(cs[first].cp)) ++first;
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
        if (maxWidth <= 0 || p.empty()) {
            std::vector<bool> markedBefore;
            bool marked = false;
            lines.emplace_back(trimRight(stripMarks(p, markedBefore, marked)));
        } else {
            wrapParagraph(p, maxWidth, measure, lines);
        }
        if (nl == std::string_view::npos) break;
        start = nl + 1;
    }
    return lines;
}

}  // namespace engine
