/*
 * Gives the level pieces one set of constants, so that scenery, archers and interface agree on
 * colours and on what covers what. The colours and the draw orders are compile-time values with no
 * state, and being inline they can be included in many source files. The one function template
 * puts a sized box on a game object and hands it back for further settings.
 */
#pragma once

#include "engine/components/renderers.h"
#include "engine/core/game_object.h"

// What the archer levels' pieces share: the palette, the draw order from the sky forward, and the
// box colliders they are built with.
namespace archer::parts {

using engine::Color;

namespace palette {
inline constexpr Color kSky{0.56f, 0.82f, 0.96f};
// The fourth number is the opacity: at 0.92 a little of the sky still shows through.
inline constexpr Color kCloud{1.0f, 1.0f, 1.0f, 0.92f};
inline constexpr Color kSun{1.0f, 0.87f, 0.35f};
inline constexpr Color kHillFar{0.60f, 0.80f, 0.55f};
inline constexpr Color kHillNear{0.47f, 0.73f, 0.42f};
inline constexpr Color kGrass{0.38f, 0.72f, 0.30f};
inline constexpr Color kGrassDark{0.29f, 0.58f, 0.23f};
inline constexpr Color kSoil{0.56f, 0.39f, 0.25f};
inline constexpr Color kSoilDark{0.45f, 0.31f, 0.20f};
inline constexpr Color kStone{0.60f, 0.60f, 0.64f};
inline constexpr Color kStoneDark{0.46f, 0.46f, 0.52f};
inline constexpr Color kWood{0.63f, 0.42f, 0.23f};
inline constexpr Color kWoodDark{0.43f, 0.28f, 0.15f};
inline constexpr Color kLeaves{0.25f, 0.55f, 0.25f};
inline constexpr Color kSkin{0.98f, 0.80f, 0.64f};
inline constexpr Color kEye{0.15f, 0.12f, 0.12f};
inline constexpr Color kTrousers{0.30f, 0.24f, 0.20f};
inline constexpr Color kPlayerTunic{0.15f, 0.45f, 0.80f};
inline constexpr Color kPlayerHood{0.09f, 0.27f, 0.55f};
inline constexpr Color kEnemyTunic{0.47f, 0.25f, 0.58f};
inline constexpr Color kEnemyHat{0.18f, 0.13f, 0.22f};
inline constexpr Color kBelt{0.35f, 0.22f, 0.12f};
inline constexpr Color kBowWood{0.55f, 0.31f, 0.12f};
inline constexpr Color kString{0.93f, 0.93f, 0.88f};
inline constexpr Color kSteel{0.68f, 0.70f, 0.75f};
inline constexpr Color kPlayerFletching{0.95f, 0.95f, 1.0f};
inline constexpr Color kEnemyFletching{0.75f, 0.12f, 0.15f};
inline constexpr Color kLift{1.0f, 0.82f, 0.25f};
inline constexpr Color kFlag{0.95f, 0.30f, 0.20f};
inline constexpr Color kPortal{1.0f, 0.85f, 0.30f, 0.45f};
// The interface: light texts on dark plates, dark hold buttons in pale rims, a pale restart button
// with a dark label.
inline constexpr Color kBacking{0.07f, 0.09f, 0.15f, 0.78f};
inline constexpr Color kButton{0.12f, 0.16f, 0.25f, 0.92f};
inline constexpr Color kButtonRim{0.92f, 0.94f, 0.97f, 0.95f};
inline constexpr Color kArrowsText{1.0f, 0.97f, 0.85f};
inline constexpr Color kRestart{0.62f, 0.90f, 0.60f, 1.0f};
inline constexpr Color kDarkLabel{0.06f, 0.13f, 0.07f, 1.0f};
}  // namespace palette

namespace order {
// Lower numbers lie further back: the sun at -10 is behind the clouds at -9, and whatever is below
// 0 is behind the terrain. The values -6, -4, -3, -1 and 3 are free for new layers.
inline constexpr int kSun = -10;
inline constexpr int kCloud = -9;
inline constexpr int kHillFar = -8;
inline constexpr int kHillNear = -7;
inline constexpr int kTree = -5;
inline constexpr int kStructureBack = -2;
inline constexpr int kTerrain = 0;
inline constexpr int kPlatform = 1;
inline constexpr int kExit = 2;
// An archer spans three layers, 4 to 6, with the bow at 7 in front of them.
inline constexpr int kArcherBack = 4;
inline constexpr int kArcher = 5;
inline constexpr int kArcherFront = 6;
inline constexpr int kBow = 7;
inline constexpr int kArrow = 8;
inline constexpr int kRailing = 9;
}  // namespace order

// T cannot be deduced from the arguments, so the caller names it; it needs SetSize and SetOffset
// taking a Vector2. Each call adds another component.
template <class T>
T& AddBox(engine::GameObject& object, engine::Vector2 size, engine::Vector2 offset = {}) {
    T& box = object.AddComponent<T>();
    box.SetSize(size);
    box.SetOffset(offset);
    return box;
}

}  // namespace archer::parts
