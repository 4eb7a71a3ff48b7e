#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <new>

#include "arena_world.h"
#include "platform/floating_text/floating_text_display.h"
#include "swordarena/sword.h"

// Every allocation of this test program is counted, so that a test can tell whether a stretch of
// play allocates at all.
namespace {
std::atomic<long> allocations{0};
}  // namespace

void* operator new(std::size_t size) {
    allocations.fetch_add(1, std::memory_order_relaxed);
    if (void* block = std::malloc(size == 0 ? 1 : size)) return block;
    throw std::bad_alloc();
}
void operator delete(void* block) noexcept { std::free(block); }
void operator delete(void* block, std::size_t) noexcept { std::free(block); }

// Hundreds of floating texts a second, as a fight in the crowd shows them: once the display has as
// many texts as show at once, showing more allocates nothing.
TEST(FloatingTexts, AStreamOfHitsAllocatesNothingOnceTheTextsAreMade) {
    ArenaWorld world;
    platform::FloatingTextDisplay& display = *platform::FloatingTextDisplay::Of(world.scene());
    const platform::TextIcon icon{engine::Shape2D::Triangle, engine::Color::Red()};
    auto fight = [&](int frames) {
        for (int frame = 0; frame < frames; ++frame) {
            for (int hit = 0; hit < 6; ++hit) {  // 360 a second
                const engine::Vector3 at{static_cast<float>(hit), 1, 0};
                display.ShowText(swordarena::Sword::kHitStyle, at, "15");
                display.ShowTextWithIcon(swordarena::Sword::kCriticalStyle, at, "52.5", icon);
                display.ShowText(swordarena::Sword::kMissStyle, at, "miss");
                display.ShowStackingText(swordarena::Sword::kCriticalStyle, at, "15", "ability name");
            }
            world.Frames(1);
        }
    };
    fight(240);  // the texts are made, and the scene's lists have room for as many as ever show
    const std::size_t made = display.TextCount();
    const long before = allocations.load();
    fight(300);
    EXPECT_EQ(allocations.load() - before, 0);
    EXPECT_EQ(display.TextCount(), made);
}
