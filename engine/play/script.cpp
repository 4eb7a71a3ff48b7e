/*
 * Turns the text of an input script into a list of checked commands. Each line loses its comment,
 * is split into words and goes to ParseCommand, which fills one ScriptCommand or returns an error
 * message. The first message ends the parse and is reported with its line number. Names of scenes
 * and operations are looked up in the registry here, so a misspelt one is found before anything
 * runs. Commands that set up the run are accepted only until the first wait.
 */
#include "engine/play/script.h"

#include "engine/core/prefs.h"

#include <charconv>
#include <cmath>
#include <sstream>

#include "common/float_chars.h"
#include "engine/core/scene_registry.h"

namespace engine {

namespace {

// Stream extraction splits on any run of white space, so tabs, indentation and the carriage return
// of a Windows line ending vanish. A blank line gives an empty list.
std::vector<std::string> Words(std::string_view line) {
    std::vector<std::string> words;
    std::istringstream in{std::string(line)};
    for (std::string word; in >> word;) words.push_back(word);
    return words;
}

// The whole text has to be the number: "12x", "+5", an empty text and a value too large for int
// all give nullopt.
std::optional<int> ToInt(std::string_view text) {
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

std::optional<float> ToFloat(std::string_view text) {
    float value = 0.0f;
    const auto [end, error] = common::FromChars(text.data(), text.data() + text.size(), value);
    // Infinity and NaN are refused too, so the range checks in ParseCommand compare only finite
    // numbers.
    if (error != std::errc() || end != text.data() + text.size() || !std::isfinite(value))
        return std::nullopt;
    return value;
}

// from_chars takes no minus sign for an unsigned type, so "-1" is refused instead of wrapping to a
// huge value.
std::optional<unsigned> ToUnsigned(std::string_view text) {
    unsigned value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

std::optional<TouchPhase> ToPhase(std::string_view text) {
    if (text == "began") return TouchPhase::Began;
    if (text == "moved") return TouchPhase::Moved;
    if (text == "stationary") return TouchPhase::Stationary;
    if (text == "ended") return TouchPhase::Ended;
    return std::nullopt;
}

std::optional<bool> ToDownUp(std::string_view text) {
    if (text == "down") return true;
    if (text == "up") return false;
    return std::nullopt;
}

// A word of the script as an error message shows it: control bytes escaped (\xNN), and cut to about
// 80 characters, so that no file can flood or drive the terminal that shows the message.
std::string Echo(std::string_view word) {
    constexpr std::size_t kLongestEcho = 80;
    constexpr std::string_view kHexDigits = "0123456789abcdef";
    std::string shown;
    for (const char c : word) {
        // Tested before each byte is added, so a word of exactly 80 plain characters is shown
        // whole. An escape adds four characters at once and may pass the limit by up to three
        // before the dots.
        if (shown.size() >= kLongestEcho) {
            shown += "...";
            break;
        }
        // Where char is signed, a byte of 0x80 or more would be negative and pass for a control
        // byte; as unsigned it is shown unchanged. Byte 0x1b becomes \x1b.
        const auto byte = static_cast<unsigned char>(c);
        if (byte < 0x20 || byte == 0x7f) {
            shown += "\\x";
            shown += kHexDigits[byte >> 4];
            shown += kHexDigits[byte & 0xf];
        } else {
            shown += c;
        }
    }
    return shown;
}

// Parses one command's words into `command`; returns the error message, empty when fine.
std::string ParseCommand(const std::vector<std::string>& w, const SceneRegistry& registry,
                         ScriptCommand& command) {
    using Kind = ScriptCommand::Kind;
    // There must be at least one word; ParseScript skips blank lines before calling. When a
    // message is returned, `command` may be partly filled and must not be used.
    const std::string& verb = w[0];
    // The count includes the verb itself, so "wait 5" has two words.
    auto expect = [&](std::size_t count, const char* usage) -> std::string {
        return w.size() == count ? "" : std::string("usage: ") + usage;
    };
    if (verb == "wait") {
        if (auto bad = expect(2, "wait N | wait Ts"); !bad.empty()) return bad;
        // The trailing s chooses seconds: "wait 2.5s" parses "2.5", while "wait 2.5" is read as
        // frames and refused. A lone "s" has no number before it and fails as a frame count.
        if (w[1].size() > 1 && w[1].back() == 's') {
            const auto seconds = ToFloat(std::string_view(w[1]).substr(0, w[1].size() - 1));
            if (!seconds || *seconds < 0) return "wait: '" + Echo(w[1]) + "' is not a number of seconds";
            if (*seconds > kMostWaitSeconds)
                return "wait: '" + Echo(w[1]) + "' is longer than a day (86400s)";
            command.kind = Kind::WaitSeconds;
            command.seconds = *seconds;
            return "";
        }
        const auto frames = ToInt(w[1]);
        if (!frames || *frames < 0) return "wait: '" + Echo(w[1]) + "' is not a number of frames";
        // The message spells out the limit, so it has to change together with kMostWaitFrames; the
        // same holds for the seconds above.
        if (*frames > kMostWaitFrames) return "wait: '" + Echo(w[1]) + "' is more than 10000000 frames";
        command.kind = Kind::WaitFrames;
        command.frames = *frames;
        return "";
    }
    if (verb == "press" || verb == "move" || verb == "release") {
        if (auto bad = expect(3, "press|move|release X Y"); !bad.empty()) return bad;
        const auto x = ToFloat(w[1]);
        const auto y = ToFloat(w[2]);
        if (!x || !y) return verb + ": the position must be two numbers";
        command.kind = verb == "press" ? Kind::Press : verb == "move" ? Kind::Move : Kind::Release;
        command.point = {*x, *y};
        return "";
    }
    if (verb == "key" || verb == "button") {
        if (auto bad = expect(3, "key NAME down|up | button NAME down|up"); !bad.empty()) return bad;
        const auto down = ToDownUp(w[2]);
        if (!down) return verb + ": the state must be 'down' or 'up'";
        command.down = *down;
        if (verb == "button") {
            // Button names are checked here against a fixed list, so a new button needs its name
            // added to both the test and the message.
            if (w[1] != "Jump") return "button: unknown button '" + Echo(w[1]) + "' (known: Jump)";
            command.kind = Kind::Button;
            command.name = w[1];
            return "";
        }
        const auto key = KeyFromName(w[1]);
        if (!key) return "key: unknown key '" + Echo(w[1]) + "'";
        command.kind = Kind::Key;
        command.key = *key;
        return "";
    }
    if (verb == "focus") {
        if (auto bad = expect(2, "focus off|on"); !bad.empty()) return bad;
        if (w[1] != "off" && w[1] != "on") return "focus: the state must be 'off' or 'on'";
        command.kind = Kind::Focus;
        command.down = w[1] == "on";
        return "";
    }
    if (verb == "axis") {
        if (auto bad = expect(3, "axis NAME VALUE"); !bad.empty()) return bad;
        if (w[1] != "Horizontal" && w[1] != "Vertical") return "axis: unknown axis '" + Echo(w[1]) + "'";
        command.kind = Kind::Axis;
        command.name = w[1];
        // The value stays empty, which is how the command says that the axis goes back to the
        // keys; a value of 0 would be a real setting instead.
        if (w[2] == "none") return "";
        const auto value = ToFloat(w[2]);
        if (!value) return "axis: '" + Echo(w[2]) + "' is not a number";
        command.value = *value;
        return "";
    }
    if (verb == "touch") {
        // Has to come before the word count below, which would refuse these two words.
        if (w.size() == 2 && w[1] == "none") {
            command.kind = Kind::NoTouch;
            return "";
        }
        if (auto bad = expect(5, "touch ID X Y began|moved|stationary|ended | touch none"); !bad.empty())
            return bad;
        const auto id = ToInt(w[1]);
        const auto x = ToFloat(w[2]);
        const auto y = ToFloat(w[3]);
        const auto phase = ToPhase(w[4]);
        // Finger numbers start at 0; negative ones are refused.
        if (!id || *id < 0) return "touch: '" + Echo(w[1]) + "' is not a finger number";
        if (!x || !y) return "touch: the position must be two numbers";
        if (!phase) return "touch: the phase must be began, moved, stationary or ended";
        command.kind = Kind::Touch;
        command.touch = {*id, {*x, *y}, *phase};
        return "";
    }
    if (verb == "frametime") {
        if (auto bad = expect(2, "frametime SECONDS"); !bad.empty()) return bad;
        const auto seconds = ToFloat(w[1]);
        if (!seconds || *seconds < kShortestFrameTime || *seconds > 1.0f)
            return "frametime: '" + Echo(w[1]) + "' is not a frame time of 0.0001 to 1 seconds";
        command.kind = Kind::FrameTime;
        command.seconds = *seconds;
        return "";
    }
    if (verb == "screen") {
        if (auto bad = expect(3, "screen W H"); !bad.empty()) return bad;
        const auto width = ToInt(w[1]);
        const auto height = ToInt(w[2]);
        // Both sizes are tested for presence before they are read, and the bounds keep zero and
        // negative sizes out of the command.
        if (!width || !height || *width < 1 || *height < 1 || *width > 16384 || *height > 16384)
            return "screen: the size must be two whole numbers of pixels, 1 to 16384";
        command.kind = Kind::Screen;
        command.width = *width;
        command.height = *height;
        return "";
    }
    if (verb == "scene") {
        if (auto bad = expect(2, "scene NAME"); !bad.empty()) return bad;
        if (!registry.FindBuilder(w[1])) return "scene: unknown scene '" + Echo(w[1]) + "'";
        command.kind = Kind::Scene;
        command.name = w[1];
        return "";
    }
    if (verb == "seed") {
        if (auto bad = expect(2, "seed N"); !bad.empty()) return bad;
        const auto seed = ToUnsigned(w[1]);
        if (!seed) return "seed: '" + Echo(w[1]) + "' is not a whole number";
        command.kind = Kind::Seed;
        command.seed = *seed;
        return "";
    }
    if (verb == "pref") {
        if (auto bad = expect(3, "pref KEY VALUE"); !bad.empty()) return bad;
        // The command stores what ReadKey returns, not the word as typed. The key has to be a
        // single word, since the line is already split at white space.
        const std::optional<std::string> key = Prefs::ReadKey(w[1]);
        const auto value = ToInt(w[2]);
        if (!key) return "pref: '" + Echo(w[1]) + "' is not a key as the prefs file writes it";
        if (!value) return "pref: '" + Echo(w[2]) + "' is not an integer";
        command.kind = Kind::Pref;
        command.name = *key;
        command.argument = *value;
        return "";
    }
    if (verb == "mobile") {
        if (auto bad = expect(2, "mobile on|off"); !bad.empty()) return bad;
        if (w[1] != "on" && w[1] != "off") return "mobile: it is 'on' or 'off'";
        command.kind = Kind::Mobile;
        command.down = w[1] == "on";
        return "";
    }
    if (verb == "call") {
        // Two lengths are valid, which `expect` cannot express, so the count is tested directly.
        if (w.size() != 2 && w.size() != 3) return "usage: call CLASS.OPERATION [INT]";
        if (!registry.FindOperation(w[1])) return "call: no control operation is named '" + Echo(w[1]) + "'";
        command.kind = Kind::Call;
        command.name = w[1];
        if (w.size() == 3) {
            // Without a third word the argument stays empty, which keeps "no argument" apart from
            // an argument of 0.
            command.argument = ToInt(w[2]);
            if (!command.argument) return "call: '" + Echo(w[2]) + "' is not an integer";
        }
        return "";
    }
    if (verb == "dump") {
        if (auto bad = expect(1, "dump"); !bad.empty()) return bad;
        command.kind = Kind::Dump;
        return "";
    }
    return "unknown command '" + Echo(verb) + "'";
}

}  // namespace

// On an error the commands parsed before the bad line stay in the result, so a caller has to look
// at `error` before running them.
ParsedScript ParseScript(std::string_view text, const SceneRegistry& registry) {
    ParsedScript script;
    bool waited = false;
    int lineNumber = 0;
    std::size_t start = 0;
    while (start <= text.size()) {
        // The last line may lack a newline: find then returns npos, and the minimum makes the end
        // of the text its end. For "wait 5\ndump" the lines span 0 to 6 and 7 to 11, and reaching
        // 11, the text's size, ends the loop.
        const std::size_t end = std::min(text.find('\n', start), text.size());
        std::string_view line = text.substr(start, end - start);
        start = end + 1;
        // Counted before blank and comment lines are skipped, so the numbers match those an editor
        // shows.
        ++lineNumber;
        // A '#' starts a comment wherever it stands, even inside a word, so no name or key can
        // contain one.
        if (const auto hash = line.find('#'); hash != std::string_view::npos) line = line.substr(0, hash);
        const std::vector<std::string> words = Words(line);
        if (words.empty()) {
            if (end == text.size()) break;
            continue;
        }
        ScriptCommand command;
        command.line = lineNumber;
        std::string message = ParseCommand(words, registry, command);
        const bool setUp =
            command.kind == ScriptCommand::Kind::Scene || command.kind == ScriptCommand::Kind::Seed ||
            command.kind == ScriptCommand::Kind::Mobile || command.kind == ScriptCommand::Kind::Pref;
        // An error from ParseCommand is kept, as it tells more than the wrong order does.
        if (message.empty() && setUp && waited)
            message = words[0] + ": sets up the run, so it comes before the first wait";
        if (!message.empty()) {
            script.error = ScriptError{lineNumber, std::move(message)};
            return script;
        }
        // Updated after the check above, so it speaks of earlier lines only. Even "wait 0" ends
        // the set-up part.
        waited = waited || command.kind == ScriptCommand::Kind::WaitFrames ||
                 command.kind == ScriptCommand::Kind::WaitSeconds;
        script.commands.push_back(std::move(command));
        if (end == text.size()) break;
    }
    return script;
}

}  // namespace engine
