/*
 * Builds a runner game that tests can drive: it registers the scenes, starts an engine on one of
 * them and advances it frame by frame. Input helpers queue pointer or key events and run frames
 * between them, so that the game meets each event in a frame of its own. Other helpers put cars
 * and coins into the active scene, and a counter listens to the death event, which belongs to the
 * player's class and not to one world.
 */
#include "runner_world.h"

#include <string_view>

#include "app/pack.h"
#include "engine/components/renderers.h"
#include "engine/components/ui.h"
#include "engine/physics/colliders3d.h"
#include "engine/physics/rigidbody3d.h"
#include "platform/runner_template/gold.h"
#include "runner/bot.h"
#include "runner/scene_parts.h"

namespace runner_test {

namespace {

namespace parts = runner::parts;

// The runner's scene without its road: the same player, characters, camera, managers and screens,
// on a ground that goes on for ever.
void BuildBare(engine::Scene& scene) {
    // The order follows the references: the camera needs the player, the manager needs player,
    // characters and coins, and the interface needs the manager.
    rt::CharacterManager& characters = parts::AddCharacters(scene);
    auto& coins = scene.CreateObject("CoinManager").AddComponent<rt::CoinManager>();
    scene.CreateObject("SoundManager").AddComponent<rt::SoundManager>();
    runner::PlayerController& player = parts::AddPlayer(scene);
    player.cameraController = parts::AddCamera(scene, player.gameObject());
    auto& ground = scene.CreateObject("ground").AddComponent<engine::BoxCollider3D>();
    ground.SetSize({200.0f, 1.0f, 100000.0f});
    // Half the height of 1 below zero, which puts the top of the ground at y = 0.
    ground.SetCenter({0.0f, -0.5f, 0.0f});
    auto& manager = scene.CreateObject("GameManager").AddComponent<rt::GameManager>();
    manager.playerDied = &runner::PlayerController::PlayerDied;
    manager.player = player.gameObject();
    manager.characterManager = characters;
    manager.coinManager = coins;
    parts::AddInterface(scene, manager, characters);
}

engine::Vector2 Middle(const engine::ScreenRect& rect) {
    return {rect.x + rect.width / 2.0f, rect.y + rect.height / 2.0f};
}

}  // namespace

RunnerWorld::RunnerWorld(const std::string& scene, int width, int height, bool mobile) {
    app::RegisterPack(registry_);
    registry_.Add(kBare, BuildBare);
    registry_.AddBot(kBare, [] { return std::make_unique<runner::RunnerBot>(); });
    engine_ = std::make_unique<engine::Engine>(registry_);
    // The sink holds this world's address. `log` is declared ahead of `engine_` and so outlives
    // it, which keeps messages written during the engine's destruction valid.
    engine_->log().SetSink([this](engine::LogLevel level, std::string_view message) {
        log.push_back((level == engine::LogLevel::Error ? "error: " : "") + std::string(message));
    });
    engine_->SetInterfaceHandler(&interface_);
    engine_->SetQuitHandler(app::LeaveMiniGameOrQuit);
    // A fixed seed gives each world the same random sequence.
    engine_->random().Seed(7);
    // Screen size and platform are set before the load, so the scene is built with them in place.
    input().SetScreenSize(width, height);
    input().SetMobilePlatform(mobile);
    engine_->LoadSceneNow(scene);
    Frames(1);
}

void RunnerWorld::Frames(int count) {
    for (int i = 0; i < count; ++i) engine_->RunFrame(kFrame);
}

void RunnerWorld::RunFor(double seconds) {
    const double until = time().time + seconds;
    while (time().time < until) Frames(1);
}

// Takes three frames in all: two for the click and one more.
void RunnerWorld::StartRun() {
    Click("playButton");
    Frames(1);
}

void RunnerWorld::Click(const std::string& control) {
    const Vector2 middle = Middle(Object(control).GetComponent<engine::Widget>()->Rect());
    input().QueuePointerDown(middle);
    Frames(1);
    input().QueuePointerUp(middle);
    Frames(1);
}

void RunnerWorld::Swipe(Vector2 from, Vector2 to) {
    input().QueuePointerDown(from);
    Frames(1);
    input().QueuePointerMove((from + to) * 0.5f);
    Frames(1);
    input().QueuePointerUp(to);
    Frames(1);
}

// On a 1280 by 720 screen this goes from (320, 360) to (960, 360); the level path leaves the
// vertical distance at zero.
void RunnerWorld::SwipeRight() {
    const float w = static_cast<float>(input().ScreenWidth());
    const float h = static_cast<float>(input().ScreenHeight());
    Swipe({0.25f * w, 0.5f * h}, {0.75f * w, 0.5f * h});
}

void RunnerWorld::SwipeLeft() {
    const float w = static_cast<float>(input().ScreenWidth());
    const float h = static_cast<float>(input().ScreenHeight());
    Swipe({0.75f * w, 0.5f * h}, {0.25f * w, 0.5f * h});
}

// Screen y grows upward, so 180 to 540 on a 720 high screen is a swipe up, with no sideways part
// to change the lane.
void RunnerWorld::SwipeUp() {
    const float w = static_cast<float>(input().ScreenWidth());
    const float h = static_cast<float>(input().ScreenHeight());
    Swipe({0.5f * w, 0.25f * h}, {0.5f * w, 0.75f * h});
}

void RunnerWorld::HandToBot(std::uint32_t seed) {
    // The engine gets a bare pointer; the member keeps the object alive.
    autoplay_ = std::make_unique<engine::Autoplay>(*engine_, nullptr, seed);
    engine_->SetInputSource(autoplay_.get());
}

void RunnerWorld::Key(engine::Key key) {
    input().QueueKey(key, true);
    Frames(1);
    input().QueueKey(key, false);
    Frames(1);
}

rt::CarController& RunnerWorld::AddCar(Vector3 at, float speed) {
    engine::GameObject& car = scene().CreateObject("car");
    car.SetTag("Car");
    car.SetPosition(at);
    car.AddComponent<engine::MeshFilter>().sharedMesh = {engine::Primitive::Box, {2.0f, 0.9f, 4.2f}};
    car.AddComponent<engine::MeshRenderer>();
    auto& body = car.AddComponent<engine::Rigidbody3D>();
    body.SetMass(12.0f);
    body.SetConstraints(rt::CarController::kDrivingConstraints);
    auto& collider = car.AddComponent<engine::BoxCollider3D>();
    // With its centre 0.1 up, the box reaches from 0.55 below the car's position to 0.75 above it,
    // so a car at y = 0.55 just touches the bare ground.
    collider.SetSize({2.0f, 1.3f, 4.2f});
    collider.SetCenter({0.0f, 0.1f, 0.0f});
    auto& controller = car.AddComponent<rt::CarController>();
    controller.speed = speed;
    return controller;
}

engine::GameObject& RunnerWorld::AddGold(Vector3 at) {
    engine::GameObject& coin = scene().CreateObject("gold");
    coin.SetTag(rt::Gold::kTag);
    coin.SetPosition(at);
    auto& trigger = coin.AddComponent<engine::SphereCollider3D>();
    trigger.SetRadius(0.9f);
    // As a trigger the coin reports the overlap without blocking the player.
    trigger.SetTrigger(true);
    coin.AddComponent<rt::Gold>();
    return coin;
}

DeathCounter::DeathCounter() {
    // The handler shares ownership of the number instead of holding this object's address.
    std::shared_ptr<int> count = count_;
    subscription_ = runner::PlayerController::PlayerDied.Subscribe([count] { *count += 1; });
}

// The event outlives the counter, so the handler has to be taken off here or it would stay
// subscribed for later tests.
DeathCounter::~DeathCounter() { runner::PlayerController::PlayerDied.Unsubscribe(subscription_); }

}  // namespace runner_test
