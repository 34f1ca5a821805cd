#pragma once

#include <memory>
#include <string>

#include "engine/core/Object.h"

namespace engine {

namespace detail {
struct TemplateDesc;
}

/// An object template loaded from content: instantiate it to get a live copy of its tree.
class Template final : public Object {
public:
    explicit Template(std::shared_ptr<const detail::TemplateDesc> desc);
    ~Template() override;

    const char* TypeName() const override { return "Engine.Template"; }
    const std::string& Address() const;
    const detail::TemplateDesc& Description() const { return *desc_; }
    const std::shared_ptr<const detail::TemplateDesc>& SharedDescription() const { return desc_; }

private:
    std::shared_ptr<const detail::TemplateDesc> desc_;
};

}  // namespace engine
