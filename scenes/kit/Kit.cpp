/*
 * Builds interface pieces as small trees of UI objects: nearly every builder goes through Make,
 * which creates the object and anchors it by its Place, then adds an Image, Text or Button. Larger
 * pieces are put together from smaller ones, with inner sizes taken as fractions of the outer
 * size, so they scale together. Some children are found again later by name ("Label", "Card") or
 * by position (the page dots), so those names and that order must hold. The last functions work on
 * finished objects, starting scale tweens or marking graphics as background.
 */
#include "scenes/kit/Kit.h"

#include "engine/tween/Tween.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace scenes::kit {

using namespace engine;

namespace {

// The cast is unchecked, so this is only for objects whose transform is a RectTransform, as with
// those from CreateUI.
RectTransform* Rect(GameObject* go) { return static_cast<RectTransform*>(go->transform()); }

GameObject* Make(Transform* parent, const std::string& name, Place place) {
    GameObject* go = GameObject::CreateUI(name, parent);
    // SetAnchor takes the size before the offset, the reverse of Place; both are Vector2, so a
    // swap would still compile.
    Rect(go)->SetAnchor(place.anchor, place.size, place.offset);
    return go;
}

std::string ButtonArt(const std::string& shape, const std::string& colour) {
    return "ui/button_" + shape + "_" + colour;
}

}  // namespace

// With height 1280, share 0.25 and fromTop.y 200, the anchor is 0.75 and the offset 120: the
// centre stands at 1080, 200 under the top. In a column of 1480 it stands at 1230, 250 under the
// top, having come down by a quarter of the extra 200.
Place ComesDown(float share, Vector2 fromTop, Vector2 size, float height) {
    // Anchored at (1 - share) of the column's height from its bottom, the piece rises with that
    // fraction of any growth, so it comes down from the column's top by `share` of it.
    return {{0.5f, 1 - share}, {fromTop.x, height * share - fromTop.y}, size};
}

GameObject* Node(Transform* parent, const std::string& name, Place place) { return Make(parent, name, place); }

GameObject* Fill(Transform* parent, const std::string& name) {
    GameObject* go = GameObject::CreateUI(name, parent);
    Rect(go)->Stretch();
    return go;
}

Image* Picture(Transform* parent, const std::string& name, Sprite sprite, Place place, Color color) {
    Image* img = Make(parent, name, place)->AddComponent<Image>();
    img->sprite = std::move(sprite);
    img->color = color;
    img->raycastTarget = false;  // pictures never swallow taps; buttons and panels do
    return img;
}

Image* Icon(Transform* parent, const std::string& name, const std::string& icon, Place place) {
    Image* img = Picture(parent, name, Sprite("ui/icons/" + icon), place);
    img->preserveAspect = true;
    return img;
}

Text* Label(Transform* parent, const std::string& name, const std::string& text, Place place, LabelStyle style) {
    Text* t = Make(parent, name, place)->AddComponent<Text>();
    t->text = text;
    t->fontSize = style.size;
    t->color = style.color;
    t->font = style.font;
    t->bestFit = true;
    t->raycastTarget = false;  // labels on the heads-up display must not block the play area
    if (style.outline) {
        t->outlineColor = palette::ink;
        // The outline scales with the letters but never gets thinner than 2: size 40 gives about
        // 2.9, and anything under 28 gets the minimum.
        t->outlineWidth = std::max(2.f, style.size / 14.f);
    }
    if (style.shadow) {
        t->shadowColor = palette::shadow;
        // Negative y drops the shadow below the letters, by at least 2 units.
        t->shadowOffset = {0, -std::max(2.f, style.size / 12.f)};
    }
    return t;
}

Button* VideoButton(Transform* parent, const std::string& name, const std::string& label, const std::string& colour,
                    Place place, std::function<void()> onClick) {
    Button* b = PillButton(parent, name, label, colour, place, std::move(onClick));
    const float h = place.size.y, w = place.size.x, mark = h * 0.62f;
    Icon(b->transform(), "VideoIcon", "video", {{0, 0.5f}, {h * 0.5f, h * 0.04f}, {mark, mark}});
    // The label keeps to the room right of the mark, where best fit shrinks a long one rather than
    // letting it run under the mark.
    const float left = h * 0.5f + mark * 0.5f + h * 0.04f, right = w - h * 0.2f;
    if (auto* lbl = static_cast<RectTransform*>(b->transform()->Find("Label"))) {
        // left and right are measured from the pill's left edge, but the label is anchored at its
        // centre, hence the w taken off. A 300 by 100 pill gives left 85 and right 280: the label
        // moves 32.5 to the right and is 195 wide.
        lbl->anchoredPosition.x = (left + right - w) * 0.5f;
        lbl->sizeDelta.x = right - left;
    }
    return b;
}

Text* InkLines(Transform* parent, const std::string& name, const std::string& text, Place place, float size) {
    Text* t = Label(parent, name, text, place, Ink(size));
    t->wrap = true;
    return t;
}

