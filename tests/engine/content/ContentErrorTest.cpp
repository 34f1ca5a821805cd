/*
 * Feeds malformed content to the loader, the catalog parser and the content checker, and expects a
 * precise message from each instead of a crash or an exception. A table of bad files drives the
 * main test: the fixture writes each row to a temporary folder and lists it in a catalog there,
 * and the test loads the rows one by one and searches the error text. The checker test reuses
 * those files under a smaller catalog of its own. The catalog parser test works on strings alone
 * and needs no folder.
 */
#include <gtest/gtest.h>

#include "ContentTestSupport.h"
#include "engine/content/ContentCheck.h"

using namespace engine;
using ctest::ContentTest;

namespace {

// One row of the table. Adding a row is enough to add a case, since SetUp and the load test both
// loop over the table.
struct BadFile {
    // Serves as the file name, as the last part of the address and as the trace label, so it must
    // be unique: "BadJson" becomes bad/BadJson.json at the address Bad/BadJson.
    const char* name;
    // Catalog kind, which decides whether the text is read as a template or as a data asset.
    const char* kind;
    // A std::string and not a char pointer, because one row holds a NUL byte that a C string would
    // lose.
    std::string text;
    std::vector<const char*> expected;  // every one must appear in the error
};

// Each malformed file gets its own message naming the file and where in it the problem is.
const std::string kDeep = std::string(100000, '[') + std::string(100000, ']');

// The depth rows sit on both sides of the 256 limit. In DeepField, 6 objects and arrays are open
// after 93 characters, so the 251st bracket makes depth 257, at column 93 + 251 = 344.
// DeepToTheLimit has 8 open and adds 248, exactly 256, so it passes the depth check and fails
// later on the field type. NulAfterTheObject puts its NUL after 15 characters, hence column 16.
// Other rows expect the object path, component type and field, so a message must lead to the exact
// spot.
const BadFile kBadFiles[] = {
    {"BadJson", "template", R"({"objects": [)", {"invalid JSON", "line 1"}},
    {"DeepField",
     "template",
     R"({"objects": [{"name": "A", "components": [{"type": "Tests.Content.Unit", "fields": {"_rows": )" + kDeep +
         "}}]}]}",
     {"arrays and objects nested deeper than 256 at line 1, column 344"}},
    {"DeepToTheLimit",
     "template",
     R"({"objects": [{"name": "A", "components": [{"type": "Tests.Content.Unit", "fields": {"_rows": [{"_id": )" +
         std::string(248, '[') + std::string(248, ']') + "}]}}]}]}",
     {"._rows[0]._id: expected a 32-bit integer, got an array"}},
    {"DeepDataField",
     "dataAsset",
     R"({"type": "Tests.Content.Params", "fields": {"_prefab": )" + kDeep + "}}",
     {"nested deeper than 256"}},
    {"NulAfterTheObject", "template", std::string(R"({"objects": []})") + '\0', {"a NUL byte at line 1, column 16"}},
    {"HugeNumber", "template", R"({"objects": [{"name": "A", "layer": 1e309}]})", {"invalid JSON", "number overflow"}},
    {"NotAnObject", "template", R"([1, 2])", {"expected an object with \"objects\""}},
    {"UnknownType",
     "template",
     R"({"objects": [{"name": "Root", "children": [{"name": "Arm",
        "components": [{"type": "Tests.Content.Nope"}]}]}]})",
     {"Root/Arm: unknown component type \"Tests.Content.Nope\""}},
    {"NotAComponent",
     "template",
     R"({"objects": [{"name": "Root", "components": [{"type": "Tests.Content.Row"}]}]})",
     {"Root: \"Tests.Content.Row\" is not a component type"}},
    {"UnknownField",
     "template",
     R"({"objects": [{"name": "Root", "children": [{"name": "Arm",
        "components": [{"type": "Tests.Content.Unit", "fields": {"_nope": 1}}]}]}]})",
     {"Root/Arm <Tests.Content.Unit>: unknown field \"_nope\" on Tests.Content.Unit"}},
    {"WrongKind",
     "template",
     R"({"objects": [{"name": "Root",
        "components": [{"type": "Tests.Content.Unit", "fields": {"_speed": "fast"}}]}]})",
     {"Root <Tests.Content.Unit>._speed: expected a number in the float range (at most 3.4028235e+38 either way), got "
      "a string"}},
    {"WrongKindInList",
     "template",
     R"({"objects": [{"name": "Root",
        "components": [{"type": "Tests.Content.Unit", "fields": {"_rows": [{"_id": 1}, {"_id": 1.5}]}}]}]})",
     {"Root <Tests.Content.Unit>._rows[1]._id: expected a 32-bit integer, got a number with a fraction (1.5)"}},
    {"OutOfRange",
     "template",
     R"({"objects": [{"name": "Root",
        "components": [{"type": "Tests.Content.Unit", "fields": {"_count": 3000000000}}]}]})",
     {"._count: expected a 32-bit integer"}},
    {"BadEnum",
     "template",
     R"({"objects": [{"name": "Root",
        "components": [{"type": "Tests.Content.Unit", "fields": {"_mode": "Fly"}}]}]})",
     {"._mode: \"Fly\" is not a member of Tests.Content.Mode"}},
    {"DanglingRef",
     "template",
     R"({"objects": [{"name": "Root",
        "components": [{"type": "Tests.Content.Unit", "fields": {"_buddy": {"ref": 99}}}]}]})",
     {"Root <Tests.Content.Unit>._buddy: dangling reference: no id 99 in this file"}},
    {"RefOfWrongType",
     "template",
     R"({"objects": [{"name": "Root", "components": [
        {"id": 2, "type": "Tests.Content.Marker"},
        {"type": "Tests.Content.Unit", "fields": {"_buddy": {"ref": 2}}}]}]})",
     {"reference 2 is a Tests.Content.Marker, but the field holds Tests.Content.Unit"}},
    {"MissingAsset",
     "template",
     R"({"objects": [{"name": "Root",
        "components": [{"type": "Tests.Content.Unit", "fields": {"_params": {"asset": "Params/Nope"}}}]}]})",
     {"Root <Tests.Content.Unit>._params: missing address \"Params/Nope\""}},
    {"MissingTemplate",
     "template",
     R"({"objects": [{"name": "Root", "children": [{"template": "Units/Nope"}]}]})",
     {"Root/Units/Nope: missing address \"Units/Nope\""}},
    {"SceneAsAsset",
     "template",
     R"({"objects": [{"name": "Root", "children": [{"template": "Main"}]}]})",
     {"\"Main\" is a scene, not a template"}},
    {"UnknownLayer",
     "template",
     R"({"objects": [{"name": "Root", "layer": "Lava"}]})",
     {"Root: unknown layer \"Lava\""}},
    {"EntryNotAnObject",
     "template",
     R"({"objects": [{"name": "Root", "children": [{"name": "A"}, 3]}]})",
     {"Root: an object entry must be a JSON object, got the number 3"}},
    {"ComponentsNotAnArray",
     "template",
     R"({"objects": [{"name": "Root", "components": {"type": "Tests.Content.Unit"}}]})",
     {"Root: \"components\" must be an array, got an object"}},
    {"ComponentsOnAnInstance",
     "template",
     R"({"objects": [{"name": "Root", "children": [
        {"components": [], "template": "Units/Prisoner.prefab", "name": "P"}]}]})",
     {"Root/P: unknown key \"components\" in a template instance"}},
    {"TooDeep",
     "template",
     R"({"objects": [{"children": [{"children": [{"children": [{"children": [{"children": [{"children": [{"children": [{"children": [{"children": [{"children": [{"children": [{"children": [{"children": [{"children": [{"children": [{"children": [{"children": [{"children": [{"children": [{"children": [{"children": [{"children": [{"children": [{"children": [{"children": [{"children": [{"children": [{"children": [{"children": [{"children": [{"children": [{"children": [{"children": [{"children": [{"children": [{"children": [{"children": [{"children": [{"children": [{"children": [{"children": [{"children": [{"children": [{"children": [{"children": [{"children": [{"children": [{"children": [{"children": [{"children": [{"children": [{"children": [{"children": [{"children": [{"children": [{"children": [{"children": [{"children": [{"children": [{"children": [{"children": [{"children": [{"children": [{"children": [{"children": [{"children": [{"children": [{"children": [{"children": [{"children": [{"name": "Bottom"}]}]}]}]}]}]}]}]}]}]}]}]}]}]}]}]}]}]}]}]}]}]}]}]}]}]}]}]}]}]}]}]}]}]}]}]}]}]}]}]}]}]}]}]}]}]}]}]}]}]}]}]}]}]}]}]}]}]}]}]}]}]}]}]}]}]}]}]}]}]}]})",
     {"objects are nested too deeply"}},
    {"UnknownKey",
     "template",
     R"({"objects": [{"name": "Root", "colour": "red"}]})",
     {"Root: unknown key \"colour\" in an object"}},
    {"TwoRoots",
     "template",
     R"({"objects": [{"name": "A"}, {"name": "B"}]})",
     {"a template must have exactly one root object, this one has 2"}},
    {"DuplicateId",
     "template",
     R"({"objects": [{"id": 1, "name": "A", "children": [{"id": 1, "name": "B"}]}]})",
     {"A/B: id 1 is used twice"}},
    {"DanglingOverride",
     "template",
     R"({"objects": [{"name": "Root", "children": [
        {"template": "Units/Prisoner.prefab", "name": "P", "overrides": {"42": {"name": "X"}}}]}]})",
     {"Root/P overrides 42: dangling override: template \"Units/Prisoner.prefab\" has no id 42"}},
    {"BadListener",
     "template",
     R"({"objects": [{"id": 1, "name": "Root", "components": [
        {"type": "Tests.Content.Unit", "fields": {"_onHit": [{"target": {"ref": 1}, "method": "Fly"}]}}]}]})",
     {"._onHit[0]: reference 1 has no method \"Fly\""}},
    {"Cycle",
     "template",
     R"({"objects": [{"name": "Root", "children": [{"template": "Bad/CycleB"}]}]})",
     {"templates include each other: \"Bad/Cycle\" -> \"Bad/CycleB\" -> \"Bad/Cycle\""}},
    {"DataUnknownType",
     "dataAsset",
     R"({"type": "Tests.Content.Nothing", "fields": {}})",
     {"unknown data asset type \"Tests.Content.Nothing\""}},
    {"DataNotDataAsset",
     "dataAsset",
     R"({"type": "Tests.Content.Unit", "fields": {}})",
     {"\"Tests.Content.Unit\" is not a data asset type"}},
    {"DataLocalRef",
     "dataAsset",
     R"({"type": "Tests.Content.Params", "fields": {"_prefab": {"ref": 1}}})",
     {"Tests.Content.Params._prefab: {\"ref\": ...} names objects of a scene or template"}},
    {"DataWrongAssetType",
     "dataAsset",
     R"({"type": "Tests.Content.Params", "fields": {"_prefab": {"asset": "Params/Unit.asset"}}})",
     {"asset \"Params/Unit.asset\" is a Tests.Content.Params, but the field holds Engine.Template"}},
};

