/*
 * Keeps a window's place in a two-line text file named after the progress file's directory.
 * Reading returns a place only once the header, the five numbers and their ranges have all passed.
 * Writing builds a temporary file first, so a failed write leaves the earlier place as it was.
 */
#include "app/window_place.h"

#include <fstream>
#include <random>
#include <sstream>
#include <string>
#include <system_error>

namespace app {

namespace {
constexpr const char* kHeader = "minigames-window 1";
constexpr int kFarthest = 1 << 20;  // no desktop reaches a position past this
}  // namespace

std::filesystem::path WindowPlaceFile(const std::filesystem::path& progressFile) {
    if (progressFile.empty()) return {};
    return progressFile.parent_path() / "window";
}

std::optional<WindowPlace> ReadWindowPlace(const std::filesystem::path& file) {
    std::error_code error;
    if (file.empty() || !std::filesystem::is_regular_file(file, error)) return std::nullopt;
    std::ifstream in(file);
    std::string header;
    std::string line;
    if (!std::getline(in, header) || header != kHeader || !std::getline(in, line)) return std::nullopt;
    std::istringstream values(line);
    WindowPlace place;
    int fullscreen = 0;
    std::string rest;
    // Reading `rest` must fail: "10 20 1280 720 0" passes, while a sixth word, as in "10 20 1280
    // 720 0 7", rejects the line.
    if (!(values >> place.x >> place.y >> place.width >> place.height >> fullscreen) || (values >> rest))
        return std::nullopt;
    const auto within = [](int value, int low, int high) { return value >= low && value <= high; };
    if (!within(place.width, kSmallestWindow, kLargestWindow) ||
        !within(place.height, kSmallestWindow, kLargestWindow) || !within(place.x, -kFarthest, kFarthest) ||
        !within(place.y, -kFarthest, kFarthest) || !within(fullscreen, 0, 1))
        return std::nullopt;
    place.fullscreen = fullscreen == 1;
    return place;
}

bool WriteWindowPlace(const std::filesystem::path& file, const WindowPlace& place) {
    if (file.empty()) return false;
    std::error_code error;
    std::filesystem::create_directories(file.parent_path(), error);
    // The same directory keeps the rename within one file system, and the random suffix keeps two
    // running copies off each other's temporary file.
    const std::filesystem::path temporary = file.string() + ".tmp." + std::to_string(std::random_device()());
    {
        // The block closes the stream before the rename below.
        std::ofstream out(temporary, std::ios::trunc);
        out << kHeader << '\n'
            << place.x << ' ' << place.y << ' ' << place.width << ' ' << place.height << ' '
            << (place.fullscreen ? 1 : 0) << '\n';
        if (!out.flush()) {
            std::filesystem::remove(temporary, error);
            return false;
        }
    }
    std::filesystem::rename(temporary, file, error);
    // Taken before the clean-up, which reuses `error` and would clear it.
    const bool renamed = !error;
    if (!renamed) std::filesystem::remove(temporary, error);
    return renamed;
}

}  // namespace app
