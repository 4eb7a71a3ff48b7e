/*
 * Runs small scenes in a real engine with engine::Autoplay as its input source, and checks what
 * bots can affect and when they come and go. World wires the parts together: a bot queues input,
 * the button's callback counts clicks, and BotLog counts bots and their frames. A BotLog must be
 * declared before its World, because the bot factory keeps a reference to it.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/components/interface_events.h"
#include "engine/components/ui_build.h"
#include "engine/play/autoplay.h"

namespace {

// Counts the bots made, and what the one playing saw.
struct BotLog {
    int made = 0;
    int frames = 0;
};

// Taps the scene's button whenever it shows, and draws a random number of its own every frame.
class ButtonBot : public engine::Bot {
public:
    explicit ButtonBot(BotLog& log) : log_(log) { ++log_.made; }
    void Play(const engine::Scene& scene, engine::Input& input, engine::Random& random) override {
        ++log_.frames;
        // The value is dropped: the draw is here so that a generator shared with the engine would
        // move on and spoil the first test's comparison.
        random.Value();
        if (const engine::Widget* button = engine::ShownWidget(scene, "canvas/button"))
            engine::Tap(input, *button);
    }

private:
    BotLog& log_;
};

struct World {
    engine::SceneRegistry registry;
    std::unique_ptr<engine::Engine> engine;
    engine::InterfaceEvents interface;
    std::unique_ptr<engine::Autoplay> autoplay;
    int clicks = 0;

    explicit World(BotLog& log) {
        // The builder captures this, so a World must stay where it was constructed.
        registry.Add("game", [this](engine::Scene& scene) {
            auto& canvas = engine::AddCanvas(scene, "canvas");
            engine::AddButton(scene, canvas.gameObject(), "button", "Go", {}, [this] { ++clicks; });
        });
        registry.Add("quiet", [](engine::Scene&) {});
        registry.AddBot("game", [&log] { return std::make_unique<ButtonBot>(log); });
        engine = std::make_unique<engine::Engine>(registry);
        engine->SetInterfaceHandler(&interface);
        autoplay = std::make_unique<engine::Autoplay>(*engine, nullptr, 7);
        engine->SetInputSource(autoplay.get());
    }
    void Frames(int count) {
        for (int i = 0; i < count; ++i) engine->RunFrame(1.0f / 60.0f);
    }
};

}  // namespace

TEST(Autoplay, TheSceneIsPlayedByItsBotThroughTheInputAlone) {
    BotLog log;
    World world(log);
    world.engine->random().Seed(3);
    // Seeding comes before the load, so even one draw from the engine's generator during the load
    // or the five frames would make the last comparison fail.
    const float expected = [] {
        engine::Random reference(3);
        return reference.Value();
    }();
    world.engine->LoadSceneNow("game");
    world.Frames(5);
    EXPECT_EQ(world.clicks, 5) << "a tap on the control each frame, as a player's";
    EXPECT_EQ(log.frames, 5);
    EXPECT_EQ(world.engine->random().Value(), expected) << "the bot's random numbers are its own";
}

TEST(Autoplay, EachLoadMakesANewBotAndASceneWithoutOneIsLeftAlone) {
    BotLog log;
    World world(log);
    world.engine->LoadSceneNow("game");
    world.Frames(2);
    // Unlike LoadSceneNow, this lets the next frame still run the old scene and its bot: 2 + 1 = 3
    // bot frames, and the two quiet frames add none.
    world.engine->LoadScene(std::string_view("quiet"));
    world.Frames(3);
    EXPECT_EQ(log.frames, 3) << "two frames of the game, and the frame that asked for the load";
    world.engine->LoadScene(std::string_view("game"));
    world.Frames(2);
    EXPECT_EQ(log.made, 2);
}

namespace {

// Holds a key, the pointer, an axis and the button, as a bot walking into a level's exit may.
class HoldingBot : public engine::Bot {
public:
    void Play(const engine::Scene&, engine::Input& input, engine::Random&) override {
        // Once the key reads as held, Play queues nothing more, and this bot never releases
        // anything itself.
        if (input.KeyHeld(engine::Key::D)) return;
        input.QueueKey(engine::Key::D, true);
        input.QueuePointerDown({10, 10});
        input.QueueAxis("Horizontal", 1.0f);
        input.QueueButton("Jump", true);
    }
};

}  // namespace

TEST(Autoplay, TheNextSceneStartsWithNothingTheLastBotHeld) {
    engine::SceneRegistry registry;
    registry.Add("level", [](engine::Scene&) {});
    registry.Add("next", [](engine::Scene&) {});
    registry.AddBot("level", [] { return std::make_unique<HoldingBot>(); });
    engine::Engine engine(registry);
    engine::Autoplay autoplay(engine, nullptr, 1);
    engine.SetInputSource(&autoplay);
    engine.LoadSceneNow("level");
    engine.RunFrame(1.0f / 60.0f);
    // Without this, the checks at the end would also pass if the bot's input had never arrived.
    ASSERT_TRUE(engine.input().KeyHeld(engine::Key::D));
    engine.LoadScene(std::string_view("next"));
    // The first frame still belongs to the level; the second runs the new scene, which has no bot
    // to release anything.
    engine.RunFrame(1.0f / 60.0f);
    engine.RunFrame(1.0f / 60.0f);
    EXPECT_FALSE(engine.input().KeyHeld(engine::Key::D));
    EXPECT_FALSE(engine.input().PointerHeld());
    EXPECT_FALSE(engine.input().ButtonHeld("Jump"));
    EXPECT_EQ(engine.input().AxisRaw("Horizontal"), 0.0f);
}
