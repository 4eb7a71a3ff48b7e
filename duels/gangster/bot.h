#pragma once

#include <string>
#include <vector>

#include "duels/screen_presser.h"
#include "duels/seat.h"
#include "engine/play/bot.h"

namespace duels::gangster {

// Plays a gunman as a player watching the street would. It holds its control to swing its gun arm
// round to the other gunman, for as long as the turn it needs takes, and fires while the gun points
// at the other; and it hops over a bullet of the other's that would strike its legs, the one part
// a hop lifts clear in time. Alone against the computer it plays the left gunman with the pointer
// and Space at a desktop or the Fire control on a phone; with two players, each gunman with its
// seat's keys.
class GunmanPlayer {
public:
    // `seat` null: the one player's controls.
    GunmanPlayer(const std::string& own, const std::string& other, const Seat* seat);
    // Each frame; off the street (`inPlay` clear) it lets go.
    void Play(const engine::Scene& scene, engine::Input& input, engine::Random& random, bool inPlay);

private:
    // What the bot sees of the duel this frame.
    struct View {
        engine::Vector2 pivot;      // the shoulder end of its own gun arm
        engine::Vector2 muzzle;     // where its bullets leave the gun
        float armAngle = 0.0f;      // degrees, counter-clockwise from +x, in [0, 360)
        engine::Vector2 aim;        // the way the gun points, a unit vector
        engine::Vector2 shoe;       // its own feet
        engine::Vector2 otherShoe;  // the other gunman's feet and head
        engine::Vector2 otherHead;
    };
    // Something seen moving: its speed is measured over a few frames, since the physics does not
    // step in every frame.
    struct Track {
        const engine::GameObject* object = nullptr;
        engine::Vector2 at;
        double time = -1.0;
        engine::Vector2 velocity;  // world units a second

        void See(engine::Vector2 now_at, double now);
    };

    void Duel(const engine::Scene& scene, engine::Input& input, engine::Random& random);
    bool SeesItself(View& view) const;
    bool SeesTheOther(View& view) const;
    void Watch(const View& view, bool seesTheOther, double now);
    bool OnTarget(const View& view) const;
    bool Swings(const View& view, double now, engine::Random& random);
    bool BulletAtLegs(const View& view, double now);
    void Fire(const engine::Scene& scene, engine::Input& input, double now);
    void Hold(engine::Input& input, bool hold, bool pressAnew);
    void Press(engine::Input& input, bool down);
    void Look(const engine::Scene& scene);

    // The paths of what it looks at, made once.
    std::string arm_, muzzle_, shoe_, otherShoe_, otherHead_;
    const Seat* seat_;
    bool looked_ = false;
    const engine::GameObject* armObject_ = nullptr;
    const engine::GameObject* muzzleObject_ = nullptr;
    const engine::GameObject* shoeObject_ = nullptr;
    const engine::GameObject* otherShoeObject_ = nullptr;
    const engine::GameObject* otherHeadObject_ = nullptr;
    engine::Vector2 holdAt_;  // where the pointer is held: over the street, clear of the controls
    bool holding_ = false;
    bool seen_ = false;
    float lastArmAngle_ = 0.0f;
    Track other_;                 // the other gunman's middle
    std::vector<Track> bullets_;  // every bullet of the pools, shown or not
    // Game times, in seconds.
    double armMoved_ = 0.0;     // the arm was last seen turning
    double swingUntil_ = -1.0;  // the pointer is held until then
    double waitFrom_ = -1.0;    // the arm points a little past the other since then, or -1
    double lastShot_ = -1.0;
    double lastHop_ = -1.0;
};

// Plays the gangster duel: it presses the start control of the stored number of players and "Play
// again" on the end screen, and in the street plays the left gunman, or both with two players.
class GunmanBot : public engine::Bot {
public:
    void Play(const engine::Scene& scene, engine::Input& input, engine::Random& random) override;

private:
    ScreenPresser screens_;
    GunmanPlayer alone_{"gunman1", "gunman2", nullptr};
    GunmanPlayer left_{"gunman1", "gunman2", &kSeat1};
    GunmanPlayer right_{"gunman2", "gunman1", &kSeat2};
};

}  // namespace duels::gangster
