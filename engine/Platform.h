#pragma once
// What the game asks of the device: the system language, the platform
// identity, the screen size, internet reachability, opening a link, the
// share sheet and quitting.

#include <functional>
#include <string>
#include <vector>

#include "engine/Math.h"

namespace engine {

enum class PlatformId { Android, IPhone, Linux, WindowsEditor };

const char* platformName(PlatformId p);
bool parsePlatform(const std::string& text, PlatformId& out);

class Platform {
public:
    // The system language as the platform reports it ("ja", "en", "de" ...).
    std::string language = "en";
    PlatformId id = PlatformId::Linux;
    bool internetReachable = true;
    // The window's (or the headless picture's) size in pixels, kept current
    // by the host.
    Vec2 screenSize{900, 1600};

    bool isJapanese() const { return language == "ja" || language.rfind("ja_", 0) == 0 || language.rfind("ja-", 0) == 0; }

    // Opening a link: recorded, and handed to the opener when one is set
    // (the window build opens the desktop's browser).
    void openURL(const std::string& url);
    std::vector<std::string> openedURLs;
    std::function<void(const std::string&)> urlOpener;

    // The native share sheet with a text and a link: recorded, and handed to
    // the handler when one is set (the window build puts them on the
    // clipboard).
    struct Shared {
        std::string text, url;
    };
    void share(const std::string& text, const std::string& url);
    std::vector<Shared> shared;
    std::function<void(const std::string& text, const std::string& url)> shareHandler;

    void quit() { quitRequested = true; }
    bool quitRequested = false;
};

// The language of this process's locale (LANGUAGE, LC_ALL, LC_MESSAGES, LANG).
std::string systemLanguage();

}  // namespace engine
