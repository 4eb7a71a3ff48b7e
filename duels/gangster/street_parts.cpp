/*
 * Builds the canal, the street slab, the death area under it and the splash template. The street
 * and the death area are each a tagged object with a box collider, and the sprites around them are
 * only for show. The street's top is at height 0, so the parts below it have negative heights.
 */
#include "duels/gangster/street_parts.h"

#include <cmath>

#include "duels/gangster/street_look.h"
#include "duels/scene_kit.h"
#include "engine/components/particle_system.h"
#include "engine/physics/colliders2d.h"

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

constexpr float kStreetFriction = 0.8f;
// A gunman who falls sinks this far below the water before the point is his rival's: the splash
// rises at the surface above him.
constexpr float kSplashRise = 1.6f;

}  // namespace

void AddStreet(Scene& scene, float halfWidth) {
    GameObject& water = AddObject(scene, "canal", nullptr, {0, 0});
    AddSprite(scene, water, "water", Shape2D::Rectangle, {200.0f, 80.0f}, {0, -40.0f}, palette::kWater,
              order::kWater);
    // Eleven ripples, from x = -24 to x = 21. They sink a little towards the sides: the one at -24
    // lies at -3.0, the one at 3 at -2.65.
    for (float x = -24.0f; x < 24.0f; x += 4.5f)
        AddSprite(scene, water, "ripple", Shape2D::Capsule, {1.6f, 0.1f},
                  {x, -2.6f - 0.4f * std::abs(x) / 24.0f}, palette::kRipple, order::kWater);

    GameObject& street = AddObject(scene, "street", nullptr, {0, 0});
    street.SetTag("Ground");
    const float width = halfWidth * 2.0f;
    // The box is centred half its height down, so it spans 0 to -1.2 and its upper face is the
    // height 0 that the other parts measure from. The slab sprite repeats these numbers and must
    // change with them.
    kit::AddBox<engine::BoxCollider2D>(street, {width, 1.2f}, {0, -0.6f}).SetFriction(kStreetFriction);
    AddSprite(scene, street, "slab", Shape2D::Rectangle, {width, 1.2f}, {0, -0.6f}, palette::kStreet,
              order::kStreet);
    AddSprite(scene, street, "top", Shape2D::Rectangle, {width, 0.22f}, {0, -0.11f}, palette::kStreetTop,
              order::kStreet);
    AddSprite(scene, street, "underside", Shape2D::Rectangle, {width - 1.0f, 0.9f}, {0, -1.6f},
              palette::kStreetSide, order::kStreet);
    for (float side : {-1.0f, 1.0f}) {
        for (int stripe = 0; stripe < 3; ++stripe) {
            // Counts inwards from the end: with a halfWidth of 10 the stripes are centred at 9.75,
            // 9.25 and 8.75, each 0.5 wide, so they touch and the outermost is flush with the
            // edge.
            const float x = side * (halfWidth - 0.25f - 0.5f * static_cast<float>(stripe));
            AddSprite(scene, street, "hazard", Shape2D::Rectangle, {0.5f, 1.0f}, {x, -0.6f},
                      stripe % 2 == 0 ? palette::kHazard : palette::kHazardDark, order::kStreet);
        }
    }

    GameObject& death = AddObject(scene, "deathArea", nullptr, {0, -7.0f});
    death.SetTag("DeathArea");
    // Spans heights -4 to -10, well under the slab, and as a trigger it detects a body without
    // stopping it.
    kit::AddBox<engine::BoxCollider2D>(death, {160.0f, 6.0f}).SetTrigger(true);
}

GameObject& AddSplashTemplate(Scene& scene) {
    GameObject& splash = scene.CreateTemplate("splash");
    // The spray is a child, so an instance is placed where the gunman fell while its particles
    // start higher, at the surface.
    GameObject& spray = AddObject(scene, "spray", &splash, {0, kSplashRise});
    auto& particles = spray.AddComponent<engine::ParticleSystem>();
    particles.startColor = palette::kSpray;
    particles.startSize = 0.2f;
    particles.startSpeed = 5.0f;
    particles.lifetime = 0.8f;
    particles.burstCount = 30;
    return splash;
}

}  // namespace duels::gangster::parts
