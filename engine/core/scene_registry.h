#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Bot;
class Component;
class Scene;

// The scenes the build knows, each made by code that plays the role of a scene editor, and the
// build tables that map build indices to scene names.
//
// The pack's table is the launcher's; a mini-game may bring a table of its own, which is in force
// while one of its scenes runs, so that the fixed indices its code loads lead where its player
// expects (a restart replays the same mini-game).
class SceneRegistry {
public:
    using Builder = std::function<void(Scene&)>;
    // Runs a public operation of a component; false when the component is not of the operation's
    // class. The optional integer is the argument a control passes.
    using Operation = std::function<bool(Component&, std::optional<int>)>;

    void Add(std::string name, Builder builder, std::vector<std::string> buildTable = {});
    void SetPackTable(std::vector<std::string> names) { packTable_ = std::move(names); }
    // Runs after every scene's builder, before the scene's set-up: what every scene of the build
    // gets (the pack's back button).
    void SetFinisher(Builder finisher) { finisher_ = std::move(finisher); }
    const Builder& Finisher() const { return finisher_; }

    const Builder* FindBuilder(std::string_view name) const;
    // The build table in force while the named scene runs.
    const std::vector<std::string>& TableOf(std::string_view name) const;
    const std::vector<std::string>& PackTable() const { return packTable_; }
    std::vector<std::string> Names() const;

    // Public operations by "Class.Operation", as controls and scripts name them.
    template <class T>
    void AddOperation(std::string name, void (T::*operation)());
    template <class T>
    void AddOperation(std::string name, void (T::*operation)(int));
    const Operation* FindOperation(std::string_view name) const;

    // The bot that plays a scene by itself, for autoplay (see engine/bot.h).
    using BotFactory = std::function<std::unique_ptr<Bot>()>;
    void AddBot(std::string scene, BotFactory factory) { bots_[std::move(scene)] = std::move(factory); }
    const BotFactory* FindBot(std::string_view scene) const;

private:
    struct Entry {
        Builder builder;
        std::vector<std::string> table;
    };
    std::map<std::string, Entry, std::less<>> scenes_;
    std::vector<std::string> packTable_;
    Builder finisher_;
    std::map<std::string, Operation, std::less<>> operations_;
    std::map<std::string, BotFactory, std::less<>> bots_;
};

template <class T>
void SceneRegistry::AddOperation(std::string name, void (T::*operation)()) {
    operations_[std::move(name)] = [operation](Component& component, std::optional<int>) {
        T* target = dynamic_cast<T*>(&component);
        if (target) (target->*operation)();
        return target != nullptr;
    };
}

template <class T>
void SceneRegistry::AddOperation(std::string name, void (T::*operation)(int)) {
    operations_[std::move(name)] = [operation](Component& component, std::optional<int> argument) {
        T* target = dynamic_cast<T*>(&component);
        if (target) (target->*operation)(argument.value_or(0));
        return target != nullptr;
    };
}

}  // namespace engine
