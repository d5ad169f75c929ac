// The alliance data that the battle screens, the card infos and the autochess panel share.
#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "battle_engine/round_result.h"
#include "ui/battler/bonus_data.h"

namespace orvik::localization {
class ILocalization;
}

namespace orvik::config {
class IBattlerBonusesConfig;
}

namespace orvik::ui {
class BattleBonusGroupMenu;
}

namespace orvik::features::battler {
using ui::BonusData;
using ui::ChessAlliancesBonusData;
}  // namespace orvik::features::battler

namespace orvik::features::battler::battler_utils {

// The localised title of an alliance group: the key "ALLIANCE_NAME_" and the group id.
std::string GetAllianceGroupTitle(std::int32_t groupId, const localization::ILocalization& localization);

// Refills both sides' lists from a battle log's bonus data, by ascending id (equal ids keep their
// order). Removed bonuses and bonuses the config lacks are left out; a bonus of deck 0 goes to the
// attackers, of deck 1 to the defenders, and one of no other deck to both. Each is named by its
// alliance's title where a localization is given.
void UpdateAlliancesData(const std::vector<battle_engine::BonusData>* datas,
                         std::vector<BonusData>& attackers, std::vector<BonusData>& defenders,
                         const config::IBattlerBonusesConfig& config,
                         const localization::ILocalization* localization = nullptr);

// Sets the group menu up for the group of `bonusId`, or for the menu's own group when `bonusId` is
// below 1: the group's bonuses in group order under the group's title. A group without a list, or no
// menu, changes nothing.
void UpdateAlliancesMenu(std::int32_t bonusId, const config::IBattlerBonusesConfig& config,
                         ui::BattleBonusGroupMenu* menu, const localization::ILocalization& localization);

// The alliance groups of the autochess panel, in group order, each by its first bonus: the unlocked
// ones first, the locked ones second. Groups whose first bonus is disabled, hidden or missing are
// left out.
std::pair<std::vector<ChessAlliancesBonusData>, std::vector<ChessAlliancesBonusData>> GetChessAllianceDatas(
    const config::IBattlerBonusesConfig& config, const localization::ILocalization& localization);

}  // namespace orvik::features::battler::battler_utils
