/*
 * Reads the options, registers the pack and hands over to the headless or the window run, whose
 * status becomes the process's.
 */
#include <cstdlib>
#include <iostream>
#include <memory>
#include <string>
#include <vector>

#include "app/headless.h"
#include "app/options.h"
#include "app/pack.h"
#include "app/window_run.h"
#include "deployment_ad_settings.h"
#include "engine/core/scene_registry.h"

int main(int argc, char** argv) {
    const std::vector<std::string> arguments(argv + 1, argv + argc);
    const app::ParsedOptions parsed = app::ParseOptions(arguments);
    // Checked before help, so a bad option is reported even beside --help.
    if (!parsed.error.empty()) {
        std::cerr << "minigames: " << parsed.error << "\n\n" << app::Usage();
        return 2;
    }
    if (parsed.options.help) {
        std::cout << app::Usage();
        return 0;
    }
    engine::SceneRegistry registry;
    app::RegisterPack(registry, app::DeploymentAdSettings());
    if (parsed.options.headless) return app::RunHeadless(parsed.options, registry, std::cout, std::cerr);
#ifdef __EMSCRIPTEN__
    return app::RunWindow(parsed.options, registry);  // the page plays on after main returns
#else
    // Declared out here so that whatever RunWindow puts in it outlives that call. std::exit runs
    // no destructors of main's locals, `registry` included.
    std::shared_ptr<void> window;
    const int status = app::RunWindow(parsed.options, registry, &window);
    std::exit(status);  // without destroying `window`: the system takes it down with the process
#endif
}
