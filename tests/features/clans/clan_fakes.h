// A player profile that tests fill by hand, in or out of a clan.
#pragma once

#include <optional>
#include <string>

#include "model/players/player_records.h"
#include "model/players/user_profile.h"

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

}  // namespace orvik::features::clans::testing
