#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "app/pack.h"
#include "engine/components/camera.h"
#include "engine/components/renderers.h"
#include "engine/physics/colliders2d.h"
#include "engine/physics/physics2d.h"
#include "engine/play/autoplay.h"
#include "sniper/bot.h"
#include "sniper/cam.h"
#include "sniper_fixtures.h"
#include "tests/headless_run.h"

namespace sniper_test {
namespace {

// A short course drawn as the game draws its own: the ground and the storm, perhaps a barrage
// balloon across the bullet's way, and a soldier beyond it whose head is the target.
struct Course {
    const char* name;
    std::optional<Vector2> balloon;
    float headY;
};

std::ostream& operator<<(std::ostream& out, const Course& course) { return out << course.name; }

constexpr Vector2 kMuzzle{0.0f, 5.0f};
constexpr float kSoldierX = 28.0f;
constexpr float kHeadOverFeet = 2.15f;

void AddSprite(Scene& scene, GameObject& parent, engine::Shape2D shape, Vector2 size, Vector2 at) {
    GameObject& object = scene.CreateObject("sprite", &parent);
    object.SetLocalPosition({at.x, at.y, 0.0f});
    auto& sprite = object.AddComponent<engine::SpriteRenderer>();
    sprite.shape = shape;
    sprite.size = size;
}

GameObject& AddTagged(Scene& scene, GameObject* parent, const std::string& tag, Vector2 at) {
    GameObject& object = scene.CreateObject(tag, parent);
    object.SetTag(tag);
    object.SetLocalPosition({at.x, at.y, 0.0f});
    return object;
}

// A band of the tank's grip, `height` tall from `y` up (or down, for a negative height).
void AddEdge(Scene& scene, float y, float height) {
    GameObject& edge = AddTagged(scene, nullptr, "tank", {40.0f, y});
    auto& box = edge.AddComponent<engine::BoxCollider2D>();
    box.SetSize({120.0f, std::fabs(height)});
    box.SetOffset({0.0f, height / 2.0f});
    box.SetTrigger(true);
    AddSprite(scene, edge, engine::Shape2D::Rectangle, {120.0f, std::fabs(height)}, {0.0f, height / 2.0f});
}

void AddSoldier(Scene& scene, float headY) {
    GameObject& soldier = scene.CreateObject("soldier");
    soldier.SetPosition({kSoldierX, headY - kHeadOverFeet, 0.0f});
    AddSprite(scene, soldier, engine::Shape2D::RoundedRectangle, {0.74f, 1.05f}, {0.0f, 1.33f});
    GameObject& body = AddTagged(scene, &soldier, "body", {0.0f, 0.975f});
    auto& zone = body.AddComponent<engine::BoxCollider2D>();
    zone.SetSize({0.72f, 1.75f});
    zone.SetTrigger(true);
    GameObject& head = AddTagged(scene, &soldier, "head", {0.0f, kHeadOverFeet});
    auto& round = head.AddComponent<engine::CircleCollider2D>();
    round.SetRadius(0.3f);
    round.SetTrigger(true);
    AddSprite(scene, head, engine::Shape2D::Circle, {0.58f, 0.58f}, {});
}

void AddBalloon(Scene& scene, Vector2 at) {
    GameObject& balloon = AddTagged(scene, nullptr, "barricade", at);
    auto& round = balloon.AddComponent<engine::CircleCollider2D>();
    round.SetRadius(1.0f);
    round.SetTrigger(true);
    AddSprite(scene, balloon, engine::Shape2D::Circle, {2.1f, 2.1f}, {});
}

void AddFollowingCamera(Scene& scene, GameObject& bullet) {
    GameObject& object = scene.CreateObject("Main Camera");
    object.SetTag("MainCamera");
    object.SetPosition({kMuzzle.x + 8.0f, 6.0f, -10.0f});
    auto& camera = object.AddComponent<engine::Camera>();
    camera.orthographic = true;
    camera.orthographicSize = 7.5f;
    auto& follow = object.AddComponent<sniper::cam>();
    follow.player = bullet;
    follow.yConstant = true;
    follow.xoff = 8.0f;
    follow.yoff = 6.0f;
}

// The bullet tuned as the game tunes it, under gravity, with the sniper's bot to fly it.
struct BotCourse {
    explicit BotCourse(const Course& course)
        : rig(RigTuning{.startBulletHealth = 100.0f,
                        .velocity = 10.0f,
                        .force = 3.5f,
                        .mass = 0.25f,
                        .gravityScale = 0.8f},
              [course](Scene& scene) {
                  scene.System<engine::Physics2D>().SetGravity({0.0f, -9.81f});
                  GameObject& bullet = *scene.Find("bullet");
                  bullet.SetPosition({kMuzzle.x, kMuzzle.y, 0.0f});
                  AddFollowingCamera(scene, bullet);
                  AddEdge(scene, 0.0f, -20.0f);
                  AddEdge(scene, 12.0f, 20.0f);
                  if (course.balloon) AddBalloon(scene, *course.balloon);
                  AddSoldier(scene, course.headY);
              }) {
        rig.world.registry.AddBot("main", [] { return std::make_unique<sniper::SniperBot>(); });
        rig.Start();
        autoplay = std::make_unique<engine::Autoplay>(*rig.world.engine, nullptr, 11);
        rig.world.engine->SetInputSource(autoplay.get());
    }

    // Plays at 60 frames a second until the bullet has passed x, at most ten seconds.
    void FlyPast(float x) {
        for (int frame = 0; frame < 600 && rig.scene().Find("bullet")->position().x < x; ++frame)
            rig.world.Frames(1);
    }

