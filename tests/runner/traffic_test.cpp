#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

#include "engine/physics/colliders3d.h"
#include "platform/runner_template/endless_road.h"
#include "runner_world.h"

namespace {

using runner_test::RunnerWorld;

constexpr int kLanes = 5;
// How long in z a car and the player are (the road's cars and the player's collider): the player
// is beside a row's cars while it runs this far past them.
constexpr float kCarLength = 4.2f;
constexpr float kPlayerLength = 0.9f;

// A row of cars as the player meets it: where it drives, counted along the cars' common motion,
// and every lane any of its cars took from the moment it was put out until the player passed it
// (a car between two lanes takes both).
struct Row {
    float z = 0.0f;
    float metAt = 0.0f;  // the player's z when it passed the row
    std::array<bool, kLanes> taken{};
    int cars = 0;
};

void Take(Row& row, float x) {
    const float lane = (x + 8.0f) / 4.0f;
    row.taken[static_cast<int>(std::floor(lane + 1e-3f))] = true;
    row.taken[static_cast<int>(std::ceil(lane - 1e-3f))] = true;
}

// Runs the road with the player at `speed` and untouchable (its collider off) until it has run
// `distance`, and gathers the rows it passes, in order.
std::vector<Row> RowsMet(RunnerWorld& world, float speed, float distance) {
    world.manager().playerSpeed = speed;
    world.NoRamp();
    world.StartRun();
    world.playerObject().GetComponent<engine::BoxCollider3D>()->SetEnabled(false);
    const auto& road = *world.scene().FindObjectOfType<platform::runner_template::EndlessRoad>();
    std::vector<Row> rows;
    std::vector<Row> coming(road.cars.size());  // by car, while it is ahead of the player
    std::vector<bool> ahead(road.cars.size(), false);
    const double start = world.time().time;
    while (world.playerObject().position().z < distance) {
        world.Frames(1);
        const float playerZ = world.playerObject().position().z;
        const float driven = road.carSpeed * static_cast<float>(world.time().time - start);
        for (std::size_t i = 0; i < road.cars.size(); ++i) {
            const engine::GameObject& car = road.cars[i]->gameObject();
            const bool isAhead = car.ActiveSelf() && car.position().z > playerZ;
            if (isAhead) {
                if (!ahead[i])
                    coming[i] = Row{.z = car.position().z - driven, .metAt = 0.0f, .taken = {}, .cars = 1};
                Take(coming[i], car.position().x);
            } else if (ahead[i]) {
                Row& passed = coming[i];
                passed.metAt = playerZ;
                if (!rows.empty() && std::fabs(rows.back().z - passed.z) < 3.0f) {
                    for (int lane = 0; lane < kLanes; ++lane) rows.back().taken[lane] |= passed.taken[lane];
                    rows.back().cars += 1;
                } else {
                    rows.push_back(passed);
                }
            }
            ahead[i] = isAhead;
        }
    }
    return rows;
}

// The fewest lane changes between a lane the row before leaves free and one this row leaves free,
// from the worst such lane.
int WorstLaneChanges(const Row& before, const Row& row) {
    int worst = 0;
    for (int from = 0; from < kLanes; ++from) {
        if (before.taken[from]) continue;
        int fewest = kLanes;
        for (int to = 0; to < kLanes; ++to) {
            if (!row.taken[to]) fewest = std::min(fewest, std::abs(to - from));
        }
        worst = std::max(worst, fewest);
    }
    return worst;
}

class TrafficAtSpeed : public ::testing::TestWithParam<float> {};

}  // namespace

// Wherever the row before leaves the player, this row leaves a lane free that the player reaches
// by lane changes made between the two rows: the time from clearing the one row's cars to reaching
// the next one's, at the speed the player runs, holds every lane change the way needs. At the
// cruising speed and at the speed of a burst, far past the point where the road is hard.
TEST_P(TrafficAtSpeed, EveryRowLeavesAFreeLaneReachableInTimeFromWhereverTheRowBeforeLeftThePlayer) {
    const float speed = GetParam();
    RunnerWorld world(RunnerWorld::kRoad);
    const std::vector<Row> rows = RowsMet(world, speed, 12000.0f);
    const auto& road = *world.scene().FindObjectOfType<platform::runner_template::EndlessRoad>();
    const float turnTime = world.manager().turnTime;
    ASSERT_GT(rows.size(), 400u);
    int failures = 0;
    for (std::size_t i = 1; i < rows.size() && failures < 5; ++i) {
        const float gap = rows[i].z - rows[i - 1].z;
        const float seconds = (gap - kCarLength - kPlayerLength) / (speed - road.carSpeed);
        const int changes = WorstLaneChanges(rows[i - 1], rows[i]);
        EXPECT_LT(changes, kLanes) << "the row at " << rows[i].z << " is closed";
        const bool inTime = static_cast<float>(changes) * turnTime <= seconds;
        EXPECT_TRUE(inTime) << "the row at " << rows[i].z << " needs " << changes << " lane changes in "
                            << seconds << " s";
        failures += inTime ? 0 : 1;
    }
}

INSTANTIATE_TEST_SUITE_P(Speeds, TrafficAtSpeed, ::testing::Values(28.0f, 40.0f),
                         [](const ::testing::TestParamInfo<float>& info) {
                             return "At" + std::to_string(static_cast<int>(info.param));
                         });

// The traffic grows thicker kilometre after kilometre, past the point where it used to stop: more
// cars are met per kilometre in each stretch than in the one before, on to 20 km.
TEST(Traffic, KeepsGrowingThickerFarIntoTheRun) {
    RunnerWorld world(RunnerWorld::kRoad);
    constexpr std::array<float, 4> kStretchEnds = {2500.0f, 5000.0f, 10000.0f, 20000.0f};
    const std::vector<Row> rows = RowsMet(world, 28.0f, kStretchEnds.back());
    std::array<float, kStretchEnds.size()> carsPerKm{};
    for (const Row& row : rows) {
        const auto end = std::upper_bound(kStretchEnds.begin(), kStretchEnds.end(), row.metAt);
        if (end != kStretchEnds.end()) carsPerKm[end - kStretchEnds.begin()] += static_cast<float>(row.cars);
    }
    float from = 0.0f;
    for (std::size_t i = 0; i < kStretchEnds.size(); ++i) {
        carsPerKm[i] *= 1000.0f / (kStretchEnds[i] - from);
        from = kStretchEnds[i];
    }
    for (std::size_t i = 1; i < kStretchEnds.size(); ++i) {
        EXPECT_GT(carsPerKm[i], carsPerKm[i - 1] + 2.0f) << "from " << kStretchEnds[i - 1] << " on";
    }
}
