#pragma once

#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/log.h"

namespace engine {

// The persisted store of integers by string key. Keys are any byte string.
//
// Every change is saved to the backing file at once, durably and atomically: a crash at
// any moment leaves either the old or the new file, never a damaged one. Processes that
// share the file take turns to save (an advisory lock on "<file>.lock"), each writing its
// own changes over what the file holds, so none drops another's keys. A failed save or a
// damaged file is reported on the log; the store then goes on in memory and never throws
// (changes not yet saved go with the next save). Reads are map lookups and never touch
// the file.
class Prefs {
public:
    // `log` must outlive the store.
    explicit Prefs(const Log& log);

    // Uses `path` as the backing file and loads what it holds; a symbolic link is followed
    // to its target once, here. Temporary files that killed saves left are removed. An
    // empty path keeps the store in memory only.
    void Open(std::filesystem::path path);
    const std::filesystem::path& Path() const;

    int GetInt(std::string_view key, int defaultValue = 0) const;
    bool HasKey(std::string_view key) const;
    void SetInt(std::string_view key, int value);
    void DeleteKey(std::string_view key);
    void DeleteAll();

    // While suspended (a demo plays), changes are kept in memory only; resuming forgets them and
    // the store is as it was when suspended. The file is not touched in between.
    void Suspend();
    void Resume();
    bool Suspended() const { return suspended_.has_value(); }

    // Every entry, sorted by key.
    const std::map<std::string, int, std::less<>>& Values() const;

    // A key as the file writes it (any byte string as printable text) and back; nullopt for text
    // that is no written key.
    static std::string WrittenKey(std::string_view key);
    static std::optional<std::string> ReadKey(std::string_view written);

    // $XDG_DATA_HOME/minigames/prefs, or $HOME/.local/share/minigames/prefs when
    // XDG_DATA_HOME is unset, empty or relative. Empty when HOME is not usable either,
    // which keeps the store in memory only.
    static std::filesystem::path DefaultPath();

private:
    void Load();
    void Save();
    std::map<std::string, int, std::less<>> MergedWithTheFile();
    void KeepDamagedCopy(std::string_view content) const;

    const Log& log_;
    std::filesystem::path path_;
    std::map<std::string, int, std::less<>> values_;
    // Changes not yet saved: a value set, or nullopt for a key deleted; and whether every
    // key was deleted before them.
    std::map<std::string, std::optional<int>, std::less<>> changes_;
    bool cleared_ = false;
    struct Snapshot {
        std::map<std::string, int, std::less<>> values;
        std::map<std::string, std::optional<int>, std::less<>> changes;
        bool cleared = false;
    };
    std::optional<Snapshot> suspended_;
    // The loaded file was damaged: copy it aside before a save replaces it. Cleared by the
    // first save that succeeds. (A file found damaged at a save is copied aside as well.)
    bool keepDamagedCopy_ = false;
};

}  // namespace engine
