#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/scene_registry.h"

// Plays the pack through the headless runner as its tests do: a script written to a file of the
// test's own directory, the options the test gives (a prefs file among them, so that no test
// touches a player's store), and the trace's lines to look at.
//
//   headless_run::TestDirectory dir("fighter");
//   const headless_run::Trace trace = headless_run::Run(registry, {"--scene", "fighter",
//       "--prefs", (dir / "prefs").string()}, "wait 60\ndump\n", dir);
namespace headless_run {

// A fresh directory for the files of the running test, named after it and the process; removed
// with everything in it when the object goes.
class TestDirectory {
public:
    explicit TestDirectory(std::string_view prefix);
    ~TestDirectory();
    TestDirectory(const TestDirectory&) = delete;
    TestDirectory& operator=(const TestDirectory&) = delete;

    const std::filesystem::path& path() const { return path_; }
    std::filesystem::path operator/(std::string_view name) const { return path_ / name; }

private:
    std::filesystem::path path_;
};

struct Trace {
    int status = 0;
    std::vector<std::string> lines;
    std::string errors;  // what the runner wrote to its error stream
};

// Runs `--headless` with the options and, when the script is not empty, `--input` of the script.
Trace Run(const engine::SceneRegistry& registry, std::vector<std::string> options, const std::string& script,
          const TestDirectory& dir);

// A script of `count` dumps, `frames` apart.
std::string DumpsEvery(int frames, int count);

bool Contains(std::string_view text, std::string_view part);
// The lines that contain `part` (the dumps: R"("dump":)").
std::vector<std::string> Matching(const std::vector<std::string>& lines, std::string_view part);
// A dump's record of the object at a path, `{"path":...}`; empty when the dump has none.
std::string ObjectRecord(std::string_view dump, std::string_view path);

}  // namespace headless_run
