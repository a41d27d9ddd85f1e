/*
 * Records which flags each frame reads and shows them in a panel of reusable lines. The flag map
 * calls read, which files the key under the path of the active frame whether or not the panel is
 * visible. While it is visible, update joins all it would show into one text and calls refresh
 * only when that text differs from the last. A tap on a line comes back through toggleFlag, which
 * changes the store and restarts the frame.
 */
#include "app/DebugOverlay.h"

#include "app/DebugFlagLine.h"
#include "engine/Describe.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Object.h"
#include "engine/Sprite.h"
#include "engine/TapArea.h"
#include "engine/Text.h"
#include "frames/FrameManager.h"
#include "inventory/ItemManager.h"
#include "state/Settings.h"

namespace hk {

namespace {

// The panel over the right of the view area, in design pixels.
constexpr float kLeft = 465, kTop = 130, kWidth = 425, kHeight = 1080;
constexpr float kLineHeight = 32, kFontSize = 24;
constexpr int kOrder = 60;  // above every overlay of the game

const engine::Color kInk{0.98f, 0.96f, 0.93f, 1}, kFlag{0.85f, 0.64f, 0.25f, 1}, kProblem{0.95f, 0.45f, 0.35f, 1};

}  // namespace

void DebugOverlay::describe(engine::ClassInfo<DebugOverlay>&) {}
HK_COMPONENT(DebugOverlay);

// Found by name on each call, so callers need not hold a pointer to it.
DebugOverlay& DebugOverlay::of(engine::Engine& e) {
    if (engine::Object* o = e.scene().findByName("DebugOverlay"))
        if (auto* overlay = o->get<DebugOverlay>()) return *overlay;
    engine::Object* root = e.scene().create("DebugOverlay");
    e.scene().keep(*root);
    root->add<engine::Canvas>()->order = kOrder;
    return *root->add<DebugOverlay>();
}

void DebugOverlay::created() {
    FlagMap::watcher = this;
    build();
}

void DebugOverlay::destroyed() {
    // The map has a single watcher slot. It is emptied only if it still points here, so that a
    // newer overlay is not cut off.
    if (FlagMap::watcher == this) FlagMap::watcher = nullptr;
}

void DebugOverlay::build() {
    engine::Scene& scene = object().scene();
    panel_ = scene.create("panel", &object());
    panel_->setActive(false);
    engine::Object* back = scene.create("backdrop", panel_);
    back->setLocalPosition({kLeft + kWidth / 2, kTop + kHeight / 2});
    auto* sprite = back->add<engine::Sprite>();
    sprite->setPicture({"room/ui/whiteout.svg"});
    sprite->setSize({kWidth, kHeight});
    sprite->setColor({0.12f, 0.10f, 0.09f, 0.9f});
    sprite->setOrder(kOrder);
    // Taps on the panel stay on it: the room beneath is not tapped by mistake.
    auto* area = back->add<engine::TapArea>();
    area->size = {kWidth, kHeight};
    area->order = kOrder;
    // The lines are made once as a fixed pool; refresh fills and hides them instead of creating
    // objects.
    for (int i = 0; i < kLines; ++i) {
        engine::Object* line = scene.create("line" + std::to_string(i), panel_);
        auto* text = line->add<engine::Text>();
        text->setAlign(engine::TextAlign::Left);
        text->setFontSize(kFontSize);
        text->setSize({kWidth - 20, kLineHeight});
        text->setOrder(kOrder + 1);
        auto* tap = line->add<engine::TapArea>();
        tap->size = {kWidth - 20, kLineHeight};
        // One above the backdrop's area, which would otherwise compete for taps on the line.
        tap->order = kOrder + 1;
        line->add<DebugFlagLine>();
        lines_.push_back(line);
    }
    engine::Object* problems = scene.create("problems", panel_);
    problemsText_ = problems->add<engine::Text>();
    problemsText_->setAlign(engine::TextAlign::Left);
    problemsText_->setFontSize(kFontSize);
    problemsText_->setColor(kProblem);
    problemsText_->setOrder(kOrder + 1);
}

// The panel's own active state is the only record of being shown; before build there is no panel
// and the answer is false.
bool DebugOverlay::shown() const { return panel_ && panel_->activeSelf(); }

void DebugOverlay::toggle() {
    panel_->setActive(!panel_->activeSelf());
    // The remembered text may be out of date after a time hidden, so it is dropped.
    showing_.clear();
    if (shown()) refresh();
}

void DebugOverlay::setProblems(std::vector<std::string> problems) {
    problems_ = std::move(problems);
    // Problems open a hidden panel, but an empty list does not close an open one.
    if (!problems_.empty() && !shown()) toggle();
    showing_.clear();
}

// The first active frame in the manager's order counts; without a manager or an active frame there
// is none.
engine::Object* DebugOverlay::frame() const {
    if (FrameManager* manager = FrameManager::find(object().scene()))
        for (engine::Object* f : manager->frames())
            if (f->activeInScene()) return f;
    return nullptr;
}

void DebugOverlay::read(std::string_view key) {
    // The set drops repeated reads, and a frame visited again still has its earlier keys. A read
    // while no frame is active is not recorded.
    if (engine::Object* f = frame()) readsByFrame_[f->path()].emplace(key);
}

std::vector<std::string> DebugOverlay::flagsOfFrame() const {
    engine::Object* f = frame();
    if (!f) return {};
    auto it = readsByFrame_.find(f->path());
    if (it == readsByFrame_.end()) return {};
    return {it->second.begin(), it->second.end()};
}

void DebugOverlay::toggleFlag(const std::string& key) {
    // A flag that was read but never stored has a line too, and a tap on it must not create the
    // flag.
    if (!Settings::data.contains(key)) return;
    int32_t now = Settings::data.peek(key) == 0 ? 1 : 0;
    Settings::data.set(key, now);
    Settings::Save();
    engine::Log::info("Debug: " + key + " = " + std::to_string(now));
    // The frame shown again: its components read the flag anew.
    if (engine::Object* f = frame()) {
        f->setActive(false);
        f->setActive(true);
    }
}

// Frame "room/a" with a key in the first slot, nothing in the second and door at 1 gives
// "room/a,key,;door=1". Whatever refresh shows must also go in here, or a change to it would leave
// old lines standing.
std::string DebugOverlay::contents() const {
    std::string c;
    for (auto& p : problems_) c += p + '\n';
    engine::Object* f = frame();
    c += f ? f->path() : "";
    for (auto& s : ItemManager::slots) c += ',' + s.itemName;
    for (auto& k : flagsOfFrame()) c += ';' + k + '=' + (Settings::data.contains(k) ? std::to_string(Settings::data.peek(k)) : "?");
    return c;
}

// Rewrites the lines: problems, the frame, the inventory, then one line per
// flag read in this frame.
void DebugOverlay::refresh() {
    std::vector<std::pair<std::string, std::string>> rows;  // text, flag key
    engine::Object* f = frame();
    rows.push_back({"F1 hide · F5 reload · tap a flag", ""});
    rows.push_back({"frame " + (f ? f->path() : std::string("(none)")), ""});
    std::string items;
    for (auto& s : ItemManager::slots) items += (items.empty() ? "" : " | ") + (s.itemName.empty() ? "-" : s.itemName);
    rows.push_back({"items " + items, ""});
    std::vector<std::string> flags = flagsOfFrame();
    rows.push_back({flags.empty() ? "no flag read here yet" : "flags read here:", ""});
    for (auto& k : flags)
        rows.push_back({"  " + k + " = " + (Settings::data.contains(k) ? std::to_string(Settings::data.peek(k)) : "(none)"), k});

    float y = kTop + 15;
    if (!problems_.empty()) {
        std::string text = "The scene was not reloaded:";
        for (auto& p : problems_) text += "\n" + p;
        // One line for the heading and two for each problem: two problems take 5 x 32 = 160
        // pixels, and the rows then start at 145 + 160 + 16 = 321.
        float h = kLineHeight * float(problems_.size() * 2 + 1);
        problemsText_->object().setLocalPosition({kLeft + kWidth / 2, y + h / 2});
        problemsText_->setSize({kWidth - 20, h});
        problemsText_->setText(text);
        problemsText_->object().setActive(true);
        y += h + kLineHeight / 2;
    } else {
        problemsText_->object().setActive(false);
    }
    for (size_t i = 0; i < lines_.size(); ++i) {
        engine::Object* line = lines_[i];
        // Rows that would run past the panel's foot are left out. From 145 all 32 lines fit; from
        // 321 only the first 27 do.
        bool used = i < rows.size() && y + kLineHeight * float(i) < kTop + kHeight - kLineHeight;
        line->setActive(used);
        if (!used) continue;
        line->setLocalPosition({kLeft + kWidth / 2, y + kLineHeight * (float(i) + 0.5f)});
        auto* text = line->get<engine::Text>();
        text->setText(rows[i].first);
        text->setColor(rows[i].second.empty() ? kInk : kFlag);
        // Written for plain rows too: a line that held a flag before would otherwise still toggle
        // it.
        line->get<DebugFlagLine>()->key = rows[i].second;
    }
}

void DebugOverlay::update(float) {
    if (!shown()) return;
    std::string now = contents();
    if (now == showing_) return;
    showing_ = std::move(now);
    refresh();
}

}  // namespace hk
