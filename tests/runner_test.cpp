/*
 * Runs the games without a window, from command line arguments to trace, and checks the exit
 * status, the trace lines and the error text. The RunnerTest fixture supplies a directory and a
 * filled scene registry, and its Run method writes a script, parses the options and returns the
 * output split into lines. The trace is compared as text, by substring; two helpers read a
 * widget's rectangle out of a dump so that a second run can press it. Tests about input and store
 * paths call RunHeadless themselves, because Run adds a prefs path of its own. The Options tests
 * stop at parsing and seeding and run no scene.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "app/headless.h"
#include "app/options.h"
#include "app/pack.h"
#include "engine/core/scene_registry.h"

namespace {

// What one headless run left behind. A status of 0 means that it ran and 2 that its input was
// refused; lines holds the output stream, one trace record each, and errors the whole error
// stream.
struct RunResult {
    int status;
    std::vector<std::string> lines;
    std::string errors;
};

// GoogleTest builds a new fixture for each test, so the registry is filled afresh each time. Runs
// within one test share the directory and with it the prefs file, so progress stored by one can be
// seen by the next.
class RunnerTest : public ::testing::Test {
protected:
    std::filesystem::path dir;
    engine::SceneRegistry registry;

    void SetUp() override {
        // The test's name is part of the path, which keeps tests apart when they run side by side,
        // as TearDown deletes the whole directory.
        dir = std::filesystem::temp_directory_path() /
              ("runner_test_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "_" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::create_directories(dir);
        app::RegisterPack(registry);
    }
    void TearDown() override { std::filesystem::remove_all(dir); }

    // Runs one scene with the given arguments. An empty script means no --input at all, so such a
    // run needs --frames or a refusal to end it. The prefs path always points into the test's
    // directory. A parse error is reported with EXPECT and not ASSERT, since ASSERT cannot be used
    // in a function that returns a value.
    RunResult Run(std::vector<std::string> arguments, const std::string& script = "") {
        if (!script.empty()) {
            // The stream is a temporary, so the file is flushed and closed at the end of this
            // statement, before the run opens it.
            std::ofstream(dir / "script.txt") << script;
            arguments.push_back("--input");
            arguments.push_back((dir / "script.txt").string());
        }
        arguments.push_back("--prefs");
        arguments.push_back((dir / "prefs").string());
        const app::ParsedOptions parsed = app::ParseOptions(arguments);
        EXPECT_TRUE(parsed.error.empty()) << parsed.error;
        std::ostringstream out;
        std::ostringstream err;
        const int status = app::RunHeadless(parsed.options, registry, out, err);
        RunResult result{status, {}, err.str()};
        std::istringstream lines(out.str());
        for (std::string line; std::getline(lines, line);) result.lines.push_back(line);
        return result;
    }
};

bool Contains(const std::string& text, const std::string& part) {
    return text.find(part) != std::string::npos;
}

}  // namespace

// The numbers follow from the waits. Frames 1 to 11 count to 11 and the call adds 100, so the
// first dump shows 111. Press and release both come before the next frame and still make a click,
// which resets the counter. "wait 1s" is 60 frames, so the run ends at frame 71 with the counter
// at 60. The script dumps once; the last line is the dump that a run makes at its end.
TEST_F(RunnerTest, PlaysAScriptAndTracesLoadsLogsAndDumps) {
    const RunResult run = Run({"--headless", "--scene", "fixture"},
                              "# a short session\n"
                              "wait 10\n"
                              "call Ticker.Add 100\n"
                              "wait 1\n"
                              "dump\n"
                              "press 640 144  # the reset button\n"
                              "release 640 144\n"
                              "wait 1s\n");
    ASSERT_EQ(run.status, 0) << run.errors;
    ASSERT_GE(run.lines.size(), 4u);
    EXPECT_EQ(run.lines[0], R"({"frame":0,"scene":"fixture","index":-1})");
    EXPECT_TRUE(Contains(run.lines[1], R"("frame":11,"dump")")) << run.lines[1];
    EXPECT_TRUE(Contains(
        run.lines[1],
        R"({"path":"canvas/counterText","active":true,"position":[0,0,0],"widget":"text","rect":[373.3333,326.66666,533.3334,66.66667],"text":"Frames: 111","color":[1,1,1,1]})"))
        << run.lines[1];
    EXPECT_TRUE(Contains(run.lines[2], R"({"frame":61,"level":"info","message":"second 1"})"))
        << run.lines[2];
    const std::string& last = run.lines.back();
    EXPECT_TRUE(Contains(last, R"("frame":71,"dump")"));
    EXPECT_TRUE(Contains(last, R"("text":"Frames: 60")")) << "the click reset the counter and it ran on";
    EXPECT_TRUE(Contains(last, R"("color":[1,0.9,0.1,1])")) << "the press turned it yellow";
}

// Two frames are waited for and the call comes after them, so the run adds a third frame: 3
// counted and 100 added make 103.
TEST_F(RunnerTest, CommandsAfterTheLastWaitStillTakeEffect) {
    const RunResult run = Run({"--headless", "--scene", "fixture"}, "wait 2\ncall Ticker.Add 100\n");
    ASSERT_EQ(run.status, 0) << run.errors;
    EXPECT_TRUE(Contains(run.lines.back(), R"({"frame":3,"dump")")) << "one more frame for the call";
    EXPECT_TRUE(Contains(run.lines.back(), R"("text":"Frames: 103")")) << run.lines.back();
}

// --frames counts from the start of the run and not from the end of the script: the script uses 2
// frames and the last dump is at frame 5. The call loads index 0, the launcher itself, so the same
// scene is traced twice.
TEST_F(RunnerTest, FramesOptionRunsOnAfterTheScriptAndLoadsAreTraced) {
    const RunResult run = Run({"--headless", "--scene", "launcher", "--frames", "5"},
                              "call LoadScene.LoadMainGame 0\nwait 2\n");
    ASSERT_EQ(run.status, 0) << run.errors;
    EXPECT_EQ(run.lines[0], R"({"frame":0,"scene":"launcher","index":0})");
    EXPECT_EQ(run.lines[1], R"({"frame":1,"scene":"launcher","index":0})") << "reloaded after the frame";
    EXPECT_TRUE(Contains(run.lines.back(), R"({"frame":5,"dump":{"scene":"launcher")"));
}

std::string Repeated(std::string_view text, int times) {
    std::string repeated;
    for (int i = 0; i < times; ++i) repeated += text;
    return repeated;
}

TEST_F(RunnerTest, BadScriptsAndScenesAreRefusedWithStatus2) {
    struct Case {
        std::string script;
        std::string message;
    };
    const std::vector<Case> cases = {
        {"wait 1\njump 3\n", "script.txt:2: unknown command 'jump'"},
        {"press 1\n", "script.txt:1: usage: press|move|release X Y"},
        {"\n\nkey Banana down\n", "script.txt:3: key: unknown key 'Banana'"},
        {"key W sideways\n", "script.txt:1: key: the state must be 'down' or 'up'"},
        {"wait many\n", "script.txt:1: wait: 'many' is not a number of frames"},
        {"call Nobody.Nothing\n", "script.txt:1: call: no control operation is named 'Nobody.Nothing'"},
        {"axis Sideways 1\n", "script.txt:1: axis: unknown axis 'Sideways'"},
        // Waits that would never end.
        {"wait 2147483647\n", "script.txt:1: wait: '2147483647' is more than 10000000 frames"},
        {"wait 1e30s\n", "script.txt:1: wait: '1e30s' is longer than a day"},
        {"wait 3.4e38s\n", "script.txt:1: wait: '3.4e38s' is longer than a day"},
        // What a bad line echoes: control bytes escaped, and no more than about 80 characters.
        {"key \x1b[2J\x1b[31mRed down\n", "key: unknown key '\\x1b[2J\\x1b[31mRed'"},
        {std::string(1000, '\0') + "\n", "unknown command '" + Repeated("\\x00", 20) + "...'"},
        {"wait " + std::string(5000, '7') + "\n", "wait: '" + std::string(80, '7') + "...' is not a number"},
    };
    for (const Case& c : cases) {
        const RunResult run = Run({"--headless", "--scene", "fixture"}, c.script);
        EXPECT_EQ(run.status, 2) << c.script;
        EXPECT_TRUE(Contains(run.errors, c.message)) << run.errors;
        EXPECT_TRUE(run.lines.empty()) << "nothing runs with a bad script";
        // Holds for the script of 5000 digits as well, so the error must not grow with the input.
        EXPECT_LT(run.errors.size(), 200u);
    }
    const RunResult unknown = Run({"--headless", "--scene", "nowhere"});
    EXPECT_EQ(unknown.status, 2);
    EXPECT_TRUE(Contains(unknown.errors, "unknown scene 'nowhere'; known scenes: "));
    EXPECT_TRUE(Contains(unknown.errors, "archer, archer2, boxing, ")) << unknown.errors;
    EXPECT_TRUE(Contains(unknown.errors, ", launcher")) << unknown.errors;
    // The scene can still be run by name, as the tests above do; it is only left out of the list.
    EXPECT_FALSE(Contains(unknown.errors, "fixture")) << "the engine's test scene is not offered";
}

// A launch in the window without --seed plays a new game each time; a seed given is kept.
TEST(Options, EachWindowLaunchGetsASeedOfItsOwnUnlessOneIsGiven) {
    app::Options given;
    given.seed = 7;
    EXPECT_EQ(app::WithALaunchSeed(given).seed, 7u);
    // Two launches may draw the same seed by chance, so the test asks for more than one value
    // among the four and not for four different ones.
    std::set<unsigned> seeds;
    for (int launch = 0; launch < 4; ++launch) {
        const std::optional<unsigned> seed = app::WithALaunchSeed(app::Options{}).seed;
        ASSERT_TRUE(seed.has_value());
        seeds.insert(*seed);
    }
    EXPECT_GT(seeds.size(), 1u) << "four launches played the same game";
}

TEST(Options, BadOptionsGetAClearMessage) {
    // Each message is matched as a part of the error. 1e-45 rounds to the smallest positive float,
    // so a test for a value above zero alone would let it through; the lower limit of 0.0001
    // refuses it. 100000001 is one more than the highest frame count allowed, and --scene stands
    // last with no value after it.
    for (const auto& [arguments, message] : std::vector<std::pair<std::vector<std::string>, std::string>>{
             {{"--frames", "-3"}, "--frames needs a whole number"},
             {{"--dt", "0"}, "--dt needs a frame time"},
             {{"--dt", "1e-45"}, "--dt needs a frame time in seconds, 0.0001 to 1"},
             {{"--frames", "100000001"}, "--frames needs a whole number of frames, 0 to 100000000"},
             {{"--input", ""}, "--input needs a file"},
             {{"--screen", "wide"}, "--screen needs a size"},
             {{"--scene"}, "--scene needs a scene name"},
             {{"--refresh", "5"}, "--refresh needs a refresh rate in Hz, 10 to 1000"},
             {{"--refresh", "fast"}, "--refresh needs a refresh rate in Hz, 10 to 1000"},
             {{"--bogus"}, "unknown option '--bogus'"}}) {
        const app::ParsedOptions parsed = app::ParseOptions(arguments);
        EXPECT_TRUE(Contains(parsed.error, message)) << parsed.error;
    }
    const app::ParsedOptions good =
        app::ParseOptions({"--headless", "--screen", "800x600", "--mobile", "--seed", "3"});
    EXPECT_TRUE(good.error.empty());
    EXPECT_EQ(good.options.screenWidth, 800);
    EXPECT_TRUE(good.options.mobile);
}

namespace {

// The numbers of a dump's field, such as "rect":[x,y,w,h] of the object at a path.
std::vector<float> NumbersAfter(const std::string& dump, const std::string& path, const std::string& field) {
    const std::size_t object = dump.find("{\"path\":\"" + path + "\"");
    if (object == std::string::npos) return {};
    const std::size_t start = dump.find("\"" + field + "\":[", object);
    const std::size_t end = dump.find(']', start);
    // The list must close before the first brace that closes after the object's start. Otherwise
    // the field found belongs to a later object, and this one has none.
    if (start == std::string::npos || end > dump.find('}', object)) return {};
    std::vector<float> numbers;
    // Skips the field's name and four more characters: its two quotes, the colon and the bracket.
    // For "rect" that is 8, and the length is shortened by as much.
    std::istringstream in(dump.substr(start + field.size() + 4, end - start - field.size() - 4));
    for (std::string number; std::getline(in, number, ',');) numbers.push_back(std::stof(number));
    return numbers;
}

// Turns x, y, width and height into the "X Y" that a press or release command takes. A rect of
// 373.3, 326.7, 533.3, 66.7 has its centre at 640, 360. The list must hold four numbers.
std::string Centre(const std::vector<float>& rect) {
    return std::to_string(rect[0] + rect[2] / 2) + " " + std::to_string(rect[1] + rect[3] / 2);
}

}  // namespace

TEST_F(RunnerTest, EveryMiniGameShowsTheBackButtonAndTheLauncherDoesNot) {
    const RunResult game = Run({"--headless", "--scene", "quiz", "--frames", "2"});
    ASSERT_EQ(game.status, 0) << game.errors;
    const std::vector<float> rect = NumbersAfter(game.lines.back(), "backCanvas/backButton", "rect");
    ASSERT_EQ(rect.size(), 4u) << game.lines.back();
    // The middle of the screen is 640, 360, and y grows upwards, so a large y is near the top.
    EXPECT_LT(rect[0], 640) << "left half";
    EXPECT_GT(rect[1], 360) << "top half";
    EXPECT_TRUE(Contains(game.lines.back(), R"("path":"backCanvas/backButton","active":true)"));

    const RunResult launcher = Run({"--headless", "--scene", "launcher", "--frames", "2"});
    EXPECT_FALSE(Contains(launcher.lines.back(), "backButton")) << launcher.lines.back();
}

// The cricket's slow motion slows the engine-wide time; the back button pressed in the middle of
// it must not leave the launcher or the next mini-game slowed.
TEST_F(RunnerTest, TheBackButtonLeavesASlowMotionForTheLauncherAtNormalTime) {
    // A first run of one frame only finds out where the button is; the second run needs that place
    // in its script.
    const RunResult probe = Run({"--headless", "--scene", "cricket", "--frames", "1"});
    const std::vector<float> back = NumbersAfter(probe.lines.back(), "backCanvas/backButton", "rect");
    ASSERT_EQ(back.size(), 4u) << probe.lines.back();
    const RunResult run = Run({"--headless", "--scene", "cricket"},
                              "wait 1\n"
                              "call gameManager.PlayGame\n"
                              "wait 2.1s  # the first delivery slows time down\n"
                              "dump\n"
                              "press " +
                                  Centre(back) +
                                  "\n"
                                  "release " +
                                  Centre(back) +
                                  "\n"
                                  "wait 2\n"
                                  "dump\n"
                                  "call LoadScene.LoadMainGame 3\n"
                                  "wait 2\n"
                                  "dump\n");
    ASSERT_EQ(run.status, 0) << run.errors;
    std::vector<std::string> dumps;
    // Loads and logs are traced between the dumps, so the dumps are picked out by their content.
    // The script's three come first, in order, and the one made at the end of the run follows
    // them.
    for (const std::string& line : run.lines) {
        if (Contains(line, "\"dump\"")) dumps.push_back(line);
    }
    ASSERT_GE(dumps.size(), 3u);
    EXPECT_TRUE(Contains(dumps[0], R"("scene":"cricket")"));
    // The comma after the 1 makes this match a scale of exactly 1 and not one that merely starts
    // with that digit.
    EXPECT_FALSE(Contains(dumps[0], R"("time_scale":1,)")) << "in slow motion: " << dumps[0].substr(0, 160);
    EXPECT_TRUE(Contains(dumps[1], R"("scene":"launcher")")) << dumps[1].substr(0, 160);
    EXPECT_TRUE(Contains(dumps[1], R"("time_scale":1,"physics_period":0.02)"))
        << "normal pace and the normal step period: " << dumps[1].substr(0, 160);
    EXPECT_TRUE(Contains(dumps[2], R"("scene":"archer")")) << dumps[2].substr(0, 160);
    EXPECT_TRUE(Contains(dumps[2], R"("time_scale":1,)")) << dumps[2].substr(0, 160);
}

TEST_F(RunnerTest, APressOnTheBackButtonNeverReachesTheGame) {
    const RunResult probe = Run({"--headless", "--scene", "fixture", "--frames", "1"});
    const std::vector<float> back = NumbersAfter(probe.lines.back(), "backCanvas/backButton", "rect");
    ASSERT_EQ(back.size(), 4u);
    // The fixture turns its counter yellow at any press that reaches it.
    const RunResult run = Run({"--headless", "--scene", "fixture"},
                              "wait 1\npress " + Centre(back) + "\nwait 1\ndump\nrelease 1000 100\nwait 1\n");
    ASSERT_EQ(run.status, 0) << run.errors;
    // lines[0] is the scene's load, so the dump is lines[1]. The counter is still white although
    // the press came a frame earlier.
    EXPECT_TRUE(Contains(run.lines[1], R"("text":"Frames: 2","color":[1,1,1,1])")) << run.lines[1];
    EXPECT_TRUE(Contains(run.lines.back(), R"("scene":"fixture")")) << "released elsewhere: no leaving";
}

// A scripted run without a prefs file of its own plays with the store in memory: it must never
// overwrite a player's progress in the data directory.
TEST_F(RunnerTest, WithoutAPrefsFileAHeadlessRunLeavesThePlayersDataDirectoryAlone) {
    // Only the path is built and the directory is not made, so finding it at the end would mean
    // that the run had created it.
    const std::filesystem::path data = dir / "data";
    const char* previous = std::getenv("XDG_DATA_HOME");
    // The value is copied because setenv may invalidate the pointer that getenv returned. The
    // pointer itself is later only compared with null, which tells an unset variable from an empty
    // one.
    const std::string saved = previous ? previous : "";
    setenv("XDG_DATA_HOME", data.c_str(), 1);
    std::ofstream(dir / "script.txt") << "wait 1\ncall UI.Play\nwait 1\ncall Game.NextLevel\nwait 1\n";
    // Run is not used here, as it would add --prefs, and this test is about a run without it.
    const app::ParsedOptions parsed =
        app::ParseOptions({"--headless", "--scene", "quiz", "--input", (dir / "script.txt").string()});
    std::ostringstream out;
    std::ostringstream err;
    const int status = app::RunHeadless(parsed.options, registry, out, err);
    // The environment belongs to the whole process, so it is put back before the first ASSERT,
    // which could leave the test early and pass the changed directory on to later tests.
    if (previous) {
        setenv("XDG_DATA_HOME", saved.c_str(), 1);
    } else {
        unsetenv("XDG_DATA_HOME");
    }
    ASSERT_EQ(status, 0) << err.str();
    EXPECT_TRUE(Contains(out.str(), R"("prefs":{"Level":1})")) << "the level was stored, in memory";
    EXPECT_FALSE(std::filesystem::exists(data)) << "nothing written to the data directory";
}

// A script is a regular file: a directory, a device or a pipe without a writer is refused at once,
// naming it, and never runs as an empty script.
TEST_F(RunnerTest, AnInputThatIsNoRegularFileIsRefusedNamingIt) {
    // A directory, a device that never ends, and a path where nothing exists.
    std::vector<std::string> inputs = {dir.string(), std::string("/dev/zero"), (dir / "none").string()};
#ifndef __EMSCRIPTEN__  // under node, the web build's files make no pipes
    const std::filesystem::path fifo = dir / "fifo";
    // Opening a pipe for reading normally blocks until someone opens it for writing. Nobody does
    // here, so a runner that simply opened it would hang this test and not fail it.
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    inputs.push_back(fifo.string());
#endif
    for (const std::string& input : inputs) {
        std::ostringstream out;
        std::ostringstream err;
        const app::ParsedOptions parsed =
            app::ParseOptions({"--headless", "--scene", "fixture", "--input", input});
        ASSERT_TRUE(parsed.error.empty());
        EXPECT_EQ(app::RunHeadless(parsed.options, registry, out, err), 2) << input;
        EXPECT_TRUE(Contains(err.str(), "cannot read the input script '" + input + "'")) << err.str();
        EXPECT_TRUE(out.str().empty());
    }
}

// A store is a regular file or a place for one: a device, a pipe or a directory is refused at once,
// naming it, and left as it was.
TEST_F(RunnerTest, APrefsPathThatIsNoRegularFileIsRefusedAndLeftAlone) {
    const std::filesystem::path fifo = dir / "fifo";
    std::vector<std::string> stores = {dir.string()};
    // Devices are added only where they exist, because a missing path could be taken as a place
    // for a new store, which is not what this test is about.
    for (const char* device : {"/dev/null", "/dev/zero"}) {
        if (std::filesystem::exists(device)) stores.push_back(device);
    }
#ifndef __EMSCRIPTEN__  // under node, the web build's files make no pipes
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    stores.push_back(fifo.string());
#endif
    for (const std::string& store : stores) {
        std::ostringstream out;
        std::ostringstream err;
        const app::ParsedOptions parsed =
            app::ParseOptions({"--headless", "--scene", "fixture", "--frames", "2", "--prefs", store});
        ASSERT_TRUE(parsed.error.empty());
        EXPECT_EQ(app::RunHeadless(parsed.options, registry, out, err), 2) << store;
        EXPECT_TRUE(Contains(err.str(), "cannot keep progress in '" + store + "'")) << err.str();
        EXPECT_TRUE(out.str().empty());
        // The refused path must not have been set aside under this name either.
        EXPECT_FALSE(std::filesystem::exists(store + ".damaged")) << store;
    }
}

// A regular file, a link to one, and a place where one can be made all keep progress.
TEST_F(RunnerTest, APrefsPathForAFileOrALinkKeepsProgress) {
    // The link is made before its target exists, so this store is reached through a link to a file
    // that is still to be created.
    std::filesystem::create_symlink(dir / "target", dir / "link");
    for (const std::string& store : {(dir / "new").string(), (dir / "link").string()}) {
        std::ostringstream out;
        std::ostringstream err;
        const app::ParsedOptions parsed =
            app::ParseOptions({"--headless", "--scene", "fixture", "--frames", "2", "--prefs", store});
        EXPECT_EQ(app::RunHeadless(parsed.options, registry, out, err), 0) << store << err.str();
    }
}

// Prefs keys may hold any bytes; the trace stays valid UTF-8 whatever they hold, and distinct keys
// keep distinct names: an undecodable key is named as the prefs file writes it.
TEST_F(RunnerTest, TheTraceNamesEveryKeyApartInValidUtf8) {
    // The file writes bytes as % and two hex digits. FF and FE never occur in UTF-8, and E2 82 is
    // the euro sign without its last byte, so these three keys cannot be decoded. E2 82 AC is the
    // whole sign. %25 is a percent sign, so the fifth key is the plain text bad%FFkey, which must
    // not end up with the same name as the first key.
    std::ofstream(dir / "prefs") << "minigames-prefs 1\nbad%FFkey=1\nbad%FEkey=2\ncut%E2%82=3\n%E2%82%AC=4\n"
                                    "bad%25FFkey=5\nplain=6\n";
    std::ostringstream out;
    std::ostringstream err;
    const app::ParsedOptions parsed = app::ParseOptions(
        {"--headless", "--scene", "fixture", "--frames", "1", "--prefs", (dir / "prefs").string()});
    ASSERT_EQ(app::RunHeadless(parsed.options, registry, out, err), 0) << err.str();
    const std::string trace = out.str();
    for (const char* named :
         {R"("bad%FFkey":1)", R"("bad%FEkey":2)", R"("cut%E2%82":3)", R"("bad%25FFkey":5)", R"("plain":6)"}) {
        EXPECT_TRUE(Contains(trace, named)) << named << " in " << trace.substr(0, 300);
    }
    EXPECT_TRUE(Contains(trace, "\"\u20ac\":4") || Contains(trace, "\"\xE2\x82\xAC\":4"))
        << "well-formed UTF-8 stays";
    // FF occurs nowhere in valid UTF-8, so finding it would mean that the first key was written
    // out raw.
    for (unsigned char byte : trace) EXPECT_NE(byte, 0xFF);
}
