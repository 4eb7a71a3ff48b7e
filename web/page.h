#pragma once

#include <string>

namespace engine {
class Engine;
}

// The game's side of its web page (index.html): what the page's script learns from the game.
// The page sets the callbacks it wants on its Module object (onFirstFrame, onFullScreenAsked,
// onScene, onFramesDone, onCannotStart, and onStorageRefused for the browser storage); its tests and tools
// read the game's state with minigames_dump().
namespace web {

// The engine whose state minigames_dump() reads; nullptr for none.
void Expose(engine::Engine* engine);

// Module.onFirstFrame(): the first frame is on the screen.
void FirstFrameShown();

// Module.onFullScreenAsked(): the player asked to switch between full screen and the page.
void FullScreenAsked();

// A phone's vibration, where the browser has navigator.vibrate.
void Vibrate(int milliseconds);

// Module.onScene(name): the named scene has loaded.
void SceneLoaded(const std::string& name);

// Module.onFramesDone(frames, seconds): a run of a set number of frames is over.
void FramesDone(long frames, double seconds);

// Module.onCannotStart(reason): the pack cannot run in this browser.
void CannotStart(const std::string& reason);

}  // namespace web

// The exposed engine's state as the headless runner's dump line (JSON), or "null" before a scene
// is loaded. The text stays valid until the next call.
extern "C" const char* minigames_dump();

// The game's own quit, as the back button asks for it: a mini-game leads back to the launcher.
extern "C" void minigames_quit();
