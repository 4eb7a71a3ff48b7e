/*
 * Keeps scenes, bots and operations in maps keyed by name, where lookups return pointers or
 * references into the stored entries rather than copies.
 */
#include "engine/core/scene_registry.h"

namespace engine {

void SceneRegistry::Add(std::string name, Builder builder, std::vector<std::string> buildTable) {
    // Adding a name again replaces both its builder and its table.
    scenes_[std::move(name)] = Entry{std::move(builder), std::move(buildTable)};
}

// Null for an unknown name; adding other scenes leaves the pointer valid.
const SceneRegistry::Builder* SceneRegistry::FindBuilder(std::string_view name) const {
    auto found = scenes_.find(name);
    return found == scenes_.end() ? nullptr : &found->second.builder;
}

const std::vector<std::string>& SceneRegistry::TableOf(std::string_view name) const {
    auto found = scenes_.find(name);
    // An unknown scene and one added without a table both fall back to the pack's.
    if (found == scenes_.end() || found->second.table.empty()) return packTable_;
    return found->second.table;
}

std::vector<std::string> SceneRegistry::Names() const {
    std::vector<std::string> names;
    // Names come out in the map's sorted order, not the order of adding.
    for (const auto& [name, entry] : scenes_) names.push_back(name);
    return names;
}

const SceneRegistry::BotFactory* SceneRegistry::FindBot(std::string_view scene) const {
    auto found = bots_.find(scene);
    return found == bots_.end() ? nullptr : &found->second;
}

const SceneRegistry::Operation* SceneRegistry::FindOperation(std::string_view name) const {
    auto found = operations_.find(name);
    return found == operations_.end() ? nullptr : &found->second;
}

}  // namespace engine
