/*
 * Answers lookups by name or C++ type, with null for what is not registered, and builds components
 * from their ClassInfo. Both maps lead to the same ClassInfo, which the name map owns.
 */
#include "platform/scene/Registry.h"

#include "platform/scene/RectTransform.h"

namespace pr {

const FieldT<Component>* ClassInfo::field(const std::string& n) const {
    for (const auto& f : fields)
        if (f.name == n) return &f;
    return nullptr;
}

const MethodInfo* ClassInfo::method(const std::string& n) const {
    for (const auto& m : methods)
        if (m.name == n) return &m;
    return nullptr;
}

const ClassInfo* Registry::find(const std::string& name) const {
    auto it = byName_.find(name);
    return it == byName_.end() ? nullptr : it->second.get();
}

const ClassInfo* Registry::find(std::type_index type) const {
    auto it = byType_.find(type);
    return it == byType_.end() ? nullptr : it->second;
}

std::shared_ptr<Component> Registry::create(const ClassInfo& info) const {
    std::shared_ptr<Component> c = info.make();
    // The component points into the registry, so the registry has to outlive it.
    c->info_ = &info;
    c->classId_ = info.id;
    // Gives Ref members their field names; property and inspect entries carry no init.
    for (const auto& f : info.fields)
        if (f.init) f.init(*c);
    return c;
}

std::vector<std::string> Registry::classNames() const {
    std::vector<std::string> out;
    for (const auto& [name, info] : byName_) out.push_back(name);
    return out;
}

void Registry::resetClassState() const {
    for (const auto& [name, info] : byName_)
        for (const auto& reset : info->classStateResets) reset();
}

}  // namespace pr
