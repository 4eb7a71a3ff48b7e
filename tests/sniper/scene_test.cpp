#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <limits>
#include <map>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "app/pack.h"
#include "engine/components/camera.h"
#include "engine/components/renderers.h"
#include "engine/physics/colliders2d.h"
#include "sniper/cam.h"
#include "sniper/course.h"
#include "sniper/pooling.h"
#include "sniper/scrolling_offset.h"
#include "sniper_fixtures.h"
#include "tests/layout_check.h"

namespace sniper_test {
namespace {

// Never and Always ignore the world and serve as the two extreme players: one lets the bullet
// fall, the other climbs without pause.
bool Never(SniperWorld&) { return false; }
bool Always(SniperWorld&) { return true; }

// A player who keeps the bullet level at the start's height and aims at nothing.
bool KeepLevel(SniperWorld& world) {
    const GameObject& bullet = world.Object("bullet");
    // Aims at where the bullet will be in 0.3 s, not where it is, which damps the swing around
    // height 5. At height 5.5 and falling at 2, it expects 4.9 and holds; at 4.5 and rising at 2,
    // it expects 5.1 and lets go.
    return bullet.position().y + 0.3f * bullet.GetComponent<engine::Rigidbody2D>()->velocity().y < 5.0f;
}

// Uses up two frames, one with the press down and one after the release, so the bullet is in
// flight and not held when this returns.
void Fire(SniperWorld& world) {
    world.Press();
    world.Frames(1);
    world.Release();
    world.Frames(1);
}

int CountTagged(Scene& scene, const char* tag) {
    int count = 0;
    for (const auto& object : scene.objects()) count += object->CompareTag(tag) ? 1 : 0;
    return count;
}

TEST(SniperScene, HasTheBulletTheCourseTheLayersTheCameraAndBothCanvases) {
    SniperWorld world;
    world.Start();
    GameObject& bullet = world.Object("bullet");
    EXPECT_NE(bullet.GetComponent<engine::Rigidbody2D>(), nullptr);
    ASSERT_NE(bullet.GetComponent<engine::Collider2D>(), nullptr);
    EXPECT_TRUE(bullet.GetComponent<engine::Collider2D>()->isTrigger());
    EXPECT_NE(bullet.GetComponent<engine::SpriteRenderer>(), nullptr);

    const auto* pooling = world.scene().FindObjectOfType<sniper::Pooling>();
    ASSERT_NE(pooling, nullptr);
    EXPECT_GE(pooling->obstacles.size(), 6u);
    EXPECT_EQ(pooling->player.Get(), &bullet);
    for (const char* tag : {"head", "body", "barricade", "tank"}) {
        EXPECT_GT(CountTagged(world.scene(), tag), 0) << tag;
    }
    for (const auto& object : world.scene().objects()) {
        if (object->CompareTag("head") || object->CompareTag("body")) {
            EXPECT_NE(object->GetComponent<engine::Collider2D>(), nullptr) << object->Path();
        }
    }
    EXPECT_GE(world.scene().FindObjectsOfType<sniper::scrollingOffset>().size(), 2u);
    const auto* camera = engine::Camera::Main(world.scene());
    ASSERT_NE(camera, nullptr);
    EXPECT_NE(camera->gameObject().GetComponent<sniper::cam>(), nullptr);
    EXPECT_TRUE(world.Shown("inGameCanvas"));
    EXPECT_TRUE(world.Shown("tutorial"));
    EXPECT_FALSE(world.Shown("gameOverCanvas"));
    EXPECT_NE(world.Object("info").FindChild("restartButton"), nullptr);
    EXPECT_TRUE(world.errors.empty());
}

// The ground and the storm wear the bullet as a tank does, so no attempt goes on for ever; a touch
// that is soon steered out of costs some health, not the attempt.
TEST(SniperScene, ABulletLeftToFallOrHeldToClimbIsSpentWithinThreeSeconds) {
    struct Case {
        const char* name;
        bool (*hold)(SniperWorld&);
        bool below;  // where it ends: in the ground, or in the storm
    };
    for (const Case& c : std::vector<Case>{{"left to fall", Never, true}, {"held", Always, false}}) {
        SCOPED_TRACE(c.name);
        SniperWorld world;
        world.Start();
        if (!c.hold(world)) Fire(world);  // the held player's first press is the shot
        EXPECT_TRUE(world.PlayUntilOver(3.0f, c.hold));
        EXPECT_EQ(world.Object("bullet").position().y < 0.0f, c.below);
        EXPECT_EQ(world.bullet().kills, 0);
    }
}

// Each head shot costs 2 health: the bullet's health must outlast far more than the fifty head shots
// that 100 would allow, so that a perfect run is ended by the course, not by its own score.
TEST(SniperScene, AHundredHeadShotsInARowLeaveTheBulletFlying) {
    SniperWorld world;
    world.Start();
    Fire(world);
    const engine::Collider2D* head = nullptr;
    for (const auto& object : world.scene().objects()) {
        if (object->ActiveInHierarchy() && object->CompareTag("head"))
            head = object->GetComponent<engine::Collider2D>();
    }
    ASSERT_NE(head, nullptr);
    for (int shot = 0; shot < 100; ++shot) world.bullet().OnTriggerEnter2D(*head);
    world.Frames(1);
    EXPECT_EQ(world.bullet().score, 10000);
    EXPECT_FALSE(world.bullet().isGameOver);
    EXPECT_GE(world.bullet().BulletHealth(), 0.25f * world.bullet().startBulletHealth) << "room for mistakes";
}

// Whatever the course, a player who goes for the heads lasts, kills and scores; one who only flies
// level and lets the targets come scores far less.
TEST(SniperScene, APlayerWhoSteersForTheHeadsLastsAndScoresFarMoreThanOneWhoFliesLevel) {
    for (unsigned seed : {1u, 2u, 3u}) {
        SCOPED_TRACE(seed);
        SniperWorld skilled;
        skilled.Start();
        // Seeded after the start, so the seed governs only the draws made from here on, not those
        // of the load.
        skilled.engine().random().Seed(seed);
        Fire(skilled);
        const bool ended = skilled.PlayUntilOver(180.0f, SteerForHeads);
        EXPECT_TRUE(ended) << "the hits wear the bullet down";
        // The engine's clock also counts the frames before the shot, a small part of the 20
        // seconds.
        EXPECT_GT(skilled.engine().time().time, 20.0) << "a fair run lasts";
        EXPECT_GE(skilled.bullet().headshots, 15);

        SniperWorld level;
        level.Start();
        level.engine().random().Seed(seed);
        Fire(level);
        // The result is not checked: this player may still be flying after 180 s, and the score
        // reached so far is compared either way.
        level.PlayUntilOver(180.0f, KeepLevel);
        EXPECT_GT(skilled.bullet().score, 2 * level.bullet().score);
        EXPECT_TRUE(skilled.errors.empty());
    }
}

float FirstHeadX(SniperWorld& world) {
    float first = std::numeric_limits<float>::max();
    for (const auto& object : world.scene().objects()) {
        if (object->ActiveInHierarchy() && object->CompareTag("head"))
            first = std::min(first, object->position().x);
    }
    return first;
}

// Someone who has not yet learnt the game taps at random: every quarter of a second they hold or
// let go, as a coin falls. The opening stretch is gentle enough that most of them see the first
// soldier go by.
TEST(SniperScene, RandomSteeringOutlivesTheOpeningStretchPastTheFirstSoldier) {
    constexpr int kPlayers = 12;
    int past = 0;
    for (unsigned seed = 1; seed <= kPlayers; ++seed) {
        SniperWorld world;
        world.Start();
        const float firstSoldier = FirstHeadX(world);
        ASSERT_LT(firstSoldier, 60.0f) << "a soldier in the first blocks";
        std::mt19937 coin(seed);
        bool held = true;
        world.Press();  // the shot
        for (int frame = 0; frame < 60 * 20 && !world.bullet().isGameOver; ++frame) {
            if (world.Object("bullet").position().x > firstSoldier + 1.0f) break;
            if (frame > 0 && frame % 15 == 0 && (coin() % 2 == 0) != held) {
                held = !held;
                held ? world.Press() : world.Release();
            }
            world.Frames(1);
        }
        past += world.bullet().isGameOver ? 0 : 1;
    }
    EXPECT_GE(past, kPlayers * 3 / 4);
}

// Each block of the pool is laid out anew whenever it moves to the front.
TEST(SniperScene, TheRecycledCourseKeepsChanging) {
    SniperWorld world;
    world.Start();
    Fire(world);
    // The x at which each block was last seen; a different value means that the block has been
    // moved to the front.
    std::map<std::string, float> laidAt;
    // For each block, the different layouts it has shown. A set drops repeats, so its size counts
    // distinct layouts.
    std::map<std::string, std::set<std::vector<int>>> layouts;
    std::set<int> patternsShown;
    int relays = 0;
    // The steering function doubles as a probe: it looks at the blocks while the course is played,
    // then returns the skilled player's choice so that the attempt lasts.
    world.PlayUntilOver(60.0f, [&](SniperWorld& w) {
        for (int i = 0; i < 6; ++i) {
            const std::string name = "obstacle" + std::to_string(i);
            GameObject& block = w.Object(name);
            // The check with contains comes first because operator[] would add a missing name with
            // the value 0, and a block lying at x = 0 would then pass as already seen.
            if (laidAt.contains(name) && laidAt[name] == block.position().x) continue;
            laidAt[name] = block.position().x;
            std::vector<int> shown;
            for (const auto& spot : block.GetComponent<sniper::CourseBlock>()->spots) {
                shown.push_back(spot->Shown());
                patternsShown.insert(spot->Shown());
            }
            layouts[name].insert(shown);
            // The first sight of each block counts too. Six of the twelve are therefore the
            // opening layout, and the other six need real moves.
            ++relays;
        }
        return SteerForHeads(w);
    });
    EXPECT_GE(relays, 12) << "every block came round at least once more";
    EXPECT_GE(patternsShown.size(), 6u) << "most patterns and empty places";
    // A block may repeat a layout by chance, so two different ones over the whole attempt are
    // enough.
    for (const auto& [name, seen] : layouts) EXPECT_GE(seen.size(), 2u) << name;
}

TEST(SniperScene, RestartReplaysTheSceneWithTheBestsKept) {
    SniperWorld world;
    world.Start();
    Fire(world);
    ASSERT_TRUE(world.PlayUntilOver(3.0f, Never));
    world.bullet().score = 700;  // as if it had scored
    world.Frames(100);
    ASSERT_TRUE(world.Shown("info"));
    EXPECT_EQ(TextOf(world.scene(), "scoreBest").text, "Best: 700");
    world.Click("restartButton");
    world.Frames(1);
    EXPECT_EQ(world.scene().name(), "sniper");
    EXPECT_EQ(world.scene().buildIndex(), 0);
    EXPECT_FALSE(world.bullet().isGameOver);
    EXPECT_FLOAT_EQ(world.bullet().BulletHealth(), world.bullet().startBulletHealth);
    EXPECT_TRUE(world.Shown("tutorial"));
    EXPECT_FALSE(world.Shown("gameOverCanvas"));
    Fire(world);
    ASSERT_TRUE(world.PlayUntilOver(3.0f, Never));
    world.Frames(100);
    EXPECT_EQ(TextOf(world.scene(), "score").text, "Score: 0");
    EXPECT_EQ(TextOf(world.scene(), "scoreBest").text, "Best: 700");
}

TEST(SniperScene, EscapeLeadsBackToTheLauncher) {
    SniperWorld world;
    world.Start();
    // Installed before the key is queued, because Escape asks to quit and this handler turns the
    // request into a return to the launcher. The last check confirms that the request did not also
    // end the program.
    world.engine().SetQuitHandler(app::LeaveMiniGameOrQuit);
    Fire(world);
    world.engine().input().QueueKey(engine::Key::Escape, true);
    world.Frames(2);
    EXPECT_EQ(world.scene().name(), "launcher");
    EXPECT_FALSE(world.engine().QuitRequested());
}

// The bullet sits a quarter of the way in from the left (a third on the widest screens) and the
// whole course height shows, from the ground to the storm.
TEST(SniperView, KeepsTheBulletTheCourseHeightAndWhatLiesAheadInViewAtEveryScreenSize) {
    for (const layout_check::ScreenSize& size : layout_check::kScreenSizes) {
        SCOPED_TRACE(size.name);
        SniperWorld world;
        // The last argument is true on screens that are taller than they are wide.
        world.Start(size.width, size.height, size.width < size.height);
        Fire(world);
        world.PlayUntilOver(3.0f, KeepLevel);
        // A spent bullet would make the view checks meaningless, so the test stops if level flight
        // did not last the three seconds.
        ASSERT_FALSE(world.bullet().isGameOver);
        const Vector3 at = world.Object("bullet").position();
        EXPECT_TRUE(layout_check::InView(world.scene(), at));
        // Together with the heights these are the corners of a rectangle 15 wide and 13 high: from
        // 3 behind the bullet to 12 ahead, and from just below the ground to 12.5.
        for (float ahead : {-3.0f, 12.0f}) {
            for (float height : {-0.5f, 12.5f}) {
                EXPECT_TRUE(layout_check::InView(world.scene(), {at.x + ahead, height, 0}))
                    << ahead << " ahead at height " << height;
            }
        }
    }
}

// Writes the longest expected texts straight into the in-play interface, since playing up to such
// numbers would take far too long.
void FillTheTextsToTheirLongest(Scene& scene) {
    TextOf(scene, "showScore").text = "99950";
    TextOf(scene, "displayKills").text = "Kills: 999";
    TextOf(scene, "displayHeadshots").text = "Headshoots: 999";
}

TEST(SniperLayout, EveryStateFitsTheScreenAtPhoneAndDesktopSizes) {
    struct State {
        const char* name;
        // Takes a freshly started world to the state under test; the tutorial needs nothing, as
        // the scene opens on it.
        std::function<void(SniperWorld&)> open;
    };
    const std::vector<State> states = {
        {"tutorial", [](SniperWorld&) {}},
        {"flying",
         [](SniperWorld& w) {
             Fire(w);
             FillTheTextsToTheirLongest(w.scene());
             w.Frames(1);
         }},
        {"game over",
         [](SniperWorld& w) {
             Fire(w);
             w.PlayUntilOver(3.0f, Never);
             // Put in after the attempt has ended but before the results appear, so the manager
             // itself writes the long texts, labels and bests included.
             w.bullet().score = 99950;
             w.bullet().kills = 999;
             w.bullet().headshots = 999;
             w.Frames(100);
         }},
    };
    for (const layout_check::ScreenSize& size : layout_check::kScreenSizes) {
        for (const State& state : states) {
            SCOPED_TRACE(std::string(state.name) + " at " + size.name);
            // A new world for each size and state, so neither the texts nor the bests of one case
            // reach the next.
            SniperWorld world;
            world.Start(size.width, size.height, size.width < size.height);
            state.open(world);
            EXPECT_THAT(layout_check::InterfaceFaults(world.scene()), testing::IsEmpty());
            // Confirms that the 100 frames were enough to bring up the results; otherwise the
            // layout check would have passed on a screen without them.
            if (std::string(state.name) == "game over") {
                EXPECT_TRUE(world.Shown("restartButton"));
            }
        }
    }
}

}  // namespace
}  // namespace sniper_test
