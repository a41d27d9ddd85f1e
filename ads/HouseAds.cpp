/*
 * Serves banners, interstitials and videos from inside the process. A load is an entry in loading_
 * that update counts down, and CanServe decides its outcome only when the time is up. Success sets
 * a loaded flag; showing an interstitial or a video clears it, so each showing needs a load of its
 * own. Banner turns and both kinds of interstitial draw on nextGame_, so they walk through one
 * common sequence of games. created must run before a service is asked for, since it reads the
 * configuration and puts the services in use.
 */
#include "ads/HouseAds.h"

#include <algorithm>
#include <filesystem>

#include "ads/HouseBanner.h"
#include "ads/HouseInterstitialCard.h"
#include "ads/HouseVideoCard.h"
#include "engine/Describe.h"
#include "engine/Engine.h"
#include "engine/Log.h"

namespace hk {

namespace {

void say(const std::string& line) { engine::Log::info("House ads: " + line); }

// An interstitial of the maker's games: loads once, shows once.
class HouseInterstitial : public Interstitial, public std::enable_shared_from_this<HouseInterstitial> {
public:
    explicit HouseInterstitial(engine::Ref<HouseAds> owner) : owner_(std::move(owner)) {}
    // Kept out of the constructor because weak_from_this gives an empty pointer until a shared_ptr
    // owns the object. The weak pointer lets the caller drop the ad during its load; the result is
    // then ignored.
    void StartLoading() {
        std::weak_ptr<HouseInterstitial> self = weak_from_this();
        owner_->StartLoad("interstitial", true, [self](bool ok) {
            if (auto me = self.lock()) me->loaded_ = ok;
        });
    }
    bool IsLoaded() override { return loaded_; }
    void Show() override {
        HouseAds* owner = owner_.get();
        // An ad that is not loaded, or whose service is gone, shows nothing and does not run
        // onClosed.
        if (!loaded_ || !owner) return;
        loaded_ = false;
        std::weak_ptr<HouseInterstitial> self = weak_from_this();
        owner->ShowInterstitialCard([self] {
            if (auto me = self.lock(); me && me->onClosed) me->onClosed();
        });
    }
    void Destroy() override { loaded_ = false; }

private:
    engine::Ref<HouseAds> owner_;
    bool loaded_ = false;
};

// The one rewarded video of the process: this game's own film.
class HouseRewarded : public RewardedVideo {
public:
    explicit HouseRewarded(HouseAds& owner) : owner_(owner) {}
    void Load(const std::string&) override {
        // Passes false because the film needs no games from the configuration. The unit identifier
        // is not used.
        owner_.StartLoad("rewarded video", false, [this](bool ok) {
            loaded_ = ok;
            if (!ok && onFailedToLoad) onFailedToLoad();
        });
    }
    bool IsLoaded() override { return loaded_; }
    void Show() override {
        if (!loaded_) return;
        loaded_ = false;
        owner_.PlayVideo([this](bool finished) {
            // The reward comes before the close. A video closed early gives onClosed alone.
            if (finished && onRewarded) onRewarded();
            if (onClosed) onClosed();
        });
    }

private:
    HouseAds& owner_;  // owns this
    bool loaded_ = false;
};

}  // namespace

engine::Ref<engine::Object> HouseAds::instance;

// Compares the whole text, case included. On false, out keeps its old value, so the caller must
// choose a fallback, as ReadConfig does.
bool parseAdForce(const std::string& text, AdForce& out) {
    static const std::pair<const char*, AdForce> names[] = {{"", AdForce::None},
                                                           {"fail", AdForce::Fail},
                                                           {"skip", AdForce::Skip},
                                                           {"finish", AdForce::Finish},
                                                           {"offline", AdForce::Offline}};
    for (auto& [name, value] : names)
        if (text == name) {
            out = value;
            return true;
        }
    return false;
}

HouseAds::HouseAds() : rewarded_(std::make_unique<HouseRewarded>(*this)) {}
HouseAds::~HouseAds() = default;

void HouseAds::describe(engine::ClassInfo<HouseAds>& c) {
    c.field("banner", &HouseAds::banner).required();
    c.field("interstitialCard", &HouseAds::interstitialCard).required();
    c.field("videoCard", &HouseAds::videoCard).required();
    c.resetsStatics(&HouseAds::resetStatics);
}
HK_COMPONENT(HouseAds);

// Clears the service pointers along with the instance, so that neither outlives a reset and the
// next instance can become the first.
void HouseAds::resetStatics() {
    instance.reset();
    useAdServices(nullptr, nullptr, nullptr);
}

void HouseAds::created() {
    // A duplicate stops here with installed_ still false, so its destruction does not take out the
    // services of the first instance.
    if (!object().scene().keepFirstInstance(instance, object())) return;
    // Must come before LoadVideo: StartLoad copies loadSeconds_ into the load, which would
    // otherwise run with the default time.
    ReadConfig();
    useAdServices(this, this, this);
    installed_ = true;
    LoadVideo();
}

void HouseAds::destroyed() {
    if (installed_) useAdServices(nullptr, nullptr, nullptr);
}

void HouseAds::ReadConfig() {
    auto& cfg = engine().config();
    if (!parseAdForce(cfg.text("ads.force"), force_)) {
        engine::Log::error("Configuration: ads.force '" + cfg.text("ads.force") +
                           "' is none of fail, skip, finish, offline; ads come as they come.");
        force_ = AdForce::None;
    }
    // Out-of-range values are raised to a floor: a load time of -2 becomes 0, and such a load
    // still ends in update, not inside StartLoad.
    loadSeconds_ = std::max(0.0f, cfg.number("ads.house.load_seconds", 1.5f));
    videoSeconds_ = std::max(1.0f, cfg.number("ads.house.video_seconds", 15));
    rotateSeconds_ = std::max(5.0f, cfg.number("ads.house.rotate_seconds", 30));
    const auto pictures = engine().assets() / "pictures";
    for (int i = 1;; ++i) {
        const std::string key = "ads.house.games." + std::to_string(i) + ".";
        // The list ends at the first number with neither name_en nor link, so with games 1 and 3
        // configured, game 3 is not read. A number with just one of the two is reported and passed
        // over, and reading goes on.
        if (!cfg.has(key + "name_en") && !cfg.has(key + "link")) break;
        HouseGame g{cfg.text(key + "name_en"), cfg.text(key + "name_ja"), cfg.text(key + "picture"),
                    cfg.text(key + "link")};
        // With the error code, a file system error counts as a missing picture instead of
        // throwing.
        std::error_code ec;
        if (g.name_en.empty() || g.link.empty())
            engine::Log::error("Configuration: " + key + "name_en and " + key + "link are both needed; game " +
                               std::to_string(i) + " is not shown.");
        else if (g.picture.empty() || !std::filesystem::is_regular_file(pictures / g.picture, ec))
            engine::Log::error("Configuration: " + key + "picture: no picture '" + g.picture + "' under " +
                               pictures.string() + "; game " + std::to_string(i) + " is not shown.");
        else
            games_.push_back(std::move(g));
    }
}

// Skip and Finish do not matter here, since they only change how a video ends. True with
// needsGames also guarantees that games_ is not empty, which the modulo on its size relies on.
bool HouseAds::CanServe(bool needsGames) const {
    if (force_ == AdForce::Fail || force_ == AdForce::Offline) return false;
    if (!engine().platform().internetReachable) return false;
    return !needsGames || !games_.empty();
}

void HouseAds::StartLoad(const std::string& what, bool needsGames, std::function<void(bool ok)> done) {
    loading_.push_back({what, needsGames, loadSeconds_, std::move(done)});
}

void HouseAds::update(float dt) {
    // Loads that end now; a done callback may start another load.
    std::vector<Loading> ended;
    // Ended loads are moved out before their callbacks run, because a callback that adds to
    // loading_ would invalidate the iterator. With 1.5 seconds to load and frames of 0.5, a load
    // ends in the third update.
    for (auto it = loading_.begin(); it != loading_.end();) {
        it->left -= dt;
        if (it->left <= 0) {
            ended.push_back(std::move(*it));
            it = loading_.erase(it);
        } else {
            ++it;
        }
    }
    for (auto& l : ended) {
        // Asked at the end of the load, so a connection lost meanwhile makes it fail and one
        // regained in time lets it succeed.
        bool ok = CanServe(l.needsGames);
        say(l.what + (ok ? " loaded." : " failed to load."));
        l.done(ok);
    }
    // The banner shows the next game now and then, and tries again after a failed load.
    if (bannerWanted_ && (bannerClock_ += dt) >= rotateSeconds_) {
        bannerClock_ = 0;
        // With three games and nextGame_ at 4, this shows index 1 and leaves nextGame_ at 5.
        if (bannerLoaded_ && CanServe(true))
            banner->Show(games_[nextGame_++ % games_.size()]);
        else
            LoadBanner();
    }
}

// Until the first load ends or the banner's next turn.
double HouseAds::idleFor() const {
    // The nearest event wins: a load with 1.2 seconds left and a banner 28 seconds into its 30
    // give 1.2.
    double next = engine::kNotByTime;
    for (const Loading& l : loading_) next = std::min(next, double(l.left));
    if (bannerWanted_) next = std::min(next, double(rotateSeconds_ - bannerClock_));
    return std::max(next, 0.0);
}

void HouseAds::ShowBanner(const std::string&) {
    bannerWanted_ = true;
    LoadBanner();
}

void HouseAds::LoadBanner() {
    StartLoad("banner", true, [this](bool ok) {
        bannerLoaded_ = ok;
        // Restarts the turn when the load ends, so a new game gets its full time and a failed load
        // waits a full turn before the next try.
        bannerClock_ = 0;
        if (ok) banner->Show(games_[nextGame_++ % games_.size()]);
    });
}

std::shared_ptr<Interstitial> HouseAds::CreateInterstitial(const std::string&) {
    auto ad = std::make_shared<HouseInterstitial>(ref<HouseAds>());
    ad->StartLoading();
    return ad;
}

RewardedVideo& HouseAds::Rewarded() { return *rewarded_; }

void HouseAds::Load(const std::string&, const std::string&) { LoadSecond(); }

void HouseAds::LoadSecond() {
    StartLoad("second network's interstitial", true, [this](bool ok) { secondLoaded_ = ok; });
}

// The second network offers an interstitial whenever it has one loaded,
// and loads the next after each.
void HouseAds::Show() {
    if (!secondLoaded_) {
        say("the second network has no interstitial loaded.");
        // Without this, a failed load would not be tried again by showing. loading_ holds loads of
        // all kinds, so a new one starts only when none is under way.
        if (loading_.empty()) LoadSecond();
        return;
    }
    secondLoaded_ = false;
    ShowInterstitialCard([this] { LoadSecond(); });
}

void HouseAds::ShowInterstitialCard(std::function<void()> closed) {
    if (games_.empty()) return closed();  // nothing loads without games; never shown
    const HouseGame& g = games_[nextGame_++ % games_.size()];
    say("interstitial of " + g.name_en + " shown.");
    interstitialCard->Show(g, [closed = std::move(closed)] {
        say("interstitial closed.");
        closed();
    });
}

void HouseAds::LoadVideo() {
    StartLoad("video", false, [this](bool ok) { videoReady_ = ok; });
}

// Checks the connection again, so a loaded video is not ready while offline and becomes ready once
// the connection returns, without another load.
bool HouseAds::IsReady(const std::string&) { return videoReady_ && CanServe(false); }

void HouseAds::Show(const std::string& placement, std::function<void(ShowResult)> resultCallback) {
    if (!IsReady(placement)) {
        say("no video ready for placement '" + placement + "'.");
        // Posted, so that the callback does not run inside the caller's own call to Show.
        engine().post([cb = std::move(resultCallback)] {
            if (cb) cb(ShowResult::Failed);
        });
        return;
    }
    videoReady_ = false;
    auto self = ref<HouseAds>();
    PlayVideo([self, cb = std::move(resultCallback)](bool finished) {
        ShowResult result = finished ? ShowResult::Finished : ShowResult::Skipped;
        if (HouseAds* me = self.get()) {
            // The next load starts before the result is posted, so it is already under way when
            // the callback runs.
            me->LoadVideo();
            me->engine().post([cb, result] {
                if (cb) cb(result);
            });
        }
    });
}

// A phone's full-screen video sends the app to the background while it
// plays, and brings it back when it closes. Meanwhile the game gets no time
// (the bomb's countdown, the room's routines and tweens stand still); only
// the video runs.
void HouseAds::PlayVideo(std::function<void(bool finished)> ended) {
    say("video started.");
    engine().focus(false);
    engine().holdTime(videoCard->object());
    auto self = ref<HouseAds>();
    videoCard->Play(videoSeconds_, force_, [self, ended = std::move(ended)](bool finished) {
        say(finished ? "video finished." : "video closed early.");
        if (HouseAds* me = self.get()) {
            // Time and focus are given back before ended runs, so its callbacks find the game
            // running in the foreground.
            me->engine().releaseTime();
            me->engine().focus(true);
        }
        ended(finished);
    });
}

}  // namespace hk
