/*
 * Assembles the match scene and registers it with its bot and its button operations. The shared
 * references are filled first, the field and the players take what they need from them, and the
 * manager is then tied to both players and to the panels.
 */
#include "cricket/scene.h"

#include <memory>

#include "ads/ad_service.h"
#include "ads/maxads.h"
#include "cricket/ball_camera.h"
#include "cricket/ball_flight.h"
#include "cricket/bot.h"
#include "cricket/scene_parts.h"
#include "engine/components/ui.h"
#include "engine/core/scene.h"
#include "engine/core/scene_registry.h"
#include "platform/operations.h"
#include "platform/rate_popup.h"

namespace cricket {

void BuildScene(engine::Scene& scene, const ads::AdSettings& adSettings) {
    parts::Shared shared;
    shared.TM = scene.CreateObject("TM").AddComponent<TimeManager>();
    parts::AddHitEffects(scene, shared);
    parts::AddBallTemplate(scene, shared);

    engine::Animator& cameraAnimator = parts::AddCamera(scene);
    scene.CreateObject("EventSystem").AddComponent<engine::EventSystem>();
    parts::AddGround(scene);
    parts::AddPitch(scene, shared);
    parts::AddBoundary(scene, shared);
    parts::AddWicket(scene, shared);
    playerScript& player = parts::AddBatsman(scene, shared);
    bowlerscript& bowler = parts::AddBowler(scene, shared, player.gameObject());

    auto& manager = scene.CreateObject("GM").AddComponent<gameManager>();
    manager.Anim = cameraAnimator;
    manager.Player = player;
    manager.Bowler = bowler;
    manager.gameMenu = parts::AddMenu(scene, manager);
    // The ad service has to exist before the game-over panel, whose video button is bound to it.
    manager.ADS = ads::AddAdService(scene, adSettings);
    manager.gameOver = parts::AddGameOverPanel(scene, manager, *manager.ADS);
    // The bowler and the manager refer to each other, so this half of the link waits until the
    // manager exists.
    bowler.GM = manager;

    auto& follow = scene.Find("Anim/Main Camera")->AddComponent<BallCamera>();
    follow.Bowler = bowler;
    shared.ball->GetComponent<BallFlight>()->camera = follow;

    parts::AddFloatingTexts(scene);
    scene.CreateObject("RatePopup").AddComponent<platform::RatePopup>();
}

void Register(engine::SceneRegistry& registry, const ads::AdSettings& adSettings) {
    // The settings are captured by value, because the scene is built after this call, when the
    // caller's object may be gone.
    registry.Add("cricket", [adSettings](engine::Scene& scene) { BuildScene(scene, adSettings); },
                 {"launcher", "cricket"});
    registry.AddBot("cricket", [] { return std::make_unique<CricketBot>(); });
    registry.AddOperation("gameManager.PlayGame", &gameManager::PlayGame);
    registry.AddOperation("gameManager.restartGame", &gameManager::restartGame);
    ads::Register(registry);
    platform::Register(registry);
}

}  // namespace cricket
