/*
 * Tests the quiz's menus, answer entry, level progress and stored level by operating a QuizWorld
 * through clicks, key presses and direct calls, then reading back what is shown and kept. Tests on
 * the fixture share one started world from their first line to their last, so their steps depend
 * on the screen and entry left by the steps before. Table-driven tests build a new world for each
 * case instead, so no stored level or typed entry carries over. Levels are 0-based in the code and
 * in the prefs, but 1-based in button names and titles.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <optional>
#include <string>
#include <vector>

#include "quiz_world.h"

namespace {

// The screens that ExpectOnlyShown goes through; one left out of this list would go unchecked
// there.
const std::vector<std::string> kScreens = {"menuCanvas", "levelCanvas", "gameCanvas", "rightCanvas",
                                           "finishedCanvas"};

class QuizTest : public ::testing::Test {
protected:
    QuizWorld world;

    void SetUp() override { world.Start(); }

    int Answer(int level) { return world.game().questions.at(static_cast<std::size_t>(level)).answer; }
    int LevelCount() { return static_cast<int>(world.game().questions.size()); }
    // Looks among inactive objects too, so a text can be read while its screen is hidden. The name
    // must exist and carry a Text, as neither is checked.
    std::string TextOf(const std::string& name) {
        return world.scene().FindIncludingInactive(name)->GetComponent<engine::Text>()->text;
    }
    // An empty result means that the key was never written, which a stored 0 must not be mistaken
    // for: starting again from the finished screen stores 0.
    std::optional<int> StoredLevel() {
        const engine::Prefs& prefs = world.engine().prefs();
        return prefs.HasKey("Level") ? std::optional<int>(prefs.GetInt("Level")) : std::nullopt;
    }
    // Picks a level (0-based) from the level menu, starting on the main menu.
    void OpenFromLevelMenu(int level) {
        world.Click("levelsButton");
        world.Click("level" + std::to_string(level + 1));
    }
    // Needs the quiz screen open with an empty entry, because the pad adds digits to what is
    // already there. It stops at the success screen; going on is left to the caller.
    void SolveOnPad(int level) {
        world.TypeOnPad(Answer(level));
        world.Click("checkButton");
    }
    // Checks both ways: the listed screens must be shown and the others in kScreens hidden. Two
    // may be listed, as the finished screen lies over the quiz screen.
    void ExpectOnlyShown(const std::vector<std::string>& shown, const std::string& context) {
        for (const std::string& screen : kScreens) {
            const bool expected = std::find(shown.begin(), shown.end(), screen) != shown.end();
            EXPECT_EQ(world.Shown(screen), expected) << screen << " after " << context;
        }
    }
};

}  // namespace

TEST_F(QuizTest, MenuButtonsLeadToTheirScreens) {
    ExpectOnlyShown({"menuCanvas"}, "opening");
    struct Step {
        std::string button;
        std::vector<std::string> shown;
    };
    // The steps form one walk, each button being on the screen that the step before it opened, so
    // they can't be reordered freely. The way back from a quiz leads to the level menu, not to the
    // main menu.
    const std::vector<Step> steps = {
        {"levelsButton", {"levelCanvas"}},   {"levelBackButton", {"menuCanvas"}},
        {"levelsButton", {"levelCanvas"}},   {"level2", {"gameCanvas"}},
        {"quizBackButton", {"levelCanvas"}}, {"levelBackButton", {"menuCanvas"}},
        {"playButton", {"gameCanvas"}},
    };
    for (const Step& step : steps) {
        world.Click(step.button);
        ExpectOnlyShown(step.shown, step.button);
    }
    EXPECT_TRUE(world.errors.empty());
}

TEST_F(QuizTest, QuitAsksTheEngineToQuit) {
    int quits = 0;
    world.engine().SetQuitHandler([&quits](engine::Engine&) { ++quits; });
    world.Click("quitButton");
    EXPECT_EQ(quits, 1);
}

TEST(QuizEntry, PadKeysBuildTheEntryThatACheckReadsAndKeeps) {
    struct Case {
        std::vector<std::string> keys;
        std::string entry;
        int userAnswer;
    };
    // The entry is text and keeps its leading zeros: "007" stays as typed but reads as 7. In the
    // last case Clear drops "46", so only the 8 that follows counts.
    const std::vector<Case> cases = {
        {{"key1", "key2", "key0"}, "120", 120},
        {{"key0", "key0", "key7"}, "007", 7},
        {{"key4", "key6", "clearButton", "key8"}, "8", 8},
    };
    for (const Case& c : cases) {
        QuizWorld world;
        world.Start();
        world.Click("playButton");
        world.Tap(c.keys);
        EXPECT_EQ(world.entry(), c.entry);
        world.Click("checkButton");
        EXPECT_EQ(world.game().userAnswer, c.userAnswer) << c.entry;
        EXPECT_EQ(world.entry(), c.entry) << "a check does not clear the entry";
    }
}

TEST(QuizEntry, OnlyEntriesThatFitA32BitIntegerAreAnswers) {
    // Marks userAnswer before the check: if it is still 31 afterwards, the entry was refused. It
    // must differ from the answers in the table.
    constexpr int kBefore = 31;
    struct Case {
        std::vector<int> typed;  // NumInput calls
        std::optional<int> answer;
    };
    // Values are joined as text, so 214748364 and 8 make 2147483648, one above INT_MAX, and
    // -214748364 and 9 make -2147483649, one below INT_MIN. Ten zeros before 42 show that the
    // value counts and not the length. An empty entry and "12-3" are no numbers. INT_MIN is
    // written as a subtraction because 2147483648 does not fit an int.
    const std::vector<Case> cases = {
        {{2147483647}, INT_MAX},
        {{-2147483647 - 1}, INT_MIN},
        {{0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 42}, 42},
        {{214748364, 8}, std::nullopt},
        {{1234567890, 1}, std::nullopt},
        {{-214748364, 9}, std::nullopt},
        {{}, std::nullopt},
        {{12, -3}, std::nullopt},
    };
    for (const Case& c : cases) {
        QuizWorld world;
        world.Start();
        world.Click("playButton");
        quiz::Game& game = world.game();
        for (int value : c.typed) game.NumInput(value);
        const std::string entry = world.entry();
        game.userAnswer = kBefore;
        game.CheckAnswer();
        EXPECT_EQ(game.userAnswer, c.answer.value_or(kBefore)) << '"' << entry << '"';
        // An entry that can be read is judged and found wrong, while one that can't be read brings
        // up no message at all. The readable values in the table must therefore not be the first
        // level's answer.
        EXPECT_EQ(world.Shown("wrongText"), c.answer.has_value()) << '"' << entry << '"';
        EXPECT_FALSE(world.Shown("rightCanvas")) << '"' << entry << '"';
        EXPECT_EQ(world.entry(), entry);
    }
}

TEST_F(QuizTest, ARightAnswerShowsTheSuccessScreenUntilGoingOn) {
    world.Click("playButton");
    SolveOnPad(0);
    EXPECT_TRUE(world.Shown("rightCanvas"));
    EXPECT_FALSE(world.Shown("wrongText"));
    const std::string answer = std::to_string(Answer(0));
    EXPECT_EQ(world.entry(), answer);

    // The click still lands on the key's place on the screen, but the success screen lies over it
    // and the entry stays as it was.
    world.Click("key9");
    EXPECT_EQ(world.entry(), answer) << "the pad under the success screen takes no presses";
    // Called directly, since the check button can't be clicked through the success screen.
    world.game().CheckAnswer();
    EXPECT_TRUE(world.Shown("rightCanvas")) << "checking again shows it again";

    world.Click("nextButton");
    EXPECT_FALSE(world.Shown("rightCanvas"));
    EXPECT_EQ(world.game().currentLevel, 1);
    EXPECT_EQ(TextOf("questionText"), world.game().questions[1].questionText);
    EXPECT_EQ(world.entry(), "") << "a new question empties the entry";
}

TEST_F(QuizTest, AWrongAnswerFlashesTheMessageAndKeepsTheEntry) {
    world.Click("playButton");
    world.TypeOnPad(Answer(0) + 1);
    world.Click("checkButton");
    EXPECT_TRUE(world.Shown("wrongText"));
    EXPECT_EQ(TextOf("wrongText"), "Wrong answer, try again!");
    EXPECT_FALSE(world.Shown("rightCanvas"));
    EXPECT_EQ(world.entry(), std::to_string(Answer(0) + 1));
    EXPECT_EQ(world.game().userAnswer, Answer(0) + 1);
}

TEST(QuizWrongMessage, ShowsForOneSecondOfScaledTime) {
    constexpr float kFrame = 0.25f;
    struct Case {
        float timeScale;
        int framesShown;  // frames of kFrame after the check while the message is still up
    };
    // At normal speed four frames of 0.25 s make the second, so the message is still up after
    // three (0.75 s) and gone after the fourth. At half speed a frame counts 0.125 s, so it lasts
    // through seven (0.875 s) and goes on the eighth. These fractions are exact in binary, so
    // rounding can't shift the frame.
    for (const Case& c : {Case{1.0f, 3}, Case{0.5f, 7}}) {
        QuizWorld world;
        world.Start();
        world.ui().Play();
        world.engine().time().timeScale = c.timeScale;
        world.game().NumInput(world.game().questions[0].answer + 1);
        world.game().CheckAnswer();
        world.Frames(c.framesShown, kFrame);
        EXPECT_TRUE(world.Shown("wrongText")) << "time scale " << c.timeScale;
        world.Frames(1, kFrame);
        EXPECT_FALSE(world.Shown("wrongText")) << "time scale " << c.timeScale;
    }
}

TEST_F(QuizTest, TwoWrongChecksWithinASecondHideTheMessageOnTheFirstTimer) {
    constexpr float kFrame = 0.25f;
    world.ui().Play();
    world.game().NumInput(Answer(0) + 1);
    world.game().CheckAnswer();
    // The second check comes at 0.5 s and does not extend the first timer: the message is up at
    // 0.75 s and gone at 1 s. The second timer runs out at 1.5 s, within the last four frames, and
    // must leave it hidden.
    world.Frames(2, kFrame);
    world.game().CheckAnswer();
    world.Frames(1, kFrame);
    EXPECT_TRUE(world.Shown("wrongText"));
    world.Frames(1, kFrame);
    EXPECT_FALSE(world.Shown("wrongText")) << "one second after the first check";
    world.Frames(4, kFrame);
    EXPECT_FALSE(world.Shown("wrongText")) << "the second routine's end hides it again";
}

TEST_F(QuizTest, GoingOnStoresTheLevelJustOpenedAndNothingElseDoes) {
    world.Click("playButton");
    EXPECT_EQ(world.game().currentLevel, 0) << "a first start opens the first level";
    EXPECT_EQ(TextOf("levelText"), "Level 1");
    EXPECT_EQ(TextOf("questionText"), world.game().questions[0].questionText);
    EXPECT_EQ(StoredLevel(), std::nullopt) << "playing stores nothing";

    SolveOnPad(0);
    EXPECT_EQ(StoredLevel(), std::nullopt) << "a right answer stores nothing";
    world.Click("nextButton");
    EXPECT_EQ(StoredLevel(), 1);
    EXPECT_EQ(TextOf("levelText"), "Level 2");

    // Back from a quiz is the level menu, so the next level button can be clicked at once.
    world.Click("quizBackButton");
    world.Click("level6");
    EXPECT_EQ(world.game().currentLevel, 5);
    EXPECT_EQ(TextOf("levelText"), "Level 6");
    EXPECT_EQ(StoredLevel(), 1) << "choosing a level stores nothing";
    SolveOnPad(5);
    world.Click("nextButton");
    EXPECT_EQ(StoredLevel(), 6);

    world.Click("quizBackButton");
    world.Click("level3");
    SolveOnPad(2);
    world.Click("nextButton");
    EXPECT_EQ(StoredLevel(), 3) << "going on from an earlier level stores the lower index";

    // Play follows the stored index, 3, and not the highest level reached earlier, which was index
    // 6.
    world.Click("quizBackButton");
    world.Click("levelBackButton");
    world.Click("playButton");
    EXPECT_EQ(world.game().currentLevel, 3);
    EXPECT_EQ(TextOf("levelText"), "Level 4");
}

TEST(QuizPlay, OpensTheStoredLevelOrTheFinishedScreen) {
    struct Case {
        std::optional<int> stored;
        std::optional<int> opened;  // nothing: the finished screen
    };
    // Started only to learn the number of levels, so that the cases at the end of the range follow
    // the question list as it grows or shrinks.
    QuizWorld probe;
    probe.Start();
    const int count = static_cast<int>(probe.game().questions.size());
    // A negative level opens the first one. The last valid index, count - 1, still opens a
    // question, while count and anything above it, up to INT_MAX, show the finished screen.
    const std::vector<Case> cases = {
        {std::nullopt, 0},       {5, 5},
        {count - 1, count - 1},  {-3, 0},
        {count, std::nullopt},   {1000, std::nullopt},
        {INT_MAX, std::nullopt},
    };
    for (const Case& c : cases) {
        QuizWorld world;
        world.Start();
        if (c.stored) world.engine().prefs().SetInt("Level", *c.stored);
        world.Click("playButton");
        const std::string context =
            "stored " + (c.stored ? std::to_string(*c.stored) : std::string("nothing"));
        EXPECT_TRUE(world.Shown("gameCanvas")) << context;
        EXPECT_EQ(world.Shown("finishedCanvas"), !c.opened) << context;
        if (c.opened) {
            EXPECT_EQ(world.game().currentLevel, *c.opened) << context;
        }
        // The default of -100 is not among the stored cases, so it shows that the key is still
        // missing when nothing was stored.
        EXPECT_EQ(world.engine().prefs().GetInt("Level", -100), c.stored.value_or(-100))
            << "Play stores nothing";

        // What follows concerns only the finished screen, where there is no current question.
        if (c.opened) continue;
        const auto textOf = [&](const char* name) {
            return world.scene().FindIncludingInactive(name)->GetComponent<engine::Text>()->text;
        };
        EXPECT_EQ(textOf("levelText"), "Level " + std::to_string(count))
            << "the quiz screen under the finished screen shows the last level, " << context;
        EXPECT_EQ(textOf("questionText"), world.game().questions.back().questionText) << context;
        // The value -1 is a marker: typing 7 and checking must leave it alone. The calls go
        // straight to the game, past the screen that covers the pad.
        world.game().userAnswer = -1;
        world.game().NumInput(7);
        world.game().CheckAnswer();
        EXPECT_EQ(world.game().userAnswer, -1) << "no question to answer, " << context;
        EXPECT_FALSE(world.Shown("rightCanvas") || world.Shown("wrongText")) << context;
    }
}

TEST_F(QuizTest, GoingOnFromTheLastLevelFinishesAndStartingAgainOpensTheFirst) {
    const int last = LevelCount() - 1;
    OpenFromLevelMenu(last);
    SolveOnPad(last);
    world.Click("nextButton");
    ExpectOnlyShown({"gameCanvas", "finishedCanvas"}, "going on from the last level");
    EXPECT_EQ(TextOf("finishedTitle") + " " + TextOf("finishedMessage"),
              "Well done! You solved every level.");
    // Going on from the last level stores the number of levels, one past the last index. That
    // value is what makes Play show the finished screen again further down.
    EXPECT_EQ(StoredLevel(), LevelCount());

    const std::string entry = world.entry();
    world.PressKey(engine::Key::Digit1);
    world.Click("key1");
    EXPECT_EQ(world.entry(), entry) << "neither the keyboard nor the pad types under the finished screen";
    // Direct calls get past the covering screen, so the game itself has to refuse to check or to
    // move beyond the end.
    world.game().CheckAnswer();
    world.game().NextLevel();
    EXPECT_EQ(world.game().currentLevel, LevelCount()) << "there is no level past the end to go on to";
    EXPECT_EQ(StoredLevel(), LevelCount());

    world.Click("menuButton");
    ExpectOnlyShown({"menuCanvas"}, "leaving the finished screen");
    world.Click("playButton");
    ExpectOnlyShown({"gameCanvas", "finishedCanvas"}, "playing on after every level");

    world.Click("startAgainButton");
    ExpectOnlyShown({"gameCanvas"}, "starting again");
    EXPECT_EQ(world.game().currentLevel, 0);
    EXPECT_EQ(TextOf("levelText"), "Level 1");
    EXPECT_EQ(StoredLevel(), 0);
}

TEST_F(QuizTest, TheKeyboardTypesLikeThePadOnlyOnTheQuizScreen) {
    world.Click("playButton");
    for (engine::Key key : {engine::Key::Digit1, engine::Key::Digit2, engine::Key::Digit0})
        world.PressKey(key);
    EXPECT_EQ(world.entry(), "120");
    world.PressKey(engine::Key::Backspace);
    EXPECT_EQ(world.entry(), "12") << "Backspace removes the last digit";
    world.PressKey(engine::Key::Return);
    EXPECT_EQ(world.game().userAnswer, 12) << "Return checks";

    // Leaving the quiz keeps the "12" in the entry, which lets the loop see whether a key changes
    // it from the level menu.
    world.Click("quizBackButton");
    for (engine::Key key : {engine::Key::Digit3, engine::Key::Backspace, engine::Key::Return}) {
        world.PressKey(key);
        EXPECT_EQ(world.entry(), "12") << "the keys do nothing on the level menu";
    }
    EXPECT_FALSE(world.Shown("wrongText"));

    // Opening a level empties the entry; otherwise the digits typed next would follow the old "12"
    // and the answer would be wrong.
    world.Click("level1");
    // Turns a digit into its key by its distance from Digit0, so '7' becomes Digit0 + 7. This
    // relies on the digit keys having consecutive values.
    for (char digit : std::to_string(Answer(0)))
        world.PressKey(static_cast<engine::Key>(static_cast<int>(engine::Key::Digit0) + (digit - '0')));
    world.PressKey(engine::Key::Return);
    EXPECT_TRUE(world.Shown("rightCanvas"));
    for (engine::Key key : {engine::Key::Digit9, engine::Key::Backspace}) {
        world.PressKey(key);
        EXPECT_EQ(world.entry(), std::to_string(Answer(0))) << "the keys do nothing under the success screen";
    }
    world.PressKey(engine::Key::Return);
    EXPECT_FALSE(world.Shown("rightCanvas")) << "Return presses Next";
    EXPECT_EQ(TextOf("levelText"), "Level 2");
    EXPECT_EQ(StoredLevel(), 1);
    world.PressKey(engine::Key::Return);
    EXPECT_EQ(TextOf("levelText"), "Level 2") << "a Return on an empty entry checks nothing";
    EXPECT_FALSE(world.Shown("rightCanvas"));
}

TEST_F(QuizTest, EveryLevelButtonOpensItsLevel) {
    ASSERT_GE(LevelCount(), 20);
    for (int level = 0; level < LevelCount(); ++level) {
        OpenFromLevelMenu(level);
        EXPECT_EQ(world.game().currentLevel, level);
        EXPECT_EQ(TextOf("levelText"), "Level " + std::to_string(level + 1));
        EXPECT_EQ(TextOf("questionText"),
                  world.game().questions[static_cast<std::size_t>(level)].questionText);
        // Goes back through both menus, because OpenFromLevelMenu starts on the main menu.
        world.Click("quizBackButton");
        world.Click("levelBackButton");
    }
}
