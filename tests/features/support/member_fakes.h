// A player for the clan services' tests: its clan is the one its clan data names; and a connection
// flag set by hand.
#pragma once

#include <optional>
#include <string>

#include "model/players/user_profile.h"
#include "net/session/online_controller.h"

namespace orvik::features::testing {

// Keeps the clan in one place, the player object, so that ClanId, Clan and ClanData cannot
// disagree. Most setters are empty, and a test changes the public fields instead.
class FakeMember final : public model::IUserProfile {
 public:
  const std::string& Id() const override { return id; }
  std::int32_t RealmId() const override { return 1; }
  std::optional<std::string> ClanId() const override {
    // Empty until the player has a clan, for instance through JoinClan.
    return player.Clan ? std::optional(player.Clan->ID) : std::nullopt;
  }
  const model::Player& CurrentPlayer() const override { return player; }
  // The player is itself the clan data, so whatever a service changes through this reference shows
  // in Clan and CurrentPlayer at once.
  model::PlayerClanData& ClanData() override { return player; }
  const std::optional<model::ClanBaseData>& Clan() const override { return player.Clan; }
  model::PlayerServerStatistics& Stats() override { return stats; }
  model::PlayerPrivateData& Data() override { return data; }
  const model::PlayerAccountData& Account() const override { return account; }
  // The name, icon and location are returned by reference and all borrow the id, so each reads
  // "me" by default.
  const std::string& Nickname() const override { return id; }
  void SetNickname(const std::string&) override {}
  const std::string& PlayerIcon() const override { return id; }
  void SetPlayerIcon(const std::string&) override {}
  const std::string& PlayerLocation() const override { return id; }
  void SetPlayerLocation(const std::string&) override {}
  std::int32_t VipAccountLevel() const override { return 0; }
  void SetVipAccountLevel(std::int32_t) override {}
  std::int32_t RestartsCount() const override { return 0; }
  void Restore(const model::TitleData&) override {}
  void OnDarkRitual() override {}

  // Only the id and the rank vary; the name, prefix, privacy and joining date are fixed, so tests
  // can rely on them.
  void JoinClan(const std::string& clanId, model::ClanRank rank) {
    model::ClanBaseData clan;
    clan.ID = clanId;
    clan.Name = "Delvers";
    clan.Prefix = "DLV";
    clan.Privacy = model::ClanPrivacy::Any;
    player.Update(clan, generic::DateTime(2026, 1, 1), rank, false);
  }

  std::string id = "me";
  model::Player player;
  model::PlayerServerStatistics stats;
  model::PlayerPrivateData data;
  model::PlayerAccountData account;
};

// Starts connected. Connecting again flips the flag but does not raise the session counter, which
// stays at 1.
class FakeOnline final : public net::IOnlineController {
 public:
  bool Connected() const override { return connected; }
  void Connect() override { connected = true; }
  void Disconnect() override { connected = false; }
  std::int32_t SessionsCounter() const override { return 1; }
  bool connected = true;
};

}  // namespace orvik::features::testing
