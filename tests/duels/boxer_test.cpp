/*
 * Builds small worlds in code and steps them one physics step per frame to check how a boxer
 * jumps, hits and is hit, and how a fan and a blood burst behave. Input is queued first, a frame
 * turns it into a force, and the following step turns that force into the velocity the tests read.
 * Both fixtures hold no world until Open is called, and Open replaces the previous one, so
 * references taken before a new Open must not be used after it. Expected speeds are worked out as
 * force times step over mass, so a change to the step or the mass moves them together.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "duels/boxing/blood_effect.h"
#include "duels/boxing/fan.h"
#include "duels_fixtures.h"
#include "engine/components/audio_source.h"
#include "engine/components/particle_system.h"
#include "engine/physics/colliders2d.h"

namespace duels_test {
namespace {

using duels::boxing::BoxingManager;
using duels::boxing::Player;

// The divisor in the expected speeds below. It has to equal the mass of the boxers that AddBoxer
// makes, or the jump and push checks fail though the game is unchanged.
constexpr float kMass = 2.0f;

// A boxer standing on the ground with the match on, one physics step per frame.
class BoxerTest : public ::testing::Test {
protected:
    void Open(BoxerSetup setup = {}, bool started = true, const std::string& floorTag = "Ground") {
        world_ = std::make_unique<TestWorld>([setup, floorTag](Scene& scene) {
            AddManager<BoxingManager>(scene, 5);
            AddFloor(scene, floorTag);
            // The captured setup is const inside the lambda, so a copy takes the standing
            // position; whatever place the caller gave is overridden.
            BoxerSetup standing = setup;
            standing.at = {0, 1.0f};
            AddBoxer(scene, *scene.FindObjectOfType<BoxingManager>(), standing);
        });
        world_->Start();
        // Frame and step must have the same length: otherwise a frame could hold no step or
        // several, and a force would act for a time other than the one the expected speeds assume.
        world_->time().fixedDeltaTime = kStep;
        world_->Frames(2, kStep);  // the boxer meets the floor
        // The match starts after the boxer has met the floor, so tests that tap straight after
        // Open find it already grounded.
        if (started) manager().StartGame();
    }
    TestWorld& world() { return *world_; }
    engine::Input& input() { return world_->engine->input(); }
    BoxingManager& manager() { return *world_->scene().FindObjectOfType<BoxingManager>(); }
    Player& boxer() { return *world_->scene().FindObjectOfType<Player>(); }
    engine::Vector2 Velocity() { return boxer().rg2d->velocity(); }
    int JumpSounds() { return boxer().jumpSound->PlayCount(); }
    // One frame with the input given, then the step that feels its force.
    void FrameWith(const std::function<void(engine::Input&)>& act) {
        // The input has to be queued before the frame runs, since that frame is the one that reads
        // it.
        act(input());
        world_->Frames(1, kStep);
        world_->Frames(1, kStep);
    }

private:
    std::unique_ptr<TestWorld> world_;
};

// Shoe to head is two units: the force (0, 2) x jumpForce 100 acts for one step of 0.02 s.
constexpr float kJumpSpeed = 2.0f * 100.0f * kStep / kMass;

// Each case opens a new world, so the sound count starts from zero and no key is still held from
// the case before.
TEST_F(BoxerTest, ATapOrJumpWhileStandingJumpsAlongTheBodyOnce) {
    struct Case {
        const char* name;
        std::function<void(engine::Input&)> act;
    };
    for (const Case& c :
         std::vector<Case>{{"a tap",
                            [](engine::Input& in) {
                                in.QueuePointerDown({400, 300});
                            }},
                           {"the Jump button", [](engine::Input& in) { in.QueueButton("Jump", true); }},
                           {"Space", [](engine::Input& in) { in.QueueKey(engine::Key::Space, true); }}}) {
        SCOPED_TRACE(c.name);
        Open();
        ASSERT_TRUE(boxer().grounded);
        FrameWith(c.act);
        // With the numbers above this is 2 x 100 x 0.02 / 2 = 2 units per second, straight up
        // because the body is not tilted.
        EXPECT_NEAR(Velocity().y, kJumpSpeed, 0.05f);
        EXPECT_NEAR(Velocity().x, 0.0f, 0.01f);
        EXPECT_FALSE(boxer().grounded);
        EXPECT_EQ(JumpSounds(), 1);
    }
}

TEST_F(BoxerTest, NoJumpBeforePlayOrForTheComputersBoxerOrOnOtherKeys) {
    struct Case {
        const char* name;
        bool isAI;
        bool started;
        std::function<void(engine::Input&)> act;
    };
    const auto tap = [](engine::Input& in) { in.QueuePointerDown({400, 300}); };
    // Each row spoils one condition and keeps the others in order: the match not begun, the boxer
    // run by the computer, or a key that is not bound to the jump.
    for (const Case& c : std::vector<Case>{
             {"before play", false, false, tap},
             {"the computer's boxer, on a tap", true, true, tap},
             {"the computer's boxer, on Jump", true, true,
              [](engine::Input& in) { in.QueueButton("Jump", true); }},
             {"W", false, true, [](engine::Input& in) { in.QueueKey(engine::Key::W, true); }}}) {
        SCOPED_TRACE(c.name);
        BoxerSetup setup;
        setup.isAI = c.isAI;
        Open(setup, c.started);
        FrameWith(c.act);
        EXPECT_NEAR(Velocity().y, 0.0f, 0.01f);
        EXPECT_TRUE(boxer().grounded);
        EXPECT_EQ(JumpSounds(), 0);
    }
}

TEST_F(BoxerTest, InTheAirATapDoesNotJumpAgainUntilItLandsOnTheGround) {
    BoxerSetup falling;
    // Gravity is set here so that the boxer comes down again and can be seen to land.
    falling.gravityScale = 1.0f;
    Open(falling);
    FrameWith([](engine::Input& in) { in.QueuePointerDown({400, 300}); });
    // The pointer is released before the next press, so the second tap is a new press and is
    // refused for being in the air, not for being held.
    input().QueuePointerUp({400, 300});
    world().Frames(2, kStep);
    const float rising = Velocity().y;
    FrameWith([](engine::Input& in) { in.QueuePointerDown({400, 300}); });
    EXPECT_LT(Velocity().y, rising) << "only gravity acts";
    EXPECT_EQ(JumpSounds(), 1);
    input().QueuePointerUp({400, 300});
    // 60 steps of 0.02 s give the boxer 1.2 s to come back down.
    world().Frames(60, kStep);
    EXPECT_TRUE(boxer().grounded) << "landed";
    FrameWith([](engine::Input& in) { in.QueuePointerDown({400, 300}); });
    EXPECT_EQ(JumpSounds(), 2);
}

TEST_F(BoxerTest, OnlyTheGroundTagLetsABoxerStand) {
    // The lower-case "ground" shows that the tag must match to the letter.
    for (const char* tag : {"Untagged", "ground", "Body"}) {
        Open({}, true, tag);
        EXPECT_FALSE(boxer().grounded) << tag;
        FrameWith([](engine::Input& in) { in.QueuePointerDown({400, 300}); });
        EXPECT_EQ(JumpSounds(), 0) << tag;
    }
}

// The jump follows the tilt, and its strength the distance from shoe to head.
TEST_F(BoxerTest, TheJumpFollowsTheTiltAndGrowsWithTheBodysLength) {
    struct Case {
        float tilt;
        float headHeight;
        engine::Vector2 velocity;
    };
    // The factor turns degrees into radians. At 30 degrees the sine is 0.5 and the cosine about
    // 0.866, so a jump of 2 units per second becomes about (-1, 1.73): a positive tilt leans the
    // jump to the left.
    const float s = std::sin(30.0f * 0.017453292f);
    const float c30 = std::cos(30.0f * 0.017453292f);
    for (const Case& c : std::vector<Case>{{0.0f, 1.0f, {0, kJumpSpeed}},
                                           {0.0f, 3.0f, {0, 2.0f * kJumpSpeed}},
                                           {30.0f, 1.0f, {-s * kJumpSpeed, c30 * kJumpSpeed}}}) {
        SCOPED_TRACE(std::to_string(c.tilt) + " degrees, head at " + std::to_string(c.headHeight));
        Open();
        boxer().head->SetLocalPosition({0, c.headHeight, 0});
        boxer().gameObject().SetEulerAngles({0, 0, c.tilt});
        // Any spin is stopped so that the body still has the tilt set above when the push is
        // worked out.
        boxer().rg2d->SetAngularVelocity(0.0f);
        // Held in the air, so that the floor takes nothing of the push.
        boxer().gameObject().Translate({0, 2.0f, 0});
        // The jump relies on the standing state gained in Open lasting until this tap is read,
        // although the boxer has just been lifted off the floor.
        FrameWith([](engine::Input& in) { in.QueuePointerDown({400, 300}); });
        EXPECT_NEAR(Velocity().x, c.velocity.x, 0.05f);
        EXPECT_NEAR(Velocity().y, c.velocity.y, 0.05f);
    }
}

// Two boxers face to face; one moves in, so that its glove meets the other's body. The first
// point ends the match, so that the scene stays for a look.
class PunchTest : public ::testing::Test {
protected:
    void Open(bool punchersAlreadyHit = false) {
        world_ = std::make_unique<TestWorld>([](Scene& scene) {
            auto& manager = AddManager<BoxingManager>(scene, 1);
            BoxerSetup left{.name = "boxer1", .at = {-1.8f, 2.0f}, .facing = 1.0f, .playerIndex = 1};
            BoxerSetup right{
                .name = "boxer2", .at = {0.5f, 2.0f}, .facing = -1.0f, .playerIndex = 2, .isAI = true};
            AddBoxer(scene, manager, left);
            AddBoxer(scene, manager, right);
            // The right boxer's glove is turned away, so that only the left one's lands.
            scene.Find("boxer2/glove")->SetLocalPosition({-0.3f, 1.6f, 0});
        });
        world_->Start();
        world_->time().fixedDeltaTime = kStep;
        // Set after Start, so that loads_ counts only the scene loads that come later, such as a
        // reload after a point.
        world_->engine->SetSceneLoadedObserver([this](Scene&) { ++loads_; });
        world_->Frames(1, kStep);
        manager().StartGame();
        puncher().isHitted = punchersAlreadyHit;
        // The boxers' centres are 2.3 units apart, which takes about 0.77 s at 3 units per second,
        // within the second that RunUntilHit waits.
        puncher().rg2d->SetVelocity({3.0f, 0});
    }
    BoxingManager& manager() { return *world_->scene().FindObjectOfType<BoxingManager>(); }
    Player& puncher() { return *world_->scene().Find("boxer1")->GetComponent<Player>(); }
    Player& victim() { return *world_->scene().Find("boxer2")->GetComponent<Player>(); }
    // Frames until the victim is hit; false after a second.
    bool RunUntilHit() {
        for (int frame = 0; frame < 50; ++frame) {
            world_->Frames(1, kStep);
            // Returning in the very frame the flag appears lets a test read the victim's velocity
            // before the punch's push has acted.
            if (victim().isHitted) return true;
        }
        return false;
    }
    std::unique_ptr<TestWorld> world_;
    int loads_ = 0;
};

TEST_F(PunchTest, TheGloveOnTheBodyScoresForThePuncherAndPushesTheVictim) {
    Open();
    const float before = victim().rg2d->velocity().x;
    ASSERT_TRUE(RunUntilHit());
    EXPECT_EQ(manager().Score1(), 1);
    EXPECT_EQ(manager().Score2(), 0);
    EXPECT_EQ(victim().hitSound->PlayCount(), 1);
    EXPECT_FALSE(puncher().isHitted);
    EXPECT_EQ(puncher().hitSound->PlayCount(), 0);
    // The push of punchImpact +50 (away from the puncher) acts in the next step, the contact's own
    // push aside.
    const float afterContact = victim().rg2d->velocity().x;
    world_->Frames(1, kStep);
    // The expected gain is 50 x 0.02 / 2 = 0.5 units per second.
    EXPECT_NEAR(victim().rg2d->velocity().x - afterContact, 50.0f * kStep / kMass, 0.05f);
    EXPECT_GT(afterContact, before - 1.0f);
    EXPECT_TRUE(manager().endCanvas->ActiveSelf()) << "the point was counted";
}

TEST_F(PunchTest, ABoxerHitInThisPointCannotScore) {
    Open(true);
    ASSERT_TRUE(RunUntilHit()) << "its glove still hits";
    EXPECT_EQ(manager().Score1(), 0);
    EXPECT_EQ(manager().Score2(), 0);
    // A hit that scores nothing must not reload the scene either.
    EXPECT_EQ(loads_, 0);
}

// What a boxer makes of a probe of each tag meeting its glove or its body.
TEST(BoxerContacts, EachTagMeetsTheGloveOrTheBodyAsTheRulesSay) {
    struct Case {
        const char* tag;
        bool atGlove;
        bool grounded;
        bool hit;
        int score1;
    };
    // The same tag means different things by where it touches: a glove on the body is a hit taken,
    // a body at the glove is a point won, and the ground counts as standing at both places.
    for (const Case& c : std::vector<Case>{{"Ground", false, true, false, 0},
                                           {"Ground", true, true, false, 0},
                                           {"Glove", false, false, true, 0},
                                           {"Glove", true, false, false, 0},
                                           {"Body", true, false, false, 1},
                                           {"Body", false, false, false, 0},
                                           {"Untagged", true, false, false, 0}}) {
        SCOPED_TRACE(std::string(c.tag) + (c.atGlove ? " at the glove" : " at the body"));
        TestWorld world([&c](Scene& scene) {
            auto& manager = AddManager<BoxingManager>(scene, 1);

            // No floor is added, so a grounded boxer can only owe it to the probe.
            AddBoxer(scene, manager, {});
            // The glove is at (0.8, 0.3); the body's left side at x -0.5.
            const Vector2 from = c.atGlove ? Vector2{2.0f, 0.3f} : Vector2{-2.0f, -0.5f};
            // At 4 units per second the probe covers 2.4 units in the 30 frames below, more than
            // the 1.2 to the glove or the 1.5 to the body. The frame before StartGame moves it
            // just 0.08, so the contact falls within the match.
            AddProbe(scene, c.tag, from, {c.atGlove ? -4.0f : 4.0f, 0});
        });
        world.Start();
        world.time().fixedDeltaTime = kStep;
        world.Frames(1, kStep);
        world.scene().FindObjectOfType<BoxingManager>()->StartGame();
        world.Frames(30, kStep);
        const Player& boxer = *world.scene().FindObjectOfType<Player>();
        EXPECT_EQ(boxer.grounded, c.grounded);
        EXPECT_EQ(boxer.isHitted, c.hit);
        EXPECT_EQ(boxer.hitSound->PlayCount(), c.hit ? 1 : 0);
        EXPECT_EQ(world.engine->prefs().GetInt("Score1"), c.score1);
    }
}

TEST(Fan, RisesAndSnapsBackToWhereItStartedKeepingXAndZ) {
    TestWorld world([](Scene& scene) {
        GameObject& fan = scene.CreateObject("fan");
        fan.SetPosition({3.0f, 1.0f, 2.0f});
        auto& bob = fan.AddComponent<duels::boxing::Fan>();
        // Two units per second over frames of 0.1 s is a rise of 0.2 a frame: 1.0, 1.2, 1.4, then
        // 1.6, which is past 1.5 and goes back to 1.0 in that same frame.
        bob.speed = 2.0f;
        bob.finalPos = {-50.0f, 1.5f};  // only its y counts
    });
    world.Start();
    engine::GameObject& fan = *world.scene().Find("fan");
    world.Frames(1, 0.1f);
    EXPECT_NEAR(fan.position().y, 1.2f, 1e-4f);
    world.Frames(1, 0.1f);
    EXPECT_NEAR(fan.position().y, 1.4f, 1e-4f) << "not yet past the top";
    world.Frames(1, 0.1f);
    EXPECT_NEAR(fan.position().y, 1.0f, 1e-4f) << "past 1.5: back to the start";
    EXPECT_FLOAT_EQ(fan.position().x, 3.0f);
    EXPECT_FLOAT_EQ(fan.position().z, 2.0f);
    world.Frames(1, 0.1f);
    EXPECT_NEAR(fan.position().y, 1.2f, 1e-4f) << "and up again";
}

TEST(BloodEffect, BurstsAtTheTriggerNotAtTheContactForTwoSeconds) {
    TestWorld world([](Scene& scene) {
        GameObject& blood = scene.CreateTemplate("blood");
        blood.AddComponent<engine::ParticleSystem>();
        GameObject& trigger = scene.CreateObject("bloodTrigger");
        trigger.SetPosition({2.0f, 3.0f, 0});
        // The turn of 40 degrees, and a probe that passes half a unit above the centre, make a
        // burst that copied the trigger's rotation or the contact point show up as wrong.
        trigger.SetEulerAngles({0, 0, 40.0f});
        auto& sensor = trigger.AddComponent<engine::CircleCollider2D>();
        sensor.SetRadius(1.0f);
        sensor.SetTrigger(true);
        trigger.AddComponent<duels::boxing::bloodEffect>().bloodPrefab = blood;
        AddProbe(scene, "Glove", {-1.0f, 3.5f}, {6.0f, 0});
    });
    world.Start();
    world.time().fixedDeltaTime = kStep;
    std::vector<engine::ParticleSystem*> bursts;
    double burstAt = 0.0;
    for (int frame = 0; frame < 50 && bursts.empty(); ++frame) {
        world.Frames(1, kStep);
        // The template's own particle system must not turn up in this search, or the loop would
        // stop before the probe arrives.
        bursts = world.scene().FindObjectsOfType<engine::ParticleSystem>();
        // Taken after each frame, so it ends as the time of the frame in which the burst was first
        // seen. The checks at 1.9 s and 2.1 s leave five steps either side of the two seconds.
        burstAt = world.time().time;
    }
    ASSERT_EQ(bursts.size(), 1u);
    const engine::GameObject& burst = bursts.front()->gameObject();
    EXPECT_EQ(burst.position(), (Vector3{2.0f, 3.0f, 0}));
    EXPECT_NEAR(burst.eulerAngles().z, 0.0f, 1e-3f) << "with no rotation";
    while (world.time().time < burstAt + 1.9) world.Frames(1, kStep);
    EXPECT_EQ(world.scene().FindObjectsOfType<engine::ParticleSystem>().size(), 1u);
    while (world.time().time < burstAt + 2.1) world.Frames(1, kStep);
    EXPECT_TRUE(world.scene().FindObjectsOfType<engine::ParticleSystem>().empty());
}

}  // namespace
}  // namespace duels_test
