#pragma once
// An engine over the screen fixtures (tests/fixtures/screen: pictures and
// scenes of their own), with a store file in a temporary folder, and the
// small component that those scenes use to show taps.

#include <filesystem>
#include <memory>
#include <string>

#include "engine/Component.h"
#include "engine/Engine.h"

namespace hk::test {

inline std::filesystem::path screenAssets() { return std::filesystem::path(HK_TEST_FIXTURES) / "screen"; }

// Logs "pressed NAME", "released NAME", "tapped NAME", "paused 1|0" and
// "back"; a tap also counts up the flag "tapped_" + NAME and saves.
class TapLogger : public engine::Component {
public:
    void onPress() override;
    void onRelease() override;
    void onTap() override;
    void applicationPaused(bool paused) override;
    void update(float) override;
};

std::unique_ptr<engine::Engine> screenEngine(const std::filesystem::path& storeFile = {},
                                             const std::string& language = "en");

}  // namespace hk::test
