#include "engine/core/prefs.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <cstdlib>
#include <optional>
#include <random>
#include <system_error>
#include <utility>

#include "engine/core/browser_storage.h"

// File format, version 1. The file is printable ASCII text made of lines, each ended by '\n':
//
//   minigames-prefs 1
//   <key>=<value>
//   ...
//
// The first line names the format and its version. Then one entry per line, sorted by key.
// <value> is the decimal integer, with '-' when negative. In <key> the bytes '!' to '~' stand
// for themselves, except '%' and '='; every other byte (space, controls, '%', '=', bytes of
// 0x80 and above, so also all non-ASCII UTF-8) is written as '%' and two upper-case hex
// digits. Any byte string thus round-trips, and the first '=' of a line ends the key.
//
// A line without its '\n' is the rest of an incomplete write and is not read. A file with a
// different first line is not read at all.

namespace engine {

namespace {

namespace fs = std::filesystem;
using ValuesByKey = std::map<std::string, int, std::less<>>;

constexpr std::string_view kHeader = "minigames-prefs 1";
constexpr std::string_view kHexDigits = "0123456789ABCDEF";

// ---- Format -------------------------------------------------------------------------------

bool StandsForItself(unsigned char byte) { return byte >= '!' && byte <= '~' && byte != '%' && byte != '='; }

void AppendKey(std::string& text, std::string_view key) {
    for (const char c : key) {
        const auto byte = static_cast<unsigned char>(c);
        if (StandsForItself(byte)) {
            text += c;
        } else {
            text += '%';
            text += kHexDigits[byte >> 4];
            text += kHexDigits[byte & 0xF];
        }
    }
}

void AppendValue(std::string& text, int value) {
    char digits[16];
    const auto result = std::to_chars(digits, digits + sizeof digits, value);
    text.append(digits, result.ptr);
}

std::string FormatStore(const ValuesByKey& values) {
    std::string text(kHeader);
    text += '\n';
    for (const auto& [key, value] : values) {
        AppendKey(text, key);
        text += '=';
        AppendValue(text, value);
        text += '\n';
    }
    return text;
}

int HexDigitValue(char c) {
    const size_t digit = kHexDigits.find(c);
    return digit == std::string_view::npos ? -1 : static_cast<int>(digit);
}

// Returns what is wrong with the written key, or nullptr when `key` holds it decoded.
const char* DecodeKey(std::string_view text, std::string& key) {
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '%') {
            if (!StandsForItself(static_cast<unsigned char>(text[i]))) return "unescaped byte in the key";
            key += text[i];
            continue;
        }
        const int high = i + 1 < text.size() ? HexDigitValue(text[i + 1]) : -1;
        const int low = i + 2 < text.size() ? HexDigitValue(text[i + 2]) : -1;
        if (high < 0 || low < 0) return "bad escape in the key";
        key += static_cast<char>(high * 16 + low);
        i += 2;
    }
    return nullptr;
}

// Returns what is wrong with the written value, or nullptr when `value` holds it.
const char* DecodeValue(std::string_view text, int& value) {
    const char* end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, value);
    if (error == std::errc::result_out_of_range) return "value out of int range";
    if (error != std::errc{} || stop != end) return "value is not an integer";
    return nullptr;
}

// Returns what is wrong with the entry line, or nullptr when it was added to `values`.
const char* ReadEntry(std::string_view line, ValuesByKey& values) {
    const size_t equals = line.find('=');
    if (equals == std::string_view::npos) return "no '=' between key and value";
    std::string key;
    if (const char* problem = DecodeKey(line.substr(0, equals), key)) return problem;
    int value = 0;
    if (const char* problem = DecodeValue(line.substr(equals + 1), value)) return problem;
    if (!values.emplace(std::move(key), value).second) return "duplicate key";
    return nullptr;
}

// What was wrong with a loaded file; nothing when badLines is 0.
struct Damage {
    int firstBadLine = 0;
    const char* firstProblem = nullptr;
    int badLines = 0;

    void Note(int line, const char* problem) {
        if (badLines++ == 0) {
            firstBadLine = line;
            firstProblem = problem;
        }
    }
};

