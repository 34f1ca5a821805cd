#pragma once

#include <initializer_list>
#include <map>
#include <span>
#include <string_view>

namespace Project::Common {

/// The game's physics layers. The values are not engine layer indices: each member stands for the engine
/// layer named exactly like it, resolved through CommonDefine.
enum class Layer { Default = 0, Unit = 1, Item = 2, DrawArea = 3, DrawStartPoint = 4, GoalPoint = 5 };

/// The member's name, which is also the engine layer's name.
std::string_view ToString(Layer layer);

/// Scene names, the stage cap and the lookup from the game's layers to engine layer indices and masks.
class CommonDefine {
public:
    static constexpr std::string_view GameSceneName = "Main";
    static constexpr std::string_view SetupDialogSceneName = "SetupDialog";
    static constexpr std::string_view ApplicationExitConfirmDialogSceneName = "ApplicationExitConfirmDialog";
    static constexpr std::string_view UnableWatchVideoDialogSceneName = "UnableWatchVideoDialog";
    static constexpr int MaxStage = 99999999;

    /// The engine's index of the layer (-1 when the engine has no layer of that name). Each name is
    /// looked up once per process; later renames of engine layers are not seen.
    static int GetLayerIndex(Layer layer);
    /// The mask of the given layers; an unknown layer (index -1) sets bit 31.
    static int GetLayerMask(std::span<const Layer> layers);
    static int GetLayerMask(std::initializer_list<Layer> layers);

private:
    // Filled as layers are first asked for; never cleared.
    static inline std::map<Layer, int> _layerIndexes;
};

}  // namespace Project::Common
