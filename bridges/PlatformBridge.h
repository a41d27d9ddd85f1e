#pragma once
// The native operations a phone build offers beside the game: the game
// centre's sign-in and its status, its leaderboard and score submission, an
// ad call of the native layer, and saving a picture to the photo album.
// On this platform there is no native layer: each does nothing, the status
// answers false and the album save gives the empty text (no saved path).
// Nothing in the game calls them.

#include <cstdint>
#include <string>

namespace hk {

class PlatformBridge {
public:
    static void SignIn() {}
    static bool IsSignedIn() { return false; }
    static void ShowLeaderboard() {}
    static void ReportScore(int64_t /*score*/, const std::string& /*leaderboard*/) {}
    static void CallAd() {}
    // The saved picture's path in the album; the empty text when none was saved.
    static std::string SaveImageToAlbum(const std::string& /*file*/) { return ""; }
};

}  // namespace hk
