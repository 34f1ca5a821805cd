// The examples of content/README.md are real: each fenced JSON example names the file it is ("```json FILE"),
// and pasted into a copy of the shipped content as named, they pass the content check and the stage they add plays.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "AppProcess.h"
#include "engine/testing/TempDir.h"

namespace {

namespace fs = std::filesystem;

struct Example {
    std::string file;
    std::string json;
    int line = 0;
};

/// The JSON blocks of a Markdown file with the file each one names after its fence's language.
std::vector<Example> JsonExamples(const fs::path& markdown) {
    std::ifstream in(markdown);
    std::vector<Example> examples;
    std::string line;
    bool inside = false;
    for (int number = 1; std::getline(in, line); ++number) {
        if (!inside && line.rfind("```json", 0) == 0) {
            inside = true;
            std::istringstream words(line.substr(7));
            examples.push_back({});
            words >> examples.back().file;
            examples.back().line = number;
        } else if (inside && line.rfind("```", 0) == 0) {
            inside = false;
        } else if (inside) {
            examples.back().json += line + "\n";
        }
    }
    return examples;
}

TEST(ContentReadmeTest, EveryExamplePastedIntoACopyOfTheContentPassesTheCheckAndPlays) {
    engine::testing::TempDir temp("content-readme");
    const fs::path content = fs::path(temp.Dir()) / "content";
    fs::copy(apptest::ShippedContent(), content, fs::copy_options::recursive);

    const std::vector<Example> examples = JsonExamples(fs::path(APP_CONTENT) / "README.md");
    ASSERT_GE(examples.size(), 3u);
    for (const Example& example : examples) {
        SCOPED_TRACE("README.md:" + std::to_string(example.line) + " " + example.file);
        ASSERT_FALSE(example.file.empty()) << "the example names no file";
        const nlohmann::ordered_json json = nlohmann::ordered_json::parse(example.json);
        if (example.file == "catalog.json") {
            // A catalog example is entries to add, not a whole catalog.
            nlohmann::ordered_json catalog = nlohmann::ordered_json::parse(std::ifstream(content / "catalog.json"));
            for (const auto& entry : json.at("assets")) catalog.at("assets").push_back(entry);
            std::ofstream(content / "catalog.json") << catalog.dump(4);
        } else {
            std::ofstream(content / example.file) << example.json;
        }
    }

    apptest::CommandResult check = apptest::RunApp(content.string(), "--check-content");
    EXPECT_EQ(check.status, 0) << check.output;
    EXPECT_NE(check.output.find(" checked, 0 problems"), std::string::npos) << check.output;

    // The added stage is the first in play.
    apptest::CommandResult run = apptest::RunApp(
        content.string(), "--headless --frames 120 --data-dir " + (fs::path(temp.Dir()) / "data").string());
    EXPECT_EQ(run.status, 0) << run.output;
    EXPECT_NE(run.output.find("LevelStarted 1"), std::string::npos) << run.output;
}

}  // namespace
