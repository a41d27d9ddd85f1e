# The libraries of the web build, from the prefix that web/deps.sh built
# (HK_WEB_DEPS), as the targets that the native build finds: linked by
# path, since emscripten maps -lSDL2 and the like to its online ports.
if(NOT HK_WEB_DEPS)
  message(FATAL_ERROR "HK_WEB_DEPS must name the prefix that web/deps.sh built")
endif()

function(hk_web_library target)
  add_library(${target} INTERFACE IMPORTED)
  set(libs)
  foreach(name ${ARGN})
    list(APPEND libs ${HK_WEB_DEPS}/lib/lib${name}.a)
  endforeach()
  set_target_properties(${target} PROPERTIES INTERFACE_LINK_LIBRARIES "${libs}"
                        INTERFACE_INCLUDE_DIRECTORIES "${HK_WEB_DEPS}/include;${HK_WEB_DEPS}/include/SDL2")
endfunction()

hk_web_library(SQLite::SQLite3 sqlite3)
hk_web_library(yaml-cpp yaml-cpp)
hk_web_library(fmt::fmt fmt)
# The SDL libraries before the ones they use.
hk_web_library(PkgConfig::HK_SDL SDL2_image SDL2_ttf SDL2_mixer harfbuzz freetype SDL2)
add_library(CURL::libcurl INTERFACE IMPORTED)    # the browser's fetch instead
add_library(Threads::Threads INTERFACE IMPORTED)  # one thread in the page
# CLI11 is headers only: Debian's own, seen through a folder of their own
# (the toolchain must not see the rest of /usr/include).
find_path(HK_CLI11_HEADERS CLI/CLI.hpp PATHS /usr/include NO_CMAKE_FIND_ROOT_PATH REQUIRED)
file(MAKE_DIRECTORY "${CMAKE_BINARY_DIR}/cli11")
file(CREATE_LINK "${HK_CLI11_HEADERS}/CLI" "${CMAKE_BINARY_DIR}/cli11/CLI" SYMBOLIC)
add_library(CLI11::CLI11 INTERFACE IMPORTED)
set_target_properties(CLI11::CLI11 PROPERTIES INTERFACE_INCLUDE_DIRECTORIES "${CMAKE_BINARY_DIR}/cli11")

# The toolchain's C++ library has coroutines only in std::experimental;
# web/compat gives them their standard names.
# -fno-use-cxa-atexit as for the libraries (web/deps.sh): static
# destructors through stubs of the type the exit handlers call.
add_compile_options(-fexceptions -Wno-deprecated-experimental-coroutine -fno-use-cxa-atexit)
include_directories(BEFORE SYSTEM ${CMAKE_SOURCE_DIR}/web/compat)
add_link_options(-fexceptions)
# Built for size, as the libraries are (web/deps.sh): a phone downloads it
# all. -Oz after the build type's -O3; -flto so that the link optimises the
# game together with the libraries' bitcode, and wasm-opt then shrinks the
# program itself. The link at -Os: at -Oz wasm-opt makes the SVG
# rasteriser three times slower (a new view twice as slow) for 5 KB less.
add_compile_options(-Oz -flto)
add_link_options(-Os -flto)

# Tests of the web build (web/CMakeLists.txt) run from the top of its build.
enable_testing()
