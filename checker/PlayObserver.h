#pragma once
// Listens to one action of the room checker: the flags the room's
// components read and write, the questions they ask about the selected
// item, and the error lines of the debug log. The checker's own looks at
// the room go unheard (Quiet).

#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "state/FlagMap.h"

namespace hk::check {

class PlayObserver : public FlagWatcher {
public:
    PlayObserver();
    ~PlayObserver() override;
    PlayObserver(const PlayObserver&) = delete;
    PlayObserver& operator=(const PlayObserver&) = delete;

    void read(std::string_view key) override;
    void written(std::string_view key) override;

    std::set<std::string> reads, writes;
    // Items asked about ("" for "which item is selected?").
    std::set<std::string> asked;
    std::vector<std::string> errors;

    // While one lives, nothing is recorded.
    class Quiet {
    public:
        explicit Quiet(PlayObserver& o) : o_(o) { ++o_.quiet_; }
        ~Quiet() { --o_.quiet_; }
        Quiet(const Quiet&) = delete;
        Quiet& operator=(const Quiet&) = delete;

    private:
        PlayObserver& o_;
    };

private:
    int quiet_ = 0;
    int listener_ = 0;
};

}  // namespace hk::check
