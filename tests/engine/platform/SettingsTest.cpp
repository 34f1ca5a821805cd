/*
 * Feeds settings text and files to the loader and checks both the values it gives and the messages
 * it returns. Loading yields a list of errors, empty on success, and a failed load leaves the
 * object as it was. Apply is a separate step that hands the loaded values to an engine's layers,
 * clock and data folder name. Many tests are tables of cases around a small JSON template, so that
 * one value at a time is wrong.
 */
#include "engine/platform/Settings.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <algorithm>
#include <fstream>

#include "engine/core/Layers.h"
#include "engine/platform/PersistentData.h"
#include "engine/testing/TempDir.h"
#include "engine/testing/TestEngine.h"

using namespace engine;

namespace {

// A layer's place in the list is its number, and empty names hold a place: Wall is 8 and Unit is
// 9. Ignored pairs may use names or numbers, as the two entries show.
const char* kGood = R"({
    "productName": "Prison",
    "version": "1.2.3",
    "firstScene": "Main",
    "physicsStep": 0.01,
    "layers": ["Default", "TransparentFX", "", "", "Water", "UI", "", "", "Wall", "Unit"],
    "ignoredLayerCollisions": [["Wall", "Unit"], [9, 9]],
    "values": {"recordKey": "0123456789abcdef", "fps": 60, "ntp": "ntp.example"}
})";

TEST(SettingsTest, ReadsEveryValueAndAppliesThemToTheEngine) {
    Settings s;
    ASSERT_TRUE(s.LoadText(kGood, "settings.json").empty());
    EXPECT_EQ(s.ProductName(), "Prison");
    EXPECT_EQ(s.Version(), "1.2.3");
    EXPECT_EQ(s.FirstScene(), "Main");
    EXPECT_EQ(s.LayerNames()[8], "Wall");
    EXPECT_FALSE(s.LayersCollide(8, 9));
    // The pair was given once, as Wall and Unit, yet it must hold in both directions.
    EXPECT_FALSE(s.LayersCollide(9, 8));
    EXPECT_FALSE(s.LayersCollide(9, 9));
    EXPECT_TRUE(s.LayersCollide(0, 9));
    EXPECT_EQ(s.Get("recordKey"), "0123456789abcdef");
    // A number in the values comes back as its text, and an absent key gives nullopt, not an empty
    // string.
    EXPECT_EQ(s.Get("fps"), "60");
    EXPECT_EQ(s.Get("absent"), std::nullopt);

    engine::testing::TestEngine test;
    // Nothing reaches the engine until Apply is called, so the checks before this point need no
    // engine.
    s.Apply(&test.Get());
    EXPECT_EQ(Layers::NameToLayer("Unit"), 9);
    // The loaded list replaces the engine's built-in layer names; it does not add to them.
    EXPECT_EQ(Layers::NameToLayer("Ignore Raycast"), -1) << "the settings name every layer";
    EXPECT_FALSE(Layers::Collide(8, 9));
    EXPECT_FLOAT_EQ(test.Get().GetClock().fixedDelta, 0.01f);
    EXPECT_EQ(PersistentData::ProductName(), "Prison");
}

TEST(SettingsTest, ABadFileReportsEveryProblemAndChangesNothing) {
    Settings s;
    ASSERT_TRUE(s.LoadText(kGood, "settings.json").empty());
    auto errors = s.LoadText(R"({"productName": "", "version": "1", "physicsStep": -1,
        "layers": ["Default", "Default"], "ignoredLayerCollisions": [["Default", "Nope"]], "colour": 1})",
                             "content/settings.json");
    // One load reports all six problems: the empty name, the missing scene, the negative step, the
    // repeated layer, the unknown layer and the unknown key. The checks below also fix their
    // order.
    ASSERT_EQ(errors.size(), 6u);
    // rfind with position 0 can match only at the start, so this tests that each message begins
    // with the path given to LoadText.
    for (auto& e : errors) EXPECT_EQ(e.rfind("content/settings.json: ", 0), 0u) << e;
    EXPECT_NE(errors[0].find("\"productName\" must be a non-empty string"), std::string::npos);
    EXPECT_NE(errors[1].find("missing \"firstScene\""), std::string::npos);
    EXPECT_NE(errors[2].find("\"physicsStep\""), std::string::npos);
    EXPECT_NE(errors[3].find("used twice"), std::string::npos);
    EXPECT_NE(errors[4].find("unknown layer"), std::string::npos);
    EXPECT_NE(errors[5].find("unknown key \"colour\""), std::string::npos);
    EXPECT_EQ(s.ProductName(), "Prison");
    EXPECT_FALSE(s.LoadText("{", "x.json").empty());
    // The largest double is about 1.8e308, so 1e309 cannot be held.
    EXPECT_FALSE(s.LoadText("[1e309]", "x.json").empty()) << "a number out of range is a parse error too";
    // This text has other errors too, such as the missing keys, so the message is searched for and
    // not expected at a fixed index.
    auto wrongShapes = s.LoadText(R"({"values": [1], "ignoredLayerCollisions": {"a": 1}})", "x.json");
    EXPECT_NE(std::find_if(wrongShapes.begin(), wrongShapes.end(),
                           [](auto& e) { return e.find("\"values\" must be an object") != std::string::npos; }),
              wrongShapes.end());
}

