#include "colorsort/decider.h"

#include <algorithm>
#include <cmath>

#include "colorsort/ColorManager.h"
#include "colorsort/checking.h"
#include "core/Haptics.h"
#include "core/SaveKeys.h"
#include "core/SoundManager.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/services/Prefs.h"
#include "engine/tween/Tween.h"

namespace game {

using namespace engine;

namespace {

GameObject* ChildOf(GameObject* go, int index) {
    if (!go || index >= go->transform()->childCount()) return nullptr;
    return go->transform()->GetChild(index)->gameObject();
}

bool Present(const Ref<Image>& img) { return static_cast<bool>(img); }

const std::string& NameOf(const Ref<Image>& img) { return img->gameObject()->name; }

// The shortest turn from one angle to another, in degrees (−180..180].
float DeltaAngle(float from, float to) {
    float d = std::fmod(to - from, 360.f);
    if (d > 180) d -= 360;
    if (d <= -180) d += 360;
    return d;
}

// Spherical interpolation of two turns about the view axis: along the shorter way, by `t`.
float SlerpAngle(float from, float to, float t) {
    if (t >= 1) return to;
    return from + DeltaAngle(from, to) * std::max(0.f, t);
}

constexpr float kSameAngle = 0.01f;  // degrees below which two rotations are the same

}  // namespace

// ---------------------------------------------------------------- start and the frame

void decider::Start() {
    GameObject* tube = gameObject();
    complete_cond = false;
    x = y = true;
    down = false;
    container = Ref<GameObject>(ChildOf(ChildOf(tube, 3), 0));
    button = Ref<GameObject>(ChildOf(container.get(), 4));
    poses = Ref<RectTransform>(static_cast<RectTransform*>(tube->transform()));
    Vector2 at = poses ? poses->anchoredPosition : Vector2{};
    topposition = {at.x, at.y + kLift, 0};
    downposition = firstpos = {at.x, at.y, 0};
    moveup = false;
    noofempty = 0;
    countcolor();
    transfer = false;
    empty = Ref<GameObject>(ChildOf(tube, 0));
    if (empty) empty->SetActive(false);
    effect = Ref<GameObject>(ChildOf(tube, 4));
    if (effect) effect->SetActive(false);
    if (checking* c = Checker()) c->nooftesttudes += 1;
    leftempty = Ref<GameObject>(ChildOf(tube, 1));
    rightempty = Ref<GameObject>(ChildOf(tube, 2));
    if (leftempty) leftempty->SetActive(false);
    if (rightempty) rightempty->SetActive(false);
}

void decider::Update() {
    const float dt = Time::deltaTime;
    if (!complete_cond) {
        decider* other = Other();

        // Liquid running across, a layer in 1/3 s; each finished layer asks again whether the
        // next may follow.
        if (transfer && othernoofempty != 0 && other) {
            if (other->empty) {
                if (auto* img = other->empty->GetComponent<Image>(); img && TopColor) img->color = TopColor->color;
                other->empty->SetActive(true);
            }
            if (thisfill) thisfill->fillAmount = std::clamp(thisfill->fillAmount - kLayerSpeed * dt, 0.f, 1.f);
            if (otherfill) otherfill->fillAmount = std::clamp(otherfill->fillAmount + kLayerSpeed * dt, 0.f, 1.f);
            if (thisfill && otherfill && thisfill->fillAmount == 0 && otherfill->fillAmount == 1) {
                other->resetting();
                resetting();
                filling(thistube.get(), othertube.get());
            }
            RecountTarget();
        }

        // A tube that liquid is running into keeps its place until the liquid has run.
        const bool held = receiving();

        if (moveup && !held) {
            if (Prefs::GetInt(keys::Color_Level, 0) == 0) {
                ColorManager* cm = ColorManager::instance.get();
                if (cm && cm->hand1 && cm->hand1->activeSelf()) {
                    cm->hand1->SetActive(false);
                    if (cm->hand2) cm->hand2->SetActive(true);
                }
            }
            if (MoveToward(topposition, kLiftSpeed * dt)) moveup = false;
        }

        if (fmove && !held) {
            bool there = MoveToward(fmovement, kFlightSpeed * dt);
            bool turned = TurnToward(sidevalue, rotval);
            timeCount += dt;
            if (there && turned && MayStartPour()) {
                RecountTarget();
                filling(thistube.get(), othertube.get());
                // The check runs on what the target holds now; if another pour changed it while
                // this one waited and it no longer fits, the tube goes home instead.
                if (!bmove && other && otherfill) {
                    ShowStream(other->empty.get(), true);
                    ShowStream(tempsidewater.get(), true);
                    if (other->empty) other->empty->SetActive(true);
                    transfer = true;
                    if (oldLid) oldLid->SetActive(false);  // a tube pouring out shows no surface
                    other->inflowFrom_ = SelfRef<decider>();
                    timeCount = 0;
                    if (tempsidewater) tempsidewater->SetActive(true);
                }
                fmove = false;
            }
            RecountTarget();
        }

        if (down && !held) {
            moveup = false;
            if (MoveToward(downposition, kLiftSpeed * dt)) down = false;
        }

        bool none = std::none_of(layers.begin(), layers.end(), Present);
        if (none && y) {
            y = false;
            Report(+1);
        }
        if (!none && !y) {
            y = true;
            Report(-1);
        }
        bool full = std::all_of(layers.begin(), layers.end(), Present);
        if (full && x && std::all_of(layers.begin(), layers.end(), [&](const Ref<Image>& l) { return NameOf(l) == NameOf(layers[0]); })) {
            if (effect) effect->SetActive(true);
            BootleClose(ChildOf(gameObject(), 5));
            x = false;
            Report(+1);
        }
    }

    // Home again, also after the win.
    if (bmove && !receiving()) {
        if (tempsidewater) tempsidewater->SetActive(false);
        if (decider* other = Other(); other && other->empty) other->empty->SetActive(false);
        bool there = MoveToward(firstpos, kReturnSpeed * dt);
        bool turned = TurnToward(0, 0);
        timeCount += dt;
        if (there && turned) {
            bmove = false;
            if (button) button->SetActive(true);
            RecountTarget();
            resetting();
        }
    }
}

// ---------------------------------------------------------------- the pour check

void decider::filling(GameObject* first, GameObject* second) {
    if (Prefs::GetInt(keys::Color_Level, 0) == 0)
        if (ColorManager* cm = ColorManager::instance.get()) cm->StopTut();
    if (button) button->SetActive(false);
    thistube = Ref<GameObject>(first);
    othertube = Ref<GameObject>(second);
    topcolor();
    if (!TopColor) {
        Log("this tude is empty");
        transfer = false;
        bmove = true;
        return;
    }
    decider* other = Other();
    if (!other) {  // not a tube: nowhere to pour
        transfer = false;
        bmove = true;
        return;
    }
    other->topcolor();
    OtherTopColor = other->TopColor;
    thisfill = TopColor;
    othernoofempty = other->noofempty;

    if (OtherTopColor && NameOf(OtherTopColor) != NameOf(TopColor)) {
        if (!transfer) Vibrate();
        transfer = false;
        bmove = true;
        return;
    }
    int slot;
    if (othernoofempty == 4 || !OtherTopColor) slot = 0;
    else if (othernoofempty == 3) slot = 1;
    else if (othernoofempty == 2) slot = 2;
    else if (othernoofempty == 1) slot = 3;
    else {
        if (othernoofempty == 0) {  // the target is full
            Vibrate();
            transfer = false;
            bmove = true;
        }
        return;
    }
    // Between two layers the check runs twice in one frame (once as a layer ends, once as the next
    // starts); the pour is heard once.
    if (pouredFrame_ != Time::frameCount)
        if (SoundManager* sound = SoundManager::instance.get())
            if (ColorManager* cm = ColorManager::instance.get()) sound->PlayGeneraClip(cm->waterClip);
    pouredFrame_ = Time::frameCount;
    checkside();
    otherfill = {};
    GameObject* holder = other->container.get();
    if (GameObject* target = ChildOf(holder, slot)) {
        if (Transform* img = target->transform()->Find(NameOf(TopColor))) otherfill = Ref<Image>(img->gameObject()->GetComponent<Image>());
    }
}

void decider::checkside() {
    fmove = true;
    moveup = false;
    GameObject* target = othertube.get();
    if (!target || !poses) return;
    auto* targetRect = static_cast<RectTransform*>(target->transform());
    Vector2 at = targetRect->anchoredPosition;
    float z = poses->localPosition.z;
    if (gameObject()->transform()->position().x >= target->transform()->position().x) {
        sidevalue = 70;
        rotval = -30;
        tempsidewater = leftempty;
        fmovement = {at.x + 10, at.y + 100, z};
    } else {
        sidevalue = -70;
        rotval = 30;
        tempsidewater = rightempty;
        fmovement = {at.x - 10, at.y + 100, z};
    }
}

// ---------------------------------------------------------------- counting

void decider::resetting() {
    layers = {};
    otherfill = {};
    TopColor = {};
    OtherTopColor = {};
    thisfill = {};
    noofempty = 0;
    othernoofempty = 0;
    countcolor();
    moveup = false;
}

void decider::countcolor() {
    GameObject* holder = container.get();
    if (holder) {
        int slots = std::min(4, holder->transform()->childCount() - 1);
        for (int k = 0; k < slots; ++k) {
            for (Transform* child : holder->transform()->GetChild(k)->children()) {
                auto* img = child->gameObject()->GetComponent<Image>();
                if (img && img->fillAmount > 0) layers[static_cast<size_t>(k)] = Ref<Image>(img);
            }
        }
    }
    checkempty();
    AddLid_Top();
}

void decider::checkempty() {
    noofempty += static_cast<int>(std::count_if(layers.begin(), layers.end(), [](const Ref<Image>& l) { return !l; }));
}

void decider::topcolor() {
    auto dropLid = [this] {
        if (oldLid) oldLid->SetActive(false);
    };
    if (layers[3]) TopColor = layers[3];
    else if (layers[2]) TopColor = layers[2], dropLid();
    else if (layers[1]) TopColor = layers[1], dropLid();
    else TopColor = layers[0];
}

void decider::AddLid_Top() {
    // The lid is made again for the top layer at every recount — while a tube pours into this
    // one that is every frame — so the one lid is moved and set up anew in place instead of
    // being destroyed and made. "Destroying" it hides it until the next recount needs it.
    ColorManager* cm = ColorManager::instance.get();
    int top = -1;
    for (int k = 3; k >= 0; --k)
        if (layers[static_cast<size_t>(k)]) {
            top = k;
            break;
        }
    if (top >= 0 && cm) {
        Image* layer = layers[static_cast<size_t>(top)].get();
        oldLid = Ref<GameObject>(cm->LidGenerator(layer->transform(), 0, oldLid.get()));
        Lid_Color(oldLid.get(), layer->gameObject()->name);
        // A layer still filling has its surface below its top: the lid rides on the liquid.
        if (auto* lidRect = static_cast<RectTransform*>(oldLid->transform()); lidRect && layer->fillAmount < 1) {
            float h = layer->rectTransform() ? layer->rectTransform()->size().y : 100;
            lidRect->anchoredPosition.y -= h * (1 - layer->fillAmount);
        }
    }
    bool hide = (!layers[3] && transfer) || top < 0;
    if (hide && oldLid) oldLid->SetActive(false);
}

void decider::Lid_Color(GameObject* lidObject, const std::string& colour) {
    ColorManager* cm = ColorManager::instance.get();
    if (!lidObject || !cm) return;
    auto* img = lidObject->GetComponent<Image>();
    if (!img) return;
    for (const auto& l : cm->allLids)
        if (l.name == colour) {
            img->sprite = l.sprite;
            return;
        }
}

// ---------------------------------------------------------------- capping

void decider::BootleClose(GameObject* bottle) {
    if (GameObject* cap = ChildOf(bottle, 1)) {
        cap->SetActive(true);
        auto* rect = static_cast<RectTransform*>(cap->transform());
        rect->anchoredPosition = {0, 500};
        Tween::LocalMoveY(rect, 240, 1).SetEase(Ease::OutBounce);
    }
    SetEnabled(false);
}

// ---------------------------------------------------------------- helpers

bool decider::receiving() const {
    const decider* from = inflowFrom_.get();
    return from && from != this && from->transfer && from->othertube.get() == gameObject();
}

bool decider::still() const { return !moveup && !fmove && !bmove && !down && !transfer && !receiving(); }

decider* decider::Other() const {
    GameObject* t = othertube.get();
    return t ? t->GetComponent<decider>() : nullptr;
}

checking* decider::Checker() {
    if (!checker_)
        if (GameObject* go = GameObject::Find("decider")) checker_ = Ref<checking>(go->GetComponent<checking>());
    return checker_.get();
}

void decider::Report(int change) {
    if (checking* c = Checker()) {
        c->noofoktesttude += change;
        c->check();
    }
}

void decider::Vibrate() const {
    // Only for players who keep vibration on (the settings toggle writes "Vibrate").
    if (Prefs::GetInt(keys::Vibrate, 1) == 1) Haptics::Vibrate();
}

bool decider::MoveToward(Vector3 to, float step) {
    if (!poses) return true;
    Vector2 at = poses->anchoredPosition, goal{to.x, to.y};
    Vector2 d = goal - at;
    float dist = d.Magnitude();
    if (dist <= step || dist == 0) {
        poses->anchoredPosition = goal;
        return true;
    }
    poses->anchoredPosition = at + d * (step / dist);
    return false;
}

bool decider::TurnToward(float tube, float liquid) {
    Transform* t = gameObject()->transform();
    t->localEulerAngles.z = SlerpAngle(t->localEulerAngles.z, tube, timeCount);
    // The liquid's counter-turn eases with the tube's, but the liquid is drawn with its glass:
    // nothing clips it to a tilted bottle, so a turned column would stick out of the glass.
    liquidTurn = SlerpAngle(liquidTurn, liquid, timeCount);
    if (std::fabs(DeltaAngle(t->localEulerAngles.z, tube)) > kSameAngle) return false;
    t->localEulerAngles.z = tube;
    return true;
}

void decider::RecountTarget() {
    decider* other = Other();
    if (other && !other->transfer) other->resetting();
}

bool decider::MayStartPour() const {
    // The target's own liquid must not be running out (as the tubes always had it), and — so
    // that two pours into one tube neither lose nor make liquid — nothing else may be running
    // into the target, nor into this tube. A pour that must wait hovers at its place and asks
    // again each frame; when it may go, the pour check runs afresh on what the target holds then.
    const decider* other = Other();
    if (!other) return true;
    if (other->transfer) return false;
    if (other->receiving() && other->inflowFrom_.get() != this) return false;
    return !receiving();
}

void decider::ShowStream(GameObject* stream, bool sprite) const {
    if (!stream || !TopColor) return;
    auto* img = stream->GetComponent<Image>();
    if (!img) return;
    img->color = TopColor->color;
    if (sprite) {
        // A stream is drawn from the stream picture in the colours of the layer it carries.
        std::map<std::string, std::string> params = TopColor->sprite.params;
        img->sprite = Sprite(img->sprite.asset, {{"COLOR", params["COLOR"]}, {"DARK", params["DARK"]}});
    }
}

}  // namespace game
