/*
 * Plays the whole duel scenes through a real engine with the app's pack registered, and checks
 * what a player would meet: taps, points, resumed matches, layout, camera framing and readable
 * texts. Pack owns the engine, feeds it pointer input and fixed frames, and collects error
 * messages and scene loads. Fighters are moved or thrown directly where a test needs a certain
 * place, and points are mostly given through the managers as the contacts would give them. A point
 * takes two frames, one to reload and one for the new scene to read the prefs, so pointers into a
 * scene must be fetched again after it.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/pack.h"
#include "duels/boxing/boxing_manager.h"
#include "duels/boxing/player.h"
#include "duels/gangster/g_manager.h"
#include "duels/gangster/g_player.h"
#include "duels/text_pulse.h"
#include "duels_fixtures.h"
#include "engine/components/camera.h"
#include "engine/components/interface_events.h"
#include "engine/components/renderers.h"
#include "engine/core/engine.h"
#include "engine/play/bot.h"
#include "tests/layout_check.h"

namespace duels_test {
namespace {

// A fixed step makes frame counts stand for time: 12 frames are 0.2 seconds and 180 are 3 seconds.
constexpr float kFrame = 1.0f / 60.0f;

// The pack with both duels, played at 60 frames a second through its own interface.
class Pack {
public:
    // By default this is a landscape desktop whose prefs have no file opened; a test that passes a
    // path shares its store with another Pack on the same path.
    explicit Pack(const std::filesystem::path& prefsFile = {}, int width = 1280, int height = 720,
                  bool mobile = false) {
        // The scenes are registered before the engine is built on the registry, so LoadSceneNow
        // can find them by name.
        app::RegisterPack(registry_);
        engine_ = std::make_unique<engine::Engine>(registry_);
        // Keeps error messages alone, copied into strings because the view passed in need not
        // outlive the call.
        engine_->log().SetSink([this](engine::LogLevel level, std::string_view message) {
            if (level == engine::LogLevel::Error) errors.emplace_back(message);
        });
        // The store is opened before a scene loads, since a manager decides in its first frame
        // whether to resume a match.
        if (!prefsFile.empty()) engine_->prefs().Open(prefsFile);
        engine_->SetInterfaceHandler(&interface_);
        engine_->SetSceneLoadedObserver([this](Scene&) { ++loads; });
        // Size and platform are set before the first Open(), so the scene is built and laid out
        // for the device under test.
        engine_->input().SetScreenSize(width, height);
        engine_->input().SetMobilePlatform(mobile);
    }
    void Open(const std::string& scene) {
        // A failed assertion here returns from Open() alone; the calling test goes on.
        ASSERT_TRUE(engine_->LoadSceneNow(scene));
        // The opening load is not counted, so `loads` tells the reloads since. The frame after it
        // lets the manager read the store and choose its screen.
        loads = 0;
        Frames(1);
    }
    void Frames(int count) {
        for (int i = 0; i < count; ++i) engine_->RunFrame(kFrame);
    }
    engine::Engine& engine() { return *engine_; }
    Scene& scene() { return *engine_->activeScene(); }
    engine::Prefs& prefs() { return engine_->prefs(); }
    // Fetched from the active scene at each call, as a reload brings another manager. It serves
    // scenes with a duel in them; the launcher has no use for it.
    duels::MatchManager& manager() { return *scene().FindObjectOfType<duels::MatchManager>(); }
    // A point to player 1 or 2, as the fighters' contacts give it; `beforeReload` runs before the
    // reloaded scene reads the store.
    void PointTo(int player, const std::function<void()>& beforeReload = {}) {
        // The manager found tells which duel is open. A boxer passes the scorer's index, a gunman
        // the fallen one's, so a point to player 1 is index 2 in the street.
        if (auto* boxing = scene().FindObjectOfType<duels::boxing::BoxingManager>()) {
            boxing->PlayerScores(player);
        } else {
            scene().FindObjectOfType<duels::gangster::GManager>()->PlayerScores(3 - player);
        }
        // At this moment the manager has stored the point but the reload is still to come, so
        // changes made to the prefs here are what the next scene reads.
        if (beforeReload) beforeReload();
        Frames(2);
    }
    std::string Scores() {
        return TextOf(scene(), "gameCanvas/scoreText1") + "-" + TextOf(scene(), "gameCanvas/scoreText2");
    }
    // A tap at a control, wherever it is laid out now.
    void Tap(const std::string& path) {
        // The rectangle is read at the time of the tap, so this works at any screen size.
        const engine::ScreenRect r = Find<engine::Button>(scene(), path)->Rect();
        const Vector2 at{r.x + r.width / 2.0f, r.y + r.height / 2.0f};
        engine_->input().QueuePointerDown(at);
        // Press and release fall in separate frames, as from a real finger. The two frames after
        // the release leave time for what the control sets off.
        Frames(1);
        engine_->input().QueuePointerUp(at);
        Frames(2);
    }

    std::vector<std::string> errors;
    int loads = 0;

private:
    // Declared before engine_, so it is built first and outlives the engine that was made from it.
    engine::SceneRegistry registry_;
    std::unique_ptr<engine::Engine> engine_;
    engine::InterfaceEvents interface_;
};

const char* const kDuels[] = {"boxing", "gangster"};

// The fighters' points that must stay in view.
std::vector<std::string> FighterPoints(const std::string& duel) {
    // The order matters to the camera test: entries 0 to 2 belong to the first fighter and 3 to 5
    // to the second, and the names before the slash are the objects it moves.
    if (duel == "boxing") {
        // Against the computer, the right boxer holds its long jab.
        return {"boxer1/head", "boxer1/shoe", "boxer1/jabGlove",
                "boxer2/head", "boxer2/shoe", "boxer2/longJabGlove"};
    }
    return {"gunman1/head", "gunman1/shoe", "gunman1/arm/hand",
            "gunman2/head", "gunman2/shoe", "gunman2/arm/hand"};
}

TEST(DuelScenes, TheFirstLaunchShowsTheStartScreenWhereTheFightersRockButWaitForPlay) {
    for (const char* duel : kDuels) {
        SCOPED_TRACE(duel);
        Pack pack;
        pack.Open(duel);
        const std::string fighter = std::string(duel) == "boxing" ? "boxer1" : "gunman1";
        const float startTilt = pack.scene().Find(fighter)->eulerAngles().z;
        // The press stays down for all 40 frames. With play started, such a press lifts the
        // fighter within 12 frames, so a jump would show by then.
        pack.engine().input().QueuePointerDown({900, 300});
        pack.Frames(40);
        EXPECT_TRUE(Shown(pack.scene(), "playCanvas"));
        EXPECT_FALSE(Shown(pack.scene(), "gameCanvas"));
        EXPECT_EQ(pack.Scores(), "0-0");
        // The tilt is compared with the one right after opening, so a scene that stands frozen
        // behind its start screen fails.
        EXPECT_NE(pack.scene().Find(fighter)->eulerAngles().z, startTilt) << "rocking";
        EXPECT_LT(pack.scene().Find(fighter)->position().y, 2.2f) << "but no jump";
        EXPECT_TRUE(pack.errors.empty());
    }
}

// Only the player's fighter answers a tap; the computer's keeps to itself.
TEST(DuelScenes, PlayStartsFromThePlayControlAndATapJumpsOnlyThePlayersFighter) {
    for (const char* duel : kDuels) {
        SCOPED_TRACE(duel);
        Pack pack;
        pack.Open(duel);
        pack.Frames(10);
        pack.Tap("playCanvas/panel/playButton");
        ASSERT_TRUE(pack.manager().gameStarted);
        EXPECT_TRUE(Shown(pack.scene(), "gameCanvas"));
        // Play starts in the scene already open; a load here would mean that the control took the
        // path of a point or a restart.
        EXPECT_EQ(pack.loads, 0);
        const bool boxing = std::string(duel) == "boxing";
        const std::string mine = boxing ? "boxer1" : "gunman1";
        const std::string theirs = boxing ? "boxer2" : "gunman2";
        // The heights are taken after the play control's tap has run its frames, so they are the
        // base for the second tap alone.
        const float mineBefore = pack.scene().Find(mine)->position().y;
        const float theirsBefore = pack.scene().Find(theirs)->position().y;
        pack.engine().input().QueuePointerDown({900, 300});
        pack.Frames(12);
        EXPECT_GT(pack.scene().Find(mine)->position().y, mineBefore + 0.25f)
            << "the player's fighter is in the air";
        // The height check covers the computer's boxer; the other gunman's movement is not checked
        // here.
        if (boxing) {
            EXPECT_NEAR(pack.scene().Find(theirs)->position().y, theirsBefore, 0.1f)
                << "the computer's waits";
        }
    }
}

// A match begun in one duel goes on in the other: the keys are shared.
TEST(DuelScenes, AMatchLeftInTheBoxingDuelResumesInTheGangsterDuel) {
    Pack pack;
    pack.Open("boxing");
    pack.manager().StartGame();
    pack.PointTo(1);
    pack.PointTo(1);
    pack.PointTo(2);
    ASSERT_EQ(pack.Scores(), "2-1");
    // LoadScene asks for a load that comes about as frames run, unlike LoadSceneNow in Open(), so
    // two frames follow: one for the change and one for the new scene's first frame.
    pack.engine().LoadScene(std::string_view("launcher"));
    pack.Frames(2);
    pack.engine().LoadScene(std::string_view("gangster"));
    pack.Frames(2);
    EXPECT_TRUE(Shown(pack.scene(), "gameCanvas")) << "straight into play";
    EXPECT_TRUE(pack.manager().gameStarted);
    EXPECT_EQ(pack.Scores(), "2-1");
    pack.PointTo(2);
    EXPECT_EQ(pack.Scores(), "2-2");
    // Three points in the ring and one in the street: the count goes on across the duels and is
    // not begun anew.
    EXPECT_EQ(pack.prefs().GetInt("LoadCount"), 4);
}

TEST(DuelScenes, AMatchSurvivesQuittingAndRestartingTheProgram) {
    // The process id in the name keeps test processes that run side by side out of each other's
    // prefs.
    const std::filesystem::path dir =
        std::filesystem::temp_directory_path() / ("duels_prefs_" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    {
        // The inner scope destroys the first engine before the second opens the same file, as
        // quitting the program would.
        Pack first(dir / "prefs");
        first.Open("gangster");
        first.manager().StartGame();
        first.PointTo(2);
    }
    Pack second(dir / "prefs");
    second.Open("boxing");
    EXPECT_TRUE(Shown(second.scene(), "gameCanvas"));
    EXPECT_EQ(second.Scores(), "0-1");
    std::filesystem::remove_all(dir);
}

// A press in the first frame of a resumed point reaches no control of a screen that is not shown.
TEST(DuelScenes, ATapAsAResumedPointOpensTouchesNoHiddenControl) {
    for (const char* duel : kDuels) {
        for (const char* control : {"playCanvas/panel/playButton", "endCanvas/panel/restartButton"}) {
            SCOPED_TRACE(std::string(duel) + ", " + control);
            Pack pack;
            // The store is filled before the scene loads, and Pack::Open is not used, because it
            // would run the first frame and the tap would come too late for this case.
            pack.prefs().SetInt("Score1", 3);
            pack.prefs().SetInt("Score2", 2);
            pack.prefs().SetInt("LoadCount", 5);
            ASSERT_TRUE(pack.engine().LoadSceneNow(duel));
            const engine::ScreenRect r = Find<engine::Button>(pack.scene(), control)->Rect();
            const Vector2 at{r.x + r.width / 2.0f, r.y + r.height / 2.0f};
            pack.engine().input().QueuePointerDown(at);
            // Both halves of the tap are queued before any frame has run, so they arrive in the
            // very frame in which the manager picks the screen.
            pack.engine().input().QueuePointerUp(at);
            pack.Frames(3);
            // Either control would leave a trace: StartGame and Restart both clear the stored
            // match, so 3-2 and a count of 5 show that neither was reached.
            EXPECT_TRUE(Shown(pack.scene(), "gameCanvas"));
            EXPECT_EQ(pack.Scores(), "3-2");
            EXPECT_EQ(pack.prefs().GetInt("LoadCount"), 5);
        }
    }
}

// Resumes a match one point from its end and plays that point for the player.
void FinishMatch(Pack& pack, int winner) {
    // Just the winner's score is set. In a new Pack the other is missing and counts as 0, so the
    // match ends with kMatchPoints to 0.
    pack.prefs().SetInt(winner == 1 ? "Score1" : "Score2", duels::kMatchPoints - 1);
    pack.prefs().SetInt("LoadCount", duels::kMatchPoints - 1);
    // The scene is loaded again under its own name so that its manager reads the values just
    // stored; the count above zero takes it straight into play.
    pack.engine().LoadScene(std::string_view(pack.scene().name()));
    pack.Frames(2);
    pack.PointTo(winner);
}

// Each screen of each duel, laid out at phone and desktop sizes.

TEST(DuelScenes, EveryScreenFitsAtEverySize) {
    struct Screen {
        const char* name;
        // A plain function pointer is enough, since the lambdas below capture nothing. Each one is
        // called on the start screen and leaves the pack on the screen to be checked.
        void (*open)(Pack&);
    };
    const Screen screens[] = {
        {"start screen", [](Pack&) {}},
        {"playing", [](Pack& pack) { pack.manager().StartGame(); }},
        {"end screen, won", [](Pack& pack) { FinishMatch(pack, 1); }},
        {"end screen, lost", [](Pack& pack) { FinishMatch(pack, 2); }},
    };
    for (const char* duel : kDuels) {
        for (const layout_check::ScreenSize& size : layout_check::kScreenSizes) {
            for (bool mobile : {false, true}) {
                for (const Screen& screen : screens) {
                    SCOPED_TRACE(std::string(duel) + ", " + screen.name + ", " + size.name +
                                 (mobile ? ", phone" : ", desktop"));
                    // Each combination gets its own engine, so size, platform and store never
                    // carry over from the one before.
                    Pack pack({}, size.width, size.height, mobile);
                    pack.Open(duel);
                    screen.open(pack);
                    pack.Frames(2);
                    EXPECT_THAT(layout_check::InterfaceFaults(pack.scene()), testing::IsEmpty());
                }
            }
        }
    }
}

TEST(DuelScenes, ThePhonesFireControlShootsTheGunAndNoDesktopShowsIt) {
    for (bool mobile : {false, true}) {
        SCOPED_TRACE(mobile ? "phone" : "desktop");
        // Both runs use the same upright size, so the platform flag alone decides whether the
        // control shows.
        Pack pack({}, 720, 1280, mobile);
        pack.Open("gangster");
        pack.manager().StartGame();
        pack.Frames(2);
        EXPECT_EQ(Shown(pack.scene(), "gameCanvas/onePlayer/fireButton"), mobile);
        if (!mobile) continue;
        // The reference points into the loaded scene and stays good as long as no point reloads
        // it, which a single shot within a few frames is not expected to do.
        const auto& shootSound = *Find<engine::AudioSource>(pack.scene(), "gunman1/arm/gun/shootSound");
        const float before = pack.scene().Find("gunman1")->position().y;
        pack.Tap("gameCanvas/onePlayer/fireButton");
        EXPECT_EQ(shootSound.PlayCount(), 1);
        // The tap must not count as the jump tap as well, so the gunman may rise by less than 0.3
        // units.
        EXPECT_LT(pack.scene().Find("gunman1")->position().y, before + 0.3f)
            << "the press is the gun's, no jump";
    }
}

// Wherever the fighters go, the view widens to hold them, on any screen.
TEST(DuelScenes, TheCameraKeepsBothFightersInViewAtAnyAspect) {
    struct Place {
        const char* name;
        Vector2 first, second;  // where the two fighters are put
    };
    // Zeros stand for "leave the fighters where they are", not for the origin. The test below
    // looks at first.x alone, so a place that moves fighters needs a first.x other than 0.
    const Place places[] = {
        {"where the scene puts them", {0, 0}, {0, 0}},
        {"at the two ends, high up", {-9.0f, 6.0f}, {9.0f, 5.0f}},
        {"one fallen off the end", {-11.0f, -1.0f}, {3.0f, 2.0f}},

    };
    for (const char* duel : kDuels) {
        for (const layout_check::ScreenSize& size : layout_check::kScreenSizes) {
            for (const Place& place : places) {
                SCOPED_TRACE(std::string(duel) + ", " + place.name + ", " + size.name);
                Pack pack({}, size.width, size.height, true);
                pack.Open(duel);
                const std::vector<std::string> points = FighterPoints(duel);
                if (place.first.x != 0.0f) {
                    // Cuts the point's path at the slash: "boxer1/head" gives "boxer1", and entry
                    // 3, "boxer2/head", gives "boxer2".
                    const std::string first = points[0].substr(0, points[0].find('/'));
                    const std::string second = points[3].substr(0, points[3].find('/'));
                    pack.scene().Find(first)->SetPosition({place.first.x, place.first.y, 0});
                    pack.scene().Find(second)->SetPosition({place.second.x, place.second.y, 0});
                }
                // One frame is all the camera gets to widen its view after the jump in position; a
                // camera that eased there slowly would fail.
                pack.Frames(1);
                for (const std::string& point : points) {
                    EXPECT_TRUE(layout_check::InView(pack.scene(), pack.scene().Find(point)->position()))
                        << point;
                }
            }
        }
    }
}

TEST(DuelScenes, ABoxerThrownAtTheRopesStaysInTheRing) {
    for (float direction : {-1.0f, 1.0f}) {
        Pack pack;
        pack.Open("boxing");
        pack.manager().StartGame();
        for (const char* name : {"boxer1", "boxer2"}) {
            // 40 units a second sideways is about 0.67 units a frame, fast enough to test whether
            // the ropes hold a body that covers much ground in one step.
            auto* body = pack.scene().Find(name)->GetComponent<engine::Rigidbody2D>();
            body->SetVelocity({40.0f * direction, 25.0f});
        }
        // The limits are checked in all 240 frames, four seconds, because a boxer who left the
        // ring and came back would pass a check at the end. The boxers are found anew each time,
        // in case a point reloads the scene.
        for (int frame = 0; frame < 240; ++frame) {
            pack.Frames(1);
            for (const char* name : {"boxer1", "boxer2"}) {
                const Vector3 at = pack.scene().Find(name)->position();
                ASSERT_LT(std::abs(at.x), 10.0f) << name << " in frame " << frame;
                ASSERT_LT(at.y, 7.2f) << name << " in frame " << frame;
            }
        }
    }
}

TEST(DuelScenes, AGunmanPastTheEndOfTheStreetFallsAndLosesThePoint) {
    struct Case {
        const char* gunman;
        float x;
        const char* scores;
    };
    // The fallen gunman's opponent scores: gunman1 off the left end gives 0-1, gunman2 off the
    // right end gives 1-0.
    for (const Case& c : std::vector<Case>{{"gunman1", -10.0f, "0-1"}, {"gunman2", 10.0f, "1-0"}}) {
        SCOPED_TRACE(c.gunman);
        Pack pack;
        pack.Open("gangster");
        pack.manager().StartGame();
        pack.scene().Find(c.gunman)->SetPosition({c.x, 2.0f, 0});
        // Stops at the first reload, so that a second point cannot be played; without a fall it
        // gives up after 180 frames, and the check of `loads` fails.
        for (int frame = 0; frame < 180 && pack.loads == 0; ++frame) pack.Frames(1);
        EXPECT_EQ(pack.loads, 1);
        // The loop ends in the frame that reloaded; one more lets the new manager put the stored
        // score on the screen.
        pack.Frames(1);
        EXPECT_EQ(pack.Scores(), c.scores);
    }
}

// Each point reloads the scene: a long match must neither slow nor leak. Under the sanitizers
// this also checks that the reloads free all they take.
TEST(DuelScenes, ManyPointsReloadTheSceneCleanly) {
    for (const char* duel : kDuels) {
        SCOPED_TRACE(duel);
        Pack pack;
        pack.Open(duel);
        pack.manager().StartGame();
        pack.Frames(1);
        // The count is taken once play runs, the same state that each reload resumes into, so the
        // two can be compared directly.
        const std::size_t objects = pack.scene().objects().size();
        for (int point = 0; point < 150; ++point) {
            // A long match: the stored scores go back to 0-0 before each reload reads them.
            pack.manager().maxScore = 1000;
            // The scorer alternates between players 1 and 2. LoadCount is left alone on purpose of
            // the check below: it keeps play going after each reload and must reach 150.
            pack.PointTo(1 + point % 2, [&] {
                pack.prefs().SetInt("Score1", 0);
                pack.prefs().SetInt("Score2", 0);
            });
            // An object left behind or missing after one reload shows at that very point, before
            // the difference adds up.
            ASSERT_EQ(pack.scene().objects().size(), objects) << "after point " << point;
        }
        EXPECT_EQ(pack.loads, 150);

        EXPECT_EQ(pack.prefs().GetInt("LoadCount"), 150);
        EXPECT_TRUE(pack.errors.empty());
    }
}

TEST(DuelScenes, TheGunmenAreDressedAnewAtEveryPoint) {
    Pack pack;
    pack.Open("gangster");
    pack.manager().StartGame();
    std::vector<engine::Color> torsos;
    // The scorer alternates, so six points lead to 3-3. The colour is copied before each point,
    // because the renderer it comes from goes with the scene.
    for (int point = 0; point < 6; ++point) {
        torsos.push_back(pack.scene().Find("gunman1")->GetComponent<engine::SpriteRenderer>()->color);
        pack.PointTo(1 + point % 2);
    }

    // Two points in a row may dress a gunman alike, so it is enough that one of the six colours
    // differs from the first.
    EXPECT_THAT(torsos, testing::Contains(testing::Ne(torsos.front()))) << "new colours now and then";
}

// After a point's reload the point is seen: the new score flashes and a burst shows where the
// point was won, for a moment.
TEST(DuelScenes, APointIsSeenAfterItsReload) {
    for (const char* duel : kDuels) {
        SCOPED_TRACE(duel);
        Pack pack;
        pack.Open(duel);
        pack.manager().StartGame();
        pack.Frames(1);
        const Vector2 hit{1.5f, 2.5f};
        // The place must be marked before the point is given, so that it is known when the
        // reloaded scene shows the burst.
        pack.manager().MarkPoint(hit);
        pack.PointTo(2);
        ASSERT_EQ(pack.loads, 1);
        // Both pointers are fetched after the reload and belong to that scene. The PointTo(1)
        // further down reloads again, so they must not be used after it.
        const auto* pulse2 = pack.scene().Find("gameCanvas/scoreText2")->GetComponent<duels::TextPulse>();
        const auto* pulse1 = pack.scene().Find("gameCanvas/scoreText1")->GetComponent<duels::TextPulse>();
        EXPECT_TRUE(pulse2->Playing()) << "the new score flashes";
        EXPECT_FALSE(pulse1->Playing());
        const char* burst = std::string(duel) == "boxing" ? "blood" : "splash";
        // Counts the visible bursts and checks the place of each as it goes, so a burst in the
        // wrong spot fails even when the number is right.
        const auto bursts = [&] {
            int count = 0;
            for (const engine::GameObject* object : pack.scene().objects()) {
                // rfind with position 0 can match at the start alone, which makes it a test for
                // the name's prefix. Empty entries in the object list are skipped.
                if (!object || !object->ActiveInHierarchy() || object->name().rfind(burst, 0) != 0) continue;
                // Objects with a parent are parts of something else, so a child whose name begins
                // the same way does not count as a burst.
                if (object->parent() != nullptr) continue;
                ++count;
                EXPECT_LT(Vector2::Distance(object->position().XY(), hit), 0.01f)
                    << "where the point was won";
            }
            return count;
        };
        EXPECT_EQ(bursts(), 1);
        pack.Frames(3 * 60);
        EXPECT_EQ(bursts(), 0) << "it is gone after a moment";
        EXPECT_FALSE(pulse2->Playing());
        // No MarkPoint comes before this point, so it also shows that the earlier mark is used up
        // and does not return with a later reload.
        pack.PointTo(1);
        EXPECT_EQ(bursts(), 0) << "a point not placed shows no burst";
    }
}

// On a phone held upright, the ring is framed to the screen: the boxers stand a good part of its
// height, not a strip at the bottom.
TEST(DuelScenes, UprightTheBoxersStandTallOnTheScreen) {
    Pack pack({}, 720, 1280, true);
    pack.Open("boxing");
    pack.manager().StartGame();
    // Half a second of play lets the framing settle before it is measured.
    pack.Frames(30);
    for (const char* boxer : {"boxer1", "boxer2"}) {
        SCOPED_TRACE(boxer);
        Vector2 head;
        Vector2 shoe;
        ASSERT_TRUE(engine::ScreenPointOf(pack.scene(),
                                          pack.scene().Find(std::string(boxer) + "/head")->position(), head));
        ASSERT_TRUE(engine::ScreenPointOf(pack.scene(),
                                          pack.scene().Find(std::string(boxer) + "/shoe")->position(), shoe));
        // Screen y grows upward here, so the head has the larger value. 160 pixels are an eighth
        // of the 1280 pixel height.
        EXPECT_GT(head.y - shoe.y, 160.0f)
            << "pixels from shoe to head (110 when the whole ring was in view)";
    }
}

// A gunman who falls off the street (as he may behind the end screen, where no point reloads the
// street) is followed down to the canal, not into the dark below its water, 80 units deep.
TEST(DuelScenes, TheGangsterCameraStopsAtTheCanal) {
    for (const layout_check::ScreenSize& size : layout_check::kScreenSizes) {
        SCOPED_TRACE(size.name);
        Pack pack({}, size.width, size.height, true);
        pack.Open("gangster");
        pack.manager().StartGame();
        pack.Frames(1);
        const auto& camera = *pack.scene().FindObjectOfType<engine::Camera>();
        // Puts the gunman at the given height past the street's end, runs one frame and returns
        // the view's lower edge. orthographicSize is half the view's height, so a camera at y = 2
        // with a size of 5 would see down to -3.
        const auto bottomWithTheFallenAt = [&](float y) {
            pack.scene().Find("gunman1")->SetPosition({-11.0f, y, 0});
            pack.Frames(1);
            return camera.gameObject().position().y - camera.orthographicSize;
        };
        // The first depth is already far below the street. The second is ten times deeper, and an
        // equal edge for both shows a fixed stop and not merely a slow descent.
        const float sinking = bottomWithTheFallenAt(-40.0f);
        EXPECT_GT(sinking, -30.0f) << "the view's lowest edge, in world units";
        EXPECT_NEAR(bottomWithTheFallenAt(-400.0f), sinking, 0.05f) << "the camera stays at the canal";
    }
}

// A phone has no keys: its how-to-play lines speak of taps, a desktop's of clicks and keys.
TEST(DuelScenes, TheHowToPlayLinesFitTheDevice) {
    for (const char* duel : kDuels) {
        for (const bool phone : {false, true}) {
            SCOPED_TRACE(std::string(duel) + (phone ? " on a phone" : " on a desktop"));
            Pack pack({}, 1280, 720, phone);
            pack.Open(duel);
            std::string lines;
            for (const char* line : {"howToPlay1", "howToPlay2", "howToPlay3", "twoPlayersHowTo"}) {
                // A line that a duel does not have is passed over, so one list of names serves
                // both duels.
                if (const engine::GameObject* text =
                        pack.scene().Find(std::string("playCanvas/panel/") + line))
                    lines += text->GetComponent<engine::Text>()->text + "\n";
            }
            // "lick" matches both "Click" and "click", and "ap" further down matches "Tap" and
            // "tap", so a capital at the start of a sentence makes no difference.
            const bool speaksOfKeys = lines.find("lick") != std::string::npos ||
                                      lines.find("Space") != std::string::npos ||
                                      lines.find("mouse") != std::string::npos;
            // This works both ways: a phone may mention none of these words, and a desktop must
            // mention at least one.
            EXPECT_EQ(speaksOfKeys, !phone) << lines;
            if (phone) {
                EXPECT_NE(lines.find("ap"), std::string::npos) << lines;
            }
        }
    }
}

// WCAG's relative luminance and contrast ratio.
float Luminance(engine::Color c) {
    // Undoes the sRGB curve for one channel in the range 0 to 1: straight near black, a power
    // curve above. 0 stays 0 and 1 stays 1.
    const auto channel = [](float v) {
        return v <= 0.04045f ? v / 12.92f : std::pow((v + 0.055f) / 1.055f, 2.4f);
    };
    return 0.2126f * channel(c.r) + 0.7152f * channel(c.g) + 0.0722f * channel(c.b);
}
float Contrast(engine::Color a, engine::Color b) {
    const float la = Luminance(a);
    const float lb = Luminance(b);
    // The lighter colour goes on top, so the order of the arguments doesn't matter. White and
    // black give 1.05 / 0.05 = 21, and equal colours give 1.
    return (std::max(la, lb) + 0.05f) / (std::min(la, lb) + 0.05f);
}
engine::Color Over(engine::Color top, engine::Color below) {
    // Blends by the top colour's alpha and takes the lower one as opaque: black at alpha 0.8 over
    // white leaves 0.2 in each channel.
    return {top.r * top.a + below.r * (1 - top.a), top.g * top.a + below.g * (1 - top.a),
            top.b * top.a + below.b * (1 - top.a), 1.0f};
}

// Every text of the duels' screens, in every mode and on every screen, stands 4.5:1 against the
// backing drawn behind it (the last plate, panel or control under its middle), whatever the world
// behind that backing shows, from black to white.
TEST(DuelScenes, EveryTextStandsOutFromItsBacking) {
    for (const char* duel : kDuels) {
        for (const layout_check::ScreenSize& size : layout_check::kScreenSizes) {
            for (const bool two : {false, true}) {
                SCOPED_TRACE(std::string(duel) + ", " + size.name + (two ? ", two players" : ""));
                Pack pack({}, size.width, size.height, true);
                pack.Open(duel);
                if (two) pack.manager().StartTwoPlayers();
                pack.Frames(1);
                // Switches all three screens on together, which play itself does not do, so that
                // one pass over the scene reaches all their texts. The search must include
                // inactive objects, as the hidden screens are what it is after.
                for (const char* canvas : {"playCanvas", "gameCanvas", "endCanvas"})
                    pack.scene().FindIncludingInactive(canvas)->SetActive(true);
                pack.Frames(1);
                // Filled during the same walk that checks the texts, so a text is compared with
                // what comes before it in the object order and not with a plate that comes later.
                std::vector<std::pair<engine::ScreenRect, engine::Color>> backings;
                for (const engine::GameObject* object : pack.scene().objects()) {
                    if (!object || !object->ActiveInHierarchy()) continue;
                    if (const auto* image = object->GetComponent<engine::Image>())
                        backings.emplace_back(image->Rect(), image->color);
                    if (const auto* button = object->GetComponent<engine::Button>())
                        backings.emplace_back(button->Rect(), button->color);
                    const auto* text = object->GetComponent<engine::Text>();
                    // A text that is empty or fully transparent shows nothing, so it needs no
                    // backing.
                    if (!text || text->text.empty() || text->color.a == 0.0f) continue;
                    const engine::ScreenRect r = text->Rect();
                    const Vector2 middle{r.x + r.width / 2.0f, r.y + r.height / 2.0f};
                    // Searched from the end, so where a button lies on a panel, the button counts
                    // as the backing and not the panel.
                    const auto backing = std::find_if(backings.rbegin(), backings.rend(), [&](const auto& b) {
                        return b.first.Contains(middle);
                    });
                    ASSERT_NE(backing, backings.rend()) << object->name() << " has a backing";
                    // A translucent backing takes on some of the world behind it. Black and white
                    // are the two extremes, and the text must reach 4.5 over both.
                    for (const engine::Color world : {engine::Color::Black(), engine::Color::White()}) {
                        EXPECT_GE(Contrast(text->color, Over(backing->second, world)), 4.5f)
                            << object->name() << " \"" << text->text << "\"";
                    }
                }
            }
        }
    }
}

}  // namespace
}  // namespace duels_test
