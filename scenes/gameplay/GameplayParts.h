// The parts the "Gameplay" scene is built from. GameplayScene.cpp lists them in order; each part
// has its own file, makes its objects and fills the controller fields it owns. Objects are named
// after the field that refers to them, so dump paths read like the controller's fields.
#pragma once

#include <string>
#include <vector>

#include "engine/data/DataFile.h"
#include "engine/object/GameObject.h"
#include "engine/math/Vector.h"
#include "engine/object/Prefab.h"
#include "engine/object/Transform.h"

namespace game {
class GameManager;
}
namespace scenes {
class Content;
}

namespace scenes::gameplay {

/// Where things stand in the world (units; the camera shows x -3.6..3.6, y -6.4..6.4). Blades fly
/// straight up from the launcher into the wheel; the wheel's log ends every flight ("WeaponDestroyer"),
/// so a blade succeeds when it passes through a fruit on the rim first.
namespace layout {
inline constexpr engine::Vector3 kWheelCenter{0, 1.35f, 0};  // centre of the wheel: low enough to fill the play field
inline constexpr float kWheelScale = 1.1f;                  // the wheel, its fruits and its log, drawn this much bigger
inline constexpr float kWheelRadius = 1.3f;                 // the log (260 SVG units across), before kWheelScale
inline constexpr float kFruitRing = 1.55f;                  // fruit centres from the wheel centre, before kWheelScale
inline constexpr engine::Vector3 kLauncher{0, -4.3f, 0};     // where blades appear
inline constexpr engine::Vector3 kJugPoint{-2.35f, -4.6f, 0}; // the jug's landing point (tag "JugPoint")
inline constexpr float kHudHeight = 130;                    // screen units under the top edge that belong to the display
}  // namespace layout

/// What every part gets: the level controller, the world root, the canvas, and the scene's data.
struct Context {
    game::GameManager* gm = nullptr;
    engine::Transform* world = nullptr;    // root of the world objects (camera space, 7.2 × 12.8 units)
    engine::Transform* canvas = nullptr;   // the heads-up display and panels (720 × 1280)
    const engine::DataFile* weapons = nullptr;   // scenes/data/weapons.json
    const engine::DataFile* levels = nullptr;    // scenes/data/levels.json
    const engine::DataFile* fruits = nullptr;    // scenes/data/fruits.json
    const engine::DataFile* juicers = nullptr;   // scenes/data/juicers.json
    const engine::DataFile* themes = nullptr;    // scenes/data/themes.json
    const Content* content = nullptr;            // the run's content, when there is one (tables kept for the run)
};

/// The scene's files of `content` as a context for the parts (no objects, no controller).
Context DataContext(const Content& content);
/// Reads every file the scene uses, as its parts do, so each fault is told at start-up.
void CheckData(const Content& content);
/// Each part's own reading of its files, without making anything.
void CheckLauncher(const Context& ctx);
void CheckLevels(const Context& ctx);
void CheckJug(const Context& ctx);
void CheckHud(const Context& ctx);

/// The launcher, the blade template, the flight-ending objects, the weapon figure and its
/// super-weapon look (Weapon, weaponAnimator, superAbilityParticle, superParticle2, hot_bg,
/// cold_bg), and the fire control (hold anywhere in the play area, Space on desktop).
void BuildLauncher(Context& ctx);
/// The two level sets (Levels, MapLevels) with their wheels, fruit places, fruit kinds, baskets
/// and particles, from levels.json and fruits.json.
void BuildLevels(Context& ctx);
/// The juice jug (JugPoint, fluid stacks, splashes, completion animation) from juicers.json.
void BuildJug(Context& ctx);
/// Background, music, heads-up display (level number, fruits left, coins, diamonds, the
/// block-of-five slider, super dots, pause), map-mode header with hearts, praise messages, hint.
void BuildHud(Context& ctx);
/// A fruit kind's cut effect (its two halves, flying to the jug and adding one portion of the
/// kind's colour). `kind` is one entry of fruits.json's "kinds". Made by the jug's part.
engine::Prefab CutEffectPrefab(const engine::DataNode& kind);
/// The juice splash made at every cut, in the kind's colour. Made by the jug's part.
engine::Prefab SplashPrefab(const engine::DataNode& kind);
/// Hidden pictures of what a cut of `kind` shows (its halves, its splash at its largest) under
/// `holder`, so their art is made with the scene's and the first cut of a kind rasterises nothing.
void AddCutArt(engine::Transform* holder, const engine::DataNode& kind);
/// The basket's cut effect: it shows its own burst and adds the basket's one portion to the jug
/// (the basket counts as one of the level's fruits). Made by the jug's part.
engine::Prefab BasketCutEffectPrefab();

/// The pause, fail, complete, rate, skip and heart panels, the spin panel and the result offers.
void BuildPanels(Context& ctx);

/// A bonus level object of the level set: its cannons firing `kinds` (entries of fruits.json),
/// its controller and its hit rule; `hideDuringBonus` leave the display while it runs.
engine::GameObject* MakeBonusLevel(engine::Transform* set, const std::string& name, const std::vector<engine::DataNode>& kinds,
                                   const std::vector<engine::Ref<engine::GameObject>>& hideDuringBonus);
/// The bonus bar, the bonus panel and the diamond burst, handed to every bonus level object.
/// Made after the jug and the panels.
void BuildBonus(Context& ctx);

}  // namespace scenes::gameplay
