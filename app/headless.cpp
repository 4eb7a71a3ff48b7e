#include "app/headless.h"

#include <fstream>
#include <iostream>
#include <sstream>

#include "app/pack.h"
#include "app/trace.h"
#include "engine/engine.h"
#include "engine/interface_events.h"
#include "engine/script.h"

namespace app {

namespace {

constexpr long kFramesWithoutScript = 60;

bool ReadFile(const std::string& path, std::string& text) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    std::ostringstream buffer;
    buffer << in.rdbuf();
    text = buffer.str();
    return true;
}

// Runs a control's operation on the first active component of its class.
void CallOperation(engine::Engine& engine, const engine::ScriptCommand& command) {
    const auto* operation = engine.registry().FindOperation(command.name);
    engine::Scene* scene = engine.activeScene();
    if (!operation || !scene) return;
    for (const auto& object : scene->objects()) {
        if (!object->ActiveInHierarchy()) continue;
        for (const auto& component : object->components()) {
            if (component->enabled() && (*operation)(*component, command.argument)) return;
        }
    }
    engine.log().Error("call " + command.name + ": no active component of that class in the scene");
}

void Queue(engine::Engine& engine, const engine::ScriptCommand& command) {
    using Kind = engine::ScriptCommand::Kind;
    engine::Input& input = engine.input();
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
        default:
            break;
    }
}

class Runner {
public:
    Runner(const Options& options, const engine::SceneRegistry& registry, std::ostream& out)
        : options_(options), engine_(registry), out_(out) {
        engine_.log().SetSink([this](engine::LogLevel level, std::string_view message) {
            out_ << LogLine(Frame(), level == engine::LogLevel::Error, std::string(message)) << '\n';
        });
        engine_.SetSceneLoadedObserver(
            [this](engine::Scene& scene) { out_ << SceneLine(Frame(), scene) << '\n'; });
        engine_.SetInterfaceHandler(&interface_);
        engine_.SetQuitHandler(LeaveMiniGameOrQuit);
        engine_.input().SetScreenSize(options.screenWidth, options.screenHeight);
        engine_.input().SetMobilePlatform(options.mobile);
        if (options.seed) engine_.random().Seed(*options.seed);
        engine_.prefs().Open(options.prefsFile.empty() ? engine::Prefs::DefaultPath()
                                                       : std::filesystem::path(options.prefsFile));
    }

    bool Start() { return engine_.LoadSceneNow(options_.scene); }

    void Play(const std::vector<engine::ScriptCommand>& commands) {
        using Kind = engine::ScriptCommand::Kind;
        std::vector<const engine::ScriptCommand*> calls;
        for (const engine::ScriptCommand& command : commands) {
            if (Done()) return;
            switch (command.kind) {
                case Kind::WaitFrames:
                    RunFrames(command.frames, calls);
                    break;
                case Kind::WaitSeconds:
                    RunSeconds(command.seconds, calls);
                    break;
                case Kind::Dump:
                    Dump();
                    break;
                case Kind::Call:
                    calls.push_back(&command);
                    break;
                default:
                    Queue(engine_, command);
                    break;
            }
        }
    }

    void RunFrames(long count, std::vector<const engine::ScriptCommand*>& calls) {
        for (long i = 0; i < count && !Done(); ++i) RunFrame(calls);
    }

    void Finish() {
        if (options_.frames) {
            std::vector<const engine::ScriptCommand*> none;
            while (!Done()) RunFrame(none);
        }
        Dump();
    }

private:
    long Frame() { return static_cast<long>(engine_.time().frameCount); }
    bool Done() { return engine_.QuitRequested() || (options_.frames && Frame() >= *options_.frames); }
    void Dump() { out_ << DumpLine(Frame(), engine_) << '\n'; }

    void RunSeconds(float seconds, std::vector<const engine::ScriptCommand*>& calls) {
        const double until = engine_.time().unscaledTime + seconds;
        while (!Done() && engine_.time().unscaledTime + 1e-9 < until) RunFrame(calls);
    }

    // Commands queued since the last frame take effect at the start of this one.
    void RunFrame(std::vector<const engine::ScriptCommand*>& calls) {
        for (const engine::ScriptCommand* call : calls) CallOperation(engine_, *call);
        calls.clear();
        engine_.RunFrame(options_.dt);
    }

    const Options& options_;
    engine::Engine engine_;
    engine::InterfaceEvents interface_;
    std::ostream& out_;
};

std::string KnownScenes(const engine::SceneRegistry& registry) {
    std::string names;
    for (const std::string& name : registry.Names()) names += (names.empty() ? "" : ", ") + name;
    return names;
}

}  // namespace

int RunHeadless(const Options& options, const engine::SceneRegistry& registry, std::ostream& out,
                std::ostream& err) {
    if (!registry.FindBuilder(options.scene)) {
        err << "minigames: unknown scene '" << options.scene << "'; known scenes: " << KnownScenes(registry)
            << '\n';
        return 2;
    }
    engine::ParsedScript script;
    if (!options.inputFile.empty()) {
        std::string text;
        if (!ReadFile(options.inputFile, text)) {
            err << "minigames: cannot read the input script '" << options.inputFile << "'\n";
            return 2;
        }
        script = engine::ParseScript(text, registry);
        if (script.error) {
            err << options.inputFile << ":" << script.error->line << ": " << script.error->message << '\n';
            return 2;
        }
    }
    Runner runner(options, registry, out);
    runner.Start();
    if (options.inputFile.empty() && !options.frames) {
        std::vector<const engine::ScriptCommand*> none;
        runner.RunFrames(kFramesWithoutScript, none);
    }
    runner.Play(script.commands);
    runner.Finish();
    return 0;
}

}  // namespace app
