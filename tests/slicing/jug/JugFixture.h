// A small world for the jug's tests: the real jug part built from the game's data files, a level
// controller with a chosen fruit count, and a sound service whose sources the recording audio hears.
#pragma once

#include <string>

#include "core/SoundManager.h"
#include "engine/audio/AudioSource.h"
#include "engine/data/DataFile.h"
#include "engine/object/GameObject.h"
#include "engine/render/SpriteRenderer.h"
#include "scenes/gameplay/GameplayParts.h"
#include "slicing/GameManager.h"
#include "slicing/JuicerController.h"
#include "tests/support/Harness.h"

namespace jugtest {

// The content folder is fixed when the tests are compiled, so the result does not depend on the
// directory they run from.
inline std::string DataPath(const std::string& file) { return std::string(PULPWHEEL_CONTENT_DIR) + "/data/" + file; }

// Members are built in the order written and destroyed in reverse, so h exists before the data
// files load and outlives them. The files are members because the build context holds pointers to
// them.
struct JugWorld {
    test::Harness h;
    engine::DataFile fruits = engine::DataFile::Load(DataPath("fruits.json"));
    engine::DataFile juicers = engine::DataFile::Load(DataPath("juicers.json"));
    engine::GameObject* world = nullptr;
    game::GameManager* gm = nullptr;
    game::JuicerController* jug = nullptr;
    game::SoundManager* sound = nullptr;

    explicit JugWorld(int levelFruits, int selectedJuicer = 0, const engine::DataFile* levels = nullptr) {
        // Both values are saved before anything is built, so the parts find them when they start.
        h.prefs().Set("SelectedJuicer", selectedJuicer);
        h.prefs().Set("Toturial", 1);
        auto& e = h.engine();
        // Objects are made and wired together inside the build bracket; their Start runs in the
        // frame after it, when the references are in place.
        e.BeginBuild();
        world = engine::GameObject::Create("World");
        gm = engine::GameObject::Create("GameManager")->AddComponent<game::GameManager>();
        engine::GameObject* sm = engine::GameObject::Create("SoundManager");
        sound = sm->AddComponent<game::SoundManager>();
        sound->FruitCutSource = AddSource("FruitCutSource", sm);
        sound->JuicerInSource = AddSource("JuicerInSource", sm);
        scenes::gameplay::Context ctx;
        ctx.gm = gm;
        ctx.world = world->transform();
        ctx.fruits = &fruits;
        ctx.juicers = &juicers;
        ctx.levels = levels;
        scenes::gameplay::BuildJug(ctx);
        e.EndBuild();
        h.Frames(1);                  // every Start has run (the controller counts its level there)
        // Must follow that frame, or the controller's own count would overwrite the number the
        // test asked for.
        gm->levelFruits = levelFruits;
        jug = engine::GameObject::Find("World/Jug")->GetComponent<game::JuicerController>();
    }

    static engine::AudioSource* AddSource(const std::string& name, engine::GameObject* parent) {
        return engine::GameObject::Create(name, parent->transform())->AddComponent<engine::AudioSource>();
    }

    engine::GameObject* Stack() const { return jug->JuicerFluidFill.get(); }
    // Layers are the stack's children in filling order, so 0 is the portion that landed first.
    engine::GameObject* Layer(int i) const { return Stack()->transform()->GetChild(i)->gameObject(); }
    engine::Color LayerColor(int i) const { return Layer(i)->GetComponent<engine::SpriteRenderer>()->color; }
    // Asks each layer's own switch, so the count does not depend on whether the stack itself is
    // visible.
    int ShownLayers() const {
        int n = 0;
        for (auto* t : Stack()->transform()->children()) n += t->gameObject()->activeSelf() ? 1 : 0;
        return n;
    }
    int Juices() const { return engine::Prefs::GetInt("JuicesCount", 0); }
    // Searches by colorIndex and not by position in the file. An index that no kind has falls back
    // to the first kind without failing, so a test should pass one that exists.
    const engine::DataNode Kind(int colorIndex) const {
        auto kinds = fruits.root()["kinds"];
        for (size_t k = 0; k < kinds.size(); ++k)
            if (kinds[k]["colorIndex"].Int(-1) == colorIndex) return kinds[k];
        return kinds[0];
    }
};

}  // namespace jugtest