TEST(SettingsTest, PhysicsStepAndMaximumFrameTimeMustBeSane) {
    // Builds settings that are valid apart from the time keys under test, so any error must come
    // from those.
    auto with = [](const std::string& times) {
        return R"({"productName": "P", "version": "1", "firstScene": "Main", "layers": ["Default"], )" + times + "}";
    };
    struct Case {
        const char* times;
        const char* error;  // empty: loads
    };
    // The step must lie from 0.001 to 0.1, both ends allowed, and the maximum frame time from the
    // step itself to 1.0. That is why 0.0011 with 0.001 fails, and its message names 0.0011 as the
    // lower end.
    const Case cases[] = {
        {R"("physicsStep": 0.001)", ""},
        {R"("physicsStep": 0.1, "maximumFrameTime": 1)", ""},
        {R"("physicsStep": 0.02, "maximumFrameTime": 0.02)", ""},
        // Equal texts whose floats round up and down from the double.
        {R"("physicsStep": 0.001, "maximumFrameTime": 0.001)", ""},
        {R"("physicsStep": 0.1, "maximumFrameTime": 0.1)", ""},
        {R"("physicsStep": 0.0011, "maximumFrameTime": 0.001)", "from 0.0011 to 1.0, got 0.001"},
        {R"("physicsStep": 1e-300)", "\"physicsStep\" must be a number of seconds from 0.001 to 0.1, got 1e-300"},
        {R"("physicsStep": 0.0009)", "from 0.001 to 0.1"},
        {R"("physicsStep": 0.5)", "from 0.001 to 0.1, got 0.5"},
        {R"("physicsStep": 0)", "from 0.001 to 0.1"},
        {R"("physicsStep": "0.02")", "\"physicsStep\" must be a number of seconds"},
        {R"("physicsStep": 0.02, "maximumFrameTime": 0.01)", "\"maximumFrameTime\" must be a number of seconds from"},
        {R"("physicsStep": 0.02, "maximumFrameTime": 60)", "to 1.0, got 60"},
        {R"("physicsStep": 0.02, "maximumFrameTime": null)", "\"maximumFrameTime\""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.times);
        Settings s;
        auto errors = s.LoadText(with(c.times), "settings.json");
        // An empty error text marks a case that has to load.
        if (*c.error == 0) {
            EXPECT_TRUE(errors.empty()) << errors.front();
            // This must hold for the stored floats as well, also where the step and the maximum
            // were written as the same number.
            EXPECT_GE(s.MaximumFrameTime(), s.PhysicsStep());
        } else {
            ASSERT_EQ(errors.size(), 1u);
            EXPECT_NE(errors[0].find(c.error), std::string::npos) << errors[0];
        }
    }
    Settings s;
    ASSERT_TRUE(s.LoadText(with(R"("physicsStep": 0.01, "maximumFrameTime": 0.05)"), "settings.json").empty());
    engine::testing::TestEngine test;
    s.Apply(&test.Get());
    EXPECT_FLOAT_EQ(test.Get().GetClock().maximumDelta, 0.05f);
}

