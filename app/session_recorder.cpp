/*
 * Writes a running session as script text that the script player can read back. The constructor
 * writes the set-up lines and the stored entries; after that, Poll adds one block per frame,
 * closed by a wait of one frame. SetFrameTime has to come before Poll, since Poll writes the time
 * it was given. The stream and the wrapped source are only borrowed and must outlive the recorder.
 */
#include "app/session_recorder.h"

#include "common/number_text.h"

namespace app {

namespace {

// The engine's seed when none is given.
constexpr unsigned kDefaultSeed = 5489u;

std::string Number(float value) { return common::ToText(value); }

const char* PhaseName(engine::TouchPhase phase) {
    switch (phase) {
        case engine::TouchPhase::Began:
            return "began";
        case engine::TouchPhase::Moved:
            return "moved";
        case engine::TouchPhase::Stationary:
            return "stationary";
        case engine::TouchPhase::Ended:
            break;
    }
    return "ended";
}

}  // namespace

SessionRecorder::SessionRecorder(std::ostream& out, engine::InputSource* wrapped, const Options& options,
                                 const engine::Prefs& prefs)
    : out_(out), wrapped_(wrapped), width_(options.screenWidth), height_(options.screenHeight) {
    // These lines stand before the first wait because TakeSetUp stops reading there. The seed is
    // written even when none was given, so the replay does not rest on a default.
    out_ << "# A session recorded by minigames --record; minigames --headless --input FILE replays it.\n"
         << "scene " << options.scene << '\n'
         << "seed " << options.seed.value_or(kDefaultSeed) << '\n'
         << "screen " << width_ << ' ' << height_ << '\n'
         << "mobile " << (options.mobile ? "on" : "off") << '\n';
    // The store as the session found it: without it the games would not start where they did.
    for (const auto& [key, value] : prefs.Values()) {
        if (key.empty()) {
            out_ << "# an entry with an empty key is left out\n";
            continue;
        }
        out_ << "pref " << engine::Prefs::WrittenKey(key) << ' ' << value << '\n';
    }
    if (prefs.Values().empty()) out_ << "# the prefs store was empty\n";
}

void SessionRecorder::Poll(engine::Input& input) {
    // The wrapped source queues its input first; otherwise the lines below would miss it.
    if (wrapped_) wrapped_->Poll(input);
    // The written time starts at -1, so the first frame's time is written, and later only a change
    // is.
    if (frameTime_ != writtenFrameTime_) {
        out_ << "frametime " << Number(frameTime_) << '\n';
        writtenFrameTime_ = frameTime_;
    }
    if (input.ScreenWidth() != width_ || input.ScreenHeight() != height_) {
        width_ = input.ScreenWidth();
        height_ = input.ScreenHeight();
        out_ << "screen " << width_ << ' ' << height_ << '\n';
    }
    for (const engine::Input::Event& event : input.QueuedEvents()) WriteEvent(event);
    // A null pointer means no touches were given and writes nothing; an empty list is a statement
    // of its own, written as touch none so that the replay queues an empty list too.
    if (const std::vector<engine::Touch>* touches = input.QueuedTouches()) {
        if (touches->empty()) out_ << "touch none\n";
        for (const engine::Touch& touch : *touches) {
            out_ << "touch " << touch.fingerId << ' ' << Number(touch.position.x) << ' '
                 << Number(touch.position.y) << ' ' << PhaseName(touch.phase) << '\n';
        }
    }
    // Closes the frame's block: on replay, the commands above it act in one frame.
    out_ << "wait 1\n";
}

void SessionRecorder::WriteEvent(const engine::Input::Event& event) {
    using Kind = engine::Input::Event::Kind;
    const std::string at = Number(event.position.x) + " " + Number(event.position.y);
    switch (event.kind) {
        case Kind::PointerDown:
            out_ << "press " << at << '\n';
            break;
        case Kind::PointerMove:
            out_ << "move " << at << '\n';
            break;
        case Kind::PointerUp:
            out_ << "release " << at << '\n';
            break;
        case Kind::Key:
            out_ << "key " << engine::KeyName(event.key) << (event.down ? " down\n" : " up\n");
            break;
        case Kind::Axis:
            out_ << "axis " << (event.axis == 0 ? "Horizontal" : "Vertical") << ' '
                 << (event.value ? Number(*event.value) : std::string("none")) << '\n';
            break;
        case Kind::Button:
            out_ << "button Jump " << (event.down ? "down\n" : "up\n");
            break;
        case Kind::Focus:
            out_ << "focus " << (event.down ? "on\n" : "off\n");
            break;
    }
}

}  // namespace app
