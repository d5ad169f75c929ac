// A player profile that tests fill by hand, in or out of a clan; the highest level reached; a spinner
// that counts its holds; a few flags.
#pragma once

#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "config/pvp/pvp_config.h"
#include "generic/handlers/handler.h"
#include "generic/lifetime/tracked.h"
#include "model/players/player_records.h"
#include "model/players/user_profile.h"
#include "model/profiles/progress_profile_interface.h"
#include "ui/screens/spinner_interface.h"

namespace orvik::features::clans::testing {

// The getters hand out references to the public fields, so a test changes the user by writing to a
// field and the next call sees it. The setters do nothing, and code that relies on one of them
// will not see its value again.
class FakeUser final : public model::IUserProfile {
 public:
  const std::string& Id() const override { return id; }
  std::int32_t RealmId() const override { return 1; }
  // Derived from `clan` at each call, so emptying or filling that one field takes the user out of
  // a clan or puts him in one.
  std::optional<std::string> ClanId() const override {
    return clan ? std::optional<std::string>(clan->ID) : std::nullopt;
  }
  const model::Player& CurrentPlayer() const override { return player; }
  // The same object as `CurrentPlayer`, so a rank written through one is read through the other.
  model::PlayerClanData& ClanData() override { return player; }
  const std::optional<model::ClanBaseData>& Clan() const override { return clan; }
  model::PlayerServerStatistics& Stats() override { return stats; }
  model::PlayerPrivateData& Data() override { return data; }
  const model::PlayerAccountData& Account() const override { return account; }
  // Name, icon and id share one field. A test that changes `id` to rename the user changes all
  // three.
  const std::string& Nickname() const override { return id; }
  void SetNickname(const std::string&) override {}
  const std::string& PlayerIcon() const override { return id; }
  void SetPlayerIcon(const std::string&) override {}
  const std::string& PlayerLocation() const override { return location; }
  void SetPlayerLocation(const std::string&) override {}
  std::int32_t VipAccountLevel() const override { return 0; }
  void SetVipAccountLevel(std::int32_t) override {}
  std::int32_t RestartsCount() const override { return 0; }
  void Restore(const model::TitleData&) override {}
  void OnDarkRitual() override {}

  // Builds the clan data afresh, so nothing of an earlier clan survives. The rank goes to
  // `player`, but `player.Clan` is left as it was, and a test that needs it there must copy it
  // over.
  void Join(model::ClanPrivacy privacy, model::ClanRank rank) {
    model::ClanBaseData joined;
    joined.ID = "clan-7";
    joined.Name = "Delvers";
    joined.Privacy = privacy;
    clan = joined;
    player.Rank = rank;
  }