// Adds every entry that can be read from `text` to `values`.
Damage ParseStore(std::string_view text, ValuesByKey& values) {
    Damage damage;
    if (text.empty()) {
        damage.Note(1, "the file is empty");
        return damage;
    }
    for (int lineNumber = 1; !text.empty(); ++lineNumber) {
        const size_t end = text.find('\n');
        const std::string_view line = text.substr(0, end);
        const bool complete = end != std::string_view::npos;
        text.remove_prefix(complete ? end + 1 : text.size());
        if (lineNumber == 1 && line != kHeader) {
            damage.Note(1, "not a prefs file of version 1 (bad first line)");
            break;
        }
        if (!complete) {
            damage.Note(lineNumber, "the last line is incomplete");
        } else if (lineNumber > 1) {
            if (const char* problem = ReadEntry(line, values)) damage.Note(lineNumber, problem);
        }
    }
    return damage;
}

// ---- Files --------------------------------------------------------------------------------

// A failed file operation: the step that failed and its errno. `step` is nullptr on success.
struct Failure {
    const char* step = nullptr;
    int error = 0;
};

Failure FailedAt(const char* step) { return {step, errno}; }

std::string Quoted(const fs::path& path) { return '"' + path.string() + '"'; }

std::string Counted(size_t count, const char* one, const char* many) {
    return std::to_string(count) + " " + (count == 1 ? one : many);
}

std::string Reason(const Failure& failure) {
    return std::string(failure.step) + " failed: " + std::generic_category().message(failure.error);
}

// Returns 0 and the whole file in `content`, or the errno of the failed read.
int ReadFile(const fs::path& path, std::string& content) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return errno;
    char buffer[4096];
    int error = 0;
    for (;;) {
        const ssize_t count = ::read(fd, buffer, sizeof buffer);
        if (count > 0) {
            content.append(buffer, static_cast<size_t>(count));
        } else if (count == 0) {
            break;
        } else if (errno != EINTR) {
            error = errno;
            break;
        }
    }
    ::close(fd);
    return error;
}

bool WriteAll(int fd, std::string_view data) {
    while (!data.empty()) {
        const ssize_t count = ::write(fd, data.data(), data.size());
        if (count < 0 && errno == EINTR) continue;
        if (count < 0) return false;
        data.remove_prefix(static_cast<size_t>(count));
    }
    return true;
}

fs::path DirectoryOf(const fs::path& path) {
    const fs::path directory = path.parent_path();
    return directory.empty() ? fs::path(".") : directory;
}

fs::path WithSuffix(const fs::path& path, std::string_view suffix) {
    fs::path result = path;
    result += std::string(suffix);
    return result;
}

// The temporary files of a store are named after it, ".tmp." and a random part: unique among all
// the processes that may write the store, in whatever process-id namespace each one runs.
constexpr std::string_view kTemporaryInfix = ".tmp.";

std::string RandomPart() {
    static std::random_device entropy;
    static std::mt19937_64 generator(entropy());
    char digits[17];
    const auto result = std::to_chars(digits, digits + sizeof digits, generator() | (1ull << 63), 16);
    return std::string(digits, result.ptr);
}

