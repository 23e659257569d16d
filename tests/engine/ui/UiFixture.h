// Shared set-up for the user-interface tests: an engine with null services, frames at 1/60 s,
// pointer gestures through the real input queue, a few builders for controls, and a drawing
// recorder that walks canvases the way the renderer does (pre-order, DrawAfterChildren after).
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/object/GameObject.h"
#include "engine/object/RectTransform.h"
#include "engine/render/DrawContext.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace uitest {

using namespace engine;

class UiTest : public ::testing::Test {
protected:
    UiTest() {
        LogBuffer::echoToStderr = false;
        LogBuffer::Clear();
    }

    void Frames(int n = 1) {
        for (int i = 0; i < n; ++i) e.Frame(1 / 60.f);
    }
    /// Press in one frame, release in the next.
    void Tap(Vector2 p) {
        Input::QueuePointerDown(p);
        Frames();
        Input::QueuePointerUp(p);
        Frames();
    }
    /// Press at a, move to b in `steps` frames, release at b.
    void Drag(Vector2 a, Vector2 b, int steps = 6) {
        Input::QueuePointerDown(a);
        Frames();
        for (int i = 1; i <= steps; ++i) {
            Input::QueuePointerMove(Vector2::Lerp(a, b, static_cast<float>(i) / static_cast<float>(steps)));
            Frames();
        }
        Input::QueuePointerUp(b);
        Frames();
    }
    static RectTransform* Rect(GameObject* go) { return static_cast<RectTransform*>(go->transform()); }
    /// A UI object centred at `centre` of its parent's rectangle (anchored at the parent's bottom left).
    static GameObject* Place(const std::string& name, Transform* parent, Vector2 centre, Vector2 size) {
        GameObject* go = GameObject::CreateUI(name, parent);
        Rect(go)->SetAnchor({0, 0}, size, centre);
        return go;
    }
    /// A button with a plain image, counting its clicks into `clicks`.
    static Button* MakeButton(const std::string& name, Transform* parent, Vector2 centre, Vector2 size = {200, 100},
                              int* clicks = nullptr) {
        GameObject* go = Place(name, parent, centre, size);
        go->AddComponent<Image>()->color = Color::Hex(0x40a0ff);
        auto* b = go->AddComponent<Button>();
        if (clicks) b->onClick.AddListener([clicks] { ++*clicks; });
        return b;
    }

    Engine e;
};

/// Records what graphics draw, and walks a canvas like the renderer: an object's drawables,
/// then its children, then DrawAfterChildren.
class RecordingContext : public DrawContext {
public:
    std::vector<std::string> calls;   // "sprite <object>", "text <text>", "push", "pop"
    std::vector<SpriteDraw> sprites;
    std::vector<TextDraw> texts;
    int depth = 0;
    int maxDepth = 0;
    std::string current;              // object being drawn

    void DrawSprite(const SpriteDraw& d) override {
        sprites.push_back(d);
        calls.push_back("sprite " + current);
    }
    void DrawText(const TextDraw& d) override {
        texts.push_back(d);
        calls.push_back("text " + d.text);
    }
    void PushClip(const Affine2&, engine::Rect) override {
        calls.push_back("push");
        maxDepth = std::max(maxDepth, ++depth);
    }
    void PopClip() override {
        calls.push_back("pop");
        --depth;
    }
    Vector2 SpriteSize(const Sprite&) override { return {1, 1}; }

    void Walk(Transform* t) {
        GameObject* go = t->gameObject();
        if (!go->activeSelf()) return;
        std::vector<Drawable*> drawables;
        for (auto& c : go->components()) {
            auto* b = dynamic_cast<Behaviour*>(c.get());
            if (auto* d = dynamic_cast<Drawable*>(c.get()); d && b && b->isActiveAndEnabled()) drawables.push_back(d);
        }
        current = go->name;
        for (Drawable* d : drawables) d->Draw(*this);
        for (Transform* child : t->children()) Walk(child);
        for (Drawable* d : drawables) d->DrawAfterChildren(*this);
    }
};

}  // namespace uitest
