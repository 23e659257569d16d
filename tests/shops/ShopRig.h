// A small "MainMenu" scene holding the five shop controllers with every field they show or hide:
// 72 weapon slots with their frames, owned looks and outlines, the stats view, the carousel with
// its eight pages, twelve themes, twenty juicers, four gem offers, the menu controller (for its
// click) and a sound service the recording audio hears. Tests write saved values, start the rig
// and then press through the controllers' public operations.
#pragma once

#include <string>
#include <vector>

#include "core/SoundManager.h"
#include "engine/audio/AudioSource.h"
#include "engine/object/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "engine/services/Prefs.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Scrollbar.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toast.h"
#include "menu/MainMenuController.h"
#include "shops/BgShopController.h"
#include "shops/GemShop.h"
#include "shops/JuicerShop.h"
#include "shops/ShopPanelController.h"
#include "shops/WeaponController.h"
#include "shops/swipeController.h"
#include "tests/support/Harness.h"

namespace shoptest {

using engine::GameObject;
using engine::Ref;

// Length of the slot, data, sprite, owned and outline lists, which share one index per weapon;
// they have to grow together.
inline constexpr int kWeapons = 72;
// Tests loop up to this and kJuicers to own everything, so the counts must match what the builders
// create.
inline constexpr int kThemes = 12;
inline constexpr int kJuicers = 20;
inline constexpr int kOffers = 4;

// Super lists of the rig: 12 is of two kinds (M and gun), 5 of none.
inline const std::vector<int> kM{12, 40}, kT{24}, kGun{12, 30}, kHot{36}, kCold{48};

// References to the controllers of the loaded rig, filled by the Build functions and read by Rig
// and the tests.
struct Objects {
    Ref<game::WeaponController> weapons;
    Ref<game::ShopPanelController> priceList;
    Ref<game::swipeController> swipe;
    Ref<game::BgShopController> bg;
    Ref<game::JuicerShop> juicer;
    Ref<game::GemShop> gem;
    Ref<game::MainMenuController> menu;
};
// One instance for all test files that include this header. Each load of the rig overwrites it, so
// its members are to be used after Start and not kept from one rig to the next.
inline Objects objects;

// Sets the active state before the caller adds components. A tab created inactive thus keeps its
// controller from starting until Rig::Open shows it, by which time its fields are filled.
inline GameObject* Obj(const std::string& name, engine::Transform* parent, bool active = true) {
    GameObject* go = GameObject::CreateUI(name, parent);
    go->SetActive(active);
    return go;
}
template <class T>
T* Make(const std::string& name, engine::Transform* parent) {
    // The object is always created active; use Obj directly for one that must begin hidden.
    return Obj(name, parent)->AddComponent<T>();
}
// Names are the prefix plus the index, so Row("dot", t, 8, false) makes dot0 to dot7, and vector
// order equals name order.
inline std::vector<Ref<GameObject>> Row(const std::string& name, engine::Transform* parent, int n, bool active) {
    std::vector<Ref<GameObject>> row;
    for (int i = 0; i < n; ++i) row.emplace_back(Obj(name + std::to_string(i), parent, active));
    return row;
}

inline void BuildWeapons(engine::Transform* c) {
    using namespace engine;
    GameObject* tab = Obj("WeaponPanel", c, false);
    Transform* t = tab->transform();
    auto* w = tab->AddComponent<game::WeaponController>();
    w->weaponSelect = Sprite("ui/slot_selected");
    w->weaponUnselect = Sprite("ui/slot");
    for (int i = 0; i < kWeapons; ++i) {
        // Slot, data and sprite are added in the same pass, so entry i of each list describes
        // weapon i.
        w->weaponsUnselect.emplace_back(Make<Image>("slot" + std::to_string(i), t));
        game::WeaponData d;
        d.weaponName = "Blade " + std::to_string(i);
        // Gives each weapon its own colour: 100000 + i runs from 100000 to 100071 and so keeps six
        // digits, as a hex colour needs.
        d.weaponImg = Sprite("blades/knife", {{"BLADE", "#" + std::to_string(100000 + i)}});
        // Differs per weapon, from 0 to 0.71, so a stats view showing the wrong weapon can be
        // noticed; the other three values are the same for all.
        d.sharpness = static_cast<float>(i) / 100;
        d.smothness = 0.5f;
        d.metalStrenght = 0.25f;
        d.weaponGrip = 0.75f;
        w->weaponData.push_back(d);
        w->allWeaponSprites.push_back(d.weaponImg);
    }
    // The values are positional: name, sprite, then four stats. At 0.1 the last three differ from
    // the 0.5, 0.25 and 0.75 of real weapons.
    w->noWeapon = {"Locked", Sprite(), 0.1f, 0.1f, 0.1f, 0.1f};
    w->allWeapons = Row("owned", t, kWeapons, false);
    w->outerLine = Row("outline", t, kWeapons, false);
    w->weaponsForAnim = Row("grow", t, 3, true);
    w->weaponsForAnim2 = Row("grow2_", t, 3, true);
    w->weaponsForAnim3 = Row("grow3_", t, 3, true);
    w->weaponsForAnim4 = Row("grow4_", t, 3, true);
    w->weaponsForAnim5 = Row("grow5_", t, 3, true);
    w->weapon3Text = Ref<Text>(Make<Text>("weapon3Text", t));
    w->weapon3Buy = Ref<GameObject>(Obj("weapon3Buy", t, false));
    w->coinText = Ref<Text>(Make<Text>("coinText", t));
    w->diamondtext = Ref<Text>(Make<Text>("diamondtext", t));
    w->weaponName = Ref<Text>(Make<Text>("weaponName", t));
    w->weaponImg = Ref<Image>(Make<Image>("weaponImg", t));
    w->sharpnessVal = Ref<Image>(Make<Image>("sharpnessVal", t));
    w->smothnessVal = Ref<Image>(Make<Image>("smothnessVal", t));
    w->metalicStrenghtVal = Ref<Image>(Make<Image>("metalicStrenghtVal", t));
    w->weaponGripVal = Ref<Image>(Make<Image>("weaponGripVal", t));
    w->lockImg = Ref<GameObject>(Obj("lockImg", t, false));
    w->weaponWinImage = Ref<Image>(Make<Image>("weaponWinImage", t));
    w->weaponBuyCompletePanel = Ref<GameObject>(Obj("weaponBuyCompletePanel", t, false));
    w->weaponBuyClip = AudioClip::Load("reward");
    // Weapon 12 is in this list and in the gun list, so choosing it has to deal with two kinds at
    // once.
    w->m_superweapons = kM;
    w->three_sWeapons = kT;
    w->gun_weapons = kGun;
    w->hot_sWeapons = kHot;
    w->cold_sWeapons = kCold;
    w->pack1 = Ref<GameObject>(Obj("pack1", t));
    w->pack2 = Ref<GameObject>(Obj("pack2", t));
    w->pack3 = Ref<GameObject>(Obj("pack3", t));
    // One scrollbar serves both controllers on this tab: the weapon controller as slider and the
    // carousel as scrollbar. With two separate bars an arrow press would not move what the weapon
    // controller reads.
    auto* bar = Make<Scrollbar>("slider", t);
    w->slider = Ref<Scrollbar>(bar);
    w->dots = Row("dot", t, 8, false);
    w->titles = Row("title", t, 8, false);
    w->buy_btns = Row("buy", t, 8, false);
    // The array counts from 0 while the object names count from 1: entry 0 is buyBtn1.
    for (int i = 0; i < 5; ++i) w->buyBtn[static_cast<size_t>(i)] = Ref<Button>(Make<Button>("buyBtn" + std::to_string(i + 1), t));
    objects.weapons = Ref<game::WeaponController>(w);

    auto* swipe = tab->AddComponent<game::swipeController>();
    swipe->scrollbar = Ref<Scrollbar>(bar);
    // Taken from the weapon controller after its rows were built; moved above them, this would
    // hand over an empty list and the carousel would have no dots or buy buttons.
    swipe->panelsDot = w->dots;
    swipe->buyButtons = w->buy_btns;
    // The arrows begin as they should look on page 0: nothing to the left, more to the right.
    swipe->leftBtn = Ref<GameObject>(Obj("leftBtn", t, false));
    swipe->rightBtn = Ref<GameObject>(Obj("rightBtn", t));
    swipe->tick = AudioClip::Load("spin_tick");
    objects.swipe = Ref<game::swipeController>(swipe);
}

inline void BuildPriceList(engine::Transform* c) {
    using namespace engine;
    GameObject* panel = Obj("shopWeaponPanel", c, false);
    Transform* t = panel->transform();
    auto* p = panel->AddComponent<game::ShopPanelController>();
    p->DontHaveEnoughCashPanel = Ref<GameObject>(Obj("DontHaveEnoughCashPanel", t, false));
    p->AreYouSurePanel = Ref<GameObject>(Obj("AreYouSurePanel", t, false));
    // Sits inside the question panel, so it can be seen just while that panel is open; tests
    // invoke its click event directly.
    p->AreYouSureBuyBtn = Ref<Button>(Make<Button>("AreYouSureBuyBtn", p->AreYouSurePanel->transform()));
    p->BuySprite = Sprite("face_buy");
    p->UseSprite = Sprite("face_use");
    p->UsedSprite = Sprite("face_used");
    for (int i = 0; i < 6; ++i) {
        GameObject* item = Obj("item" + std::to_string(i), t);
        // The image has to be on the same object as the button, because Rig::Face looks for it
        // there.
        item->AddComponent<Image>();
        p->ActionButtons.emplace_back(item->AddComponent<Button>());
        // Item 0 is free and item 3 costs 1500; the balances in the price-list tests are chosen
        // from this formula.
        p->WeaponPrice.push_back(500 * i);
        p->WeaponPriceText.emplace_back(Make<Text>("price" + std::to_string(i), t));
    }
    // One fewer than the items: there is no picture for item 0, so item i uses entry i - 1.
    p->unlock = Row("unlock", p->DontHaveEnoughCashPanel->transform(), 5, false);
    objects.priceList = Ref<game::ShopPanelController>(p);
}

template <class Shop>
void FillItemShop(Shop* s, engine::Transform* t, int n, std::vector<int>& prices, std::vector<Ref<engine::Text>>& priceText) {
    using namespace engine;
    // Works for both item shops because their fields share these names. The price lists are named
    // differently in each class, which is why they come in as references. The sprite names are the
    // strings that Rig::Face returns.
    s->BuySprite = Sprite("face_buy");
    s->UseSprite = Sprite("face_use");
    s->UsedSprite = Sprite("face_used");
    for (int i = 0; i < n; ++i) {
        GameObject* item = Obj("item" + std::to_string(i), t);
        item->AddComponent<Image>();
        s->ActionButtons.emplace_back(item->AddComponent<Button>());
        s->allBgs.emplace_back("picture" + std::to_string(i));
        // Item 0 costs 100, item 8 costs 900 and item 15 costs 1600, in whichever currency the
        // shop asks for that item.
        prices.push_back(100 * (i + 1));
        priceText.emplace_back(Make<Text>("price" + std::to_string(i), t));
    }
    s->mainBg = Ref<Image>(Make<Image>("mainBg", t));
    s->bgPrice = Ref<Text>(Make<Text>("bgPrice", t));
    // Entry 0 is the coin and entry 1 the diamond. Both begin visible, so a test that finds one
    // hidden knows the shop hid it.
    s->currency = {Ref<GameObject>(Obj("coinIcon", t)), Ref<GameObject>(Obj("diamondIcon", t))};
    s->TotalCoins = Ref<Text>(Make<Text>("TotalCoins", t));
    s->totalCoins_t = Ref<Text>(Make<Text>("totalCoins_t", t));
    s->totaldiamonds_t = Ref<Text>(Make<Text>("totaldiamonds_t", t));
    // All dots begin dark, so a lit one was lit by the shop.
    s->dots = Row("dot", t, 5, false);
    s->bar = Ref<Scrollbar>(Make<Scrollbar>("bar", t));
}

inline void BuildThemes(engine::Transform* c) {
    GameObject* tab = Obj("shopBgPanel", c, false);
    auto* s = tab->AddComponent<game::BgShopController>();
    FillItemShop(s, tab->transform(), kThemes, s->BgPrice, s->BgPriceText);
    objects.bg = Ref<game::BgShopController>(s);
}

inline void BuildJuicers(engine::Transform* c) {
    using namespace engine;
    GameObject* tab = Obj("juicerPanel", c, false);
    Transform* t = tab->transform();
    auto* s = tab->AddComponent<game::JuicerShop>();
    FillItemShop(s, t, kJuicers, s->juicerPrice, s->juicerPriceText);
    // A separate object from the price list's panel of the same name; tests reach each through its
    // own controller, not by name.
    s->DontHaveEnoughCashPanel = Ref<GameObject>(Obj("DontHaveEnoughCashPanel", t, false));
    // Distinct from the "click" and "reward" clips, so its play count stands for purchases in this
    // shop alone.
    s->buyClip = AudioClip::Load("cash");
    s->videoText = Ref<Text>(Make<Text>("videoText", t));
    s->getBgVideo = Ref<GameObject>(Obj("getBgVideo", t, false));
    s->videoToBuy = Ref<GameObject>(Obj("videoToBuy", t, false));
    s->new_icon = Ref<GameObject>(Obj("new_icon", t, false));
    objects.juicer = Ref<game::JuicerShop>(s);
}

inline void BuildGems(engine::Transform* c) {
    using namespace engine;
    GameObject* tab = Obj("diamondPanel", c, false);
    auto* g = tab->AddComponent<game::GemShop>();
    for (int i = 0; i < kOffers; ++i) {
        g->allBtn.emplace_back(Make<Image>("offer" + std::to_string(i), tab->transform()));
        // The offers cost 1000, 2000, 3000 and 4000 coins.
        g->prices.push_back(1000 * (i + 1));
    }
    objects.gem = Ref<game::GemShop>(g);
}

inline void BuildRig() {
    using namespace engine;
    GameObject* soundGo = GameObject::Create("SoundManager");
    auto* sound = soundGo->AddComponent<game::SoundManager>();
    sound->GeneralSource = Ref<AudioSource>(soundGo->AddComponent<AudioSource>());
    // The weapon tab's purchase clip is loaded under this same name, so a check for "reward"
    // cannot tell which of the two was played.
    sound->rewardConfirmed = AudioClip::Load("reward");

    GameObject* menuGo = GameObject::Create("MainMenuController");
    menuGo->AddComponent<AudioSource>();
    menuGo->AddComponent<AudioSource>();
    auto* menu = menuGo->AddComponent<game::MainMenuController>();
    // Rig::Clicks counts plays by this name; changing it here alone would leave that count at
    // zero.
    menu->Click = AudioClip::Load("click");
    objects.menu = Ref<game::MainMenuController>(menu);

    Transform* c = Canvas::Create("Canvas")->transform();
    // Begins hidden so that a test can see a back command bring it up.
    menu->MainMenuPanel = Ref<GameObject>(Obj("MainMenuPanel", c, false));
    menu->notEnoughDiamond = Ref<GameObject>(Obj("notEnoughDiamond", c, false));
    BuildWeapons(c);
    BuildPriceList(c);
    BuildThemes(c);
    BuildJuicers(c);
    BuildGems(c);
}

/// A harness with the rig as the menu scene, build index 0.
struct Rig {
    // The options are needed while the member is being constructed, so a lambda called on the spot
    // builds them. Leaving out the game's scenes keeps the name MainMenu and index 0 free for the
    // rig.
    test::Harness h{[] {
        test::Harness::Options o;
        o.registerGameScenes = false;
        return o;
    }()};

