/*
 * Exercises an integer key-value store against real files: a typical test opens a store in a
 * temporary directory, changes and saves it, then reads the file back through a second store that
 * shares nothing with the first. Log lines are captured, so that the number and wording of errors
 * are checked along with the values. Further tests bring in child processes that are killed during
 * saves or write one file together, and links planted in the directory. The last test leaves files
 * alone and derives the default path from two environment variables.
 */
#include "engine/core/prefs.h"

#include <gtest/gtest.h>
#include <sched.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <climits>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <system_error>
#include <thread>
#include <vector>

#include "engine_fixture.h"

namespace engine {
namespace {

namespace fs = std::filesystem;
using Values = std::map<std::string, int, std::less<>>;

// The newline belongs to the header: a file that ends right after the 1 counts as damaged.
constexpr std::string_view kHeader = "minigames-prefs 1\n";

// A log that keeps its lines for the checks.
struct CapturedLog {
    Log log;
    std::vector<std::string> errors;
    std::vector<std::string> infos;

    CapturedLog() {
        // Whatever is not an error lands in infos, so a test that wants silence checks both lists.
        log.SetSink([this](LogLevel level, std::string_view line) {
            (level == LogLevel::Error ? errors : infos).emplace_back(line);
        });
    }
    // The sink holds this object's address, so a copied log would go on filling the vectors of the
    // original.
    CapturedLog(const CapturedLog&) = delete;
    CapturedLog& operator=(const CapturedLog&) = delete;
};

std::string ReadText(const fs::path& path) {
    // Binary mode keeps bytes such as carriage returns as they are. A file that cannot be opened
    // reads as an empty string.
    std::ifstream file(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

void WriteText(const fs::path& path, std::string_view text) {
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file.write(text.data(), static_cast<std::streamsize>(text.size()));
}

std::vector<std::string> TemporaryFilesIn(const fs::path& directory) {
    std::vector<std::string> names;
    // Looks at this directory only and does not go down into subdirectories.
    for (const auto& entry : fs::directory_iterator(directory)) {
        const std::string name = entry.path().filename().string();
        if (name.find(".tmp.") != std::string::npos) names.push_back(name);
    }
    return names;
}

// Takes the wording from the system, so that the expected text matches on each platform the tests
// run on.
std::string ErrorText(int error) { return std::generic_category().message(error); }

// Each test gets a fresh directory, with `path_` as the prefs file inside it.
class PrefsTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string pattern = (fs::temp_directory_path() / "prefs_test.XXXXXX").string();
        // mkdtemp replaces the X's in place, so it needs a writable string, which holds the real
        // directory name afterwards.
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr) << ErrorText(errno);
        dir_ = pattern;
        path_ = dir_ / "prefs";
    }

    void TearDown() override {
        std::error_code ignored;
        // With an error code, a failed cleanup does not throw out of the teardown.
        fs::remove_all(dir_, ignored);
    }

    // What a later run of the game sees in the file.
    Values ReloadedValues() {
        // A log of its own keeps this read's errors out of log_, whose lines the tests count.
        CapturedLog reader;
        Prefs prefs(reader.log);
        prefs.Open(path_);
        // The message is evaluated only when the check fails, so front() is not called on an empty
        // vector.
        EXPECT_TRUE(reader.errors.empty()) << reader.errors.front();
        return prefs.Values();
    }

