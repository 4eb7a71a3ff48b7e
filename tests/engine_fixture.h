/*
 * Runs an engine on scenes that a test builds with lambdas. The constructor registers "main",
 * AddScene adds others, and Start creates the engine and loads one; before Start, `engine` is null
 * and Frames, scene and time must not be called.
 */
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/engine.h"

// A small world for engine tests: an engine with one or more scenes built by lambdas.
struct TestWorld {
    engine::SceneRegistry registry;
    std::unique_ptr<engine::Engine> engine;
    std::vector<std::string> logLines;

    explicit TestWorld(std::function<void(engine::Scene&)> build, std::vector<std::string> table = {"main"}) {
        registry.Add("main", std::move(build));
        registry.SetPackTable(std::move(table));
    }

    void AddScene(const std::string& name, std::function<void(engine::Scene&)> build) {
        registry.Add(name, std::move(build));
    }

    engine::Scene& Start(const std::string& name = "main") {
        engine = std::make_unique<engine::Engine>(registry);
        // The sink is set before the scene loads, so messages from loading are caught too. Errors
        // get an "error: " prefix; other levels are stored bare.
        engine->log().SetSink([this](engine::LogLevel level, std::string_view message) {
            logLines.push_back((level == engine::LogLevel::Error ? "error: " : "") + std::string(message));
        });
        engine->LoadSceneNow(name);
        return *engine->activeScene();
    }

    void Frames(int count, float dt = 1.0f / 60.0f) {
        for (int i = 0; i < count; ++i) engine->RunFrame(dt);
    }

    engine::Scene& scene() { return *engine->activeScene(); }
    engine::Time& time() { return engine->time(); }
};
