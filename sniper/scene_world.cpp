/*
 * Builds the world of the sniper scene: the scrolling background, the ground and the storm, the
 * sniper's nest, the bullet and the camera that follows it. The functions add objects to the given
 * scene and wire up their components, which do the moving afterwards. Order matters: the camera is
 * placed from the bullet's position and the background layers are centred on the camera's, so the
 * bullet is added first, then the camera, then the background. AddEdges hangs its ground and storm
 * on whatever parent it gets, centred on it, so one stretch can be laid beside another.
 */
#include <array>
#include <string>

#include "engine/components/audio_source.h"
#include "engine/components/camera.h"
#include "engine/physics/colliders2d.h"
#include "engine/physics/rigidbody2d.h"
#include "sniper/cam.h"
#include "sniper/layer_tiles.h"
#include "sniper/scene_parts.h"
#include "sniper/scrolling_offset.h"
#include "sniper/view_fit.h"

namespace sniper::parts {

namespace {

using engine::Color;
using engine::GameObject;
using engine::Scene;
using engine::Shape2D;
using engine::Vector2;

namespace palette {
constexpr Color kSky{0.97f, 0.80f, 0.62f};
constexpr Color kHazeLow{0.99f, 0.66f, 0.45f};
constexpr Color kHazeHigh{0.98f, 0.73f, 0.53f};
constexpr Color kSun{1.0f, 0.93f, 0.72f};
// The one colour here with an alpha of its own: what lies behind a cloud shows through it.
constexpr Color kCloud{1.0f, 0.92f, 0.85f, 0.75f};
constexpr Color kMountain{0.80f, 0.58f, 0.55f};
constexpr Color kMountainFar{0.86f, 0.66f, 0.60f};
constexpr Color kRuins{0.66f, 0.49f, 0.48f};
constexpr Color kRuinsHole{0.56f, 0.40f, 0.40f};
constexpr Color kSoil{0.42f, 0.32f, 0.24f};
constexpr Color kSoilTop{0.56f, 0.45f, 0.30f};
constexpr Color kSoilDark{0.34f, 0.26f, 0.20f};
constexpr Color kStorm{0.22f, 0.20f, 0.27f};
constexpr Color kStormPuff{0.29f, 0.27f, 0.35f};
constexpr Color kHazard{0.96f, 0.38f, 0.20f};
constexpr Color kBrick{0.58f, 0.40f, 0.33f};
constexpr Color kBrickDark{0.46f, 0.31f, 0.26f};
constexpr Color kSniper{0.17f, 0.23f, 0.38f};
constexpr Color kSkin{0.84f, 0.58f, 0.42f};
constexpr Color kRifle{0.16f, 0.16f, 0.18f};
constexpr Color kBullet{1.0f, 0.80f, 0.25f};
}  // namespace palette

// Size and offset are in the object's own space, and the offset is that of the box's middle, so a
// box that should start at the object's origin is moved by half its size.
template <class T>
T& AddBox(GameObject& object, Vector2 size, Vector2 offset, bool trigger) {
    T& box = object.AddComponent<T>();
    box.SetSize(size);
    box.SetOffset(offset);
    box.SetTrigger(trigger);
    return box;
}

// The storm reaches far up and the ground far down, for the tallest portrait screens.
constexpr float kEdgeDepth = 20.0f;
// Taller than the storm's collider, which is kEdgeDepth high: from the ceiling at 12 the drawing
// reaches up to 44, the collider to 32.
constexpr float kStormHeight = 32.0f;

// A background layer: its tiles are `period` apart around the start, and it scrolls at `perStep`.
GameObject& AddLayer(Scene& scene, std::string name, GameObject& camera, int tiles, float period,
                     float perStep) {
    // The row is laid out around the camera's x at the time of this call, so the camera must
    // already stand in its place.
    GameObject& layer = AddObject(scene, std::move(name), nullptr, {camera.position().x, 0.0f});
    layer.AddComponent<scrollingOffset>().velocity = perStep;
    auto& wrap = layer.AddComponent<LayerTiles>();
    wrap.view = camera;
    // The length of the whole row, 3 * 40 = 120 for the haze. A tile shifted by this much lands
    // one period beyond the row's other end, so the spacing stays even.
    wrap.span = period * static_cast<float>(tiles);
    return layer;
}

// The x of a tile within its layer. The division is done in floats so that an odd count keeps its
// half: three tiles 40 apart stand at -60, -20 and 20. The row therefore leans half a period to
// the left of the layer's middle.
float TileX(int index, int tiles, float period) {
    return (static_cast<float>(index) - static_cast<float>(tiles) / 2.0f) * period;
}

void AddHaze(Scene& scene, GameObject& camera, float perStep) {
    constexpr int kTiles = 3;
    constexpr float kPeriod = 40.0f;
    GameObject& layer = AddLayer(scene, "hazeLayer", camera, kTiles, kPeriod, perStep);
    for (int i = 0; i < kTiles; ++i) {
        GameObject& tile = AddObject(scene, "haze", &layer, {TileX(i, kTiles, kPeriod), 0.0f});
        // The two bands are stacked from height 0 to 3 and from 3 to 6, with the camera's
        // background colour above them. They are 0.2 wider than the period, so neighbouring tiles
        // overlap and no gap shows.
        AddSprite(scene, tile, "low", Shape2D::Rectangle, {kPeriod + 0.2f, 3.0f}, {0, 1.5f},
                  palette::kHazeLow, order::kHaze);
        AddSprite(scene, tile, "high", Shape2D::Rectangle, {kPeriod + 0.2f, 3.0f}, {0, 4.5f},
                  palette::kHazeHigh, order::kHaze);
        // Only one tile carries the sun, so it appears once in the whole 120-unit row.
        if (i == 1) {
            AddSprite(scene, tile, "sun", Shape2D::Circle, {4.5f, 4.5f}, {6.0f, 7.5f}, palette::kSun,
                      order::kHaze);
        }
    }
}

void AddClouds(Scene& scene, GameObject& camera, float perStep) {
    constexpr int kTiles = 5;
    constexpr float kPeriod = 18.0f;
    // One height for each tile. If kTiles grew without new entries here, the missing heights would
    // be zero and those clouds would lie on the ground.
    constexpr std::array<float, kTiles> kHeights = {9.5f, 10.6f, 8.8f, 10.2f, 9.1f};
    GameObject& layer = AddLayer(scene, "cloudLayer", camera, kTiles, kPeriod, perStep);
    for (int i = 0; i < kTiles; ++i) {
        const float y = kHeights[static_cast<std::size_t>(i)];
        GameObject& cloud = AddObject(scene, "cloud", &layer, {TileX(i, kTiles, kPeriod), y});
        AddSprite(scene, cloud, "base", Shape2D::Capsule, {5.0f, 1.0f}, {0, 0}, palette::kCloud,
                  order::kCloud);
        AddSprite(scene, cloud, "puff", Shape2D::Circle, {1.8f, 1.8f}, {-0.6f, 0.5f}, palette::kCloud,
                  order::kCloud);
    }
}

void AddMountains(Scene& scene, GameObject& camera, float perStep) {
    constexpr int kTiles = 6;
    constexpr float kPeriod = 14.0f;
    GameObject& layer = AddLayer(scene, "mountainLayer", camera, kTiles, kPeriod, perStep);
    for (int i = 0; i < kTiles; ++i) {
        GameObject& tile = AddObject(scene, "mountains", &layer, {TileX(i, kTiles, kPeriod), 0.0f});
        // Peaks run 6.0, 7.2, 8.4 and start again. Six tiles hold that cycle twice, so it carries
        // on unbroken where the row's end meets its beginning.
        const float peak = 6.0f + static_cast<float>(i % 3) * 1.2f;
        // A triangle is placed by its middle, so half its height as the offset puts its base on
        // the ground; the far one is 0.7 of the peak high, hence 0.35.
        AddSprite(scene, tile, "far", Shape2D::Triangle, {10.0f, peak * 0.7f}, {6.5f, peak * 0.35f},
                  palette::kMountainFar, order::kMountain);
        AddSprite(scene, tile, "near", Shape2D::Triangle, {13.0f, peak}, {0, peak / 2.0f}, palette::kMountain,
                  order::kMountain);
    }
}

void AddRuins(Scene& scene, GameObject& camera, float perStep) {
    constexpr int kTiles = 8;
    constexpr float kPeriod = 9.0f;
    constexpr std::array<Vector2, 4> kHouses = {{{2.2f, 2.4f}, {1.5f, 1.6f}, {2.5f, 3.2f}, {1.8f, 2.0f}}};
    GameObject& layer = AddLayer(scene, "ruinsLayer", camera, kTiles, kPeriod, perStep);
    for (int i = 0; i < kTiles; ++i) {
        GameObject& tile = AddObject(scene, "ruins", &layer, {TileX(i, kTiles, kPeriod), 0.0f});
        for (int house = 0; house < 2; ++house) {
            // The second house takes the size three places on, which is the one before the first
            // house's: tile 0 uses sizes 0 and 3, tile 1 uses 1 and 0. The two in a tile thus
            // always differ, and eight tiles go through the four sizes twice, so the pattern also
            // fits across the row's ends.
            const Vector2 size = kHouses[static_cast<std::size_t>((i + house * 3) % 4)];
            const float x = house == 0 ? -2.0f : 2.4f;
            AddSprite(scene, tile, "house", Shape2D::Rectangle, size, {x, size.y / 2.0f}, palette::kRuins,
                      order::kRuins);
            AddSprite(scene, tile, "hole", Shape2D::Rectangle, {0.4f, 0.5f}, {x - 0.35f, size.y * 0.62f},
                      palette::kRuinsHole, order::kRuins);
            AddSprite(scene, tile, "hole", Shape2D::Rectangle, {0.4f, 0.5f}, {x + 0.4f, size.y * 0.35f},
                      palette::kRuinsHole, order::kRuins);
        }
    }
}

// The sniper lies on the roof of a ruined house, the rifle's muzzle where the bullet waits.
void AddSniper(Scene& scene, GameObject& area, Vector2 muzzle) {
    // Everything in the nest is measured from the muzzle, so moving the muzzle moves the whole
    // picture. The house stands on height 0 and is as tall as the roof, so the muzzle must be
    // higher than 0.55.
    const float roof = muzzle.y - 0.55f;
    const float houseLeft = muzzle.x - 11.0f;
    const float houseRight = muzzle.x - 0.8f;
    const float width = houseRight - houseLeft;
    const float centre = (houseLeft + houseRight) / 2.0f;
    AddSprite(scene, area, "house", Shape2D::Rectangle, {width, roof}, {centre, roof / 2.0f}, palette::kBrick,
              order::kStructure);
    AddSprite(scene, area, "roof", Shape2D::Rectangle, {width + 0.4f, 0.3f}, {centre, roof - 0.15f},
              palette::kBrickDark, order::kStructure);
    for (float x : {centre - 2.5f, centre + 1.5f}) {
        AddSprite(scene, area, "window", Shape2D::Rectangle, {1.2f, 1.4f}, {x, roof * 0.5f},
                  palette::kBrickDark, order::kStructure);
    }
    // Half the body's thickness of 0.5, so that the body rests on the roof.
    const float lying = roof + 0.25f;
    AddSprite(scene, area, "sniperBody", Shape2D::Capsule, {2.2f, 0.5f}, {muzzle.x - 3.6f, lying},
              palette::kSniper, order::kFigure);
    AddSprite(scene, area, "sniperHead", Shape2D::Circle, {0.55f, 0.55f}, {muzzle.x - 2.3f, lying + 0.15f},
              palette::kSkin, order::kFigure);
    AddSprite(scene, area, "sniperCap", Shape2D::Capsule, {0.62f, 0.28f}, {muzzle.x - 2.3f, lying + 0.36f},
              palette::kSniper, order::kFigureFront);
    // The rifle is 2.2 long and centred 1.1 behind the muzzle, so its front end is exactly at the
    // muzzle.
    AddSprite(scene, area, "rifle", Shape2D::Rectangle, {2.2f, 0.14f}, {muzzle.x - 1.1f, muzzle.y},
              palette::kRifle, order::kFigureFront);
    AddSprite(scene, area, "scope", Shape2D::Capsule, {0.7f, 0.16f}, {muzzle.x - 1.6f, muzzle.y + 0.16f},
              palette::kRifle, order::kFigureFront);
    AddSprite(scene, area, "bipod", Shape2D::Rectangle, {0.06f, 0.45f}, {muzzle.x - 0.5f, muzzle.y - 0.22f},
              palette::kRifle, order::kFigureFront, 15.0f);
}

}  // namespace

// The parent's x is the middle of the stretch, and its y must be 0 for the ground's top and the
// ceiling to be at their world heights. Both colliders are triggers: they report the bullet
// without stopping it. The soil's sorting order is above the bullet's, so a bullet that sinks into
// the ground disappears behind it.
void AddEdges(Scene& scene, GameObject& parent, float width) {
    const float drawn = width + 0.05f;  // neighbours overlap a hair, so no seam shows
    GameObject& ground = AddObject(scene, "ground", &parent, {0, kGroundTop});
    ground.SetTag("tank");
    // The collider keeps the exact width, unlike the sprites, so neighbouring stretches meet
    // without their triggers overlapping.
    AddBox<engine::BoxCollider2D>(ground, {width, kEdgeDepth}, {0, -kEdgeDepth / 2.0f}, true);
    AddSprite(scene, ground, "soil", Shape2D::Rectangle, {drawn, kEdgeDepth}, {0, -kEdgeDepth / 2.0f},
              palette::kSoil, order::kEdge);
    AddSprite(scene, ground, "topsoil", Shape2D::Rectangle, {drawn, 0.45f}, {0, -0.22f}, palette::kSoilTop,
              order::kEdgeFront);
    AddSprite(scene, ground, "stones", Shape2D::Rectangle, {drawn, 0.2f}, {0, -1.4f}, palette::kSoilDark,
              order::kEdgeFront);

    GameObject& sky = AddObject(scene, "sky", &parent, {0, kCeiling});
    sky.SetTag("tank");
    AddBox<engine::BoxCollider2D>(sky, {width, kEdgeDepth}, {0, kEdgeDepth / 2.0f}, true);
    AddSprite(scene, sky, "storm", Shape2D::Rectangle, {drawn, kStormHeight}, {0, kStormHeight / 2.0f},
              palette::kStorm, order::kEdge);
    // One puff for each full 2 units, the first 1 unit in from the left end: a width of 40 gives
    // 20 puffs from -19 to 19. A width that is not a multiple of 2 leaves the rest at the right
    // end without one.
    const int puffs = static_cast<int>(width / 2.0f);
    for (int i = 0; i < puffs; ++i) {
        const float x = -width / 2.0f + 1.0f + static_cast<float>(i) * 2.0f;
        const float size = 1.6f + 0.5f * static_cast<float>(i % 3);
        AddSprite(scene, sky, "puff", Shape2D::Circle, {size, size},
                  {x, 0.35f + 0.1f * static_cast<float>(i % 2)}, palette::kStormPuff, order::kEdge);
    }
    // Centred on the ceiling, this strip marks the height where the trigger begins; the puffs hang
    // up to 0.95 lower.
    AddSprite(scene, sky, "hazard", Shape2D::Rectangle, {drawn, 0.14f}, {0, 0.0f}, palette::kHazard,
              order::kEdgeFront);
}

// Layers that scroll nearly as fast as the bullet seem far away; slower ones seem nearer.
void AddBackground(Scene& scene, GameObject& camera, float cruisePerStep) {
    // The speeds are distances per physics step. With a cruise of 0.4, the haze keeps level with
    // the bullet while the ruins move 0.26 and so slip back 0.14 in the view each step.
    AddHaze(scene, camera, cruisePerStep);
    AddClouds(scene, camera, cruisePerStep * 0.93f);
    AddMountains(scene, camera, cruisePerStep * 0.85f);
    AddRuins(scene, camera, cruisePerStep * 0.65f);
}

// The ground and storm before the course's first block, and the sniper.
void AddStartArea(Scene& scene, Vector2 muzzle) {
    constexpr float kLeft = -48.0f;
    // AddEdges centres its stretch on the area, so the area stands at -28 with a width of 40. A
    // change to the first block's position needs the same change here, or the ground and storm
    // would gap or overlap.
    constexpr float kRight = -8.0f;  // where the course's first block begins
    GameObject& area = AddObject(scene, "startArea", nullptr, {(kLeft + kRight) / 2.0f, 0.0f});
    AddEdges(scene, area, kRight - kLeft);
    // The nest stays at the origin so that the muzzle's world coordinates can serve directly as
    // sprite offsets.
    GameObject& nest = AddObject(scene, "sniperNest", nullptr, {0, 0});
    AddSniper(scene, nest, muzzle);
}

BulletControl& AddBullet(Scene& scene, const BulletTuning& tuning) {
    GameObject& bullet = AddObject(scene, "bullet", nullptr, tuning.start);
    bullet.SetTag("Player");
    // Half a turn makes the bullet's own right point along the world's -x, which matters to code
    // using its local axes; the capsule looks the same either way. The frozen rotation below keeps
    // physics from changing it.
    bullet.SetEulerAngles({0, 0, 180.0f});
    auto& body = bullet.AddComponent<engine::Rigidbody2D>();
    body.SetMass(tuning.mass);
    body.SetGravityScale(tuning.gravityScale);
    body.SetFreezeRotation(true);
    // A little smaller than the drawn capsule, by 0.125 at each end, so a graze that only the
    // picture makes is no hit.
    AddBox<engine::BoxCollider2D>(bullet, {0.9f, 0.26f}, {0, 0}, true);
    auto& sprite = bullet.AddComponent<engine::SpriteRenderer>();
    sprite.shape = Shape2D::Capsule;
    sprite.size = {1.15f, 0.34f};
    sprite.color = palette::kBullet;
    sprite.sortingOrder = order::kBullet;

    auto& control = bullet.AddComponent<BulletControl>();
    control.velocity = tuning.velocity;
    control.force = tuning.force;
    control.startBulletHealth = tuning.startBulletHealth;
    // Each sound gets its own child object and source, so each keeps its own clip and travels with
    // the bullet.
    const auto sound = [&scene, &bullet](const char* name, const char* clip) {
        auto& source = AddObject(scene, name, &bullet, {0, 0}).AddComponent<engine::AudioSource>();
        source.clip = clip;
        return engine::Ref<engine::AudioSource>(source);
    };
    control.sniperSound = sound("sniperSound", "shoot");
    control.bodySound = sound("bodySound", "hit");
    control.barricadeSound = sound("barricadeSound", "punch");
    return control;
}

GameObject& AddCamera(Scene& scene, GameObject& bullet, const CameraTuning& tuning) {
    GameObject& cameraObject = AddObject(scene, "Main Camera", nullptr, {});
    cameraObject.SetTag("MainCamera");
    // A quarter of the minimum width ahead is the offset ViewFit reaches at that width with an
    // ahead share of 0.75: 0.75 of the width in front, less half of it, leaves 0.25.
    cameraObject.SetPosition({bullet.position().x + tuning.minWidth / 4.0f, tuning.height, -10.0f});
    auto& camera = cameraObject.AddComponent<engine::Camera>();
    camera.orthographic = true;
    // The orthographic size is half the view's height. This is only a starting value: ViewFit
    // enlarges it on narrow screens, to 17 instead of 7.5 for a 17 by 15 minimum at aspect 0.5.
    camera.orthographicSize = tuning.minHeight / 2.0f;
    camera.backgroundColor = palette::kSky;
    auto& follow = cameraObject.AddComponent<cam>();
    follow.player = bullet;
    follow.yConstant = true;
    follow.yoff = tuning.height;
    auto& fit = cameraObject.AddComponent<ViewFit>();
    // ViewFit uses both references without checking them, so they must be set before it starts. It
    // also writes the follower's xoff every frame, which is why none is set here.
    fit.view = camera;
    fit.follow = follow;
    fit.minWidth = tuning.minWidth;
    fit.minHeight = tuning.minHeight;
    fit.aheadShare = tuning.aheadShare;
    fit.maxAhead = tuning.maxAhead;
    return cameraObject;
}

}  // namespace sniper::parts
