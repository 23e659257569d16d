/*
 * Shows one short message at a time on a canvas of its own, built on first use and then reused.
 * Show finds or makes the widget and hands it to Present, which stores the message, restarts the
 * clock and sizes the pill. From then on Update drives everything from the time since shownAt_:
 * Apply turns it into opacity and scale, and once the fade-out is over the pill is switched off.
 * All timing uses unscaled time, so a paused game does not freeze a message.
 */
#include "engine/ui/Toast.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/LiveList.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/object/GameObject.h"
#include "engine/object/Prefab.h"
#include "engine/services/AdMediation.h"
#include "engine/object/RectTransform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace engine {

namespace {

// Counts characters rather than bytes by skipping UTF-8 continuation bytes (10xxxxxx): a two-byte
// "é" counts once.
size_t CodePoints(const std::string& s) {
    size_t n = 0;
    for (unsigned char c : s)
        if ((c & 0xC0) != 0x80) ++n;
    return n;
}

constexpr float kPadX = 36, kPadY = 22;
constexpr float kMinWidth = 240, kMaxWidth = 660;

}  // namespace

Toast* Toast::Make() {
    Canvas* canvas = Canvas::Create("Toast", kSortingOrder);
    GameObject* root = canvas->gameObject();
    DontDestroyOnLoad(root);
    auto* toast = root->AddComponent<Toast>();

    GameObject* pill = GameObject::CreateUI("Pill", root->transform());
    auto* bg = pill->AddComponent<Image>();
    bg->raycastTarget = false;  // a message must never swallow a tap meant for the screen below
    GameObject* label = GameObject::CreateUI("Text", pill->transform());
    static_cast<RectTransform*>(label->transform())->Stretch();
    auto* text = label->AddComponent<Text>();
    text->raycastTarget = false;
    text->font = "medium";
    text->wrap = true;
    text->bestFit = true;
    // Stays hidden until Present has given it a text and a size.
    pill->SetActive(false);

    toast->pill_ = pill;
    toast->background_ = bg;
    toast->label_ = text;
    // The engine's widget from now on (one on its way out is forgotten at once).
    auto& widgets = LiveList<Toast>::Running();
    // instance() returns the first entry, so the old widget has to leave the list for the new one
    // to be found.
    if (Toast* old = widgets.First()) widgets.Remove(old);
    widgets.Add(toast);
    return toast;
}

Toast* Toast::instance() { return Engine::exists() ? LiveList<Toast>::Running().First() : nullptr; }

void Toast::Show(const std::string& text, float seconds, Color color, ToastPosition position) {
    if (!Engine::exists()) return;
    Toast* t = instance();
    // A widget already marked for destruction can still be listed, and a message given to it would
    // vanish with it.
    if (!t || t->destroyPending()) t = Make();
    t->Present(text, seconds, color, position);
}

void Toast::Present(const std::string& text, float seconds, Color color, ToastPosition position) {
    text_ = text;
    seconds_ = std::isfinite(seconds) && seconds > 0 ? seconds : 2.f;
    textColor_ = color;
    position_ = position;
    shownAt_ = Time::unscaledTime;
    active_ = true;

    GameObject* pill = pill_.get();
    Text* label = label_.get();
    if (!pill || !label) return;
    // Sized to the message: one line when it fits, wrapped into a taller pill when it does not.
    float textWidth = static_cast<float>(CodePoints(text)) * fontSize * 0.52f;
    float inner = kMaxWidth - 2 * kPadX;
    // Width is estimated at 0.52 of the font size per character. At size 34, 20 characters need
    // about 354 of the 588 units inside the padding: one line, in a pill about 426 wide and 88
    // high. 50 characters need 884: two lines, 660 wide and about 132 high. Past four lines the
    // pill stops growing and bestFit has to shrink the text.
    int lines = std::clamp(static_cast<int>(std::ceil(textWidth / inner)), 1, 4);
    float width = std::clamp(textWidth + 2 * kPadX, kMinWidth, kMaxWidth);
    float height = static_cast<float>(lines) * fontSize * 1.3f + 2 * kPadY;
    auto* rt = static_cast<RectTransform*>(pill->transform());
    Vector2 anchor = position == ToastPosition::MiddleCenter ? Vector2{0.5f, 0.5f} : Vector2{0.5f, 0};
    Vector2 offset = position == ToastPosition::MiddleCenter ? Vector2{} : Vector2{0, bottomOffset};
    rt->SetAnchor(anchor, {width, height}, offset);
    background_->cornerRadius = height / 2;
    label->text = text;
    label->fontSize = fontSize;
    auto* lrt = static_cast<RectTransform*>(label->transform());
    lrt->Stretch();
    // On a stretched rectangle a negative sizeDelta is an inset: 72 off the width and 44 off the
    // height, the padding of both sides together.
    lrt->sizeDelta = {-2 * kPadX, -2 * kPadY};
    pill->SetActive(true);
    Apply();
}

