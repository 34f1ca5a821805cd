// Content the game cannot run: --check-content names it, and a run that meets it stops with a failure.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "AppProcess.h"
#include "engine/testing/TempDir.h"

namespace {

namespace fs = std::filesystem;

/// The shipped content, copied so that one file of it can be damaged.
class BrokenContentTest : public ::testing::Test {
protected:
    // Members are initialised before this body runs, so temp_ already exists when Content() builds
    // the destination path. GoogleTest creates a new fixture object for each test, so damage done
    // in one test does not reach the next.
    BrokenContentTest() { fs::copy(apptest::ShippedContent(), Content(), fs::copy_options::recursive); }
    fs::path Content() const { return fs::path(temp_.Dir()) / "content"; }
    // A sibling of the content folder, so the loops below can wipe and recopy Content() without
    // touching it.
    fs::path Data() const { return fs::path(temp_.Dir()) / "data"; }

    /// Replaces the first match of `pattern` in a content file.
    void Edit(const std::string& file, const std::string& pattern, const std::string& replacement) const {
        const fs::path path = Content() / file;
        std::ifstream in(path);
        std::stringstream text;
        text << in.rdbuf();
        // Only the first match changes, which lets a general pattern hit one record: the `"_pf"`
        // pattern fits many stages, but just the first is renamed, so the expected message speaks
        // of stage id 1.
        std::string edited =
            std::regex_replace(text.str(), std::regex(pattern), replacement, std::regex_constants::format_first_only);
        // A pattern that matches nothing leaves the text equal and is reported here, so a case
        // cannot pass unnoticed on undamaged content after the shipped files change.
        ASSERT_NE(edited, text.str()) << file << " has no " << pattern;
        // The temporary stream is destroyed at the end of this statement, which flushes and closes
        // the file before the app is started on it.
        std::ofstream(path) << edited;
    }
    apptest::CommandResult Run(const std::string& args) const {
        return apptest::RunApp(Content().string(), args + " --data-dir " + Data().string());
    }

private:
    engine::testing::TempDir temp_{"broken-content"};
};

// Each case makes one edit and expects exit status 1 with exactly one reported problem.
TEST_F(BrokenContentTest, TheContentCheckNamesWhatTheGameCannotRun) {
    struct Case {
        const char* name;
        const char* file;
        const char* pattern;
        const char* replacement;
        const char* problem;
    };
    // Entries are numbered from 0 while ids start at 1, so the stage with id 2 is entry 1 and id
    // 18 is entry 17. One bad id has two effects: changing 2 to 1 makes id 1 a duplicate and
    // leaves id 2 missing. Both are joined by "; " and still count as one problem. Patterns that
    // delete a field take its trailing comma too, so the JSON stays well formed and the content
    // check is what fails.
    const Case cases[] = {
        {"no record key", "settings.json", R"("recordKey": "[A-Za-z0-9]+",)", "",
         "settings.json: no \"recordKey\" under \"values\""},
        {"a short record key", "settings.json", R"("recordKey": "[A-Za-z0-9]+")", R"("recordKey": "Short")",
         "\"recordKey\" must be at least 16 bytes (16 ASCII letters), as its first 16 bytes are the key; it has 5"},
        {"a stage the catalog lacks", "MasterData/StageData.json", R"("_pf": "[A-Za-z]+")", R"("_pf": "Nowhere")",
         "names \"Stages/Nowhere.prefab\" (stage id 1), which is not in the catalog"},
        {"a stage without an id", "MasterData/StageData.json", R"("_id": 2, )", "",
         "has stage id 0 (entry 1), outside 1..18; has no stage with id 2: the ids must be exactly 1..18"},
        {"a stage id of zero", "MasterData/StageData.json", R"("_id": 2,)", R"("_id": 0,)",
         "has stage id 0 (entry 1), outside 1..18; has no stage with id 2"},
        {"a negative stage id", "MasterData/StageData.json", R"("_id": 2,)", R"("_id": -2,)",
         "has stage id -2 (entry 1), outside 1..18; has no stage with id 2"},
        {"a stage id twice", "MasterData/StageData.json", R"("_id": 2,)", R"("_id": 1,)",
         "has stage id 1 more than once; has no stage with id 2"},
        {"a gap in the stage ids", "MasterData/StageData.json", R"("_id": 18,)", R"("_id": 19,)",
         "has stage id 19 (entry 17), outside 1..18; has no stage with id 18"},
        {"a physics step too small", "settings.json", R"("physicsStep": [0-9.]+)", R"("physicsStep": 1e-7)",
         "\"physicsStep\" must be a number of seconds from 0.001 to 0.1, got 1e-07"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Starting from a new copy keeps damage from adding up, which would break the expected
        // count of one problem. The old folder has to go first, because fs::copy without an
        // overwrite option fails on files that exist.
        fs::remove_all(Content());
        fs::copy(apptest::ShippedContent(), Content(), fs::copy_options::recursive);
        Edit(c.file, c.pattern, c.replacement);
        apptest::CommandResult check = Run("--check-content");
        EXPECT_EQ(check.status, 1) << check.output;
        // Said once, and counted in the singular.
        const size_t at = check.output.find(c.problem);
        EXPECT_NE(at, std::string::npos) << check.output;
        // If the text was not found, `at + 1` wraps round to 0 and the search fails again, so only
        // the check above reports it.
        EXPECT_EQ(check.output.find(c.problem, at + 1), std::string::npos) << check.output;
        EXPECT_NE(check.output.find("entries checked, 1 problem\n"), std::string::npos) << check.output;
        EXPECT_EQ(check.output.find("Short"), std::string::npos) << "the key is never shown";
    }
}

// Here the game itself is started rather than the content check. Bad content must give status 1, a
// bad input script status 2.
TEST_F(BrokenContentTest, WhatCannotWorkIsRefusedAtStartNamingTheSetting) {
    struct Case {
        const char* name;
        // A callback rather than a pattern, since some cases delete whole files or resize the
        // script.
        std::function<void()> damage;
        const char* args;
        int status;
        const char* problem;
    };
    // Kept outside the content folder, so the recopy in each case does not remove it.
    const fs::path script = Data().parent_path() / "huge.json";
    std::vector<Case> cases = {
        {"a short record key",
         [this] { Edit("settings.json", R"("recordKey": "[A-Za-z0-9]+")", R"("recordKey": "Short")"); }, "", 1,
         "settings.json: \"recordKey\" must be at least 16 bytes"},
        {"no record key", [this] { Edit("settings.json", R"("recordKey": "[A-Za-z0-9]+",)", ""); }, "", 1,
         "settings.json: no \"recordKey\" under \"values\""},
        {"a content folder without settings", [this] { fs::remove(Content() / "settings.json"); }, "", 1,
         "settings.json: the content folder has nothing to run"},
        {"a content folder without a catalog", [this] { fs::remove(Content() / "catalog.json"); }, "", 1,
         "catalog.json: cannot open the file"},
    };
#ifndef __SANITIZE_ADDRESS__
    // A sparse file far larger than memory: reading it fails however the read gives up. (The address sanitizer
    // ends the program at a failed allocation instead of throwing, so there the case cannot run.)
    cases.push_back({"an input script too large for memory",
                     [&script] { fs::resize_file(script, std::uintmax_t{1} << 40); }, "--input", 2, "huge.json"});
#endif
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fs::remove_all(Content());
        fs::copy(apptest::ShippedContent(), Content(), fs::copy_options::recursive);
        // Opening the stream creates or truncates the file. It must come before the damage,
        // because resize_file needs an existing file, which it then extends to 1 TiB (1 << 40
        // bytes).
        std::ofstream{script};  // the script starts empty in every case
        c.damage();
        // The script path is added only when the case has arguments: "--input" becomes "--headless
        // --frames 30 --input <folder>/huge.json", and an empty string adds nothing.
        const std::string args =
            std::string("--headless --frames 30 ") + (*c.args ? c.args + (" " + script.string()) : "");
        apptest::CommandResult run = Run(args);
        EXPECT_EQ(run.status, c.status) << run.output;
        EXPECT_NE(run.output.find(c.problem), std::string::npos) << run.output;
        EXPECT_EQ(run.output.find("Short"), std::string::npos) << "the key is never shown";
        EXPECT_EQ(run.output.find("Unobserved"), std::string::npos) << run.output;
    }
    fs::remove(script);
}

TEST_F(BrokenContentTest, ARunStopsWithAFailureWhenTheStageCannotLoad) {
    // Opening for output truncates the stage file, leaving an object that is never closed. Both
    // runs below share this damage, so it is done once.
    std::ofstream(Content() / "Stages/Sneak.json") << "{ cut";
    for (const char* args : {"--headless --frames 600", "--headless --autoplay 1"}) {
        SCOPED_TRACE(args);
        apptest::CommandResult run = Run(args);
        EXPECT_EQ(run.status, 1) << run.output;
        EXPECT_NE(run.output.find("a stage could not be loaded (The stage template \"Stages/Sneak.prefab\""),
                  std::string::npos)
            << run.output;
    }
}

TEST_F(BrokenContentTest, AScriptNumberTooLargeForJsonIsABadScript) {
    const fs::path script = fs::path(Data()).parent_path() / "big.json";
    // 1e999 is valid JSON grammar but exceeds the largest double, about 1.8e308, so the failure
    // comes from the number's range and not from its syntax.
    std::ofstream(script) << R"({"steps": [{"frame": 1e999, "press": [1, 2]}]})";
    apptest::CommandResult run = Run("--headless --frames 2 --input " + script.string());
    EXPECT_EQ(run.status, 2) << run.output;
    EXPECT_NE(run.output.find("big.json: invalid JSON"), std::string::npos) << run.output;
    EXPECT_NE(run.output.find("number overflow"), std::string::npos) << run.output;
}

TEST_F(BrokenContentTest, SpecialFilesAsSettingsOrScriptAreClearErrorsNotHangs) {
    const fs::path pipe = fs::path(Data()).parent_path() / "pipe.json";
    // Opening a pipe for reading normally blocks until a writer appears, and none ever does here.
    // The app therefore has to notice the file type rather than simply open and read it.
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
    apptest::CommandResult script = Run("--headless --frames 2 --input " + pipe.string());
    EXPECT_EQ(script.status, 2) << script.output;
    EXPECT_NE(script.output.find("pipe.json: cannot read the input script: cannot read the file: it is a named pipe"),
              std::string::npos)
        << script.output;

    fs::remove(Content() / "settings.json");
    // /dev/zero never reaches end of file, so reading to the end would not finish. The expected
    // message names the device, which shows that the type is taken from the link's target.
    fs::create_symlink("/dev/zero", Content() / "settings.json");
    apptest::CommandResult check = Run("--check-content");
    EXPECT_EQ(check.status, 1) << check.output;
    EXPECT_NE(check.output.find("settings.json: cannot read the file: it is a character device"), std::string::npos)
        << check.output;
    // This removes the link, not its target. The path must be free, since mkfifo fails on an
    // existing name.
    fs::remove(Content() / "settings.json");
    ASSERT_EQ(::mkfifo((Content() / "settings.json").c_str(), 0600), 0);
    // The same settings path is now read by an ordinary start instead of --check-content, so both
    // ways in are covered.
    apptest::CommandResult run = Run("--headless --frames 2");
    EXPECT_EQ(run.status, 1) << run.output;
    EXPECT_NE(run.output.find("settings.json: cannot read the file: it is a named pipe"), std::string::npos)
        << run.output;
}

}  // namespace
