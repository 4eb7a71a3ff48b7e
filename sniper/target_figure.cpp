/*
 * Runs a target's reaction to hits. A TargetPart that meets a bullet still in play calls Knock on
 * its figure, which greys the sprites gathered in OnCreate and starts a routine that lifts and
 * fades the points; Stand undoes this. Both raise the generation counter, which ends older
 * routines.
 */
#include "sniper/target_figure.h"

#include "common/number_text.h"
#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/physics/collider2d.h"
#include "sniper/bullet_control.h"

namespace sniper {

namespace {
constexpr engine::Color kKnockedGrey{0.42f, 0.42f, 0.45f, 1.0f};
constexpr float kKnockedShade = 0.35f;  // how much of the own colour is kept
constexpr float kRiseSeconds = 0.8f;
constexpr float kRiseHeight = 1.4f;

engine::Color Greyed(engine::Color own) {
    engine::Color grey = own * kKnockedShade + kKnockedGrey * (1.0f - kKnockedShade);
    grey.a = own.a;
    return grey;
}
}  // namespace

void TargetFigure::OnCreate() {
    CollectParts(gameObject());
    pointsRest = points->gameObject().localPosition();
    if (pointsPlate) plateAlpha = pointsPlate->color.a;
    points->gameObject().SetActive(false);
}

// The points and their plate keep their colours.
void TargetFigure::CollectParts(const engine::GameObject& object) {
    // Returning here skips the children too, so a plate below the points object is left out of the
    // greying.
    if (&object == &points->gameObject()) return;
    if (auto* sprite = object.GetComponent<engine::SpriteRenderer>())
        parts.push_back({*sprite, sprite->color});
    for (const engine::GameObject* child : object.children()) CollectParts(*child);
}

void TargetFigure::Knock(int value) {
    if (!knocked) {
        for (Part& part : parts) part.sprite->color = Greyed(part.color);
        knocked = true;
    }
    // Hits add up until Stand: 100, then 150, shows +250.
    shownPoints += value;
    points->text = "+" + common::ToText(shownPoints);
    points->color.a = 1.0f;
    if (pointsPlate) pointsPlate->color.a = plateAlpha;
    points->gameObject().SetLocalPosition(pointsRest);
    points->gameObject().SetActive(true);
    generation += 1;
    StartRoutine(RisePoints(generation));
}

void TargetFigure::Stand() {
    for (Part& part : parts) part.sprite->color = part.color;
    knocked = false;
    shownPoints = 0;
    // Without this, a routine still running would go on moving the points after the figure stands
    // again.
    generation += 1;
    points->gameObject().SetActive(false);
}

// A later hit restarts the rise; the older routine then gives way.
engine::Routine TargetFigure::RisePoints(int started) {
    float elapsed = 0.0f;
    while (elapsed < kRiseSeconds) {
        co_await engine::NextFrame();
        if (generation != started || !points) co_return;
        elapsed += time().deltaTime;
        const float share = elapsed / kRiseSeconds;
        points->gameObject().SetLocalPosition(pointsRest + engine::Vector3{0.0f, kRiseHeight * share, 0.0f});
        // Squaring keeps the text readable early on: halfway through, 0.7 units up, alpha is still
        // 0.75.
        points->color.a = 1.0f - share * share;
        if (pointsPlate) pointsPlate->color.a = plateAlpha * points->color.a;
    }
    points->gameObject().SetActive(false);
}

// What the bullet passes through once its attempt is over does not count.
void TargetPart::OnTriggerEnter2D(const engine::Collider2D& other) {
    const auto* bullet = other.gameObject().GetComponent<BulletControl>();
    if (bullet && !bullet->isGameOver) figure->Knock(value);
}

}  // namespace sniper