  std::string id = "player-1";
  std::string location;
  model::Player player;
  std::optional<model::ClanBaseData> clan;
  model::PlayerServerStatistics stats;
  model::PlayerPrivateData data;
  model::PlayerAccountData account;
};

// One number answers for the current, the highest and the previous level alike. The setters are
// ignored, so the level moves when a test writes to the field.
class Level final : public model::IProgressProfile {
 public:
  std::int32_t MaxReachedLevel() const override { return level; }
  std::int32_t PreviousMaxReachedLevel() const override { return level; }
  std::int32_t CurrentMaxLevel() const override { return level; }
  void SetCurrentMaxLevel(std::int32_t) override {}
  std::int32_t CurrentLevel() const override { return level; }
  void SetCurrentLevel(std::int32_t) override {}
  std::int32_t CurrentMobNumber() const override { return 0; }
  void SetCurrentMobNumber(std::int32_t) override {}
  void Restore(const model::GameSave*) override {}
  void OnTimeWarped(const model::WarpData&) override {}
  void OnDarkRitual(const model::DarkRitualData&) override {}
  void OnCurrentLevelCompleted(bool) override {}
  std::int32_t level = 10;
};

// Holds are counted rather than kept as a flag: after two holds and one release `held` is 1 and
// the spinner is still active.
class Spinner final : public ui::ISpinner {
 public:
  bool IsActive() const override { return held > 0; }
  void ShowText(const std::string&) override {}
  bool TestVisible() const override { return false; }
  void AddOnClose(generic::Handler<>) override {}
  void RemoveOnClose(generic::Handler<>) override {}
  void Toggle(bool enable, const generic::Tracked*, float, bool, float, bool, bool) override {
    // The count may drop below zero. A release without a hold gives -1, and the next hold then
    // brings it to 0, which reads as inactive.
    held += enable ? 1 : -1;
  }
  void Reset() override { held = 0; }
  void ToggleTest(bool) override {}
  int held = 0;
};

// The flags of four countries; the rest of the config is empty.
class PvpFlags final : public config::IPVPConfig {
 public:
  float EncounterProbability() const override { return 0; }
  // The getters that return references need an object that outlives the call, which is why even
  // the empty values are fields.
  const std::string& ObstacleModelID() const override { return none; }
  float StartingDelay() const override { return 0; }
  int32_t MinPVPLevel() const override { return 0; }
  float Timer() const override { return 0; }
  float HPByLevelFactor() const override { return 0; }
  float HPByDamageFactorMin() const override { return 0; }
  float HPByDamageFactorMax() const override { return 0; }
  float HPByDamageFactorBattlesToWin() const override { return 0; }
  int32_t HPByLevelWeight() const override { return 0; }
  int32_t HPByDamageWeight() const override { return 0; }
  float ModifiedCritChance() const override { return 0; }
  float PVPAbilityProcChance() const override { return 0; }
  float PVPAbilityDuration() const override { return 0; }
  float PVPRegenProcValue() const override { return 0; }
  float PVPArmorProcValue() const override { return 0; }
  float PVPDodgeProcValue() const override { return 0; }
  int32_t ArenaHPByLevelWeight() const override { return 0; }
  int32_t ArenaHPByDamageWeight() const override { return 0; }
  int32_t ArenaBaseSettingID() const override { return 0; }
  bool RandomPvpEnabled() const override { return false; }
  const std::map<std::string, std::pair<std::string, int32_t>>& Names() const override { return names; }
  // `DisabledCountries` returns this same map, so an entry added to `groups` shows up in both.
  const std::map<std::string, std::vector<std::string>>& Flags() const override { return groups; }
  const std::map<std::string, std::string>& CountryCodesToFlags() const override { return codes; }
  const std::set<std::string>& AllFlags() const override { return all; }
  const std::map<std::string, std::vector<std::string>>& DisabledCountries() const override { return groups; }
  const std::map<std::string, std::map<std::string, int32_t>>& EnabledCountries() const override {
    return rules;
  }
  const std::map<std::string, config::PlayerIconEntry>& NickIcons() const override { return icons; }
  const std::set<config::NickName>& NickNames() const override { return nicks; }
  // The answer ignores the locale and is one of the codes in `all`, so a lookup among the known
  // flags succeeds.
  std::string LocaleToFlag(std::string_view) const override { return "WOR"; }
  std::string LanguageToFlag(std::string_view) const override { return "WOR"; }
  std::string GetIcon(std::string_view, bool) const override { return {}; }
  std::string GetAnimatedAvatar(std::string_view) const override { return {}; }

  std::string none;
  std::map<std::string, std::pair<std::string, int32_t>> names;
  std::map<std::string, std::vector<std::string>> groups;
  std::map<std::string, std::string> codes;
  // A picker built from this set gets the codes in sorted order, as `std::set` iterates them.
  std::set<std::string> all{"DEU", "FRA", "GBR", "WOR"};
  std::map<std::string, std::map<std::string, int32_t>> rules;
  std::map<std::string, config::PlayerIconEntry> icons;
  std::set<config::NickName> nicks;
};

}  // namespace orvik::features::clans::testing
