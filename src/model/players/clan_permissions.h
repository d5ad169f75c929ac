#pragma once

#include <array>
#include <optional>

#include "generic/time/date_time.h"
#include "model/players/player_records.h"

namespace orvik::model {

// What each clan rank may do.
namespace clan_ranks {
bool IsPlayableRank(ClanRank rank);
bool IsSharingAvailable(ClanRank rank);
bool IsClanChangableRank(ClanRank rank);
bool IsRoyalHuntSummonerRank(ClanRank rank);
bool IsRoyalHuntDestroyerRank(ClanRank rank);
}  // namespace clan_ranks

// What a clan member may do in the clan, clan mail and realm title screens.
namespace user_permissions {
inline constexpr std::array WhoCanSendClanLetters{ClanRank::Leader, ClanRank::Admin, ClanRank::Elder};
inline constexpr std::array WhoCanManageClan{ClanRank::Leader, ClanRank::Admin};
inline constexpr std::array WhoCanSeeTitles{ClanRank::Leader, ClanRank::Admin, ClanRank::Elder,
                                            ClanRank::Warrior};
inline constexpr std::array WhoCanSetTitles{ClanRank::Leader, ClanRank::Admin};

bool CanSendClanLetter(ClanRank rank);
bool CanManageClan(ClanRank rank);
// Titles are seen and set only while the clan holds the realm's crown (`kingsSince` set).
bool CanShowTitles(ClanRank rank, const std::optional<generic::DateTime>& kingsSince);
bool CanSetupTitles(ClanRank rank, const std::optional<generic::DateTime>& kingsSince);
// Whether the manager may manage the target: another member of the same clan below the manager.
bool CanManagePlayer(const Player& manager, const Player* target);
}  // namespace user_permissions

}  // namespace orvik::model
