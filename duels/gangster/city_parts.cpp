/*
 * Builds the backdrop of the street under one root object at the origin: a banded dusk sky, the
 * sun, a row of buildings with strips of windows, and a road with two cars. Everything is placed
 * once, while the scene is built. What changes later is left to two components that get their
 * targets here: ScenarioColor paints the buildings at start, and CarMove drives the cars each
 * frame between the road's ends.
 */
#include "duels/gangster/street_parts.h"

#include <string>

#include "duels/gangster/car_move.h"
#include "duels/gangster/scenario_color.h"
#include "duels/gangster/street_look.h"
#include "duels/scene_kit.h"

namespace duels::gangster::parts {

namespace {

using engine::Color;
using engine::GameObject;
using engine::Scene;
using engine::Shape2D;
using engine::Vector2;
using kit::AddObject;
using kit::AddSprite;
namespace palette = look::palette;
namespace order = look::order;

const std::vector<Color> kBuildColors = {{0.42f, 0.30f, 0.36f}, {0.32f, 0.30f, 0.42f}, {0.52f, 0.36f, 0.30f},
                                         {0.28f, 0.36f, 0.40f}, {0.46f, 0.42f, 0.36f}, {0.36f, 0.24f, 0.28f},
                                         {0.24f, 0.28f, 0.34f}};

// Where the cars' road ends, well outside the widest view.
constexpr float kRoadEnd = 24.0f;
// A full crossing of the 48 units from end to end takes 9.6 seconds.
constexpr float kCarSpeed = 5.0f;

// Facing is 1 or -1 and mirrors the parts that are off centre: the cabin and window sit towards
// the rear, the headlight at the front. It only shapes the car; the direction of travel comes from
// which CarMove field the car is given to.
GameObject& AddCar(Scene& scene, GameObject& road, std::string name, Vector2 at, float facing, Color paint) {
    GameObject& car = AddObject(scene, std::move(name), &road, at);
    AddSprite(scene, car, "body", Shape2D::RoundedRectangle, {3.2f, 0.75f}, {0, 0.45f}, paint, order::kCar);
    AddSprite(scene, car, "cabin", Shape2D::RoundedRectangle, {1.8f, 0.65f}, {-0.15f * facing, 1.0f}, paint,
              order::kCar);
    AddSprite(scene, car, "window", Shape2D::RoundedRectangle, {1.4f, 0.42f}, {-0.15f * facing, 1.02f},
              palette::kGlass, order::kCarFront);
    AddSprite(scene, car, "headlight", Shape2D::Circle, {0.22f, 0.22f}, {1.5f * facing, 0.5f},
              palette::kHeadlight, order::kCarFront);
    for (float x : {-0.95f, 0.95f})
        AddSprite(scene, car, "wheel", Shape2D::Circle, {0.56f, 0.56f}, {x, 0.12f}, palette::kTyre,
                  order::kCarFront);
    return car;
}

void AddBuildings(Scene& scene, GameObject& city) {
    auto& colours = city.AddComponent<ScenarioColor>();
    colours.buildColors = kBuildColors;
    // Widths and heights pair up by index, and the loop counts widths alone, so both arrays must
    // keep the same length. The widths add up to 52.1, which takes the row from -26 to 26.1.
    const float widths[] = {4.5f, 3.6f, 5.2f, 4.0f, 3.4f, 5.6f, 4.2f, 3.8f, 5.0f, 4.4f, 3.6f, 4.8f};
    const float heights[] = {6.0f, 8.5f, 5.0f, 7.5f, 9.5f, 5.5f, 8.0f, 6.5f, 9.0f, 4.5f, 7.0f, 8.5f};
    float left = -26.0f;
    for (std::size_t i = 0; i < std::size(widths); ++i) {
        const float width = widths[i];
        const float height = heights[i];
        GameObject& building = AddObject(scene, "building", &city, {left + width / 2.0f, 1.4f});
        // The sprite is centred on the building's origin at y 1.4 and is twice the height, so the
        // top stands at 1.4 + height and the rest runs down behind the street: height 6 spans -4.6
        // to 7.4. White lasts until ScenarioColor paints it.
        colours.buildings.push_back(kit::AddOwnSprite(
            building, Shape2D::Rectangle, {width - 0.2f, height * 2.0f}, Color::White(), order::kBuilding));
        // Rows stop half a unit short of the roof: height 6 gives four, at 1.2, 2.5, 3.8 and 5.1
        // above the building's origin.
        for (float y = 1.2f; y < height - 0.5f; y += 1.3f) {
            AddSprite(scene, building, "windows", Shape2D::Rectangle, {width - 1.2f, 0.45f}, {0, y},
                      palette::kWindows, order::kWindows);
        }
        left += width;
    }
}

void AddTraffic(Scene& scene, GameObject& city) {
    GameObject& road = AddObject(scene, "road", &city, {0, 0});
    AddSprite(scene, road, "asphalt", Shape2D::Rectangle, {200.0f, 1.6f}, {0, 0.7f}, palette::kRoad,
              order::kRoad);
    AddSprite(scene, road, "kerb", Shape2D::Rectangle, {200.0f, 0.2f}, {0, 1.55f}, palette::kKerb,
              order::kRoad);
    // Sixteen dashes, from x -24 to 21.
    for (float x = -kRoadEnd; x < kRoadEnd; x += 3.0f)
        AddSprite(scene, road, "lane", Shape2D::Rectangle, {1.4f, 0.08f}, {x, 0.75f}, palette::kLane,
                  order::kRoad);
    auto& traffic = road.AddComponent<CarMove>();
    // The facing must agree with the field: leftCar drives towards -x, so it looks that way. Both
    // start between the road's ends, at different heights, so they pass in separate lanes.
    traffic.leftCar = AddCar(scene, road, "leftCar", {6.0f, 0.7f}, -1.0f, palette::kLeftCar);
    traffic.rightCar = AddCar(scene, road, "rightCar", {-14.0f, -0.05f}, 1.0f, palette::kRightCar);
    traffic.initialPos = {-kRoadEnd, 0.0f};
    traffic.finalPos = {kRoadEnd, 0.0f};
    traffic.speed = kCarSpeed;
}

}  // namespace

void AddCity(Scene& scene, float streetHalfWidth) {
    GameObject& city = AddObject(scene, "city", nullptr, {0, 0});
    // Dusk: bands of sky from orange at the skyline to violet overhead.
    constexpr int kSkyBands = 14;
    constexpr float kBandHeight = 1.6f;
    constexpr float kSkylineTop = 10.0f;
    for (int band = 0; band < kSkyBands; ++band) {
        const float t = static_cast<float>(band) / static_cast<float>(kSkyBands - 1);
        const Color colour = palette::kSky + (palette::kSkyHigh - palette::kSky) * t;
        // Each band reaches a little under the one below, so that no seam shows between them.
        const float bottom =
            band == 0 ? -20.0f : kSkylineTop + kBandHeight * static_cast<float>(band - 1) - 0.3f;

        // The outer bands are stretched to cover whatever the view shows beyond the gradient: band
        // 0 spans -20 to 10, band 1 spans 9.7 to 11.6, and band 13 spans 28.9 to 80.
        const float top =
            band == kSkyBands - 1 ? 80.0f : kSkylineTop + kBandHeight * static_cast<float>(band);
        AddSprite(scene, city, "sky", Shape2D::Rectangle, {200.0f, top - bottom}, {0, (top + bottom) / 2.0f},
                  colour, order::kSky);
    }

    AddSprite(scene, city, "sun", Shape2D::Circle, {5.0f, 5.0f}, {streetHalfWidth * 0.4f, 11.0f},
              palette::kSun, order::kSun);
    AddBuildings(scene, city);
    AddTraffic(scene, city);
}

}  // namespace duels::gangster::parts
