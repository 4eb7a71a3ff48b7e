/*
 * Plays the arena as the pack loads it, through PackWorld, and reads the results from positions,
 * counter texts and widget rectangles. Keys, axes and pointer events are queued and take effect as
 * frames run, so the tests queue input, run frames and then measure. They cover the layout and
 * contrast of the interface, the character's movement and its limits, the gathering of the waves,
 * and the way in from the launcher and back. Tests of movement that the crowd would disturb switch
 * the spawner off.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <ostream>
#include <string>
#include <vector>

#include "engine/components/renderers.h"
#include "engine/core/input.h"
#include "pack_world.h"
#include "swordarena/enemy.h"
#include "swordarena/player.h"
#include "tests/layout_check.h"

namespace {

using engine::Vector2;
using engine::Vector3;

Vector2 Middle(const engine::ScreenRect& rect) { return {rect.x + rect.width / 2, rect.y + rect.height / 2}; }

// Walks the character into the crowd round the target until the sword has hit something.
void WalkIntoTheCrowd(PackWorld& world) {
    // A queued axis value stays in force over the following frames until another is queued, so
    // once is enough.
    world.input().QueueAxis("Vertical", 1.0f);
    // Gives up after 600 frames, 10 seconds, without reporting it, so a caller that depends on a
    // hit has to check the damage text itself.
    for (int frame = 0; frame < 600 && world.TextOf("hud/damage/damageCounter") == "0"; ++frame)
        world.Frames(1);
    // Takes the held value off the axis; otherwise the character would walk on during the caller's
    // next frames.
    world.input().QueueAxis("Vertical", std::nullopt);
}

struct PlatformCase {
    const char* name;
    bool mobile;
};

class Layouts : public ::testing::TestWithParam<PlatformCase> {};

}  // namespace

TEST_P(Layouts, FitEveryScreenAtTheStartAndInTheThickOfIt) {
    for (const layout_check::ScreenSize& size : layout_check::kScreenSizes) {
        PackWorld world(size.width, size.height, GetParam().mobile);
        world.Frames(1);
        EXPECT_THAT(layout_check::InterfaceFaults(world.scene()), ::testing::IsEmpty())
            << size.name << ", start";
        // Just one of the two is shown: the stick on a phone, the keys' hint elsewhere.
        EXPECT_EQ(world.Shown("stickCanvas/stickPad"), GetParam().mobile) << size.name;
        EXPECT_EQ(world.Shown("hintCanvas/keysHint"), !GetParam().mobile) << size.name;

        WalkIntoTheCrowd(world);
        // The walk may have run out of frames without a hit, and the second layout check would
        // then not be looking at a fight.
        ASSERT_NE(world.TextOf("hud/damage/damageCounter"), "0") << size.name;
        // Waves come every 2.5 seconds, so at least one more arrives in this time and the layout
        // is checked with a fuller arena.
        world.RunSeconds(3.0f);
        EXPECT_THAT(layout_check::InterfaceFaults(world.scene()), ::testing::IsEmpty())
            << size.name << ", playing";
    }
}

INSTANTIATE_TEST_SUITE_P(SwordArena, Layouts,
                         ::testing::Values(PlatformCase{"Desktop", false}, PlatformCase{"Phone", true}),
                         [](const auto& info) { return std::string(info.param.name); });

// Along the fence to each corner of the arena, at every screen size (without waves, which this
// does not need).
TEST(SwordArena, TheCameraKeepsTheCharacterInView) {
    // The legs are walked in order, each from the corner where the last one ended. After the
    // first, which leads from the start to a corner, each leg is a side of a square 116 units
    // long.
    struct Leg {
        Vector2 axes;
        Vector2 corner;  // where the leg ends, x and z
    };
    const std::vector<Leg> legs = {
        {{1, 1}, {58, 58}}, {{-1, 0}, {-58, 58}}, {{0, -1}, {-58, -58}}, {{1, 0}, {58, -58}}};
    for (const layout_check::ScreenSize& size : layout_check::kScreenSizes) {
        PackWorld world(size.width, size.height);
        world.Object("spawner").SetActive(false);
        const engine::GameObject& player = world.Object("player");
        const engine::GameObject& head = world.Object("player/head");
        for (const Leg& leg : legs) {
            world.input().QueueAxis("Horizontal", leg.axes.x);
            world.input().QueueAxis("Vertical", leg.axes.y);
            // 780 frames are 13 seconds. A side of 116 units takes 11.6 at 10 units a second,
            // which leaves some time pressed into the corner. Looking every sixth frame checks the
            // view along the way and not just at the ends.
            for (int frame = 0; frame < 780; frame += 6) {
                world.Frames(6);
                ASSERT_TRUE(layout_check::InView(world.scene(), player.position()))
                    << size.name << " at " << player.position().x << ", " << player.position().z;
                ASSERT_TRUE(layout_check::InView(world.scene(), head.position())) << size.name;
            }
            EXPECT_NEAR(player.position().x, leg.corner.x, 1e-3f) << size.name << ": kept inside the fence";
            // The corner is a Vector2, so its y stands for the world's z.
            EXPECT_NEAR(player.position().z, leg.corner.y, 1e-3f) << size.name;
        }
    }
}

struct KeyCase {
    const char* key;
    // Has to be of unit length, because the test takes dot products with it as distances.
    Vector3 direction;
};

void PrintTo(const KeyCase& c, std::ostream* out) { *out << c.key; }

class Keys : public ::testing::TestWithParam<KeyCase> {};

TEST_P(Keys, WalkTheCharacterAtItsSpeedAndEaseOff) {
    PackWorld world;
    world.Frames(1);
    const engine::Key key = *engine::KeyFromName(GetParam().key);
    const Vector3 start = world.Object("player").position();
    world.input().QueueKey(key, true);
    // The first third of a second averages 5 units a second and covers 1.67 units; the other two
    // thirds at full speed add 6.67. That makes 8.33, which is the 10 - 10/6 expected below.
    world.RunSeconds(1.0f);
    const Vector3 walked = world.Object("player").position() - start;
    world.input().QueueKey(key, false);
    // The axis eases in at 3 a second: a third of a second to full speed, 10 units a second.
    EXPECT_NEAR(Vector3::Dot(walked, GetParam().direction), 10.0f - 10.0f / 6.0f, 0.3f);
    // Taking off the part along `direction` leaves the sideways drift, which should be nil.
    EXPECT_NEAR((walked - GetParam().direction * Vector3::Dot(walked, GetParam().direction)).Magnitude(),
                0.0f, 1e-4f);
    // Leaves the axis time to ease back to zero after the release. Only then is the position
    // noted, so the comparison below can be exact.
    world.RunSeconds(0.5f);
    const Vector3 eased = world.Object("player").position();
    world.RunSeconds(0.5f);
    EXPECT_EQ(world.Object("player").position(), eased) << "stopped";
}

INSTANTIATE_TEST_SUITE_P(SwordArena, Keys,
                         ::testing::Values(KeyCase{"W", {0, 0, 1}}, KeyCase{"Up", {0, 0, 1}},
                                           KeyCase{"S", {0, 0, -1}}, KeyCase{"Down", {0, 0, -1}},
                                           KeyCase{"A", {-1, 0, 0}}, KeyCase{"Left", {-1, 0, 0}},
                                           KeyCase{"D", {1, 0, 0}}, KeyCase{"Right", {1, 0, 0}}),
                         [](const auto& info) { return std::string(info.param.key); });

TEST(SwordArena, OnAPhoneTheStickWalksTheCharacter) {
    PackWorld world(720, 1280, true);
    world.Frames(1);
    const engine::ScreenRect pad = world.Widget<engine::Button>("stickCanvas/stickPad").Rect();
    const Vector2 middle = Middle(pad);
    // In the layout's own units the pad is 340 wide and the stick reaches 150. Scaling by the
    // pad's width on the screen turns that into pixels, which pointer events use.
    const float reach = pad.width * 150.0f / 340.0f;  // the stick's full reach, in screen pixels
    const Vector3 start = world.Object("player").position();

    // The press gets a frame of its own on the pad, so the stick is already held when the thumb
    // slides beyond the pad's edge.
    world.input().QueuePointerDown(middle);
    world.Frames(1);
    world.input().QueuePointerMove(middle + Vector2{0.5f * reach, 2.0f * reach});  // held to the unit circle
    world.RunSeconds(0.5f);                                                        // the axes have eased in
    const Vector3 eased = world.Object("player").position();
    EXPECT_GT(eased.z, start.z);
    world.RunSeconds(0.5f);
    // Measured from `eased`, so the slower start is left out: half a second at 10 units a second
    // is 5 units.
    const Vector3 walked = world.Object("player").position() - eased;
    // The thumb is at (0.5, 2) times the reach, a length of about 2.06. Brought back to length 1
    // that is about (0.24, 0.97), which keeps x / z at 0.25. Limiting each axis to 1 by itself
    // would give 0.5 instead.
    EXPECT_NEAR(walked.x / walked.z, 0.25f, 1e-3f) << "the way the thumb points";
    EXPECT_NEAR(walked.Magnitude(), 5.0f, 0.05f) << "at full speed, 10 units a second";
    // This position is in the layout's units, relative to the knob's resting place, so the rim is
    // at 150 and not at `reach`.
    const engine::Vector2 knob = world.Widget<engine::Image>("stickCanvas/stickPad/stickKnob").position;
    EXPECT_NEAR(knob.Magnitude(), 150.0f, 0.5f) << "the knob at the rim";

    world.input().QueuePointerUp(middle + Vector2{0.5f * reach, 2.0f * reach});
    world.RunSeconds(0.5f);
    const Vector3 stopped = world.Object("player").position();
    world.RunSeconds(0.5f);
    EXPECT_EQ(world.Object("player").position(), stopped) << "let go, it stops";
    EXPECT_EQ(world.Widget<engine::Image>("stickCanvas/stickPad/stickKnob").position, Vector2{});
}

TEST(SwordArena, AnywhereElseOnAPhoneThePressMovesNothing) {
    PackWorld world(720, 1280, true);
    world.Frames(1);
    const Vector3 start = world.Object("player").position();
    // This point is off the stick's pad. The drag is then held for a second, longer than the axes
    // take to ease in, so a press that reached the stick would show as movement.
    world.input().QueuePointerDown({500, 900});
    world.Frames(1);
    world.input().QueuePointerMove({700, 1200});
    world.RunSeconds(1.0f);
    world.input().QueuePointerUp({700, 1200});
    world.Frames(1);
    EXPECT_EQ(world.Object("player").position(), start);
}

// The crowd: enemies stand on the floor and walk through each other, so that the waves' enemies on
// the same angle and ring gather at the same place round the target (a walking stride, 5 / 60
// units, decides where each stops).
TEST(SwordArena, EnemiesMeetTheFloorButNotEachOther) {
    PackWorld world;
    // Waves start at 0, 2.5 and 5 seconds with 100 enemies each, hence the 300 below.
    world.RunSeconds(6.0f);  // the second wave has walked in, the third is on its way
    const std::vector<swordarena::Enemy*> enemies = world.scene().FindObjectsOfType<swordarena::Enemy>();
    ASSERT_EQ(enemies.size(), 300u);
    for (std::size_t i = 0; i < enemies.size(); ++i) {
        const Vector3 at = enemies[i]->gameObject().position();
        EXPECT_NEAR(at.y, 0.5f, 0.02f) << "enemy " << i << " on the floor";
        EXPECT_LT(Vector3::Distance(at, world.Object("target").position()), 16.0f) << "enemy " << i;
        // Only the first wave is compared, with the second. The twins of the second wave would be
        // in the third, which is still walking in.
        if (i >= 100) continue;
        // Pairing by index relies on the enemies being listed wave by wave, with each wave filling
        // the same places in the same order.
        const Vector3 twin = enemies[i + 100]->gameObject().position();
        EXPECT_LT(Vector3::Distance(at, twin), 0.09f) << "enemy " << i << " and its twin of the next wave, "
                                                      << "a stride apart at most";
    }
}

TEST(SwordArena, OpensFromTheLauncherAndItsBackButtonLeadsBack) {
    PackWorld world(1280, 720, false, "launcher");
    world.Frames(1);
    // Click also runs the frames in which the scene changes. The scene is asked for again
    // afterwards, because the one from before the click is no longer the active one.
    world.Click("swordarena");
    ASSERT_EQ(world.scene().name(), "swordarena");
    EXPECT_EQ(world.scene().buildIndex(), 10);
    // Long enough for the waves at 0 and 2.5 seconds, but not for the one at 5: 200 enemies.
    world.RunSeconds(3.0f);
    EXPECT_EQ(world.scene().FindObjectsOfType<swordarena::Enemy>().size(), 200u) << "its waves come";
    world.Click("backCanvas/backButton");
    EXPECT_EQ(world.scene().name(), "launcher");
}

TEST(SwordArena, TheCharacterStaysOutOfThePillar) {
    PackWorld world;
    world.Object("spawner").SetActive(false);
    const engine::GameObject& player = world.Object("player");
    const Vector3 middle = world.Object("target").position();
    // Both heights are set to 0, so this is the distance along the floor, whatever the heights of
    // the pillar and the character.
    auto fromTheMiddle = [&] {
        return Vector3::Distance({player.position().x, 0, player.position().z}, {middle.x, 0, middle.z});
    };
    world.input().QueueAxis("Vertical", 1.0f);
    world.RunSeconds(3.0f);
    EXPECT_NEAR(fromTheMiddle(), 1.5f, 1e-3f) << "stopped at the pillar's side";
    // The forward axis is still held at 1, so the character keeps pressing against the pillar
    // while the sideways part leads it round.
    world.input().QueueAxis("Horizontal", 0.3f);  // along its side and round it
    for (int frame = 0; frame < 120; ++frame) {
        world.Frames(1);
        // Checked on each frame, because a cut through the pillar would no longer show once the
        // character had come out on the other side.
        ASSERT_GE(fromTheMiddle(), 1.5f - 1e-3f);
    }
    EXPECT_GT(player.position().x, 1.0f);
}

namespace {

// Relative luminance and contrast ratio of colours as a screen shows them (sRGB).
float Luminance(engine::Color c) {
    // Undoes the sRGB encoding of one channel, a straight line near black and a power curve above
    // it, because the weights below apply to linear light.
    auto linear = [](float v) { return v <= 0.04045f ? v / 12.92f : std::pow((v + 0.055f) / 1.055f, 2.4f); };
    return 0.2126f * linear(c.r) + 0.7152f * linear(c.g) + 0.0722f * linear(c.b);
}
// Puts the lighter colour over the darker, so the order of the arguments does not matter. Equal
// colours give 1, and white with black gives 1.05 / 0.05 = 21.
float Contrast(engine::Color a, engine::Color b) {
    const float la = Luminance(a);
    const float lb = Luminance(b);
    return (std::max(la, lb) + 0.05f) / (std::min(la, lb) + 0.05f);
}
// Blends by the alpha of `top`: white at 0.5 over black gives a grey of 0.5. Setting top's alpha
// to 1 in the difference keeps the result opaque over an opaque `below`, so it can be the
// background of another blend.
engine::Color Over(engine::Color top, engine::Color below) {
    return below + (top.WithAlpha(1.0f) - below) * top.a;
}

}  // namespace

// Every text and control of the arena stands at least 4.5:1 against what is behind it, over either
// sand of the floor: the counters on their panel, the keys' hint on its backing, the stick's pad on
// the sand and its knob on the pad.
TEST(SwordArena, TextsAndControlsStandOutFromWhatIsBehindThem) {
    for (const bool mobile : {false, true}) {
        PackWorld world(1280, 720, mobile);
        std::vector<engine::Color> floors;
        for (const char* path : {"floor", "ring"}) {
            floors.push_back(world.Object(path).GetComponent<engine::MeshRenderer>()->sharedMaterial->color);
        }
        for (const engine::Color floor : floors) {
            auto backOf = [&](const std::string& path) {
                return Over(world.Widget<engine::Image>(path).color, floor);
            };
            struct Shown {
                std::string path;
                engine::Color color;
                engine::Color behind;
            };
            std::vector<Shown> shown;
            if (mobile) {
                // The knob lies on the pad, so its background is the pad as blended over the sand,
                // not the sand itself.
                const engine::Color pad =
                    Over(world.Widget<engine::Button>("stickCanvas/stickPad").color, floor);
                shown.push_back({"stickCanvas/stickPad", pad, floor});
                shown.push_back(
                    {"stickCanvas/stickPad/stickKnob",
                     Over(world.Widget<engine::Image>("stickCanvas/stickPad/stickKnob").color, pad), pad});
            } else {
                shown.push_back({"hintCanvas/keysHint/keysHintText",
                                 world.Widget<engine::Text>("hintCanvas/keysHint/keysHintText").color,
                                 backOf("hintCanvas/keysHint")});
            }
            for (const char* row : {"hud/kills/KillsLabel", "hud/kills/killCounter", "hud/damage/DamageLabel",
                                    "hud/damage/damageCounter"}) {
                shown.push_back({row, world.Widget<engine::Text>(row).color, backOf("hud/counterPanel")});
            }
            for (const Shown& item : shown) {
                // Blends texts that are partly transparent. The pad and the knob arrive already
                // blended; over an opaque floor they are opaque and come through unchanged.
                const engine::Color color = Over(item.color, item.behind);
                EXPECT_GE(Contrast(color, item.behind), 4.5f) << item.path << " over " << floor.r;
            }
            EXPECT_FLOAT_EQ(world.Widget<engine::Image>("hud/counterPanel").color.a, 1.0f)
                << "nothing flying behind the counters shows through";
        }
    }
}

// A player who walks into the crowd and stands there scores within the first minute, and the
// enemies the whirling sword knocks fly up well clear of the floor.
TEST(SwordArena, StandingInTheCrowdKillsWithinAMinute) {
    PackWorld world;
    world.input().QueueAxis("Vertical", 1.0f);
    world.RunSeconds(1.5f);
    world.input().QueueAxis("Vertical", std::nullopt);
    float highest = 0.0f;
    // At most 3600 frames, which is a minute, and fewer if a kill comes sooner.
    for (int frame = 0; frame < 60 * 60 && world.TextOf("hud/kills/killCounter") == "0"; ++frame) {
        world.Frames(1);
        // Heights are sampled every tenth frame. A peak between two samples can be missed, so
        // `highest` may come out too low but not too high.
        if (frame % 10 != 0) continue;
        for (const swordarena::Enemy* enemy : world.scene().FindObjectsOfType<swordarena::Enemy>())
            highest = std::max(highest, enemy->gameObject().position().y);
    }
    EXPECT_NE(world.TextOf("hud/kills/killCounter"), "0");
    // The distance from the arena's origin along the floor; it shows that the kill came from
    // standing in the crowd and not from walking on through it.
    EXPECT_LT(std::hypot(world.Object("player").position().x, world.Object("player").position().z), 7.0f)
        << "in the crowd";
    EXPECT_GT(highest, 2.0f) << "knocked enemies fly";
}

// The counters' rows keep a margin inside their panel on every screen, with the damage of hours of
// play (the layout check holds each text's lines to its box).
TEST(SwordArena, TheCountersKeepAMarginInsideTheirPanel) {
    for (const layout_check::ScreenSize& size : layout_check::kScreenSizes) {
        PackWorld world(size.width, size.height);
        // Set before the frame runs, so that the layout is checked with all ten digits in place.
        world.Widget<engine::Text>("hud/damage/damageCounter").text = "1234567890";
        world.Frames(1);
        EXPECT_THAT(layout_check::InterfaceFaults(world.scene()), ::testing::IsEmpty()) << size.name;
        const engine::ScreenRect panel = world.Widget<engine::Image>("hud/counterPanel").Rect();
        // On a panel drawn 300 pixels wide, for example, the margin is 16 * 300 / 600 = 8 pixels.
        const float margin = 16.0f * panel.width / 600.0f;  // reference pixels, as the panel is scaled
        for (const char* row : {"hud/kills/KillsLabel", "hud/kills/killCounter", "hud/damage/DamageLabel",
                                "hud/damage/damageCounter"}) {
            const engine::ScreenRect rect = world.Widget<engine::Text>(row).Rect();
            EXPECT_GE(rect.x, panel.x + margin) << row << ", " << size.name;
            EXPECT_LE(rect.x + rect.width, panel.x + panel.width - margin) << row << ", " << size.name;
            EXPECT_GE(rect.y, panel.y + margin) << row << ", " << size.name;
            EXPECT_LE(rect.y + rect.height, panel.y + panel.height - margin) << row << ", " << size.name;
        }
    }
}