Button* PillButton(Transform* parent, const std::string& name, const std::string& label, const std::string& colour,
                   Place place, std::function<void()> onClick) {
    GameObject* go = Make(parent, name, place);
    // Added directly and not through Picture, which would turn raycastTarget off and leave the
    // button's own graphic deaf to taps.
    Image* img = go->AddComponent<Image>();
    img->sprite = Sprite(ButtonArt("pill", colour));
    Button* b = go->AddComponent<Button>();
    b->targetGraphic = Ref<Graphic>(img);
    // The label sits a little above centre: the art has its lip at the bottom.
    Label(go->transform(), "Label", label, {{0.5f, 0.5f}, {0, place.size.y * 0.04f}, {place.size.x * 0.82f, place.size.y * 0.6f}},
          {.size = place.size.y * 0.42f});
    // Calling an empty std::function throws, so a button made without an action gets no listener.
    if (onClick) b->onClick.AddListener(std::move(onClick));
    return b;
}

Button* RoundButton(Transform* parent, const std::string& name, const std::string& icon, const std::string& colour,
                    Place place, std::function<void()> onClick) {
    GameObject* go = Make(parent, name, place);
    Image* img = go->AddComponent<Image>();
    img->sprite = Sprite(ButtonArt("round", colour));
    img->preserveAspect = true;
    Button* b = go->AddComponent<Button>();
    b->targetGraphic = Ref<Graphic>(img);
    Icon(go->transform(), "Icon", icon, {{0.5f, 0.5f}, {0, place.size.y * 0.03f}, place.size * 0.56f});
    if (onClick) b->onClick.AddListener(std::move(onClick));
    return b;
}

GameObject* Panel(Transform* parent, const std::string& name, const std::string& title, Vector2 cardSize,
                  const std::string& headerColour) {
    GameObject* backdrop = Fill(parent, name);
    Image* dim = backdrop->AddComponent<Image>();
    dim->color = palette::backdrop;  // also catches taps, so the game behind a panel stays still
    Image* card = Picture(backdrop->transform(), "Card", Sprite("ui/panel", {{"HEADER", headerColour}}),
                          {{0.5f, 0.5f}, {0, 0}, cardSize});
    // Picture has just switched this off, so the card must switch it back on to take taps itself.
    card->raycastTarget = true;
    // The header strip is the top 112 of 720 units of the card art.
    float header = cardSize.y * 112.f / 720.f;
    // On a card 720 tall the header is 112, so the title's centre lies about 58 under the card's
    // top, in letters of size 56.
    Label(card->transform(), "Title", title, {{0.5f, 1}, {0, -header * 0.52f}, {cardSize.x * 0.8f, header * 0.7f}},
          {.size = header * 0.5f});
    return backdrop;
}

// Finds the card by the name Panel gives it; the two must change together.
Transform* CardOf(GameObject* panel) { return panel->transform()->Find("Card"); }

// The returned label is a child of the bar, which carries the name with "Bar" added; hiding the
// label alone leaves the bar and icon showing.
Text* Counter(Transform* parent, const std::string& name, const std::string& icon, Place place, const std::string& text) {
    Image* bg = Picture(parent, name + "Bar", Sprite("ui/counter"), place);
    Icon(bg->transform(), "Icon", icon, {{0, 0.5f}, {place.size.y * 0.5f, 0}, {place.size.y * 1.05f, place.size.y * 1.05f}});
    // The label is shifted right and narrowed to clear the icon: a 200 by 60 place moves it by 21
    // and leaves it 116 wide.
    return Label(bg->transform(), name, text,
                 {{0.5f, 0.5f}, {place.size.y * 0.35f, 0}, {place.size.x - place.size.y * 1.4f, place.size.y * 0.8f}},
                 {.size = place.size.y * 0.55f});
}

GameObject* PageDots(Transform* parent, const std::string& name, int count, Place place) {
    GameObject* group = Make(parent, name, place);
    float step = place.size.y * 1.4f;
    for (int i = 0; i < count; ++i) {
        // Centres the dots on the group: three dots of size 20 are 28 apart, at -28, 0 and 28.
        float x = (static_cast<float>(i) - static_cast<float>(count - 1) / 2) * step;
        Picture(group->transform(), "Dot" + std::to_string(i), Sprite("ui/dot_off"), {{0.5f, 0.5f}, {x, 0}, {place.size.y, place.size.y}});
    }
    return group;
}

// Pages are matched by child index, not by name, so any other child put in the group would shift
// the count. A current outside the range leaves every dot unlit.
void SetPage(GameObject* dots, int current) {
    for (int i = 0; i < dots->transform()->childCount(); ++i) {
        if (auto* img = dots->transform()->GetChild(i)->gameObject()->GetComponent<Image>())
            img->sprite = Sprite(i == current ? "ui/dot_on" : "ui/dot_off");
    }
}

Tween PopIn(GameObject* go, float seconds) {
    Transform* t = go->transform();
    // Set at once, so the object is already small when the tween starts from it.
    t->localScale = {0.6f, 0.6f, 1};
    // Real time: a panel over a held game (the second chance, pause) still pops in.
    return Tween::Scale(t, 1.f, seconds).SetEase(Ease::OutBack).SetUpdate(true);
}

void MarkStaticBackground(GameObject* root, bool on) {
    for (Graphic* g : root->GetComponentsInChildren<Graphic>(true)) g->staticBackground = on;
}

void Pulse(Transform* t, float scale) {
    // A tween still running on t, such as a PopIn, would compete for localScale. The jump is to a
    // fixed scale, so quick repeats don't build up.
    Tween::Kill(t);
    t->localScale = {scale, scale, 1};
    Tween::Scale(t, 1.f, 0.25f).SetEase(Ease::OutBack);
}

}  // namespace scenes::kit
