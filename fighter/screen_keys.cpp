/*
 * Once a frame, picks at most one manager call from the key pressed and the canvas showing,
 * looking at Escape before the other keys.
 */
#include "fighter/screen_keys.h"

#include "engine/core/game_object.h"
#include "engine/core/input.h"
#include "fighter/manager.h"

namespace fighter {

namespace {
bool Shown(const engine::Ref<engine::Canvas>& canvas) { return canvas->gameObject().ActiveInHierarchy(); }
}  // namespace

void ScreenKeys::OnFrame() {
    const engine::Input& keys = input();
    if (keys.KeyWentDown(engine::Key::Escape)) {
        if (Shown(manager->settingCanvas)) {
            manager->HideSettings();
        } else {
            manager->Exit();
        }
        return;
    }
    // While the settings are shown, Space, Return and R do nothing, even if the start or end
    // canvas is active too.
    if (Shown(manager->settingCanvas)) return;
    if (Shown(manager->startCanvas) &&
        (keys.KeyWentDown(engine::Key::Space) || keys.KeyWentDown(engine::Key::Return))) {
        manager->StartGame();
    } else if (Shown(manager->gameOverCanvas) &&
               (keys.KeyWentDown(engine::Key::Return) || keys.KeyWentDown(engine::Key::R))) {
        manager->Restart();
    }
}

}  // namespace fighter
