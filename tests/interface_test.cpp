/*
 * Checks engine components inside a running TestWorld: buttons and what blocks them, the camera's
 * conversions, pose animations and particle bursts. The interface tests share a fixture whose
 * button writes into a Clicks component, so the order of its events can be compared as a list.
 * Pointer events are queued in screen pixels and need a frame to be handled. The other tests each
 * build a small scene of their own.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/components/animator.h"
#include "engine/components/camera.h"
#include "engine/components/interface_events.h"
#include "engine/components/particle_system.h"
#include "engine/components/ui_build.h"
#include "engine_fixture.h"

namespace {

// The log that all three of the button's handlers write to. It is a component of the same scene
// because the handlers keep a reference to it.
class Clicks : public engine::Component {
public:
    std::vector<std::string> seen;
    void Hello() { seen.push_back("click"); }
};

// A 1920x1080 canvas on a 960x540 screen: every reference pixel is half a screen pixel.
struct InterfaceTest : ::testing::Test {
    TestWorld world{[](engine::Scene& scene) {
        scene.CreateObject("EventSystem").AddComponent<engine::EventSystem>();
        auto& clicks = scene.CreateObject("clicks").AddComponent<Clicks>();
        engine::Canvas& canvas = engine::AddCanvas(scene, "canvas");
        // Placed in reference pixels: 200 right of the centre and 400 by 200 in size. On the
        // half-size screen its middle is at 480 + 100 = 580 across and 270 up, the point the tests
        // tap.
        engine::Button& button =
            engine::AddButton(scene, canvas.gameObject(), "button", "Go",
                              {{0.5f, 0.5f}, {200, 0}, {400, 200}}, engine::Bind(clicks, &Clicks::Hello));
        button.onPointerDown = [&clicks] { clicks.seen.push_back("down"); };
        button.onPointerUp = [&clicks] { clicks.seen.push_back("up"); };
        engine::AddText(scene, canvas.gameObject(), "label", "not a control",
                        {{0.0f, 0.0f}, {100, 100}, {200, 200}});
    }};
    engine::InterfaceEvents events;
    // Borrowed from the scene, and null until SetUp has found it.
    Clicks* clicks = nullptr;

    // The world has to start first, since the lookup needs the built scene. The screen size is
    // what gives the canvas its scale of one half.
    void SetUp() override {
        world.Start();
        world.engine->SetInterfaceHandler(&events);
        world.engine->input().SetScreenSize(960, 540);
        clicks = world.scene().Find("clicks")->GetComponent<Clicks>();
    }
    // The press and the release are handled in separate frames, so the button has to remember
    // between them that the press was its own.
    void Tap(engine::Vector2 down, engine::Vector2 up) {
        world.engine->input().QueuePointerDown(down);
        world.Frames(1);
        world.engine->input().QueuePointerUp(up);
        world.Frames(1);
    }
};

}  // namespace

TEST_F(InterfaceTest, WidgetsLayOutInScreenPixelsScaledWithTheCanvas) {
    const engine::ScreenRect rect = world.scene().Find("button")->GetComponent<engine::Button>()->Rect();
    // The centre of the screen, plus half of the 200 offset, less half of the 200 screen pixels of
    // width: the button spans 480 to 680 across and 220 to 320 upwards.
    EXPECT_FLOAT_EQ(rect.x, 480 + 100 - 100);
    EXPECT_FLOAT_EQ(rect.y, 270 - 50);
    EXPECT_FLOAT_EQ(rect.width, 200);
    EXPECT_FLOAT_EQ(rect.height, 100);
}

TEST_F(InterfaceTest, APressAndReleaseOnAButtonClicksIt) {
    // The release is a little away from the press but still on the button, which is enough for a
    // click; the click comes after the up.
    Tap({580, 270}, {600, 280});
    EXPECT_EQ(clicks->seen, (std::vector<std::string>{"down", "up", "click"}));
}

TEST_F(InterfaceTest, AReleaseOffTheButtonDoesNotClick) {
    // The pressed button is still told of the release, wherever that happens, but gets no click.
    Tap({580, 270}, {100, 100});
    EXPECT_EQ(clicks->seen, (std::vector<std::string>{"down", "up"}));
    Tap({100, 100}, {580, 270});
    EXPECT_EQ(clicks->seen.size(), 2u) << "a press that began elsewhere clicks nothing";
}

TEST_F(InterfaceTest, AnImageDrawnOverAButtonTakesThePress) {
    // The overlay is given order 5 to lie over the button's canvas, and its panel fills the
    // screen. Being half transparent does not let the press through. Once it is inactive the same
    // tap clicks, so it was the panel that took the first one.
    engine::Canvas& overlay = engine::AddCanvas(world.scene(), "overlay", 5);
    engine::AddImage(world.scene(), overlay.gameObject(), "panel", {{0.5f, 0.5f}, {}, {1920, 1080}},
                     {0, 0, 0, 0.5f});
    Tap({580, 270}, {580, 270});
    EXPECT_TRUE(clicks->seen.empty());
    overlay.gameObject().SetActive(false);
    Tap({580, 270}, {580, 270});
    EXPECT_EQ(clicks->seen.back(), "click");
}

TEST_F(InterfaceTest, HiddenCanvasesNeitherClickNorBlockThePointer) {
    const engine::Scene& scene = world.scene();
    EXPECT_TRUE(engine::EventSystem::PointerOverInterface(scene, {580, 270}));
    EXPECT_FALSE(engine::EventSystem::PointerOverInterface(scene, {100, 100})) << "texts do not block";
    // Only the canvas is switched off; the button under it has to count as hidden too.
    world.scene().Find("canvas")->SetActive(false);
    EXPECT_FALSE(engine::EventSystem::PointerOverInterface(scene, {580, 270}));
    Tap({580, 270}, {580, 270});
    EXPECT_TRUE(clicks->seen.empty());
}

TEST(Camera, ConvertsBetweenScreenAndWorld) {
    TestWorld world([](engine::Scene& scene) {
        auto& object = scene.CreateObject("Main Camera");
        object.SetTag("MainCamera");
        object.SetPosition({10, 5, -10});
        object.AddComponent<engine::Camera>().orthographicSize = 5;
    });
    world.Start();
    world.engine->input().SetScreenSize(1000, 500);
    engine::Camera* camera = engine::Camera::Main(world.scene());
    ASSERT_NE(camera, nullptr);
    // The z passed in is the distance from the camera, so 10 in front of z = -10 lands on z = 0.
    // The aspect is 1000 / 500 = 2 and the half-height 5, which puts the top right corner 10 right
    // of and 5 above the camera, at (20, 10).
    const engine::Vector3 corner = camera->ScreenToWorldPoint({1000, 500, 10});
    EXPECT_NEAR(corner.x, 10 + 10, 1e-4) << "half-width is size times aspect";
    EXPECT_NEAR(corner.y, 10, 1e-4);
    EXPECT_NEAR(corner.z, 0, 1e-4);
    // A point straight ahead of the camera falls in the middle of the screen.
    const engine::Vector3 back = camera->WorldToScreenPoint({10, 5, 0});
    EXPECT_NEAR(back.x, 500, 1e-3);
    EXPECT_NEAR(back.y, 250, 1e-3);
}

TEST(Animator, APoseAnimationFollowsItsBoolParameterAtItsOwnPace) {
    TestWorld world([](engine::Scene& scene) {
        auto& bat = scene.CreateObject("bat");
        auto& animator = scene.CreateObject("batsman").AddComponent<engine::Animator>();
        // The animator sits on one object and moves another, between the two poses in 0.2 seconds.
        animator.AddPoseAnimation({"strike", bat, {{0, 0, 0}, {0, 0, 0}}, {{1, 0, 0}, {0, 90, 0}}, 0.2f});
    });
    world.Start();
    auto* animator = world.scene().Find("batsman")->GetComponent<engine::Animator>();
    engine::GameObject& bat = *world.scene().Find("bat");
    animator->SetBool("strike", true);
    EXPECT_TRUE(animator->GetBool("strike"));
    // Six frames make 0.12 s of the 0.2, so the bat is 0.6 of the way. Ten more would overshoot,
    // and it must hold at the end pose.
    world.Frames(6, 0.02f);
    EXPECT_NEAR(bat.localPosition().x, 0.6f, 1e-4);
    world.Frames(10, 0.02f);
    EXPECT_NEAR(bat.localPosition().x, 1.0f, 1e-4);
    EXPECT_NEAR(bat.localEulerAngles().y, 90.0f, 1e-2);
    animator->SetBool("strike", false);
    // Clearing the parameter plays the way back at the same pace: ten frames make the full 0.2 s.
    world.Frames(10, 0.02f);
    EXPECT_NEAR(bat.localPosition().x, 0.0f, 1e-4);
    animator->SetFloat("speed", 2.5f);
    EXPECT_EQ(animator->GetFloat("speed"), 2.5f);
    EXPECT_EQ(animator->GetFloat("unknown"), 0.0f);
}

TEST(ParticleSystem, PlayBurstsPauseFreezesAndTheParticlesDie) {
    TestWorld world([](engine::Scene& scene) {
        auto& particles = scene.CreateObject("burst").AddComponent<engine::ParticleSystem>();
        // Switched off so that no particle exists until the test calls Play.
        particles.playOnCreate = false;
        particles.burstCount = 10;
        particles.lifetime = 0.5f;
    });
    world.Start();
    auto* particles = world.scene().Find("burst")->GetComponent<engine::ParticleSystem>();
    EXPECT_TRUE(particles->particles().empty());
    particles->Play();
    EXPECT_EQ(particles->PlayCount(), 1);
    // The whole burst is there as soon as Play returns, with no frame in between.
    EXPECT_EQ(particles->particles().size(), 10u);
    particles->Pause();
    const engine::Vector3 before = particles->particles()[0].position;
    world.Frames(10);
    EXPECT_EQ(particles->particles()[0].position, before);
    // Resuming goes on with the same burst, so neither the count nor the particles start anew, and
    // the half-second lifetime then runs out.
    particles->Play();
    EXPECT_EQ(particles->PlayCount(), 1) << "playing a paused system resumes it";
    world.Frames(40);
    EXPECT_TRUE(particles->particles().empty());
}