TEST(SettingsTest, HostileFilesAreRefusedWithAShortMessageAndChangeNothing) {
    auto with = [](const std::string& step) {
        return R"({"productName": "P", "version": "1", "firstScene": "Main", "layers": ["Default"], "physicsStep": )" +
               step + "}";
    };
    // Far more levels than the limit. The text before the value is 97 characters long and the
    // outer object is level 1, so the 256th bracket opens level 257, at column 97 + 256 = 353.
    const std::string deep = std::string(100000, '[') + std::string(100000, ']');
    // 255 arrays inside the outer object make exactly 256 levels. That still parses, and the error
    // then comes from the check of the step's type.
    const std::string deepest = std::string(255, '[') + std::string(255, ']');
    struct Case {
        const char* name;
        std::string text;
        const char* error;
    };
    // The ignored collisions case also ends at the limit: the object, two arrays and 253 more make
    // 256 levels. It therefore gets past the parser and tests how a deeply nested value is quoted
    // in a message.
    const Case cases[] = {
        {"a step nested far too deep", with(deep), "nested deeper than 256 at line 1, column 353"},
        {"a step nested to the limit", with(deepest), R"("physicsStep" must be a number of seconds)"},
        {"a long text as the step", with("\"" + std::string(100000, 's') + "\""), "got \"sss"},
        {"a long unknown key", R"({")" + std::string(100000, 'k') + R"(": 1})", "unknown key \"kkk"},
        {"deep ignored collisions",
         with(R"(0.02, "ignoredLayerCollisions": [[)" + std::string(253, '[') + std::string(253, ']') + R"(, 0]])"),
         "unknown layer in \"ignoredLayerCollisions\": [[[["},
        {"a NUL after the object", with("0.02") + std::string(1, '\0'), "a NUL byte at line 1, column"},
    };
    for (const Case& c : cases) {
        Settings s;
        // Loading good settings first gives the name Prison. The bad texts that carry a name use
        // P, so a partly applied load would show.
        ASSERT_TRUE(s.LoadText(kGood, "settings.json").empty());
        auto errors = s.LoadText(c.text, "content/settings.json");
        ASSERT_FALSE(errors.empty()) << c.name;
        EXPECT_TRUE(std::any_of(errors.begin(), errors.end(),
                                [&](const std::string& e) { return e.find(c.error) != std::string::npos; }))
            << c.name << ": " << errors[0];
        // Some inputs are 100000 characters long, so a message that stays under 300 must have
        // shortened the value it quotes.
        for (const std::string& e : errors) EXPECT_LT(e.size(), 300u) << c.name << ": " << e;
        EXPECT_EQ(s.ProductName(), "Prison") << c.name;
    }
}

TEST(SettingsTest, ASettingsFileThatIsNoRegularFileIsAnErrorWithoutWaiting) {
    engine::testing::TempDir dir;
    // Opening a named pipe for reading normally blocks until a writer appears, and none does here.
    // The kind of file has to be found out without such a wait, or the test would hang.
    ASSERT_EQ(::mkfifo(dir.File("settings.json").c_str(), 0600), 0);
    Settings s;
    auto errors = s.Load(dir.File("settings.json"));
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0], dir.File("settings.json") + ": cannot read the file: it is a named pipe, not a regular file");
    // One byte more than 1 MiB, 1048577 in all, is the smallest size over the limit. The spaces
    // hold no JSON, but the single error must be about the size.
    std::ofstream(dir.File("big.json")) << std::string((1 << 20) + 1, ' ');
    errors = s.Load(dir.File("big.json"));
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("over the limit of 1 MiB (1048576 bytes) for the settings"), std::string::npos)
        << errors[0];
}

TEST(SettingsTest, TheProductNameMustBeAPlainFolderName) {
    struct Case {
        const char* name;
        std::string json;  // the JSON string, quotes included
        bool plain;
    };
    // Dots are refused only where the whole name is "." or "..", or where a slash makes it a path;
    // "..game" is an ordinary folder name.
    const Case cases[] = {
        {"letters", R"("Prison")", true},       {"spaces, dots and non-ASCII", R"("My Game v1.2 \u00e9")", true},
        {"dots within", R"("..game")", true},   {"the parent", R"("..")", false},
        {"the folder itself", R"(".")", false}, {"a slash", R"("a/b")", false},
        {"a way up", R"("../../etc")", false},  {"a NUL", R"("Pri\u0000son")", false},
        {"a tab", R"("Pri\tson")", false},      {"a line break", R"("Pri\nson")", false},
        {"DEL", R"("Pri\u007fson")", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Settings s;
        auto errors =
            s.LoadText(R"({"productName": )" + c.json +
                           R"(, "version": "1", "firstScene": "Main", "physicsStep": 0.02, "layers": ["Default"]})",
                       "settings.json");
        if (c.plain) {
            EXPECT_TRUE(errors.empty()) << errors.front();
        } else {
            ASSERT_EQ(errors.size(), 1u);
            EXPECT_NE(errors[0].find("\"productName\" must be a plain folder name"), std::string::npos) << errors[0];
        }
    }
}

TEST(SettingsTest, TheShippedSettingsLoad) {
    Settings s;
    // The path is relative, so the test must run from the folder that contains content.
    auto errors = s.Load("content/settings.json");
    ASSERT_TRUE(errors.empty()) << errors.front();
    EXPECT_FLOAT_EQ(s.PhysicsStep(), 0.02f);
    EXPECT_EQ(s.FirstScene(), "Main");
    // An assert and not an expect: the next line dereferences the optional, so the test has to
    // stop here if it is empty.
    ASSERT_TRUE(s.Get("recordKey"));
    EXPECT_EQ(s.Get("recordKey")->size(), 16u);
}

}  // namespace
