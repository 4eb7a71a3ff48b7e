#include "shell/launcher_grid.h"

#include <algorithm>

#include "engine/core/input.h"

namespace shell {

namespace {

constexpr int kColumns = 2;
constexpr float kTileWidth = 440.0f;
constexpr float kColumnGap = 30.0f;
constexpr float kSideMargin = 30.0f;
// On a wide screen: the rows' pitch and the grid's centre, as a part of the height from the bottom.
constexpr float kWideTileHeight = 120.0f;
constexpr float kWideRowPitch = 138.0f;
constexpr float kWideCentre = 0.44f;
// On a tall screen: the room the title and the settings keep at the top, a part of the height plus
// reference pixels, the margin at the bottom, and the gap between rows.
constexpr float kTallTopPart = 0.1f;
constexpr float kTallTopPixels = 130.0f;
constexpr float kTallBottomMargin = 70.0f;
constexpr float kTallRowGap = 28.0f;
constexpr float kTallestTile = 240.0f;
// The settings' buttons: their width, the gap between them and their rows' distance from the top.
constexpr float kSettingWidth = 270.0f;
constexpr float kSettingGap = 20.0f;
constexpr float kSettingRow = 70.0f;
constexpr float kSecondSettingRow = 170.0f;

}  // namespace

void LauncherGrid::OnFrame() {
    if (input().ScreenWidth() != fittedWidth_ || input().ScreenHeight() != fittedHeight_) {
        Fit(input().ScreenWidth(), input().ScreenHeight());
    }
}

void LauncherGrid::Fit(int screenWidth, int screenHeight) {
    fittedWidth_ = screenWidth;
    fittedHeight_ = screenHeight;
    const engine::Canvas* tilesCanvas = canvas.Get();
    if (!tilesCanvas || screenWidth <= 0 || screenHeight <= 0) return;
    // The screen in the canvas's reference pixels.
    const float scale = tilesCanvas->ScaleFactor(screenWidth, screenHeight);
    const float width = static_cast<float>(screenWidth) / scale;
    const float height = static_cast<float>(screenHeight) / scale;
    const int rows = (static_cast<int>(tiles.size()) + kColumns - 1) / kColumns;
    const bool tall = height > width;

    const float tileWidth = std::min(kTileWidth, (width - 2 * kSideMargin - kColumnGap) / kColumns);
    float pitch = kWideRowPitch;
    float tileHeight = kWideTileHeight;
    float topRowY = (kWideCentre - 0.5f) * height + pitch * static_cast<float>(rows - 1) / 2;
    if (tall) {
        const float top = height / 2 - (kTallTopPart * height + kTallTopPixels);
        const float bottom = -height / 2 + kTallBottomMargin;
        pitch = (top - bottom) / static_cast<float>(rows);
        tileHeight = std::min(pitch - kTallRowGap, kTallestTile);
        topRowY = top - pitch / 2;
    }
    for (std::size_t i = 0; i < settings.size(); ++i) {
        engine::Widget* setting = settings[i].Get();
        if (!setting) continue;
        const bool underTheOthers = !tall && i + 1 == settings.size() && i > 0;
        const std::size_t column = underTheOthers ? 0 : i;
        setting->anchor = {1.0f, 1.0f};
        setting->position = {
            -(kSettingGap + kSettingWidth / 2) - static_cast<float>(column) * (kSettingWidth + kSettingGap),
            underTheOthers ? -kSecondSettingRow : -kSettingRow};
    }
    for (std::size_t i = 0; i < tiles.size(); ++i) {
        engine::Widget* tile = tiles[i].Get();
        if (!tile) continue;
        const int column = static_cast<int>(i) % kColumns;
        const int row = static_cast<int>(i) / kColumns;
        const float x = (tileWidth + kColumnGap) / 2 * (column == 0 ? -1.0f : 1.0f);
        tile->anchor = {0.5f, 0.5f};
        tile->position = {x, topRowY - pitch * static_cast<float>(row)};
        tile->size = {tileWidth, tileHeight};
    }
}

}  // namespace shell
