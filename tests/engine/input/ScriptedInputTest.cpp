/*
 * Checks how JSON input scripts turn into a flat list of timed steps, and how unusable ones are
 * refused. Accepted scripts are read back through Steps(), where one JSON entry can stand for
 * several steps, so list positions and entry numbers drift apart. Refused ones must throw
 * ScriptedInputError with a text that tells the user where the trouble lies, counting entries from
 * 0. Nothing is played here; only parsing, loading and their limits are tested.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "engine/input/ScriptedInput.h"
#include "engine/testing/TempDir.h"

namespace engine {
namespace {

TEST(ScriptedInputTest, ParsesEveryKindOfStep) {
    auto script = ScriptedInput::Parse(R"({"steps": [
        {"frame": 2, "press": [100, 200]},
        {"frame": 3, "move": [120.5, 200]},
        {"frame": 5, "release": [120, 200], "button": 1},
        {"time": 1.5, "key": "Escape"},
        {"frame": 6, "press": [1, 2], "finger": 3},
        {"frame": 7, "keyDown": "Space"},
        {"frame": 8, "orientation": "FaceDown"},
        {"frame": 9, "drag": {"from": [0, 0], "to": [30, 0], "over": 3}}
    ]})");
    const auto& steps = script.Steps();
    ASSERT_EQ(steps.size(), 12u);  // the key adds down and up, the drag a press, two moves and a release
    EXPECT_EQ(steps[0].event->type, InputEvent::Type::PointerDown);
    EXPECT_EQ(steps[0].event->position, Vector2(100, 200));
    EXPECT_EQ(steps[0].at, 2);
    EXPECT_EQ(steps[1].event->position.x, 120.5f);
    // The button number travels in the event's id, the same field that carries the finger for
    // touches.
    EXPECT_EQ(steps[2].event->id, 1);
    EXPECT_EQ(steps[3].unit, ScriptedInput::Unit::Seconds);
    EXPECT_EQ(steps[3].at, 1.5);
    EXPECT_EQ(steps[3].event->key, KeyCode::Escape);
    // The "key" entry fills positions 3 and 4, so each entry after it sits one place later than
    // its number in the script.
    EXPECT_EQ(steps[4].event->type, InputEvent::Type::KeyUp);
    EXPECT_EQ(steps[5].event->type, InputEvent::Type::TouchBegan);
    EXPECT_EQ(steps[5].event->id, 3);
    EXPECT_EQ(steps[6].event->key, KeyCode::Space);
    // An orientation step carries its value in a field of its own instead of in an event.
    EXPECT_EQ(steps[7].orientation, DeviceOrientation::FaceDown);
    // The drag fills positions 8 to 11: press at frame 9, moves to (10, 0) at frame 10 and (20, 0)
    // at frame 11, release at (30, 0) at frame 12.
    EXPECT_EQ(steps[9].event->position, Vector2(10, 0));
    EXPECT_EQ(steps[9].at, 10);
    EXPECT_EQ(steps[11].event->type, InputEvent::Type::PointerUp);
    EXPECT_EQ(steps[11].event->position, Vector2(30, 0));
    EXPECT_EQ(steps[11].at, 12);
}

TEST(ScriptedInputTest, ABareListOfStepsIsAccepted) {
    EXPECT_EQ(ScriptedInput::Parse(R"([{"frame": 0, "key": "A"}])").Steps().size(), 2u);
}

TEST(ScriptedInputTest, MalformedScriptsAreRefusedNamingTheStep) {
    struct Case {
        const char* json;
        // A fragment that the error text must contain, not the whole text.
        const char* message;
    };
    // Several rows sit right at a limit. 2147483648 is one more than a signed 32-bit integer
    // holds, 1e39 fits a double but not a float, and 1e400 is too large even for a double, so the
    // JSON stage already refuses it. 216001 frames is one past an hour at 60 frames a second.
    const Case cases[] = {
        {"{", "invalid JSON"},
        {R"({"moves": []})", "expected \"steps\""},
        {R"({"steps": 3})", "must be a list"},
        {R"([{"press": [1, 2]}])", "step 0: give either \"frame\" or \"time\""},
        {R"([{"frame": 1, "time": 2, "press": [1, 2]}])", "give either"},
        {R"([{"frame": -1, "press": [1, 2]}])", "\"frame\" must be a whole number"},
        {R"([{"frame": 1.5, "press": [1, 2]}])", "\"frame\" must be a whole number"},
        {R"([{"time": -1, "press": [1, 2]}])", "\"time\" must be"},
        {R"([{"frame": 0, "key": "A"}, {"frame": 1, "press": [1]}])", "step 1: \"press\" must be a point"},
        {R"([{"frame": 1, "press": [1, 2], "move": [1, 2]}])", "exactly one of"},
        {R"([{"frame": 1}])", "exactly one of"},
        {R"([{"frame": 1, "key": "Enter"}])", "unknown key \"Enter\""},
        {R"([{"frame": 1, "orientation": "Sideways"}])", "unknown device orientation"},
        {R"([{"frame": 1, "press": [1, 2], "button": 3}])", "\"button\" must be 0, 1 or 2"},
        {R"([{"frame": 1, "drag": {"from": [1, 2], "to": [3, 4]}}])", "\"drag\" must be an object"},
        {R"([7])", "step 0: must be an object"},
        {R"([{"frame": 1e400, "press": [1, 2]}])", "invalid JSON: number overflow"},
        {R"([{"frame": 2147483648, "press": [1, 2]}])",
         "step 0: \"frame\" must be a whole number from 0 to 2147483647, got 2147483648"},
        {R"([{"frame": 18446744073709551615, "press": [1, 2]}])", "from 0 to 2147483647"},
        {R"([{"frame": 1, "press": [1e39, 2]}])", "step 0: \"press\" is out of range"},
        {R"([{"frame": 1, "press": [1, 2], "finger": 1e10}])", "\"finger\" must be a whole number from 0"},
        {R"([{"frame": 1, "drag": {"from": [0, 0], "to": [1, 1], "over": 5, "moves": 100001}}])",
         "step 0: \"moves\" must be a whole number from 1 to 100000, got 100001"},
        {R"([{"frame": 1, "drag": {"from": [0, 0], "to": [1, 1], "over": 5, "moves": 1e300}}])", "from 1 to 100000"},
        {R"([{"frame": 1, "drag": {"from": [0, 0], "to": [1, 1], "over": 216001}}])",
         "\"over\" must be from 0 to 216000 frames (an hour), got 216001"},
        {R"([{"time": 1, "drag": {"from": [0, 0], "to": [1, 1], "over": 1e300}}])", "from 0 to 3600 seconds"},
        {R"([{"time": 1, "drag": {"from": [0, 0], "to": [1, 1], "over": -0.5}}])", "\"over\" must be from 0"},
    };
    for (const auto& c : cases) {
        try {
            // The second argument names the source and must come back at the front of the error
            // text.
            ScriptedInput::Parse(c.json, "taps.json");
            // ADD_FAILURE records the failure without leaving the test, so the remaining rows
            // still run.
            ADD_FAILURE() << "accepted: " << c.json;
        } catch (const ScriptedInputError& e) {
            std::string message = e.what();
            EXPECT_NE(message.find("taps.json: "), std::string::npos) << message;
            EXPECT_NE(message.find(c.message), std::string::npos) << c.json << " -> " << message;
        }
    }
}

TEST(ScriptedInputTest, HostileScriptsAreRefusedWithAShortMessage) {
    // A parser that recurses for each bracket could run out of stack on this, so the depth has to
    // be limited while reading.
    const std::string deep = std::string(100000, '[') + std::string(100000, ']');
    // Inside the list and the step object these 254 levels make exactly 256, the deepest nesting
    // allowed. Such a script passes the depth limit and is refused for its value instead. With the
    // longer string, the bracket that opens level 257 stands at column 21 + 255 = 276.
    const std::string deepest = std::string(254, '[') + std::string(254, ']');
    struct Case {
        // A std::string and not a char pointer, since one row contains a NUL byte that would end a
        // C string early.
        std::string json;
        const char* message;
    };
    const Case cases[] = {
        {R"([{"frame": )" + deep + R"(, "press": [1, 2]}])", "taps.json: arrays and objects nested deeper than 256"},
        {R"([{"frame": 1, "key": )" + deep + "}]", "nested deeper than 256 at line 1, column 276"},
        {R"([{"frame": 1, "key": )" + deepest + "}]", "step 0: unknown key [[[["},
        {R"([{"frame": 1, "key": ")" + std::string(100000, 'K') + R"("}])", "step 0: unknown key \"KKKK"},
        {R"([{"frame": )" + deepest + R"(, "press": [1, 2]}])", "\"frame\" must be a whole number"},
        {R"([{"frame": 1, "orientation": ")" + std::string(100000, 'o') + R"("}])", "unknown device orientation"},
        {R"([{"frame": 1, "press": [1, 2]}])" + std::string(1, '\0') + "]", "a NUL byte at line 1, column 32"},
    };
    for (const auto& c : cases) {
        try {
            ScriptedInput::Parse(c.json, "taps.json");
            ADD_FAILURE() << "accepted: " << c.json.substr(0, 80);
        } catch (const ScriptedInputError& e) {
            std::string message = e.what();
            EXPECT_NE(message.find(c.message), std::string::npos) << message;
            // The offending value may be 100000 characters long, so the message must quote only
            // its beginning.
            EXPECT_LT(message.size(), 300u) << message;
        }
    }
}

TEST(ScriptedInputTest, AScriptThatIsNoRegularFileIsAnErrorWithoutWaiting) {
    engine::testing::TempDir dir;
    // Opening a pipe for reading normally blocks until a writer appears, and none ever does here,
    // so the loader has to find out the file's kind without waiting.
    ASSERT_EQ(::mkfifo(dir.File("taps.json").c_str(), 0600), 0);
    // Reading this device never reaches an end. The link also shows that the target's kind counts,
    // not the link's own.
    std::filesystem::create_symlink("/dev/zero", dir.File("zero.json"));
    for (const char* name : {"taps.json", "zero.json"}) {
        try {
            ScriptedInput::LoadFromFile(dir.File(name));
            ADD_FAILURE() << "read " << name;
        } catch (const ScriptedInputError& e) {
            // The fragment stops before the kind of file, which differs between the two.
            EXPECT_NE(std::string(e.what()).find(dir.File(name) +
                                                 ": cannot read the input script: cannot read the file: it is a "),
                      std::string::npos)
                << e.what();
        }
    }
}

TEST(ScriptedInputTest, AScriptThatExpandsPastAMillionStepsIsRefused) {
    // A drag of 100000 moves becomes 100001 steps: the press, 99999 moves and the release, which
    // counts as the last move.
    const std::string drag = R"({"frame": 0, "drag": {"from": [0, 0], "to": [1, 1], "over": 9, "moves": 100000}})";
    std::string many = "[" + drag;
    for (int i = 1; i < 9; ++i) many += "," + drag;
    // Nine drags make 900009 steps and are accepted. A tenth, entry number 9, would bring the
    // total to 1000010, past the limit of a million.
    EXPECT_EQ(ScriptedInput::Parse(many + "]").Steps().size(), 9u * 100001u);
    try {
        ScriptedInput::Parse(many + "," + drag + "]", "many.json");
        ADD_FAILURE() << "accepted";
    } catch (const ScriptedInputError& e) {
        EXPECT_NE(std::string(e.what()).find("many.json: step 9: the script expands to more than 1000000 input steps"),
                  std::string::npos)
            << e.what();
    }
}

TEST(ScriptedInputTest, LoadsFromAFileAndNamesAMissingOne) {
    // The leading colons matter: within namespace engine, a plain testing:: would find
    // engine::testing, whose TempDir is a class and not gtest's function.
    std::string path = ::testing::TempDir() + "script.json";
    // The temporary stream is closed at the end of this statement, so the text is on disk before
    // it is loaded.
    std::ofstream(path) << R"({"steps": [{"frame": 1, "press": [3, 4]}]})";
    EXPECT_EQ(ScriptedInput::LoadFromFile(path).Steps().size(), 1u);
    EXPECT_THROW(ScriptedInput::LoadFromFile(path + ".missing"), ScriptedInputError);
}

}  // namespace
}  // namespace engine
