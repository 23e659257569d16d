// User-interface costs on a busy screen: finding the top-most control under the finger, preparing
// every graphic for drawing (tints and press-in scales from the controls above), and whole frames
// while a finger drags a long scroll list. Compare against the 16.7 ms of a 60 Hz frame.
#include "bench/Table.h"

#include <string>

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
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"

using namespace engine;

namespace {

// Appends rather than "literal" + string: g++ 12 raises a false -Wrestrict on that at -O2.
std::string Named(const char* prefix, int i) {
    std::string s = prefix;
    s += std::to_string(i);
    return s;
}

RectTransform* RT(GameObject* go) { return static_cast<RectTransform*>(go->transform()); }

// A button with a background, an icon and a label, like a shop row.
void AddButton(Transform* parent, const std::string& name, Vector2 at) {
    GameObject* go = GameObject::CreateUI(name, parent);
    RT(go)->SetAnchor({0, 0}, {150, 88}, at);
    go->AddComponent<Image>()->cornerRadius = 20;
    go->AddComponent<Button>()->onClick.AddListener([] {});
    GameObject* icon = GameObject::CreateUI("Icon", go->transform());
    RT(icon)->SetAnchor({0.2f, 0.5f}, {50, 50});
    icon->AddComponent<Image>()->sprite = Sprite("icons/coin");
    GameObject* label = GameObject::CreateUI("Text", go->transform());
    RT(label)->Stretch();
    label->AddComponent<Text>()->text = "1200";
}

// Twelve panels of twenty buttons: 240 controls, 720 graphics.
Canvas* BusyScreen() {
    Canvas* c = Canvas::Create("Canvas");
    for (int p = 0; p < 12; ++p) {
        GameObject* panel = GameObject::CreateUI(Named("Panel", p), c->transform());
        RT(panel)->Stretch();
        panel->AddComponent<Image>()->color = Color::clear();
        for (int i = 0; i < 20; ++i)
            AddButton(panel->transform(), Named("b", i),
                      {90.f + 180.f * static_cast<float>(i % 4), 100.f + 220.f * static_cast<float>(i / 4) + 5.f * static_cast<float>(p)});
    }
    return c;
}

class NullContext : public DrawContext {
public:
    size_t n = 0;
    void DrawSprite(const SpriteDraw& d) override { n += d.sprite ? 1 : 2; }
    void DrawText(const TextDraw& d) override { n += d.text.size(); }
    void PushClip(const Affine2&, Rect) override {}
    void PopClip() override {}
    Vector2 SpriteSize(const Sprite&) override { return {1, 1}; }
};

void Walk(Transform* t, DrawContext& ctx) {
    GameObject* go = t->gameObject();
    if (!go->activeSelf()) return;
    for (auto& c : go->components())
        if (auto* d = dynamic_cast<Drawable*>(c.get())) d->Draw(ctx);
    for (Transform* child : t->children()) Walk(child, ctx);
}

void BM_RaycastBusyScreen(benchmark::State& state) {
    LogBuffer::echoToStderr = false;
    Engine e;
    BusyScreen();
    EventSystem& es = EventSystem::current();
    int i = 0;
    for (auto _ : state) {
        Vector2 p{static_cast<float>((i * 37) % 720), static_cast<float>((i * 91) % 1280)};
        benchmark::DoNotOptimize(es.RaycastTop(p));
        ++i;
    }
}
BENCHMARK(BM_RaycastBusyScreen);

void BM_DrawBusyScreen(benchmark::State& state) {
    LogBuffer::echoToStderr = false;
    Engine e;
    Canvas* c = BusyScreen();
    NullContext ctx;
    for (auto _ : state) {
        Walk(c->transform(), ctx);
        benchmark::DoNotOptimize(ctx.n);
    }
}
BENCHMARK(BM_DrawBusyScreen)->Unit(benchmark::kMicrosecond);

// Whole frames (no drawing) while a finger drags a 200-row list up and down.
void BM_FrameDraggingList(benchmark::State& state) {
    LogBuffer::echoToStderr = false;
    Engine e;
    Canvas* c = Canvas::Create("Canvas");
    GameObject* view = GameObject::CreateUI("List", c->transform());
    RT(view)->SetAnchor({0.5f, 0.5f}, {600, 1000});
    view->AddComponent<Image>()->color = Color::clear();
    auto* scroll = view->AddComponent<ScrollRect>();
    scroll->horizontal = false;
    GameObject* content = GameObject::CreateUI("Content", view->transform());
    RT(content)->SetAnchor({0.5f, 1}, {600, 200 * 100.f});
    RT(content)->pivot = {0.5f, 1};
    scroll->content = RT(content);
    for (int i = 0; i < 200; ++i) AddButton(content->transform(), Named("row", i), {225, 50.f + 100.f * static_cast<float>(i)});
    Input::QueuePointerDown({360, 640});
    e.Frame(1 / 60.f);
    int i = 0;
    for (auto _ : state) {
        Input::QueuePointerMove({360, 640.f + static_cast<float>((i % 40) - 20) * 10.f});
        e.Frame(1 / 60.f);
        ++i;
    }
}
BENCHMARK(BM_FrameDraggingList)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCH_AGAINST_FRAME("busy screen of 240 controls: hit test", "BM_RaycastBusyScreen", 1 / 50.0);
BENCH_AGAINST_FRAME("busy screen of 240 controls: draw walk", "BM_DrawBusyScreen", 1 / 50.0);
BENCH_AGAINST_FRAME("dragging a 200-row list: frame", "BM_FrameDraggingList", 1 / 50.0);

PULPWHEEL_BENCH_MAIN()
