#pragma once

#include <cstdint>
#include <map>

#include "generic/enums/enums.h"

namespace orvik::ui {

// The feature buttons of the HUD's shortcut list.
ORVIK_ENUM(ShortcutButtonType, std::int32_t, Undefined = 0, DailyBoss = 1, TutorialPVP = 2, WeeklyRatings = 3,
           DailyTasks = 4, DailyBonus = 5, Ascend = 6, LevelPacks = 7, ArenaPVP = 8, Chest = 9,
           RandomPVP = 10, RatingBoss = 11, Battler = 12, BossSiege = 13, Support = 14, Castles = 15,
           Chess = 16, Marketplace = 17, LairSiege = 18, RoyalHunt = 19, Labyrinth = 20, NewbieTasks = 21,
           NewbieTasksInner = 22, SteamCave = 23, Sgames = 24)

// How a shortcut shows: hidden, shown, or shown with its glow.
ORVIK_ENUM(ShortcutButtonState, std::int32_t, Undefined = 0, Normal = 1, Glow = 3)

// The state of every shortcut that shows; a type that is absent is hidden.
using ShortcutStates = std::map<ShortcutButtonType, ShortcutButtonState>;

}  // namespace orvik::ui
