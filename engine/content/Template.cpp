#include "engine/content/Template.h"

#include "engine/content/AssetReference.h"
#include "engine/content/DataAsset.h"
#include "engine/content/detail/Description.h"
#include "engine/core/TypeRegistry.h"

namespace engine {
namespace {

const bool registered = [] {
    TypeBuilder<Template, Object>("Engine.Template").Done();
    TypeBuilder<DataAsset, Object>("Engine.DataAsset").Done();
    TypeBuilder<AssetReference>("Engine.AssetReference").Field("guid", &AssetReference::guid).Done();
    return true;
}();

}  // namespace

Template::Template(std::shared_ptr<const detail::TemplateDesc> desc) : desc_(std::move(desc)) { Name(desc_->name); }

Template::~Template() = default;

const std::string& Template::Address() const { return desc_->address; }

}  // namespace engine
