/*
 * Pins down the small shared helpers: rotations, number texts, rounding, vector normalising and
 * events. The cases are chosen where conventions differ, such as the order of the axes, which way
 * a half rounds, or what a handler may do to an event that is being raised.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "common/event.h"
#include "common/math.h"
#include "common/number_text.h"
#include "common/quaternion.h"

using common::Quaternion;
using common::Vector3;

// Negative angles come back with 360 added, so -90 reads 270 and -10 reads 350, and 360 itself
// must never appear. The x angles stay between -90 and 90 because beyond that a second set of
// angles names the same rotation: (100, 0, 0) equals (80, 180, 180).
TEST(Quaternion, EulerAnglesReadBackInZeroTo360) {
    struct Case {
        Vector3 set;
        Vector3 read;
    };
    const std::vector<Case> cases = {
        {{0, 0, 0}, {0, 0, 0}},       {{0, 0, 90}, {0, 0, 90}},
        {{0, 0, -90}, {0, 0, 270}},   {{0, 0, 199}, {0, 0, 199}},
        {{0, 0, -180}, {0, 0, 180}},  {{30, 0, 0}, {30, 0, 0}},
        {{0, 45, 0}, {0, 45, 0}},     {{0, -45, 0}, {0, 315, 0}},
        {{10, 20, 30}, {10, 20, 30}}, {{-10, 200, 350}, {350, 200, 350}},
    };
    for (const Case& c : cases) {
        const Vector3 read = Quaternion::Euler(c.set).EulerAngles();
        for (float angle : {read.x, read.y, read.z}) {
            EXPECT_GE(angle, 0.0f);
            EXPECT_LT(angle, 360.0f);
        }
        EXPECT_NEAR(read.x, c.read.x, 1e-3) << c.set.x << "," << c.set.y << "," << c.set.z;
        EXPECT_NEAR(read.y, c.read.y, 1e-3) << c.set.x << "," << c.set.y << "," << c.set.z;
        EXPECT_NEAR(read.z, c.read.z, 1e-3) << c.set.x << "," << c.set.y << "," << c.set.z;
    }
}

TEST(Quaternion, AppliesZThenXThenY) {
    // z 90 turns +x to +y; then x 90 turns +y to +z; then y 90 turns +z to +x.
    const Vector3 turned = Quaternion::Euler(90, 90, 90) * Vector3{1, 0, 0};
    // Only this order brings +x back to itself. Turning about x, then y, then z would end on -z
    // instead.
    EXPECT_NEAR(turned.x, 1, 1e-5);
    EXPECT_NEAR(turned.y, 0, 1e-5);
    EXPECT_NEAR(turned.z, 0, 1e-5);
    const Vector3 up = Quaternion::Euler(0, 0, 90) * Vector3{1, 0, 0};
    EXPECT_NEAR(up.y, 1, 1e-5);
}

TEST(Quaternion, LerpIsNormalisedAndEndsOnItsTargets) {
    const Quaternion a = Quaternion::Euler(0, 0, 0);
    const Quaternion b = Quaternion::Euler(0, 30, 0);
    const Quaternion middle = Quaternion::Lerp(a, b, 0.5f);
    // Halfway along the straight line between the two, the length is only cos 7.5°, about 0.991,
    // and its square about 0.983. The tight tolerance therefore fails if the result isn't
    // normalised.
    EXPECT_NEAR(Quaternion::Dot(middle, middle), 1.0f, 1e-5);
    EXPECT_NEAR(middle.EulerAngles().y, 15.0f, 0.2f);
    EXPECT_NEAR(Quaternion::Angle(Quaternion::Lerp(a, b, 1.0f), b), 0.0f, 1e-2);
    EXPECT_NEAR(Quaternion::Angle(Quaternion::Lerp(a, b, 7.0f), b), 0.0f, 1e-2) << "t is clamped";
    // Going back from b to a ends exactly where a was, also when the two lie on opposite hemispheres.
    const Quaternion flipped{-b.x, -b.y, -b.z, -b.w};
    EXPECT_NEAR(Quaternion::Angle(Quaternion::Lerp(flipped, a, 1.0f), a), 0.0f, 1e-2);
    EXPECT_NEAR(Quaternion::Angle(Quaternion::Lerp(a, flipped, 0.5f), middle), 0.0f, 0.1f);
}

TEST(NumberText, ShowsNumbersAsTheGamesDo) {
    EXPECT_EQ(common::ToText(15), "15");
    EXPECT_EQ(common::ToText(-3), "-3");
    struct Case {
        float value;
        const char* text;
    };
    // Whole values show no decimal point and a million shows no exponent.
    for (const Case& c : std::vector<Case>{{15.0f, "15"},
                                           {52.5f, "52.5"},
                                           {0.1f, "0.1"},
                                           {-2.25f, "-2.25"},
                                           {1000000.0f, "1000000"},
                                           {15.0f * 3.5f, "52.5"}}) {
        EXPECT_EQ(common::ToText(c.value), c.text);
    }
    // Halves round away from zero here, 9.5 to 10 and -2.5 to -3, unlike RoundHalfEven. A small
    // negative value that rounds to zero loses its minus sign.
    for (const Case& c : std::vector<Case>{
             {9.5f, "10"}, {9.49f, "9"}, {-0.02f, "0"}, {59.6f, "60"}, {-2.5f, "-3"}, {0.0f, "0"}}) {
        EXPECT_EQ(common::ToFixed(c.value, 0), c.text) << c.value;
    }
    // 1.25 is exact in binary, so this is a true half and not the result of an inexact float.
    EXPECT_EQ(common::ToFixed(1.25f, 1), "1.3");
}

// Both 2.5 and 3.5 go to an even number, one down and the other up, so a function that treated
// halves alike in direction would fail one of them.
TEST(Math, RoundsHalvesToTheEvenNeighbour) {
    EXPECT_EQ(common::RoundHalfEven(2.5f), 2.0f);
    EXPECT_EQ(common::RoundHalfEven(3.5f), 4.0f);
    EXPECT_EQ(common::RoundHalfEven(-2.5f), -2.0f);
    EXPECT_EQ(common::RoundHalfEven(1.4f), 1.0f);
}

// Below a small length the result is exactly zero rather than a unit vector, so (1e-6, 0, 0)
// doesn't become (1, 0, 0), and a zero vector causes no division by zero.
TEST(Vector, NormalisingATinyVectorGivesZero) {
    EXPECT_EQ((Vector3{1e-6f, 0, 0}.Normalized()), Vector3{});
    EXPECT_NEAR((Vector3{3, 4, 0}.Normalized().x), 0.6f, 1e-6);
    EXPECT_EQ((common::Vector2{0, 0}.Normalized()), common::Vector2{});
}

TEST(Event, RaisesHandlersInSubscriptionOrder) {
    common::Event event;
    event.Raise();  // no handler: nothing happens
    std::string calls;
    event.Subscribe([&] { calls += "a"; });
    // The returned subscription is the handle for removing just this handler; the others keep
    // their order, so the second raise adds "ac".
    const auto b = event.Subscribe([&] { calls += "b"; });
    event.Subscribe([&] { calls += "c"; });
    event.Raise();
    EXPECT_EQ(calls, "abc");
    event.Unsubscribe(b);
    event.Raise();
    EXPECT_EQ(calls, "abcac");
    event.Clear();
    EXPECT_FALSE(event.HasSubscribers());
    event.Raise();
    EXPECT_EQ(calls, "abcac");
}

TEST(Event, HandlersMayUnsubscribeAndSubscribeWhileRaised) {
    common::Event event;
    std::string calls;
    // Declared before the first handler because that handler captures it by reference; it gets its
    // real value once the second handler is subscribed.
    common::Event::Subscription second = 0;
    event.Subscribe([&] {
        calls += "1";
        event.Unsubscribe(second);               // a later handler leaves: not called now
        event.Subscribe([&] { calls += "n"; });  // a new one: called from the next raise
    });
    second = event.Subscribe([&] { calls += "2"; });
    event.Raise();
    EXPECT_EQ(calls, "1");
    // The first handler runs again and unsubscribes the same handle a second time, which must do
    // no harm. The "n" added during the first raise is called now, and the one added during this
    // raise would have to wait for a third.
    event.Raise();
    EXPECT_EQ(calls, "11n");
}

// The handler removes itself along with the rest while it is still running, and the one after it
// must not be reached even though it was subscribed when the raise began.
TEST(Event, AHandlerThatClearsTheEventStopsTheRaise) {
    common::Event event;
    int later = 0;
    event.Subscribe([&] { event.Clear(); });
    event.Subscribe([&] { later += 1; });
    event.Raise();
    EXPECT_EQ(later, 0);
    EXPECT_FALSE(event.HasSubscribers());
}
