// A short message in a rounded dark pill ("Not enough coins"), on its own canvas above everything
// and kept across scene loads. It fades in, stays for the given real-time seconds, then fades out;
// a new toast replaces the one on screen. It never takes the pointer.
#pragma once

#include <string>

#include "engine/math/Vector.h"
#include "engine/object/Behaviour.h"
#include "engine/object/Ref.h"

namespace engine {

class GameObject;
class Image;
class Text;

enum class ToastPosition { MiddleCenter, BottomCenter };

class Toast : public Behaviour {
public:
    static constexpr int kSortingOrder = 30000;          // above every screen and popup
    float fadeInSeconds = 0.15f;                          // real time
    float fadeOutSeconds = 0.35f;                         // real time, after the shown seconds
    Color backgroundColor{0.08f, 0.08f, 0.11f, 0.82f};    // the pill: dark and see-through
    Color lightBackgroundColor{1, 0.98f, 0.94f, 0.94f};   // the pill behind dark text, so a black message stays readable
    float fontSize = 34;                                  // canvas units
    float bottomOffset = 240;                             // BottomCenter: pill centre above the screen's bottom edge

    /// Shows `text` in `color` for `seconds` of real time (not a positive number: 2 s), replacing
    /// any toast on screen. Makes the toast canvas on first use.
    static void Show(const std::string& text, float seconds = 2, Color color = Color::white(),
                     ToastPosition position = ToastPosition::BottomCenter);
    /// The toast widget, or nullptr before the first Show. Transient — do not store.
    static Toast* instance();

    /// A message is on screen (fading in, shown or fading out).
    bool isShowing() const;
    const std::string& text() const { return text_; }
    ToastPosition position() const { return position_; }
    /// Current opacity, 0..1.
    float alpha() const;

    void Update() override;

private:
    static Toast* Make();
    void Present(const std::string& text, float seconds, Color color, ToastPosition position);
    void Apply();

    Ref<GameObject> pill_;
    Ref<Image> background_;
    Ref<Text> label_;
    std::string text_;
    ToastPosition position_ = ToastPosition::BottomCenter;
    Color textColor_ = Color::white();
    double shownAt_ = 0;    // Time::unscaledTime at Show
    float seconds_ = 0;     // how long it stays before fading out
    bool active_ = false;   // a message is up (until its fade-out ends)
};

}  // namespace engine
