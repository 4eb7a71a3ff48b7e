/*
 * Draws small scenes into an offscreen picture and reads pixels back to check sprites, lines,
 * trails, particles, text and meshes. A test usually fills a scene through a callback, starts it,
 * runs one or more frames and then compares chosen points with the expected colour or the
 * background. Points are picked so that a wrong shape, order, turn or place would change them. Lit
 * meshes are judged by the ratio of their colour channels, because shading changes their
 * brightness. The last test draws nothing and looks at the batches built for a view.
 */
#include <gtest/gtest.h>

#include "engine/components/camera.h"
#include "engine/components/particle_system.h"
#include "engine/components/renderers.h"
#include "engine/window/mesh_batches.h"
#include "tests/engine_fixture.h"
#include "tests/window/offscreen_world.h"

using engine::Color;
using engine::Shape2D;
using engine::Vector2;
using engine::Vector3;

namespace {

constexpr int kSide = 400;  // with a camera of orthographic size 5: 40 pixels per world unit
const Color kBackground{0.1f, 0.2f, 0.6f, 1.0f};
const Color kRed{0.9f, 0.1f, 0.1f, 1.0f};
const Color kGreen{0.1f, 0.8f, 0.2f, 1.0f};

// The tag marks it as the scene's main camera. From z = -10 it looks along +z, so larger z is
// farther away. The camera is returned so that a test can change its settings before the first
// frame.
engine::Camera& AddCamera(engine::Scene& scene, bool orthographic = true) {
    auto& object = scene.CreateObject("Main Camera");
    object.SetTag("MainCamera");
    object.SetPosition({0, 0, -10});
    auto& camera = object.AddComponent<engine::Camera>();
    camera.backgroundColor = kBackground;
    camera.orthographic = orthographic;
    return camera;
}

// Returns the sprite so that callers can set its order, turn or visibility while the scene is
// being built.
engine::SpriteRenderer& AddSprite(engine::Scene& scene, Shape2D shape, Vector2 size, Color color,
                                  Vector3 position = {}) {
    auto& object = scene.CreateObject("sprite");
    object.SetPosition(position);
    auto& sprite = object.AddComponent<engine::SpriteRenderer>();
    sprite.shape = shape;
    sprite.size = size;
    sprite.color = color;
    return sprite;
}

struct ShapeCase {
    const char* name;
    Shape2D shape;
    Vector2 size;
    Vector2 inside;
    Vector2 outside;  // within the shape's bounding box, but not in the shape
};

class SpriteShapes : public ::testing::TestWithParam<ShapeCase> {};

TEST_P(SpriteShapes, CoverTheirOutlineAndLeaveTheBoxCornersToTheBackground) {
    const ShapeCase& c = GetParam();
    OffscreenWorld world(kSide, kSide);
    world.AddScene("main", [&](engine::Scene& scene) {
        AddCamera(scene);
        AddSprite(scene, c.shape, c.size, kRed);
    });
    world.Start("main");
    world.Frames(1);
    EXPECT_TRUE(Near(world.PixelAtWorld(c.inside.x, c.inside.y), Bytes(kRed)));
    EXPECT_TRUE(Near(world.PixelAtWorld(c.outside.x, c.outside.y), Bytes(kBackground)));
    // Also looks 0.2 units, or 8 pixels, past the right edge, which catches a shape drawn too
    // wide.
    EXPECT_TRUE(Near(world.PixelAtWorld(c.size.x * 0.5f + 0.2f, 0.0f), Bytes(kBackground)));
}

INSTANTIATE_TEST_SUITE_P(
    Shapes, SpriteShapes,
    ::testing::Values(ShapeCase{"rectangle", Shape2D::Rectangle, {4, 2}, {1.9f, 0.9f}, {2.2f, 0.0f}},
                      ShapeCase{"rounded", Shape2D::RoundedRectangle, {4, 4}, {1.5f, 1.5f}, {1.9f, 1.9f}},
                      ShapeCase{"circle", Shape2D::Circle, {4, 4}, {1.3f, 1.3f}, {1.6f, 1.6f}},
                      ShapeCase{"ellipse", Shape2D::Circle, {4, 2}, {1.8f, 0.0f}, {1.5f, 0.8f}},
                      ShapeCase{"triangle", Shape2D::Triangle, {4, 4}, {0.0f, 1.7f}, {1.6f, 1.6f}},
                      ShapeCase{"capsule", Shape2D::Capsule, {2, 4}, {0.9f, 0.0f}, {0.9f, 1.9f}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(SpriteDrawing, SmoothsEdgesOverAboutAPixel) {
    OffscreenWorld world(kSide, kSide);
    world.AddScene("main", [&](engine::Scene& scene) {
        AddCamera(scene).backgroundColor = Color::Black();
        AddSprite(scene, Shape2D::Circle, {4, 4}, Color::White());
    });
    world.Start("main");
    world.Frames(1);
    // Along a row through the circle's middle, its right edge lies at x = 280.
    int between = 0;
    for (int x = 274; x <= 286; ++x) {
        // This row is 17 pixels off the middle, where the circle of 80 pixels radius ends at about
        // 200 + 78 = 278, still inside the range walked.
        const int grey = world.Pixel(x, kSide / 2 + 17)[0];
        between += grey > 10 && grey < 245 ? 1 : 0;
    }
    // At least one in-between grey shows that the edge is smoothed, and no more than three that it
    // is not blurred.
    EXPECT_GE(between, 1);
    EXPECT_LE(between, 3);
}

TEST(SpriteDrawing, FollowsTheObjectsTurnAndMirroring) {
    OffscreenWorld world(kSide, kSide);
    world.AddScene("main", [&](engine::Scene& scene) {
        AddCamera(scene);
        auto& bar = AddSprite(scene, Shape2D::Rectangle, {4, 1}, kRed, {-2, 0, 0});
        // Turned, the bar covers x from -2.5 to -1.5 and y from -2 to 2. Unturned it would miss
        // (-2, 1.7) and cover (-0.5, 0), so the two checks below tell the cases apart.
        bar.gameObject().SetEulerAngles({0, 0, 90});
        auto& arrow = AddSprite(scene, Shape2D::Triangle, {2, 2}, kGreen, {2, 0, 0});
        arrow.gameObject().SetLocalScale({1, -1, 1});  // upside down: the tip points down
    });
    world.Start("main");
    world.Frames(1);
    EXPECT_TRUE(Near(world.PixelAtWorld(-2.0f, 1.7f), Bytes(kRed)));
    EXPECT_TRUE(Near(world.PixelAtWorld(-0.5f, 0.0f), Bytes(kBackground)));
    // With its tip at y = -1, the triangle is only 0.1 wide to each side at y = -0.8, but 0.9 at y
    // = 0.8. So x = 2.7, which is 0.7 off its axis, is empty low down and filled high up.
    EXPECT_TRUE(Near(world.PixelAtWorld(2.0f, -0.8f), Bytes(kGreen)));
    EXPECT_TRUE(Near(world.PixelAtWorld(2.7f, -0.8f), Bytes(kBackground)));
    EXPECT_TRUE(Near(world.PixelAtWorld(2.7f, 0.8f), Bytes(kGreen)));
}

struct OrderCase {
    int firstOrder;
    int secondOrder;
    bool firstOnTop;
};

class SpriteOrder : public ::testing::TestWithParam<OrderCase> {};

TEST_P(SpriteOrder, SortingOrderFirstThenCreationOrder) {
    const OrderCase& c = GetParam();
    OffscreenWorld world(kSide, kSide);
    world.AddScene("main", [&](engine::Scene& scene) {
        AddCamera(scene);
        AddSprite(scene, Shape2D::Rectangle, {2, 2}, kGreen).sortingOrder = c.firstOrder;
        // Created second and in the same place, so red is what shows when the orders are equal.
        AddSprite(scene, Shape2D::Rectangle, {2, 2}, kRed).sortingOrder = c.secondOrder;
    });
    world.Start("main");
    world.Frames(1);
    EXPECT_TRUE(Near(world.PixelAtWorld(0, 0), Bytes(c.firstOnTop ? kGreen : kRed)));
}

INSTANTIATE_TEST_SUITE_P(Orders, SpriteOrder,
                         ::testing::Values(OrderCase{0, 0, false}, OrderCase{1, 0, true},
                                           OrderCase{-1, 0, false}, OrderCase{5, 5, false}),
                         [](const auto& info) {
                             // Test names may hold just letters, digits and underscores, so adding
                             // 10 keeps a minus sign out: -1 and 0 become "first9_second10".
                             return "first" + std::to_string(info.param.firstOrder + 10) + "_second" +
                                    std::to_string(info.param.secondOrder + 10);
                         });

enum class Hiding { InactiveObject, InactiveParent, DisabledRenderer, Transparent };

std::string HidingName(const ::testing::TestParamInfo<Hiding>& info) {
    switch (info.param) {
        case Hiding::InactiveObject:
            return "inactive_object";
        case Hiding::InactiveParent:
            return "inactive_parent";
        case Hiding::DisabledRenderer:
            return "disabled_renderer";
        // Leaves the switch for the return below it, so the function ends in a return whatever the
        // value. A new way of hiding needs a case here, or it would share this name, and one in
        // the test's switch as well.
        case Hiding::Transparent:
            break;
    }
    return "transparent";
}

class HiddenSprites : public ::testing::TestWithParam<Hiding> {};

TEST_P(HiddenSprites, AreNotDrawn) {
    OffscreenWorld world(kSide, kSide);
    world.AddScene("main", [&](engine::Scene& scene) {
        AddCamera(scene);
        // Covers the centre, so the pixel read there would be red if the sprite were drawn after
        // all.
        auto& sprite = AddSprite(scene, Shape2D::Rectangle, {2, 2}, kRed);
        switch (GetParam()) {
            case Hiding::InactiveObject:
                sprite.gameObject().SetActive(false);
                break;
            case Hiding::InactiveParent: {
                auto& parent = scene.CreateObject("parent");
                // The sprite's own object stays active; what hides it is the parent being switched
                // off.
                sprite.gameObject().SetParent(&parent);
                parent.SetActive(false);
                break;
            }
            case Hiding::DisabledRenderer:
                sprite.SetEnabled(false);
                break;
            case Hiding::Transparent:
                sprite.color.a = 0.0f;
                break;
        }
    });
    world.Start("main");
    world.Frames(1);
    EXPECT_TRUE(Near(world.PixelAtWorld(0, 0), Bytes(kBackground)));
}

INSTANTIATE_TEST_SUITE_P(Ways, HiddenSprites,
                         ::testing::Values(Hiding::InactiveObject, Hiding::InactiveParent,
                                           Hiding::DisabledRenderer, Hiding::Transparent),
                         HidingName);

TEST(SpriteDrawing, BlendsSeeThroughColoursOverTheBackground) {
    OffscreenWorld world(kSide, kSide);
    world.AddScene("main", [&](engine::Scene& scene) {
        AddCamera(scene).backgroundColor = Color::Black();
        AddSprite(scene, Shape2D::Rectangle, {2, 2}, Color{1, 1, 1, 0.5f});
    });
    world.Start("main");
    world.Frames(1);
    // Half of white over black is 127.5, so rounding either way has to pass.
    EXPECT_TRUE(Near(world.PixelAtWorld(0, 0), {128, 128, 128}, 3));
}

TEST(SpriteDrawing, AnOrthographicCameraShowsWhatItsSizeAndPositionFrame) {
    OffscreenWorld world(kSide, kSide);
    world.AddScene("main", [&](engine::Scene& scene) {
        auto& camera = AddCamera(scene);
        camera.orthographicSize = 10.0f;
        // With 20 units across 400 pixels, a unit is 20 pixels, and the sprite at (12, 8) is
        // centred on pixel ((12 + 5) * 20, (8 + 10) * 20) = (340, 360). Rows are counted from the
        // bottom.
        camera.gameObject().SetPosition({5, 0, -10});
        AddSprite(scene, Shape2D::Rectangle, {2, 2}, kRed, {12, 8, 0});
    });
    world.Start("main");
    world.Frames(1);
    // The camera sees x from -5 to 15 and y from -10 to 10: the sprite sits near the top right.
    EXPECT_TRUE(Near(world.Pixel(340, 360), Bytes(kRed)));
    // The middle of the picture is world (5, 0), far from the sprite. Raw pixels are read here, so
    // the expected places come from the arithmetic above and not from a helper.
    EXPECT_TRUE(Near(world.Pixel(200, 200), Bytes(kBackground)));
}

TEST(SceneDrawing, WithoutACameraTheSceneIsBlack) {
    OffscreenWorld world(kSide, kSide);
    world.AddScene("main", [&](engine::Scene& scene) { AddSprite(scene, Shape2D::Rectangle, {4, 4}, kRed); });
    world.Start("main");
    world.Frames(1);
    // The margin is zero: the sprite must leave no trace, and the picture must be exactly black.
    EXPECT_TRUE(Near(world.Pixel(kSide / 2, kSide / 2), {0, 0, 0}, 0));
}

TEST(LineDrawing, IsAStripOfItsWidthWithColoursFromStartToEnd) {
    OffscreenWorld world(kSide, kSide);
    world.AddScene("main", [&](engine::Scene& scene) {
        AddCamera(scene);
        auto& line = scene.CreateObject("line").AddComponent<engine::LineRenderer>();
        // Goes 4 units right, then 3 up, which puts a right-angled corner at the origin.
        line.positions = {{-4, 0, 0}, {0, 0, 0}, {0, 3, 0}};
        line.startWidth = line.endWidth = 0.5f;
        line.startColor = kRed;
        line.endColor = kGreen;
    });
    world.Start("main");
    world.Frames(1);
    // A tenth of a unit from the end, the blend has already moved slightly towards the other
    // colour, hence the wider margin of 12.
    EXPECT_TRUE(Near(world.PixelAtWorld(-3.9f, 0.0f), Bytes(kRed), 12));
    EXPECT_TRUE(Near(world.PixelAtWorld(0.0f, 2.9f), Bytes(kGreen), 12));
    // The strip reaches 0.25 to either side of its path, so 0.4 is clear of it.
    EXPECT_TRUE(Near(world.PixelAtWorld(-2.0f, 0.4f), Bytes(kBackground)));
    // The corner is joined, without a notch on its outside.
    EXPECT_FALSE(Near(world.PixelAtWorld(0.2f, -0.2f), Bytes(kBackground)));
}

// Moves its object to the right by a tenth of a unit each frame.
class Slide : public engine::Component {
public:
    // Moves by frames, not by elapsed time, so the distance after a run is known whatever the
    // length of a frame.
    void OnFrame() override { gameObject().Translate({0.1f, 0.0f, 0.0f}); }
};

TEST(TrailDrawing, LeavesARibbonWhereItsObjectPassed) {
    OffscreenWorld world(kSide, kSide);
    world.AddScene("main", [&](engine::Scene& scene) {
        AddCamera(scene);
        auto& mover = scene.CreateObject("mover");
        mover.SetPosition({-4, 0, 0});
        mover.AddComponent<Slide>();
        auto& trail = mover.AddComponent<engine::TrailRenderer>();
        // Long enough for the ribbon at x = -2, laid down about 20 frames before the end, to be
        // there still when it is read.
        trail.time = 10.0f;
        trail.startWidth = trail.endWidth = 0.5f;
        trail.startColor = trail.endColor = kGreen;
    });
    world.Start("main");
    // 40 steps of 0.1 take the object from x = -4 to about 0, so x = -2 has been passed and x = 2
    // has not been reached.
    world.Frames(40);
    EXPECT_TRUE(Near(world.PixelAtWorld(-2.0f, 0.0f), Bytes(kGreen)));
    EXPECT_TRUE(Near(world.PixelAtWorld(-2.0f, 0.6f), Bytes(kBackground)));
    EXPECT_TRUE(Near(world.PixelAtWorld(2.0f, 0.0f), Bytes(kBackground)));
}

TEST(ParticleDrawing, ShowsEachParticleInItsColour) {
    OffscreenWorld world(kSide, kSide);
    world.AddScene("main", [&](engine::Scene& scene) {
        AddCamera(scene);
        auto& sparks = scene.CreateObject("sparks").AddComponent<engine::ParticleSystem>();
        // With no speed and no gravity, the particles stay where the system stands, and the long
        // lifetime keeps them from dying before the picture is read.
        sparks.startSpeed = 0.0f;
        sparks.gravity = false;
        sparks.startSize = 1.0f;
        sparks.lifetime = 100.0f;
        sparks.startColor = kRed;
    });
    world.Start("main");
    world.Frames(1);
    EXPECT_TRUE(Near(world.PixelAtWorld(0, 0), Bytes(kRed)));
    // A particle of size 1 reaches 0.5 from its centre, so 0.6 must be empty.
    EXPECT_TRUE(Near(world.PixelAtWorld(0.6f, 0.0f), Bytes(kBackground)));
}

TEST(WorldTextDrawing, WritesAtTheObjectsPlaceAtItsHeight) {
    OffscreenWorld world(kSide, kSide, OffscreenWorld::Text::With);
    world.AddScene("main", [&](engine::Scene& scene) {
        AddCamera(scene).backgroundColor = Color::Black();
        auto& label = scene.CreateObject("label");
        label.SetPosition({-2, 2, 0});
        auto& text = label.AddComponent<engine::WorldText>();
        text.text = "H";
        text.height = 3.0f;
        text.color = Color::White();
    });
    world.Start("main");
    world.Frames(1);
    // The left stem of the H, near the middle of the letter, and nothing far from it.
    int lit = 0;
    // Steps of 0.05 units are 2 pixels each, so about 40 samples cross the letter. Counting bright
    // ones does not depend on exactly where the font puts its strokes.
    for (float x = -3.0f; x <= -1.0f; x += 0.05f) lit += world.PixelAtWorld(x, 2.0f)[0] > 200 ? 1 : 0;
    EXPECT_GT(lit, 5);
    // These points lie 4 units to the right of the label and 3 below it, so text that is far too
    // large or in the wrong place would light them.
    EXPECT_TRUE(Near(world.PixelAtWorld(2.0f, 2.0f), {0, 0, 0}));
    EXPECT_TRUE(Near(world.PixelAtWorld(-2.0f, -1.0f), {0, 0, 0}));
}

struct MeshCase {
    const char* name;
    engine::Primitive primitive;
    Vector3 size;
    Vector3 turn;
    Vector2 inside;
    Vector2 outside;  // within the mesh's bounding box, but not in the mesh
};

class MeshShapes : public ::testing::TestWithParam<MeshCase> {};

TEST_P(MeshShapes, CoverTheirOutline) {
    const MeshCase& c = GetParam();
    OffscreenWorld world(kSide, kSide);
    world.AddScene("main", [&](engine::Scene& scene) {
        AddCamera(scene);
        auto& object = scene.CreateObject("mesh");
        object.SetEulerAngles(c.turn);
        object.AddComponent<engine::MeshFilter>().sharedMesh = {c.primitive, c.size};
        object.AddComponent<engine::MeshRenderer>().material().color = kRed;
    });
    world.Start("main");
    world.Frames(1);
    const Rgb inside = world.PixelAtWorld(c.inside.x, c.inside.y);
    // Shading changes how bright the red is, but not that it outweighs blue; the background, with
    // 0.1 red and 0.6 blue, would fail this.
    EXPECT_GT(inside[0], 2 * inside[2]) << "lit red";
    EXPECT_TRUE(Near(world.PixelAtWorld(c.outside.x, c.outside.y), Bytes(kBackground)));
}

// The capsule is tested at its tube and at its cap: the cap's centre is (0, 1.5) with radius 0.5,
// so (0.45, 1.9), at 0.6 from it, is outside. On the flat-ended cylinder, the corner point (0.45,
// 0.95) is inside. The plane is turned by -90 degrees about x to bring its face towards the
// camera.
INSTANTIATE_TEST_SUITE_P(
    Primitives, MeshShapes,
    ::testing::Values(
        MeshCase{"box", engine::Primitive::Box, {2, 1, 1}, {}, {0.9f, 0.4f}, {1.1f, 0.0f}},
        MeshCase{"sphere", engine::Primitive::Sphere, {2, 2, 2}, {}, {0.0f, 0.9f}, {0.8f, 0.8f}},
        MeshCase{"capsule_tube", engine::Primitive::Capsule, {1, 4, 1}, {}, {0.45f, 0.0f}, {0.6f, 0.0f}},
        MeshCase{"capsule_cap", engine::Primitive::Capsule, {1, 4, 1}, {}, {0.0f, 1.9f}, {0.45f, 1.9f}},
        MeshCase{"cylinder", engine::Primitive::Cylinder, {1, 2, 1}, {}, {0.45f, 0.95f}, {0.6f, 0.0f}},
        MeshCase{"plane", engine::Primitive::Plane, {2, 1, 2}, {-90, 0, 0}, {0.9f, 0.9f}, {1.1f, 0.0f}}),
    [](const auto& info) { return std::string(info.param.name); });

// Closed meshes are drawn without the faces they turn away from the camera: a mirrored one, whose
// faces would then be wound the other way, still shows the faces toward the camera, as its
// unmirrored twin does.
TEST(MeshDrawing, AMirroredMeshLooksAsItsUnmirroredTwin) {
    struct Case {
        engine::Primitive primitive;
        Vector3 size;
    };
    const Case cases[] = {{engine::Primitive::Box, {2, 1.5f, 1}},
                          {engine::Primitive::Capsule, {1, 3, 1}},
                          {engine::Primitive::Cylinder, {1.5f, 2, 1.5f}}};
    // The unmirrored scale must stay first, because the first picture becomes the twin that the
    // others are compared with. The other three flip one or all three axes, an odd number, which
    // is what reverses the winding of the faces.
    const Vector3 mirrors[] = {{1, 1, 1}, {-1, 1, 1}, {1, -1, 1}, {-1, -1, -1}};
    for (const Case& c : cases) {
        std::vector<Rgb> twin;
        for (const Vector3& mirror : mirrors) {
            OffscreenWorld world(kSide, kSide);
            world.AddScene("main", [&](engine::Scene& scene) {
                AddCamera(scene, false);
                auto& object = scene.CreateObject("mesh");
                object.SetEulerAngles({30, 40, 10});
                // These primitives are symmetric along their own axes, so mirroring them there
                // changes no outline and the pictures can be compared point by point.
                object.SetLocalScale(mirror);
                object.AddComponent<engine::MeshFilter>().sharedMesh = {c.primitive, c.size};
                object.AddComponent<engine::MeshRenderer>().material().color = kRed;
            });
            world.Start("main");
            world.Frames(1);
            std::vector<Rgb> seen;
            // Takes every fourth pixel of the middle 200 by 200, or 2500 samples, of which at most
            // 3 may differ.
            for (int y = 100; y < 300; y += 4) {
                for (int x = 100; x < 300; x += 4) seen.push_back(world.Pixel(x, y));
            }
            if (twin.empty()) {
                twin = seen;
                continue;
            }
            int differ = 0;
            for (std::size_t k = 0; k < seen.size(); ++k) differ += Near(seen[k], twin[k], 3) ? 0 : 1;
            EXPECT_LE(differ, 3) << "primitive " << static_cast<int>(c.primitive) << " mirrored by "
                                 << mirror.x << " " << mirror.y << " " << mirror.z;
        }
    }
}

// Merged on the CPU into few calls, the solid meshes look as they do drawn instance by instance:
// every primitive, turned, mirrored, unlit and bent by the curved world, beside see-through ones,
// and a crowd of fine spheres too many to merge, which stays instanced.
TEST(MeshDrawing, MergedMeshesLookAsTheyDoDrawnInstanceByInstance) {
    // Kept as one function so that both worlds get exactly the same scene, and merging is the one
    // thing that differs between the pictures.
    auto build = [](engine::Scene& scene) {
        AddCamera(scene, false).gameObject().SetPosition({0, 2, -12});
        const engine::Primitive primitives[] = {engine::Primitive::Box, engine::Primitive::Sphere,
                                                engine::Primitive::Capsule, engine::Primitive::Cylinder,
                                                engine::Primitive::Plane};
        int k = 0;
        for (const engine::Primitive primitive : primitives) {
            // Here k runs on across the primitives, from 0 to 14, and gives each mesh its own
            // turn, while copy picks the variation: 0 is bent, 1 mirrored and 2 see-through.
            for (int copy = 0; copy < 3; ++copy, ++k) {
                auto& object = scene.CreateObject("mesh");
                object.SetPosition({-4.0f + 2.0f * static_cast<float>(copy),
                                    -2.0f + 1.2f * static_cast<float>(k % 5),
                                    static_cast<float>(copy) * 3.0f});
                object.SetEulerAngles({20.0f * static_cast<float>(k), 35.0f, 10.0f});
                object.SetLocalScale(copy == 1 ? Vector3{-1, 1, 1} : Vector3::One());
                object.AddComponent<engine::MeshFilter>().sharedMesh = {primitive, {1.2f, 1.0f, 0.8f}};
                auto& material = object.AddComponent<engine::MeshRenderer>().material();
                material.color = copy == 2 ? Color{0.2f, 0.5f, 0.9f, 0.5f} : kRed;
                material.curvature = copy == 0 ? 0.004f : 0.0f;
                // True for k = 3, 7 and 11: a bent sphere, a mirrored capsule and a see-through
                // cylinder, so unlit is met together with each variation.
                if (k % 4 == 3) material.shader = "Unlit/Color";
            }
        }
        auto crowd = std::make_shared<engine::Material>();
        crowd->color = kGreen;
        for (int i = 0; i < 90; ++i) {
            auto& ball = scene.CreateObject("ball");
            ball.SetPosition({-4.5f + 0.1f * static_cast<float>(i), 3.0f, 1.0f});
            // Large, closely spaced spheres look big on the screen and so need many faces, and
            // sharing one material makes them alike enough to be drawn together.
            ball.AddComponent<engine::MeshFilter>().sharedMesh = {engine::Primitive::Sphere, {3, 3, 3}};
            ball.AddComponent<engine::MeshRenderer>().sharedMaterial = crowd;
        }
    };
    std::vector<Rgb> pictures[2];
    for (const bool merging : {false, true}) {
        OffscreenWorld world(kSide, kSide);
        // Must be set before the frame is drawn; the picture with merging off goes into entry 0
        // and serves as the reference.
        world.drawer().SetMergingMeshes(merging);
        world.AddScene("main", build);
        world.Start("main");
        world.Frames(1);
        for (int y = 0; y < kSide; y += 2) {
            for (int x = 0; x < kSide; x += 2) pictures[merging ? 1 : 0].push_back(world.Pixel(x, y));
        }
    }
    int differ = 0;
    int drawn = 0;
    for (std::size_t k = 0; k < pictures[0].size(); ++k) {
        differ += Near(pictures[0][k], pictures[1][k], 3) ? 0 : 1;
        drawn += Near(pictures[0][k], Bytes(kBackground), 3) ? 0 : 1;
    }
    // Two empty pictures would match as well, so more than a tenth of the 40000 samples must show
    // something other than the background.
    EXPECT_GT(drawn, static_cast<int>(pictures[0].size()) / 10) << "the meshes cover the picture";
    // Allows 40 of the 40000 samples to differ, which leaves room for small differences along
    // edges.
    EXPECT_LE(differ, static_cast<int>(pictures[0].size()) / 1000) << differ << " pixels differ";
}

TEST(MeshDrawing, APerspectiveCameraShowsNearerMeshesInFrontOfSpritesBehindThem) {
    OffscreenWorld world(kSide, kSide);
    world.AddScene("main", [&](engine::Scene& scene) {
        AddCamera(scene, false);
        auto& box = scene.CreateObject("box");
        box.AddComponent<engine::MeshFilter>().sharedMesh = {engine::Primitive::Box, {2, 2, 2}};
        box.AddComponent<engine::MeshRenderer>().material().color = kRed;
        AddSprite(scene, Shape2D::Rectangle, {8, 8}, kGreen, {0, 0, 5});
        // Off to one side, so the middle pixel still shows the box, while this sprite has to
        // appear in front of it.
        AddSprite(scene, Shape2D::Rectangle, {0.4f, 0.4f}, Color::White(), {0.5f, 0.5f, -3});
    });
    world.Start("main");
    world.Frames(1);
    const Rgb middle = world.Pixel(kSide / 2, kSide / 2);
    EXPECT_GT(middle[0], 2 * middle[1]) << "the box hides the green sprite behind it";
    // Seen from the camera, this point lies 3 units sideways at 15 ahead, a slope of 0.2, while
    // the box's front face ends at 1 in 9, or 0.11. The view passes the box and meets the green
    // sprite.
    EXPECT_TRUE(Near(world.PixelAtWorld(3.0f, 3.0f, 5.0f), Bytes(kGreen)));
    EXPECT_TRUE(Near(world.PixelAtWorld(0.5f, 0.5f, -3.0f), {255, 255, 255}));
    EXPECT_TRUE(Near(world.Pixel(2, 2), Bytes(kBackground)));
}

TEST(MeshDrawing, UnlitMaterialsShowTheirPlainColour) {
    OffscreenWorld world(kSide, kSide);
    world.AddScene("main", [&](engine::Scene& scene) {
        AddCamera(scene, false);
        auto& box = scene.CreateObject("box");
        // The turned faces would be shaded differently if lit, so a match within 2 shows that no
        // light is applied.
        box.SetEulerAngles({30, 40, 0});
        box.AddComponent<engine::MeshFilter>().sharedMesh = {engine::Primitive::Box, {3, 3, 3}};
        auto& material = box.AddComponent<engine::MeshRenderer>().material();
        material.color = kGreen;
        material.shader = "Unlit/Color";
    });
    world.Start("main");
    world.Frames(1);
    EXPECT_TRUE(Near(world.Pixel(kSide / 2, kSide / 2), Bytes(kGreen), 2));
}

}  // namespace

namespace {

// Many alike meshes are drawn together, each where its own object stands and in its own colour; the
// curved world bends the far ones down out of a level view and leaves the near ones be.
TEST(MeshDrawing, AlikeMeshesEachShowWhereTheyStandAndTheCurvedWorldBendsTheFarOnesDown) {
    OffscreenWorld world(kSide, kSide);
    world.AddScene("main", [](engine::Scene& scene) {
        engine::Camera& camera = AddCamera(scene, false);
        camera.gameObject().SetPosition({0, 0, -10});
        auto material = std::make_shared<engine::Material>();
        material->color = kRed;
        for (int i = 0; i < 50; ++i) {
            auto& box = scene.CreateObject("box");
            // The 50 boxes share 10 places, five in each: x runs from -2 to 0 in halves and y is
            // -1 or -0.5. Box 7, for example, stands at x = -2 + 0.5 * 2 = -1 and y = -0.5.
            box.SetPosition(
                {-2.0f + 0.5f * static_cast<float>(i % 5), -1.0f + 0.5f * static_cast<float>(i / 5 % 2), 0});
            box.AddComponent<engine::MeshFilter>().sharedMesh = {engine::Primitive::Box, {0.3f, 0.3f, 0.3f}};
            box.AddComponent<engine::MeshRenderer>().sharedMaterial = material;
        }
        auto bent = std::make_shared<engine::Material>();
        bent->color = kGreen;
        bent->shader = "curvedWorld";
        bent->curvature = 0.01f;
        // From the camera at z = -10, these are 3 and 40 units ahead. The drop is the curvature
        // times the distance squared: 0.01 * 9 = 0.09 for the near box and 0.01 * 1600 = 16 for
        // the far one.
        for (float z : {-7.0f, 30.0f}) {
            auto& box = scene.CreateObject("far");
            box.SetPosition(z < 0.0f ? Vector3{0.8f, 0.8f, z} : Vector3{2.5f, 0.0f, z});
            box.AddComponent<engine::MeshFilter>().sharedMesh = {engine::Primitive::Box, {1, 1, 1}};
            box.AddComponent<engine::MeshRenderer>().sharedMaterial = bent;
        }
    });
    world.Start("main");
    world.Frames(1);
    for (Vector3 at : {Vector3{-2, -1, 0}, Vector3{0, -0.5f, 0}, Vector3{-1, -1, 0}}) {
        const Rgb pixel = world.PixelAtWorld(at.x, at.y, at.z);
        EXPECT_GT(pixel[0], 2 * pixel[1]) << "a red box at " << at.x << ", " << at.y;
    }
    // Boxes 0.3 wide reach 0.15 from their centres, so the gap between neighbours half a unit
    // apart is 0.2 wide, and this point is its middle.
    EXPECT_TRUE(Near(world.PixelAtWorld(-1.75f, -0.75f, 0), Bytes(kBackground))) << "between the boxes";
    const Rgb nearBent = world.PixelAtWorld(0.8f, 0.8f, -7.0f);
    EXPECT_GT(nearBent[1], 2 * nearBent[0]) << "3 units ahead, hardly bent";
    // The box is 1 unit high, so after the drop nothing of it is left at the place where it was
    // set.
    EXPECT_TRUE(Near(world.PixelAtWorld(2.5f, 0.0f, 30.0f), Bytes(kBackground))) << "40 units ahead, 16 down";
}

}  // namespace

namespace {

// A crowd of spheres costs what the screen shows of them: the smaller they look, the fewer their
// faces.
TEST(MeshBatches, SpheresAreDrawnAsFineAsTheyLookOnTheScreen) {
    struct Ball {
        float z;
        float across;
    };
    // Some 140, 40 and 1 pixels across.
    constexpr Ball kBalls[] = {{0.0f, 4.0f}, {25.0f, 4.0f}, {300.0f, 1.0f}};
    TestWorld world([&](engine::Scene& scene) {
        AddCamera(scene, false).gameObject().SetPosition({0, 0, -10});
        // One material for the three balls, so any difference in the chosen pieces comes from
        // their size on the screen.
        auto material = std::make_shared<engine::Material>();
        for (const Ball& placed : kBalls) {
            auto& ball = scene.CreateObject("ball");
            ball.SetPosition({0, 0, placed.z});
            ball.AddComponent<engine::MeshFilter>().sharedMesh = {engine::Primitive::Sphere,
                                                                  Vector3::One() * placed.across};
            ball.AddComponent<engine::MeshRenderer>().sharedMaterial = material;
        }
    });
    engine::Scene& scene = world.Start();
    // Given the same size as the view built next, so that both speak of the same screen.
    world.engine->input().SetScreenSize(kSide, kSide);
    const engine::window::CameraView view =
        engine::window::MakeCameraView(*engine::Camera::Main(scene), kSide, kSide);
    engine::window::MeshBatches batches;
    batches.Build(scene, view);
    using engine::window::MeshPiece;
    std::vector<MeshPiece> pieces;
    // A run stands for several meshes, so it is unfolded into one entry per ball; the comparison
    // then doesn't depend on how they were grouped.
    for (const engine::window::MeshRun& run : batches.solidRuns())
        pieces.insert(pieces.end(), run.count, run.piece);
    const std::vector<MeshPiece> nearToFar = {MeshPiece::Sphere, MeshPiece::CoarseSphere,
                                              MeshPiece::TinySphere};
    // Also fixes the order of the runs: the finest piece, for the nearest ball, comes first.
    EXPECT_EQ(pieces, nearToFar);
}

}  // namespace
