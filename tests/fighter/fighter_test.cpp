/*
 * Checks how the fighter turns, how taps reverse it and what its contacts with enemies lead to, in
 * the complete scene run frame by frame. Each test gets a fresh world with a match under way and
 * no spawned enemies, then queues input or releases enemies, runs frames and reads the angles, the
 * score text and which objects are shown. The fighter goes on turning unless a test holds it
 * still, which the contact tests do so that hands and body are where the release points expect
 * them. The single contacts come from one table that feeds a parameterised test.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/components/audio_source.h"
#include "fighter_world.h"

namespace {

using engine::Vector3;

// The turn about z in degrees, in (-180, 180].
float Turn(const engine::GameObject& object) {
    // A z of 350 becomes -10, while 180 stays as it is.
    const float z = object.eulerAngles().z;
    return z > 180.0f ? z - 360.0f : z;
}

class FighterTest : public ::testing::Test {
protected:
    void SetUp() override { world.StartQuietMatch(); }

    // The count runs on for the life of the world, so a test with several taps compares it with an
    // earlier reading.
    int TapsHeard() { return world.fighter().tapSound->PlayCount(); }

    FighterWorld world;
};

}  // namespace

// The step is per frame: at 30 frames per second the fighter turns half as fast as at 60.
TEST_F(FighterTest, TurnsItsStepEveryFrameAndTheShadowHalfOfIt) {
    world.HoldFighterStill();
    // Holding the fighter still sets this to zero, so the step must be set afterwards.
    world.fighter().rotSpeed = 3.0f;
    world.Object("shadow").SetLocalEulerAngles({0, 0, 0});
    // Ten frames of 3 degrees make 30, and 15 for the shadow, at either frame time. The second
    // pass ends at 60 and 30, well clear of the jump at 180.
    for (const float dt : {1.0f / 60.0f, 1.0f / 30.0f}) {
        const float fighterBefore = Turn(world.Object("fighter"));
        const float shadowBefore = Turn(world.Object("shadow"));
        world.Frames(10, dt);
        EXPECT_NEAR(Turn(world.Object("fighter")) - fighterBefore, 30.0f, 1e-3f) << "dt " << dt;
        EXPECT_NEAR(Turn(world.Object("shadow")) - shadowBefore, 15.0f, 1e-3f) << "dt " << dt;
    }
}

TEST_F(FighterTest, TwoTapsRestoreTheDirectionAndEachPlaysTheTapSound) {
    const float first = world.fighter().rotSpeed;
    // With a speed of zero the negated value would compare equal, and the checks below could not
    // see a reversal.
    ASSERT_NE(first, 0.0f);
    struct Tap {
        const char* how;
        std::function<void()> down;
        std::function<void()> up;
    };
    engine::Input& input = world.input();
    const std::vector<Tap> taps = {
        {"pointer",
         [&] {
             input.QueuePointerDown({300, 200});
         },
         [&] {
             input.QueuePointerUp({300, 200});
         }},
        {"Space", [&] { input.QueueKey(engine::Key::Space, true); },
         [&] { input.QueueKey(engine::Key::Space, false); }},
    };
    // Each way of tapping leaves the speed as it found it, so the next one starts from the same
    // value.
    for (const Tap& tap : taps) {
        const int heard = TapsHeard();
        tap.down();
        world.Frames(1);
        EXPECT_EQ(world.fighter().rotSpeed, -first) << tap.how;
        world.Frames(30);  // held down
        EXPECT_EQ(world.fighter().rotSpeed, -first) << tap.how << ": holding turns nothing further";
        // The release gets a frame of its own, so that the second press arrives as a new one.
        tap.up();
        world.Frames(1);
        tap.down();
        world.Frames(1);
        tap.up();
        world.Frames(1);
        EXPECT_EQ(world.fighter().rotSpeed, first) << tap.how << ": the second tap restores it";
        EXPECT_EQ(TapsHeard(), heard + 2) << tap.how;
    }
}

TEST_F(FighterTest, APressAndASpaceInTheSameFrameAreOneTap) {
    const float first = world.fighter().rotSpeed;
    // Both are queued before the frame runs. Counted as two taps they would cancel out, leaving
    // the speed unchanged and two sounds played.
    world.input().QueuePointerDown({300, 200});
    world.input().QueueKey(engine::Key::Space, true);
    world.Frames(1);
    EXPECT_EQ(world.fighter().rotSpeed, -first);
    EXPECT_EQ(TapsHeard(), 1);
}

// Enemies placed so that they meet the fighter, held still with its hands on the x axis, where the
// case says. The enemy flies at the fighter's centre.
struct Contact {
    // This becomes part of the test's name, so it must be unique and made of letters, digits or
    // underscores.
    const char* name;
    Vector3 from;
    int points;
    bool endsMatch;
};

// With the hands on the x axis, an enemy from above or from the lower left reaches the body
// without meeting a hand. When hand and body are hit in one step, the point counts and the match
// still ends.
const std::vector<Contact> kContacts = {
    {"AHand", {5.0f, 0.0f, 0.0f}, 1, false},
    {"TheOtherHand", {-5.0f, 0.0f, 0.0f}, 1, false},
    {"TheBodyFromAbove", {0.0f, 5.0f, 0.0f}, 0, true},
    {"TheBodyBetweenTheHands", {-3.0f, -3.0f, 0.0f}, 0, true},
    // Released where it already overlaps the right hand and the body: both begin in the same step.
    {"AHandAndTheBodyAtOnce", {0.85f, 0.0f, 0.0f}, 1, true},
};

class FighterContact : public FighterTest, public ::testing::WithParamInterface<Contact> {};

TEST_P(FighterContact, ScoresOrEndsTheMatchAndTheEnemyDies) {
    const Contact& contact = GetParam();
    world.HoldFighterStill();
    const engine::Ref<engine::GameObject> enemy(world.Release(contact.from));
    const auto* collider = enemy->GetComponent<engine::CircleCollider2D>();
    // The collider goes off at the contact, which ends the loop early; 180 frames are 3 s.
    for (int frame = 0; frame < 180 && collider->enabled(); ++frame) world.Frames(1);
    ASSERT_FALSE(collider->enabled()) << "it met the fighter within 3 s";
    world.Frames(1);
    EXPECT_EQ(world.TextOf("currentScore").text, std::to_string(contact.points));
    EXPECT_EQ(world.Shown("character"), !contact.endsMatch) << "the fighter is hidden at the end";
    EXPECT_EQ(world.Object("explosion").GetComponent<engine::ParticleSystem>()->PlayCount(),
              contact.endsMatch ? 1 : 0);
    // This outlasts the 0.75 s an enemy takes to die. If the end screen stops the scaled clock on
    // the way, RunFor still returns, after about 62 frames.
    world.RunFor(1.0);
    EXPECT_FALSE(enemy) << "it died";
    EXPECT_EQ(world.Shown("gameOverCanvas"), contact.endsMatch);
}

INSTANTIATE_TEST_SUITE_P(Contacts, FighterContact, ::testing::ValuesIn(kContacts),
                         [](const ::testing::TestParamInfo<Contact>& info) { return info.param.name; });

TEST_F(FighterTest, AHandThatMeetsTwoEnemiesScoresTwice) {
    world.HoldFighterStill();
    // The two come from opposite sides, so each meets a different hand.
    world.Release({5.0f, 0.0f, 0.0f});
    world.Release({-5.0f, 0.0f, 0.0f});
    world.RunFor(2.0);
    EXPECT_EQ(world.TextOf("currentScore").text, "2");
    EXPECT_TRUE(world.Shown("character"));
}

TEST_F(FighterTest, TwoEnemiesThatMeetEachOtherBothDieWithoutAPoint) {
    // Half a unit apart, they touch within two frames, far from the fighter.
    const engine::Ref<engine::GameObject> one(world.Release({6.0f, 3.0f, 0.0f}));
    const engine::Ref<engine::GameObject> two(world.Release({6.0f, 3.5f, 0.0f}));
    world.Frames(2);
    EXPECT_FALSE(one->GetComponent<engine::CircleCollider2D>()->enabled());
    EXPECT_FALSE(two->GetComponent<engine::CircleCollider2D>()->enabled());
    world.RunFor(1.0);
    EXPECT_FALSE(one);
    EXPECT_FALSE(two);
    EXPECT_EQ(world.TextOf("currentScore").text, "0");
    EXPECT_TRUE(world.Shown("character"));
}

TEST_F(FighterTest, AtTimeScaleZeroTheFighterStillTurns) {
    world.HoldFighterStill();
    world.fighter().rotSpeed = 2.0f;
    world.time().timeScale = 0.0f;
    world.Frames(5);
    // Five frames of 2 degrees: the turn does not depend on scaled time, unlike the flight of the
    // enemies.
    EXPECT_NEAR(Turn(world.Object("fighter")), 10.0f, 1e-3f);
}
