// Every text of the game fits its box in both languages at the design size,
// laid out by the game's own font and line breaking: no line wider and no
// lines taller than the box; no line a lone short word where a narrower
// layout of as many lines would balance it; no Japanese line a bare
// fragment ("中。") where the phrase marks could have kept it with its
// phrase. The texts are every label of every scene (the Japanese one from
// its localizer) and the words that the room's feedback layer and the item
// names put into their labels while playing.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "app/GameSetup.h"
#include "engine/Object.h"
#include "engine/Scene.h"
#include "engine/Text.h"
#include "engine/TextLayout.h"
#include "engine/sdl/Fonts.h"
#include "engine/sdl/SdlContext.h"
#include "inventory/ItemDetailName.h"
#include "inventory/ItemName.h"
#include "inventory/RefusalCue.h"
#include "panels/BombCue.h"
#include "presentation/RefusalCaption.h"
#include "presentation/StepCue.h"
#include "presentation/UILocalizerText.h"
#include "tests/support/Harness.h"

namespace {

struct Sample {
    std::string where;  // object path and language
    std::string text;
    const engine::Text* label;  // the box, font size and weight it is shown in
    float px;
};

bool japanese(const std::string& s) {
    for (unsigned char c : s)
        if (c >= 0xE3) return true;  // kana and the common kanji start at U+3000
    return false;
}

size_t codePoints(const std::string& s) {
    size_t n = 0;
    for (unsigned char c : s) n += (c & 0xC0) != 0x80;
    return n;
}

bool isStop(const std::string& s, size_t at) {
    for (const char* mark : {"。", "、", "！", "？", "」", "）"})
        if (s.compare(at, 3, mark) == 0) return true;
    return false;
}

// A line that stands for too little on its own: one English word under a
// third of the box; a Japanese line of one or two characters beside their
// stops, or one that begins with such a scrap of the line before ("中。").
bool bare(const std::string& line, float width, float boxWidth, bool ja) {
    if (!ja) return line.find(' ') == std::string::npos && width < boxWidth / 3;
    std::string core;
    size_t firstStop = std::string::npos;
    for (size_t i = 0; i < line.size();) {
        if (isStop(line, i)) {
            if (firstStop == std::string::npos) firstStop = codePoints(core);
            i += 3;
            continue;
        }
        size_t n = 1;
        while (i + n < line.size() && (static_cast<unsigned char>(line[i + n]) & 0xC0) == 0x80) ++n;
        core += line.substr(i, n);
        i += n;
    }
    return codePoints(core) <= 2 || (firstStop != std::string::npos && firstStop <= 1);
}

class Layout {
public:
    Layout() : sdl_(false) {}

