#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>

#include "config/abilities/ability_entries.h"
#include "generic/numbers/quad.h"
#include "model/save/data_snapshot.h"

namespace orvik::model {

// The player's game settings as they travel under "stngs"; keys at their defaults are left out.
class GameSettingsSnapshot final : public IDataSnapshot {
 public:
  static constexpr const char* AutoAdvanceIsOnKey = "adv";
  static constexpr const char* SoundsIsOnKey = "snd";
  static constexpr const char* NumbersFormatIsScientificKey = "scn_num";
  static constexpr const char* SelectedChatKey = "sl_ch";
  static constexpr const char* MultButtonStateKey = "mlt_btn";
  static constexpr const char* BossSiegeAutorestoreIsOnKey = "sg_rst";

  std::string SavePath() const override { return save_paths::Settings; }
  void FillFromDict(const generic::Json& dict) override;
  generic::Json ToDict() const override;

  bool AutoAdvanceIsOn = false;
  bool SoundsIsOn = false;
  bool NumbersFormatIsScientific = false;
  std::string SelectedChat;
  std::int32_t MultButtonState = 0;
  bool BossSiegeAutorestoreIsOn = false;
};

// The PvP encounter counter and pending flag saved under "pvp".
class PVPProfileSnapshot final : public IDataSnapshot {
 public:
  std::string SavePath() const override { return save_paths::Pvp; }
  void FillFromDict(const generic::Json& dict) override;
  generic::Json ToDict() const override;

  std::int64_t MobsKilledSinceLastPVP = 0;
  bool HasPending = false;
};

using AbilityCounts = std::map<config::AbilityType, std::int32_t>;

// Every ability type but Undefined counted at zero.
AbilityCounts FreshAbilityCounts();

// The player's lifetime statistics saved under "stats"; every key is always written.
class StatisticsSnapshot final : public IDataSnapshot {
 public:
  static constexpr const char* BossesKilledKey = "b_k";
  static constexpr const char* ChestOpenedKey = "ch_opn";
  static constexpr const char* MaxClicksPerSecondKey = "m_cps";
  static constexpr const char* MobsKilledKey = "m_k";
  static constexpr const char* TotalClicksKey = "t_c";
  static constexpr const char* TotalCritsKey = "t_cr";
  static constexpr const char* TotalActiveSoulsEarnedKey = "t_a_s";
  static constexpr const char* TotalHeartsEarnedKey = "t_h_e";
  static constexpr const char* TotalDPSDonationOnAscendTheWorldKey = "t_d_asc";
  static constexpr const char* TotalGoldDonationOnAscendTheWorldKey = "t_g_asc";
  static constexpr const char* TotalGoldEarnedKey = "t_g_e";
  static constexpr const char* TotalHeroesLevelUpsKey = "t_h_l";
  static constexpr const char* TotalSessionGoldEarnedKey = "t_s_g";
  static constexpr const char* AbilitiesActivationCountKey = "a_act";

  std::string SavePath() const override { return save_paths::Statistics; }
  void FillFromDict(const generic::Json& dict) override;
  generic::Json ToDict() const override;

  double BossesKilled = 0;
  double ChestOpened = 0;
  std::int32_t MaxClicksPerSecond = 0;
  double MobsKilled = 0;
  std::int64_t TotalClicks = 0;
  std::int64_t TotalCrits = 0;
  generic::Quad TotalActiveSoulsEarned;
  generic::Quad TotalHeartsEarned;
  generic::Quad TotalDPSDonationOnAscendTheWorld;
  generic::Quad TotalGoldDonationOnAscendTheWorld;
  generic::Quad TotalGoldEarned;
  std::int64_t TotalHeroesLevelUps = 0;
  generic::Quad TotalSessionGoldEarned;
  // Shared with the statistics profile, so that a save carries the counts of its serialization.
  std::shared_ptr<AbilityCounts> AbilitiesActivationCount =
      std::make_shared<AbilityCounts>(FreshAbilityCounts());
};

// The settings' chat text: the chat type's name in lower case, and back; other texts are Local.
std::string ChatTypeText(std::int32_t chatType);
std::int32_t ChatTypeFromText(const std::string& text);

}  // namespace orvik::model
