// The colour sort levels: each is a template that makes its board of tubes when the level is
// played. A tube is built in the shape its controller counts on (see colorsort/decider.h): the
// inflow stream, the two pouring streams, the liquid holder with its four slots and tap button,
// the completion effect, and the bottle with its cap.
#include <algorithm>
#include <cmath>
#include <string>

#include "colorsort/decider.h"
#include "engine/audio/AudioClip.h"
#include "engine/object/GameObject.h"
#include "engine/object/RectTransform.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "scenes/colorsort/ColorSortParts.h"
#include "scenes/colorsort/LiftSound.h"
#include "scenes/colorsort/StillTube.h"
#include "scenes/colorsort/Twinkle.h"
#include "scenes/kit/Kit.h"

namespace scenes::colorsort {

using namespace engine;
using kit::Place;

namespace {

constexpr int kMaxPerRow = 7;
constexpr float kPitch = 150;       // board units from one tube's mouth to the next
constexpr float kRowGap = 150;      // between a row's feet and the next row's mouths
constexpr float kHeadroom = 110;    // above the top row, for a lifted tube
constexpr float kLiquidBottom = -488, kSlotHeight = 100, kSlotWidth = 96;
constexpr Vector2 kPlayArea{690, 900};  // canvas units the board may fill (its shelves' ends too)
constexpr Vector2 kMouth{0.5f, 1};      // a tube's parts are placed from its mouth

RectTransform* Rect(GameObject* go) { return static_cast<RectTransform*>(go->transform()); }

// A rectangle with its pivot at `pivot`, placed at `at` from a point of its parent's rectangle
// (its centre, unless `anchor` says otherwise; a tube's own parts hang from its mouth).
GameObject* Piece(Transform* parent, const std::string& name, Vector2 at, Vector2 size, Vector2 pivot = {0.5f, 0.5f},
                  Vector2 anchor = {0.5f, 0.5f}) {
    GameObject* go = GameObject::CreateUI(name, parent);
    RectTransform* r = Rect(go);
    r->SetAnchor(anchor, size, at);
    r->pivot = pivot;
    r->anchoredPosition = at;
    return go;
}

Image* PieceImage(Transform* parent, const std::string& name, Sprite sprite, Vector2 at, Vector2 size, Vector2 pivot = {0.5f, 0.5f},
                  Vector2 anchor = {0.5f, 0.5f}) {
    Image* img = Piece(parent, name, at, size, pivot, anchor)->AddComponent<Image>();
    img->sprite = std::move(sprite);
    img->raycastTarget = false;
    return img;
}

Sprite Liquid(const ColorSortData::Colour& c, bool bottom) {
    return Sprite(bottom ? "colorsort/layer_bottom" : "colorsort/layer",
                  {{"COLOR", c.color}, {"DARK", c.dark}, {"MARK", c.path.empty() ? "M0,0" : c.path}});
}

Sprite Stream(const ColorSortData::Colour& c) { return Sprite("colorsort/stream", {{"COLOR", c.color}, {"DARK", c.dark}}); }

// The pictures of a level's colours, made once for all its tubes: each slot holds one image per
// colour of the level (filled where that colour is), so a board of fourteen tubes in twelve
// colours shows each of them 56 times.
struct Palette {
    struct Colour {
        int id = 0;
        std::string name;
        Sprite layer, bottom;  // a layer in the upper slots, and in the bottom one
    };
    std::vector<Colour> colours;
    Sprite stream;  // the streams start in the first colour's look

