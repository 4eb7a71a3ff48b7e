#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "cricket_world.h"

namespace {

using engine::Vector3;

// What became of one delivery: the texts it brought, in order, and where the ball was then.
struct Outcome {
    std::vector<CricketWorld::ShownText> texts;
    std::vector<int> framesInView;  // for each text, the frames it was drawn inside the screen
    bool wicket = false;
    bool boundary = false;
};

// Plays the first delivery of a match, with a press `pressFrame` frames after the release frame
// (none when empty), until just before the next one.
Outcome PlayDelivery(std::optional<int> pressFrame, int screenWidth = 1280, int screenHeight = 720) {
    CricketWorld world;
    world.engine().input().SetScreenSize(screenWidth, screenHeight);
    world.Frames(1);
    world.manager().PlayGame();
    EXPECT_GT(world.RunUntilRelease(), 0);
    const double nextRelease = world.time().time + 2.9;
    Outcome outcome;
    std::vector<engine::Ref<platform::FloatingText>> seen;
    for (int frame = 1; world.time().time < nextRelease; ++frame) {
        if (pressFrame && frame == *pressFrame) {
            world.Tap();
        } else {
            world.Frames(1);
        }
        for (platform::FloatingText* text : world.scene().FindObjectsOfType<platform::FloatingText>()) {
            if (std::find(seen.begin(), seen.end(), engine::Ref<platform::FloatingText>(text)) != seen.end())
                continue;
            seen.emplace_back(text);
            outcome.texts.push_back({text->text(), text->gameObject().position(), text->label->height});
            outcome.framesInView.push_back(0);
        }
        for (std::size_t i = 0; i < seen.size(); ++i) {
            if (seen[i] && world.InView(seen[i]->gameObject().position())) ++outcome.framesInView[i];
        }
        if (!world.ObjectsNamed("wicketHitEffect").empty()) outcome.wicket = true;
        if (!world.ObjectsNamed("boundaryHitEffect").empty()) outcome.boundary = true;
    }
    return outcome;
}

// Frames from the release frame to the first frame that ends with the untouched ball level with
// the batsman or past him.
int FramesToReachTheBatsman() {
    CricketWorld world;
    world.Frames(1);
    world.manager().PlayGame();
    world.RunUntilRelease();
    const float batsman = world.Object("Player").position().z;
    int frames = 0;
    while (world.LiveBall() && world.LiveBall()->position().z > batsman && frames < 600) {
        world.Frames(1);
        ++frames;
    }
    return frames;
}

bool AtTheBoundary(Vector3 at) {
    const Vector3 centre{0, 0, 9};  // the middle of the pitch, and of the square of boundary walls
    return std::max(std::abs(at.x - centre.x), std::abs(at.z - centre.z)) > 27.0f;
}

}  // namespace

TEST(Delivery, AnUntouchedBallHitsTheWicket) {
    const Outcome outcome = PlayDelivery(std::nullopt);
    ASSERT_EQ(outcome.texts.size(), 1u);
    EXPECT_EQ(outcome.texts[0].text, "4");
    EXPECT_NEAR(outcome.texts[0].position.z, -1.0f, 0.3f) << "at the stumps";
    EXPECT_TRUE(outcome.wicket);
    EXPECT_FALSE(outcome.boundary) << "the keeper stops it";
}

TEST(Delivery, EveryBallOfAnUntouchedMatchHitsTheWicketOnce) {
    CricketWorld world;
    world.Frames(1);
    world.manager().PlayGame();
    std::vector<engine::Ref<engine::GameObject>> hits;
    while (!world.Shown("gameOver") && world.time().time < 60.0) {
        world.Frames(1);
        for (engine::GameObject* effect : world.ObjectsNamed("wicketHitEffect")) {
            if (std::find(hits.begin(), hits.end(), engine::Ref<engine::GameObject>(effect)) == hits.end())
                hits.emplace_back(effect);
        }
    }
    EXPECT_EQ(hits.size(), 6u);
}

