/*
 * Builds the lines of a trace as JSON text, one object per line, for log messages, scenes and full
 * dumps of the engine's state. DumpLine gathers the scene, the clock, the stored entries and the
 * scene's objects, and ObjectJson picks out what one object shows. The text is joined by hand, so
 * names and messages go through JsonString for quoting, and a new field has to bring its own
 * comma. The returned lines carry no line break.
 */
#include "app/trace.h"

#include "app/json.h"
#include "engine/components/renderers.h"
#include "engine/components/ui.h"
#include "engine/core/engine.h"

namespace app {

namespace {

std::string Vector(const engine::Vector3& v) {
    return "[" + JsonNumber(v.x) + "," + JsonNumber(v.y) + "," + JsonNumber(v.z) + "]";
}

std::string ColorArray(const engine::Color& c) {
    return "[" + JsonNumber(c.r) + "," + JsonNumber(c.g) + "," + JsonNumber(c.b) + "," + JsonNumber(c.a) +
           "]";
}

std::string RectArray(const engine::ScreenRect& r) {
    return "[" + JsonNumber(r.x) + "," + JsonNumber(r.y) + "," + JsonNumber(r.width) + "," +
           JsonNumber(r.height) + "]";
}

// The first kind of component found wins. The pointer leads into the component, so it is good only
// while that lives; null means the object has no text, which differs from an empty one.
const std::string* TextOf(const engine::GameObject& object) {
    if (const auto* text = object.GetComponent<engine::Text>()) return &text->text;
    if (const auto* field = object.GetComponent<engine::InputField>()) return &field->text;
    if (const auto* label = object.GetComponent<engine::WorldText>()) return &label->text;
    return nullptr;
}

// The order decides for objects with several components: one with both a Button and an Image
// reports the button's color.
const engine::Color* ColorOf(const engine::GameObject& object) {
    if (const auto* text = object.GetComponent<engine::Text>()) return &text->color;
    if (const auto* button = object.GetComponent<engine::Button>()) return &button->color;
    if (const auto* image = object.GetComponent<engine::Image>()) return &image->color;
    if (const auto* field = object.GetComponent<engine::InputField>()) return &field->textColor;
    if (const auto* label = object.GetComponent<engine::WorldText>()) return &label->color;
    if (const auto* sprite = object.GetComponent<engine::SpriteRenderer>()) return &sprite->color;
    return nullptr;
}

// What a player meets of an interface object: a button first (its label is an object of its own).
const char* WidgetKindOf(const engine::Widget& widget) {
    if (dynamic_cast<const engine::Button*>(&widget)) return "button";
    if (dynamic_cast<const engine::InputField*>(&widget)) return "input";
    if (dynamic_cast<const engine::Text*>(&widget)) return "text";
    if (dynamic_cast<const engine::Image*>(&widget)) return "image";
    // A widget of another class still gets its rectangle in the trace, under this general name.
    return "widget";
}

// The keys widget, rect, text and color are left out when the object has nothing for them, so a
// reader of the trace must not count on them.
std::string ObjectJson(const engine::GameObject& object) {
    std::string out = "{\"path\":" + JsonString(object.Path()) +
                      ",\"active\":" + (object.ActiveInHierarchy() ? "true" : "false") +
                      ",\"position\":" + Vector(object.position());
    if (const auto* widget = object.GetComponent<engine::Widget>()) {
        out += ",\"widget\":\"" + std::string(WidgetKindOf(*widget)) +
               "\",\"rect\":" + RectArray(widget->Rect());
    }
    if (const std::string* text = TextOf(object)) out += ",\"text\":" + JsonString(*text);
    if (const engine::Color* color = ColorOf(object)) out += ",\"color\":" + ColorArray(*color);
    return out + "}";
}

// A key as the trace names it: itself when it is UTF-8 without '%', else as the prefs file writes it
// ('%' and undecodable bytes as %XX). Names of the second kind hold a '%' and those of the first
// none, so distinct keys keep distinct names.
std::string TracedKey(const std::string& key) {
    // For example, the key 50% becomes 50%25, as the percent sign has the code 25 in hexadecimal.
    const bool asItself = IsUtf8(key) && key.find('%') == std::string::npos;
    return asItself ? key : engine::Prefs::WrittenKey(key);
}

std::string PrefsJson(engine::Prefs& prefs) {
    std::string out = "{";
    bool first = true;
    for (const auto& [key, value] : prefs.Values()) {
        out += (first ? "" : ",") + JsonString(TracedKey(key)) + ":" + std::to_string(value);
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

// Needs an active scene. Inactive objects are listed too, marked by their active field, in the
// order the scene holds them.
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
    // Closes the object list, the dump and the line's outer object, in that order.
    return out + "]}}";
}

}  // namespace app
