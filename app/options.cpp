/*
 * Turns the command line into Options in one pass that stops at the first error. An option that
 * takes a value consumes the argument after it, and a single number is stored only once it has
 * parsed in full and passed any range check. A repeated option overwrites the earlier one.
 */
#include "app/options.h"

#include <charconv>
#include <cmath>
#include <random>

#include "common/float_chars.h"

namespace app {

namespace {

constexpr long kMostFrames = 100'000'000;  // about 19 days at 60 frames a second
constexpr int kLowestRefresh = 10;
constexpr int kHighestRefresh = 1000;
// The limit itself is accepted, since the test in ParseOptions refuses only smaller values.
constexpr float kShortestFrame = 0.0001f;

// The whole text has to be the number: "60fps" is refused because characters are left over.
template <class T>
bool ParseNumber(const std::string& text, T& out) {
    const auto [end, error] = common::FromChars(text.data(), text.data() + text.size(), out);
    return error == std::errc() && end == text.data() + text.size();
}

// Splits at the first 'x'. "1280x720" gives 1280 and 720, while "1280x720x2" leaves "720x2" for
// the height, which ParseNumber refuses. Each side must be 1 to 16384. The results are written as
// they are parsed, so `width` may already have changed when the height fails; use them only after
// true.
bool ParseScreen(const std::string& text, int& width, int& height) {
    const auto x = text.find('x');
    if (x == std::string::npos) return false;
    return ParseNumber(text.substr(0, x), width) && ParseNumber(text.substr(x + 1), height) && width > 0 &&
           height > 0 && width <= 16384 && height <= 16384;
}

}  // namespace

// Tests whether a seed was given, not its value, so --seed 0 is kept and still fixes the run. The
// options are taken by value, which leaves the caller's own without the drawn seed.
Options WithALaunchSeed(Options options) {
    if (!options.seed) options.seed = std::random_device()();
    return options;
}

// The limits in this text and in the error messages below are typed out, not built from the
// constants above, so a changed constant has to be changed in all of these places.
std::string Usage() {
    return "Usage: minigames [OPTIONS]\n"
           "Plays the mini-games pack in a window, starting at the launcher.\n"
           "\n"
           "  --scene NAME          start in this scene instead of the launcher\n"
           "  --fullscreen          open the window full screen\n"
           "  --mobile              behave as on a phone (on-screen touch controls)\n"
           "  --mute                no sound\n"
           "  --prefs FILE          keep progress in FILE instead of the user's data directory\n"
           "                        (headless and screenshot runs keep it in memory without one)\n"
           "  --screen WxH          window or headless screen size in pixels (default 1280x720)\n"
           "  --seed N              seed the random numbers\n"
           "  --frames N            stop after N frames (at most 100000000)\n"
           "  --input FILE          play an input script (see docs/engine.md): a regular file of at\n"
           "                        most 64 MB; a single wait lasts at most 10000000 frames or 86400s\n"
           "  --screenshot FILE.png draw --frames N frames off screen and write the last as a PNG\n"
           "  --headless            run without a window at a fixed frame time and print a JSON trace\n"
           "  --autoplay            each mini-game is played by its bot\n"
           "  --record FILE         write the window session's input to FILE as a script that the\n"
           "                        headless runner replays frame for frame\n"
           "  --attract             headless: the launcher plays its demo when left alone, as the\n"
           "                        window does\n"
           "  --dt SECONDS          the headless frame time, 0.0001 to 1 (default 1/60)\n"
           "  --refresh HZ          the window: treat the display as refreshing HZ times a second,\n"
           "                        10 to 1000 (the game plays 60 frames a second at any rate)\n"
           "  --help                show this help\n";
}

ParsedOptions ParseOptions(const std::vector<std::string>& arguments) {
    ParsedOptions parsed;
    Options& o = parsed.options;
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const std::string& option = arguments[i];
        // Moves `i` past the value, so that the loop does not read it as an option. The value's
        // form is not examined: in "--input --mute" the file is named "--mute". When the option is
        // the last argument, it returns false and leaves `out` alone.
        auto value = [&](std::string& out) {
            if (i + 1 >= arguments.size()) return false;
            out = arguments[++i];
            return true;
        };
        std::string text;
        // Returns a copy of `parsed`, so `return fail(...)` ends the parse with the error and the
        // options read so far.
        auto fail = [&](const std::string& message) {
            parsed.error = message;
            return parsed;
        };
        // Does not return early: the arguments after it are still checked, so "--help --bogus" is
        // an error.
        if (option == "--help" || option == "-h") {
            o.help = true;
        } else if (option == "--headless") {
            o.headless = true;
        } else if (option == "--mobile") {
            o.mobile = true;
        } else if (option == "--fullscreen") {
            o.fullscreen = true;
        } else if (option == "--autoplay") {
            o.autoplay = true;
        } else if (option == "--attract") {
            o.attract = true;
        } else if (option == "--record") {
            // The second test catches an argument that is there but empty, as a script with an
            // unset variable may pass. The other file options do the same.
            if (!value(o.recordFile) || o.recordFile.empty()) return fail("--record needs a file");
        } else if (option == "--mute") {
            o.mute = true;
        } else if (option == "--scene") {
            if (!value(o.scene)) return fail("--scene needs a scene name");
        } else if (option == "--input") {
            if (!value(o.inputFile) || o.inputFile.empty()) return fail("--input needs a file");
        } else if (option == "--prefs") {
            if (!value(o.prefsFile) || o.prefsFile.empty()) return fail("--prefs needs a file");
        } else if (option == "--screenshot") {
            if (!value(o.screenshot) || o.screenshot.empty()) return fail("--screenshot needs a file");
        } else if (option == "--frames") {
            long frames = 0;
            // The order of the tests matters: `text` is filled first, then parsed, and only a
            // parsed number is compared. The same chain serves the other numeric options.
            if (!value(text) || !ParseNumber(text, frames) || frames < 0 || frames > kMostFrames) {
                return fail("--frames needs a whole number of frames, 0 to 100000000");
            }
            o.frames = frames;
        } else if (option == "--dt") {
            float dt = 0.0f;
            // The isfinite test is needed for NaN, which compares false with both limits and would
            // otherwise pass as in range.
            if (!value(text) || !ParseNumber(text, dt) || !std::isfinite(dt) || dt < kShortestFrame ||
                dt > 1.0f) {
                return fail("--dt needs a frame time in seconds, 0.0001 to 1");
            }
            o.dt = dt;
        } else if (option == "--refresh") {
            int hz = 0;
            if (!value(text) || !ParseNumber(text, hz) || hz < kLowestRefresh || hz > kHighestRefresh) {
                return fail("--refresh needs a refresh rate in Hz, 10 to 1000");
            }
            o.refreshHz = hz;
        } else if (option == "--seed") {
            unsigned seed = 0;
            if (!value(text) || !ParseNumber(text, seed)) return fail("--seed needs a whole number");
            o.seed = seed;
        } else if (option == "--screen") {
            // Records that a size was asked for, since an explicit 1280x720 could not be told from
            // the default by its numbers.
            o.screenGiven = true;
            if (!value(text) || !ParseScreen(text, o.screenWidth, o.screenHeight)) {
                return fail("--screen needs a size such as 1280x720");
            }
        } else {
            // There are no positional arguments, so a bare word such as a scene name without
            // --scene ends up here too.
            return fail("unknown option '" + option + "'");
        }
    }
    return parsed;
}

}  // namespace app