    Palette(const std::vector<int>& ids, const ColorSortData& data) {
        for (int id : ids) {
            const ColorSortData::Colour& c = data.colors[static_cast<size_t>(id - 1)];
            colours.push_back({id, c.name, Liquid(c, false), Liquid(c, true)});
        }
        stream = Stream(data.colors[static_cast<size_t>(ids.front() - 1)]);
    }
};

// One tube of a level: `layers` are colour numbers bottom first.
GameObject* Tube(Transform* board, int index, Vector2 mouth, const std::vector<int>& layers, const Palette& palette) {
    GameObject* tube = Piece(board, "Tube" + std::to_string(index), mouth, {TubeLayout::kTubeWidth, TubeLayout::kTubeHeight}, {0.5f, 1});

    // 0: the inflow stream, from above the mouth down into the glass (behind the liquid).
    PieceImage(tube->transform(), "Inflow", palette.stream, {0, 60}, {22, 60 - kLiquidBottom}, {0.5f, 1}, kMouth)->gameObject()->SetActive(false);
    // 1, 2: the streams out of the mouth, turned so they hang straight down while the tube tilts.
    Image* left = PieceImage(tube->transform(), "LeftStream", palette.stream, {0, 0}, {22, 120}, {0.5f, 1}, kMouth);
    left->transform()->localEulerAngles.z = -70;
    Image* right = PieceImage(tube->transform(), "RightStream", palette.stream, {0, 0}, {22, 120}, {0.5f, 1}, kMouth);
    right->transform()->localEulerAngles.z = 70;

    // What the tube shows at rest joins the background's texture while it stands still.
    auto* still = tube->AddComponent<StillTube>();

    // 3 → 0: the liquid holder, turning about the foot of the liquid.
    GameObject* mount = Piece(tube->transform(), "Liquid", {0, 0}, {0, 0}, {0.5f, 0.5f}, kMouth);
    GameObject* holder = Piece(mount->transform(), "Holder", {0, kLiquidBottom}, {kSlotWidth, 4 * kSlotHeight}, {0.5f, 0});
    for (int k = 0; k < 4; ++k) {
        GameObject* slot = Piece(holder->transform(), "Slot" + std::to_string(k), {0, kSlotHeight * (k + 0.5f) - 2 * kSlotHeight},
                                 {kSlotWidth, kSlotHeight});
        int here = k < static_cast<int>(layers.size()) ? layers[static_cast<size_t>(k)] : 0;
        for (const Palette::Colour& c : palette.colours) {
            Image* img = kit::Picture(slot->transform(), c.name, k == 0 ? c.bottom : c.layer, {{0.5f, 0.5f}, {0, 0}, {kSlotWidth, kSlotHeight}});
            img->type = ImageType::Filled;
            img->fillMethod = FillMethod::Vertical;
            img->fillOrigin = 0;
            img->fillAmount = c.id == here ? 1.f : 0.f;
            still->Add(img);
        }
    }
    // The tap button covers the whole tube; it shows nothing.
    GameObject* tap = Piece(holder->transform(), "Button", {0, 245 - 2 * kSlotHeight}, {kPitch, 560});
    Image* hit = tap->AddComponent<Image>();
    hit->color = Color::clear();
    auto* button = tap->AddComponent<Button>();
    button->targetGraphic = Ref<Graphic>(hit);
    button->pressedScale = 1;  // the tube answers by lifting, not by pressing in

    // 4: the completion effect around the mouth.
    Image* fx = PieceImage(tube->transform(), "Effect", Sprite("colorsort/effect"), {0, -40}, {240, 240}, {0.5f, 0.5f}, kMouth);
    fx->gameObject()->AddComponent<Twinkle>()->sound = AudioClip::Load("cork_pop");
    fx->gameObject()->SetActive(false);

    // 5: the bottle over the liquid, its middle at the tube's middle; child 0 is the glass, drawn
    // as its outline pieces only (the glass between them would cost a tube's area of fill each
    // frame for a tint nobody sees), child 1 the cap.
    GameObject* bottle = Piece(tube->transform(), "Bottle", {0, -TubeLayout::kTubeHeight / 2},
                               {TubeLayout::kTubeWidth, TubeLayout::kTubeHeight}, {0.5f, 0.5f}, kMouth);
    Transform* glass = Piece(bottle->transform(), "Glass", {0, 0}, {0, 0})->transform();
    still->Add(PieceImage(glass, "Shine", Sprite("colorsort/bottle_shine"), {-35, 0}, {12, 384}));
    still->Add(PieceImage(glass, "WallLeft", Sprite("colorsort/bottle_wall"), {-47.5f, 13}, {16, 418}));
    Image* wallRight = PieceImage(glass, "WallRight", Sprite("colorsort/bottle_wall"), {47.5f, 13}, {16, 418});
    wallRight->transform()->localScale.x = -1;
    still->Add(wallRight);
    still->Add(PieceImage(glass, "Foot", Sprite("colorsort/bottle_foot"), {0, -220}, {110, 60}));
    still->Add(PieceImage(glass, "Lip", Sprite("colorsort/bottle_lip"), {0, 233}, {130, 34}));
    PieceImage(bottle->transform(), "Cap", Sprite("colorsort/cap"), {0, 240}, {120, 80})->gameObject()->SetActive(false);

    tube->AddComponent<game::decider>();
    tube->AddComponent<LiftSound>()->sound = AudioClip::Load("ball_lift");
    return tube;
}

// The colours a level uses, in the order of the file's colour list.
std::vector<int> PaletteOf(const ColorSortData::Level& level) {
    std::vector<int> ids;
    for (const auto& tube : level.tubes)
        for (int id : tube)
            if (std::find(ids.begin(), ids.end(), id) == ids.end()) ids.push_back(id);
    std::sort(ids.begin(), ids.end());
    if (ids.empty()) ids.push_back(1);
    return ids;
}

}  // namespace

TubeLayout TubeLayout::For(int tubes) {
    TubeLayout out;
    int rows = tubes <= 6 ? 1 : std::max(2, (tubes + kMaxPerRow - 1) / kMaxPerRow);
    int perRow = (tubes + rows - 1) / rows;
    float width = perRow * kPitch;
    out.rowWidth = width;
    float height = kHeadroom + rows * kTubeHeight + (rows - 1) * kRowGap + 40;
    // The shelves reach past the outer tubes: it is they that must stay on the screen.
    out.scale = std::min({1.1f, kPlayArea.x / (width + kShelfOverhang), kPlayArea.y / height});
    float top = height / 2 - kHeadroom;
    for (int i = 0; i < tubes; ++i) {
        int row = i / perRow, col = i % perRow;
        int inRow = std::min(perRow, tubes - row * perRow);
        float x = (static_cast<float>(col) - static_cast<float>(inRow - 1) / 2) * kPitch;
        float y = top - row * (kTubeHeight + kRowGap);
        out.mouths.push_back({x, y});
        if (col == 0) out.shelves.push_back(y - kTubeHeight - 6);
    }
    return out;
}

Vector2 TubeLayout::BoardPoint(int i, float below) const {
    Vector2 m = mouths.at(static_cast<size_t>(i));
    return Vector2{m.x, m.y - below} * scale;
}

void BuildLevels(Context& ctx) {
    // The board: levels are made under it, scaled to fit the play area.
    GameObject* board = kit::Node(ctx.canvas, "Board", {{0.5f, 0.5f}, TubeLayout::kBoardOffset, {720, 1280}});
    ctx.cm->levelParent = Ref<Transform>(board->transform());
    const ColorSortData* data = ctx.data;
    for (size_t i = 0; i < data->levels.size(); ++i) {
        Prefab level;
        level.name = "Level" + std::to_string(i + 1);
        level.ui = true;
        level.build = [data, i](GameObject& go) {
            const ColorSortData::Level& L = data->levels[i];
            TubeLayout layout = TubeLayout::For(static_cast<int>(L.tubes.size()));
            RectTransform* r = Rect(&go);
            r->SetAnchor({0.5f, 0.5f}, {720, 1280});
            r->localScale = {layout.scale, layout.scale, 1};
            for (float y : layout.shelves)  // the shelves never move: part of the background's texture
                PieceImage(go.transform(), "Shelf", Sprite("colorsort/shelf"), {0, y}, {layout.rowWidth + TubeLayout::kShelfOverhang, 48})->staticBackground = true;
            const Palette palette(PaletteOf(L), *data);
            for (size_t t = 0; t < L.tubes.size(); ++t) Tube(go.transform(), static_cast<int>(t), layout.mouths[t], L.tubes[t], palette);
        };
        ctx.cm->allLevels.push_back(std::move(level));
    }

    // The lid: one surface picture per colour, named like it; the template is a hidden picture.
    for (const ColorSortData::Colour& c : data->colors)
        ctx.cm->allLids.push_back({c.name, Sprite("colorsort/lid", {{"COLOR", c.color}, {"DARK", c.dark}})});
    ctx.cm->lid.name = "Lid";
    ctx.cm->lid.ui = true;
    ctx.cm->lid.build = [](GameObject& go) {
        RectTransform* r = Rect(&go);
        r->SetAnchor({0.5f, 0.5f}, {kSlotWidth, 36});
        Image* img = go.AddComponent<Image>();
        img->raycastTarget = false;
    };
}

}  // namespace scenes::colorsort
