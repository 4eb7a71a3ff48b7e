/*
 * Drives an engine from a list of script commands, one frame at a time. PrepareRun reads the
 * script, copies its set-up commands into the options and checks the result; Configure then
 * applies those options, so it has to come second. RunScriptedFrames repeats three steps: Advance
 * gathers commands up to a wait, BeforeFrame hands the gathered work to the engine, and RunFrame
 * plays it. The player keeps a reference to the command list and pointers into it, so that list
 * must outlive the player and stay unchanged.
 */
#include "app/script_player.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <ostream>
#include <system_error>

#include "app/pack.h"
#include "app/trace.h"
#include "engine/core/engine.h"
#include "shell/pause_menu.h"

namespace app {

namespace {

constexpr long kFramesWithoutScript = 60;

constexpr off_t kLargestScript = 64 * 1024 * 1024;

// Reads a script: a regular file (never a device or a pipe, which may never end) of at most 64 MB.
// Returns what went wrong, empty when `text` holds the whole file.
std::string ReadScript(const std::string& path, std::string& text) {
    // O_NONBLOCK lets the open of a pipe without a writer return at once, so that the type check
    // below can turn it down; reading a regular file is not affected by it.
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return std::generic_category().message(errno);
    std::string problem;
    struct stat status {};
    // Asks about the open descriptor, not the path, so the file that was checked is the one that
    // is read even if the path changes meanwhile.
    if (::fstat(fd, &status) != 0) {
        problem = std::generic_category().message(errno);
    } else if (!S_ISREG(status.st_mode)) {
        problem = "not a regular file";
    } else if (status.st_size > kLargestScript) {
        problem = "larger than 64 MB";
    }
    char buffer[65536];
    while (problem.empty()) {
        const ssize_t count = ::read(fd, buffer, sizeof buffer);
        if (count == 0) break;
        if (count < 0 && errno == EINTR) continue;
        if (count < 0) {
            problem = std::generic_category().message(errno);
        } else if (text.size() + static_cast<std::size_t>(count) > static_cast<std::size_t>(kLargestScript)) {
            // The size is counted again while reading because the file can grow after fstat.
            problem = "larger than 64 MB";
        } else {
            text.append(buffer, static_cast<std::size_t>(count));
        }
    }
    ::close(fd);
    return problem;
}

// A store must be a regular file, a link to one, or a place where one can be made (nothing there yet,
// or a link that leads nowhere yet). Returns what is wrong, empty when the path will do; nothing at
// the path is touched.
std::string StoreProblem(const std::string& path) {
    struct stat status {};
    // stat follows links, so a link that leads nowhere gives ENOENT like a missing file, and both
    // are accepted. Other failures are reported with the system's message.
    if (::stat(path.c_str(), &status) != 0)
        return errno == ENOENT ? "" : std::generic_category().message(errno);
    return S_ISREG(status.st_mode) ? "" : "not a regular file";
}

// The scenes a player can ask for: those of a build table (the pack's, or a mini-game's own). The
// engine's test scene sits in none and is not offered.
std::string KnownScenes(const engine::SceneRegistry& registry) {
    std::string names;
    for (const std::string& name : registry.Names()) {
        const std::vector<std::string>& table = registry.TableOf(name);
        if (std::find(table.begin(), table.end(), name) == table.end()) continue;
        names += (names.empty() ? "" : ", ") + name;
    }
    return names;
}

// Runs a control's operation on the first active component of its class.
void CallOperation(engine::Engine& engine, const engine::ScriptCommand& command) {
    const auto* operation = engine.registry().FindOperation(command.name);
    engine::Scene* scene = engine.activeScene();
    if (!operation || !scene) return;
    for (const auto& object : scene->objects()) {
        if (!object->ActiveInHierarchy()) continue;
        for (const auto& component : object->components()) {
            // An operation answers false for a component that is not of its class, so the search
            // goes on until one accepts the call. Disabled components are not tried.
            if (component->enabled() && (*operation)(*component, command.argument)) return;
        }
    }
    engine.log().Error("call " + command.name + ": no active component of that class in the scene");
}

void QueueInput(engine::Input& input, const engine::ScriptCommand& command) {
    using Kind = engine::ScriptCommand::Kind;
    switch (command.kind) {
        case Kind::Press:
            input.QueuePointerDown(command.point);
            break;
        case Kind::Move:
            input.QueuePointerMove(command.point);
            break;
        case Kind::Release:
            input.QueuePointerUp(command.point);
            break;
        case Kind::Key:
            input.QueueKey(command.key, command.down);
            break;
        case Kind::Axis:
            input.QueueAxis(command.name, command.value);
            break;
        case Kind::Button:
            input.QueueButton(command.name, command.down);
            break;
        case Kind::Focus:
            input.QueueFocus(command.down);
            break;
        // Advance sends here the kinds it does not handle itself. A new kind without a case in
        // either switch is dropped without a message, yet still costs a frame.
        default:
            break;
    }
}

}  // namespace

// Returns true when a frame has to run before the script can go on. With press, wait 2, release:
// the first call queues the press and sets framesLeft_ to 2; BeforeFrame lowers it to 1, then 0;
// the third call queues the release and returns true for its frame; the fourth returns false. That
// makes three frames.
bool ScriptPlayer::Advance(engine::Engine& engine) {
    using Kind = engine::ScriptCommand::Kind;
    for (;;) {
        if (framesLeft_ > 0) return true;
        // Summed frame times can land just below the target; the small allowance keeps rounding
        // from costing an extra frame.
        if (waitingForTime_ && engine.time().unscaledTime + 1e-9 < waitUntil_) return true;
        waitingForTime_ = false;
        if (next_ >= commands_.size()) return queued_;
        const engine::ScriptCommand& command = commands_[next_++];
        switch (command.kind) {
            case Kind::WaitFrames:
                framesLeft_ = command.frames;
                break;
            case Kind::WaitSeconds:
                waitingForTime_ = true;
                waitUntil_ = engine.time().unscaledTime + command.seconds;
                break;
            case Kind::Dump:
                // Written at once, so it shows the state after the last frame run; calls and
                // touches listed before it in the same batch have not acted yet.
                dumps_ << DumpLine(static_cast<long>(engine.time().frameCount), engine) << '\n';
                break;
            case Kind::Call:
                calls_.push_back(&command);
                queued_ = true;
                break;
            case Kind::Touch:
                touches_.push_back(command.touch);
                touchesGiven_ = queued_ = true;
                break;
            case Kind::NoTouch:
                // Drops touches given earlier for the same frame; the flag is set so that an empty
                // list is queued, which differs from queueing nothing.
                touches_.clear();
                touchesGiven_ = queued_ = true;
                break;
            case Kind::FrameTime:
                frameTime_ = command.seconds;
                break;
            case Kind::Screen:
                screen_ = {command.width, command.height};
                queued_ = true;
                break;
            case Kind::Scene:
            case Kind::Seed:
            case Kind::Mobile:
            case Kind::Pref:
                break;  // set up before the run (see PrepareRun)
            default:
                QueueInput(engine.input(), command);
                queued_ = true;
                break;
        }
    }
}

// Must run once per frame, after Advance and before RunFrame. The screen size goes first, so the
// touches and calls that follow meet the new size.
void ScriptPlayer::BeforeFrame(engine::Engine& engine) {
    if (screen_) engine.input().SetScreenSize(screen_->first, screen_->second);
    screen_.reset();
    if (touchesGiven_) engine.input().QueueTouches(touches_);
    touches_.clear();
    touchesGiven_ = false;
    for (const engine::ScriptCommand* call : calls_) CallOperation(engine, *call);
    calls_.clear();
    queued_ = false;
    // The frame about to run counts towards the wait: wait 1 is used up here, and Advance goes on
    // at its next call.
    if (framesLeft_ > 0) --framesLeft_;
}

bool ScriptPlayer::EndsAfterThisFrame(const engine::Engine& engine, float dt) const {
    using Kind = engine::ScriptCommand::Kind;
    if (framesLeft_ > 0) return false;
    // The clock has not moved yet, so dt is added to see where this frame will end. For a wait
    // until 0.5 s at 1/60 s a frame, the frame starting at 29/60 reaches it.
    if (waitingForTime_ && engine.time().unscaledTime + dt + 1e-9 < waitUntil_) return false;
    for (std::size_t i = next_; i < commands_.size(); ++i) {
        const engine::ScriptCommand& command = commands_[i];
        const bool waitsForNothing = (command.kind == Kind::WaitFrames && command.frames == 0) ||
                                     (command.kind == Kind::WaitSeconds && command.seconds <= 0.0);
        if (command.kind != Kind::Dump && !waitsForNothing) return false;
    }
    return true;
}

namespace {

// A recorded session names how it was run, before its first wait.
void TakeSetUp(const std::vector<engine::ScriptCommand>& commands, Options& options) {
    using Kind = engine::ScriptCommand::Kind;
    // The first screen size is the starting one; later ones are played by Advance. For scene, seed
    // and mobile the last command before the wait wins.
    bool screenTaken = false;
    for (const engine::ScriptCommand& command : commands) {
        if (command.kind == Kind::WaitFrames || command.kind == Kind::WaitSeconds) break;
        if (command.kind == Kind::Scene) options.scene = command.name;
        if (command.kind == Kind::Seed) options.seed = command.seed;
        if (command.kind == Kind::Mobile) options.mobile = command.down;
        if (command.kind == Kind::Pref) {
            // Created with the first pref command, so a script without such commands leaves the
            // store's entries alone in Configure.
            if (!options.startingPrefs) options.startingPrefs.emplace();
            options.startingPrefs->emplace_back(command.name, *command.argument);
        }
        if (command.kind == Kind::Screen && !screenTaken) {
            options.screenWidth = command.width;
            options.screenHeight = command.height;
            screenTaken = true;
        }
    }
}

}  // namespace

// The script comes first because it may change the scene name, which is checked last. Its set-up
// commands replace what the command line gave.
bool PrepareRun(Options& options, const engine::SceneRegistry& registry, std::ostream& err,
                engine::ParsedScript& script) {
    if (!options.inputFile.empty()) {
        std::string text;
        if (const std::string problem = ReadScript(options.inputFile, text); !problem.empty()) {
            err << "minigames: cannot read the input script '" << options.inputFile << "': " << problem
                << '\n';
            return false;
        }
        script = engine::ParseScript(text, registry);
        if (script.error) {
            err << options.inputFile << ":" << script.error->line << ": " << script.error->message << '\n';
            return false;
        }
        TakeSetUp(script.commands, options);
    }
    if (!options.prefsFile.empty()) {
        if (const std::string problem = StoreProblem(options.prefsFile); !problem.empty()) {
            err << "minigames: cannot keep progress in '" << options.prefsFile << "': " << problem << '\n';
            return false;
        }
    }
    if (!registry.FindBuilder(options.scene)) {
        err << "minigames: unknown scene '" << options.scene << "'; known scenes: " << KnownScenes(registry)
            << '\n';
        return false;
    }
    return true;
}

void Configure(engine::Engine& engine, const Options& options) {
    engine.SetQuitHandler(LeaveMiniGameOrQuit);
    engine.SetPausedFrameHandler(shell::PauseMenu::WhilePaused);
    engine.input().SetScreenSize(options.screenWidth, options.screenHeight);
    engine.input().SetMobilePlatform(options.mobile);
    if (options.seed) engine.random().Seed(*options.seed);
    // A scripted run (headless or a screenshot) must not touch the player's progress: without a
    // file of its own it keeps the store in memory.
    const bool scripted = options.headless || !options.screenshot.empty();
    if (!options.prefsFile.empty()) {
        engine.prefs().Open(options.prefsFile);
    } else if (!scripted) {
        engine.prefs().Open(engine::Prefs::DefaultPath());
    }
    if (options.startingPrefs) {
        // Has to follow Open, otherwise entries read from the file would mix with the recorded
        // ones.
        engine.prefs().DeleteAll();
        for (const auto& [key, value] : *options.startingPrefs) engine.prefs().SetInt(key, value);
    }
}

void RunScriptedFrames(engine::Engine& engine, const Options& options, ScriptPlayer& player,
                       const std::function<void()>& beforeLastFrame) {
    const bool scripted = !options.inputFile.empty() || options.frames;
    long unscriptedFrames = scripted ? 0 : kFramesWithoutScript;
    auto done = [&] {
        return engine.QuitRequested() || (options.frames && engine.time().frameCount >= *options.frames);
    };
    bool lastAnnounced = false;
    while (!done()) {
        if (unscriptedFrames > 0) {
            --unscriptedFrames;
        } else if (!player.Advance(engine) && !options.frames) {
            // With a frame limit the loop goes on past the script's end, without new input, until
            // the limit.
            break;
        }
        player.BeforeFrame(engine);
        const float dt = player.FrameTime(options.dt);
        if (beforeLastFrame && !lastAnnounced) {
            // The forecast follows whichever rule ends the run. With a limit of 10, the frame
            // starting at count 9 is the last, as 9 + 1 >= 10. A quit requested by the game is not
            // foreseen, so such a run may end without the call.
            const bool last = options.frames ? engine.time().frameCount + 1 >= *options.frames
                              : scripted     ? player.EndsAfterThisFrame(engine, dt)
                                             : unscriptedFrames == 0;
            if (last) {
                lastAnnounced = true;
                beforeLastFrame();
            }
        }
        engine.RunFrame(dt);
    }
}

}  // namespace app
