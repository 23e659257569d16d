// The parts the "MainMenu" scene is built from. MainMenuScene.cpp lists them in drawing order;
// each part has its own file, makes its objects and fills the controller fields it owns. Objects
// are named after the field that refers to them (Canvas/SettingsPanel/Card/MusicToggle), and
// buttons after the command they send.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/math/Vector.h"
#include "engine/object/GameObject.h"
#include "engine/object/Transform.h"
#include "scenes/kit/Kit.h"
#include "scenes/kit/ShowEffect.h"
#include "scenes/menu/MenuLinks.h"

namespace engine {
class Button;
class Text;
}  // namespace engine

namespace game {
class LoadingController;
class MainMenuController;
class MapLevelController;
}  // namespace game

namespace scenes {
class Content;
}  // namespace scenes

namespace scenes::menu {

/// What every part gets: the controllers, the canvas and the run's settings.
struct Context {
    game::MainMenuController* menu = nullptr;
    game::MapLevelController* map = nullptr;       // made by BuildMapPanel
    game::LoadingController* loading = nullptr;    // made by BuildLoadingScreen
    engine::Transform* canvas = nullptr;           // 720 × 1280
    const MenuLinks* links = nullptr;              // the outbound links and promoted games
    engine::Button* wheelButton = nullptr;         // the dock's wheel button, wired by BuildFeaturePanels
    engine::Button* bankButton = nullptr;          // the gem bank button, wired by BuildFeaturePanels
    std::vector<engine::Ref<engine::GameObject>> popups;  // closed first by the back key, in order
    engine::GameObject* background = nullptr;      // the menu's backdrop, under every screen
    const Content* content = nullptr;              // the run's content
};

/// Background, top bar with the counters, title art, the three mode buttons, the map entry, the
/// feature dock (shop, achievements, daily reward, wheel, gem bank) and the gem bottle.
void BuildMainPanel(Context& ctx);
/// The level map: 60 buttons in three themed sections on a scroll view, its header with hearts,
/// coins and the refill countdown, and the empty-hearts panel with the video refill.
void BuildMapPanel(Context& ctx);
/// The settings (music, sound and vibration toggles, social pages, rate, privacy, more games).
void BuildSettingsPanel(Context& ctx);
/// The quit question, with the promoted game cards.
void BuildExitPanel(Context& ctx);
/// Achievements, daily reward, fortune wheel and gem bank panels, the gem bottle's claim panel
/// and the notice that diamonds are short.
void BuildFeaturePanels(Context& ctx);
/// The parts of the feature panels: achievements, daily reward, the fortune wheel, the gem bank
/// (LinkBankClaim then lends it the bottle's claim panel), and the rating and privacy prompts.
void BuildAchievementsPanel(Context& ctx);
void BuildDailyPanel(Context& ctx);
void BuildWheelPanel(Context& ctx);
void BuildBankPanel(Context& ctx);
void LinkBankClaim(Context& ctx);
void BuildPromptPanels(Context& ctx);
/// The splash shown for 3 s as the menu opens.
void BuildSplash(Context& ctx);
/// The loading screen, over everything else.
void BuildLoadingScreen(Context& ctx);
/// What the loading screen hides while it shows (the map, the menu, the backdrop); again once
/// the map is built, when it comes after the loading screen.
void CoverWhileLoading(Context& ctx);

// ---- small pieces the parts share ----

/// How the menu's panels pop in (kit::PopUpPanel): without the pop-up sound, because the command
/// that opens a menu panel plays its own.
inline constexpr kit::PopUp kMenuPanel{.sound = false};
/// The round close button in a card's top right corner.
engine::Button* CloseButton(engine::Transform* card, std::function<void()> onClick);
/// Dark text on a card, wrapped.
engine::Text* Line(engine::Transform* parent, const std::string& name, const std::string& text, kit::Place place,
                   float size = 36);
/// The listener of a button that sends `command` to the menu controller.
std::function<void()> Send(Context& ctx, std::string command);
/// The listener that asks the advert gateway for a rewarded video.
void ShowRewardedVideo();
/// The menu's click, for a control whose own action plays no sound (a video offer, a level on the
/// map, the hearts' countdown): every tap answers the finger.
void MenuClick();
/// A game icon of the promotions (a rounded tile in two colours with a fruit on it and the
/// game's title under it, on up to two lines taking kGameNameHeight below the tile).
inline constexpr float kGameNameHeight = 62;
engine::Button* GameIcon(engine::Transform* parent, const std::string& name, const MenuLinks::Promotion& game,
                         kit::Place place, std::function<void()> onClick);
/// Shows or hides an object.
void Show(engine::GameObject* go, bool on);

}  // namespace scenes::menu
