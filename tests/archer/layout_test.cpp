#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/pack.h"
#include "archer_fixtures.h"
#include "engine/components/interface_events.h"
#include "engine/core/engine.h"
#include "tests/layout_check.h"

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

// Every state of both levels, on both platforms, at portrait phone and landscape sizes: the
// interface stays on the screen without overlaps, and the camera keeps the archer in view, with
// the sky above it and room for its arrows' arcs.
TEST(ArcherLayout, EveryStateFitsEveryScreenAndTheArcherIsInView) {
    const std::vector<State> states = {
        {"playing", [](ScreenWorld&) {}},
        {"game over", KillThePlayer},
    };
    for (const char* level : {"archer", "archer2"}) {
        for (const bool mobile : {false, true}) {
            for (const layout_check::ScreenSize& size : layout_check::kScreenSizes) {
                for (const State& state : states) {
                    SCOPED_TRACE(testing::Message() << level << (mobile ? " on a phone, " : " on a desktop, ")
                                                    << state.name << ", " << size.name);
                    ScreenWorld world(level, size, mobile);
                    state.reach(world);
                    EXPECT_THAT(layout_check::InterfaceFaults(world.scene()), testing::IsEmpty());
                    const Vector3 archer = world.Object("player").position();
                    EXPECT_TRUE(layout_check::InView(world.scene(), archer)) << "the archer";
                    EXPECT_TRUE(layout_check::InView(world.scene(), archer + Vector3(0, 7, 0)))
                        << "the sky above it, where its arrows fly";
                }
            }
        }
    }
}

}  // namespace
}  // namespace archer_test
