/*
 * Keeps one focus among the buttons of the highest canvas order and lets keys or a pad move and
 * press it. Handle works in a fixed order: gather the candidates, make sure one has the focus,
 * apply the moves, then press, so a move and a press in one frame act on the newly focused button.
 * The focus lives both in a Ref here and in a flag on the button, and Focus sets the two together.
 */
#include "engine/components/focus_navigation.h"

#include <algorithm>
#include <cmath>

#include "engine/components/ui.h"
#include "engine/core/engine.h"
#include "engine/core/scene.h"

namespace engine {

namespace {

// Past this, a stick's push moves the focus once; it must come back under the lower mark first.
constexpr float kStickPush = 0.6f;
// The gap between the marks stops a wavering stick from moving twice: 0.62, 0.55, 0.65 is one
// move, while 0.62, 0.2, 0.65 is two.
constexpr float kStickRest = 0.3f;
// How much a control off to the side of the way asked counts against it, beside its distance.
constexpr float kSidewaysWeight = 2.0f;

Vector2 Centre(const ScreenRect& rect) { return {rect.x + rect.width / 2, rect.y + rect.height / 2}; }

bool OnScreen(const ScreenRect& rect, const Input& input) {
    return rect.x + rect.width > 0 && rect.y + rect.height > 0 &&
           rect.x < static_cast<float>(input.ScreenWidth()) &&
           rect.y < static_cast<float>(input.ScreenHeight());
}

// A button without a canvas ranks as order 0.
int OrderOf(const Button& button) {
    const Canvas* canvas = button.OwningCanvas();
    return canvas ? canvas->sortingOrder : 0;
}

// Top to bottom (screen y grows upwards), then left to right.
bool ReadsBefore(const Button* a, const Button* b) {
    const ScreenRect ra = a->Rect();
    const ScreenRect rb = b->Rect();
    const float topA = ra.y + ra.height;
    const float topB = rb.y + rb.height;
    // Tops no further apart than half the lower button's height count as one row. For heights of
    // 80 and 100 the limit is 40: tops 30 apart read left to right, tops 50 apart read top first.
    if (std::fabs(topA - topB) > 0.5f * std::min(ra.height, rb.height)) return topA > topB;
    return ra.x < rb.x;
}

}  // namespace

void FocusNavigation::Handle(Scene& scene, Input& input) {
    // A scene's first frame shows it as built, before its set-up has run: a screen that is about
    // to go may still show. The focus starts in the frame after.
    if (scene.engine().SceneLoads() != sceneLoad_) {
        sceneLoad_ = scene.engine().SceneLoads();
        // Emptying the list also makes ControlsShown answer false for this frame.
        candidates_.clear();
        Focus(nullptr);
        return;
    }
    Collect(scene, input);
    KeepAFocus();
    // This return comes after KeepAFocus, so the focus is dropped when the last candidate goes,
    // and before any key is taken, so the game gets them all.
    if (candidates_.empty()) return;
    // The first candidate's canvas speaks for the screen. Keys it lists as its own are neither
    // acted on nor taken here; pad buttons are not held to that list.
    const Canvas* screen = candidates_.front()->OwningCanvas();
    const auto free = [screen](Key key) {
        return !screen || std::find(screen->keysOfTheScreen.begin(), screen->keysOfTheScreen.end(), key) ==
                              screen->keysOfTheScreen.end();
    };
    const auto keyWentDown = [&](Key key) { return free(key) && input.RawKeyWentDown(key); };

    const struct {
        Key key;
        PadButton pad;
        Vector2 direction;
    } ways[] = {{Key::Up, PadButton::Up, {0, 1}},
                {Key::Down, PadButton::Down, {0, -1}},
                {Key::Left, PadButton::Left, {-1, 0}},
                {Key::Right, PadButton::Right, {1, 0}}};
    for (const auto& way : ways) {
        if (keyWentDown(way.key)) {
            input.TakeKey(way.key);
            Move(way.direction);
        }
        if (input.RawPadWentDown(way.pad)) {
            input.TakePad(way.pad);
            Move(way.direction);
        }
    }
    if (Vector2 direction; StickPushed(input, direction)) Move(direction);
    if (keyWentDown(Key::Tab)) {
        input.TakeKey(Key::Tab);
        Step(input.RawKeyHeld(Key::Shift) ? -1 : 1);
    }
    Button* focused = focused_.Get();
    for (const Key key : {Key::Return, Key::Space}) {
        if (!keyWentDown(key)) continue;
        input.TakeKey(key);
        if (focused) Press(*focused);
        // Leaving here keeps it to one press a frame, even if Return, Space and the pad's A go
        // down together.
        return;
    }
    if (input.RawPadWentDown(PadButton::A)) {
        input.TakePad(PadButton::A);
        if (focused) Press(*focused);
    }
}

// The old flag is cleared before the new one is set, so focusing the same button again leaves it
// on. Null just clears the focus.
void FocusNavigation::Focus(Button* button) {
    if (Button* previous = focused_.Get()) previous->focused = false;
    focused_ = button;
    if (button) button->focused = true;
}

// The focusable controls shown on the topmost canvas that has any, in reading order.
void FocusNavigation::Collect(Scene& scene, const Input& input) {
    candidates_.clear();
    int topOrder = 0;
    for (Widget* widget : scene.Enabled<Widget>()) {
        auto* button = dynamic_cast<Button*>(widget);
        if (!button || !button->focusable || !button->interactable || !OnScreen(button->Rect(), input))
            continue;
        const int order = OrderOf(*button);
        // The highest order met so far wins: for orders 0, 5, 0 only the button of order 5 stays.
        // While the list is empty topOrder means nothing, hence the check, which also lets
        // negative orders in.
        if (!candidates_.empty() && order < topOrder) continue;
        if (candidates_.empty() || order > topOrder) candidates_.clear();
        topOrder = order;
        candidates_.push_back(button);
    }
    std::sort(candidates_.begin(), candidates_.end(), ReadsBefore);
}

void FocusNavigation::KeepAFocus() {
    Button* focused = focused_.Get();
    if (focused && std::find(candidates_.begin(), candidates_.end(), focused) != candidates_.end()) return;
    Button* first = nullptr;
    for (Button* button : candidates_) {
        if (button->focusFirst) {
            first = button;
            break;
        }
        const auto area = [](const Button* b) { return b->Rect().width * b->Rect().height; };
        // The margin of one percent lets nearly equal buttons count as equals, so the earlier in
        // reading order stays: against an area of 10000, a later one must exceed 10100.
        if (!first || area(button) > area(first) * 1.01f) first = button;
    }
    Focus(first);
}

// To the nearest control whose centre lies that way, sideways distance weighing more.
void FocusNavigation::Move(Vector2 direction) {
    Button* focused = focused_.Get();
    if (!focused) return;
    const Vector2 from = Centre(focused->Rect());
    Button* best = nullptr;
    float bestCost = 0.0f;
    for (Button* button : candidates_) {
        if (button == focused) continue;
        const Vector2 offset = Centre(button->Rect()) - from;
        const float along = Vector2::Dot(offset, direction);
        // Skips controls behind the focused one or level with it.
        if (along <= 0.5f) continue;
        const float sideways = std::fabs(offset.x * direction.y - offset.y * direction.x);
        // Going right, a button 100 along and 50 aside costs 200 and loses to one 180 straight
        // ahead.
        const float cost = along + kSidewaysWeight * sideways;
        if (!best || cost < bestCost) {
            best = button;
            bestCost = cost;
        }
    }
    // With nothing that way the focus stays put; unlike Step, this does not wrap round.
    if (best) Focus(best);
}

void FocusNavigation::Step(int by) {
    Button* focused = focused_.Get();
    const auto at = std::find(candidates_.begin(), candidates_.end(), focused);
    if (at == candidates_.end()) return;
    const auto count = static_cast<long>(candidates_.size());
    // Adding the count keeps the remainder from going negative: from index 0 of 4, a step of -1
    // gives 3.
    const long next = ((at - candidates_.begin()) + by + count) % count;
    Focus(candidates_[static_cast<std::size_t>(next)]);
}

// As a click: the press, its release and the click.
void FocusNavigation::Press(Button& button) {
    // A handler may destroy the button or switch it off, so it is looked up again through the Ref
    // after each call, and the click needs it to be interactable still.
    const Ref<Button> pressed(button);
    if (button.onPointerDown) button.onPointerDown();
    if (Button* still = pressed.Get(); still && still->onPointerUp) still->onPointerUp();
    if (Button* still = pressed.Get(); still && still->interactable) {
        still->clickCount += 1;
        if (still->onClick) still->onClick();
    }
}

bool FocusNavigation::StickPushed(const Input& input, Vector2& direction) {
    const Vector2 stick = input.StickPosition(Stick::Left);
    const float push = std::max(std::fabs(stick.x), std::fabs(stick.y));
    if (push < kStickRest) stickCentred_ = true;
    if (!stickCentred_ || push < kStickPush) return false;
    stickCentred_ = false;
    // The stronger axis decides and a tie goes to the vertical: (0.8, -0.7) moves right, (0.7,
    // 0.7) moves up.
    direction = std::fabs(stick.x) > std::fabs(stick.y) ? Vector2{stick.x > 0 ? 1.0f : -1.0f, 0}
                                                        : Vector2{0, stick.y > 0 ? 1.0f : -1.0f};
    return true;
}

}  // namespace engine
