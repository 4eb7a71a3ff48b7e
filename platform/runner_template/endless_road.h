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
// the other lanes get one to three cars, more as the run goes on, and some of them change lane
// when the player draws near. Gold lies in lines in lanes the row leaves free (the safe lane
// first), where no car will drive through it before the player gets there.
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
    float firstRowGap = 46.0f;  // between rows at the start of a run
    float lastRowGap = 20.0f;   // after `hardAfter` units
    float hardAfter = 2500.0f;
    float carSpeed = 7.0f;
    float cruisingSpeed = 28.0f;       // of the player, to tell how far cars drive before it passes
    float laneChangeChance = 0.35f;    // of a car, once the run is hard
    float laneChangeDistance = 55.0f;  // a car changes lane when the player is this far behind it
    float goldChance = 0.75f;          // of a row
    int goldPerLine = 5;
    float goldSpacing = 3.5f;

    void OnStart() override;
    void OnFrame() override;

    float LaneX(int lane) const { return leftmostLane + laneWidth * static_cast<float>(lane); }
    // How far ahead rows have been laid.
    float nextRowZ() const { return nextRowZ_; }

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
    void ChooseSafeLane(Lanes& taken);
    int CarsInRow(float z) const;
    CarSlot* FreeCar();
    engine::GameObject* FreeGold();
    void PlaceCar(CarSlot& slot, int lane, float z, const Lanes& taken);
    void PlaceGold(const Lanes& taken, float z);
    bool PlaceGoldLine(int lane, float z);
    bool LaneClearOfCars(int lane, float from, float to) const;
    int LaneOf(float x) const;
    // 0 at the start of the road, 1 from `hardAfter` on.
    float Progress(float z) const;

    std::vector<CarSlot> slots_;
    float nextRowZ_ = 0.0f;
    float lastPlayerZ_ = 0.0f;
    int safeLane_ = kLanes / 2;
    int rowsLaid_ = 0;
};

}  // namespace platform::runner_template