    fs::path dir_;
    fs::path path_;
    CapturedLog log_;
};

TEST_F(PrefsTest, MissingKeyReadsTheDefault) {
    Prefs prefs(log_.log);
    prefs.Open(path_);

    EXPECT_EQ(prefs.GetInt("Best"), 0);
    EXPECT_EQ(prefs.GetInt("Best", 7), 7);
    EXPECT_FALSE(prefs.HasKey("Best"));

    prefs.SetInt("Best", 3);
    EXPECT_EQ(prefs.GetInt("Best", 7), 3);
    EXPECT_TRUE(prefs.HasKey("Best"));
    // A prefix and a trailing space are other keys: the match is exact.
    EXPECT_FALSE(prefs.HasKey("Bes"));
    EXPECT_FALSE(prefs.HasKey("Best "));
}

TEST_F(PrefsTest, MissingFileIsAnEmptyStoreAndIsNotCreatedByOpening) {
    Prefs prefs(log_.log);
    prefs.Open(path_);

    EXPECT_TRUE(prefs.Values().empty());
    EXPECT_EQ(prefs.Path(), path_);
    EXPECT_TRUE(log_.errors.empty());
    EXPECT_TRUE(log_.infos.empty());
    EXPECT_FALSE(fs::exists(path_));
}

// Reads see each change at once; the file gets them all together, at the save.
TEST_F(PrefsTest, ChangesReachTheFileTogetherAtTheSave) {
    Prefs prefs(log_.log);
    prefs.Open(path_);

    prefs.SetInt("Score1", 2);
    prefs.SetInt("Score2", 1);
    prefs.SetInt("LoadCount", 3);
    EXPECT_EQ(prefs.GetInt("Score2"), 1);
    EXPECT_FALSE(fs::exists(path_));
    prefs.Save();
    EXPECT_EQ(ReloadedValues(), (Values{{"LoadCount", 3}, {"Score1", 2}, {"Score2", 1}}));

    prefs.SetInt("Score1", -4);
    prefs.DeleteKey("Score2");
    prefs.DeleteKey("never set");
    EXPECT_FALSE(prefs.HasKey("Score2"));
    // The file still shows the last save: the new score and the deletion wait in memory until
    // Save.
    EXPECT_EQ(ReloadedValues(), (Values{{"LoadCount", 3}, {"Score1", 2}, {"Score2", 1}}));
    prefs.Save();
    EXPECT_EQ(ReloadedValues(), (Values{{"LoadCount", 3}, {"Score1", -4}}));

    prefs.DeleteAll();
    EXPECT_TRUE(prefs.Values().empty());
    prefs.Save();
    EXPECT_TRUE(ReloadedValues().empty());
    EXPECT_TRUE(log_.errors.empty());
}

// A duel's point, as a game makes it in one frame: what the file holds while the frame runs, and
// what the next scene finds when it loads.
class PointScorer : public Component {
public:
    // Must be set before the first frame, because OnFrame writes through it unchecked.
    std::string* fileDuringTheFrame = nullptr;
    void OnFrame() override {
        prefs().SetInt("Score1", 7);
        prefs().SetInt("LoadCount", 13);
        *fileDuringTheFrame = ReadText(prefs().Path());
        prefs().DeleteKey("Score2");
        engine().LoadScene("next");
    }
};

TEST_F(PrefsTest, AFramesChangesAreSavedTogetherAtItsEndBeforeTheNextSceneLoads) {
    WriteText(path_, std::string(kHeader) + "LoadCount=12\nScore1=6\nScore2=5\n");
    const std::string before = ReadText(path_);
    std::string duringTheFrame;
    Values seenByTheNextScene;
    TestWorld world([&](Scene& scene) {
        scene.CreateObject("manager").AddComponent<PointScorer>().fileDuringTheFrame = &duringTheFrame;
    });
    // Reads the file through a separate store while the next scene is built. Asking the engine's
    // own store would give the new values even if they had not reached the disk.
    world.AddScene("next", [&](Scene& scene) {
        CapturedLog reader;
        Prefs prefs(reader.log);
        prefs.Open(scene.engine().prefs().Path());
        seenByTheNextScene = prefs.Values();
    });
    world.Start("main");
    // The engine exists only after Start, and the store must have its path before the first frame
    // runs OnFrame.
    world.engine->prefs().Open(path_);

    // This one frame covers the changes, the save at its end and the load of the next scene.
    world.Frames(1);

    EXPECT_EQ(duringTheFrame, before) << "nothing of a frame is saved before its end";
    // Score2 was in the file at the start, so its absence shows that the deletion was saved with
    // the two new values.
    EXPECT_EQ(seenByTheNextScene, (Values{{"LoadCount", 13}, {"Score1", 7}}));
    EXPECT_EQ(ReloadedValues(), (Values{{"LoadCount", 13}, {"Score1", 7}}));
}

// A store given up without a save (its owner ends) still saves what it was told.
TEST_F(PrefsTest, ChangesNotYetSavedAreSavedWhenTheStoreEnds) {
    {
        Prefs prefs(log_.log);
        prefs.Open(path_);
        // No Save follows; the end of this block destroys the store, and that writes the value.
        prefs.SetInt("Level", 3);
    }
    EXPECT_EQ(ReloadedValues(), (Values{{"Level", 3}}));
}

// Another process's save is read at the next look, under this store's changes not yet saved.
TEST_F(PrefsTest, ASaveByAnotherProcessIsNoticedUnderTheChangesNotYetSaved) {
    Prefs mine(log_.log);
    mine.Open(path_);
    mine.SetInt("Best", 999999);
    mine.SetInt("Coins", 1);
    mine.Save();

    Prefs other(log_.log);
    // This store starts from Best 999999 and Coins 1, so its save changes Best, adds Level and
    // carries Coins along.
    other.Open(path_);
    other.SetInt("Best", 5000);
    other.SetInt("Level", 7);
    other.Save();
    mine.SetInt("Coins", 2);
    EXPECT_EQ(mine.GetInt("Best"), 999999) << "nothing is read before the look";

    // Best was already saved here, so the file's 5000 replaces 999999. Coins 2 is still unsaved
    // and covers the file's 1. Level is new and comes from the file.
    mine.NoticeOtherSaves();
    EXPECT_EQ(mine.Values(), (Values{{"Best", 5000}, {"Coins", 2}, {"Level", 7}}));
    mine.Save();
    EXPECT_EQ(ReloadedValues(), (Values{{"Best", 5000}, {"Coins", 2}, {"Level", 7}}));
    EXPECT_TRUE(log_.errors.empty());
}

TEST_F(PrefsTest, OpeningAnotherFileReplacesTheStore) {
    Prefs prefs(log_.log);
    prefs.Open(path_);
    prefs.SetInt("Level", 4);

    // Level was not saved explicitly, yet it is found when the first path is opened again:
    // switching files writes out the pending change first.
    prefs.Open(dir_ / "other");
    EXPECT_TRUE(prefs.Values().empty());

    prefs.Open(path_);
    EXPECT_EQ(prefs.GetInt("Level"), 4);
}

TEST_F(PrefsTest, AnyKeyAndValueRoundTripsThroughTheFile) {
    // Many of these keys collide with the file format: the separator, line breaks, the escape
    // character, the header text, bytes that are not UTF-8 and the empty key. The key with a nul
    // gives its length, 3 + 1 + 4 = 8, because a plain C string would end after three characters.
    const Values entries = {
        {"", 1},
        {" ", 2},
        {" leading and trailing ", 3},
        {"a=b", 4},
        {"=", 5},
        {"tab\there", 6},
        {"new\nline", 7},
        {"carriage\rreturn", 8},
        {"%41", 9},
        {"%", 10},
        {"back\\slash", 11},
        {"caf\xc3\xa9 \xe6\x97\xa5\xe6\x9c\xac", 12},
        {"\xff\xfe not UTF-8", 13},
        {std::string("nul\0byte", 8), 14},
        {"\x7f\x01", 15},
        {"minigames-prefs 1", 16},
        {std::string(1000, 'k'), 17},
        {"min", INT_MIN},
        {"max", INT_MAX},
        {"zero", 0},
    };
    {
        Prefs writer(log_.log);
        writer.Open(path_);
        for (const auto& [key, value] : entries) writer.SetInt(key, value);
        writer.Save();
    }
    EXPECT_TRUE(log_.errors.empty());
    EXPECT_EQ(ReloadedValues(), entries);
}

TEST_F(PrefsTest, CreatesMissingDirectories) {
    // Changes the member itself, so that ReloadedValues reads the same nested file.
    path_ = dir_ / "a" / "b" / "prefs";
    Prefs prefs(log_.log);
    prefs.Open(path_);

    prefs.SetInt("highscore", 12);
    prefs.Save();

    EXPECT_TRUE(log_.errors.empty());
    EXPECT_EQ(ReloadedValues(), (Values{{"highscore", 12}}));
}

TEST_F(PrefsTest, NoChangeWritesNothing) {
    Prefs prefs(log_.log);
    prefs.Open(path_);
    prefs.SetInt("kills", 5);
    prefs.Save();
    // With the file gone, any write would show, because the file would come back.
    fs::remove(path_);

    // Setting the value a key already has and deleting a key that is absent both count as no
    // change.
    prefs.SetInt("kills", 5);
    prefs.DeleteKey("headshoot");
    prefs.Save();
    EXPECT_FALSE(fs::exists(path_));

    prefs.SetInt("kills", 6);
    prefs.Save();
    EXPECT_EQ(ReloadedValues(), (Values{{"kills", 6}}));
}

TEST_F(PrefsTest, EmptyPathKeepsTheStoreInMemory) {
    Prefs prefs(log_.log);
    prefs.Open({});

    prefs.SetInt("Level", 2);
    prefs.SetInt("Best", 9);
    prefs.DeleteKey("Best");

    EXPECT_EQ(prefs.Values(), (Values{{"Level", 2}}));
    EXPECT_TRUE(prefs.Path().empty());
    EXPECT_TRUE(log_.errors.empty());
}

struct DamagedCase {
    const char* name;
    std::string content;
    Values survivors;
    const char* where;  // expected in the error line
};

std::string WithHeader(std::string_view entries) { return std::string(kHeader) + std::string(entries); }

TEST_F(PrefsTest, DamagedFileLogsOneErrorAndKeepsEveryReadableEntry) {
    // An entry is kept only if its whole line is well formed. 2147483647 fits an int, one more
    // does not. The unterminated "b=12" is dropped, as it could be the start of a longer number.
    // Hex digits must be upper case: ok%41 gives okA, while k%4a is refused. Of two lines with one
    // key, the first wins. The strings with nul bytes give their lengths, 10 and 9, and "\x7f" is
    // split from "ELF" because E would be read as another hex digit.
    const std::vector<DamagedCase> cases = {
        {"empty file", "", {}, "line 1"},
        {"foreign file", "hello\na=1\n", {}, "line 1"},
        {"unknown version", "minigames-prefs 2\na=1\n", {}, "line 1"},
        {"header without newline", "minigames-prefs 1", {}, "line 1"},
        {"binary file",
         std::string("\x7f"
                     "ELF\x02\x01\0\0\n\xff",
                     10),
         {},
         "line 1"},
        {"line without '='", WithHeader("a=1\nbroken\nb=2\n"), {{"a", 1}, {"b", 2}}, "line 3"},
        {"number out of range",
         WithHeader("a=2147483648\nb=-2147483649\nc=2147483647\nd=-2147483648\n"),
         {{"c", INT_MAX}, {"d", INT_MIN}},
         "line 2"},
        {"not a number", WithHeader("ok=1\na=12x\nb=\nc= 3\nd=+4\ne=0x5\nf=-\n"), {{"ok", 1}}, "line 3"},
        {"bad escapes", WithHeader("k%4=1\nk%zz=2\nk%=3\nk%4a=4\nok%41=5\n"), {{"okA", 5}}, "line 2"},
        {"unescaped bytes", WithHeader("sp ace=1\n\xc3\xa9=2\ntab\t=3\nok=4\n"), {{"ok", 4}}, "line 2"},
        {"truncated last line", WithHeader("a=1\nb=12"), {{"a", 1}}, "line 3"},
        {"junk in the middle",
         WithHeader("a=1\n") + std::string("\0\xff\x01\n\x80\x80=\x90\n", 9) + "b=2\n",
         {{"a", 1}, {"b", 2}},
         "line 3"},
        {"windows line ends", WithHeader("a=1\r\nb=2\n"), {{"b", 2}}, "line 2"},
        {"duplicate key", WithHeader("a=1\na=2\nb=3\n"), {{"a", 1}, {"b", 3}}, "line 3"},
    };
    for (const DamagedCase& test : cases) {
        SCOPED_TRACE(test.name);
        WriteText(path_, test.content);
        // A new log for each case makes the count of one error hold for this file alone.
        CapturedLog log;
        Prefs prefs(log.log);

        prefs.Open(path_);

        EXPECT_EQ(prefs.Values(), test.survivors);
        // Stops here on a wrong count, before errors[0] could be read from an empty vector.
        ASSERT_EQ(log.errors.size(), 1u);
        EXPECT_NE(log.errors[0].find(path_.string()), std::string::npos) << log.errors[0];
        EXPECT_NE(log.errors[0].find(test.where), std::string::npos) << log.errors[0];
        EXPECT_EQ(ReadText(path_), test.content) << "loading must leave the file as it is";
    }
}

TEST_F(PrefsTest, GoodFileLoadsWithoutLogging) {
    // Covers the unusual but valid forms: an empty key, a negative value and %25, which is read as
    // a percent sign.
    WriteText(path_, WithHeader("=0\nBest=10\nLevel=-3\n%25=1\n"));
    Prefs prefs(log_.log);

    prefs.Open(path_);

    EXPECT_EQ(prefs.Values(), (Values{{"", 0}, {"%", 1}, {"Best", 10}, {"Level", -3}}));
    EXPECT_TRUE(log_.errors.empty());
    EXPECT_TRUE(log_.infos.empty());
}

TEST_F(PrefsTest, DamagedFileIsCopiedAsideOnceBeforeItIsReplaced) {
    const std::string damaged = WithHeader("a=1\nbroken\n");
    const fs::path copy = dir_ / "prefs.damaged";
    WriteText(path_, damaged);
    Prefs prefs(log_.log);
    prefs.Open(path_);
    // Opening alone makes no copy; the copy is due only when a save is about to replace the
    // damaged file.
    EXPECT_FALSE(fs::exists(copy));

    prefs.SetInt("b", 2);
    prefs.Save();
    EXPECT_EQ(ReadText(copy), damaged);
    EXPECT_EQ(ReloadedValues(), (Values{{"a", 1}, {"b", 2}}));

    // The file is well formed by now, so this save has nothing to put aside.
    prefs.SetInt("b", 3);
    prefs.Save();
    EXPECT_EQ(ReadText(copy), damaged) << "the copy must not be replaced by the repaired file";
    EXPECT_EQ(log_.errors.size(), 1u) << "only the load reports an error";
}

TEST_F(PrefsTest, UnreadableFileLogsOneError) {
    // A directory can be opened for reading on Linux, but reading from it fails with EISDIR, the
    // error expected below.
    fs::create_directory(path_);
    Prefs prefs(log_.log);

    prefs.Open(path_);

    EXPECT_TRUE(prefs.Values().empty());
    ASSERT_EQ(log_.errors.size(), 1u);
    EXPECT_NE(log_.errors[0].find(path_.string()), std::string::npos) << log_.errors[0];
    EXPECT_NE(log_.errors[0].find(ErrorText(EISDIR)), std::string::npos) << log_.errors[0];
}

// What creating a directory where a file is reports: libc++ before version 15 (the web build's)
// says EEXIST, as mkdir does; the others say ENOTDIR.
#if defined(_LIBCPP_VERSION) && _LIBCPP_VERSION < 15000
constexpr int kFileInTheWayOfADirectory = EEXIST;
#else
constexpr int kFileInTheWayOfADirectory = ENOTDIR;
#endif

struct UnwritableCase {
    const char* name;
    // A plain function pointer, so the lambdas below cannot capture and get the directory as an
    // argument.
    void (*arrange)(const fs::path& dir);
    fs::path prefsPath;  // relative to the test directory
    int error;
};

TEST_F(PrefsTest, FailedSaveIsLoggedAndTheValueIsKept) {
    // In the first case the directory to be made is itself the file, and the error for that
    // depends on the standard library. In the second the path leads through the file, which is
    // ENOTDIR everywhere.
    std::vector<UnwritableCase> cases = {
        {"parent is a file", [](const fs::path& dir) { WriteText(dir / "file", "x"); }, "file/prefs",
         kFileInTheWayOfADirectory},
        {"parent of parent is a file", [](const fs::path& dir) { WriteText(dir / "file", "x"); },
         "file/sub/prefs", ENOTDIR},
        {"prefs path is a directory",
         [](const fs::path& dir) { fs::create_directories(dir / "prefs" / "inside"); }, "prefs", EISDIR},
    };
    if (::geteuid() != 0) {  // permissions do not stop root
        cases.push_back({"read-only directory",
                         [](const fs::path& dir) {
                             fs::create_directory(dir / "ro");
                             // Without the write permission the directory can be entered and
                             // listed, but no file can be created in it.
                             fs::permissions(dir / "ro", fs::perms::owner_read | fs::perms::owner_exec);
                         },
                         "ro/prefs", EACCES});
    }
    for (const UnwritableCase& test : cases) {
        SCOPED_TRACE(test.name);
        // Each case starts from an empty directory, because what the last one arranged, such as
        // "file", would get in the way of the next.
        fs::remove_all(dir_);
        fs::create_directory(dir_);
        test.arrange(dir_);
        const fs::path path = dir_ / test.prefsPath;
        CapturedLog log;
        Prefs prefs(log.log);
        prefs.Open(path);
        log.errors.clear();  // a read error, if any, is not the point here

        prefs.SetInt("score", 5);
        prefs.Save();

        // A failed save does not roll back memory: the game goes on with the new value.
        EXPECT_EQ(prefs.GetInt("score"), 5);
        ASSERT_EQ(log.errors.size(), 1u);
        EXPECT_NE(log.errors[0].find(path.string()), std::string::npos) << log.errors[0];
        EXPECT_NE(log.errors[0].find(ErrorText(test.error)), std::string::npos) << log.errors[0];
        EXPECT_TRUE(TemporaryFilesIn(dir_).empty());

        // Setting 6 and deleting the key are two more failed saves, so the one line from above
        // grows to three.
        prefs.SetInt("score", 6);
        prefs.Save();
        prefs.DeleteKey("score");
        prefs.Save();
        EXPECT_FALSE(prefs.HasKey("score"));
        EXPECT_EQ(log.errors.size(), 3u) << "each failed save logs its own line";
    }
}

#ifndef __EMSCRIPTEN__  // a page, or node running the web build, has no other processes
// The child sets "n" and "m" to the same increasing value and saves them together, for ever. It
// writes one byte to `readyFd` after its first save.
[[noreturn]] void CountUntilKilled(const fs::path& path, int readyFd) {
    Log log;
    Prefs prefs(log);
    prefs.Open(path);
    // Goes on from the value in the file, so n rises from round to round; the parent's check
    // against lastN depends on that.
    int n = prefs.GetInt("n");
    for (;;) {
        ++n;
        prefs.SetInt("n", n);
        prefs.SetInt("m", n);
        prefs.Save();
        if (readyFd >= 0) {
            // Written after the first complete save, so the byte tells the parent that n has gone
            // up by at least one. _exit leaves the forked copy without running the test program's
            // exit handlers.
            if (::write(readyFd, "r", 1) != 1) ::_exit(2);
            ::close(readyFd);
            // Keeps later turns of the loop from writing to the closed descriptor.
            readyFd = -1;
        }
    }
}

// Starts a counting child and returns its pid once it has saved at least once.
pid_t StartCountingChild(const fs::path& path) {
    // The pipe carries the child's ready signal. Each side closes the end it does not use, so if
    // the child dies early, the parent's read ends with 0 and does not wait for ever.
    int ready[2];
    if (::pipe(ready) != 0) return -1;
    const pid_t child = ::fork();
    if (child == 0) {
        ::prctl(PR_SET_PDEATHSIG, SIGKILL);  // never outlive a crashed test
        ::close(ready[0]);
        CountUntilKilled(path, ready[1]);
    }
    ::close(ready[1]);
    char byte = 0;
    const bool started = child > 0 && ::read(ready[0], &byte, 1) == 1;
    ::close(ready[0]);
    // The check for child > 0 matters: after a failed fork child is -1, and kill with -1 signals
    // every process the user may signal.
    if (!started && child > 0) {
        ::kill(child, SIGKILL);
        ::waitpid(child, nullptr, 0);
        return -1;
    }
    return child;
}

TEST_F(PrefsTest, KillDuringSavesLeavesAConsistentFile) {
    // A big store makes every save long, so that kills land inside saves.
    constexpr int kPadding = 2000;
    std::string text(kHeader);
    for (int i = 0; i < kPadding; ++i) text += "pad" + std::to_string(i) + "=" + std::to_string(i) + "\n";
    WriteText(path_, text);

    int lastN = 0;
    constexpr int kRounds = 30;
    // The delays run from 300 to 6299 microseconds in a scattered order: 300, 2077, 3854, 5631,
    // then 300 + 7108 % 6000 = 1408.
    for (int round = 0; round < kRounds; ++round) {
        // Spread the kills over the phases of the child's save cycle.
        const int delayUs = 300 + (round * 1777) % 6000;
        SCOPED_TRACE("round " + std::to_string(round) + ", kill after " + std::to_string(delayUs) + " us");
        const pid_t child = StartCountingChild(path_);
        ASSERT_GT(child, 0);
        std::this_thread::sleep_for(std::chrono::microseconds(delayUs));
        ::kill(child, SIGKILL);
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        // Shows that the child was still counting when the signal came and had not exited by
        // itself.
        ASSERT_TRUE(WIFSIGNALED(status));

        CapturedLog log;
        Prefs prefs(log.log);
        prefs.Open(path_);

        ASSERT_TRUE(log.errors.empty()) << log.errors.front();
        // The 2000 padding entries plus n and m.
        ASSERT_EQ(prefs.Values().size(), kPadding + 2u);
        ASSERT_EQ(prefs.GetInt("pad1999", -1), 1999);
        const int n = prefs.GetInt("n");
        const int m = prefs.GetInt("m");
        ASSERT_EQ(n, m) << "a save was cut in half";
        // The child reported a complete save before it was killed, so n is at least lastN + 1.
        ASSERT_GT(n, lastN) << "a completed save was lost";
        lastN = n;
    }
}

// Writers that share one store, each in its own process and, where the machine allows, in a process-id
// namespace of its own, where every one of them is process 1: their saves never leave a reader a
// part of a store, and none drops another's keys.
class SharedStore : public PrefsTest, public ::testing::WithParamInterface<bool> {};

constexpr int kWriters = 4;
constexpr int kKeysPerWriter = 150;

[[noreturn]] void WriteKeys(const fs::path& path, int writer) {
    Log log;
    Prefs prefs(log);
    prefs.Open(path);
    for (int n = 0; n < kKeysPerWriter; ++n) {
        // The writer's number is part of the key, from w0_0 to w3_149, so no two writers set the
        // same key. Saving after each key makes the writers' saves overlap as much as possible.
        prefs.SetInt("w" + std::to_string(writer) + "_" + std::to_string(n), n);
        prefs.Save();
    }
    ::_exit(0);
}

// A child that runs the writer, in a new process-id namespace when asked. -1 when that is refused.
pid_t StartWriter(const fs::path& path, int writer, bool ownNamespace) {
    int ready[2];
    if (::pipe(ready) != 0) return -1;
    const pid_t child = ::fork();
    if (child == 0) {
        ::prctl(PR_SET_PDEATHSIG, SIGKILL);
        ::close(ready[0]);
        // Despite its name this holds the answer for the parent: 'n' when the namespace was
        // refused, otherwise 'y'. unshare is called only when a namespace is wanted.
        const char refused = ownNamespace && ::unshare(CLONE_NEWPID) != 0 ? 'n' : 'y';
        if (::write(ready[1], &refused, 1) != 1 || refused == 'n') ::_exit(3);
        ::close(ready[1]);
        if (!ownNamespace) WriteKeys(path, writer);
        // unshare with CLONE_NEWPID does not move the caller; only children forked afterwards are
        // in the new namespace, so the writer needs a second fork.
        const pid_t inner = ::fork();  // process 1 of the new namespace
        if (inner == 0) WriteKeys(path, writer);
        // The process in between waits for the writer and passes on its exit status, so the test
        // can wait for this one pid and know that the writer has ended.
        int status = 0;
        ::waitpid(inner, &status, 0);
        ::_exit(WIFEXITED(status) ? WEXITSTATUS(status) : 4);
    }
    ::close(ready[1]);
    char answer = 'n';
    const bool started = child > 0 && ::read(ready[0], &answer, 1) == 1 && answer == 'y';
    ::close(ready[0]);
    // A refused child exits by itself, so it only has to be reaped, not killed.
    if (!started && child > 0) ::waitpid(child, nullptr, 0);
    return started ? child : -1;
}

TEST_P(SharedStore, WritersNeverShowAReaderAPartOfAStoreNorDropEachOthersKeys) {
    const bool ownNamespaces = GetParam();
    std::vector<pid_t> writers;
    for (int i = 0; i < kWriters; ++i) {
        const pid_t writer = StartWriter(path_, i, ownNamespaces);
        if (writer < 0) {
            // Writers already started must end first, because the teardown removes the directory
            // they write to.
            for (pid_t started : writers) ::waitpid(started, nullptr, 0);
            GTEST_SKIP() << "process-id namespaces need root (unshare)";
        }
        writers.push_back(writer);
    }
    int reads = 0;
    int badReads = 0;
    // Reads the store over and over while the writers run. `running` is settled before the read,
    // so one more read takes place after the last writer has ended.
    for (bool running = true; running;) {
        running = false;
        for (pid_t& writer : writers) {
            // With WNOHANG, 0 means still running. A writer that ended gives its pid once and -1
            // on later calls, and neither counts as running.
            if (writer > 0 && ::waitpid(writer, nullptr, WNOHANG) == 0) running = true;
        }
        // There is no file before the first save; `continue` still tests `running`, so the loop
        // ends if no writer is left.
        if (!fs::exists(path_)) continue;
        CapturedLog reader;
        Prefs prefs(reader.log);
        prefs.Open(path_);
        ++reads;
        badReads += reader.errors.empty() ? 0 : 1;
    }
    EXPECT_EQ(badReads, 0) << "of " << reads << " reads";
    const Values values = ReloadedValues();
    // 4 writers with 150 keys each make 600. Fewer would mean that a save replaced the file
    // without the keys others had added since.
    EXPECT_EQ(values.size(), static_cast<std::size_t>(kWriters * kKeysPerWriter)) << "every writer's keys";
    EXPECT_TRUE(TemporaryFilesIn(dir_).empty());
}

INSTANTIATE_TEST_SUITE_P(Processes, SharedStore, ::testing::Values(false, true), [](const auto& info) {
    return info.param ? "in_namespaces_of_their_own" : "side_by_side";
});
#endif

// Whoever may write the store's directory may plant links and leftovers there: a save never writes
// through a link, replaces a linked store's target and keeps the store's mode.
TEST_F(PrefsTest, ASaveWritesThroughNoPlantedLinkAndKeepsTheStoresPlaceAndMode) {
    // Stands for a file outside the store; if a save followed a planted link, this text would be
    // overwritten.
    const fs::path victim = dir_ / "victim";
    WriteText(victim, "precious");
    fs::create_directory(dir_ / "real");
    // The links take names that a temporary file or a damaged copy might get, both beside the link
    // to the store and beside its target.
    for (const std::string& planted :
         {std::string("prefs.tmp.1"), "prefs.tmp." + std::to_string(::getpid()),
          "real/prefs.tmp." + std::to_string(::getpid()), std::string("prefs.damaged")})
        fs::create_symlink(victim, dir_ / planted);
    const fs::path target = dir_ / "real" / "prefs";
    // Damaged on purpose, so that the save below also has to make its copy.
    WriteText(target, WithHeader("a=1\nbroken\n"));
    // A mode that a newly created file would not normally have, so the check at the end shows that
    // it was carried over.
    fs::permissions(target, fs::perms::owner_read);
    const fs::path link = dir_ / "prefs";
    fs::create_symlink(target, link);
    WriteText(dir_ / "real" / "prefs.tmp.left", "a killed save's");

    Prefs prefs(log_.log);
    prefs.Open(link);
    // Opening already removes the leftover, and looks for it beside the link's target, not beside
    // the link.
    EXPECT_FALSE(fs::exists(dir_ / "real" / "prefs.tmp.left"))
        << "the leftover of the store's own naming goes";
    prefs.SetInt("b", 2);
    prefs.Save();

    EXPECT_EQ(ReadText(victim), "precious");
    EXPECT_TRUE(fs::is_symlink(link)) << "the link stays and leads to the saved store";
    EXPECT_EQ(ReadText(link), WithHeader("a=1\nb=2\n"));
    EXPECT_EQ(fs::status(target).permissions() & fs::perms::all, fs::perms::owner_read);
    // The copy also goes beside the target; the same name beside the link is one of the planted
    // links.
    EXPECT_EQ(ReadText(dir_ / "real" / "prefs.damaged"), WithHeader("a=1\nbroken\n"));
}

TEST_F(PrefsTest, EachDamagedStoreIsKeptBesideTheOnesBefore) {
    // Each round damages the file anew with another value of a, and the store's end at the close
    // of the round saves b and so makes the copy. The names taken are prefs.damaged, then .1, then
    // .2, and the value of a tells which copy came from which round.
    for (int damage = 0; damage < 3; ++damage) {
        WriteText(path_, WithHeader("a=" + std::to_string(damage) + "\nbroken\n"));
        Prefs prefs(log_.log);
        prefs.Open(path_);
        prefs.SetInt("b", damage);
    }
    EXPECT_EQ(ReadText(dir_ / "prefs.damaged"), WithHeader("a=0\nbroken\n"));
    EXPECT_EQ(ReadText(dir_ / "prefs.damaged.1"), WithHeader("a=1\nbroken\n"));
    EXPECT_EQ(ReadText(dir_ / "prefs.damaged.2"), WithHeader("a=2\nbroken\n"));
}

// Sets or unsets an environment variable for the life of the object.
class ScopedEnv {
public:
    ScopedEnv(const char* name, const char* value) : name_(name) {
        // Copied into a string before the variable changes, because setenv may invalidate the
        // pointer that getenv returned.
        if (const char* old = std::getenv(name)) old_ = old;
        // A null value unsets the variable, which is not the same as setting it to an empty
        // string.
        if (value != nullptr) {
            ::setenv(name, value, 1);
        } else {
            ::unsetenv(name);
        }
    }
    ~ScopedEnv() {
        if (old_) {
            ::setenv(name_, old_->c_str(), 1);
        } else {
            ::unsetenv(name_);
        }
    }
    ScopedEnv(const ScopedEnv&) = delete;
    ScopedEnv& operator=(const ScopedEnv&) = delete;

private:
    // Only the pointer is kept, so the name must outlive the object; the callers pass literals.
    const char* name_;
    // Empty when the variable did not exist, so that the destructor removes it again and does not
    // leave it set to "".
    std::optional<std::string> old_;
};

struct DefaultPathCase {
    const char* xdgDataHome;  // nullptr: unset
    const char* home;         // nullptr: unset
    fs::path expected;
};

TEST(PrefsDefaultPath, FollowsTheXdgBaseDirectoryRules) {
    // An absolute XDG_DATA_HOME wins, even without HOME. Unset, empty or relative, it gives way to
    // .local/share under HOME. If HOME is also unset or relative, the result is an empty path,
    // with which a store stays in memory.
    const std::vector<DefaultPathCase> cases = {
        {"/data", "/home/u", "/data/minigames/prefs"},
        {"/data/", "/home/u", "/data/minigames/prefs"},
        {nullptr, "/home/u", "/home/u/.local/share/minigames/prefs"},
        {"", "/home/u", "/home/u/.local/share/minigames/prefs"},
        {"relative/data", "/home/u", "/home/u/.local/share/minigames/prefs"},
        {"/data", nullptr, "/data/minigames/prefs"},
        {nullptr, nullptr, ""},
        {nullptr, "relative/home", ""},
    };
    for (const DefaultPathCase& test : cases) {
        SCOPED_TRACE(std::string("XDG_DATA_HOME=") + (test.xdgDataHome ? test.xdgDataHome : "(unset)") +
                     " HOME=" + (test.home ? test.home : "(unset)"));
        // Both variables are restored at the end of each turn, so no case sees the settings of
        // another.
        const ScopedEnv xdg("XDG_DATA_HOME", test.xdgDataHome);
        const ScopedEnv home("HOME", test.home);

        // Compared in normal form, so a doubled slash after "/data/" would not count as a
        // difference.
        EXPECT_EQ(Prefs::DefaultPath().lexically_normal(), test.expected);
    }
}

}  // namespace
}  // namespace engine
