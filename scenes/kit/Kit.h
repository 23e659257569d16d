// The small UI kit every screen is made from: one palette, the rounded font, and ready pieces —
// panels, buttons, labels, counters, icons and page dots — so a panel is a few lines of layout.
// Places are given as an anchor in the parent (fractions, 0..1 from the bottom left), an offset
// from it and a size, in reference pixels of the 720 × 1280 screen.
#pragma once

#include <functional>
#include <string>

#include "engine/math/Vector.h"
#include "engine/object/GameObject.h"
#include "engine/object/Ref.h"
#include "engine/object/RectTransform.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Canvas.h"
#include "engine/tween/Tween.h"

namespace engine {
class Button;
class Image;
class Text;
}  // namespace engine

namespace scenes::kit {

namespace palette {
inline constexpr engine::Color ink = engine::Color::Hex(0x2d1b3d);      // outlines and dark text
inline constexpr engine::Color cream = engine::Color::Hex(0xfff4df);    // panel bodies
inline constexpr engine::Color white = engine::Color::Hex(0xffffff);
inline constexpr engine::Color gold = engine::Color::Hex(0xffc93c);     // coins, highlights
inline constexpr engine::Color green = engine::Color::Hex(0x4cd964);
inline constexpr engine::Color orange = engine::Color::Hex(0xff9f1c);
inline constexpr engine::Color red = engine::Color::Hex(0xff4d5e);
inline constexpr engine::Color blue = engine::Color::Hex(0x3da5ff);
inline constexpr engine::Color purple = engine::Color::Hex(0x9b5de5);
inline constexpr engine::Color shadow = engine::Color(0.10f, 0.05f, 0.15f, 0.55f);  // text shadows
inline constexpr engine::Color backdrop = engine::Color(0.06f, 0.03f, 0.10f, 0.62f); // behind panels
}  // namespace palette

/// Where a piece goes in its parent.
struct Place {
    engine::Vector2 anchor{0.5f, 0.5f};  // point of the parent, as fractions
    engine::Vector2 offset;              // from the anchor, reference pixels
    engine::Vector2 size{100, 100};      // reference pixels
};

/// The place of a piece of a column (the screen, or a card) that is `height` tall on the
/// reference screen and grows on a taller one: `fromTop` is the piece's centre under the column's
/// top on the reference screen, and the piece comes down by `share` of whatever height the column
/// gains (0 keeps it under the top, 1 over the bottom), so a tall screen's room is shared out
/// between the gaps rather than opening one hole.
Place ComesDown(float share, engine::Vector2 fromTop, engine::Vector2 size, float height = engine::Canvas::kReferenceHeight);

/// A bare rectangle (a group to lay things out in).
engine::GameObject* Node(engine::Transform* parent, const std::string& name, Place place);
/// A node that covers its parent entirely.
engine::GameObject* Fill(engine::Transform* parent, const std::string& name);

/// A picture; `sprite` may be empty for a plain rectangle of `color`.
engine::Image* Picture(engine::Transform* parent, const std::string& name, engine::Sprite sprite, Place place,
                       engine::Color color = palette::white);
/// An icon of the shared set ("coin", "heart", ...), kept square.
engine::Image* Icon(engine::Transform* parent, const std::string& name, const std::string& icon, Place place);

struct LabelStyle {
    float size = 40;                           // letter height
    engine::Color color = palette::white;
    bool shadow = true;                        // a soft drop shadow, for busy backgrounds
    bool outline = true;                       // a dark outline
    std::string font = "bold";
};
engine::Text* Label(engine::Transform* parent, const std::string& name, const std::string& text, Place place,
                    LabelStyle style = {});
/// Dark text with neither shadow nor outline: the words on a cream card.
inline LabelStyle Ink(float size) { return {.size = size, .color = palette::ink, .shadow = false, .outline = false}; }
/// A paragraph on a card: ink text, wrapped to its place.
engine::Text* InkLines(engine::Transform* parent, const std::string& name, const std::string& text, Place place, float size);

/// The listener of a button that hands `command` to `controller` (`method(command)`), while the
/// controller lives: how every screen's buttons reach their controller's command switch.
template <class T>
std::function<void()> Sends(T* controller, void (T::*method)(const std::string&), std::string command) {
    return [c = engine::Ref<T>(controller), method, command] {
        if (c) (c.get()->*method)(command);
    };
}
/// The listener of a button that calls `method()` on `controller`, while the controller lives.
template <class T>
std::function<void()> Calls(T* controller, void (T::*method)()) {
    return [c = engine::Ref<T>(controller), method] {
        if (c) (c.get()->*method)();
    };
}

/// A pill button in one of the kit's colours ("green", "orange", "blue", "red", "purple", "grey")
/// with its label; `onClick` is added as its first listener.
engine::Button* PillButton(engine::Transform* parent, const std::string& name, const std::string& label,
                           const std::string& colour, Place place, std::function<void()> onClick = {});
/// A pill with the video mark on its left: the look of every rewarded-video offer. Its label
/// keeps to the room right of the mark (best fit shrinks a long one).
engine::Button* VideoButton(engine::Transform* parent, const std::string& name, const std::string& label,
                            const std::string& colour, Place place, std::function<void()> onClick = {});
/// A round button with an icon.
engine::Button* RoundButton(engine::Transform* parent, const std::string& name, const std::string& icon,
                            const std::string& colour, Place place, std::function<void()> onClick = {});

/// A modal panel: a full-screen dim backdrop named `name` (the object to show and hide), with a
/// card, a header strip and its title. Returns the backdrop; content goes under its "Card" child.
engine::GameObject* Panel(engine::Transform* parent, const std::string& name, const std::string& title,
                          engine::Vector2 cardSize = {600, 720}, const std::string& headerColour = "#ff9f1c");
/// The card of a panel made by Panel().
engine::Transform* CardOf(engine::GameObject* panel);

/// A rounded counter: an icon and a number label ("TotalCoinsText"). Returns the label.
engine::Text* Counter(engine::Transform* parent, const std::string& name, const std::string& icon, Place place,
                      const std::string& text = "0");

/// Page dots; dot i is named "Dot<i>". Returns the group.
engine::GameObject* PageDots(engine::Transform* parent, const std::string& name, int count, Place place);
/// Lights dot `current` of a group made by PageDots.
void SetPage(engine::GameObject* dots, int current);

/// Pops an object in: from a little small to full size with an overshoot, as panels appear.
/// Returns the pop's tween.
engine::Tween PopIn(engine::GameObject* go, float seconds = 0.35f);
/// A counter's pulse: the object jumps to `scale` and settles back with an overshoot.
void Pulse(engine::Transform* t, float scale = 1.25f);

/// Marks every picture and label of `root` and below, hidden ones too, as static background (or
/// clears the mark): while they stay as they are they come from one texture drawn once. For what
/// seldom changes; anything that moves all the time must stay unmarked, or the texture never holds.
void MarkStaticBackground(engine::GameObject* root, bool on = true);

}  // namespace scenes::kit
