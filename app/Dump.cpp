/*
 * Walks the active scene and then the persistent one, turning every object into a flat JSON entry,
 * and adds the frame count, the time and the saved values. WriteDump puts the result into a file.
 * Taking a dump is not purely a read: DumpScene first has the deferred parts built, so the running
 * scene may gain objects.
 */
#include "app/Dump.h"

#include <fstream>
#include <variant>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/object/GameObject.h"
#include "engine/scene/DeferredParts.h"
#include "engine/services/Prefs.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Scrollbar.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"

namespace app {

using nlohmann::json;

namespace {

json ColorJson(const engine::Color& c) { return json::array({c.r, c.g, c.b, c.a}); }

// Appends the object first and then recurses into its children, so a parent precedes its
// descendants in one flat array and the path tells the nesting. Inactive objects are not filtered
// out. Keys such as "text" or "slider" exist only when the object has that component.
void DumpObject(engine::GameObject* go, json& out) {
    engine::Transform* t = go->transform();
    engine::Vector3 p = t->position();
    json o;
    o["path"] = t->Path();
    o["active"] = go->activeSelf();
    o["activeInHierarchy"] = go->activeInHierarchy();
    o["tag"] = go->tag;
    o["position"] = json::array({p.x, p.y, p.z});
    if (auto* text = go->GetComponent<engine::Text>()) o["text"] = text->text;
    if (auto* image = go->GetComponent<engine::Image>()) {
        o["image"] = {{"sprite", image->sprite.Key()},
                      {"fillAmount", image->fillAmount},
                      {"filled", image->type == engine::ImageType::Filled},
                      {"color", ColorJson(image->color)}};
    }
    if (auto* slider = go->GetComponent<engine::Slider>()) o["slider"] = slider->value();
    if (auto* bar = go->GetComponent<engine::Scrollbar>()) o["scrollbar"] = bar->value();
    if (auto* button = go->GetComponent<engine::Button>()) o["interactable"] = button->interactable;
    out.push_back(std::move(o));
    for (engine::Transform* c : t->children()) DumpObject(c->gameObject(), out);
}

}  // namespace

json DumpScene() {
    engine::DeferredParts::BuildAll();  // the scene as a player would find it, whole
    engine::Engine& e = engine::Engine::current();
    json d;
    d["scene"] = e.activeScene().name();
    d["frame"] = engine::Time::frameCount;
    d["time"] = engine::Time::time;
    json objects = json::array();
    for (engine::GameObject* root : e.activeScene().rootObjects()) DumpObject(root, objects);
    for (engine::GameObject* root : e.persistentScene().rootObjects()) DumpObject(root, objects);
    d["objects"] = std::move(objects);
    json prefs = json::object();
    for (const auto& entry : e.services().prefs->All()) {
        // A value that is not an int32_t must be a string; std::get throws for anything else, so a
        // new value type needs its own branch here.
        if (auto* i = std::get_if<int32_t>(&entry.value)) prefs[entry.key] = *i;
        else prefs[entry.key] = std::get<std::string>(entry.value);
    }
    d["prefs"] = std::move(prefs);
    return d;
}

bool WriteDump(const std::string& path) {
    // Opened before the scene is gathered, so a path that cannot be written costs no walk and
    // builds no deferred parts.
    std::ofstream out(path, std::ios::trunc);
    if (!out) {
        engine::LogError("dump: cannot write ", path);
        return false;
    }
    out << DumpScene().dump(2) << "\n";
    return static_cast<bool>(out);
}

}  // namespace app
