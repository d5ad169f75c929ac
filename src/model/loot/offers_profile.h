#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <utility>

#include "config/enumerations/enumerations.h"
#include "generic/time/date_time.h"
#include "model/save/data_snapshot.h"

namespace orvik::config {
class IOffersConfig;
}  // namespace orvik::config

namespace orvik::model {

// How many ads the player watched and when the last one was.
struct AdsCountInfo {
  generic::DateTime LastAdWatchedDate = DefaultDate();
  std::int32_t NewAdWatchedCount = 0;
  std::int32_t AdsWatchedTotal = 0;

  static generic::DateTime DefaultDate();
  void Reset();
  AdsCountInfo& FillFromDict(const generic::Json& dict);
  generic::Json ToDict() const;
};

// The entries of offer timers as the "offers" snapshot and the session's bonuses write them.
namespace offer_entries {
generic::Json SerializeOffer(std::int32_t id, const generic::DateTime& limit);
// (0, none) for an entry with "bns", without "lim", or with id 0.
std::pair<std::int32_t, std::optional<generic::DateTime>> DeserializeOffer(const generic::Json& dict);
// The server-granted bonuses: "config_id" above 0 with an "expires_at" later than the smallest date.
std::map<std::int32_t, generic::DateTime> DeserializeOffers(const generic::Json& list);
}  // namespace offer_entries

// The client-side offer timers, the server-granted bonuses and the ad counters; its own snapshot.
class OffersProfile final : public IDataSnapshot {
 public:
  std::string SavePath() const override { return save_paths::Offers; }
  void FillFromDict(const generic::Json& dict) override;
  generic::Json ToDict() const override;

  const std::map<std::int32_t, generic::DateTime>& Offers() const { return _offers; }
  const std::map<std::int32_t, generic::DateTime>& Bonuses() const { return _bonuses; }
  AdsCountInfo& Ads() { return _ads; }
  std::int64_t MobsCountSinceAd = 0;

  void CleanupExpired(const generic::DateTime& time);
  // The state of a fresh account: no timers, bonuses or ad counts.
  void Reset();
  void AddOffer(std::int32_t offerId, const generic::DateTime& limit) { _offers[offerId] = limit; }
  void RemoveOffer(std::int32_t offerId) { _offers.erase(offerId); }
  void AddBonus(std::int32_t offerId, const generic::DateTime& expiry) { _bonuses[offerId] = expiry; }
  // Drops the bonus of every configured offer of that kind.
  void RemoveBonus(const config::IOffersConfig& offers, config::OfferType type);
  // Drops the one bonus of that offer, whatever its kind.
  void DropBonus(std::int32_t offerId) { _bonuses.erase(offerId); }
  void FillFromServer(const std::map<std::int32_t, generic::DateTime>& bonuses) { _bonuses = bonuses; }

 private:
  std::map<std::int32_t, generic::DateTime> _offers;
  std::map<std::int32_t, generic::DateTime> _bonuses;
  AdsCountInfo _ads;
};

}  // namespace orvik::model
