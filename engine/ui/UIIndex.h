// Which user-interface components each object carries while they are live, so the walks made
// every frame (a graphic's look, the pointer's hit test) find them with one lookup per object
// instead of a dynamic_cast per component, which costs more than all the rest of those walks.
// Components add themselves in OnEnable and leave in OnDisable (and in their destructor).
// Each engine has its own index, keyed by object id; the statics work on the running engine's.
#pragma once

#include <vector>

#include "engine/object/Object.h"
#include "engine/object/Ref.h"

namespace engine {

class Canvas;
class GameObject;
class Graphic;
class Mask;
class Selectable;

class UIIndex {
public:
    struct Entry {
        ObjectId owner;                          // the object these belong to
        std::vector<Ref<Graphic>> graphics;      // in the order they went live
        std::vector<Ref<Selectable>> selectables;  // in the order they went live
        Ref<Mask> mask;                          // a live mask on the object
        Ref<Canvas> canvas;                      // a live canvas on the object
        bool empty() const { return graphics.empty() && selectables.empty() && !mask.id() && !canvas.id(); }
    };

    /// The live UI components of an object, or nullptr when it has none. Transient — do not store.
    static const Entry* Find(const GameObject* go);

    static void Add(const GameObject* go, Graphic* g);
    static void Remove(const GameObject* go, Graphic* g);
    static void Add(const GameObject* go, Selectable* s);
    static void Remove(const GameObject* go, Selectable* s);
    static void SetMask(const GameObject* go, Mask* m);       // nullptr clears it
    static void SetCanvas(const GameObject* go, Canvas* c);   // nullptr clears it

    /// Objects with an entry (for tests: a fresh engine starts with none).
    size_t size() const;

private:
    static UIIndex* running();                     // the running engine's, or nullptr
    Entry* At(const GameObject* go);               // the object's entry, or nullptr
    Entry& Make(const GameObject* go);             // the object's entry, made if missing
    std::vector<Entry> entries_;                   // by slot index of the owner's id
};

}  // namespace engine
