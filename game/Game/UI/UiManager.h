#pragma once

#include "engine/core/Component.h"
#include "engine/core/TypeRegistry.h"

namespace engine {
class Camera;
class Canvas;
class RectTransform;
class Text;
}  // namespace engine

namespace MyLib::UI {
class AnimationButton;
class InputPanel;
class ScreenFade;
}  // namespace MyLib::UI

namespace Project::Game::UI {

class GameResult;

/// The game screen of the scene "Main": the fade cover, the touch area for drawing, the settings button, the
/// stage label and the result panel.
class UiManager : public engine::Behaviour {
    ENGINE_TYPE_NAME("Project.Game.UI.UiManager")

public:
    engine::Camera* UICamera() const { return _uiCamera.Get(); }
    engine::Canvas* ScreenFadeCanvas() const { return _screenFadeCanvas.Get(); }
    engine::RectTransform* ScreenFadeCanvasRect() const { return screenFadeCanvasRect_.Get(); }
    MyLib::UI::ScreenFade* Fade() const { return _fade.Get(); }
    MyLib::UI::InputPanel* InputPanel() const { return _inputPanel.Get(); }

    /// After the stage and the units: wires the input panel, hides the result panel and shows the stage number.
    void Init();
    void UpdateMain() {}
    /// The goal: no more drawing input, the result panel shows.
    void OpenResult();
    void OnClickSetupButton();

    engine::Ptr<engine::Camera> _uiCamera;
    engine::Ptr<engine::Canvas> _screenFadeCanvas;
    engine::Ptr<MyLib::UI::ScreenFade> _fade;
    engine::Ptr<MyLib::UI::InputPanel> _inputPanel;
    engine::Ptr<MyLib::UI::AnimationButton> _setupButton;
    engine::Ptr<GameResult> _resultSuccess;
    engine::Ptr<engine::Text> _stageNumberText;

private:
    engine::Ptr<engine::RectTransform> screenFadeCanvasRect_;
};

}  // namespace Project::Game::UI
