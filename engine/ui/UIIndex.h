// Which user-interface components each object carries while they are live, so the walks made
// every frame (a graphic's look, the pointer's hit test) find them with one lookup per object
// instead of a dynamic_cast per component, which costs more than all the rest of those walks.
// Components add themselves in OnEnable and leave in OnDisable (and in their destructor).
#pragma once

#include <unordered_map>
#include <vector>

namespace engine {

class Canvas;
class GameObject;
class Graphic;
class Mask;
class Selectable;

class UIIndex {
public:
    struct Entry {
        std::vector<Graphic*> graphics;        // in the order they went live
        std::vector<Selectable*> selectables;  // in the order they went live
        Mask* mask = nullptr;                  // a live mask on the object
        Canvas* canvas = nullptr;              // a live canvas on the object
        bool empty() const { return graphics.empty() && selectables.empty() && !mask && !canvas; }
    };

    /// The live UI components of an object, or nullptr when it has none. Transient — do not store.
    static const Entry* Find(const GameObject* go);

    static void Add(const GameObject* go, Graphic* g);
    static void Remove(const GameObject* go, Graphic* g);
    static void Add(const GameObject* go, Selectable* s);
    static void Remove(const GameObject* go, Selectable* s);
    static void SetMask(const GameObject* go, Mask* m);       // nullptr clears it
    static void SetCanvas(const GameObject* go, Canvas* c);   // nullptr clears it

private:
    static void Prune(const GameObject* go);
    static inline std::unordered_map<const GameObject*, Entry> entries_;
};

}  // namespace engine
