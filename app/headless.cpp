/*
 * Connects an engine's log and scene loads to trace lines on `out`, then runs the scripted frames
 * and ends with a dump line. The sinks and the input source are set before the first scene loads,
 * so that its lines are in the trace too. A failed preparation returns 2.
 */
#include "app/headless.h"

#include <ostream>

#include "app/attract_mode.h"
#include "app/script_player.h"
#include "app/trace.h"
#include "engine/components/interface_events.h"
#include "engine/core/engine.h"
#include "engine/play/autoplay.h"

namespace app {

namespace {
// A fixed seed, so that without --seed the bots start alike in every run.
constexpr unsigned kBotSeed = 1;
}

int RunHeadless(const Options& given, const engine::SceneRegistry& registry, std::ostream& out,
                std::ostream& err) {
    Options options = given;
    engine::ParsedScript script;
    if (!PrepareRun(options, registry, err, script)) return 2;

    engine::Engine engine(registry);
    auto frame = [&engine] { return static_cast<long>(engine.time().frameCount); };
    engine.log().SetSink([&](engine::LogLevel level, std::string_view message) {
        out << LogLine(frame(), level == engine::LogLevel::Error, std::string(message)) << '\n';
    });
    engine.SetSceneLoadedObserver([&](engine::Scene& scene) { out << SceneLine(frame(), scene) << '\n'; });
    engine::InterfaceEvents interface;
    engine.SetInterfaceHandler(&interface);
    Configure(engine, options);
    engine::Autoplay autoplay(engine, nullptr, options.seed.value_or(kBotSeed));
    AttractMode attract(engine, nullptr, options.seed.value_or(kBotSeed));
    // At most one of the two sources is connected, and autoplay wins when both options are given.
    if (options.autoplay) {
        engine.SetInputSource(&autoplay);
    } else if (options.attract) {
        engine.SetInputSource(&attract);
    }

    engine.LoadSceneNow(options.scene);
    ScriptPlayer player(script.commands, out);
    RunScriptedFrames(engine, options, player);
    out << DumpLine(frame(), engine) << '\n';
    return 0;
}

}  // namespace app