float Toast::alpha() const {
    if (!active_) return 0;
    float t = static_cast<float>(Time::unscaledTime - shownAt_);
    // The fade-in counts towards seconds_, the fade-out comes after it. With the default times and
    // seconds_ = 2, opacity is 0.5 at 0.075 s, 1 from 0.15 s, 0.5 again at 2.175 s and 0 at 2.35
    // s.
    if (fadeInSeconds > 0 && t < fadeInSeconds) return t / fadeInSeconds;
    if (t < seconds_) return 1;
    if (fadeOutSeconds <= 0) return 0;
    return Mathf::Clamp01(1 - (t - seconds_) / fadeOutSeconds);
}

bool Toast::isShowing() const {
    return active_ && Time::unscaledTime - shownAt_ < static_cast<double>(seconds_ + std::max(0.f, fadeOutSeconds));
}

void Toast::Apply() {
    float a = alpha();
    // Perceived brightness, with weights that add up to 1: pure red scores 0.299 and gets the
    // light pill, white scores 1 and gets the dark one.
    bool darkText = 0.299f * textColor_.r + 0.587f * textColor_.g + 0.114f * textColor_.b < 0.5f;
    const Color& pill = darkText ? lightBackgroundColor : backgroundColor;
    if (Image* bg = background_.get()) bg->color = pill.WithAlpha(pill.a * a);
    if (Text* label = label_.get()) label->color = textColor_.WithAlpha(textColor_.a * a);
    if (GameObject* pill = pill_.get()) {
        // A small pop as it arrives: 0.9 → 1 during the fade-in.
        float t = static_cast<float>(Time::unscaledTime - shownAt_);
        float k = fadeInSeconds > 0 ? Mathf::Clamp01(t / fadeInSeconds) : 1.f;
        // Eases out, fast at first: halfway through the fade-in k = 0.5 gives 1 - 0.25 = 0.75, a
        // scale of 0.975.
        float s = 0.9f + 0.1f * (1 - (1 - k) * (1 - k));
        pill->transform()->localScale = {s, s, 1};
    }
}

void Toast::Update() {
    if (!active_) return;
    // A message never shows over a full-screen advert: it waits, clock held, until the advert is
    // closed, and then shows for its whole time.
    const auto& ads = Engine::current().services().ads;
    if (ads && ads->FullScreenShowing()) {
        // Moving the start along with the clock keeps the elapsed time constant. The pill stays
        // active at zero scale, and the next Apply restores its size.
        shownAt_ += Time::unscaledDeltaTime;
        if (GameObject* pill = pill_.get()) pill->transform()->localScale = {0, 0, 1};
        return;
    }
    if (!isShowing()) {
        active_ = false;
        // Only the pill is switched off; the component on the root stays enabled for the next
        // Show.
        if (GameObject* pill = pill_.get()) pill->SetActive(false);
        return;
    }
    Apply();
}

}  // namespace engine
