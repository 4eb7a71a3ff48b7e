#pragma once

#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace app {

struct Options {
    bool headless = false;
    bool help = false;
    std::string scene = "launcher";
    std::optional<long> frames;
    float dt = 1.0f / 60.0f;
    // The window: the display's refresh rate in Hz, in place of what the system reports.
    std::optional<int> refreshHz;
    std::optional<unsigned> seed;
    std::string inputFile;
    std::string prefsFile;
    int screenWidth = 1280;
    bool screenGiven = false;  // --screen was given: it wins over the window's remembered size
    int screenHeight = 720;
    bool mobile = false;
    bool fullscreen = false;
    bool mute = false;
    bool autoplay = false;
    bool attract = false;  // headless: the launcher's demo when left alone (the window always has it)
    std::string recordFile;
    // The prefs store's entries at the start, from a recorded session: the run starts with these
    // alone.
    std::optional<std::vector<std::pair<std::string, int>>> startingPrefs;
    std::string screenshot;
};

struct ParsedOptions {
    Options options;
    std::string error;  // empty when the command line is fine
};

ParsedOptions ParseOptions(const std::vector<std::string>& arguments);
// The options of a launch in the window or the page: without --seed, a seed drawn from the
// system's random source, so that every launch plays a new game (a recording writes it down).
Options WithALaunchSeed(Options options);
std::string Usage();

}  // namespace app
