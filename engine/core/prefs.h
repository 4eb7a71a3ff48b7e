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
// Changes are seen by every read at once and kept in memory until Save() writes them all
// together, durably and atomically: a crash at any moment leaves the file as it was before
// the save or after it, never a part of the changes. The engine saves once at the end of
// every frame, before a scene load and when it ends, so that what a frame changes is saved
// whole or not at all. Processes that share the file take turns to save (an advisory lock
// on "<file>.lock"), each writing its own changes over what the file holds, so none drops
// another's keys; NoticeOtherSaves() reads what another process saved since (one stat when
// there is nothing new). A failed save or a damaged file is reported on the log; the store
// then goes on in memory and never throws (changes not yet saved go with the next save).
// Reads are map lookups and never touch the file.
class Prefs {
public:
    // `log` must outlive the store.
    explicit Prefs(const Log& log);
    // Saves the changes not yet saved.
    ~Prefs();
    Prefs(const Prefs&) = delete;
    Prefs& operator=(const Prefs&) = delete;

    // Saves the changes not yet saved to the file in use, then uses `path` as the backing file
    // and loads what it holds; a symbolic link is followed
    // to its target once, here. Temporary files that killed saves left are removed. An
    // empty path keeps the store in memory only.
    void Open(std::filesystem::path path);
    const std::filesystem::path& Path() const;

    int GetInt(std::string_view key, int defaultValue = 0) const;
    bool HasKey(std::string_view key) const;
    void SetInt(std::string_view key, int value);
    void DeleteKey(std::string_view key);
    void DeleteAll();

    // Writes the changes not yet saved, if there are any.
    void Save();
    bool HasUnsavedChanges() const { return cleared_ || !changes_.empty(); }
    // When another process has saved the file since this store last read or wrote it, reads
    // what the file holds now, with this store's unsaved changes over it.
    void NoticeOtherSaves();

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
    void NoteTheFile();
    std::map<std::string, int, std::less<>> MergedWithTheFile();
    void ApplyUnsavedChanges(std::map<std::string, int, std::less<>>& values) const;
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
    // The file as this store last read or wrote it; a different stamp means another process saved.
    struct FileStamp {
        unsigned long long device = 0, inode = 0, size = 0;
        long long seconds = 0, nanoseconds = 0;
        bool operator==(const FileStamp&) const = default;
    };
    std::optional<FileStamp> stamp_;
};

}  // namespace engine
