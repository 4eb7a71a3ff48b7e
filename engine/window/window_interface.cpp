/*
 * Runs the scene's own interface before asking the back button, and does without that button when
 * its pointer is null.
 */
#include "engine/window/window_interface.h"

namespace engine::window {

void WindowInterface::Handle(Scene& scene, const Input& input) {
    events_.Handle(scene, input);
    if (back_ && back_->TakeActivation()) scene.engine().LoadScene(std::string_view(homeScene_));
}

void WindowInterface::OnSceneLoaded(const Scene& scene) {
    if (back_) back_->SetShown(scene.name() != homeScene_);
}

}  // namespace engine::window
