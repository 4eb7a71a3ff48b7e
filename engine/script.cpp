/*
 * Turns script text into a list of typed commands. ParseScript cuts the text into lines, drops
 * comments, splits what is left into words and hands them to ParseCommand, which picks the command
 * by its first word and checks the others with the small converters above it. Parsing stops at the
 * first bad line, and the result then carries an error beside the commands read before it.
 */
#include "engine/script.h"

#include <charconv>
#include <cmath>
#include <sstream>

#include "common/float_chars.h"
#include "engine/scene_registry.h"

namespace engine {

namespace {

// Splits on white space, which includes the carriage return of a Windows line ending. A blank line
// gives an empty list.
std::vector<std::string> Words(std::string_view line) {
    std::vector<std::string> words;
    std::istringstream in{std::string(line)};
    for (std::string word; in >> word;) words.push_back(word);
    return words;
}

// The number must fill the whole text: '12' gives 12, while '12x', an empty text and a value too
// large for an int give nothing.
std::optional<int> ToInt(std::string_view text) {
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

// Lets only finite numbers through, so a later check such as 'less than zero' need not allow for
// NaN, which would slip past it.
std::optional<float> ToFloat(std::string_view text) {
    float value = 0.0f;
    const auto [end, error] = common::FromChars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size() || !std::isfinite(value))
        return std::nullopt;
    return value;
}

std::optional<bool> ToDownUp(std::string_view text) {
    if (text == "down") return true;
    if (text == "up") return false;
    return std::nullopt;
}

// Parses one command's words into `command`; returns the error message, empty when fine.
std::string ParseCommand(const std::vector<std::string>& w, const SceneRegistry& registry,
                         ScriptCommand& command) {
    using Kind = ScriptCommand::Kind;
    // Needs at least one word; ParseScript skips the empty lines.
    const std::string& verb = w[0];
    auto expect = [&](std::size_t count, const char* usage) -> std::string {
        return w.size() == count ? "" : std::string("usage: ") + usage;
    };
    if (verb == "wait") {
        if (auto bad = expect(2, "wait N | wait Ts"); !bad.empty()) return bad;
        // A trailing 's' chooses seconds: 'wait 2s' sets seconds to 2, 'wait 2' sets frames to 2.
        // A lone 's' goes on to the frame branch and is refused there.
        if (w[1].size() > 1 && w[1].back() == 's') {
            const auto seconds = ToFloat(std::string_view(w[1]).substr(0, w[1].size() - 1));
            if (!seconds || *seconds < 0) return "wait: '" + w[1] + "' is not a number of seconds";
            command.kind = Kind::WaitSeconds;
            command.seconds = *seconds;
            return "";
        }
        const auto frames = ToInt(w[1]);
        if (!frames || *frames < 0) return "wait: '" + w[1] + "' is not a number of frames";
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
            if (w[1] != "Jump") return "button: unknown button '" + w[1] + "' (known: Jump)";
            command.kind = Kind::Button;
            command.name = w[1];
            return "";
        }
        const auto key = KeyFromName(w[1]);
        if (!key) return "key: unknown key '" + w[1] + "'";
        command.kind = Kind::Key;
        command.key = *key;
        return "";
    }
    if (verb == "axis") {
        if (auto bad = expect(3, "axis NAME VALUE"); !bad.empty()) return bad;
        if (w[1] != "Horizontal" && w[1] != "Vertical") return "axis: unknown axis '" + w[1] + "'";
        const auto value = ToFloat(w[2]);
        if (!value) return "axis: '" + w[2] + "' is not a number";
        command.kind = Kind::Axis;
        command.name = w[1];
        command.value = *value;
        return "";
    }
    if (verb == "call") {
        if (w.size() != 2 && w.size() != 3) return "usage: call CLASS.OPERATION [INT]";
        // Looking the name up here ties a misspelt one to its script line.
        if (!registry.FindOperation(w[1])) return "call: no control operation is named '" + w[1] + "'";
        command.kind = Kind::Call;
        command.name = w[1];
        if (w.size() == 3) {
            // Without a third word the argument stays empty, which differs from an argument of 0.
            command.argument = ToInt(w[2]);
            if (!command.argument) return "call: '" + w[2] + "' is not an integer";
        }
        return "";
    }
    if (verb == "dump") {
        if (auto bad = expect(1, "dump"); !bad.empty()) return bad;
        command.kind = Kind::Dump;
        return "";
    }
    return "unknown command '" + verb + "'";
}

}  // namespace

ParsedScript ParseScript(std::string_view text, const SceneRegistry& registry) {
    ParsedScript script;
    int lineNumber = 0;
    std::size_t start = 0;
    while (start <= text.size()) {
        // After the last line feed, find returns npos and the minimum ends the line with the text.
        // A text that ends in a line feed gives one more, empty line, which the loop skips.
        const std::size_t end = std::min(text.find('\n', start), text.size());
        std::string_view line = text.substr(start, end - start);
        start = end + 1;
        // Blank and comment lines count too, so that an error names the line as an editor shows
        // it.
        ++lineNumber;
        // Cut before splitting, so a comment may follow a command; a '#' inside a word cuts the
        // line there as well.
        if (const auto hash = line.find('#'); hash != std::string_view::npos) line = line.substr(0, hash);
        const std::vector<std::string> words = Words(line);
        if (words.empty()) {
            if (end == text.size()) break;
            continue;
        }
        ScriptCommand command;
        command.line = lineNumber;
        if (std::string message = ParseCommand(words, registry, command); !message.empty()) {
            script.error = ScriptError{lineNumber, std::move(message)};
            return script;
        }
        script.commands.push_back(std::move(command));
        if (end == text.size()) break;
    }
    return script;
}

}  // namespace engine