Failure SyncDirectory(const fs::path& directory) {
    const int fd = ::open(directory.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return FailedAt("opening the directory");
    Failure failure;
    if (::fsync(fd) != 0) failure = FailedAt("fsync of the directory");
    ::close(fd);
    return failure;
}

// Creates a temporary file of its own beside `path`: created exclusively and never through a
// link, so nothing planted at its name can be written through.
int CreateTemporaryFile(const fs::path& path, fs::path& temporary) {
    for (int attempt = 0; attempt < 16; ++attempt) {
        temporary = WithSuffix(path, std::string(kTemporaryInfix) + RandomPart());
        const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
        if (fd >= 0 || errno != EEXIST) return fd;
    }
    errno = EEXIST;
    return -1;
}

Failure WriteTemporaryFile(int fd, std::string_view content, std::optional<mode_t> mode) {
    Failure failure;
    if (mode && ::fchmod(fd, *mode) != 0) {
        failure = FailedAt("keeping the file's mode");
    } else if (!WriteAll(fd, content)) {
        failure = FailedAt("writing the temporary file");
    } else if (::fsync(fd) != 0) {
        failure = FailedAt("fsync of the temporary file");
    }
    if (::close(fd) != 0 && !failure.step) failure = FailedAt("closing the temporary file");
    return failure;
}

std::optional<mode_t> ModeOf(const fs::path& path) {
    struct stat status {};
    if (::stat(path.c_str(), &status) != 0 || !S_ISREG(status.st_mode)) return std::nullopt;
    return status.st_mode & 07777;
}

// Replaces the file at `path` by `content` so that, whatever happens, the file holds either the old
// or the new content: the new content goes to a temporary file beside it, reaches the disk, and is
// renamed over the file (keeping the file's mode); the directory is synced to make the rename last.
Failure ReplaceFile(const fs::path& path, std::string_view content) {
    const fs::path directory = DirectoryOf(path);
    std::error_code error;
    fs::create_directories(directory, error);
    if (error) return {"creating the directory", error.value()};
    fs::path temporary;
    const int fd = CreateTemporaryFile(path, temporary);
    if (fd < 0) return FailedAt("creating the temporary file");
    Failure failure = WriteTemporaryFile(fd, content, ModeOf(path));
    if (!failure.step && ::rename(temporary.c_str(), path.c_str()) != 0) failure = FailedAt("rename");
    if (failure.step) {
        ::unlink(temporary.c_str());
        return failure;
    }
    return SyncDirectory(directory);
}

// An advisory lock on a file beside the store, held around a save's read, merge and write, so that
// the processes sharing a store take turns. It works across process-id namespaces; where the system
// has no such locks, saves go on without one.
class StoreLock {
public:
    explicit StoreLock(const fs::path& store) {
        fd_ = ::open(WithSuffix(store, ".lock").c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0644);
        if (fd_ < 0) {
            failure_ = FailedAt("opening the lock file");
            return;
        }
        while (::flock(fd_, LOCK_EX) != 0) {
            if (errno != EINTR) break;
        }
    }
    ~StoreLock() {
        if (fd_ >= 0) ::close(fd_);
    }
    StoreLock(const StoreLock&) = delete;
    StoreLock& operator=(const StoreLock&) = delete;

    const Failure& failure() const { return failure_; }

private:
    int fd_ = -1;
    Failure failure_;
};

// Removes the temporary files that saves killed half-way left behind. Called with the lock held,
// when no save is under way.
void RemoveStaleTemporaryFiles(const fs::path& path) {
    const std::string prefix = path.filename().string() + std::string(kTemporaryInfix);
    std::error_code error;
    for (const auto& entry : fs::directory_iterator(DirectoryOf(path), error)) {
        const std::string name = entry.path().filename().string();
        if (name.rfind(prefix, 0) != 0) continue;
        std::error_code ignored;
        if (fs::is_regular_file(fs::symlink_status(entry.path(), ignored))) fs::remove(entry.path(), ignored);
    }
}

// A store reached through a symbolic link is the link's target: saves replace the target, and the
// link stays. A link that leads nowhere yet leads to where the store will be.
fs::path ResolveLinks(const fs::path& path) {
    fs::path resolved = path;
    std::error_code error;
    for (int hops = 0; hops < 40 && fs::is_symlink(fs::symlink_status(resolved, error)); ++hops) {
        const fs::path target = fs::read_symlink(resolved, error);
        if (error) break;
        resolved = target.is_absolute() ? target : DirectoryOf(resolved) / target;
    }
    return resolved.lexically_normal();
}

// Damaged copies sit side by side: "prefs.damaged", then "prefs.damaged.1" and on; when all are
// taken, the oldest gives way.
constexpr int kDamagedCopies = 10;

fs::path DamagedCopyPathFor(const fs::path& path) {
    fs::path oldest;
    fs::file_time_type oldestTime = fs::file_time_type::max();
    for (int i = 0; i < kDamagedCopies; ++i) {
        const fs::path copy = WithSuffix(path, i == 0 ? ".damaged" : ".damaged." + std::to_string(i));
        std::error_code error;
        const fs::file_time_type time = fs::last_write_time(copy, error);
        if (error) return copy;  // free
        if (time < oldestTime) {
            oldestTime = time;
            oldest = copy;
        }
    }
    return oldest;
}

fs::path AbsolutePathFromEnvironment(const char* name) {
    const char* value = std::getenv(name);
    if (value == nullptr) return {};
    fs::path path(value);
    return path.is_absolute() ? path : fs::path();
}

}  // namespace