    float width(const std::string& s, int px, bool bold) {
        if (s.empty()) return 0;
        SDL_Surface* r = fonts_.render(s, px, bold, engine::TextAlign::Left, 0);
        float w = r ? float(r->w) : 0;
        if (r) SDL_FreeSurface(r);
        return w;
    }
    // The lines and the block height exactly as the label draws them.
    int height(const std::string& s, int px, bool bold, int box) {
        SDL_Surface* r = fonts_.render(s, px, bold, engine::TextAlign::Center, box);
        int h = r ? r->h : 0;
        if (r) SDL_FreeSurface(r);
        return h;
    }
    std::vector<std::string> lines(const std::string& s, int px, bool bold, float box) {
        return engine::wrapText(s, box, [&](std::string_view t) { return width(std::string(t), px, bold); });
    }
    bool available() const { return fonts_.available(); }

private:
    engine::sdl::SdlContext sdl_;
    engine::sdl::Fonts fonts_;
};

void collect(engine::Object& o, std::vector<Sample>& out) {
    if (auto* t = o.get<engine::Text>()) {
        if (!t->text.empty()) out.push_back({o.path(), t->text, t, t->fontSize});
        if (auto* l = o.get<hk::UILocalizerText>(); l && !l->textJapanese.empty())
            out.push_back({o.path() + " (ja)", l->textJapanese, t, l->fontSize_Ja >= 1 ? float(l->fontSize_Ja) : t->fontSize});
    }
    for (auto& c : o.children()) collect(*c, out);
}

// What the feedback layer and the item names say into their labels.
void collectSaid(engine::Scene& scene, std::vector<Sample>& out) {
    const engine::Text* caption = nullptr;
    const engine::Text* itemName = nullptr;
    std::function<void(engine::Object&)> find = [&](engine::Object& o) {
        if (auto* c = o.get<hk::RefusalCaption>()) caption = c->label.get();
        if (auto* n = o.get<hk::ItemDetailName>()) itemName = n->label.get();
        for (auto& c : o.children()) find(*c);
    };
    for (auto& root : scene.roots()) find(*root);
    auto add = [&](const engine::Text* label, const engine::Object& o, const char* what, const std::string& text) {
        if (label && !text.empty()) out.push_back({o.path() + " " + what, text, label, label->fontSize});
    };
    std::function<void(engine::Object&)> walk = [&](engine::Object& o) {
        if (auto* c = o.get<hk::RefusalCaption>())
            for (auto* s : {&c->lockedEn, &c->lockedJa, &c->misfitEn, &c->misfitJa}) add(caption, o, "caption", *s);
        if (auto* c = o.get<hk::RefusalCue>())
            for (auto* s : {&c->textEn, &c->textJa, &c->misfitEn, &c->misfitJa}) add(caption, o, "refusal", *s);
        if (auto* c = o.get<hk::StepCue>())
            for (auto* s : {&c->textEn, &c->textJa}) add(caption, o, "step", *s);
        if (auto* c = o.get<hk::BombCue>())
            for (auto* s : {&c->startEn, &c->startJa, &c->minuteEn, &c->minuteJa, &c->blastEn, &c->blastJa})
                add(caption, o, "bomb", *s);
        if (auto* n = o.get<hk::ItemName>())
            for (auto* s : {&n->en, &n->ja}) add(itemName, o, "name", *s);
        for (auto& c : o.children()) walk(*c);
    };
    for (auto& root : scene.roots()) walk(*root);
}

void checkBalance(const std::string& text, int px, const engine::Text& t, bool ja, Layout& layout,
                  const std::string& what);

TEST(TextFit, EveryTextFitsItsBoxInBothLanguagesWithBalancedLines) {
    Layout layout;
    ASSERT_TRUE(layout.available()) << "no font that covers Japanese and Latin";
    int checked = 0;
    for (const char* name : {"loading", "title", "main", "ed", "demo"}) {
        hk::test::Harness h;
        ASSERT_TRUE(hk::startScene(h.engine(), name)) << name;
        std::vector<Sample> samples;
        for (auto& root : h.engine().scene().roots()) collect(*root, samples);
        collectSaid(h.engine().scene(), samples);
        for (const Sample& s : samples) {
            const engine::Text& t = *s.label;
            int px = int(std::lround(s.px));
            float box = t.size.x;
            if (box <= 0) continue;  // a label that never wraps sizes itself
            ++checked;
            bool ja = japanese(s.text);
            std::string what = std::string(name) + ": " + s.where + ": \"" + s.text + "\"";
            // The lines' ink: every line's height but the leading under the last.
            int skip = layout.height("A", px, t.bold, 0);
            int height = layout.height(s.text, px, t.bold, int(std::lround(box))) - (skip - px);
            EXPECT_LE(height, t.size.y + 0.5f) << what << " is " << height << " px tall in a box " << t.size.y << " high";
            auto lines = layout.lines(s.text, px, t.bold, box);
            for (const std::string& line : lines)
                EXPECT_LE(layout.width(line, px, t.bold), box + 0.5f) << what << ": line \"" << line << "\" is too wide";
            // Each paragraph on its own: a line break of the text's own is the
            // author's choice.
            for (size_t from = 0; from <= s.text.size();) {
                size_t to = std::min(s.text.find('\n', from), s.text.size());
                checkBalance(s.text.substr(from, to - from), px, t, ja, layout, what);
                from = to + 1;
            }
        }
    }
    EXPECT_GT(checked, 300);
}

// A paragraph whose lines leave a bare one (bare above) is a fault only where
// a narrower layout of as many lines would leave none.
void checkBalance(const std::string& text, int px, const engine::Text& t, bool ja, Layout& layout,
                  const std::string& what) {
    float box = t.size.x;
    auto hasBare = [&](const std::vector<std::string>& ls) {
        for (size_t i = 0; i < ls.size(); ++i)
            if ((ja || i + 1 == ls.size()) && bare(ls[i], layout.width(ls[i], px, t.bold), box, ja)) return true;
        return false;
    };
    auto lines = layout.lines(text, px, t.bold, box);
    if (lines.size() < 2 || !hasBare(lines)) return;
    std::vector<std::string> balanced;
    for (float k = 0.98f; k >= 0.6f && balanced.empty(); k -= 0.02f) {
        auto narrower = layout.lines(text, px, t.bold, box * k);
        if (narrower.size() != lines.size()) break;
        if (!hasBare(narrower)) balanced = narrower;
    }
    std::string better;
    for (auto& l : balanced) better += (better.empty() ? "" : " | ") + l;
    EXPECT_TRUE(balanced.empty()) << what << " leaves a bare line in \"" << text << "\"; as many lines balance as: "
                                  << better;
}

}  // namespace
