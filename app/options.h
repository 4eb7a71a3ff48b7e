#pragma once

#include <optional>
#include <string>
#include <vector>

namespace app {

struct Options {
    bool headless = false;
    bool help = false;
    std::string scene = "launcher";
    std::optional<long> frames;
    float dt = 1.0f / 60.0f;
    std::optional<unsigned> seed;
    std::string inputFile;
    std::string prefsFile;
    int screenWidth = 1280;
    int screenHeight = 720;
    bool mobile = false;
    bool fullscreen = false;
    bool mute = false;
    bool autoplay = false;
    std::string screenshot;
};

struct ParsedOptions {
    Options options;
    std::string error;  // empty when the command line is fine
};

ParsedOptions ParseOptions(const std::vector<std::string>& arguments);
std::string Usage();

}  // namespace app
