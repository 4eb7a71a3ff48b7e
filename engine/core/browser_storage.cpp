#include "engine/core/browser_storage.h"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>

namespace {

// Without local storage (as under node) there is nothing to restore or keep. A browser that
// refuses it (turned off, full) is told to the page once, through Module.onStorageRefused. Other
// pages' copies are watched through the storage event, which a page gets for the changes of the
// others only. The blocks are JavaScript.
// clang-format off
EM_JS(void, RestoreFileFromLocalStorage, (const char* pathText), {
    const path = UTF8ToString(pathText);
    try {
        if (typeof localStorage === 'undefined') return;
        if (!Module.minigamesChangedElsewhere) {
            Module.minigamesChangedElsewhere = new Set();
            addEventListener('storage', (event) => {
                if (event.key === null || event.key.startsWith('minigames-file:')) {
                    Module.minigamesChangedElsewhere.add(event.key === null ? '*' : event.key);
                }
            });
        }
        const content = localStorage.getItem('minigames-file:' + path);
        if (typeof content !== 'string') return;
        FS.mkdirTree(path.substring(0, path.lastIndexOf('/')) || '/');
        FS.writeFile(path, content);
    } catch (error) {
        console.warn('minigames: cannot restore ' + path + ' from the browser storage: ' + error);
        if (Module.onStorageRefused) Module.onStorageRefused();
    }
});

EM_JS(int, TakeChangeElsewhere, (const char* pathText), {
    const changed = Module.minigamesChangedElsewhere;
    if (!changed) return 0;
    const key = 'minigames-file:' + UTF8ToString(pathText);
    const cleared = changed.delete('*');
    return changed.delete(key) || cleared ? 1 : 0;
});

EM_JS(void, KeepFileInLocalStorage, (const char* pathText), {
    const path = UTF8ToString(pathText);
    try {
        if (typeof localStorage === 'undefined') return;
        localStorage.setItem('minigames-file:' + path, FS.readFile(path, {encoding : 'utf8'}));
    } catch (error) {
        console.warn('minigames: cannot keep ' + path + ' in the browser storage: ' + error);
        if (Module.onStorageRefused) Module.onStorageRefused();
    }
});
// clang-format on

}  // namespace

namespace engine {

void RestoreFromBrowserStorage(const std::filesystem::path& path) {
    RestoreFileFromLocalStorage(path.c_str());
}

void KeepInBrowserStorage(const std::filesystem::path& path) { KeepFileInLocalStorage(path.c_str()); }

bool RestoreChangesFromOtherPages(const std::filesystem::path& path) {
    if (!TakeChangeElsewhere(path.c_str())) return false;
    RestoreFileFromLocalStorage(path.c_str());
    return true;
}

}  // namespace engine
#else
namespace engine {

void RestoreFromBrowserStorage(const std::filesystem::path&) {}

void KeepInBrowserStorage(const std::filesystem::path&) {}

bool RestoreChangesFromOtherPages(const std::filesystem::path&) { return false; }

}  // namespace engine
#endif
