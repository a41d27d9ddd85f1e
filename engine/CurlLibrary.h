#pragma once
// libcurl, loaded when the first HTTP request is made rather than with the
// program: it brings a TLS stack and a dozen more libraries that the start
// does not need, and whose loading and constructors took about a tenth of
// the time to the first picture. Its functions, typed as its header
// declares them.

#ifndef __EMSCRIPTEN__

#include <curl/curl.h>

#include <string>

namespace engine {

struct CurlLibrary {
    // Loaded (and globally initialised) once for the process; nullptr, with
    // why in `error`, when it cannot be.
    static const CurlLibrary* get(std::string& error);

    decltype(&curl_easy_init) easy_init;
    decltype(&curl_easy_setopt) easy_setopt;
    decltype(&curl_easy_getinfo) easy_getinfo;
    decltype(&curl_easy_cleanup) easy_cleanup;
    decltype(&curl_easy_strerror) easy_strerror;
    decltype(&curl_easy_escape) easy_escape;
    decltype(&curl_free) free;
    decltype(&curl_multi_init) multi_init;
    decltype(&curl_multi_add_handle) multi_add_handle;
    decltype(&curl_multi_remove_handle) multi_remove_handle;
    decltype(&curl_multi_perform) multi_perform;
    decltype(&curl_multi_poll) multi_poll;
    decltype(&curl_multi_wakeup) multi_wakeup;
    decltype(&curl_multi_info_read) multi_info_read;
    decltype(&curl_multi_strerror) multi_strerror;
    decltype(&curl_multi_cleanup) multi_cleanup;
};

}  // namespace engine

#endif  // __EMSCRIPTEN__
