#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/core/prefs.h"
#include "quiz/bot.h"
#include "quiz_world.h"
#include "tests/headless_run.h"

namespace {

constexpr int kFramesPerSecond = 60;

// Lets the bot play the quiz through the headless runner with --autoplay, with the prefs store in a
// file of a temporary directory.
class QuizBotTest : public ::testing::Test {
protected:
    void SetUp() override { quiz::Register(registry); }

    std::filesystem::path PrefsFile() const { return dir / "prefs"; }

    int StoredLevel() const {
        engine::Log log;
        engine::Prefs stored(log);
        stored.Open(PrefsFile());
        return stored.GetInt("Level", -1);
    }

    void StoreLevel(int level) const {
        engine::Log log;
        engine::Prefs stored(log);
        stored.Open(PrefsFile());
        stored.SetInt("Level", level);
    }

    // The dumps of a run of `seconds`, one every sixth of a second, and the final one.
    std::vector<std::string> Play(int seconds, const std::string& screen = "1280x720", bool mobile = false) {
        const std::string script =
            headless_run::DumpsEvery(kDumpEvery, seconds * kFramesPerSecond / kDumpEvery);
        std::vector<std::string> options = {"--scene", "quiz",    "--autoplay",
                                            "--seed",  "11",      "--screen",
                                            screen,    "--prefs", PrefsFile().string()};
        if (mobile) options.push_back("--mobile");
        const headless_run::Trace trace = headless_run::Run(registry, options, script, dir);
        EXPECT_EQ(trace.status, 0) << trace.errors;
        std::vector<std::string> dumps;
        for (const std::string& line : trace.lines) {
            EXPECT_EQ(line.find(R"("level":"error")"), std::string::npos) << line;
            if (line.find(R"("dump":)") != std::string::npos) dumps.push_back(line);
        }
        return dumps;
    }

    static constexpr int kDumpEvery = 10;
    headless_run::TestDirectory dir{"quiz_bot"};
    engine::SceneRegistry registry;
};

using headless_run::Contains;

bool Shown(const std::string& dump, const std::string& path) {
    return Contains(dump, R"({"path":")" + path + R"(","active":true)");
}

// The first dump from `from` on that passes the test; dumps.size() when none does.
template <class Test>
std::size_t FirstFrom(const std::vector<std::string>& dumps, std::size_t from, Test test) {
    for (std::size_t i = from; i < dumps.size(); ++i) {
        if (test(dumps[i])) return i;
    }
    return dumps.size();
}

struct Screen {
    const char* size;
    bool mobile;
};

class QuizBotScreens : public QuizBotTest, public ::testing::WithParamInterface<Screen> {};

}  // namespace

// The pad sits beside the question on a landscape screen and under it on an upright phone: the bot
// finds its keys where they are drawn. Five levels take it about 12 s.
TEST_P(QuizBotScreens, TheBotSolvesFiveLevelsWithinTwentySeconds) {
    const std::vector<std::string> dumps = Play(20, GetParam().size, GetParam().mobile);
    ASSERT_FALSE(dumps.empty());
    EXPECT_GE(StoredLevel(), 5) << "the level after the last one solved";
}

INSTANTIATE_TEST_SUITE_P(Screens, QuizBotScreens,
                         ::testing::Values(Screen{"1280x720", false}, Screen{"720x1280", true}));

// From the second-to-last level the bot solves the last two, and from the finished screen goes
// back to the menu; Play would only show the finished screen again, so it starts from level 1 by
// the level menu.
TEST_F(QuizBotTest, AfterTheLastLevelTheBotGoesBackToTheMenuAndStartsAgainFromTheFirst) {
    QuizWorld world;
    world.Start();
    const int levels = static_cast<int>(world.game().questions.size());
    StoreLevel(levels - 2);

    const std::vector<std::string> dumps = Play(20);
    const std::size_t finished =
        FirstFrom(dumps, 0, [](const std::string& dump) { return Shown(dump, "finishedCanvas"); });
    ASSERT_LT(finished, dumps.size()) << "both levels solved";
    const std::size_t menu = FirstFrom(dumps, finished, [](const std::string& dump) {
        return Shown(dump, "menuCanvas") && !Shown(dump, "finishedCanvas");
    });
    ASSERT_LT(menu, dumps.size()) << "back to the menu";
    const std::size_t first = FirstFrom(dumps, menu, [](const std::string& dump) {
        return Shown(dump, "gameCanvas") && Contains(dump, R"("text":"Level 1")");
    });
    ASSERT_LT(first, dumps.size()) << "level 1 again";
    EXPECT_TRUE(Shown(dumps[first - 1], "levelCanvas")) << "chosen on the level menu";
    EXPECT_GE(StoredLevel(), 1) << "and solved";
    EXPECT_LT(StoredLevel(), levels);
}

// The bot reads each level's question, as shown, to the level's answer.
TEST(QuizBotReading, EveryQuestionOfTheQuizReadsToItsAnswer) {
    QuizWorld world;
    world.Start();
    for (const quiz::Question& question : world.game().questions)
        EXPECT_EQ(quiz::AnswerTo(question.questionText), question.answer) << question.questionText;
}

TEST(QuizBotReading, WhatIsNoWholeAnswerReadsAsNone) {
    struct Case {
        const char* question;
        std::optional<int> answer;
    };
    const Case cases[] = {
        {"2 + 3 x 4 = ?", 14},                // times before plus
        {"20 - 6 - 4 = ?", 10},               // from the left
        {"48 / 4 / 2 = ?", 6},                //
        {"2 x (3 + 4) = ?", 14},              // brackets first
        {"((1 + 2)) x 3 = ?", 9},             //
        {"3 - 5 = ?", -2},                    // below zero: read, though no pad types it
        {"7 / 2 = ?", std::nullopt},          // a remainder
        {"1 / 0 = ?", std::nullopt},          //
        {"2 + = ?", std::nullopt},            // half a sum
        {"(2 + 3 = ?", std::nullopt},         // an open bracket
        {"2 3 = ?", std::nullopt},            // two numbers, no sign
        {"2 + 3", std::nullopt},              // no question
        {"", std::nullopt},                   //
        {"99999 x 99999 = ?", std::nullopt},  // beyond the entry's 32 bits
        {"2147483647 + 0 = ?", 2147483647},
    };
    for (const Case& c : cases) EXPECT_EQ(quiz::AnswerTo(c.question), c.answer) << c.question;
}
