#pragma once

#include <array>
#include <vector>

#include "engine/core/component.h"
#include "platform/runner_template/car_controller.h"
#include "platform/runner_template/coin_manager.h"

namespace platform::runner_template {

// A road that never ends: a fixed set of road pieces, cars and gold, each taken back once the
// player has left it behind and put out again ahead. Nothing is made or destroyed during a run.
//
// Ahead of the player the road is laid out in rows across the five lanes. Each row leaves a safe
// lane free of cars, at most one lane beside the last row's, so that there is always a way through;
// the other lanes get one to four cars, more as the run goes on, and some of them change lane
// when the player draws near. No row is a dead end: wherever the row before leaves the player, in
// any lane it left free, this row leaves a lane free (of its cars, and of the lanes they will
// change to) that the player reaches in time, with the lane changes that fit between the two rows
// at the player's speed of the moment. Gold lies in lines in lanes the row leaves free (the safe
// lane first), where no car will drive through it before the player gets there.
//
// The traffic thickens over the first `hardAfter` units, and goes on thickening, ever more slowly,
// after that: the rows close up and more of them hold four cars or cars that change lane.
class EndlessRoad : public engine::Component {
public:
    static constexpr int kLanes = 5;

    engine::Ref<engine::GameObject> player;
    engine::Ref<CoinManager> coinManager;
    std::vector<engine::Ref<engine::GameObject>> pieces;  // laid end to end from z = 0 onwards
    std::vector<engine::Ref<CarController>> cars;         // kept inactive while not on the road
    std::vector<engine::Ref<engine::GameObject>> gold;    // likewise

    float pieceLength = 24.0f;
    float leftmostLane = -8.0f;
    float laneWidth = 4.0f;
    float carHeight = 0.75f;  // of a car's origin over the road
    float goldHeight = 1.0f;
    float keepBehind = 25.0f;  // what is this far behind the player is taken back
    float layAhead = 170.0f;   // rows are laid out this far ahead of the player
    float firstRowZ = 60.0f;
    // Between one row's cars and the next one's, as the player meets them.
    float firstRowGap = 34.0f;    // at the start of a run
    float lastRowGap = 15.0f;     // after `hardAfter` units
    float hardestRowGap = 14.8f;  // what the gap closes to after that
    float hardAfter = 2500.0f;
    float lateScale = 10000.0f;  // after `hardAfter`, the units in which 63% of the rest comes
    float carSpeed = 7.0f;
    float cruisingSpeed = 28.0f;  // of the player, to tell how far cars drive before it passes
    // A row's cars and the player are beside each other while the player runs this far past them:
    // a car's length and the player's.
    float rowDepth = 5.1f;
    // A lane change as a player makes it: the swipe, the turn, and a moment to see the way.
    float laneChangeSeconds = 0.45f;
    float laneChangeChance = 0.35f;     // of a car, once the run is hard
    float lateLaneChangeChance = 0.6f;  // what it grows to after that
    float fourthCarChance = 0.6f;       // of a row, what it grows to after `hardAfter`
    float laneChangeDistance = 55.0f;   // a car changes lane when the player is this far behind it
    float goldChance = 0.75f;           // of a row
    int goldPerLine = 5;
    float goldSpacing = 3.5f;

    void OnStart() override;
    void OnFrame() override;

    float LaneX(int lane) const { return leftmostLane + laneWidth * static_cast<float>(lane); }
    // Where the next row will be laid: how far ahead rows have been laid.
    float nextRowZ() const;

private:
    struct CarSlot {
        engine::Ref<CarController> car;
        int laneChangeTo = -1;  // the lane it will change to when the player comes near
    };
    using Lanes = std::array<bool, kLanes>;

    void MovePiecesAhead(float playerZ);
    void TakeBackPassed(float playerZ);
    void ChangeLanesNearPlayer(float playerZ);
    void LayRows(float playerZ);
    void LayRow(float z);
    void ChooseSafeLane(const Lanes& taken, int reach);
    int CarsInRow(float z) const;
    void ChooseCarLanes(Lanes& taken, int wanted, int reach);
    int ChooseLaneChange(int lane, float z, Lanes& taken, int reach);
    // Lane changes the player makes between the last row and one `gap` behind it.
    int Reach(float gap) const;
    // Whether a row that takes `taken` leaves, from every lane the last row left free, a free lane
    // no more than `reach` lanes away.
    bool LeavesAWay(const Lanes& taken, int reach) const;
    float PlayerSpeed() const;
    CarSlot* FreeCar();
    engine::GameObject* FreeGold();
    void PlaceCar(CarSlot& slot, int lane, float z);
    void PlaceGold(const Lanes& taken, float z);
    bool PlaceGoldLine(int lane, float z);
    bool LaneClearOfCars(int lane, float from, float to) const;
    int LaneOf(float x) const;
    // 0 at the start of the road, 1 from `hardAfter` on.
    float Progress(float z) const;
    // 0 up to `hardAfter`, then rising towards 1 for ever.
    float LateProgress(float z) const;

    std::vector<CarSlot> slots_;
    float lastPlayerZ_ = 0.0f;
    int safeLane_ = kLanes / 2;
    int rowsLaid_ = 0;
    float LastRowZ() const;

    float lastRowZ_ = 0.0f;                  // where the last row was laid
    engine::Ref<CarController> lastRowCar_;  // and one of its cars, which shows where it is now
    Lanes lastFree_{};                       // where the player may be when it passes the last row
};

}  // namespace platform::runner_template
