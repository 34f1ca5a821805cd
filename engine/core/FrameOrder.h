#pragma once

namespace engine {

/// Points of the frame where modules above the core plug in their work, in frame order.
enum class FrameHook {
    Input,              // sample pointer and keys, window events
    Loads,              // finished content and scene loads call back
    PhysicsPhase,       // each physics step, after behaviours' PhysicsStep: routines, tasks, timers, tweens
    PhysicsSimulate,    // each physics step: the simulation
    PhysicsCallbacks,   // each physics step: contact and trigger callbacks
    AfterUpdate,        // after behaviours' Update: routines, tasks, tweens of the update phase
    Animate,            // animators
    AfterLateUpdate,    // after behaviours' LateUpdate: late tweens, camera brain, late tasks
    Render,             // cameras, canvases, GUI overlay
    EndOfFrame,         // end-of-frame routines, capture, end-of-frame observables
    AfterDestroyFlush,  // requested scene swaps
};

/// One place in the frame: a hook, and the order within it (lower runs first).
struct FramePoint {
    FrameHook hook;
    int order;
};

/// Every place where a module runs its work in the frame, in the order it runs. The engine's own steps
/// (clocks, behaviours' Start, PhysicsStep, Update and LateUpdate, the destroy flush) sit between the hooks
/// where the comments mark them.
namespace frame {

// Clocks advance.
// 2. Input.
inline constexpr FramePoint kTestInput{FrameHook::Input, -100};    // a test's scripted input of the frame
inline constexpr FramePoint kWindowEvents{FrameHook::Input, -50};  // window events: focus, pause, resize
inline constexpr FramePoint kInputSample{FrameHook::Input, 0};     // pointer, keys, orientation
inline constexpr FramePoint kAudioEnds{FrameHook::Input, 10};      // sounds that ended, before behaviours see them
inline constexpr FramePoint kUiLayout{FrameHook::Input, 1000};     // rectangles fit the screen of the frame
// 3. Loads.
inline constexpr FramePoint kContentLoads{FrameHook::Loads, 0};
// 4. Start of behaviours. 5. Each physics step: behaviours' PhysicsStep, then:
inline constexpr FramePoint kPhysicsTasks{FrameHook::PhysicsPhase, -200};
inline constexpr FramePoint kPhysicsRoutines{FrameHook::PhysicsPhase, -100};
inline constexpr FramePoint kPhysicsTweens{FrameHook::PhysicsPhase, 0};
inline constexpr FramePoint kPhysicsSimulate{FrameHook::PhysicsSimulate, 0};
inline constexpr FramePoint kPhysicsCallbacks{FrameHook::PhysicsCallbacks, 0};
// 6. Behaviours' Update, then:
inline constexpr FramePoint kUpdateRoutines{FrameHook::AfterUpdate, -200};
inline constexpr FramePoint kUpdateTasks{FrameHook::AfterUpdate, -100};
inline constexpr FramePoint kUpdateTweens{FrameHook::AfterUpdate, 0};
inline constexpr FramePoint kUpdateObservables{FrameHook::AfterUpdate, 50};
inline constexpr FramePoint kUiFades{FrameHook::AfterUpdate, 500};
// 7. Animators.
inline constexpr FramePoint kAnimators{FrameHook::Animate, 0};
// 8. Behaviours' LateUpdate, then:
inline constexpr FramePoint kLateTweens{FrameHook::AfterLateUpdate, 0};
inline constexpr FramePoint kCameraBrain{FrameHook::AfterLateUpdate, 50};
inline constexpr FramePoint kLateRoutines{FrameHook::AfterLateUpdate, 90};
inline constexpr FramePoint kLateTasks{FrameHook::AfterLateUpdate, 100};
// 9. Rendering: cameras by depth, then the overlays in their own order.
inline constexpr FramePoint kRender{FrameHook::Render, 0};
inline constexpr int kCanvasOverlay = 0;
inline constexpr int kGuiOverlay = 1000;
// 10. End of frame.
inline constexpr FramePoint kEndOfFrameRoutines{FrameHook::EndOfFrame, -100};
inline constexpr FramePoint kEndOfFrameTasks{FrameHook::EndOfFrame, -90};
inline constexpr FramePoint kEndOfFrameObservables{FrameHook::EndOfFrame, 0};
inline constexpr FramePoint kPublisherSdk{FrameHook::EndOfFrame, 10};  // ready listeners
inline constexpr FramePoint kPresent{FrameHook::EndOfFrame, 100};      // captures, then the picture is shown
// 11. Deferred destruction is flushed, then:
inline constexpr FramePoint kAssetReleases{FrameHook::AfterDestroyFlush, 0};  // loads let go at the frame end
inline constexpr FramePoint kSettleWaits{FrameHook::AfterDestroyFlush, 100};  // waits of lost owners end

}  // namespace frame
}  // namespace engine
