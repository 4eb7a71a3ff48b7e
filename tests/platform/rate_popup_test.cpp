/*
 * Checks when the rating popup shows itself and how often it calls a requester back, by running a
 * test world frame by frame. A request goes through Ask, whose callback raises a counter, and the
 * tests compare that counter and the popup's visibility with the frames run so far. The popup's
 * memory of a run outlives its scene, so the fixture starts a new run before it builds the world.
 */
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "engine/components/interface_events.h"
#include "platform/rate_popup.h"
#include "tap.h"
#include "tests/engine_fixture.h"

namespace {

class RatePopupTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Without this reset, a test would inherit the requests of the test before it in the same
        // process.
        platform::RatePopup::StartNewRun();
        world.Start();
        world.engine->SetInterfaceHandler(&interface);
    }
    // Looks the popup up on each call, so that after LoadScene a test gets the new scene's object
    // and not a reference into the old one.
    platform::RatePopup& Popup() { return *world.scene().FindObjectOfType<platform::RatePopup>(); }
    // Finds hidden controls too; the name must exist, as the result is dereferenced unchecked.
    const engine::Button& Control(const char* name) {
        return *world.scene().FindIncludingInactive(name)->GetComponent<engine::Button>();
    }
    void Ask() {
        Popup().ShowRatingPopup([this] { ++closed; });
    }

    // Declared before the world, and so destroyed after it, because the engine keeps this object's
    // address.
    engine::InterfaceEvents interface;
    TestWorld world{
        [](engine::Scene& scene) { scene.CreateObject("RatePopup").AddComponent<platform::RatePopup>(); }};
    int closed = 0;
};

}  // namespace

TEST_F(RatePopupTest, DeclinesTheFirstRequestOfARunAndCallsBackInTheNextFrame) {
    Ask();
    EXPECT_FALSE(Popup().Showing());
    EXPECT_EQ(closed, 0) << "never inside the request";
    world.Frames(1);
    EXPECT_EQ(closed, 1);
    world.Frames(3);
    EXPECT_EQ(closed, 1);
}

class ClosingThePopup : public RatePopupTest, public ::testing::WithParamInterface<const char*> {};

TEST_P(ClosingThePopup, CallsBackOnceWhenThePlayerCloses) {
    Ask();
    world.Frames(1);
    Ask();
    ASSERT_TRUE(Popup().Showing());
    world.Frames(10);
    // Request 1 was declined and called back; request 2 stays open for ten frames without a call.
    EXPECT_EQ(closed, 1) << "only the declined request has been called back";
    Tap(world, Control("star4"));
    EXPECT_EQ(Popup().stars(), 4);
    Tap(world, Control(GetParam()));
    EXPECT_FALSE(Popup().Showing());
    EXPECT_EQ(closed, 2);
    world.Frames(3);
    EXPECT_EQ(closed, 2);
}

INSTANTIATE_TEST_SUITE_P(RatePopupTest, ClosingThePopup, ::testing::Values("rateButton", "laterButton"),
                         [](const ::testing::TestParamInfo<const char*>& info) {
                             return std::string(info.param);
                         });

struct ConditionCase {
    const char* name;
    int requestsToSkip;
    int shownAt;  // the request of the run that shows the popup
};

void PrintTo(const ConditionCase& c, std::ostream* out) { *out << c.name; }

class PopupConditions : public RatePopupTest, public ::testing::WithParamInterface<ConditionCase> {};

TEST_P(PopupConditions, ShowItAtMostOnceAfterTheSkippedRequests) {
    Popup().requestsToSkip = GetParam().requestsToSkip;
    std::vector<int> shownAt;
    // With two skipped, requests 1 and 2 are declined, 3 shows the popup and Later closes it, and
    // 4 and 5 are declined again: shownAt is {3} and closed is 5.
    for (int request = 1; request <= 5; ++request) {
        Ask();
        if (Popup().Showing()) {
            shownAt.push_back(request);
            // Left open, the popup would be counted again at the next request.
            Popup().Later();
        }
        world.Frames(1);
    }
    EXPECT_EQ(shownAt, (std::vector<int>{GetParam().shownAt}));
    EXPECT_EQ(closed, 5) << "every request is called back once";
}

INSTANTIATE_TEST_SUITE_P(RatePopupTest, PopupConditions,
                         ::testing::Values(ConditionCase{"Default", 1, 2}, ConditionCase{"NoneSkipped", 0, 1},
                                           ConditionCase{"TwoSkipped", 2, 3}),
                         [](const ::testing::TestParamInfo<ConditionCase>& info) { return info.param.name; });

TEST_F(RatePopupTest, RemembersTheRunAcrossSceneLoadsUntilANewRun) {
    Ask();
    world.Frames(1);
    Ask();
    ASSERT_TRUE(Popup().Showing());
    Popup().Later();
    world.engine->LoadScene("main");
    world.Frames(1);
    Ask();
    EXPECT_FALSE(Popup().Showing()) << "the new scene's popup knows it was shown in this run";
    world.Frames(1);
    // One declined, one closed with Later, one declined after the load.
    EXPECT_EQ(closed, 3);

    platform::RatePopup::StartNewRun();
    Ask();
    EXPECT_FALSE(Popup().Showing()) << "the first request of the new run";
    world.Frames(1);
    Ask();
    EXPECT_TRUE(Popup().Showing());
}
