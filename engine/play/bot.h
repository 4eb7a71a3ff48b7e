#pragma once

#include <memory>
#include <string_view>

#include "common/vector3.h"
#include "engine/core/input.h"
#include "engine/core/random.h"

namespace engine {

class GameObject;
class Scene;
class Widget;

using common::Vector3;

// A player that plays a scene by itself. Before each frame it looks at the scene as a player sees
// it (where things are drawn, what the texts and controls say) and gives only the input a player
// has: the pointer, touches, keys, axes and buttons, queued into the engine's input. It never calls
// game code nor changes the scene. A bot has random numbers of its own, so that it leaves the
// game's sequence alone; it is made anew for each scene it plays.
//
//   class RunnerBot : public engine::Bot {
//   public:
//       void Play(const engine::Scene& scene, engine::Input& input, engine::Random& random) override {
//           if (const engine::Widget* play = engine::ShownWidget(scene, "startCanvas/playButton"))
//               engine::Tap(input, *play);
//       }
//   };
//   registry.AddBot("runner", [] { return std::make_unique<RunnerBot>(); });
class Bot {
public:
    virtual ~Bot() = default;
    virtual void Play(const Scene& scene, Input& input, Random& random) = 0;
};

// What a bot reads and does, as a player would.

// The widget at a path (or name) if the player sees it: its object active, the widget enabled.
const Widget* ShownWidget(const Scene& scene, std::string_view path);
// A press and its release at a point, or at the centre of a control, in the same frame.
void Tap(Input& input, Vector2 point);
void Tap(Input& input, const Widget& widget);
// Where a world point shows on the screen through the main camera, in pixels (origin bottom-left);
// false when it is behind the camera or there is no camera.
bool ScreenPointOf(const Scene& scene, Vector3 world, Vector2& screen);

}  // namespace engine
