/*
 * Registers the director type with its resource loader field and creates the stores it owns.
 */
#include "game/Common/Director.h"

#include "game/Common/Utility/GameResourceLoader.h"

namespace Project::Common {
namespace {

const bool kRegistered = engine::TypeBuilder<Director, engine::Behaviour>("Project.Common.Director")
                             .Field("_gameResources", &Director::_gameResources)
                             .Done();

}  // namespace

// The accessors dereference these four unchecked, so each must exist from construction on. The
// sound front starts empty.
Director::Director()
    : masterData_(std::make_unique<MasterDataStore>()),
      saveData_(std::make_unique<SaveDataStore>()),
      tempData_(std::make_unique<TemporaryDataStore>()),
      timeScale_(std::make_unique<TimeScaleManager>()) {}

Director::~Director() = default;

}  // namespace Project::Common
