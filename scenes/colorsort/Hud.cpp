// The playing screen of the colour sort scene around the tubes: the chosen theme's background,
// the music, the top bar (pause, the level, coins and diamonds), the buttons along the bottom,
// and the first level's hint with its two hands.
#include <array>
#include <string>

#include "engine/audio/AudioSource.h"
#include "engine/object/GameObject.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "colorsort/levelnum.h"
#include "engine/render/Backdrop.h"
#include "scenes/colorsort/ColorSortParts.h"
#include "scenes/gameplay/BackgroundSprite.h"
#include "scenes/kit/Kit.h"
#include "scenes/kit/WalletCounter.h"

namespace scenes::colorsort {

using namespace engine;
using kit::Place;

namespace {

// The themes the shop sells, one picture for each, by "SelectedBg"; the first of the built-in
// twelve without a file. A theme without a picture keeps its place with the first one, so every
// later theme is still found under the index the shop saved.
std::vector<Sprite> Backgrounds(const DataFile* themes) {
    constexpr const char* kFirst = "backgrounds/forest";
    std::vector<Sprite> out;
    if (themes) {
        DataNode list = themes->root()["themes"];
        for (size_t i = 0; i < list.size(); ++i) out.emplace_back(list[i]["background"].String(kFirst));
    }
    if (out.empty()) out.emplace_back(kFirst);
    return out;
}

}  // namespace

void BuildHud(Context& ctx) {
    game::ColorManager& cm = *ctx.cm;
    cm.allBgs = Backgrounds(ctx.themes);
    // The controller picks the picture on bgImg, a canvas image as on every screen; a world sprite
    // behind the canvas shows it, drawn once and blitted while it stays the same.
    GameObject* bg = kit::Fill(ctx.canvas, "bgImg");
    Image* bgImg = bg->AddComponent<Image>();
    bgImg->sprite = cm.allBgs.front();
    bgImg->raycastTarget = false;
    bgImg->SetEnabled(false);
    cm.bgImg = Ref<Image>(bgImg);
    GameObject* back = GameObject::Create("Background");
    back->transform()->localPosition = {0, 0, 50};
    auto* backdrop = back->AddComponent<Backdrop>();
    backdrop->staticBackground = true;
    auto* mirror = back->AddComponent<gameplay::BackgroundSprite>();
    mirror->source = Ref<Image>(bgImg);
    mirror->target = Ref<Backdrop>(backdrop);

    // The music plays through a source of its own, so a pour never cuts it.
    auto* music = GameObject::Create("gpSource", cm.transform())->AddComponent<AudioSource>();
    music->volume = 0.45f;
    cm.gpSource = Ref<AudioSource>(music);
    cm.gpClip = AudioClip::Load("music_puzzle");
    cm.completeClip = AudioClip::Load("reward");
    cm.waterClip = AudioClip::Load("glass_pour");
    cm.click = AudioClip::Load("click");

    Image* bar = kit::Picture(ctx.canvas, "TopBar", Sprite("ui/top_bar"), {{0.5f, 1}, {0, -75}, {720, 150}});
    bar->raycastTarget = true;
    kit::RoundButton(bar->transform(), "pause", "pause", "blue", {{0, 0.5f}, {70, 8}, {100, 100}}, Send(ctx, "pause"));
    GameObject* badge = kit::Node(bar->transform(), "LevelBadge", {{0.5f, 0.5f}, {-40, 8}, {220, 120}});
    kit::Label(badge->transform(), "LevelCaption", "LEVEL", {{0.5f, 1}, {0, -22}, {200, 36}}, {.size = 30, .color = kit::palette::gold});
    cm.levelTxt = Ref<Text>(kit::Label(badge->transform(), "levelTxt", "1", {{0.5f, 0}, {0, 42}, {200, 72}}, {.size = 68}));
    Text* coins = kit::Counter(bar->transform(), "coinsTxt", "coin", {{1, 0.5f}, {-130, 38}, {220, 60}});
    Text* diamonds = kit::Counter(bar->transform(), "diamondTxt", "diamond", {{1, 0.5f}, {-130, -30}, {220, 60}});
    kit::FollowPurse(coins, kit::WalletCounter::Currency::Coins);
    kit::FollowPurse(diamonds, kit::WalletCounter::Currency::Diamonds);
    cm.coinsTxt = Ref<Text>(coins);
    cm.diamondTxt = Ref<Text>(diamonds);

    GameObject* bottom = kit::Node(ctx.canvas, "BottomBar", {{0.5f, 0}, {0, 92}, {720, 140}});
    kit::RoundButton(bottom->transform(), "restart", "restart", "orange", {{0.5f, 0.5f}, {-90, 0}, {112, 112}}, Send(ctx, "restart"));
    kit::RoundButton(bottom->transform(), "shop_on", "shop", "purple", {{0.5f, 0.5f}, {90, 0}, {112, 112}}, Send(ctx, "shop_on"));

    // The bars change only when a count does or a button is pressed: they join the background's
    // texture (where no tube passes over them).
    kit::MarkStaticBackground(bar->gameObject());
    kit::MarkStaticBackground(bottom);
}

void BuildTutorial(Context& ctx) {
    game::ColorManager& cm = *ctx.cm;
    GameObject* tut = kit::Node(ctx.canvas, "tut", {{0.5f, 0}, {0, 236}, {620, 150}});
    Image* frame = tut->AddComponent<Image>();
    frame->color = kit::palette::backdrop;
    frame->cornerRadius = 28;
    frame->raycastTarget = false;
    Text* caption = kit::Label(tut->transform(), "levelnum", "Level 1", {{0.5f, 1}, {0, -30}, {400, 44}},
                               {.size = 36, .color = kit::palette::gold});
    caption->gameObject()->AddComponent<game::levelnum>();
    kit::Label(tut->transform(), "HintText", "Tap a tube, then tap another to pour!", {{0.5f, 0}, {0, 48}, {580, 56}},
               {.size = 38});
    tut->SetActive(false);
    cm.tut = Ref<GameObject>(tut);

    // The hands point at the first level's first two tubes: lift this one, pour it into that one.
    if (ctx.data->levels.empty() || ctx.data->levels.front().tubes.size() < 2) return;
    TubeLayout layout = TubeLayout::For(static_cast<int>(ctx.data->levels.front().tubes.size()));
    GameObject* hints = kit::Node(ctx.canvas, "Hints", {{0.5f, 0.5f}, TubeLayout::kBoardOffset, {720, 1280}});
    auto hand = [&](const std::string& name, int tube) {
        Vector2 at = layout.BoardPoint(tube, 330);
        Image* h = kit::Icon(hints->transform(), name, "hand", {{0.5f, 0.5f}, at, {110, 138}});
        Tween::LocalMoveY(h->transform(), at.y + 36, 0.55f).SetEase(Ease::InOutSine).SetLoops(-1, Loop::Yoyo);
        h->gameObject()->SetActive(false);
        return Ref<GameObject>(h->gameObject());
    };
    cm.hand1 = hand("hand1", 0);
    cm.hand2 = hand("hand2", 1);
}

}  // namespace scenes::colorsort