// ---- Prefs --------------------------------------------------------------------------------

Prefs::Prefs(const Log& log) : log_(log) {}

Prefs::~Prefs() { Save(); }

void Prefs::Open(std::filesystem::path path) {
    Save();
    path_ = path.empty() ? fs::path() : ResolveLinks(path);
    values_.clear();
    changes_.clear();
    cleared_ = false;
    keepDamagedCopy_ = false;
    stamp_.reset();
    if (path_.empty()) return;
    RestoreFromBrowserStorage(path_);
    std::error_code error;
    if (fs::is_directory(DirectoryOf(path_), error)) {
        const StoreLock lock(path_);
        if (!lock.failure().step) RemoveStaleTemporaryFiles(path_);
    }
    Load();
}

const std::filesystem::path& Prefs::Path() const { return path_; }

int Prefs::GetInt(std::string_view key, int defaultValue) const {
    const auto entry = values_.find(key);
    return entry == values_.end() ? defaultValue : entry->second;
}

bool Prefs::HasKey(std::string_view key) const { return values_.find(key) != values_.end(); }

void Prefs::SetInt(std::string_view key, int value) {
    const auto entry = values_.find(key);
    if (entry != values_.end()) {
        if (entry->second == value) return;
        entry->second = value;
    } else {
        values_.emplace(key, value);
    }
    changes_.insert_or_assign(std::string(key), value);
}

void Prefs::DeleteKey(std::string_view key) {
    const auto entry = values_.find(key);
    if (entry == values_.end()) return;
    values_.erase(entry);
    changes_.insert_or_assign(std::string(key), std::nullopt);
}

// The next save writes an empty store even when the store is already empty.
void Prefs::DeleteAll() {
    values_.clear();
    changes_.clear();
    cleared_ = true;
}

const std::map<std::string, int, std::less<>>& Prefs::Values() const { return values_; }

std::string Prefs::WrittenKey(std::string_view key) {
    std::string text;
    AppendKey(text, key);
    return text;
}

std::optional<std::string> Prefs::ReadKey(std::string_view written) {
    std::string key;
    if (written.empty() || DecodeKey(written, key)) return std::nullopt;
    return key;
}

void Prefs::Suspend() {
    if (!suspended_) suspended_ = Snapshot{values_, changes_, cleared_};
}

void Prefs::Resume() {
    if (!suspended_) return;
    values_ = std::move(suspended_->values);
    changes_ = std::move(suspended_->changes);
    cleared_ = suspended_->cleared;
    suspended_.reset();
}

std::filesystem::path Prefs::DefaultPath() {
    if (const fs::path data = AbsolutePathFromEnvironment("XDG_DATA_HOME"); !data.empty()) {
        return data / "minigames" / "prefs";
    }
    if (const fs::path home = AbsolutePathFromEnvironment("HOME"); !home.empty()) {
        return home / ".local" / "share" / "minigames" / "prefs";
    }
    return {};
}

void Prefs::Load() {
    NoteTheFile();
    std::string text;
    if (const int error = ReadFile(path_, text); error != 0) {
        if (error != ENOENT) {
            log_.Error("prefs: cannot read " + Quoted(path_) + ": " + std::generic_category().message(error));
        }
        return;
    }
    const Damage damage = ParseStore(text, values_);
    if (damage.badLines == 0) return;
    keepDamagedCopy_ = true;
    std::string message = "prefs: damaged file " + Quoted(path_) + ": line " +
                          std::to_string(damage.firstBadLine) + ": " + damage.firstProblem + "; ";
    if (damage.badLines > 1) message += std::to_string(damage.badLines) + " bad lines in all, ";
    message += Counted(values_.size(), "entry", "entries") + " loaded";
    log_.Error(message);
}

