#pragma once

#include <string>

#include "engine/engine.h"
#include "engine/interface_events.h"
#include "engine/window/back_button.h"

namespace engine::window {

// The interface of a window: the scene's own buttons and fields, and the back button over them,
// which is shown in every scene but the home scene and loads the home scene when activated.
class WindowInterface : public InterfaceHandler {
public:
    WindowInterface(BackButton* back, std::string homeScene)
        : back_(back), homeScene_(std::move(homeScene)) {}

    void Handle(Scene& scene, const Input& input) override;
    // To be called with every scene loaded.
    void OnSceneLoaded(const Scene& scene);

private:
    InterfaceEvents events_;
    BackButton* back_;
    std::string homeScene_;
};

}  // namespace engine::window
