/*
 * Gathers fixed ids, limits and text keys in one place, grouped in nested namespaces where names
 * would otherwise collide, as Bottles and StarElixir do between loot and currency_names. The one
 * decision made here is LootForSending, which picks between two of the loot constants from the
 * kind of mission. Everything is constant, so it can be read from any thread without an order of
 * initialisation to respect.
 */
#pragma once

#include <cstdint>

#include "config/enumerations/enumerations.h"
#include "model/missions/mission_id.h"

// The client's fixed values: special loot items, currency names, siege limits, ids and keys.
namespace orvik::model::client_consts {

// A special loot item, counted once.
struct LootConstant {
  config::LootType Type;
  // Matches looks at this alone, so the ids have to stay distinct across the loot constants. For
  // example, PersonalBossItem accepts id 57 with count 1 and refuses id 57 with count 2.
  std::int32_t ID;
  // Equal to a loot datum of the same id and a count of exactly one; the type does not count.
  bool Matches(std::int32_t id, std::int64_t count) const { return id == ID && count == 1; }
};

namespace loot {
inline constexpr LootConstant Gold{config::LootType::Gold, 0};
inline constexpr LootConstant Bottles{config::LootType::Bottle, 10};
// Twelve of these constants share the type Trash, so only the id tells them apart.
inline constexpr LootConstant ChessPlayTicket{config::LootType::Trash, 51};
inline constexpr LootConstant ChessAccessTicket{config::LootType::Trash, 52};
inline constexpr LootConstant LabyrinthTicket{config::LootType::Trash, 53};
inline constexpr LootConstant StarElixir{config::LootType::Trash, 65};
inline constexpr LootConstant HiddenRarity{config::LootType::RarityPointHidden, 45};
inline constexpr LootConstant ValorElixir{config::LootType::Trash, 67};
inline constexpr LootConstant PersonalBossItem{config::LootType::Trash, 57};
inline constexpr LootConstant ClanMineItem{config::LootType::Trash, 76};
inline constexpr LootConstant DarkCastleItem{config::LootType::Trash, 78};
inline constexpr LootConstant SmallHorn{config::LootType::Trash, 55};
inline constexpr LootConstant BigHorn{config::LootType::Trash, 56};
inline constexpr LootConstant LabyrinthDust{config::LootType::Trash, 59};
inline constexpr LootConstant LabyrinthHorn{config::LootType::Trash, 58};
}  // namespace loot

// The item that pays for sending a party: the dark castle's to a castle or a lair, the clan mine's
// anywhere else.
inline const LootConstant& LootForSending(const MissionId& mission) {
  // The clan mine test comes first and wins: a mission that is a clan mine gets item 76 even if
  // another test also holds. An outpost that is no clan mine gets item 78, and a mission that
  // passes none of the tests gets 76.
  bool castleItem =
      !mission.IsClanMine() && (mission.IsAvanpost() || mission.IsMainDarkCastle() || mission.IsLair());
  // Both are namespace-scope constants, so the returned reference stays valid for the whole run.
  return castleItem ? loot::DarkCastleItem : loot::ClanMineItem;
}

namespace currency_names {
inline constexpr const char* Bottles = "bottle";
inline constexpr const char* ActiveSouls = "active_soul";
inline constexpr const char* GreenShards = "green_shard";
inline constexpr const char* Guildoints = "guildpoint";
inline constexpr const char* StarElixir = "star_elixir";
inline constexpr const char* Hearts = "heart";
inline constexpr const char* ChessOwnTicket = "chess_ticket";
}  // namespace currency_names

namespace siege {
inline constexpr std::int32_t AttacksLimit = 3;
inline constexpr std::int32_t LairAttacksLimit = 10;
inline constexpr std::int32_t PowerAttackLimit = 3;
inline constexpr std::int32_t LabyrinthAttacksLimit = 8;
}  // namespace siege

inline constexpr const char* NoAdsPopupKey = "OFFER_AD_NOT_AVAILABLE_2";
inline constexpr const char* AbeIcon = "UI_hero02";
inline constexpr std::int32_t MainHeroId = 1;
inline constexpr std::int32_t DiscordHeroId = 35;
inline constexpr std::int32_t ClanHeroId = 19;
inline constexpr std::int32_t BlessingHeroId = 38;
// The same id as BlessingHeroId: a check for one also holds for the other, and a switch cannot
// have both as cases.
inline constexpr std::int32_t TalentsHeroId = 38;
inline constexpr std::int32_t SwordId = 20000;
inline constexpr std::int32_t KhadurFinalCaveId = 13016;
inline constexpr std::int32_t ArenaScienceTreeId = 10;
inline constexpr const char* Error = "Error";
inline constexpr const char* OkKey = "OK";
inline constexpr const char* BackKey = "BACK";
inline constexpr const char* ExitKey = "EXIT";
inline constexpr const char* ErrorTitleKey = "POPUP_TITLE_ERROR";
inline constexpr const char* ErrorTextKey = "POPUP_NO_SERVER_CONNECTION";
inline constexpr const char* SaveErrorKey = "APK_DOWNLOAD_ERR_DATA_SAVE_MSG";
inline constexpr const char* RenderQualityKey = "render_quality";
inline constexpr const char* BaseBundleKey = "clicker_base";
inline constexpr const char* LanguageBundleKey = "language";
inline constexpr const char* LevelsBundleKey = "levels";
inline constexpr const char* HeroesBundleKey = "heroes";
inline constexpr const char* CharactersBundleKey = "characters";
inline constexpr const char* BattlerBundleKey = "battler";
inline constexpr const char* BattlerLocationsBundleKey = "battler_locations";
inline constexpr const char* SoundBundleKey = "sound_pack";
inline constexpr const char* OfferClaimKey = "OFFER_CLAIM";
inline constexpr const char* UpdateKey = "UPDATE";

}  // namespace orvik::model::client_consts
