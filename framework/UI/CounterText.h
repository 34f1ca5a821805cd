#pragma once

#include <functional>

#include "engine/core/Component.h"
#include "engine/core/TypeRegistry.h"
#include "engine/math/Color.h"
#include "engine/tween/TweenHandle.h"
#include "foundation/Utility/Counter.h"

namespace engine {
class Material;
class Text;
}  // namespace engine

namespace MyLib::UI {

/// A number label bound to a clamped counter that can count up (or down) to a new value.
class CounterText : public engine::Behaviour {
    ENGINE_TYPE_NAME("MyLib.UI.CounterText")

public:
    void Init(int value, int min, int max);
    /// The counter takes the clamped value and shows it; AnimeValue takes the argument itself.
    void SetValue(int value);
    void AddValue(int value);
    /// Counts linearly from AnimeValue to the new clamped value over duration seconds of game time.
    void AddValueWithAnime(int value, float duration, std::function<void()> onComplete = {});
    virtual void SetText(int value);
    void SetTextColor(const engine::Color& color);
    engine::Material* GetFontMaterial() const;
    void SetFontMaterial(engine::Material* material);

    engine::Text* CountText() const { return _countText.Get(); }
    const MyLib::Utility::Counter& Counter() const { return counter_; }
    int Value() const { return counter_.Value(); }
    int AnimeValue() const { return animeValue_; }
    void AnimeValue(int value) { animeValue_ = value; }

    engine::Ptr<engine::Text> _countText;

private:
    MyLib::Utility::Counter counter_;
    int animeValue_ = 0;
    engine::TweenHandle _tweener;
};

}  // namespace MyLib::UI
