/*
 * Checks how animation clips and animator controllers are read from JSON, from files, inline text
 * and the content loaders. Good input is checked through the parsed asset. Bad input must yield no
 * asset and an error that names both the source and the spot that failed. Tables of small broken
 * documents cover the failure cases, and the last test goes through the loader registered for a
 * catalog kind.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/animation/AnimationClip.h"
#include "engine/animation/AnimatorController.h"
#include "engine/animation/detail/AnimationJson.h"
#include "engine/content/ContentLoaders.h"
#include "engine/platform/FileIO.h"
#include "tests/engine/animation/AnimationTestTypes.h"

namespace engine::testing {
namespace {

using ::testing::HasSubstr;

TEST(AnimationClipContentTest, ReadsCurvesEventsAndLength) {
    auto r = AnimationClip::FromFile(FixturePath("run.clip.json"));
    ASSERT_TRUE(r) << r.error;
    const AnimationClip& clip = *r.asset;
    EXPECT_EQ(clip.Name(), "run");
    EXPECT_FLOAT_EQ(clip.Length(), 2.f);
    EXPECT_TRUE(clip.Loop());
    ASSERT_EQ(clip.Curves().size(), 2u);
    EXPECT_EQ(clip.Curves()[1].path, "Body");
    EXPECT_FLOAT_EQ(clip.Curves()[0].curve.Evaluate(0.5f), 1.f);  // linear keys
    ASSERT_EQ(clip.Events().size(), 1u);
    EXPECT_EQ(clip.Events()[0]->stringParameter, "left");

    // No length is given, so it is derived: the last key is at 0.75 and the event at 1.25, and the
    // later one wins.
    auto implicit = AnimationClip::FromJson(R"({"curves": [{"property": "localScale.x", "keys": [[0, 1], [0.75, 2]]}],
                                                "events": [{"time": 1.25, "function": "End"}]})",
                                            "inline");
    ASSERT_TRUE(implicit) << implicit.error;
    EXPECT_FLOAT_EQ(implicit.asset->Length(), 1.25f);  // the last key or event
}

TEST(AnimationClipContentTest, BadClipsAreRejectedWithWhereAndWhy) {
    // Pairs a broken document with a fragment its error must contain. The fragment mostly names
    // the element at fault, so the reported path is tested along with the reason.
    struct Case {
        const char* text;
        const char* error;
    };
    // The first two rows separate text that is not JSON from valid JSON of the wrong shape. The
    // key time row repeats time 0, and the error points at keys[1], the second of the pair. The
    // event row gives 1.5 where an integer is needed.
    const Case cases[] = {
        {"{\"curves\": [", "malformed JSON"},
        {"[]", "must be a JSON object"},
        {R"({"curves": [{"keys": [[0, 1]]}]})", "curves[0]: needs a \"property\""},
        {R"({"curves": [{"property": "localPosition.x", "keys": [[0, 1], [0, 2]]}]})", "keys[1]: key times"},
        {R"({"curves": [{"property": "localPosition.x", "keys": [[0, "a"]]}]})", "keys[0]: expected a number"},
        {R"({"events": [{"time": 1}]})", "events[0]: needs a \"function\""},
        {R"({"events": [{"function": "F", "time": 0, "int": 1.5}]})", "events[0].int"},
        {R"({"length": -1})", "length"},
    };
    for (const auto& c : cases) {
        auto r = AnimationClip::FromJson(c.text, "bad.clip.json");
        EXPECT_FALSE(r) << c.text;
        EXPECT_THAT(r.error, HasSubstr("bad.clip.json")) << c.text;
        EXPECT_THAT(r.error, HasSubstr(c.error)) << c.text;
    }
    // A file that cannot be opened is reported through the same error field as a parse failure.
    EXPECT_THAT(AnimationClip::FromFile("no/such/file.json").error, HasSubstr("cannot open the file"));
}

TEST(AnimatorControllerContentTest, ReadsLayersStatesHashesAndBehaviours) {
    auto r = AnimatorController::FromFile(FixturePath("locomotion.controller.json"));
    ASSERT_TRUE(r) << r.error;
    const auto& c = *r.asset;
    ASSERT_EQ(c.Layers().size(), 2u);
    const auto& base = c.Layers()[0];
    // The default state is stored as an index into the layer's states, not as a name.
    EXPECT_EQ(base.states[base.defaultState].name, "Idle");
    // The full path hash covers the layer name, a dot and the state name, so equal state names in
    // different layers hash differently.
    EXPECT_EQ(base.states[1].fullPathHash, AnimationHash("Base Layer.Run"));
    EXPECT_EQ(base.states[2].clip->Length(), 0.5f);  // inline clip
    // Looping is held per state: this one is off, while state 0 takes its setting from its clip.
    EXPECT_FALSE(base.states[2].loop);
    EXPECT_TRUE(base.states[0].loop);  // from the clip
    ASSERT_EQ(base.states[0].behaviours.size(), 1u);
    EXPECT_EQ(base.states[0].behaviours[0].type->fullName, "Tests.RecordingBehaviour");
    EXPECT_EQ(c.Clips().size(), 3u);
    EXPECT_EQ(c.Parameters()[1].type, AnimatorParameterType::Trigger);
}

TEST(AnimatorControllerContentTest, BadControllersAreRejectedWithWhereAndWhy) {
    // Puts a list of states, and optionally of parameters, into an otherwise valid controller with
    // one layer, so the fragment is the only thing wrong. Without a second argument no parameters
    // exist, which the "unknown parameter P" row relies on.
    auto wrap = [](const std::string& states, const std::string& params = "[]") {
        return "{\"parameters\": " + params + ", \"layers\": [{\"name\": \"L\", \"states\": " + states + "}]}";
    };
    struct Case {
        // A std::string, because wrap builds most of these texts at run time and the table has to
        // own them.
        std::string text;
        const char* error;
    };
    // The rows go from structure to detail: layers and states, then transitions and their
    // conditions, parameter types, behaviours and their fields, and clips. A transition with
    // neither an exit time nor a condition is refused. "If" is refused on a Float parameter. The
    // value 3e9 is a whole number but exceeds the 32-bit maximum of 2147483647.
    const Case cases[] = {
        {"{\"layers\": []}", "at least one layer"},
        {wrap("[]"), "at least one state"},
        {wrap(R"([{"name": "A"}, {"name": "A"}])"), "duplicate state A"},
        {wrap(R"([{"name": "A", "transitions": [{"to": "B", "hasExitTime": true}]}])"), "no state B"},
        {wrap(R"([{"name": "A", "transitions": [{"to": "A"}]}])"), "needs an exit time"},
        {wrap(R"([{"name": "A", "transitions": [{"to": "A", "conditions": [{"parameter": "P"}]}]}])"),
         "unknown parameter P"},
        {wrap(R"([{"name": "A", "transitions": [{"to": "A", "conditions": [{"parameter": "P", "mode": "If"}]}]}])",
              R"([{"name": "P", "type": "Float"}])"),
         "If does not apply"},
        {wrap("[{\"name\": \"A\"}]", R"([{"name": "P", "type": "Vector"}])"), "parameters[0].type"},
        {wrap(R"([{"name": "A", "behaviours": [{"type": "Tests.Nothing"}]}])"), "unknown type Tests.Nothing"},
        {wrap(R"([{"name": "A", "behaviours": [{"type": "Tests.StepReceiver"}]}])"), "not a state-machine behaviour"},
        {wrap(R"([{"name": "A", "behaviours": [{"type": "Tests.RecordingBehaviour", "fields": {"lable": "x"}}]}])"),
         "unknown field \"lable\""},
        // Behaviour fields are read by the content reader, with its type and range checks.
        {wrap(R"([{"name": "A", "behaviours": [{"type": "Tests.RecordingBehaviour", "fields": {"label": 5}}]}])"),
         "label: expected a string, got the number 5"},
        {wrap(R"([{"name": "A", "behaviours": [{"type": "Tests.RecordingBehaviour", "fields": {"updates": 3e9}}]}])"),
         "updates: expected a 32-bit integer"},
        {wrap(R"([{"name": "A", "clip": "missing.clip.json"}])"), "clip 'missing.clip.json'"},
        {wrap(R"([{"name": "A", "clip": {"curves": 3}}])"), "curves: expected a list"},
    };
    AnimatorController::LoadOptions options;
    // Resolves references into a folder that does not exist, so the row naming a clip file fails
    // in the resolver and its error must come back through the controller.
    options.resolveClip = [](const std::string& ref) { return AnimationClip::FromFile("nowhere/" + ref); };
    for (const auto& c : cases) {
        auto r = AnimatorController::FromJson(c.text, "bad.controller.json", options);
        EXPECT_FALSE(r) << c.text;
        EXPECT_THAT(r.error, HasSubstr("bad.controller.json")) << c.text;
        EXPECT_THAT(r.error, HasSubstr(c.error)) << c.text;
    }
}

TEST(AnimationContentLoadersTest, CatalogKindsReadControllersWithClipsBesideThem) {
    // Loaders are looked up by the kind string used in catalogs, and the result may be null.
    const ContentLoaders::Loader* loader = ContentLoaders::Find("animatorController");
    ASSERT_NE(loader, nullptr);
    ASSERT_NE(ContentLoaders::Find("animationClip"), nullptr);
    // The address and the file path differ on purpose of the check below: the controller is named
    // "locomotion" after its file, not "Hero" after its address.
    std::string address = "Units/Hero", path = FixturePath("locomotion.controller.json");
    FileText file = FileIO::ReadAllText(path, FileKind::ContentText);
    ASSERT_TRUE(file) << file.Problem();
    AssetLoadResult r = (*loader)(AssetSource{address, path, file.text});
    ASSERT_TRUE(r.asset) << r.error;
    // The loader returns a general asset pointer, so the cast also proves that the right type was
    // built.
    auto* controller = dynamic_cast<AnimatorController*>(r.asset.get());
    ASSERT_NE(controller, nullptr);
    EXPECT_EQ(controller->Name(), "locomotion");
    // The same count as when the file is read directly, so the loader found the clips that the
    // controller refers to.
    EXPECT_EQ(controller->Clips().size(), 3u);

    std::string broken = "{";
    // The path is still valid here, so the failure shows that the loader parses the text it is
    // handed and does not read the file again.
    EXPECT_THAT((*loader)(AssetSource{address, path, broken}).error, HasSubstr("malformed JSON"));
}

}  // namespace
}  // namespace engine::testing
