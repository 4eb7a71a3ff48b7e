#pragma once

#include <filesystem>
#include <optional>

namespace app {

// Where the window stood, how large it was and whether it filled the screen, remembered between
// launches in a small text file beside the progress:
//
//   minigames-window 1
//   X Y WIDTH HEIGHT FULLSCREEN
//
// The size is the window's when it was last in a window (not full screen), in window coordinates.
struct WindowPlace {
    int x = 0;
    int y = 0;
    int width = 1280;
    int height = 720;
    bool fullscreen = false;
};

inline constexpr int kSmallestWindow = 320;
inline constexpr int kLargestWindow = 16384;

// The file beside a progress store's file; empty for a store kept in memory.
std::filesystem::path WindowPlaceFile(const std::filesystem::path& progressFile);

// Nullopt for a missing or damaged file; sizes outside kSmallestWindow..kLargestWindow are damage.
std::optional<WindowPlace> ReadWindowPlace(const std::filesystem::path& file);
// Replaces the file whole (a temporary file renamed into place); false when it cannot.
bool WriteWindowPlace(const std::filesystem::path& file, const WindowPlace& place);

}  // namespace app
