/*
 * Holds each engine's screen state: the window's size, the rendering size, the safe area and the
 * orientation. Sizes reported by the window enter through SetSize, which carries the rendering
 * size and safe area along and then fits the orientation to the new shape. Changes asked for by
 * the game, such as a turn or full screen, go out to the window through the registered handler.
 * The rendering size either copies the window or, after SetResolution, keeps its share of it.
 */
#include "engine/platform/Screen.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"

namespace engine {
namespace {

struct ScreenState : EngineService {
    int windowWidth = Screen::kDefaultWidth;
    int windowHeight = Screen::kDefaultHeight;
    int width = Screen::kDefaultWidth;
    int height = Screen::kDefaultHeight;
    // True while the rendering size was set apart from the window's; SetSize then scales it
    // instead of copying the window's size.
    bool explicitResolution = false;
    bool fullScreen = false;
    float dpi = 96.f;
    bool hasSafeArea = false;
    Rect safeArea;  // in rendering pixels
    ScreenOrientation current = ScreenOrientation::Portrait;
    ScreenOrientation requested = ScreenOrientation::Portrait;
    bool autoPortrait = true;
    bool autoPortraitUpsideDown = true;
    bool autoLandscapeLeft = true;
    bool autoLandscapeRight = true;
    std::function<void(const ScreenWindowRequest&)> handler;
};

ScreenState& State() { return Engine::Current().Service<ScreenState>(); }

bool IsPortrait(ScreenOrientation o) {
    return o == ScreenOrientation::Portrait || o == ScreenOrientation::PortraitUpsideDown;
}
bool IsLandscape(ScreenOrientation o) {
    return o == ScreenOrientation::LandscapeLeft || o == ScreenOrientation::LandscapeRight;
}

// Changes the orientation only when it disagrees with the window's shape, so PortraitUpsideDown
// survives a resize that stays portrait. A square window counts as landscape.
void FollowShape(ScreenState& s) {
    bool portraitShaped = s.windowWidth < s.windowHeight;
    if (portraitShaped && !IsPortrait(s.current)) s.current = ScreenOrientation::Portrait;
    if (!portraitShaped && !IsLandscape(s.current)) s.current = ScreenOrientation::LandscapeLeft;
}

void Resize(ScreenState& s, int width, int height) {
    // The scale needs the old size, so the safe area is adjusted before width and height are
    // overwritten. Going from 540 x 960 to 270 x 480 turns the area (0, 40, 540, 880) into (0, 20,
    // 270, 440).
    if (s.hasSafeArea && (width != s.width || height != s.height)) {
        double sx = static_cast<double>(width) / s.width;
        double sy = static_cast<double>(height) / s.height;
        Rect& a = s.safeArea;
        a = Rect(static_cast<float>(a.x * sx), static_cast<float>(a.y * sy), static_cast<float>(a.width * sx),
                 static_cast<float>(a.height * sy));
    }
    s.width = width;
    s.height = height;
}

void Request(ScreenState& s) {
    // Without a handler the request is dropped; it is not kept for a handler set later.
    if (s.handler) s.handler(ScreenWindowRequest{s.windowWidth, s.windowHeight, s.fullScreen});
}

}  // namespace

int Screen::Width() { return State().width; }
int Screen::Height() { return State().height; }

Rect Screen::SafeArea() {
    auto& s = State();
    // Built from the current size at each call, so an unset safe area follows every resize.
    if (!s.hasSafeArea) return {0.f, 0.f, static_cast<float>(s.width), static_cast<float>(s.height)};
    return s.safeArea;
}

float Screen::Dpi() { return State().dpi; }
bool Screen::FullScreen() { return State().fullScreen; }
ScreenOrientation Screen::Orientation() { return State().current; }
ScreenOrientation Screen::RequestedOrientation() { return State().requested; }

void Screen::Orientation(ScreenOrientation orientation) {
    auto& s = State();
    if (orientation == ScreenOrientation::Unknown) {
        Log::Warning("Screen orientation Unknown cannot be set; the orientation stays as it is.");
        return;
    }
    s.requested = orientation;
    // Automatic rotation is only noted as the request; the current orientation and the window stay
    // as they are.
    if (orientation == ScreenOrientation::AutoRotation) return;
    bool portraitShaped = s.windowWidth < s.windowHeight;
    if (IsPortrait(orientation) != portraitShaped) {
        // The swapped size is applied before the request, because Request sends the stored window
        // size. A 540 x 960 window asked for landscape becomes 960 x 540 here, and the handler is
        // then told that size.
        SetSize(s.windowHeight, s.windowWidth);
        Request(s);
    }
    // Needed even after SetSize, whose shape check can only pick Portrait or LandscapeLeft; a
    // request for LandscapeRight would otherwise end as LandscapeLeft.
    s.current = orientation;
}

bool Screen::AutorotateToPortrait() { return State().autoPortrait; }
void Screen::AutorotateToPortrait(bool value) { State().autoPortrait = value; }
bool Screen::AutorotateToPortraitUpsideDown() { return State().autoPortraitUpsideDown; }
void Screen::AutorotateToPortraitUpsideDown(bool value) { State().autoPortraitUpsideDown = value; }
bool Screen::AutorotateToLandscapeLeft() { return State().autoLandscapeLeft; }
void Screen::AutorotateToLandscapeLeft(bool value) { State().autoLandscapeLeft = value; }
bool Screen::AutorotateToLandscapeRight() { return State().autoLandscapeRight; }
void Screen::AutorotateToLandscapeRight(bool value) { State().autoLandscapeRight = value; }

void Screen::SetResolution(int width, int height, bool fullScreen) {
    if (width <= 0 || height <= 0) {
        Log::Error("Screen.SetResolution: " + std::to_string(width) + " x " + std::to_string(height) +
                   " is not a resolution; the screen keeps " + std::to_string(Width()) + " x " +
                   std::to_string(Height()) + ".");
        return;
    }
    auto& s = State();
    Resize(s, width, height);
    // Choosing exactly the window's size makes the rendering size follow the window again.
    s.explicitResolution = width != s.windowWidth || height != s.windowHeight;
    // The window hears only of a change in full screen; a new resolution alone sends no request.
    if (fullScreen != s.fullScreen) {
        s.fullScreen = fullScreen;
        Request(s);
    }
}

int Screen::WindowWidth() { return State().windowWidth; }
int Screen::WindowHeight() { return State().windowHeight; }

void Screen::SetSize(int windowWidth, int windowHeight) {
    // A minimised window reports nothing useful; the last real size stays.
    if (windowWidth <= 0 || windowHeight <= 0) return;
    auto& s = State();
    if (s.explicitResolution) {
        // Each axis keeps its own share, taken from the old window size before it is replaced
        // below. With 270 x 480 in a 540 x 960 window both shares are 0.5, so a 1080 x 1920 window
        // renders at 540 x 960.
        double shareX = static_cast<double>(s.width) / s.windowWidth;
        double shareY = static_cast<double>(s.height) / s.windowHeight;
        // The minimum of 1 stops a small window from rounding the size to 0, which Resize would
        // later divide by.
        Resize(s, std::max(1, static_cast<int>(std::lround(windowWidth * shareX))),
               std::max(1, static_cast<int>(std::lround(windowHeight * shareY))));
    } else {
        Resize(s, windowWidth, windowHeight);
    }
    s.windowWidth = windowWidth;
    s.windowHeight = windowHeight;
    // Must follow the two assignments, as it judges the shape by the stored window size.
    FollowShape(s);
}

void Screen::SetSafeArea(const Rect& area) {
    auto& s = State();
    auto w = static_cast<float>(s.width);
    auto h = static_cast<float>(s.height);
    // Clips the area to the screen: on 540 x 960, (-10, 40, 560, 960) becomes (0, 40, 540, 920).
    // An area wholly outside ends with no positive width or height and is refused below.
    Rect clipped = Rect::MinMaxRect(std::max(area.XMin(), 0.f), std::max(area.YMin(), 0.f), std::min(area.XMax(), w),
                                    std::min(area.YMax(), h));
    if (clipped.width <= 0 || clipped.height <= 0) {
        Log::Error("Screen safe area (" + std::to_string(area.x) + ", " + std::to_string(area.y) + ", " +
                   std::to_string(area.width) + ", " + std::to_string(area.height) +
                   ") lies outside the screen; the safe area is unchanged.");
        return;
    }
    s.hasSafeArea = true;
    s.safeArea = clipped;
}

// The old rectangle stays stored, but it is neither returned nor scaled while the flag is off.
void Screen::ResetSafeArea() { State().hasSafeArea = false; }

void Screen::SetWindowRequestHandler(std::function<void(const ScreenWindowRequest&)> handler) {
    State().handler = std::move(handler);
}

}  // namespace engine
