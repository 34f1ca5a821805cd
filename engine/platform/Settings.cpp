#include "engine/platform/Settings.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <array>
#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/Layers.h"
#include "engine/platform/FileIO.h"
#include "engine/platform/PersistentData.h"

namespace engine {
namespace {

using Json = nlohmann::ordered_json;

int LayerIndex(const std::array<std::string, Settings::kLayerCount>& layers, const Json& j) {
    if (j.is_number_integer()) {
        auto v = j.get<int64_t>();
        return v >= 0 && v < Settings::kLayerCount ? static_cast<int>(v) : -1;
    }
    if (j.is_string()) {
        for (int i = 0; i < Settings::kLayerCount; ++i) {
            if (!layers[i].empty() && layers[i] == j.get<std::string>()) return i;
        }
    }
    return -1;
}

/// A name that stays one folder inside its parent and is shown whole.
bool IsPlainFolderName(std::string_view name) {
    if (name == "." || name == "..") return false;
    return std::none_of(name.begin(), name.end(), [](char c) {
        const auto u = static_cast<unsigned char>(c);
        return c == '/' || u < 0x20 || u == 0x7F;
    });
}

}  // namespace

namespace {

struct EngineSettings : EngineService {
    Settings settings;
};

}  // namespace

Settings& Settings::Instance() { return Engine::Current().Service<EngineSettings>().settings; }

std::vector<std::string> Settings::Load(const std::string& path) {
    FileText file = FileIO::ReadAllText(path);
    if (!file) return {path + ": cannot read: " + file.error.message()};
    return LoadText(file.text, path);
}

std::vector<std::string> Settings::LoadText(std::string_view text, const std::string& fileName) {
    std::vector<std::string> errors;
    auto fail = [&](const std::string& message) { errors.push_back(fileName + ": " + message); };
    Json root;
    try {
        root = Json::parse(text.begin(), text.end());
    } catch (const Json::exception& e) {  // parse errors, and numbers out of range
        return {fileName + ": invalid JSON: " + e.what()};
    }
    if (!root.is_object()) return {fileName + ": expected an object at the top"};

    Settings next;
    auto requireString = [&](const char* key, std::string& out) {
        auto it = root.find(key);
        if (it == root.end()) {
            fail(std::string("missing \"") + key + "\"");
        } else if (!it->is_string() || it->get<std::string>().empty()) {
            fail(std::string("\"") + key + "\" must be a non-empty string");
        } else {
            out = it->get<std::string>();
        }
    };
    requireString("productName", next.productName_);
    requireString("version", next.version_);
    requireString("firstScene", next.firstScene_);
    if (!next.productName_.empty() && !IsPlainFolderName(next.productName_)) {
        fail(
            "\"productName\" must be a plain folder name: not \".\" or \"..\", without '/', NUL or control "
            "characters");
    }

    // Seconds in a sane range: a tiny step would never catch up with the clock, a huge one runs no physics.
    // Ranges are checked on the numbers as written, before either becomes a float, so that equal texts compare equal.
    auto seconds = [&](const char* key, double low, double high, float& out, double& exact) {
        auto it = root.find(key);
        if (!it->is_number() || !(it->get<double>() >= low && it->get<double>() <= high)) {
            fail(std::string("\"") + key + "\" must be a number of seconds from " + Json(low).dump() + " to " +
                 Json(high).dump() + ", got " + it->dump());
            return false;
        }
        exact = it->get<double>();
        out = static_cast<float>(exact);
        return true;
    };
    bool stepRead = false;
    double step = 0;
    double frameTime = 0;
    if (root.find("physicsStep") == root.end()) {
        fail("missing \"physicsStep\"");
    } else {
        stepRead = seconds("physicsStep", kMinPhysicsStep, kMaxPhysicsStep, next.physicsStep_, step);
    }
    if (root.find("maximumFrameTime") != root.end()) {
        seconds("maximumFrameTime", stepRead ? step : kMinPhysicsStep, kMaxFrameTimeLimit, next.maximumFrameTime_,
                frameTime);
    } else if (stepRead) {
        next.maximumFrameTime_ = std::max(next.maximumFrameTime_, next.physicsStep_);
    }

    if (auto it = root.find("layers"); it == root.end()) {
        fail("missing \"layers\"");
    } else if (!it->is_array() || it->size() > kLayerCount) {
        fail("\"layers\" must be an array of at most 32 names");
    } else {
        for (size_t i = 0; i < it->size(); ++i) {
            const Json& name = (*it)[i];
            if (!name.is_string()) {
                fail("layer " + std::to_string(i) + " must be a string");
                continue;
            }
            std::string n = name.get<std::string>();
            for (size_t k = 0; k < i && !n.empty(); ++k) {
                if (next.layers_[k] == n) fail("layer name \"" + n + "\" is used twice");
            }
            next.layers_[i] = std::move(n);
        }
        if (next.layers_[0].empty()) fail("layer 0 must have a name");
    }

    next.collide_.fill(0xFFFFFFFFu);
    if (auto it = root.find("ignoredLayerCollisions"); it != root.end()) {
        static const Json none = Json::array();
        if (!it->is_array()) fail("\"ignoredLayerCollisions\" must be an array of layer pairs");
        for (auto& pair : it->is_array() ? *it : none) {
            if (!pair.is_array() || pair.size() != 2) {
                fail("each entry of \"ignoredLayerCollisions\" must be a pair of layers");
                continue;
            }
            int a = LayerIndex(next.layers_, pair[0]);
            int b = LayerIndex(next.layers_, pair[1]);
            if (a < 0 || b < 0) {
                fail("unknown layer in \"ignoredLayerCollisions\": " + pair.dump());
                continue;
            }
            next.collide_[a] &= ~(1u << b);
            next.collide_[b] &= ~(1u << a);
        }
    }

    if (auto it = root.find("values"); it != root.end()) {
        static const Json none = Json::object();
        if (!it->is_object()) fail("\"values\" must be an object");
        for (auto& [key, value] : (it->is_object() ? *it : none).items()) {
            if (value.is_string()) {
                next.values_[key] = value.get<std::string>();
            } else if (value.is_number() || value.is_boolean()) {
                next.values_[key] = value.dump();
            } else {
                fail("value \"" + key + "\" must be a string, number or boolean");
            }
        }
    }

    static constexpr std::array<const char*, 8> known = {
        "productName", "version", "firstScene", "physicsStep", "maximumFrameTime", "layers", "ignoredLayerCollisions",
        "values"};
    for (auto& [key, value] : root.items()) {
        bool ok = false;
        for (const char* k : known) ok = ok || key == k;
        if (!ok) fail("unknown key \"" + key + "\"");
    }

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
        for (int b = a; b < kLayerCount; ++b) Layers::SetCollide(a, b, LayersCollide(a, b));
    }
    if (!productName_.empty()) PersistentData::SetProductName(productName_);
    if (engine) {
        engine->GetClock().fixedDelta = physicsStep_;
        engine->GetClock().maximumDelta = maximumFrameTime_;
    }
}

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
