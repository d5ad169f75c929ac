#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "generic/enums/enums.h"
#include "generic/json/json.h"
#include "generic/time/date_time.h"
#include "model/players/player_records.h"

// Small server records that the session reply and several answers carry.
namespace orvik::model {

// The day's boss: which, what it costs, how far the player went.
struct DailyBossData {
  ORVIK_MEMBER_ENUM(Satte, std::int32_t, Created = 0, Purchased = 1, Started = 2)

  std::int32_t ConfigId = 0;
  std::int32_t Cost = 0;
  Satte State = Satte::Created;
  generic::DateTime CreatedAt;
  std::int32_t KilledToday = 0;

  // A new record for a value that is not an object; reads "daily_boss" when the object wraps it.
  static DailyBossData Parse(const generic::Json* dict);
  DailyBossData& Expire();
};

// A chest won and not yet opened.
struct PendingChest {
  std::string ID;
  std::int32_t ConfigID = 0;
  generic::DateTime UnlockedAt;
  generic::DateTime CreatedAt;
  std::int32_t ProgressLeft = 2147483647;

  // Never fails: what is missing takes its default.
  static PendingChest Parse(const generic::Json& data);
  // The objects of the list in order; anything else is skipped.
  static std::vector<PendingChest> ParseList(const generic::Json& list);
  // The server has set an unlock time.
  bool Unlocking() const { return UnlockedAt > generic::DateTime::MinValue(); }
  // A special chest counts its progress down instead of unlocking.
  bool Special() const { return ProgressLeft != 2147483647; }
  friend bool operator==(const PendingChest&, const PendingChest&) = default;
};

// The shield of the realm's dark castle.
struct CastleShieldData {
  std::optional<generic::DateTime> ExpiresAt;
  std::optional<generic::DateTime> NextAt;
  static std::optional<CastleShieldData> Parse(const generic::Json& shield);
};

// The clan about to take the realm, and when.
struct PretendentData {
  std::optional<Player> PossibleKing;
  std::optional<ClanBaseData> PossibleKingClan;
  generic::DateTime PossibleTime;
  static std::optional<PretendentData> Parse(const generic::Json& realm);
};

// The realm a player lives in, with its king, admins, shield and pretender.
struct RealmInfo {
  std::int32_t Id = 0;
  std::optional<ClanBaseData> KingClan;
  std::optional<Player> King;
  std::vector<Player> Admins;
  std::optional<Player> PlayerProfile;
  std::optional<CastleShieldData> DarkCastleShield;
  generic::DateTime UpdatedAt;
  std::optional<PretendentData> Pretendent;

  // None, with the reason in `error`, for a negative id or a realm without "owner_info" or "shield".
  static std::optional<RealmInfo> Parse(const generic::Json& realm,
                                        std::vector<std::string>* errors = nullptr);
  // The later of the two, keeping the stored profile when the chosen record has none.
  static RealmInfo Merge(const std::optional<RealmInfo>& stored, const RealmInfo& received);
};

struct LootUIItemData;

// A lot on the marketplace.
struct MarketLot {
  std::string Id;
  std::int32_t ItemConfigId = 0;
  std::int32_t Quantity = 0;
  std::int32_t Price = 0;
  generic::DateTime ExpiresAt;
  std::int32_t State = 0;
  std::int32_t Deposit = 0;
  std::int32_t Comission = 0;
  bool Own = false;
  // The item's display data for its count, filled by the marketplace.
  std::shared_ptr<const LootUIItemData> LootData;
  static MarketLot Parse(const generic::Json& dict);
};

// A wish on the marketplace: what a player wants to buy.
struct MarketWish {
  std::string Id;
  std::int32_t ItemConfigId = 0;
  std::int32_t Price = 0;
  std::int32_t Quantity = 0;
  std::int32_t ItemsLeft = 0;
  std::shared_ptr<const LootUIItemData> LootData;
  static MarketWish Parse(const generic::Json& dict);
};

// A GUID's text in lower case, or the empty GUID's for anything else.
std::string ReadGuid(const generic::Json& dict, std::string_view key);

}  // namespace orvik::model

namespace orvik::model {

// The player's rating-boss progress as the server keeps it.
struct RatingBossData {
  std::int32_t ConfigId = 0;
  std::int32_t Killed = 0;

  static const RatingBossData& Default();
  // Default for a value that is not an object, or an empty one.
  static RatingBossData Parse(const generic::Json& dict);
  friend bool operator==(const RatingBossData&, const RatingBossData&) = default;
};

}  // namespace orvik::model
