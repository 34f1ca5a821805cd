/*
 * Turns settings text into a fresh Settings object and moves it into place only when no step
 * reported a problem. Load reads the file and hands its text to LoadText, where a SettingsReader
 * walks the parsed root and gathers errors instead of stopping at the first. Layer names have to
 * be read before the ignored pairs, which may refer to them by name. Apply is a separate step that
 * pushes the loaded values into the layer table, the product name and the engine clock.
 */
#include "engine/platform/Settings.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <array>
#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/Layers.h"
#include "engine/core/OutsideJson.h"
#include "engine/platform/FileIO.h"
#include "engine/platform/PersistentData.h"

namespace engine {
namespace {

using Json = nlohmann::ordered_json;

// Resolves a layer given by index or by name, or returns -1. Index 31 is accepted and 32 is not;
// 3.0 is neither an integer nor a string here, so it gives -1.
int LayerIndex(const std::array<std::string, Settings::kLayerCount>& layers, const Json& j) {
    if (j.is_number_integer()) {
        auto v = j.get<int64_t>();
        // An unsigned value above the int64_t maximum turns negative in the conversion and so is
        // refused as well.
        return v >= 0 && v < Settings::kLayerCount ? static_cast<int>(v) : -1;
    }
    if (j.is_string()) {
        for (int i = 0; i < Settings::kLayerCount; ++i) {
            // Unnamed slots are skipped, so an empty string in the file never matches one.
            if (!layers[i].empty() && layers[i] == j.get<std::string>()) return i;
        }
    }
    return -1;
}

/// A name that stays one folder inside its parent and is shown whole.
bool IsPlainFolderName(std::string_view name) {
    if (name == "." || name == "..") return false;
    return std::none_of(name.begin(), name.end(), [](char c) {
        // Bytes of non-ASCII UTF-8 characters are 0x80 and above; where char is signed they would
        // be negative and count as below 0x20 without this cast.
        const auto u = static_cast<unsigned char>(c);
        return c == '/' || u < 0x20 || u == 0x7F;
    });
}

/// The steps of reading a parsed settings object; each problem is added to the list, naming the file.
class SettingsReader {
public:
    SettingsReader(const Json& root, const std::string& fileName, std::vector<std::string>& errors)
        : root_(root), fileName_(fileName), errors_(errors) {}

    void Fail(const std::string& message) { errors_.push_back(fileName_ + ": " + message); }

    // On failure out keeps its value, which is empty in the Settings that LoadText fills, so the
    // later folder name check is skipped and one mistake is not reported twice.
    void RequireString(const char* key, std::string& out) {
        auto it = root_.find(key);
        if (it == root_.end()) {
            Fail(std::string("missing \"") + key + "\"");
        } else if (!it->is_string() || it->get<std::string>().empty()) {
            Fail(std::string("\"") + key + "\" must be a non-empty string");
        } else {
            out = it->get<std::string>();
        }
    }

    void Times(float& physicsStep, float& maximumFrameTime) {
        bool stepRead = false;
        double step = 0;
        double frameTime = 0;
        if (root_.find("physicsStep") == root_.end()) {
            Fail("missing \"physicsStep\"");
        } else {
            stepRead = Seconds("physicsStep", Settings::kMinPhysicsStep, Settings::kMaxPhysicsStep, physicsStep, step);
        }
        if (root_.find("maximumFrameTime") != root_.end()) {
            // The frame time may not be shorter than one step. The step is compared as a double:
            // with both written as 0.1 the check passes, while 0.1f is slightly above 0.1 and
            // would refuse it. Without a valid step, the smallest permitted step serves as the
            // lower bound.
            Seconds("maximumFrameTime", stepRead ? step : Settings::kMinPhysicsStep, Settings::kMaxFrameTimeLimit,
                    maximumFrameTime, frameTime);
        } else if (stepRead) {
            maximumFrameTime = std::max(maximumFrameTime, physicsStep);
        }
    }

    void Layers(std::array<std::string, Settings::kLayerCount>& layers) {
        auto it = root_.find("layers");
        if (it == root_.end()) {
            Fail("missing \"layers\"");
            return;
        }
        if (!it->is_array() || it->size() > Settings::kLayerCount) {
            Fail("\"layers\" must be an array of at most 32 names");
            return;
        }
        for (size_t i = 0; i < it->size(); ++i) {
            const Json& name = (*it)[i];
            if (!name.is_string()) {
                Fail("layer " + std::to_string(i) + " must be a string");
                // The slot stays empty, so later names keep their positions as indices.
                continue;
            }
            std::string n = name.get<std::string>();
            for (size_t k = 0; k < i && !n.empty(); ++k) {
                if (layers[k] == n) Fail("layer name \"" + json::Brief(n) + "\" is used twice");
            }
            layers[i] = std::move(n);
        }
        // Also catches an empty array, which leaves every slot unnamed.
        if (layers[0].empty()) Fail("layer 0 must have a name");
    }

    void IgnoredCollisions(const std::array<std::string, Settings::kLayerCount>& layers,
                           std::array<uint32_t, Settings::kLayerCount>& collide) {
        // Bit b of collide[a] says whether layers a and b collide. All bits start set, so an
        // absent key means that every pair collides.
        collide.fill(0xFFFFFFFFu);
        auto it = root_.find("ignoredLayerCollisions");
        if (it == root_.end()) return;
        if (!it->is_array()) {
            Fail("\"ignoredLayerCollisions\" must be an array of layer pairs");
            return;
        }
        for (const Json& pair : *it) {
            if (!pair.is_array() || pair.size() != 2) {
                Fail("each entry of \"ignoredLayerCollisions\" must be a pair of layers");
                continue;
            }
            int a = LayerIndex(layers, pair[0]);
            int b = LayerIndex(layers, pair[1]);
            if (a < 0 || b < 0) {
                Fail("unknown layer in \"ignoredLayerCollisions\": " + json::BriefValue(pair));
                continue;
            }
            // Both rows change so that the matrix stays symmetric. The pair [1, 3] clears bit 3 of
            // row 1, giving 0xFFFFFFF7, and bit 1 of row 3, giving 0xFFFFFFFD. A pair of equal
            // layers clears one bit on the diagonal.
            collide[a] &= ~(1u << b);
            collide[b] &= ~(1u << a);
        }
    }

