// A player profile that tests fill by hand, in or out of a clan; the highest level reached; a spinner
// that counts its holds.
#pragma once

#include <optional>
#include <string>

#include "generic/handlers/handler.h"
#include "generic/lifetime/tracked.h"
#include "model/players/player_records.h"
#include "model/players/user_profile.h"
#include "model/profiles/progress_profile_interface.h"
#include "ui/screens/spinner_interface.h"

namespace orvik::features::clans::testing {

class FakeUser final : public model::IUserProfile {
 public:
  const std::string& Id() const override { return id; }
  std::int32_t RealmId() const override { return 1; }
  std::optional<std::string> ClanId() const override {
    return clan ? std::optional<std::string>(clan->ID) : std::nullopt;
  }
  const model::Player& CurrentPlayer() const override { return player; }
  model::PlayerClanData& ClanData() override { return player; }
  const std::optional<model::ClanBaseData>& Clan() const override { return clan; }
  model::PlayerServerStatistics& Stats() override { return stats; }
  model::PlayerPrivateData& Data() override { return data; }
  const model::PlayerAccountData& Account() const override { return account; }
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

class Spinner final : public ui::ISpinner {
 public:
  bool IsActive() const override { return held > 0; }
  void ShowText(const std::string&) override {}
  bool TestVisible() const override { return false; }
  void AddOnClose(generic::Handler<>) override {}
  void RemoveOnClose(generic::Handler<>) override {}
  void Toggle(bool enable, const generic::Tracked*, float, bool, float, bool, bool) override {
    held += enable ? 1 : -1;
  }
  void Reset() override { held = 0; }
  void ToggleTest(bool) override {}
  int held = 0;
};

}  // namespace orvik::features::clans::testing
