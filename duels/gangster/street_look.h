/*
 * Named colours and layer numbers for the sprites of the street and its gunmen. A lower order lies
 * further back, from the sky at -50 to the bullets at 8. Several pieces share one number, such as
 * the street's slab, top, underside and stripes, so changing it moves the whole group.
 */
#pragma once

#include "common/color.h"

// The street's palette and draw order, shared by the pieces that lay it out.
namespace duels::gangster::parts::look {

using common::Color;

namespace palette {
constexpr Color kSky{0.98f, 0.62f, 0.42f};
constexpr Color kSkyHigh{0.55f, 0.36f, 0.55f};
constexpr Color kSun{1.0f, 0.88f, 0.55f};
// The fourth number is the opacity: at 0.55 what lies behind shows through, as it does under
// kRipple at 0.6.
constexpr Color kWindows{1.0f, 0.92f, 0.62f, 0.55f};
constexpr Color kRoad{0.22f, 0.22f, 0.26f};
constexpr Color kLane{0.92f, 0.88f, 0.60f};
constexpr Color kKerb{0.55f, 0.55f, 0.58f};
constexpr Color kStreet{0.34f, 0.34f, 0.38f};
constexpr Color kStreetTop{0.46f, 0.46f, 0.50f};
constexpr Color kStreetSide{0.24f, 0.24f, 0.28f};
constexpr Color kHazard{0.98f, 0.78f, 0.12f};
constexpr Color kHazardDark{0.12f, 0.12f, 0.12f};
constexpr Color kWater{0.08f, 0.16f, 0.26f};
constexpr Color kRipple{0.30f, 0.45f, 0.60f, 0.6f};
constexpr Color kSpray{0.78f, 0.90f, 1.0f};
constexpr Color kTyre{0.08f, 0.08f, 0.09f};
constexpr Color kGlass{0.70f, 0.86f, 0.96f};
constexpr Color kLeftCar{0.15f, 0.45f, 0.80f};
constexpr Color kRightCar{0.85f, 0.20f, 0.18f};
constexpr Color kHeadlight{1.0f, 0.95f, 0.70f};
constexpr Color kGun{0.15f, 0.15f, 0.17f};
constexpr Color kBullet{1.0f, 0.85f, 0.30f};
constexpr Color kBlood{0.72f, 0.04f, 0.06f};
constexpr Color kHat{0.10f, 0.10f, 0.12f};
constexpr Color kEye{0.10f, 0.08f, 0.08f};
constexpr Color kPlayerTie{0.90f, 0.15f, 0.15f};
constexpr Color kComputerTie{0.20f, 0.40f, 0.95f};
}  // namespace palette

namespace order {
constexpr int kSky = -50;
constexpr int kSun = -49;
constexpr int kBuilding = -45;
constexpr int kWindows = -44;
constexpr int kRoad = -40;
constexpr int kCar = -38;
constexpr int kCarFront = -37;
// Between the cars (-38 and -37) and the street (-10), so the water covers a car where they
// overlap and the slab covers the water.
constexpr int kWater = -30;
constexpr int kStreet = -10;
constexpr int kArmBack = 2;
constexpr int kGunman = 4;
constexpr int kGunmanFront = 5;
constexpr int kArm = 6;
constexpr int kGun = 7;
constexpr int kBullet = 8;
}  // namespace order

}  // namespace duels::gangster::parts::look
