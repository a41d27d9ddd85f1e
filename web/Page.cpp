/*
 * Passes each Page call straight through to the script's global hkPage object, which must exist
 * before the first call.
 */
#include "web/Page.h"

#include <emscripten/emscripten.h>

// Each bridge hands over to the page's script, which owns the browser side.
EM_JS(void, hk_page_save_store, (), { hkPage.saveStore(); });
// The pointer is an offset into the module's memory, so UTF8ToString copies the text into a
// JavaScript string that outlives the caller's buffer.
EM_JS(void, hk_page_open_link, (const char* url), { hkPage.openLink(UTF8ToString(url)); });
EM_JS(void, hk_page_share, (const char* text, const char* url),
      { hkPage.share(UTF8ToString(text), UTF8ToString(url)); });
EM_JS(void, hk_page_quit, (), { hkPage.quit(); });
EM_JS(void, hk_page_log, (int level, const char* text), { hkPage.log(level, UTF8ToString(text)); });

namespace hk::web {

void Page::saveStore() { hk_page_save_store(); }
void Page::openLink(const std::string& url) { hk_page_open_link(url.c_str()); }
void Page::share(const std::string& text, const std::string& url) { hk_page_share(text.c_str(), url.c_str()); }
void Page::quit() { hk_page_quit(); }
// Text containing a zero byte is cut off there.
void Page::log(int level, const std::string& text) { hk_page_log(level, text.c_str()); }

}  // namespace hk::web
