#pragma once
// The page around the game (web/page/), as the game's platform bridges see
// it: the browser's storage for the saves, links in a new tab, the share
// sheet or the clipboard, and the end of the game.

#include <string>

namespace hk::web {

class Page {
public:
    // Every save row the page read from the browser's storage before the
    // game started, as JSON (web/SaveRecords.h).
    static std::string takeSaves();
    // One commit of the store (web/SaveRecords.h), written to the browser's
    // storage in one transaction that starts now.
    static void keepCommit(const std::string& json);
    // A file of the save folder (the player's settings), kept the same way.
    static void keepFile(const std::string& path);
    // True when the page brought back the save folder that an earlier
    // version of the page kept, for its values to become rows; `imported`
    // says that they have (the page then never brings it back again).
    static bool importing();
    static void imported();

    // Opens a link in a new tab, without giving it a hold on this page.
    static void openLink(const std::string& url);
    // The Web Share API where the browser has it; else the text and link go
    // to the clipboard and the page says so.
    static void share(const std::string& text, const std::string& url);
    // The game asked to quit (the back key on the title): true when the page
    // closes (an installed app), false when it stays on the title (a page in
    // a browser tab).
    static bool quit();
    // A line of the debug log, to the browser's console at its level.
    static void log(int level, const std::string& text);
};

}  // namespace hk::web
