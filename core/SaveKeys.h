// Every key of the saved-state store, in one place. Defaults stay at the reads (some keys are read
// with different defaults in different places), so this header names keys only. Per-item keys are
// a prefix followed by the item's index in decimal with no leading zeros: ItemKey(UnlockWeapon, 12).
#pragma once

#include <string>

namespace game::keys {

// Currencies and settings
inline constexpr const char* TotalCoins = "TotalCoins";
inline constexpr const char* Diamonds = "Diamonds";
inline constexpr const char* Music = "Music";
inline constexpr const char* Sound = "Sound";
inline constexpr const char* Vibrate = "Vibrate";
inline constexpr const char* rewardValue = "rewardValue";
inline constexpr const char* Rated = "Rated";
inline constexpr const char* PrivacyAge = "PrivacyAge";

// Fruit-slicing progress
inline constexpr const char* LevelNo = "LevelNo";
inline constexpr const char* Map = "Map";
inline constexpr const char* MapLevel = "MapLevel";
inline constexpr const char* MapLevelHigh = "MapLevelHigh";
inline constexpr const char* Heart = "Heart";
inline constexpr const char* AfterHeartLose = "AfterHeartLose";          // date text
inline constexpr const char* Continuos_Fail = "Continuos_Fail";
inline constexpr const char* Toturial = "Toturial";
inline constexpr const char* CurrentSuperPoints = "CurrentSuperPoints";
inline constexpr const char* levelEndCounter = "levelEndCounter";

// Weapons and collections
inline constexpr const char* SelectedWeapon = "SelectedWeapon";
inline constexpr const char* UnlockWeapon = "UnlockWeapon";              // + weapon index
inline constexpr const char* M_SuperWeapon = "M_SuperWeapon";
inline constexpr const char* T_SuperWeapon = "T_SuperWeapon";
inline constexpr const char* G_SuperWeapon = "G_SuperWeapon";
inline constexpr const char* Hot_SuperWeapon = "Hot_SuperWeapon";
inline constexpr const char* Cold_SuperWeapon = "Cold_SuperWeapon";
inline constexpr const char* videoCount = "videoCount";
inline constexpr const char* Pack = "Pack";                              // + 0, 1, 2
inline constexpr const char* weapon_unlocked = "weapon_unlocked";        // + weapon index
inline constexpr const char* SelectedBg = "SelectedBg";
inline constexpr const char* Bg_unlocked = "Bg_unlocked";                // + theme index
inline constexpr const char* videoCount_Bg = "videoCount_Bg";
inline constexpr const char* SelectedJuicer = "SelectedJuicer";
inline constexpr const char* Juicer_unlocked = "Juicer_unlocked";        // + juicer index
inline constexpr const char* videoCount_j = "videoCount_j";

// Ball sort and colour sort
inline constexpr const char* Level_Ball = "Level_Ball";
inline constexpr const char* ExtraTube = "ExtraTube";
inline constexpr const char* Extra_Once = "Extra_Once";
inline constexpr const char* Shop = "Shop";
inline constexpr const char* levelEndCounter2 = "levelEndCounter2";
inline constexpr const char* BallTubeSelect = "BallTubeSelect";          // also + style index
inline constexpr const char* Color_Level = "Color_Level";
inline constexpr const char* levelEndCounter3 = "levelEndCounter3";
inline constexpr const char* level = "level";                            // read only

// Retention features
inline constexpr const char* LastDateSpun = "LastDateSpun";              // "yyyy-MM-dd"
inline constexpr const char* FirstTimeSpin = "FirstTimeSpin";
inline constexpr const char* FreeSpinAvailable = "FreeSpinAvailable";
inline constexpr const char* AfterSpinUsed = "AfterSpinUsed";            // date text
inline constexpr const char* SpinCount = "SpinCount";
inline constexpr const char* DailyTimeStart = "DailyTimeStart";
inline constexpr const char* DailyCounting = "DailyCounting";            // date text
inline constexpr const char* freereward = "freereward";
inline constexpr const char* DailyVideo = "DailyVideo";
inline constexpr const char* Reward_Claim_Datetime = "Reward_Claim_Datetime";  // date text
inline constexpr const char* PandaStart = "PandaStart";
inline constexpr const char* PandaCounting = "PandaCounting";            // date text
inline constexpr const char* PandaGems = "PandaGems";
inline constexpr const char* PandaComplete = "PandaComplete";
inline constexpr const char* fb_visit = "fb_visit";
inline constexpr const char* insta_visit = "insta_visit";
inline constexpr const char* youtube_visit = "youtube_visit";

// Lifetime counters and achievement tiers
inline constexpr const char* FruitCount = "FruitCount";
inline constexpr const char* JuicesCount = "JuicesCount";
inline constexpr const char* BonusLevelCount = "BonusLevelCount";
inline constexpr const char* smashIt = "smashIt";
inline constexpr const char* juiceShop = "juiceShop";
inline constexpr const char* warrior = "warrior";
inline constexpr const char* tryYourLuck = "tryYourLuck";
inline constexpr const char* bonusPlay = "bonusPlay";
inline constexpr const char* MapPlay = "MapPlay";

/// A per-item key: the prefix followed by the index in decimal, no leading zeros ("UnlockWeapon5").
inline std::string ItemKey(const char* prefix, int index) {
    return std::string(prefix) + std::to_string(index);
}

}  // namespace game::keys
