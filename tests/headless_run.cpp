/*
 * Plays a scripted session through the headless runner inside the test's own process and turns its
 * output into lines a test can search. Run writes the script into the test's directory, passes the
 * options through the app's own parser and splits the captured output. The other helpers build
 * scripts and pick out lines or object records by plain text search.
 */
#include "tests/headless_run.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <fstream>
#include <sstream>

#include "app/headless.h"
#include "app/options.h"

namespace headless_run {

TestDirectory::TestDirectory(std::string_view prefix) {
    const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
    std::string name = std::string(prefix) + "_" + (test ? test->name() : "outside_a_test");
    for (char& c : name) {
        if (c == '/') c = '_';  // parameterised tests' names
    }
    // The process id keeps two processes that run the same test at once out of each other's files.
    path_ = std::filesystem::temp_directory_path() / (name + "_" + std::to_string(::getpid()));
    std::filesystem::remove_all(path_);
    std::filesystem::create_directories(path_);
}

TestDirectory::~TestDirectory() {
    std::error_code ignored;
    // The overload with an error code does not throw on a failed removal; an exception leaving a
    // destructor would end the program.
    std::filesystem::remove_all(path_, ignored);
}

Trace Run(const engine::SceneRegistry& registry, std::vector<std::string> options, const std::string& script,
          const TestDirectory& dir) {
    options.insert(options.begin(), "--headless");
    if (!script.empty()) {
        std::ofstream(dir / "script.txt") << script;
        options.push_back("--input");
        options.push_back((dir / "script.txt").string());
    }
    const app::ParsedOptions parsed = app::ParseOptions(options);
    // A parse error marks the test as failed but does not stop the run.
    EXPECT_TRUE(parsed.error.empty()) << parsed.error;
    std::ostringstream out;
    std::ostringstream err;
    Trace trace;
    trace.status = app::RunHeadless(parsed.options, registry, out, err);
    trace.errors = err.str();
    std::istringstream lines(out.str());
    for (std::string line; std::getline(lines, line);) trace.lines.push_back(line);
    return trace;
}

std::string DumpsEvery(int frames, int count) {
    std::string script;
    // A wait comes before each dump, the first included: (60, 2) gives wait 60, dump, wait 60,
    // dump.
    for (int i = 0; i < count; ++i) script += "wait " + std::to_string(frames) + "\ndump\n";
    return script;
}

bool Contains(std::string_view text, std::string_view part) {
    return text.find(part) != std::string_view::npos;
}

std::vector<std::string> Matching(const std::vector<std::string>& lines, std::string_view part) {
    std::vector<std::string> found;
    for (const std::string& line : lines) {
        if (Contains(line, part)) found.push_back(line);
    }
    return found;
}

std::string ObjectRecord(std::string_view dump, std::string_view path) {
    // The closing quote and comma make the whole path match, so "canvas" does not find
    // "canvas/play".
    const std::size_t start = dump.find(std::string(R"({"path":")") + std::string(path) + R"(",)");
    if (start == std::string_view::npos) return "";
    // The record runs through the first closing brace after its start.
    return std::string(dump.substr(start, dump.find('}', start) - start + 1));
}

}  // namespace headless_run
