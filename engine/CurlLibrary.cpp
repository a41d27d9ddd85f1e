/*
 * Binds libcurl at run time: its functions are named here only inside decltype, so this code needs
 * no link against it. The first call of get() opens the library, fills one static table by symbol
 * name and runs the global set-up. Later calls get the outcome of that single attempt, success or
 * failure.
 */
#include "engine/CurlLibrary.h"

#ifndef __EMSCRIPTEN__

#include <dlfcn.h>

#include <mutex>

namespace engine {

namespace {

// The library's name for this ABI, as its package installs it.
constexpr const char* kSoname = "libcurl.so.4";

// Leaves f null when the symbol is absent and adds its name to the list, so one message can name
// several: "libcurl.so.4 lacks curl_multi_poll, curl_multi_wakeup".
template <class F>
bool resolve(void* lib, const char* name, F& f, std::string& missing) {
    f = reinterpret_cast<F>(::dlsym(lib, name));
    if (!f) missing += std::string(missing.empty() ? "" : ", ") + name;
    return f != nullptr;
}

}  // namespace

const CurlLibrary* CurlLibrary::get(std::string& error) {
    static CurlLibrary curl;
    static std::string why;
    static bool loaded = false;
    static std::once_flag once;
    // Threads that arrive meanwhile wait here, so the statics need no lock afterwards. A plain
    // return also uses up the flag: a failed load is not tried again.
    std::call_once(once, [] {
        // RTLD_NOW makes unresolved symbols fail here rather than at some later call.
        void* lib = ::dlopen(kSoname, RTLD_NOW | RTLD_LOCAL);
        if (!lib) {
            const char* e = ::dlerror();
            why = std::string(kSoname) + " could not be loaded (" + (e ? e : "?") + ")";
            return;
        }
        std::string missing;
        decltype(&curl_global_init) global_init = nullptr;
        resolve(lib, "curl_global_init", global_init, missing);
        resolve(lib, "curl_easy_init", curl.easy_init, missing);
        resolve(lib, "curl_easy_setopt", curl.easy_setopt, missing);
        resolve(lib, "curl_easy_getinfo", curl.easy_getinfo, missing);
        resolve(lib, "curl_easy_cleanup", curl.easy_cleanup, missing);
        resolve(lib, "curl_easy_strerror", curl.easy_strerror, missing);
        resolve(lib, "curl_easy_escape", curl.easy_escape, missing);
        resolve(lib, "curl_free", curl.free, missing);
        resolve(lib, "curl_multi_init", curl.multi_init, missing);
        resolve(lib, "curl_multi_add_handle", curl.multi_add_handle, missing);
        resolve(lib, "curl_multi_remove_handle", curl.multi_remove_handle, missing);
        resolve(lib, "curl_multi_perform", curl.multi_perform, missing);
        resolve(lib, "curl_multi_poll", curl.multi_poll, missing);
        resolve(lib, "curl_multi_wakeup", curl.multi_wakeup, missing);
        resolve(lib, "curl_multi_info_read", curl.multi_info_read, missing);
        resolve(lib, "curl_multi_strerror", curl.multi_strerror, missing);
        resolve(lib, "curl_multi_cleanup", curl.multi_cleanup, missing);
        if (!missing.empty()) {
            why = std::string(kSoname) + " lacks " + missing;
            return;
        }
        // Has to succeed before the table is handed out, as it precedes any other use of libcurl.
        if (global_init(CURL_GLOBAL_DEFAULT) != CURLE_OK) {
            why = std::string(kSoname) + " could not be set up";
            return;
        }
        loaded = true;  // kept loaded for the process
    });
    // On success the caller's string stays untouched; a partly filled table is never returned.
    if (!loaded) error = why;
    return loaded ? &curl : nullptr;
}

}  // namespace engine

#endif  // __EMSCRIPTEN__