    RigWorld rig;
    std::unique_ptr<engine::Autoplay> autoplay;
};

class SniperBotCourse : public ::testing::TestWithParam<Course> {};

// The bot fires, then steers by holding and letting go: round the balloon, through the head and
// clear of the body below it, the ground and the storm. Only the head shot costs health.
TEST_P(SniperBotCourse, SteersRoundTheBalloonAndThroughTheHead) {
    BotCourse course(GetParam());
    course.FlyPast(kSoldierX + 2.0f);
    const sniper::BulletControl& bullet = course.rig.control();
    EXPECT_GT(course.rig.scene().Find("bullet")->position().x, kSoldierX + 2.0f) << "fired and flew";
    EXPECT_EQ(bullet.headshots, 1);
    EXPECT_EQ(bullet.kills, 1) << "the head, not the body as well";
    EXPECT_FLOAT_EQ(bullet.BulletHealth(), 98.0f) << "no barricade, body or tank";
    EXPECT_FALSE(bullet.isGameOver);
}

INSTANTIATE_TEST_SUITE_P(Courses, SniperBotCourse,
                         ::testing::Values(Course{"OverTheBalloonToAHighHead", Vector2{14.0f, 5.0f}, 7.2f},
                                           Course{"UnderTheBalloonToALowHead", Vector2{14.0f, 5.0f}, 2.6f},
                                           Course{"AClimbToAHeadNearTheStorm", std::nullopt, 9.5f},
                                           Course{"ADiveToAHeadOnTheGround", std::nullopt, 2.15f}),
                         [](const ::testing::TestParamInfo<Course>& info) {
                             return std::string(info.param.name);
                         });

// On the game-over screen the bot waits for the results, presses Restart, and fires again.
TEST(SniperBot, RestartsFromTheGameOverScreenAndFiresAgain) {
    SniperWorld world;
    world.Start();
    world.Press();
    world.Frames(1);
    world.Release();
    world.Frames(300);  // the bullet falls into the ground
    ASSERT_TRUE(world.Shown("info"));
    const auto loads = world.engine().SceneLoads();
    engine::Autoplay autoplay(world.engine(), nullptr, 3);
    world.engine().SetInputSource(&autoplay);
    world.Frames(60);
    EXPECT_EQ(world.engine().SceneLoads(), loads + 1) << "Restart pressed";
    EXPECT_TRUE(world.Shown("tutorial")) << "a new attempt, aiming";
    world.Frames(60);
    EXPECT_FALSE(world.Shown("tutorial")) << "fired";
    EXPECT_FALSE(world.bullet().isGameOver);
    world.engine().SetInputSource(nullptr);
}

// The sniper as the program plays it with --autoplay: headless, 60 frames a second, a fixed seed.
class SniperAutoplayTest : public ::testing::Test {
protected:
    void SetUp() override { app::RegisterPack(registry); }

    std::vector<std::string> Dumps(const std::string& script) {
        const headless_run::Trace trace = headless_run::Run(
            registry, {"--autoplay", "--scene", "sniper", "--seed", "7", "--prefs", (dir / "prefs").string()},
            script, dir);
        EXPECT_EQ(trace.status, 0) << trace.errors;
        return headless_run::Matching(trace.lines, R"("dump":)");
    }

    headless_run::TestDirectory dir{"sniper_autoplay"};
    engine::SceneRegistry registry;
};

// The count a text of the dump ends with, e.g. 3 for "Headshoots: 3"; -1 when there is none.
int CountIn(const std::string& dump, const std::string& path) {
    const std::size_t object = dump.find(R"({"path":")" + path + R"(")");
    const std::size_t text = dump.find(R"("text":")", object);
    if (object == std::string::npos || text == std::string::npos) return -1;
    const std::size_t end = dump.find('"', text + 8);
    const std::size_t number = dump.find_last_of(' ', end);
    return std::stoi(dump.substr(number + 1, end - number - 1));
}

// The goal: a head shot within the first eight seconds, the shot included.
TEST_F(SniperAutoplayTest, TheBotGetsAHeadShotWithinEightSeconds) {
    const std::vector<std::string> dumps = Dumps("wait 8s\ndump\n");
    ASSERT_FALSE(dumps.empty());
    EXPECT_GE(CountIn(dumps[0], "inGameCanvas/displayHeadshots"), 1) << dumps[0];
    EXPECT_NE(dumps[0].find(R"({"path":"inGameCanvas/tutorial","active":false)"), std::string::npos)
        << "fired";
}

// The text of an object in a dump.
std::string TextIn(const std::string& dump, const std::string& path) {
    const std::size_t object = dump.find(R"({"path":")" + path + R"(")");
    const std::size_t text = dump.find(R"("text":")", object);
    if (object == std::string::npos || text == std::string::npos) return "";
    return dump.substr(text + 8, dump.find('"', text + 8) - text - 8);
}

// Fifty head shots used to spend the whole health: a run as good as the bot's now goes on past
// 5,000 points, ended, if at all, by the course.
TEST_F(SniperAutoplayTest, TheBotsRunGoesOnPastFiveThousandPoints) {
    const std::vector<std::string> dumps = Dumps("wait 120s\ndump\n");
    ASSERT_FALSE(dumps.empty());
    EXPECT_GT(std::stoi(TextIn(dumps[0], "inGameCanvas/showScore")), 5000) << dumps[0];
    EXPECT_GT(CountIn(dumps[0], "inGameCanvas/displayHeadshots"), 50);
}

}  // namespace
}  // namespace sniper_test
