#pragma once

namespace Project::Common {

/// Stops time while a game dialog is open. The scale before the first pause is kept in the director's
/// time-scale manager; only the last dialog to go restores it, so two dialogs opened back to back do not
/// leave the game stopped at the scale the second one saw. The count belongs to the current engine.
class DialogTimePause {
public:
    static void Pause();
    /// Restores the kept scale once no paused dialog is left; a call without a pause does nothing.
    static void Restore();
    static int PausedDialogs();
};

}  // namespace Project::Common
