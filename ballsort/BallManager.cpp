#include "ballsort/BallManager.h"

#include <charconv>
#include <cstdio>
#include <cstdlib>

#include "ballsort/BallPlacement.h"
#include "core/AdShowInterstitial.h"
#include "core/AdsManager.h"
#include "core/SaveKeys.h"
#include "core/SoundManager.h"
#include "core/Wallet.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/math/Saturating.h"
#include "engine/input/Input.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "engine/services/Analytics.h"
#include "engine/services/Prefs.h"
#include "engine/services/Random.h"
#include "engine/tween/Tween.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Toast.h"

namespace game {

using engine::GameObject;
using engine::Prefs;
using engine::Ref;

namespace {

constexpr const char* kTubeTag = "Tube";
constexpr const char* kClearingTag = "Player";  // a tube (and its balls) being cleared: out of play
constexpr int kCap = BallSortSolver::kCapacity;

// "Ball_1" .. "Ball_5" is a ball of that colour; anything else (a ball being cleared) is not.
int ColourOf(const GameObject& go) {
    const std::string& t = go.tag;
    if (t.size() != 6 || t.compare(0, 5, "Ball_") != 0 || t[5] < '1' || t[5] > '5') return 0;
    return t[5] - '0';
}

void Show(const Ref<GameObject>& go, bool on) {
    if (go) go->SetActive(on);
}

void SetText(const Ref<engine::Text>& label, const std::string& text) {
    if (label) label->text = text;
}

void PlayClip(const engine::AudioClip& clip) {
    if (SoundManager::instance && clip) SoundManager::instance->PlayGeneraClip(clip);
}

// The balls a tube holds now: its children, less any whose destruction is already on its way
// (destruction lands at the end of the frame, and a sweep in the same frame must not see them).
std::vector<GameObject*> BallsOf(const GameObject& tube) {
    std::vector<GameObject*> out;
    for (engine::Transform* c : tube.transform()->children())
        if (!c->gameObject()->destroyPending()) out.push_back(c->gameObject());
    return out;
}

GameObject* TopBall(const GameObject& tube) {
    auto balls = BallsOf(tube);
    return balls.empty() ? nullptr : balls.back();
}

// A tube's glass takes part in the physics world only while a ball falls in it.
void GlassOn(GameObject& ball) {
    if (engine::Transform* tube = ball.transform()->parent())
        if (auto* rb = tube->gameObject()->GetComponent<engine::Rigidbody2D>()) rb->simulated = true;
}

void SetBody(GameObject& ball, bool falling) {
    if (auto* col = ball.GetComponent<engine::CircleCollider2D>()) col->enabled = falling;
    if (auto* rb = ball.GetComponent<engine::Rigidbody2D>()) {
        rb->bodyType = falling ? engine::RigidbodyType2D::Dynamic : engine::RigidbodyType2D::Static;
        rb->simulated = true;  // back in the world if it sat out under another ball
        rb->velocity = {};
    }
    if (falling) GlassOn(ball);
}

engine::Analytics* AnalyticsService() { return engine::Engine::current().services().analytics.get(); }

}  // namespace

// ---------------------------------------------------------------- start-up and the frame

void BallManager::OnEnable() { instance = SelfRef<BallManager>(); }

void BallManager::Start() {
    if (!instance) instance = SelfRef<BallManager>();
    Prefs::SetInt(keys::Shop, 0);

    if (gpSource) {
        gpSource->clip = gpClip;
        gpSource->loop = true;
        if (Prefs::GetInt(keys::Music, 1) == 1) gpSource->Play();
    }

    if (Prefs::GetInt(keys::Extra_Once, 0) == 0) {
        Prefs::SetInt(keys::ExtraTube, kFirstStock);
        Prefs::SetInt(keys::Extra_Once, 1);
    }

    int saved = Prefs::GetInt(keys::Level_Ball, 0);
    if (saved < 0) {
        engine::LogWarning("Level_Ball ", saved, " is below zero; playing the first level");
        saved = 0;
        Prefs::SetInt(keys::Level_Ball, saved);
    }
    level = saved;
    if (levels.empty()) {
        // The builder always hands over a table; an empty one would leave nothing to play.
        engine::LogWarning("BallManager: the level table is empty; playing a two-colour board");
        levels.push_back({2, 4});
    }
    // Past the end of the table every load draws a row, the tutorial included.
    if (level > static_cast<int>(levels.size()) - 1) level = engine::Random::Range(0, static_cast<int>(levels.size()));

    if (level == 0) Show(tut1, true);

    level_fruit = levels[static_cast<size_t>(level)].ball;
    level_tube = levels[static_cast<size_t>(level)].tube;
    InstantiateTubes(level_tube, level_fruit);

    canSelect = true;
    SetText(fruitTxt, std::to_string(level_fruit * kCap));
    char caption[32];
    std::snprintf(caption, sizeof caption, "Level %02d", engine::SaturatingAdd(saved, 1));
    SetText(levelTxt, caption);
    SetText(coinTxt, std::to_string(Wallet::Coins()));

    checkRoutine = StartSequence(Empty());
    ShowStock();

    if (AdsManager::instance) AdsManager::instance->HideMrecBanner();
    ValueGet();
    Banner();

    if (engine::Analytics* a = AnalyticsService())
        a->ProgressionEvent(engine::ProgressionStatus::Start, "Level_Start", "Level_No" + std::to_string(saved));
}

void BallManager::Update() {
    if (engine::Input::GetMouseButtonDown(0)) HandleTap();
    SettleBalls();
}

void BallManager::SettleBalls() {
    // A ball has come to rest once its body sleeps, or, for a dropped ball (which lands on still
    // balls or the floor, so nothing under it settles further), once it has fallen and then held
    // still for a few frames: the physics world would wait half a second more before it lets the
    // body sleep. A new board's stacks settle together, so they wait for the sleep.
    constexpr float kFalling = 0.5f, kStill = 0.01f;  // units a second
    constexpr int kStillFrames = 6;
    std::erase_if(settling_, [this](Settling& s) {
        engine::Rigidbody2D* rb = s.body.get();
        if (!rb || rb->bodyType != engine::RigidbodyType2D::Dynamic) return true;  // gone, or lifted
        const float speed = rb->velocity.Magnitude();
        s.fell = s.fell || (s.dropped && speed > kFalling);
        s.still = s.fell && speed < kStill ? s.still + 1 : 0;
        if (s.still < kStillFrames && !rb->IsSleeping()) return false;
        rb->bodyType = engine::RigidbodyType2D::Static;
        restChanged_ = true;
        return true;
    });
    if (!restChanged_) return;
    restChanged_ = false;
    // Under a ball at rest nothing can reach a ball any more: it sits out of the physics world
    // until the ball over it is lifted or falls again. So does the glass of a tube where no ball
    // falls (a drop or a new board turns it on at once).
    for (const auto& tube : tubeArray) {
        if (!tube) continue;
        engine::Rigidbody2D* under = nullptr;  // the ball below the one looked at
        bool falling = false;
        for (engine::Transform* c : tube->transform()->children()) {
            GameObject* ball = c->gameObject();
            if (ball->destroyPending()) continue;
            auto* rb = ball->GetComponent<engine::Rigidbody2D>();
            if (!rb) continue;
            const auto* col = ball->GetComponent<engine::CircleCollider2D>();
            const bool resting = rb->bodyType == engine::RigidbodyType2D::Static && col && col->enabled;
            falling = falling || rb->bodyType == engine::RigidbodyType2D::Dynamic;
            if (under) under->simulated = !resting;
            under = resting ? rb : nullptr;
        }
        if (under) under->simulated = true;  // the top ball: what is dropped lands on it
        if (auto* glass = tube->GetComponent<engine::Rigidbody2D>()) glass->simulated = falling;
    }
}

// ---------------------------------------------------------------- the board

engine::GameObject* BallManager::MakeTube(int index) {
    int style = Prefs::GetInt(keys::BallTubeSelect, 0);
    if (style < 0 || style >= static_cast<int>(allTube_Data.size())) {
        engine::LogWarning("BallTubeSelect ", style, " names no tube style (0 to ", static_cast<int>(allTube_Data.size()) - 1, "); using 0");
        style = 0;
    }
    if (allTube_Data.empty() || index >= static_cast<int>(tubePos.size())) return nullptr;
    const engine::Prefab& tmpl = allTube_Data[static_cast<size_t>(style)].tube_Template;
    engine::Vector2 p = tubePos[static_cast<size_t>(index)];
    // Placed in the frame of tubeParent (the world, while the parent stands at the origin), so the
    // scene may slide the whole row to keep it centred.
    GameObject* tube = engine::Instantiate(tmpl, tubeParent ? tubeParent->transform() : nullptr);
    tube->transform()->localPosition = {p.x, p.y, -10};
    tube->name = tmpl.name + std::to_string(index);
    if (static_cast<int>(tubeArray.size()) <= index) tubeArray.resize(static_cast<size_t>(index) + 1);
    tubeArray[static_cast<size_t>(index)] = Ref<GameObject>(tube);
    return tube;
}

void BallManager::PutBall(GameObject& ball, GameObject& tube) {
    ball.transform()->SetParent(tube.transform(), false);
    int n = static_cast<int>(BallsOf(tube).size());
    float y = n - 1 < static_cast<int>(ballPos_y.size()) ? ballPos_y[static_cast<size_t>(n - 1)] : 0.f;
    ball.transform()->localPosition = {0, y, 0};
    ball.SetActive(true);
    if (auto* rb = ball.GetComponent<engine::Rigidbody2D>()) settling_.push_back({Ref<engine::Rigidbody2D>(rb)});
    GlassOn(ball);
    restChanged_ = true;
}

void BallManager::InstantiateTubes(int tubes, int ball) {
    tubeArray.clear();
    ballArray.clear();
    for (int i = 0; i < tubes; ++i) MakeTube(i);
    if (static_cast<int>(tubeArray.size()) < tubes || ball > static_cast<int>(allBalls.size())) {
        engine::LogWarning("BallManager: the scene has room for ", tubeArray.size(), " tubes and ", allBalls.size(),
                    " colours, not ", tubes, " and ", ball);
        return;
    }
    for (int c = 0; c < ball; ++c)
        for (int j = 0; j < kCap; ++j) {
            GameObject* b = engine::Instantiate(allBalls[static_cast<size_t>(c)]);
            b->SetActive(false);
            ballArray.emplace_back(b);
        }

    // Where each ball goes: colour c's balls are 4c .. 4c+3, so a tube's colours name its balls.
    BallSortSolver::Board board;
    if (level == 0) {
        board = BallPlacement::Tutorial(tubes);
    } else {
        auto pick = [](int n) { return engine::Random::Range(0, n); };
        BallPlacement::Deal deal = BallPlacement::DealSolvable(tubes, ball, pick, BallSortSolver());
        if (deal.deals > 1 || deal.fallback)
            engine::Log("Ball sort: dealt ", deal.deals, " boards", deal.fallback ? " and stirred one up from a cleared board" : "",
                        " before one could be cleared");
        board = deal.board;
    }
    std::vector<int> next(static_cast<size_t>(ball), 0);
    for (int t = 0; t < tubes; ++t)
        for (int colour : board[static_cast<size_t>(t)]) {
            int c = colour - 1;
            GameObject* b = ballArray[static_cast<size_t>(kCap * c + next[static_cast<size_t>(c)]++)].get();
            PutBall(*b, *tubeArray[static_cast<size_t>(t)]);
        }
}

void BallManager::HandleTap() {
    // A tap on a button or a panel is the interface's, not the board's (the pause panel must not
    // let a finger lift balls behind it while the game stands still).
    if (engine::EventSystem::current().IsPointerOverGameObject()) return;
    engine::Camera* cam = engine::Camera::main();
    if (!cam) return;
    engine::Vector2 mouse = engine::Input::mousePosition();
    engine::Vector3 world = cam->ScreenToWorldPoint({mouse.x, mouse.y, 0});
    GameObject* tube = TubeAt(world.xy());
    if (!tube || !canSelect || !tube->CompareTag(kTubeTag)) return;  // a tube being cleared is out of play
    if (ball_cond) {
        ball_cond = false;
        MoveBall(Ref<GameObject>(tube), ballSelected);
    } else if (GameObject* top = TopBall(*tube)) {
        ball_cond = true;
        ballSelected = Ref<GameObject>(top);
        SelectBall(ballSelected);
    }
}

GameObject* BallManager::TubeAt(engine::Vector2 world) const {
    for (const auto& tube : tubeArray) {
        if (!tube || !tube->activeInHierarchy()) continue;
        engine::Vector3 local = tube->transform()->InverseTransformPoint({world.x, world.y, 0});
        if (tapArea.Contains(local.xy())) return tube.get();
    }
    return nullptr;
}

void BallManager::SelectBall(Ref<GameObject> ball) {
    if (!ball) return;
    if (level == 0 && tut1 && tut1->activeSelf()) {
        Show(tut1, false);
        Show(tut2, true);
        Show(tut2b, true);
    }
    // Whichever ball of a tube was tapped, the one that comes out is the top one.
    if (engine::Transform* tube = ball->transform()->parent())
        if (GameObject* top = TopBall(*tube->gameObject())) ball = Ref<GameObject>(top);
    ballSelected = ball;

    SetBody(*ball, false);
    restChanged_ = true;
    canSelect = false;
    PlayClip(openClip);
    engine::Tween::LocalMoveY(ball->transform(), kHoverHeight, kLiftSeconds).SetEase(engine::Ease::OutQuad);
    StartSequence(SortLayerBall(ball, 0, kLiftSeconds));
}

void BallManager::MoveBall(Ref<GameObject> target, Ref<GameObject> ball) {
    if (!target || !ball) return;
    engine::Transform* home = ball->transform()->parent();
    GameObject* top = TopBall(*target);
    int held = static_cast<int>(BallsOf(*target).size());
    bool sameTube = home && home->gameObject()->name == target->name;
    if (sameTube || (top && top->tag != ball->tag) || held >= kCap) {
        ResetPhysics(ball);
        return;
    }

    if (level == 0 && tut2 && tut2->activeSelf()) {
        Show(tut2, false);
        Show(tut2b, false);
    }
    StopSequence(checkRoutine);
    ball->transform()->SetParent(target->transform(), true);
    restChanged_ = true;
    engine::Tween::Kill(ball->transform());
    engine::Tween::LocalMove(ball->transform(), engine::Vector3{0, kHoverHeight, 0}, kLiftSeconds).SetEase(engine::Ease::OutQuad);
    checkRoutine = StartSequence(Check(ball));
}

void BallManager::ResetPhysics(Ref<GameObject> ball) {
    if (!ball) return;
    SetBody(*ball, true);
    if (auto* rb = ball->GetComponent<engine::Rigidbody2D>()) settling_.push_back({Ref<engine::Rigidbody2D>(rb), true});
    restChanged_ = true;
    StartSequence(SortLayerBall(ball, 0, 0));
}

engine::Sequence BallManager::SortLayerBall(Ref<GameObject> ball, int layer, float time) {
    co_await engine::WaitRealtime(time);
    if (ball)
        if (auto* sr = ball->GetComponent<engine::SpriteRenderer>()) sr->sortingOrder = layer;
    canSelect = true;
}

engine::Sequence BallManager::Check(Ref<GameObject> ball) {
    if (!ball) co_return;
    if (engine::Transform* tube = ball->transform()->parent()) {
        auto balls = BallsOf(*tube->gameObject());
        int same = 0;
        for (GameObject* b : balls) same += b->tag == ball->tag;
        if (balls.size() > 3 && same > 3) StartSequence(OneFruit(Ref<GameObject>(tube->gameObject())));
    }
    co_await engine::WaitRealtime(0.1f);
    ResetPhysics(ball);
    co_await engine::WaitRealtime(0.5f);
    CheckBalls();
}

engine::Sequence BallManager::OneFruit(Ref<GameObject> tube) {
    if (!tube) co_return;
    tube->tag = kClearingTag;
    for (GameObject* b : BallsOf(*tube)) b->tag = kClearingTag;
    co_await engine::WaitRealtime(0.5f);
    if (!tube) co_return;
    ClearBalls(*tube);
    TubeCleared(*tube);
    tube->tag = kTubeTag;
}

engine::Sequence BallManager::Empty() { co_await engine::NextFrame(); }

void BallManager::ClearBalls(GameObject& tube) {
    for (GameObject* b : BallsOf(tube)) {
        engine::Destroy(b);
        engine::Log("<color=red> Only Tube Code </color>");
    }
    if (confetti) {
        GameObject* c = engine::Instantiate(confetti, tube.transform());
        c->transform()->localPosition = {0, 0, 5};
        c->transform()->SetParent(transform(), true);
    }
}

void BallManager::TubeCleared(GameObject&) {
    ++fruitCount;
    SetText(fruitTxt, std::to_string((level_fruit - fruitCount) * kCap));
    if (fruitCount >= level_fruit && !won_) {
        won_ = true;
        Invoke([this] { LevelComplete(); }, 1.f, "LevelComplete");
    }
}

void BallManager::CheckBalls() {
    for (int i = 0; i < level_tube && i < static_cast<int>(tubeArray.size()); ++i) {
        const Ref<GameObject>& tube = tubeArray[static_cast<size_t>(i)];
        // A tube being cleared is counted by its own clearing, once; so are balls already going.
        if (!tube || tube->CompareTag(kClearingTag)) continue;
        auto balls = BallsOf(*tube);
        if (balls.size() <= 3) continue;
        int same = 0;
        for (GameObject* b : balls) same += b->tag == balls.front()->tag;
        if (same > 3) {
            ClearBalls(*tube);
            TubeCleared(*tube);
        }
    }
}

BallSortSolver::Board BallManager::Snapshot() const {
    BallSortSolver::Board board;
    for (int i = 0; i < level_tube && i < static_cast<int>(tubeArray.size()); ++i) {
        BallSortSolver::Tube t;
        if (const Ref<GameObject>& tube = tubeArray[static_cast<size_t>(i)])
            for (GameObject* b : BallsOf(*tube))
                if (int c = ColourOf(*b)) t.push_back(c);
        board.push_back(std::move(t));
    }
    return board;
}

// ---------------------------------------------------------------- the level

void BallManager::Banner() {
    if (AdsManager::instance) AdsManager::instance->ShowBanner();
}

void BallManager::ValueGet() {
    valueGet = kDefaultCadence;
    engine::Analytics* a = AnalyticsService();
    if (!a || !a->remoteConfigReady()) return;
    std::string text = a->RemoteValue("advalue", "");
    if (text.empty()) return;  // no remote value set: the default cadence, nothing to report
    int v = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
    if (ec != std::errc() || end != text.data() + text.size()) {
        engine::LogWarning("Remote value advalue \"", text, "\" is not a whole number; an interstitial every ", kDefaultCadence, " wins");
        return;
    }
    valueGet = v;
}

void BallManager::BtnAction(const std::string& i) {
    if (i == "pause") {
        engine::Time::timeScale = 0;
        Show(pausePanel, true);
        PlayClip(click);
        if (AdShowInterstitial::instance) AdShowInterstitial::instance->Show_Interstitial(true);
    } else if (i == "resume") {
        engine::Time::timeScale = 1;
        Show(pausePanel, false);
        PlayClip(click);
        if (AdsManager::instance) AdsManager::instance->HideMrecBanner();
        Banner();
    } else if (i == "home") {
        engine::Time::timeScale = 1;
        engine::SceneManager::LoadScene(0);
        PlayClip(click);
        if (AdsManager::instance) AdsManager::instance->HideMrecBanner();
    } else if (i == "restart") {
        engine::Time::timeScale = 1;
        engine::SceneManager::LoadScene(engine::SceneManager::GetActiveScene().buildIndex());
        PlayClip(click);
        if (AdsManager::instance) AdsManager::instance->HideMrecBanner();
    } else if (i == "shop_on") {
        Prefs::SetInt(keys::Shop, 1);
        engine::Log("shop value: ", Prefs::GetInt(keys::Shop, 0));
        // The tube shop sits on the puzzle's front menu, which opens on it when asked: the cart
        // goes there, not to the main menu (where the request would only wait for a later visit).
        engine::SceneManager::LoadScene("BallSort");
        PlayClip(click);
    }
}

void BallManager::LevelComplete() {
    Show(finalConfetti, true);
    Prefs::AddInt(keys::Level_Ball, 1);
    Wallet::AddCoins(kWinCoins);
    Invoke([this] { ShowPanel(); }, 2.f, "ShowPanel");
}

void BallManager::ShowPanel() {
    PlayClip(completeClip);
    Show(completePanel, true);
    SetText(complete_levelCoin, std::to_string(kWinCoins));
    std::string coins = std::to_string(Wallet::Coins());
    SetText(complete_totalCoin, coins);
    SetText(panel_coin, coins);
    SetText(panel_diamond, std::to_string(Wallet::Diamonds()));
    Prefs::AddInt(keys::levelEndCounter2, 1);

    int reached = Prefs::GetInt(keys::Level_Ball, 0);
    int cadence = std::abs(valueGet);
    if (reached >= 1 && cadence != 0 && reached % cadence == 0 && AdShowInterstitial::instance)
        AdShowInterstitial::instance->Show_Interstitial(false);
    if (engine::Analytics* a = AnalyticsService())
        a->ProgressionEvent(engine::ProgressionStatus::Complete, "Level_Complete", "Level_No" + std::to_string(reached));
}

void BallManager::Coins2x() {
    Prefs::SetInt(keys::rewardValue, 3);
    if (AdsManager::instance) AdsManager::instance->ShowRewardedAd();
}

void BallManager::CoinComplete() {
    Wallet::AddCoins(kWinCoins);
    SetText(complete_levelCoin, std::to_string(2 * kWinCoins));
    if (coin2x_btn) coin2x_btn->gameObject()->SetActive(false);
    SetText(panel_coin, std::to_string(Wallet::Coins()));
}

void BallManager::Diamonds2x() {
    Prefs::SetInt(keys::rewardValue, 4);
    if (AdsManager::instance) AdsManager::instance->ShowRewardedAd();
}

void BallManager::DiamondComplete() {
    Wallet::AddDiamonds(kVideoDiamonds);
    if (diamond2x_btn) diamond2x_btn->gameObject()->SetActive(false);
    SetText(panel_diamond, std::to_string(Wallet::Diamonds()));
}

void BallManager::BranchVideo() {
    int stock = Prefs::GetInt(keys::ExtraTube, 0);
    if (stock <= 0) {
        Prefs::SetInt(keys::rewardValue, 1);
        if (AdsManager::instance) AdsManager::instance->ShowRewardedAd();
        return;
    }
    // Only a tube that was really added costs one from the stock; at the limit the toast is all.
    if (BranchAdded()) Prefs::SetInt(keys::ExtraTube, stock - 1);
    ShowStock();
}

bool BallManager::BranchAdded() {
    if (level_tube >= kMaxTubes) {
        engine::Toast::Show("Can't add more tubes", 2, engine::Color::black(), engine::ToastPosition::MiddleCenter);
        return false;
    }
    if (!MakeTube(level_tube)) return false;
    ++level_tube;
    return true;
}

void BallManager::BranchAdd() {
    Prefs::AddInt(keys::ExtraTube, kVideoTubes);
    ShowStock();
}

void BallManager::ShowStock() {
    int stock = Prefs::GetInt(keys::ExtraTube, 0);
    GameObject* badge = extraTube && extraTube->transform()->parent() ? extraTube->transform()->parent()->gameObject() : nullptr;
    if (stock <= 0) {
        Show(extraTubeAd, true);
        if (badge) badge->SetActive(false);
    } else {
        Show(extraTubeAd, false);
        if (badge) badge->SetActive(true);
        SetText(extraTube, std::to_string(stock));
    }
}

}  // namespace game
