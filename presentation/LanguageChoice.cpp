/*
 * Switches the running engine to the language first, then stores the same code in the user's
 * configuration; Toggle decides by what the platform reports at that moment.
 */
#include "presentation/LanguageChoice.h"

#include "engine/Engine.h"
#include "engine/Log.h"

namespace hk {

void LanguageChoice::Toggle() { Set(engine::Engine::current().platform().isJapanese() ? "en" : "ja"); }

void LanguageChoice::Set(const std::string& language) {
    engine::Engine& e = engine::Engine::current();
    e.setLanguage(language);
    e.config().setUser("language", language);
    engine::Log::info(language == "ja" ? "Language: Japanese." : "Language: English.");
}

}  // namespace hk