// Another process may have saved the same store since this one last read it: under the lock, the
// store is read again, this one's changes go over what it holds, and the result is written. So no
// process drops another's keys, and a reader always finds a whole store.
void Prefs::Save() {
    if (path_.empty() || suspended_ || !HasUnsavedChanges()) return;
    std::error_code error;
    fs::create_directories(DirectoryOf(path_), error);
    if (error) {
        log_.Error("prefs: cannot save " + Quoted(path_) + ": " +
                   Reason({"creating the directory", error.value()}));
        return;
    }
    const StoreLock lock(path_);
    if (lock.failure().step) {
        log_.Error("prefs: cannot save " + Quoted(path_) + ": " + Reason(lock.failure()));
        return;
    }
    // In a page, another tab's copy is the file that this save merges with.
    RestoreChangesFromOtherPages(path_);
    ValuesByKey merged = MergedWithTheFile();
    if (const Failure failure = ReplaceFile(path_, FormatStore(merged)); failure.step) {
        log_.Error("prefs: cannot save " + Quoted(path_) + ": " + Reason(failure));
        return;
    }
    NoteTheFile();
    KeepInBrowserStorage(path_);
    values_ = std::move(merged);
    changes_.clear();
    cleared_ = false;
    keepDamagedCopy_ = false;
}

void Prefs::NoticeOtherSaves() {
    if (path_.empty() || suspended_) return;
    const bool anotherPageSaved = RestoreChangesFromOtherPages(path_);
    const std::optional<FileStamp> before = stamp_;
    NoteTheFile();
    if (stamp_ == before && !anotherPageSaved) return;
    std::string text;
    ValuesByKey onFile;
    if (ReadFile(path_, text) != 0 || ParseStore(text, onFile).badLines > 0) return;
    ApplyUnsavedChanges(onFile);
    values_ = std::move(onFile);
}

// A file that cannot be read has no stamp: a file that appears later reads as a change.
void Prefs::NoteTheFile() {
    struct stat status {};
    if (::stat(path_.c_str(), &status) != 0) {
        stamp_.reset();
        return;
    }
    stamp_ = FileStamp{
        static_cast<unsigned long long>(status.st_dev), static_cast<unsigned long long>(status.st_ino),
        static_cast<unsigned long long>(status.st_size), static_cast<long long>(status.st_mtim.tv_sec),
        static_cast<long long>(status.st_mtim.tv_nsec)};
}

// What the file holds now (nothing of it after DeleteAll), with this store's changes over it. A file
// found damaged is copied aside first.
std::map<std::string, int, std::less<>> Prefs::MergedWithTheFile() {
    std::string text;
    ValuesByKey merged;
    if (ReadFile(path_, text) == 0) {
        const Damage damage = ParseStore(text, merged);
        if (damage.badLines > 0 || keepDamagedCopy_) KeepDamagedCopy(text);
    }
    ApplyUnsavedChanges(merged);
    return merged;
}

void Prefs::ApplyUnsavedChanges(std::map<std::string, int, std::less<>>& values) const {
    if (cleared_) values.clear();
    for (const auto& [key, value] : changes_) {
        if (value) {
            values.insert_or_assign(key, *value);
        } else {
            values.erase(key);
        }
    }
}

// Keeps a damaged file aside before a save replaces it, so that nothing of it is lost silently. A
// failed copy is logged and does not stop the save: the new values matter more.
void Prefs::KeepDamagedCopy(std::string_view content) const {
    const fs::path copy = DamagedCopyPathFor(path_);
    if (const Failure failure = ReplaceFile(copy, content); failure.step) {
        log_.Error("prefs: cannot keep the damaged file " + Quoted(path_) + " as " + Quoted(copy) + ": " +
                   Reason(failure));
        return;
    }
    log_.Info("prefs: kept the damaged file " + Quoted(path_) + " as " + Quoted(copy));
}

}  // namespace engine