    void Values(std::map<std::string, std::string, std::less<>>& values) {
        auto it = root_.find("values");
        if (it == root_.end()) return;
        if (!it->is_object()) {
            Fail("\"values\" must be an object");
            return;
        }
        for (auto& [key, value] : it->items()) {
            if (value.is_string()) {
                values[key] = value.get<std::string>();
            } else if (value.is_number() || value.is_boolean()) {
                // The text comes from the parsed number, not from the file's spelling: 1.50 is
                // stored as "1.5".
                values[key] = value.dump();
            } else {
                Fail("value \"" + json::Brief(key) + "\" must be a string, number or boolean");
            }
        }
    }

    // Reports a misspelt optional key, which would otherwise be ignored silently. A new setting
    // has to be added to this list as well as read.
    void UnknownKeys() {
        static constexpr std::array<const char*, 8> known = {"productName",
                                                             "version",
                                                             "firstScene",
                                                             "physicsStep",
                                                             "maximumFrameTime",
                                                             "layers",
                                                             "ignoredLayerCollisions",
                                                             "values"};
        for (auto& [key, value] : root_.items()) {
            bool ok = false;
            for (const char* k : known) ok = ok || key == k;
            if (!ok) Fail("unknown key \"" + json::Brief(key) + "\"");
        }
    }

private:
    // Seconds in a sane range: a tiny step would never catch up with the clock, a huge one runs no physics.
    // Ranges are checked on the numbers as written, before either becomes a float, so that equal texts compare equal.
    bool Seconds(const char* key, double low, double high, float& out, double& exact) {
        // The key must be present, since the iterator is used without a check; Times looks it up
        // first. On failure neither out nor exact is written.
        auto it = root_.find(key);
        if (!it->is_number() || !(it->get<double>() >= low && it->get<double>() <= high)) {
            Fail(std::string("\"") + key + "\" must be a number of seconds from " + Json(low).dump() + " to " +
                 Json(high).dump() + ", got " + json::BriefValue(*it));
            return false;
        }
        exact = it->get<double>();
        out = static_cast<float>(exact);
        return true;
    }

    const Json& root_;
    const std::string& fileName_;
    std::vector<std::string>& errors_;
};

}  // namespace

namespace {

struct EngineSettings : EngineService {
    Settings settings;
};

}  // namespace

Settings& Settings::Instance() { return Engine::Current().Service<EngineSettings>().settings; }

std::vector<std::string> Settings::Load(const std::string& path) {
    FileText file = FileIO::ReadAllText(path, FileKind::Settings);
    if (!file) return {path + ": " + file.Problem()};
    return LoadText(file.text, path);
}

std::vector<std::string> Settings::LoadText(std::string_view text, const std::string& fileName) {
    Json root;
    if (std::string problem = json::Parse(text, root); !problem.empty()) return {fileName + ": " + problem};
    if (!root.is_object()) return {fileName + ": expected an object at the top"};

    std::vector<std::string> errors;
    SettingsReader read(root, fileName, errors);
    // Starts from the defaults, so keys absent from this text do not inherit values of an earlier
    // load.
    Settings next;
    read.RequireString("productName", next.productName_);
    read.RequireString("version", next.version_);
    read.RequireString("firstScene", next.firstScene_);
    if (!next.productName_.empty() && !IsPlainFolderName(next.productName_)) {
        read.Fail(
            "\"productName\" must be a plain folder name: not \".\" or \"..\", without '/', NUL or control "
            "characters");
    }
    read.Times(next.physicsStep_, next.maximumFrameTime_);
    read.Layers(next.layers_);
    read.IgnoredCollisions(next.layers_, next.collide_);
    read.Values(next.values_);
    read.UnknownKeys();
    if (!errors.empty()) return errors;
    next.loaded_ = true;
    *this = std::move(next);
    return {};
}

void Settings::Apply(Engine* engine) const {
    if (!loaded_) return;
    Layers::ResetToDefaults();
    for (int i = 0; i < kLayerCount; ++i) Layers::SetName(i, layers_[i]);
    for (int a = 0; a < kLayerCount; ++a) {
        // The matrix is symmetric, so pairs with b >= a are enough: 32 * 33 / 2 = 528 calls, the
        // diagonal included.
        for (int b = a; b < kLayerCount; ++b) Layers::SetCollide(a, b, LayersCollide(a, b));
    }
    if (!productName_.empty()) PersistentData::SetProductName(productName_);
    if (engine) {
        engine->GetClock().fixedDelta = physicsStep_;
        engine->GetClock().maximumDelta = maximumFrameTime_;
    }
}

// Indices outside 0 to 31 collide with nothing; the check also keeps the shift below the width of
// the 32-bit row.
bool Settings::LayersCollide(int a, int b) const {
    if (a < 0 || b < 0 || a >= kLayerCount || b >= kLayerCount) return false;
    return (collide_[a] >> b) & 1u;
}

std::optional<std::string> Settings::Get(std::string_view key) const {
    auto it = values_.find(key);
    if (it == values_.end()) return std::nullopt;
    return it->second;
}

}  // namespace engine