// Gives each test its own temporary content folder, holding all the bad files plus the few good
// ones they refer to.
class ContentErrorTest : public ContentTest {
protected:
    void SetUp() override {
        ContentTest::SetUp();
        // The JSON is left open here: the loop appends entries, each starting with its own comma,
        // and the closing brackets are added when the file is written. The good entries are
        // targets for rows that misuse something that exists, such as a scene used as a template.
        // Bad/CycleB is listed here and not in the table because it is only the other half of the
        // Cycle row.
        std::string catalog = R"({"assets": [
            {"address": "Units/Prisoner.prefab", "file": "prisoner.json", "kind": "template"},
            {"address": "Params/Unit.asset", "file": "unit.json", "kind": "dataAsset"},
            {"address": "Main", "file": "main.json", "kind": "scene"},
            {"address": "Bad/CycleB", "file": "cycleb.json", "kind": "template"})";
        for (const BadFile& f : kBadFiles) {
            catalog += ",\n{\"address\": \"Bad/" + std::string(f.name) + "\", \"file\": \"bad/" + f.name +
                       ".json\", \"kind\": \"" + f.kind + "\"}";
            // Written byte for byte from the string, including any NUL, next to the matching
            // catalog entry made just above.
            dir.Write(std::string("bad/") + f.name + ".json", f.text);
        }
        dir.Write("catalog.json", catalog + "]}");
        // The two fixtures are copied to the lower-case names used in the catalog above. This
        // overload of copy_file throws if the source is missing or the target exists, which would
        // fail the test in SetUp.
        std::filesystem::copy_file(ctest::kFixtures + "/Units/Prisoner.json", dir.Dir() + "/prisoner.json");
        std::filesystem::copy_file(ctest::kFixtures + "/Params/Unit.json", dir.Dir() + "/unit.json");
        dir.Write("main.json", R"({"objects": []})");
        // Points back at Bad/Cycle, whose own text includes Bad/CycleB, so loading either one
        // comes round to itself.
        dir.Write("cycleb.json", R"({"objects": [{"name": "B", "children": [{"template": "Bad/Cycle"}]}]})");
    }

    ctest::TempContent dir;
};

