#pragma once

#include "duels/screen_presser.h"
#include "duels/seat.h"
#include "engine/play/bot.h"

namespace duels::boxing {

// Plays a boxer as a player watching the ring would: it jumps when its boxer's lean and the other
// boxer's place make a punch land. Alone against the computer it plays the left boxer with Space
// at a desktop or a tap on a phone; in a match of two players, each boxer with its seat's key.
//
// From afar it leaps when the lean and the rocking would carry its boxer to just in front of the
// other (a long leap first when the other is further off than that); close in, it hops straight up
// while the other leans in, to come down with its glove on the other's head; and a boxer that has
// come to rest against the other is set going by a hop. Like a player, it reacts a moment after
// it sees its chance.
class BoxerPlayer {
public:
    // `seat` null: the one player's controls.
    BoxerPlayer(const char* own, const char* other, const Seat* seat)
        : own_(own), other_(other), seat_(seat) {}
    void Box(const engine::Scene& scene, engine::Input& input, engine::Random& random);

private:
    // A boxer as drawn this frame.
    struct Stance {
        engine::Vector2 at;
        float lean = 0.0f;  // degrees of tilt towards the other boxer
    };

    void Watch(const Stance& own, double now);
    bool Stands(double now) const;
    bool PunchLands(const Stance& own, const Stance& other, float gap, double now) const;
    void Jump(const engine::Scene& scene, engine::Input& input, const Stance& own, double now);

    const char* own_;
    const char* other_;
    const Seat* seat_;
    const engine::GameObject* ownBoxer_ = nullptr;  // looked up once: the bot is made for one scene
    const engine::GameObject* otherBoxer_ = nullptr;
    bool seen_ = false;
    Stance last_;                  // of its own boxer, the frame before
    float standingHeight_ = 0.0f;  // of the boxer's middle, as it stood when the bot first saw it
    float rise_ = 0.0f;            // how far its middle went up in the last frame that moved it
    double sampleTime_ = 0.0;      // when the lean was last sampled for its rate
    float sampleLean_ = 0.0f;
    float leanRate_ = 0.0f;  // degrees per second, towards the other
    // Game times, in seconds.
    double lastMotion_ = 0.0;     // the boxer was last seen moving
    double lastAirborne_ = -1.0;  // it was last seen off its feet
    double lastJump_ = -1.0;      // the last press
    double pressAt_ = -1.0;       // the press the bot has made up its mind to, or -1
};

// Plays boxing: it presses the start control of the stored number of players and "Play again" on
// the end screen, and in the ring plays the left boxer, or both in a match of two players.
class BoxerBot : public engine::Bot {
public:
    void Play(const engine::Scene& scene, engine::Input& input, engine::Random& random) override;

private:
    ScreenPresser screens_;
    BoxerPlayer alone_{"boxer1", "boxer2", nullptr};
    BoxerPlayer left_{"boxer1", "boxer2", &kSeat1};
    BoxerPlayer right_{"boxer2", "boxer1", &kSeat2};
};

}  // namespace duels::boxing
