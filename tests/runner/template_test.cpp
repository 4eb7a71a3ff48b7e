/*
 * Plays the runner game in simulated time and checks what its parts do: sound copies and their
 * cap, traffic cars, the endless road, the camera and the choice of a character. A test builds a
 * RunnerWorld, sets it up, usually starts the run, lets time pass with RunFor or Frames, and then
 * reads positions, components and counters straight from the scene's objects. Since the player and
 * the cars keep moving, several checks compare offsets or extents around the player's z and not
 * fixed places. Two helpers condense the scene for this: one adds up the plays of a clip, the
 * other turns car positions into taken lanes.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <map>
#include <string>
#include <vector>

#include "engine/components/audio_source.h"
#include "engine/components/renderers.h"
#include "engine/physics/colliders3d.h"
#include "platform/runner_template/endless_road.h"
#include "runner_world.h"
#include "tests/layout_check.h"

namespace {

using platform::runner_template::GameState;
using runner_test::RunnerWorld;
using runner_test::Vector3;

// Adds up the plays of a clip over the scene's audio sources. The total is cumulative, not the
// number sounding now: in the first test the plays of ended copies still count, so one more play
// gives the cap plus 2 and not 1.
int Plays(RunnerWorld& world, const std::string& clip) {
    int plays = 0;
    for (engine::AudioSource* source : world.scene().FindObjectsOfType<engine::AudioSource>(true)) {
        if (source->clip == clip) plays += source->PlayCount();
    }
    return plays;
}

}  // namespace

TEST(SoundManager, PlaysAtMostItsCapOfOneSoundAtOnceUnlessTheSoundIsSpecial) {
    RunnerWorld world;
    auto& sounds = world.sounds();
    // The five requests have to outnumber maxSimultaneousPlays for the cap to show: with a cap of
    // 3, two of them would be dropped.
    for (int i = 0; i < 5; ++i) sounds.PlaySound(sounds.goldSound, false, true, 1.0f);
    EXPECT_EQ(Plays(world, "gold"), sounds.maxSimultaneousPlays);
    EXPECT_EQ(sounds.goldSound.simultaneousPlayCount, sounds.maxSimultaneousPlays);
    sounds.PlaySound(sounds.gameOverSound, false, true, 1.0f);
    EXPECT_EQ(Plays(world, "gameover"), 1) << "another sound has a cap of its own";
    sounds.PlaySound(sounds.goldSound, true, true, 1.0f);
    EXPECT_EQ(Plays(world, "gold"), sounds.maxSimultaneousPlays + 1) << "a special sound always plays";

    // The extra 0.05 s takes the run past the end of the copies started above, the special one
    // included, so both counters must be back at 0.
    world.RunFor(sounds.copySeconds + 0.05);
    EXPECT_EQ(sounds.goldSound.simultaneousPlayCount, 0);
    EXPECT_EQ(sounds.gameOverSound.simultaneousPlayCount, 0);
    sounds.PlaySound(sounds.goldSound, false, true, 1.0f);
    EXPECT_EQ(Plays(world, "gold"), sounds.maxSimultaneousPlays + 2) << "a copy that ended makes room";
}

// Gathers the different volumes in the order in which they first appear. Each pass plays one more
// copy, so that order follows the calls and not the order of sources in the scene. The first two
// calls scale and give v * 0.5 and v * 0.25; the third does not scale, gives v * 0.5 again and
// adds nothing, which is why exactly two are expected.
TEST(SoundManager, CopiesOfOneSoundGetQuieterWhenAutoScaled) {
    RunnerWorld world;
    auto& sounds = world.sounds();
    std::vector<float> volumes;
    for (int i = 0; i < 3; ++i) {
        sounds.PlaySound(sounds.goldSound, false, i < 2, 0.5f);
        for (engine::AudioSource* source : world.scene().FindObjectsOfType<engine::AudioSource>(true)) {
            // A source may hold the clip without having played it, so its volume counts only once
            // PlayCount is above 0.
            if (source->PlayCount() > 0 && source->clip == "gold" &&
                std::find(volumes.begin(), volumes.end(), source->volume) == volumes.end())
                volumes.push_back(source->volume);
        }
    }
    ASSERT_EQ(volumes.size(), 2u);
    EXPECT_FLOAT_EQ(volumes[0], sounds.volume * 0.5f);
    EXPECT_FLOAT_EQ(volumes[1], sounds.volume * 0.5f / 2.0f) << "the second copy, scaled";
}

TEST(CarController, DrivesAlongItsLaneAndSignalsBeforeItChangesLane) {
    RunnerWorld world;
    world.OneStepPerFrame();
    world.StartRun();
    auto& car = world.AddCar({-4.0f, 0.75f, 100.0f}, 7.0f);
    engine::GameObject& indicator = world.scene().CreateObject("indicator", &car.gameObject());
    // The indicator starts on the left, at local x -1, while the car will steer right from x -4 to
    // x 0. A positive x after ChangeLane therefore shows that the call moved it across.
    indicator.SetLocalPosition({-1.0f, 0.2f, 1.8f});
    car.indicator = indicator;
    world.RunFor(1.0);
    // 7 units a second for one second, from z 100.
    EXPECT_NEAR(car.gameObject().position().z, 107.0f, 0.2f);
    EXPECT_FLOAT_EQ(car.gameObject().position().x, -4.0f);

    car.ChangeLane(0.0f);
    EXPECT_GT(indicator.localPosition().x, 0.0f) << "on the side it steers to";
    const double signalled = world.time().time;
    bool blinked = false;
    // Stops 0.05 s short of the signalling time, so that no frame checked here can fall into the
    // steering. The blinks are gathered over the frames because a blinking indicator may be off in
    // a single one.
    while (world.time().time < signalled + car.signalSeconds - 0.05) {
        world.Frames(1);
        blinked = blinked || indicator.ActiveSelf();
        EXPECT_FLOAT_EQ(car.gameObject().position().x, -4.0f) << "it signals first";
    }
    EXPECT_TRUE(blinked);
    // Crossing the 4 units between two lanes takes 4 / turnSpeed seconds; the 0.2 s covers the
    // 0.05 s of signalling still left and some slack.
    world.RunFor(0.2 + 4.0 / car.turnSpeed);
    EXPECT_NEAR(car.gameObject().position().x, 0.0f, 1e-4f);
    EXPECT_FALSE(car.ChangingLane());
    EXPECT_FALSE(indicator.ActiveSelf());
}

TEST(CarController, AStoppedCarIsNoLongerDrivenOrSteered) {
    RunnerWorld world;
    world.OneStepPerFrame();
    world.StartRun();
    auto& car = world.AddCar({4.0f, 0.75f, 100.0f}, 7.0f);
    // Without a signalling time the steering starts at once. The check below tells something only
    // while the car is still between x 4 and x 8 after 0.2 s, since a car that has arrived keeps
    // its x anyway.
    car.signalSeconds = 0.0f;
    car.ChangeLane(8.0f);
    world.RunFor(0.2);
    car.stopTurning = true;
    const float x = car.gameObject().position().x;
    world.RunFor(0.5);
    EXPECT_FLOAT_EQ(car.gameObject().position().x, x) << "stops turning, drives on";
    EXPECT_NEAR(car.gameObject().GetComponent<engine::Rigidbody3D>()->velocity().z, 7.0f, 1e-3f);
    car.stopMoving = true;
    // A velocity of 1 differs from the car's own 7, so a controller that still drove the car would
    // show by putting it back to 7.
    car.gameObject().GetComponent<engine::Rigidbody3D>()->SetVelocity({0.0f, 0.0f, 1.0f});
    world.RunFor(0.5);
    EXPECT_NEAR(car.gameObject().GetComponent<engine::Rigidbody3D>()->velocity().z, 1.0f, 1e-3f)
        << "no longer driven";
}

TEST(CarController, TheTrafficWaitsOnTheStartScreen) {
    RunnerWorld world(RunnerWorld::kRoad);
    std::vector<float> before;
    for (auto* car : world.scene().FindObjectsOfType<platform::runner_template::CarController>())
        before.push_back(car->gameObject().position().z);
    // Two empty lists would compare equal, so there must be cars for the comparison at the end to
    // mean something. That comparison goes by position in the list and is exact.
    ASSERT_FALSE(before.empty());
    world.RunFor(2.0);
    std::vector<float> after;
    for (auto* car : world.scene().FindObjectsOfType<platform::runner_template::CarController>())
        after.push_back(car->gameObject().position().z);
    EXPECT_EQ(after, before);
}

// Lane 0 is x = -8, lane 4 is x = 8; a car between two lanes, changing lane, takes both.
std::array<bool, 5> TakenLanes(const std::vector<float>& xs) {
    std::array<bool, 5> taken{};
    for (const float x : xs) {
        // x 0 gives lane 2, and x 2 gives 2.5, which takes lanes 2 and 3. The 1e-3 absorbs
        // rounding: a car at 1.0005 takes lane 1 alone, as 1.0015 rounds down and 0.9995 rounds up
        // to 1. The results index the array directly, so x must lie between the outer lanes.
        const float lane = (x + 8.0f) / 4.0f;
        taken[static_cast<int>(std::floor(lane + 1e-3f))] = true;
        taken[static_cast<int>(std::ceil(lane - 1e-3f))] = true;
    }
    return taken;
}

// The player runs through the traffic untouched (its collider is off) for over three kilometres, as
// far as the road gets hard: the road never runs out, nothing is made on the way, and every row of
// cars leaves a lane free within one lane of the last row's free lanes.
TEST(EndlessRoad, GoesOnForEverFromTheSameObjectsAndAlwaysLeavesAWayThrough) {
    RunnerWorld world(RunnerWorld::kRoad);
    world.NoRamp();
    world.StartRun();
    world.playerObject().GetComponent<engine::BoxCollider3D>()->SetEnabled(false);
    const auto& road = *world.scene().FindObjectOfType<platform::runner_template::EndlessRoad>();
    // Counted once the run has started. From here the road has to reuse its pieces, cars and gold,
    // as the count may neither grow nor shrink.
    const std::size_t objects = world.scene().objects().size();
    int rowsSeen = 0;
    int goldSeen = 0;
    // 240 samples, 30 frames apart, make 7200 frames.
    for (int sample = 0; sample < 240; ++sample) {
        world.Frames(30);
        const float z = world.playerObject().position().z;
        ASSERT_EQ(world.scene().objects().size(), objects) << "at z " << z;
        // The limits start far out on the wrong sides, so that the first piece sets both. A
        // piece's position is its middle: one of length 20 at z 100 covers 90 to 110.
        float roadFrom = 1e9f;
        float roadTo = -1e9f;
        for (const auto& piece : road.pieces) {
            roadFrom = std::min(roadFrom, piece->position().z - 0.5f * road.pieceLength);
            roadTo = std::max(roadTo, piece->position().z + 0.5f * road.pieceLength);
        }
        EXPECT_LE(roadFrom, z - 20.0f);
        EXPECT_GE(roadTo, z + road.layAhead);
        EXPECT_GE(road.nextRowZ(), z + road.layAhead);

        std::map<int, std::vector<float>> rows;  // cars by the z they drive at, to a unit
        std::vector<Vector3> cars;
        for (const auto& car : road.cars) {
            if (!car->gameObject().ActiveSelf()) continue;
            const Vector3 at = car->gameObject().position();
            // Cars left behind must be taken away or reused; one unit is allowed beyond
            // keepBehind.
            ASSERT_GT(at.z, z - road.keepBehind - 1.0f);
            if (at.z < z) continue;  // passed
            rows[static_cast<int>(std::lround(at.z))].push_back(at.x);
            cars.push_back(at);
        }
        // The nearest row ahead has no row before it in the sample, so the player may come from
        // any of the five lanes. The map then yields the rows by rising z, the order in which the
        // player meets them, and lastFree depends on that order.
        std::array<bool, 5> lastFree{true, true, true, true, true};
        for (const auto& [rowZ, xs] : rows) {
            const std::array<bool, 5> taken = TakenLanes(xs);
            bool reachable = false;
            std::array<bool, 5> free{};
            for (int lane = 0; lane < 5; ++lane) {
                free[lane] = !taken[lane];
                // Looks at the lane itself and its neighbours, cut off at lanes 0 and 4. If the
                // last row left only lane 1 free, a row with lane 2 free can be passed, while one
                // with only lane 3 free closes the way.
                for (int from = std::max(lane - 1, 0); from <= std::min(lane + 1, 4); ++from)
                    reachable = reachable || (free[lane] && lastFree[from]);
            }
            EXPECT_TRUE(reachable) << "the row at z " << rowZ << " closes the way, seen at " << z;
            lastFree = free;
            rowsSeen += 1;
        }
        for (const auto& coin : road.gold) {
            if (!coin->ActiveInHierarchy() || coin->position().z < z) continue;
            goldSeen += 1;
            const Vector3 at = coin->position();
            for (const Vector3& car : cars) {
                // Lanes are 4 units apart, so with gold at x 0 a car in the next lane, at x 4, is
                // far enough away, while one at x 1 in the middle of a lane change is not.
                EXPECT_FALSE(std::fabs(car.x - at.x) < 1.5f && std::fabs(car.z - at.z) < 2.6f)
                    << "a car drives through gold at z " << at.z;
            }
        }
    }
    // The checks inside the loops pass when there is nothing to look at, so these totals make sure
    // that there was. A row or a coin counts again in each sample that finds it ahead.
    EXPECT_GT(world.playerObject().position().z, 3000.0f);
    EXPECT_GT(rowsSeen, 1000);
    EXPECT_GT(goldSeen, 1000);
}

TEST(CameraController, FollowsThePlayerAndMovesALaneAtATime) {
    RunnerWorld world;
    world.NoRamp();
    world.StartRun();
    auto& camera = world.camera();
    world.RunFor(1.0);
    const Vector3 player = world.playerObject().position();
    const Vector3 eye = camera.gameObject().position();
    EXPECT_LT(eye.z, player.z) << "behind";
    EXPECT_GT(eye.y, player.y) << "and above";
    EXPECT_TRUE(layout_check::InView(world.scene(), player));
    world.SwipeRight();
    world.RunFor(1.0);
    // laneX is the lane the camera heads for and must match exactly; its position only has to have
    // come close within the second.
    EXPECT_EQ(camera.laneX(), 4.0f);
    EXPECT_NEAR(camera.gameObject().position().x, 4.0f, 0.05f);
    // The first call goes from 4 to 8 and the other two must change nothing. On the way back, four
    // of the six calls reach -8.
    for (int i = 0; i < 3; ++i) camera.MoveRight();
    EXPECT_EQ(camera.laneX(), 8.0f) << "no farther than the outer lane";
    for (int i = 0; i < 6; ++i) camera.MoveLeft();
    EXPECT_EQ(camera.laneX(), -8.0f);
}

TEST(CameraController, ShakesForAMomentAndSettles) {
    RunnerWorld world;
    world.NoRamp();
    world.StartRun();
    world.RunFor(0.5);
    auto& camera = world.camera();
    camera.Shake();
    world.Frames(1);
    // The player keeps running, so the camera's own position changes even without a shake.
    // Comparing its offset from the player in two successive frames leaves the shake alone.
    const Vector3 eye = camera.gameObject().position();
    const Vector3 player = world.playerObject().position();
    world.Frames(1);
    const Vector3 offset = camera.gameObject().position() - world.playerObject().position();
    EXPECT_GT((offset - (eye - player)).Magnitude(), 0.01f) << "shaking";
    world.RunFor(camera.shakeSeconds);
    EXPECT_FALSE(camera.Shaking());
    const Vector3 settled = camera.gameObject().position() - world.playerObject().position();
    world.Frames(1);
    const Vector3 next = camera.gameObject().position() - world.playerObject().position();
    EXPECT_NEAR((next - settled).Magnitude(), 0.0f, 1e-3f);
}

// On every screen, tall or wide, the lanes beside the camera's show at the player's distance, and
// the road ahead.
TEST(CameraController, KeepsTheLanesBesideThePlayerInViewOnEveryScreen) {
    for (const layout_check::ScreenSize& size : layout_check::kScreenSizes) {
        for (const float lane : {0.0f, 8.0f}) {
            RunnerWorld world(RunnerWorld::kBare, size.width, size.height, size.height > size.width);
            world.NoRamp();
            world.StartRun();
            engine::Vector3 at = world.playerObject().position();
            at.x = lane;
            world.playerObject().SetPosition(at);
            // The player was put into its lane directly, without a swipe, so the camera has to be
            // moved there as well: two calls for lane 8, none for lane 0.
            for (float x = world.camera().laneX(); x < lane; x += 4.0f) world.camera().MoveRight();
            world.RunFor(1.0);
            const Vector3 player = world.playerObject().position();
            // 5.5 reaches 1.5 units past the middle of the neighbouring lane, which is 4 units
            // away.
            for (const float side : {-5.5f, 0.0f, 5.5f}) {
                EXPECT_TRUE(layout_check::InView(world.scene(), {lane + side, 0.0f, player.z}))
                    << size.name << ", lane " << lane << ", " << side;
                EXPECT_TRUE(layout_check::InView(world.scene(), {lane + side, 0.0f, player.z + 40.0f}))
                    << size.name << ", lane " << lane << ", ahead " << side;
            }
        }
    }
}

TEST(CharacterManager, TheChosenCharacterIsShownNamedRememberedAndWornByThePlayer) {
    RunnerWorld world;
    auto& characters = world.characters();
    // Index 2 is used below, so fewer than three characters must end the test here.
    ASSERT_GE(characters.characters.size(), 3u);
    EXPECT_EQ(characters.currentCharacter, 0);
    EXPECT_TRUE(characters.characters[0]->ActiveSelf());
    world.Click("nextCharacter");
    world.Click("nextCharacter");
    EXPECT_EQ(characters.currentCharacter, 2);
    EXPECT_FALSE(characters.characters[0]->ActiveSelf());
    EXPECT_TRUE(characters.characters[2]->ActiveSelf());
    EXPECT_EQ(world.Object("characterName").GetComponent<engine::Text>()->text,
              characters.characters[2]->name());
    EXPECT_EQ(world.engine().prefs().GetInt(platform::runner_template::CharacterManager::kChoiceKey), 2);
    // From 2 this goes to 1, then 0, then round to the last one. The Right key after it wraps the
    // other way, from the last to 0.
    for (int i = 0; i < 3; ++i) world.Click("previousCharacter");
    EXPECT_EQ(characters.currentCharacter, static_cast<int>(characters.characters.size()) - 1)
        << "wraps round";
    world.Key(engine::Key::Right);
    EXPECT_EQ(characters.currentCharacter, 0) << "the arrow keys choose too";

    world.Click("nextCharacter");
    const engine::GameObject& chosen = *characters.characters[1];
    const auto& chosenMaterial = chosen.GetComponent<engine::MeshRenderer>()->sharedMaterial;
    // A copy by value, because the checks below have to tell whether starting the run changed the
    // character's own material.
    const engine::Material before = *chosenMaterial;
    world.StartRun();
    EXPECT_FALSE(chosen.ActiveSelf()) << "the preview is put away";
    // The player takes over the mesh and the colour but wears the curvedWorld shader. On a shared
    // material that shader would appear on the character too, hence the check that the two are
    // different objects.
    const auto& worn = *world.playerObject().GetComponent<engine::MeshRenderer>()->sharedMaterial;
    EXPECT_EQ(world.playerObject().GetComponent<engine::MeshFilter>()->sharedMesh.primitive,
              chosen.GetComponent<engine::MeshFilter>()->sharedMesh.primitive);
    EXPECT_EQ(worn.color, before.color);
    EXPECT_EQ(worn.shader, "curvedWorld");
    EXPECT_NE(&worn, chosenMaterial.get()) << "a material of its own";
    EXPECT_EQ(chosenMaterial->shader, before.shader) << "the character's is left as it was";
    world.Key(engine::Key::Right);
    EXPECT_EQ(characters.currentCharacter, 1) << "no choosing while running";

    // The first world ended with choice 1, so a 0 here shows that two worlds do not share their
    // stored choice.
    RunnerWorld again;
    EXPECT_EQ(again.characters().currentCharacter, 0) << "a fresh store";
    // The choice is stored before the scene loads, and the two frames after the request let the
    // load happen and the manager pick it up.
    again.engine().prefs().SetInt(platform::runner_template::CharacterManager::kChoiceKey, 2);
    again.engine().LoadScene(std::string_view(RunnerWorld::kBare));
    again.Frames(2);
    EXPECT_EQ(again.characters().currentCharacter, 2) << "remembered";
}
