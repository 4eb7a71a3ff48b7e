#pragma once

#include <filesystem>

namespace engine {

// Text files that outlive a browser page. A page's files live in memory and are gone when it
// closes: a file kept here is copied into the browser's local storage (under the file's path)
// each time it is written, and put back in place when a later page restores it, so that it lasts
// across reloads and browser restarts. Outside a browser the files are on a disk already, and
// both calls do nothing.
//
//   RestoreFromBrowserStorage(path);  // before reading the file
//   ...replace the file...
//   KeepInBrowserStorage(path);       // after each complete write
//
// Storage that the browser refuses (turned off, full, a private mode) leaves the file as it was,
// with a warning on the browser's console and the page told (Module.onStorageRefused): the
// reader then meets a missing file, or what it last wrote, and handles a damaged copy as it
// would on a disk.
void RestoreFromBrowserStorage(const std::filesystem::path& path);
void KeepInBrowserStorage(const std::filesystem::path& path);

// Pages of one site (two tabs) share the browser's storage. True when another page kept a new
// copy of the file since the last call, after putting that copy in place; false outside a
// browser. A cheap check, for every frame.
bool RestoreChangesFromOtherPages(const std::filesystem::path& path);

}  // namespace engine
