#include "engine/core/browser_storage.h"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>

namespace {

// Without local storage (as under node) there is nothing to restore or keep. The blocks are
// JavaScript.
// clang-format off
EM_JS(void, RestoreFileFromLocalStorage, (const char* pathText), {
    const path = UTF8ToString(pathText);
    try {
        if (typeof localStorage === 'undefined') return;
        const content = localStorage.getItem('minigames-file:' + path);
        if (typeof content !== 'string') return;
        FS.mkdirTree(path.substring(0, path.lastIndexOf('/')) || '/');
        FS.writeFile(path, content);
    } catch (error) {
        console.warn('minigames: cannot restore ' + path + ' from the browser storage: ' + error);
    }
});

EM_JS(void, KeepFileInLocalStorage, (const char* pathText), {
    const path = UTF8ToString(pathText);
    try {
        if (typeof localStorage === 'undefined') return;
        localStorage.setItem('minigames-file:' + path, FS.readFile(path, {encoding : 'utf8'}));
    } catch (error) {
        console.warn('minigames: cannot keep ' + path + ' in the browser storage: ' + error);
    }
});
// clang-format on

}  // namespace

namespace engine {

void RestoreFromBrowserStorage(const std::filesystem::path& path) {
    RestoreFileFromLocalStorage(path.c_str());
}

void KeepInBrowserStorage(const std::filesystem::path& path) { KeepFileInLocalStorage(path.c_str()); }

}  // namespace engine
#else
namespace engine {

void RestoreFromBrowserStorage(const std::filesystem::path&) {}

void KeepInBrowserStorage(const std::filesystem::path&) {}

}  // namespace engine
#endif
