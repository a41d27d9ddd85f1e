#pragma once
// The page around the game (web/page/hollowkey-page.js), as the game's
// platform bridges see it: the browser's storage for the saves, links in a
// new tab, the share sheet or the clipboard, and the end of the game.

#include <string>

namespace hk::web {

class Page {
public:
    // Copies the save folder to the browser's storage (IndexedDB) now; a
    // copy asked for while one runs follows it.
    static void saveStore();
    // Opens a link in a new tab, without giving it a hold on this page.
    static void openLink(const std::string& url);
    // The Web Share API where the browser has it; else the text and link go
    // to the clipboard and the page says so.
    static void share(const std::string& text, const std::string& url);
    // The game asked to quit (the back key on the title).
    static void quit();
    // A line of the debug log, to the browser's console at its level.
    static void log(int level, const std::string& text);
};

}  // namespace hk::web