// Where the bat meets the ball decides where it goes; a press from about 230 ms before the ball
// reaches the batsman to just after sends it to the boundary.
TEST(Delivery, AWellTimedPressSmashesTheBallToTheBoundary) {
    const int arrival = FramesToReachTheBatsman();
    ASSERT_GT(arrival, 30);
    struct Case {
        const char* timing;
        int framesBeforeArrival;
        bool smashed;
    };
    for (const Case& c : std::vector<Case>{{"40 frames early: the swing is over", 40, false},
                                           {"12 frames early: to the far side", 12, true},
                                           {"8 frames early: square", 8, true},
                                           {"4 frames early: behind square", 4, true},
                                           {"4 frames late: the ball is past", -4, false}}) {
        const Outcome outcome = PlayDelivery(arrival - c.framesBeforeArrival);
        ASSERT_FALSE(outcome.texts.empty()) << c.timing;
        if (!c.smashed) {
            EXPECT_EQ(outcome.texts[0].text, "4") << c.timing;
            EXPECT_TRUE(outcome.wicket) << c.timing;
            continue;
        }
        ASSERT_EQ(outcome.texts.size(), 2u) << c.timing;
        EXPECT_EQ(outcome.texts[0].text, "SMASH") << c.timing;
        EXPECT_LT(engine::Vector3::Distance(outcome.texts[0].position, {0, 0.5f, 0}), 2.0f)
            << c.timing << ": at the bat";
        EXPECT_EQ(outcome.texts[1].text, "4") << c.timing;
        EXPECT_TRUE(AtTheBoundary(outcome.texts[1].position)) << c.timing;
        EXPECT_TRUE(outcome.boundary) << c.timing;
        EXPECT_FALSE(outcome.wicket) << c.timing;
    }
}

// The stumps stop a ball that hits them: a swing that comes too late finds it out of play, and
// there is no "SMASH" and no boundary for it.
TEST(Delivery, ABallStoppedByTheStumpsCannotBeStruckByALateSwing) {
    const int arrival = FramesToReachTheBatsman();
    for (const int late : {2, 5, 8, 12, 20, 30}) {
        SCOPED_TRACE(testing::Message()
                     << "a press " << late << " frames after the ball reached the batsman");
        const Outcome outcome = PlayDelivery(arrival + late);
        ASSERT_EQ(outcome.texts.size(), 1u) << "then " << outcome.texts.back().text;
        EXPECT_EQ(outcome.texts[0].text, "4");
        EXPECT_TRUE(outcome.wicket);
        EXPECT_FALSE(outcome.boundary);
    }
}

// Each text a delivery brings is seen: "SMASH" at the bat, the boundary's "4" far out in the field
// (the camera follows the ball there), and the wicket's "4" at the stumps, at desktop and phone sizes.
TEST(Delivery, EveryTextOfADeliveryShowsOnTheScreen) {
    const int arrival = FramesToReachTheBatsman();
    constexpr int kSeenFrames = 24;  // 0.4 s or more
    for (const auto& [width, height] : std::vector<std::pair<int, int>>{{1280, 720}, {720, 1280}}) {
        for (const std::optional<int> press :
             std::vector<std::optional<int>>{arrival - 12, arrival - 8, arrival - 4, std::nullopt}) {
            SCOPED_TRACE(testing::Message()
                         << width << "x" << height << ", "
                         << (press ? "a swing " + std::to_string(arrival - *press) + " frames early"
                                   : "no swing"));
            const Outcome outcome = PlayDelivery(press, width, height);
            ASSERT_FALSE(outcome.texts.empty());
            for (std::size_t i = 0; i < outcome.texts.size(); ++i) {
                EXPECT_GE(outcome.framesInView[i], kSeenFrames) << outcome.texts[i].text;
            }
        }
    }
}
