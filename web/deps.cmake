# The web build's settings, read before anything is configured: the libraries built for
# WebAssembly by `tools/setup.sh web` (SDL2, Box2D, Bullet, GoogleTest and the stb headers, in a
# prefix outside the clone), the C++20 headers emscripten's library lacks, exceptions for the
# tests, and node to run the tests.

set(MINIGAMES_WEB_DEPS "" CACHE PATH "Where tools/setup.sh web installed the libraries built for the web")
if(NOT MINIGAMES_WEB_DEPS)
  if(DEFINED ENV{XDG_CACHE_HOME} AND NOT "$ENV{XDG_CACHE_HOME}" STREQUAL "")
    set(MINIGAMES_WEB_DEPS "$ENV{XDG_CACHE_HOME}/minigames-web/current")
  else()
    set(MINIGAMES_WEB_DEPS "$ENV{HOME}/.cache/minigames-web/current")
  endif()
endif()
if(NOT EXISTS "${MINIGAMES_WEB_DEPS}/lib/libSDL2.a")
  message(FATAL_ERROR "No libraries built for the web in ${MINIGAMES_WEB_DEPS}: run tools/setup.sh web")
endif()

# Ahead of emscripten's own SDL2, which it would download.
list(PREPEND CMAKE_PREFIX_PATH "${MINIGAMES_WEB_DEPS}")
list(PREPEND CMAKE_FIND_ROOT_PATH "${MINIGAMES_WEB_DEPS}")
set(ENV{PKG_CONFIG_LIBDIR} "${MINIGAMES_WEB_DEPS}/lib/pkgconfig")
set(ENV{PKG_CONFIG_PATH} "")
include_directories(SYSTEM "${MINIGAMES_WEB_DEPS}/include")
# What the standard library of Debian's emscripten lacks of C++20. Its coroutine support is the
# experimental one, which clang 14 accepts with a warning that it will go in later versions.
include_directories(BEFORE SYSTEM "${CMAKE_CURRENT_LIST_DIR}/compat")
add_compile_options(-Wno-deprecated-experimental-coroutine)

# GoogleTest reports failures by exceptions; without them the tests could not run. Only the test
# programs catch them: built with exceptions, every call that may throw goes out through
# JavaScript and back, which slows every frame of the page. Code built without them passes
# a thrown exception on to its caller untouched, so the libraries the tests link need none.
set(minigames_test_program "$<IN_LIST:GTest::gtest_main,$<TARGET_PROPERTY:LINK_LIBRARIES>>")
add_compile_options("$<${minigames_test_program}:-fexceptions>")
add_link_options("$<${minigames_test_program}:-fexceptions>")

# Memory grows as a program needs it, in the page as under node.
add_link_options(-sALLOW_MEMORY_GROWTH=1)

# The test programs run under node on the real filesystem (the fonts, temporary files), as on a
# desktop; the page keeps its files in the browser's memory.
add_link_options("$<$<NOT:$<STREQUAL:$<TARGET_PROPERTY:NAME>,minigames>>:-sNODERAWFS=1>")

# Debian's emscripten finds its node modules only through NODE_PATH, and its loader must not use
# node's fetch, which cannot read local files.
set(CMAKE_CXX_LINKER_LAUNCHER "${CMAKE_COMMAND}" -E env NODE_PATH=/usr/share/nodejs)
find_program(MINIGAMES_NODE NAMES node nodejs REQUIRED)
set(CMAKE_CROSSCOMPILING_EMULATOR "${MINIGAMES_NODE};--no-experimental-fetch")