    // Hands over the builder without loading the scene. Tests save their values between this and
    // Start, so the controllers find them when they start.
    Rig() { h.engine().sceneManager().Add("MainMenu", 0, BuildRig); }

    /// Loads the rig and lets the menu start (its splash runs on; the shops do not mind).
    void Start() {
        h.Load("MainMenu");
        h.Frames(1);
    }
    /// Opens a tab (its object shows; its controller's enable and start run).
    template <class T>
    T& Open(const Ref<T>& shop) {
        // An already open tab stays open and the call merely runs another frame.
        shop->gameObject()->SetActive(true);
        h.Frames(1);
        return *shop;
    }
    // Each of these calls goes through Open and so advances the game by a frame; tests keep the
    // returned reference instead of calling again. Start must come first.
    game::WeaponController& weapons() { return Open(objects.weapons); }
    game::ShopPanelController& priceList() { return Open(objects.priceList); }
    game::BgShopController& bg() { return Open(objects.bg); }
    game::JuicerShop& juicer() { return Open(objects.juicer); }
    game::GemShop& gem() { return Open(objects.gem); }

    // With the default fallback a missing key looks like a stored 0; pass -1 where the test has to
    // prove that 0 was written, or that nothing was.
    int Int(const std::string& key, int fallback = 0) const { return engine::Prefs::GetInt(key, fallback); }
    void Set(const std::string& key, int value) { h.prefs().Set(key, value); }
    // A running total, so tests note it beforehand and compare the difference.
    int Clicks() { return h.audio().PlayCount("click"); }
    // Looks at the object's own flag and not its parents', so a dot inside a hidden tab still
    // counts as on. An unset reference counts as off.
    static bool On(const Ref<GameObject>& go) { return go && go->activeSelf(); }
    // Gives an empty string both when no toast exists yet and when the last one has gone, so old
    // text is not mistaken for a new message.
    static std::string Toast() {
        engine::Toast* t = engine::Toast::instance();
        return t && t->isShowing() ? t->text() : "";
    }
    // Compares faces by asset name. The button must be set and have an image on its own object, as
    // the builders arrange; neither is checked here.
    static std::string Face(const Ref<engine::Button>& b) { return b->gameObject()->GetComponent<engine::Image>()->sprite.asset; }
};

}  // namespace shoptest
