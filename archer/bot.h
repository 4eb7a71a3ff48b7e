#pragma once

#include <array>
#include <functional>
#include <optional>
#include <utility>
#include <vector>

#include "archer/bot_aim.h"
#include "archer/bot_hands.h"
#include "engine/components/camera.h"
#include "engine/core/game_object.h"
#include "engine/core/input.h"
#include "engine/core/ref.h"
#include "engine/play/bot.h"

namespace archer {

namespace bot {
// A box of the world, as its sprites draw it.
struct Box {
    float left = 0.0f;
    float right = 0.0f;
    float bottom = 0.0f;
    float top = 0.0f;
    float Middle() const { return (left + right) / 2.0f; }
};

// A point of the play plane shows on the screen, clear of a thin margin along its edges.
bool OnScreen(const engine::Camera& camera, const engine::Input& input, common::Vector2 world);
}  // namespace bot

// Plays the duel as a decent player would. It walks up until the enemy archer comes into view,
// then, standing still, pulls the bow back from a press on the play area so that the arrow's arc
// meets the enemy's head, and sidesteps each arrow the enemy looses at it; it corrects its aim by
// where its last arrow went. With the enemy down (or its arrows spent) it makes for the exit,
// riding the rising platform when the exit stands higher than a jump, and jumping what it bumps
// into. On the game-over screen it presses Restart.
class ArcherBot : public engine::Bot {
public:
    void Play(const engine::Scene& scene, engine::Input& input, engine::Random& random) override;

private:
    // Standing this near a spot is standing on it.
    static constexpr float kStandTolerance = 0.15f;

    // What the player sees this frame.
    struct Sight {
        double time = 0.0;
        double stepped = 0.0;  // the physics time, which positions are of
        engine::Ref<engine::Camera> camera;
        common::Vector2 cameraAt;
        bool archerUp = false;  // the archer stands (it is not down as a ragdoll)
        common::Vector2 archer;
        float feet = 0.0f;
        bool grounded = false;  // its legs hang straight
        bool enemyArmed = false;
        common::Vector2 enemyHead;
        std::pair<common::Vector2, common::Vector2> enemyBox;  // its drawing's lower left and upper right
        bool enemyInView = false;
        std::optional<bot::Box> platform;
        std::optional<bot::Box> exit;
        int arrowsLeft = 0;
    };
    // An enemy arrow in flight, as the bot has seen it move.
    struct Threat {
        engine::Ref<engine::GameObject> arrow;
        common::Vector2 last;
        double lastStepped = 0.0;  // the physics time of `last`
        std::optional<common::Vector2> velocity;
        float interval = 0.0f;  // between the two positions `velocity` comes from
        std::optional<float> gravity;
        int stillFrames = 0;
    };
    // The bow being drawn: pressed at `press`, pulled back over a few frames, then let go.
    struct Draw {
        common::Vector2 press;
        common::Vector2 launch;  // the velocity the arrow is meant to fly at
        common::Vector2 pressWorld;
        common::Vector2 pull;  // where the pointer is now
        int frame = 0;
    };
    // The last arrow loosed, watched to see where it passes the enemy.
    struct Watched {
        engine::Ref<engine::GameObject> arrow;
        common::Vector2 from;
        common::Vector2 velocity;
        common::Vector2 last;
        float gateX = 0.0f;
        double loosed = 0.0;
        bool found = false;
    };

    void Look(const engine::Scene& scene, const engine::Input& input);
    void Remember();
    void WatchEnemyArrows(const engine::Scene& scene);
    static void Follow(Threat& threat, common::Vector2 at, double stepped);
    void WatchOwnArrow(const engine::Scene& scene);
    void Decide(const engine::Input& input, engine::Random& random);
    void LetGoOfTheBow();

    void Fight(const engine::Input& input, engine::Random& random);
    void Advance(float direction);
    std::optional<float> NearestSpot(const std::function<bool(float)>& good, float towards) const;
    bool EnemyInViewFrom(const engine::Input& input, float x) const;
    bool IsSafe(float x) const;
    bool Meets(const Threat& threat, float to) const;
    bool Walkable(float from, float to) const;
    bool ReadyToShoot() const;
    void StartDraw(const engine::Input& input, engine::Random& random);
    void ContinueDraw();
    std::optional<common::Vector2> AimFrom(common::Vector2 from) const;
    bool ArcIsClear(common::Vector2 from, common::Vector2 launch) const;

    void GoToExit();
    void RidePlatform();
    void RunTowards(float x, float tolerance);
    void Steer(float direction);
    void JumpIfBlocked(float direction);
    void Jump();

    bool StandingStill() const;
    bool CameraSettled() const;

    Sight sight_;
    std::vector<bot::Box> terrain_;  // as seen this frame
    bot::Hands hands_;
    bot::Flight flight_;
    std::array<common::Vector2, 4> archerTrail_{};  // the archer's last positions, newest first
    std::array<common::Vector2, 3> cameraTrail_{};
    int framesSeen_ = 0;
    std::vector<engine::Ref<engine::GameObject>> seenEnemyArrows_;
    std::vector<Threat> threats_;
    std::optional<Draw> draw_;
    std::optional<Watched> watched_;
    double lastLoose_ = -1.0;
    float aimLift_ = 0.0f;  // learnt from where the arrows went
    double lastJump_ = -1.0;
    float steering_ = 0.0f;
    int steadyFrames_ = 0;  // of steering the same way
};

}  // namespace archer
