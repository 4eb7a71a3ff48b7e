#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/pack.h"
#include "archer/archer_control.h"
#include "archer/scene_style.h"
#include "archer_fixtures.h"
#include "engine/components/interface_events.h"
#include "engine/core/engine.h"
#include "tests/layout_check.h"
#include "tests/readability_check.h"

namespace archer_test {
namespace {

// A level of the duel as the pack opens it (with its back button), on a screen of the given size.
struct ScreenWorld {
    engine::SceneRegistry registry;
    engine::InterfaceEvents events;
    std::unique_ptr<engine::Engine> engine;

    ScreenWorld(const std::string& scene, const layout_check::ScreenSize& size, bool mobile) {
        app::RegisterPack(registry);
        engine = std::make_unique<engine::Engine>(registry);
        engine->SetInterfaceHandler(&events);
        engine->input().SetScreenSize(size.width, size.height);
        engine->input().SetMobilePlatform(mobile);
        engine->LoadSceneNow(scene);
        Frames(2);
    }
    Scene& scene() { return *engine->activeScene(); }
    GameObject& Object(const std::string& path) { return *scene().FindIncludingInactive(path); }
    void Frames(int count) {
        for (int i = 0; i < count; ++i) engine->RunFrame(1.0f / 60.0f);
    }
};

struct State {
    const char* name;
    std::function<void(ScreenWorld&)> reach;
};

void KillThePlayer(ScreenWorld& world) {
    auto& health = *world.Object("player").GetComponent<archer::HealthSystem>();
    for (int hit = 0; hit < 4; ++hit) health.OnHeadDamage();
    world.Frames(70);
}

const std::vector<State> kStates = {
    {"playing", [](ScreenWorld&) {}},
    {"game over", KillThePlayer},
};

// Runs `check` on every state of both levels, on both platforms, at every screen size.
template <class Check>
void OnEveryScreen(const Check& check) {
    for (const char* level : {"archer", "archer2"}) {
        for (const bool mobile : {false, true}) {
            for (const layout_check::ScreenSize& size : layout_check::kScreenSizes) {
                for (const State& state : kStates) {
                    SCOPED_TRACE(testing::Message() << level << (mobile ? " on a phone, " : " on a desktop, ")
                                                    << state.name << ", " << size.name);
                    ScreenWorld world(level, size, mobile);
                    state.reach(world);
                    check(world);
                }
            }
        }
    }
}

// Every state of both levels, on both platforms, at portrait phone and landscape sizes: the
// interface stays on the screen without overlaps, and the camera keeps the archer in view, with
// the sky above it and room for its arrows' arcs.
TEST(ArcherLayout, EveryStateFitsEveryScreenAndTheArcherIsInView) {
    OnEveryScreen([](ScreenWorld& world) {
        EXPECT_THAT(layout_check::InterfaceFaults(world.scene()), testing::IsEmpty());
        const Vector3 archer = world.Object("player").position();
        EXPECT_TRUE(layout_check::InView(world.scene(), archer)) << "the archer";
        EXPECT_TRUE(layout_check::InView(world.scene(), archer + Vector3(0, 7, 0)))
            << "the sky above it, where its arrows fly";
    });
}

// Whatever of the levels may show behind the interface, wherever the camera goes: the sky with its
// clouds and sun, the hills, the ground and the terrain, the trees and the archers.
const std::vector<engine::Color> kWorldBehind = [] {
    namespace palette = archer::parts::palette;
    const engine::Color sky = palette::kSky;
    const engine::Color cloud = palette::kCloud;
    const engine::Color cloudOverSky{cloud.r * cloud.a + sky.r * (1 - cloud.a),
                                     cloud.g * cloud.a + sky.g * (1 - cloud.a),
                                     cloud.b * cloud.a + sky.b * (1 - cloud.a), 1};
    return std::vector<engine::Color>{sky,
                                      cloudOverSky,
                                      palette::kSun,
                                      palette::kHillFar,
                                      palette::kHillNear,
                                      palette::kGrass,
                                      palette::kGrassDark,
                                      palette::kSoil,
                                      palette::kSoilDark,
                                      palette::kStone,
                                      palette::kStoneDark,
                                      palette::kWood,
                                      palette::kWoodDark,
                                      palette::kLeaves,
                                      palette::kSkin,
                                      palette::kPlayerTunic,
                                      palette::kEnemyTunic,
                                      palette::kLift};
}();

// Every text and control of both levels, on both platforms, at every screen size, in play and on
// the game-over screen, stands 4.5:1 against whatever of the world may be behind it, and keeps out
// of the top-left corner that holds the pack's buttons.
TEST(ArcherLayout, EveryTextAndControlStandsOutFromWhatIsBehindIt) {
    OnEveryScreen([](ScreenWorld& world) {
        EXPECT_THAT(readability::ContrastFaults(world.scene(), kWorldBehind), testing::IsEmpty());
        EXPECT_THAT(readability::CornerFaults(world.scene()), testing::IsEmpty());
    });
}

// The player runs right through each level, past its enemy, on every screen; it cannot die, so the
// run goes on under fire. On every frame in which the enemy could shoot it, the enemy stands in
// view from hat to feet: no arrow comes from off the screen.
TEST(ArcherLayout, AnEnemyThatCanHitThePlayerIsInView) {
    for (const char* level : {"archer", "archer2"}) {
        for (const layout_check::ScreenSize& size : layout_check::kScreenSizes) {
            const bool mobile = size.height > size.width;
            SCOPED_TRACE(testing::Message() << level << ", " << size.name << (mobile ? " on a phone" : ""));
            ScreenWorld world(level, size, mobile);
            GameObject& player = world.Object("player");
            player.GetComponent<archer::HealthSystem>()->health = 1e9f;
            if (mobile) {
                player.GetComponent<archer::ArcherControl>()->DownRight();
            } else {
                world.engine->input().QueueAxis("Horizontal", 1.0f);
            }
            const GameObject& enemy = world.Object("enemy");
            const auto& bow = *enemy.GetComponentInChildren<archer::EnemyBow>();
            int framesInRange = 0;
            for (int frame = 0; frame < 60 * 12; ++frame) {
                world.Frames(1);
                const float reach = (bow.gameObject().position() - player.position()).XY().Magnitude();
                if (reach >= bow.maxDistance2Shoot) continue;
                ++framesInRange;
                const Vector3 at = enemy.position();
                const bool hat = layout_check::InView(world.scene(), at + Vector3(0, 2.0f, 0));
                const bool feet = layout_check::InView(world.scene(), at - Vector3(0, 1.6f, 0));
                if (!hat || !feet) {
                    ADD_FAILURE() << "the enemy is out of view (hat " << hat << ", feet " << feet
                                  << ") with the player at x " << player.position().x;
                    break;
                }
            }
            EXPECT_GT(framesInRange, 60 * 3) << "the player spent a while in the enemy's range";
        }
    }
}

// On a portrait phone the archer comes into the tower enemy's range and steps back out of it, as
// from an arrow in flight: the enemy stays in view until the archer is well out of its reach.
TEST(ArcherLayout, AStepBackKeepsTheShooterInView) {
    ScreenWorld world("archer", layout_check::kScreenSizes[0], true);
    GameObject& player = world.Object("player");
    player.GetComponent<archer::HealthSystem>()->health = 1e9f;
    auto& control = *player.GetComponent<archer::ArcherControl>();
    const GameObject& enemy = world.Object("enemy");
    const auto& bow = *enemy.GetComponentInChildren<archer::EnemyBow>();
    const auto reach = [&] { return (bow.gameObject().position() - player.position()).XY().Magnitude(); };
    control.DownRight();
    for (int frame = 0; frame < 60 * 3 && reach() > bow.maxDistance2Shoot - 1.0f; ++frame) world.Frames(1);
    control.UpRight();
    control.DownLeft();
    int framesBackedOff = 0;
    for (int frame = 0; frame < 60 * 3 && reach() < bow.maxDistance2Shoot + 1.0f; ++frame) {
        world.Frames(1);
        if (reach() < bow.maxDistance2Shoot) continue;
        ++framesBackedOff;
        const Vector3 at = enemy.position();
        EXPECT_TRUE(layout_check::InView(world.scene(), at + Vector3(0, 2.0f, 0)) &&
                    layout_check::InView(world.scene(), at - Vector3(0, 1.6f, 0)))
            << "the enemy, with the archer " << reach() << " from it";
    }
    EXPECT_GT(framesBackedOff, 3) << "the archer stepped out of range";
}

// On a portrait phone the view has widened to hold the tower's enemy; once the enemy is down it
// eases back to the screen's own framing, without a jump, and the archer stays in view meanwhile.
TEST(ArcherLayout, TheViewEasesBackOnceTheEnemyIsDown) {
    ScreenWorld world("archer", layout_check::kScreenSizes[0], true);
    const engine::Camera& camera = *engine::Camera::Main(world.scene());
    const float screenOwn = camera.orthographicSize;
    GameObject& player = world.Object("player");
    player.GetComponent<archer::HealthSystem>()->health = 1e9f;
    auto& control = *player.GetComponent<archer::ArcherControl>();
    control.DownRight();
    for (int frame = 0; frame < 60 * 3 && player.position().x < 12.0f; ++frame) world.Frames(1);
    control.UpRight();
    world.Frames(1);
    const float widened = camera.orthographicSize;
    ASSERT_GT(widened, screenOwn * 1.2f) << "the view holds the enemy, at x " << player.position().x;

    auto& enemy = *world.Object("enemy").GetComponent<archer::HealthSystem>();
    while (enemy.health > 0.0f) enemy.OnHeadDamage();
    float last = camera.orthographicSize;
    for (int frame = 0; frame < 60 * 2; ++frame) {
        world.Frames(1);
        const float size = camera.orthographicSize;
        EXPECT_LE(size, last) << "frame " << frame;
        EXPECT_LT(last - size, (widened - screenOwn) * 0.1f) << "no jump, frame " << frame;
        EXPECT_TRUE(layout_check::InView(world.scene(), player.position())) << "frame " << frame;
        last = size;
    }
    EXPECT_NEAR(camera.orthographicSize, screenOwn, 0.01f * screenOwn);
}

}  // namespace
}  // namespace archer_test
