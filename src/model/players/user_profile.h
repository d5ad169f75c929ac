/*
 * Holds the current user's state as four records, for the player, the counters, the private flags
 * and the account rights, and serves them through one interface. Injection subscribes a handler
 * for each record and disposal unsubscribes it; in between, a session event replaces its record
 * whole. Local changes go through setters or mutable references into the same records, so readers
 * see them at once, but the next event of that type overwrites them.
 */
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "framework/container/dependent.h"
#include "generic/json/json.h"
#include "generic/lifetime/tracked.h"
#include "model/events/event_groups.h"
#include "model/players/player_records.h"

namespace orvik::framework {
template <class TEventGroup>
class INotifier;
}  // namespace orvik::framework

namespace orvik::model {

// The current user: the player record the server last sent, and the user's own counters and rights.
class IUserProfile {
 public:
  virtual ~IUserProfile() = default;
  virtual const std::string& Id() const = 0;
  virtual std::int32_t RealmId() const = 0;
  // None without a clan.
  virtual std::optional<std::string> ClanId() const = 0;
  virtual const Player& CurrentPlayer() const = 0;
  // The player's autochess standing as the season's standings last gave it.
  virtual void SetChessRank(const ChessScore&) {}
  // The player's clan membership, which the clan requests bring up to date.
  virtual PlayerClanData& ClanData() = 0;
  virtual const std::optional<ClanBaseData>& Clan() const = 0;
  virtual PlayerServerStatistics& Stats() = 0;
  virtual PlayerPrivateData& Data() = 0;
  // Const where Stats() and Data() are not: UserProfile changes the rights only when a session
  // event brings new ones.
  virtual const PlayerAccountData& Account() const = 0;
  virtual const std::string& Nickname() const = 0;
  virtual void SetNickname(const std::string& value) = 0;
  virtual const std::string& PlayerIcon() const = 0;
  virtual void SetPlayerIcon(const std::string& value) = 0;
  virtual const std::string& PlayerLocation() const = 0;
  virtual void SetPlayerLocation(const std::string& value) = 0;
  virtual std::int32_t VipAccountLevel() const = 0;
  virtual void SetVipAccountLevel(std::int32_t value) = 0;
  virtual std::int32_t RestartsCount() const = 0;
  // Takes the title another title holder carries.
  virtual void Restore(const TitleData& title) = 0;
  virtual void OnDarkRitual() = 0;
};

// True when the user's player belongs to a clan.
inline bool HasClan(const IUserProfile& profile) { return profile.ClanId().has_value(); }

// The accessors read straight from the records and cache nothing. A reference handed out keeps
// naming the same member, whose contents change when an event arrives, so copy a value that must
// outlive the next reply.
class UserProfile final : public IUserProfile, public framework::IDependent, public generic::Tracked {
 public:
  DEPENDENCY(framework::INotifier<INetworkingEvent>, NetworkingNotifier);

  const std::string& Id() const override { return _player.ID; }
  std::int32_t RealmId() const override { return _player.RealmId; }
  std::optional<std::string> ClanId() const override;
  const Player& CurrentPlayer() const override { return _player; }
  void SetChessRank(const ChessScore& score) override { _player.ChessRank = score; }
  // Player derives from PlayerClanData, so this is the clan part of the player record itself, not
  // a copy. An Update through it shows in Clan() and ClanId() right away.
  PlayerClanData& ClanData() override { return _player; }
  const std::optional<ClanBaseData>& Clan() const override { return _player.Clan; }
  PlayerServerStatistics& Stats() override { return _stats; }
  PlayerPrivateData& Data() override { return _data; }
  const PlayerAccountData& Account() const override { return _account; }
  const std::string& Nickname() const override { return _player.Name; }
  void SetNickname(const std::string& value) override { _player.Name = value; }
  const std::string& PlayerIcon() const override { return _player.Avatar; }
  void SetPlayerIcon(const std::string& value) override { _player.Avatar = value; }
  const std::string& PlayerLocation() const override { return _player.Location; }
  void SetPlayerLocation(const std::string& value) override { _player.Location = value; }
  std::int32_t VipAccountLevel() const override { return _player.VipStatus; }
  void SetVipAccountLevel(std::int32_t value) override { _player.VipStatus = value; }
  std::int32_t RestartsCount() const override { return _player.AscensionCount; }
  void Restore(const TitleData& title) override { _player.Title = title; }
  // Counts the ritual locally: RestartsCount() goes from 3 to 4 without waiting for a new player
  // record.
  void OnDarkRitual() override { ++_player.AscensionCount; }

  void OnInjected() override { Please(true); }
  void OnDispose() override { Please(false); }
  void Please(bool subscribe);

 private:
  // Replaces everything in the record, including clan, title and autochess standing, so a value
  // set locally survives only if the new record carries it too.
  void OnPlayer(Player player) { _player = std::move(player); }
  void OnStats(PlayerServerStatistics stats) { _stats = stats; }
  void OnData(PlayerPrivateData data) { _data = data; }
  void OnAccount(PlayerAccountData account) { _account.Restore(account); }

  Player _player;
  PlayerServerStatistics _stats;
  PlayerPrivateData _data;
  PlayerAccountData _account;
};

}  // namespace orvik::model
