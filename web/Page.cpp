/*
 * Carries calls from the game to the page's `hkPage` script object and its answers back. Each
 * static method passes plain C strings or ints to a small JavaScript function, which turns the
 * strings into JavaScript ones before `hkPage` sees them, so the pointers need to live only for
 * the call.
 */
#include "web/Page.h"

#include <emscripten/emscripten.h>

// Each bridge hands over to the page's script, which owns the browser side.
EM_JS(int, hk_page_saves_size, (), { return lengthBytesUTF8(hkPage.saves()) + 1; });
EM_JS(void, hk_page_saves_copy, (char* out, int size), { stringToUTF8(hkPage.saves(), out, size); });
EM_JS(void, hk_page_keep_commit, (const char* json), { hkPage.keepCommit(UTF8ToString(json)); });
EM_JS(void, hk_page_keep_file, (const char* path), { hkPage.keepFile(UTF8ToString(path)); });
EM_JS(int, hk_page_importing, (), { return hkPage.importing() ? 1 : 0; });
EM_JS(void, hk_page_imported, (), { hkPage.imported(); });
EM_JS(void, hk_page_open_link, (const char* url), { hkPage.openLink(UTF8ToString(url)); });
EM_JS(void, hk_page_share, (const char* text, const char* url),
      { hkPage.share(UTF8ToString(text), UTF8ToString(url)); });
EM_JS(int, hk_page_quit, (), { return hkPage.quit() ? 1 : 0; });
EM_JS(void, hk_page_log, (int level, const char* text), { hkPage.log(level, UTF8ToString(text)); });

namespace hk::web {

// The size already counts the terminating NUL: saves of "{}" give 3, the copy writes two
// characters and the NUL, and dropping the last leaves 2. The page is asked for the text twice, so
// both calls must see the same saves.
std::string Page::takeSaves() {
    std::string out(size_t(hk_page_saves_size()), '\0');
    hk_page_saves_copy(out.data(), int(out.size()));
    out.pop_back();  // the terminating NUL
    return out;
}
void Page::keepCommit(const std::string& json) { hk_page_keep_commit(json.c_str()); }
void Page::keepFile(const std::string& path) { hk_page_keep_file(path.c_str()); }
bool Page::importing() { return hk_page_importing() != 0; }
void Page::imported() { hk_page_imported(); }
void Page::openLink(const std::string& url) { hk_page_open_link(url.c_str()); }
void Page::share(const std::string& text, const std::string& url) { hk_page_share(text.c_str(), url.c_str()); }
bool Page::quit() { return hk_page_quit() != 0; }
void Page::log(int level, const std::string& text) { hk_page_log(level, text.c_str()); }

}  // namespace hk::web
