/*
 * Converts platform identities to and from text, passes links and shares to optional handlers, and
 * derives a language code from the environment.
 */
#include "engine/Platform.h"

#include <cstdlib>

namespace engine {

const char* platformName(PlatformId p) {
    switch (p) {
        case PlatformId::Android: return "android";
        case PlatformId::IPhone: return "ios";
        case PlatformId::Linux: return "linux";
        case PlatformId::WindowsEditor: return "windows-editor";
    }
    return "?";
}

bool parsePlatform(const std::string& text, PlatformId& out) {
    // Comparing against platformName() keeps both directions in step, but a new identity must also
    // join this list. `out` stays untouched when nothing matches.
    for (PlatformId p : {PlatformId::Android, PlatformId::IPhone, PlatformId::Linux, PlatformId::WindowsEditor})
        if (text == platformName(p)) {
            out = p;
            return true;
        }
    return false;
}

void Platform::openURL(const std::string& url) {
    // Recorded before the handler runs, so the entry exists even without one.
    openedURLs.push_back(url);
    if (urlOpener) urlOpener(url);
}

void Platform::share(const std::string& text, const std::string& url) {
    shared.push_back({text, url});
    if (shareHandler) shareHandler(text, url);
}

std::string systemLanguage() {
    for (const char* var : {"LANGUAGE", "LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* v = std::getenv(var);
        // An empty variable counts as unset; the first one with content decides, and later ones
        // are not read.
        if (!v || !*v) continue;
        std::string s(v);
        if (s == "C" || s == "POSIX") return "en";
        // "ja_JP.UTF-8" -> "ja"; LANGUAGE may list several, "ja:en".
        size_t end = s.find_first_of("_.@:-");
        // Without a separator `end` is npos and the whole text is returned, so "de" stays "de".
        return s.substr(0, end);
    }
    return "en";
}

}  // namespace engine
