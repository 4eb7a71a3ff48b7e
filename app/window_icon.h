#pragma once

namespace engine::window {
class Window;
}

namespace app {

// Gives the window the pack's icon (the installed 64-pixel one, built into the program).
// False when the icon cannot be decoded.
bool SetPackIcon(engine::window::Window& window);

}  // namespace app