TEST_F(ContentErrorTest, MalformedFiles_FailToLoadWithTheirOwnMessages) {
    // Mounting succeeds although nearly every listed file is broken: it reports problems of the
    // catalog, and the files' own errors appear when they are loaded.
    auto mountErrors = Content::Mount(dir.Dir());
    // The streamed message is evaluated only when the assertion fails, so front() is never called
    // on an empty list.
    ASSERT_TRUE(mountErrors.empty()) << mountErrors.front();

    for (const BadFile& f : kBadFiles) {
        SCOPED_TRACE(f.name);
        AssetHandle h = Content::Load(std::string("Bad/") + f.name);
        // Waiting finishes the load without running a frame, and a failed load gives null here.
        EXPECT_EQ(h.WaitForCompletion(), nullptr);
        EXPECT_EQ(h.Status(), LoadStatus::Failed);
        const std::string& error = h.Error();
        // The file blamed must be the one that was asked for. In the Cycle row that is
        // bad/Cycle.json, not the cycleb.json it passes through.
        EXPECT_NE(error.find(dir.Dir() + "/bad/" + f.name + ".json: "), std::string::npos) << error;
        for (const char* e : f.expected) EXPECT_NE(error.find(e), std::string::npos) << error;
        // A failed handle is released like any other; the count after the loop relies on it.
        h.Release();
    }
    // Some rows refer to good assets such as Params/Unit.asset, so a count above zero could mean
    // that a failed load kept a dependency.
    EXPECT_EQ(Content::AssetsInMemory(), 0) << "failed loads hold nothing once released";
}

