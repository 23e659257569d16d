/*
 * Moves a content rectangle behind a viewport, by drag, glide, spring-back or scrollbar, measuring
 * everything in the viewport's local space. Drag events place the content directly and LateUpdate
 * samples its speed; once the drag ends, LateUpdate spends that speed as a glide or pulls the
 * content back to an edge. Each path ends in MoveContent, and NotifyIfMoved then compares the
 * result with what was last reported before it updates the scrollbars and tells listeners. The
 * links to the mask and scrollbars are checked every LateUpdate, so they may be reassigned at any
 * time.
 */
#include "engine/ui/ScrollRect.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Time.h"
#include "engine/object/GameObject.h"
#include "engine/object/RectTransform.h"
#include "engine/ui/Mask.h"
#include "engine/ui/Scrollbar.h"

namespace engine {

namespace {

float& Axis(Vector2& v, int axis) { return axis == 0 ? v.x : v.y; }
float Axis(const Vector2& v, int axis) { return axis == 0 ? v.x : v.y; }

// How far the content actually goes when pulled `over` units past an edge: less and less the
// further it is pulled, never more than the view's size.
float RubberDelta(float over, float viewSize) {
    // Also keeps the division below from hitting zero. With a view of 400, a pull of 100 gives k =
    // 1 - 1/1.1375, about 0.12, so the content goes about 48 units.
    if (viewSize <= 0) return 0;
    float k = 1 - 1 / (std::fabs(over) * 0.55f / viewSize + 1);
    return k * viewSize * (over < 0 ? -1.f : 1.f);
}

// A critically damped spring towards `target` that takes about `smoothTime` seconds.
float SmoothDamp(float current, float target, float& velocity, float smoothTime, float dt) {
    smoothTime = std::max(0.0001f, smoothTime);
    if (dt <= 0) return current;
    float omega = 2 / smoothTime;
    float x = omega * dt;
    float decay = 1 / (1 + x + 0.48f * x * x + 0.235f * x * x * x);
    float change = current - target;
    float temp = (velocity + omega * change) * dt;
    velocity = (velocity - omega * temp) * decay;
    float out = target + (change + temp) * decay;
    if ((target - current > 0) == (out > target)) {  // never overshoot the edge
        out = target;
        velocity = 0;
    }
    return out;
}

}  // namespace

RectTransform* ScrollRect::View() const {
    if (RectTransform* v = viewport.get()) return v;
    return dynamic_cast<RectTransform*>(transform());
}

ScrollRect::Bounds ScrollRect::ViewBounds() const {
    RectTransform* v = View();
    if (!v) return {};
    Rect r = v->rect();
    return {{r.x, r.y}, {r.x + r.width, r.y + r.height}};
}

ScrollRect::Bounds ScrollRect::ContentBounds() const {
    RectTransform* c = content.get();
    RectTransform* v = View();
    // Without content the bounds equal the view's, so nothing counts as hidden or out of place.
    if (!c || !v) return ViewBounds();
    Vector2 corners[4];
    c->GetWorldCorners(corners);
    Affine2 toView = v->worldToLocalMatrix();
    Bounds b{toView.Apply(corners[0]), toView.Apply(corners[0])};
    for (const Vector2& w : corners) {
        Vector2 p = toView.Apply(w);
        b.min = {std::min(b.min.x, p.x), std::min(b.min.y, p.y)};
        b.max = {std::max(b.max.x, p.x), std::max(b.max.y, p.y)};
    }
    // Content smaller than the view is treated as the view's size, placed by its pivot, so a short
    // list rests where the layout put it instead of sliding around.
    Vector2 viewSize = ViewBounds().size();
    // View 400 high, content 300, pivot y 1: the excess of 100 all goes below min.y and the top
    // edge stays put.
    for (int axis = 0; axis < 2; ++axis) {
        float excess = Axis(viewSize, axis) - Axis(b.size(), axis);
        if (excess > 0) {
            Axis(b.min, axis) -= excess * Axis(c->pivot, axis);
            Axis(b.max, axis) += excess * (1 - Axis(c->pivot, axis));
        }
    }
    return b;
}

// Returns the correction to add to `delta` so that no gap shows inside the view. ContentBounds is
// at least as large as the view, so only one edge per axis can be uncovered and the else branches
// suffice. With the view at 0..400 and content at -600..400, a delta of -50 puts the top at 350
// and the offset is +50.
Vector2 ScrollRect::CalculateOffset(Vector2 delta) const {
    Vector2 offset;
    if (movementType == MovementType::Unrestricted) return offset;
    Bounds v = ViewBounds();
    Bounds b = ContentBounds();
    Vector2 min = b.min + delta, max = b.max + delta;
    if (horizontal) {
        if (min.x > v.min.x) offset.x = v.min.x - min.x;
        else if (max.x < v.max.x) offset.x = v.max.x - max.x;
    }
    if (vertical) {
        if (max.y < v.max.y) offset.y = v.max.y - max.y;
        else if (min.y > v.min.y) offset.y = v.min.y - min.y;
    }
    return offset;
}

// `delta` is in view space but anchoredPosition is in the parent's, so it goes through world space
// as a vector, leaving translation out.
void ScrollRect::MoveContent(Vector2 delta) {
    RectTransform* c = content.get();
    RectTransform* v = View();
    if (!c || !v || (delta.x == 0 && delta.y == 0)) return;
    Vector2 world = v->localToWorldMatrix().ApplyVector(delta);
    Vector2 inParent = c->parent() ? c->parent()->worldToLocalMatrix().ApplyVector(world) : world;
    c->anchoredPosition += inParent;
}

Vector2 ScrollRect::ContentPositionInView() const {
    RectTransform* c = content.get();
    RectTransform* v = View();
    if (!c || !v) return {};
    return v->worldToLocalMatrix().Apply(c->position().xy());
}

Vector2 ScrollRect::PointerInView(Vector2 canvasPoint) const {
    RectTransform* v = View();
    return v ? v->worldToLocalMatrix().Apply(canvasPoint) : canvasPoint;
}

// ---------------------------------------------------------------- normalized position

float ScrollRect::horizontalNormalizedPosition() const {
    // 0 when the left edges meet, 1 when the right edges do. View 0..400 and content -150..850
    // hide 600, giving 150 / 600 = 0.25. An elastic overpull gives values outside 0..1.
    Bounds v = ViewBounds(), b = ContentBounds();
    float hidden = b.size().x - v.size().x;
    if (hidden <= 0.001f) return 0;
    return (v.min.x - b.min.x) / hidden;
}

float ScrollRect::verticalNormalizedPosition() const {
    Bounds v = ViewBounds(), b = ContentBounds();
    float hidden = b.size().y - v.size().y;
    if (hidden <= 0.001f) return 0;
    return (v.min.y - b.min.y) / hidden;
}

// The inverse of the normalized getters. `n` is not clamped, so a value outside 0..1 places the
// content past its edge. The axis loses its speed, or a glide under way would carry the content
// off the place just set.
void ScrollRect::SetAxisNormalized(int axis, float n) {
    if (!std::isfinite(n) || !content) return;
    Bounds v = ViewBounds(), b = ContentBounds();
    float hidden = Axis(b.size(), axis) - Axis(v.size(), axis);
    if (hidden <= 0.001f) return;
    float wantMin = Axis(v.min, axis) - n * hidden;
    Vector2 delta;
    Axis(delta, axis) = wantMin - Axis(b.min, axis);
    MoveContent(delta);
    Axis(velocity_, axis) = 0;
    NotifyIfMoved();
}

void ScrollRect::SetHorizontalNormalizedPosition(float n) { SetAxisNormalized(0, n); }
void ScrollRect::SetVerticalNormalizedPosition(float n) { SetAxisNormalized(1, n); }
// Each axis notifies on its own, so listeners can be called twice, the first time with only x
// applied.
void ScrollRect::SetNormalizedPosition(Vector2 n) {
    SetAxisNormalized(0, n.x);
    SetAxisNormalized(1, n.y);
}

// ---------------------------------------------------------------- dragging

void ScrollRect::OnInitializePotentialDrag(PointerEventData&) { velocity_ = {}; }

void ScrollRect::OnBeginDrag(PointerEventData& e) {
    if (!isActiveAndEnabled() || !content) return;
    dragging_ = true;
    // Measured from the press, not the current pointer, so the distance spent reaching the drag
    // threshold is made up on the first OnDrag.
    pointerStart_ = PointerInView(e.pressPosition);
    contentStart_ = ContentPositionInView();
}

void ScrollRect::OnDrag(PointerEventData& e) {
    if (!dragging_ || !isActiveAndEnabled() || !content) return;
    // The target comes from the start of the drag rather than from per-event steps, so the rubber
    // band's resistance does not accumulate and the content returns under the thumb.
    Vector2 pointerDelta = PointerInView(e.position) - pointerStart_;
    Vector2 want = contentStart_ + pointerDelta;
    Vector2 now = ContentPositionInView();
    if (!horizontal) want.x = now.x;
    if (!vertical) want.y = now.y;
    Vector2 delta = want - now;
    Vector2 offset = CalculateOffset(delta);
    delta += offset;
    // `delta` now stops at the edge, which is all Clamped needs. Elastic gives back a damped part
    // of the overpull: an offset of 100 in a view of 400 leaves the content about 48 past the
    // edge.
    if (movementType == MovementType::Elastic) {
        Vector2 viewSize = ViewBounds().size();
        for (int axis = 0; axis < 2; ++axis)
            if (Axis(offset, axis) != 0) Axis(delta, axis) -= RubberDelta(Axis(offset, axis), Axis(viewSize, axis));
    }
    MoveContent(delta);
}

// velocity_ is kept: LateUpdate turns it into the glide.
void ScrollRect::OnEndDrag(PointerEventData&) { dragging_ = false; }

void ScrollRect::OnDisable() {
    dragging_ = false;
    velocity_ = {};
    // Otherwise the first drag frame after enabling again would take its speed from an old
    // position.
    havePrev_ = false;
}

void ScrollRect::OnDestroy() {
    if (Scrollbar* h = hookedH_.get()) h->onValueChanged.RemoveListener(hookH_);
    if (Scrollbar* v = hookedV_.get()) v->onValueChanged.RemoveListener(hookV_);
}

// ---------------------------------------------------------------- per frame

void ScrollRect::EnsureLinks() {
    // Looked up once per viewport: the remembered id skips the search until the viewport changes,
    // and a mask removed meanwhile is not put back.
    if (RectTransform* v = View(); v && !(maskedViewport_ == v->gameObject()->id())) {
        if (!v->gameObject()->GetComponent<Mask>()) v->gameObject()->AddComponent<Mask>();
        maskedViewport_ = v->gameObject()->id();
    }
    // The listeners hold a Ref and test it, since a scrollbar may outlive this component.
    Ref<ScrollRect> self = SelfRef<ScrollRect>();
    if (!(hookedH_.id() == horizontalScrollbar.id())) {
        if (Scrollbar* old = hookedH_.get()) old->onValueChanged.RemoveListener(hookH_);
        hookedH_ = horizontalScrollbar;
        hookH_ = 0;
        if (Scrollbar* sb = hookedH_.get())
            hookH_ = sb->onValueChanged.AddListener([self](float v) { if (self) self->SetHorizontalNormalizedPosition(v); });
        scrollbarsDirty_ = true;  // the new bar needs the current position
    }
    if (!(hookedV_.id() == verticalScrollbar.id())) {
        if (Scrollbar* old = hookedV_.get()) old->onValueChanged.RemoveListener(hookV_);
        hookedV_ = verticalScrollbar;
        hookV_ = 0;
        if (Scrollbar* sb = hookedV_.get())
            hookV_ = sb->onValueChanged.AddListener([self](float v) { if (self) self->SetVerticalNormalizedPosition(v); });
        scrollbarsDirty_ = true;
    }
}

void ScrollRect::LateUpdate() {
    EnsureLinks();
    if (!content) return;
    float dt = Time::unscaledDeltaTime;  // lists keep scrolling while the game is paused
    if (!dragging_ && dt > 0) {
        // With no movement added, this is how far the content now rests past an edge.
        Vector2 offset = CalculateOffset({});
        Vector2 move;
        for (int axis = 0; axis < 2; ++axis) {
            float& v = Axis(velocity_, axis);
            float off = Axis(offset, axis);
            if (movementType == MovementType::Elastic && off != 0) {
                // The spring runs from 0 to `off`, so its result is this frame's step rather than
                // a position.
                float m = SmoothDamp(0, off, v, elasticity, dt);
                if (std::fabs(off - m) < 0.05f) {  // close enough: land on the edge, no endless creep
                    m = off;
                    v = 0;
                }
                Axis(move, axis) = m;
            } else if (inertia) {
                // decelerationRate is the share of speed left after one second, whatever the frame
                // rate: at 0.1, a speed of 1000 falls to 100.
                v *= std::pow(Mathf::Clamp01(decelerationRate), dt);
                if (std::fabs(v) < 1) v = 0;
                Axis(move, axis) = v * dt;
            } else {
                v = 0;
            }
        }
        if (!horizontal) { move.x = 0; velocity_.x = 0; }
        if (!vertical) { move.y = 0; velocity_.y = 0; }
        if (movementType == MovementType::Clamped) {
            // Tested with the step included, so a glide stops exactly on the edge and loses its
            // speed there.
            Vector2 back = CalculateOffset(move);
            move += back;
            if (back.x != 0) velocity_.x = 0;
            if (back.y != 0) velocity_.y = 0;
        }
        MoveContent(move);
    }
    Vector2 pos = ContentPositionInView();
    if (dragging_ && inertia && dt > 0 && havePrev_) {
        Vector2 now = (pos - prevContentPos_) / dt;
        // Blends the measured speed in gradually: a frame of 0.02 s weighs 0.2. Holding still
        // before letting go thus drains the speed and the list does not glide. The cap keeps long
        // frames from extrapolating.
        velocity_ = Vector2::Lerp(velocity_, now, std::min(1.f, dt * 10));
    }
    prevContentPos_ = pos;
    havePrev_ = true;
    NotifyIfMoved();
}

void ScrollRect::UpdateScrollbars() {
    Bounds v = ViewBounds(), b = ContentBounds();
    if (Scrollbar* h = horizontalScrollbar.get()) {
        // The handle's size is the visible share: 400 of 1000 gives 0.4.
        h->size = b.size().x > 0 ? Mathf::Clamp01(v.size().x / b.size().x) : 1.f;
        h->SetValueWithoutNotify(Mathf::Clamp01(horizontalNormalizedPosition()));
    }
    if (Scrollbar* s = verticalScrollbar.get()) {
        s->size = b.size().y > 0 ? Mathf::Clamp01(v.size().y / b.size().y) : 1.f;
        s->SetValueWithoutNotify(Mathf::Clamp01(verticalNormalizedPosition()));
    }
}

void ScrollRect::NotifyIfMoved() {
    Vector2 pos = ContentPositionInView();
    Vector2 view = ViewBounds().size(), cont = ContentBounds().size();
    // Sizes count as well as position, so a list that grows in place still refreshes its bars.
    bool moved = !notifiedOnce_ || !(pos == lastNotifiedPos_) || !(view == lastNotifiedView_) || !(cont == lastNotifiedContent_);
    if (!moved && !scrollbarsDirty_) return;
    bool first = !notifiedOnce_;  // the starting place is no change
    notifiedOnce_ = true;
    scrollbarsDirty_ = false;
    // Recorded before anyone is told, so a listener that scrolls again is compared with this state
    // and not the previous one.
    lastNotifiedPos_ = pos;
    lastNotifiedView_ = view;
    lastNotifiedContent_ = cont;
    UpdateScrollbars();
    if (moved && !first) onValueChanged.Invoke(normalizedPosition());
}

}  // namespace engine
