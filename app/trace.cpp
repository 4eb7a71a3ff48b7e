#include "app/trace.h"

#include "app/json.h"
#include "engine/engine.h"
#include "engine/renderers.h"
#include "engine/ui.h"

namespace app {

namespace {

std::string Vector(const engine::Vector3& v) {
    return "[" + JsonNumber(v.x) + "," + JsonNumber(v.y) + "," + JsonNumber(v.z) + "]";
}

std::string ColorArray(const engine::Color& c) {
    return "[" + JsonNumber(c.r) + "," + JsonNumber(c.g) + "," + JsonNumber(c.b) + "," + JsonNumber(c.a) +
           "]";
}

const std::string* TextOf(const engine::GameObject& object) {
    if (const auto* text = object.GetComponent<engine::Text>()) return &text->text;
    if (const auto* field = object.GetComponent<engine::InputField>()) return &field->text;
    return nullptr;
}

const engine::Color* ColorOf(const engine::GameObject& object) {
    if (const auto* text = object.GetComponent<engine::Text>()) return &text->color;
    if (const auto* image = object.GetComponent<engine::Image>()) return &image->color;
    if (const auto* sprite = object.GetComponent<engine::SpriteRenderer>()) return &sprite->color;
    return nullptr;
}

std::string ObjectJson(const engine::GameObject& object) {
    std::string out = "{\"path\":" + JsonString(object.Path()) +
                      ",\"active\":" + (object.ActiveInHierarchy() ? "true" : "false") +
                      ",\"position\":" + Vector(object.position());
    if (const std::string* text = TextOf(object)) out += ",\"text\":" + JsonString(*text);
    if (const engine::Color* color = ColorOf(object)) out += ",\"color\":" + ColorArray(*color);
    return out + "}";
}

std::string PrefsJson(engine::Prefs& prefs) {
    std::string out = "{";
    bool first = true;
    for (const auto& [key, value] : prefs.Values()) {
        out += (first ? "" : ",") + JsonString(key) + ":" + std::to_string(value);
        first = false;
    }
    return out + "}";
}

}  // namespace

std::string LogLine(long frame, bool error, const std::string& message) {
    return "{\"frame\":" + std::to_string(frame) + ",\"level\":" + (error ? "\"error\"" : "\"info\"") +
           ",\"message\":" + JsonString(message) + "}";
}

std::string SceneLine(long frame, const engine::Scene& scene) {
    return "{\"frame\":" + std::to_string(frame) + ",\"scene\":" + JsonString(scene.name()) +
           ",\"index\":" + std::to_string(scene.buildIndex()) + "}";
}

std::string DumpLine(long frame, engine::Engine& engine) {
    const engine::Scene& scene = *engine.activeScene();
    const engine::Time& time = engine.time();
    std::string out = "{\"frame\":" + std::to_string(frame) +
                      ",\"dump\":{\"scene\":" + JsonString(scene.name()) +
                      ",\"index\":" + std::to_string(scene.buildIndex()) +
                      ",\"time\":" + JsonNumber(time.time) + ",\"time_scale\":" + JsonNumber(time.timeScale) +
                      ",\"physics_period\":" + JsonNumber(time.fixedDeltaTime) +
                      ",\"prefs\":" + PrefsJson(engine.prefs()) + ",\"objects\":[";
    bool first = true;
    for (const auto& object : scene.objects()) {
        out += (first ? "" : ",") + ObjectJson(*object);
        first = false;
    }
    return out + "]}}";
}

}  // namespace app