// Parses strings directly, without a fixture or files on disk. The cases cover empty and cut-off
// text, a number that overflows, entries and lists of the wrong type, nesting past the limit and a
// trailing NUL.
TEST(CatalogTest, MalformedCatalogTextGivesErrorsNotExceptions) {
    // The last case passes its length, 14 characters plus the NUL. Without the 15 the string would
    // end before the NUL, the very byte being tested.
    for (const std::string& text :
         {std::string(), std::string("{"), std::string("[1e309]"), std::string(R"({"assets": [1, {"address": 2}]})"),
          std::string(R"({"assets": {}})"), R"({"assets": )" + kDeep + "}", std::string("{\"assets\": []}\0", 15)}) {
        std::vector<std::string> errors;
        Catalog c = Catalog::Parse(text, "dir", "dir/catalog.json", errors);
        EXPECT_FALSE(errors.empty()) << text;
        // A catalog with errors comes back with no entries, so callers never get a half-read one.
        EXPECT_TRUE(c.Entries().empty()) << text;
        // Searching backwards from position 0 can match only at the start, so this tests that the
        // message begins with the catalog's path.
        EXPECT_EQ(errors[0].rfind("dir/catalog.json: ", 0), 0u) << errors[0];
    }
}

// Unlike a load, which stops at the asset asked for, the check goes through the whole catalog and
// gathers what it finds. The folder is passed in directly and is not mounted first.
TEST_F(ContentErrorTest, CheckContent_ReportsEveryProblem) {
    std::string catalog = R"({"assets": [
        {"address": "Units/Prisoner.prefab", "file": "prisoner.json", "kind": "template"},
        {"address": "Params/Unit.asset", "file": "unit.json", "kind": "dataAsset"},
        {"address": "Main", "file": "main.json", "kind": "scene"},
        {"address": "Broken", "file": "bad/BadJson.json", "kind": "scene"},
        {"address": "Gone", "file": "nothing-here.json", "kind": "template"},
        {"address": "Unknown", "file": "bad/UnknownType.json", "kind": "template"}]})";
    // Replaces the long catalog from SetUp, but the bad files written there stay and are reused.
    // Three good entries come first, then three that fail in different ways: broken JSON, no such
    // file and an unknown component type.
    dir.Write("catalog.json", catalog);
    ContentCheckReport report = CheckContent(dir.Dir());
    // Counts every entry listed, the broken ones included.
    EXPECT_EQ(report.entries, 6);
    // Fatal on purpose, as the lines below index the list. Problems come in catalog order, one for
    // each broken entry.
    ASSERT_EQ(report.problems.size(), 3u);
    EXPECT_NE(report.problems[0].find("invalid JSON"), std::string::npos);
    EXPECT_NE(report.problems[1].find("nothing-here.json: cannot open the file"), std::string::npos);
    EXPECT_NE(report.problems[2].find("unknown component type"), std::string::npos);

    // The counterpart to the broken folder: the shared fixtures must give no problems.
    EXPECT_TRUE(CheckContent(ctest::kFixtures).problems.empty());
}

}  // namespace
