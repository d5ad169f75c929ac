// The client's authority on realms: the player's realm and its settings, the realm records received,
// the realm's server time, the weekly periods and the switches of the realm activities.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>

#include "model/ratings/rating_records.h"
#include "model/records/server_records.h"
#include "model/time/server_time.h"

namespace orvik::model {

class IRealmsController {
 public:
  virtual ~IRealmsController() = default;

  // The siege offset of the current realm's settings; 0 without them.
  virtual std::int32_t SiegeOffset() const = 0;
  virtual const RatingPeriod& RatingsCurrentPeriod() const = 0;
  virtual const RatingPeriod& RatingsPreviousPeriod() const = 0;
  virtual const RatingPeriod& SiegeCurrentPeriod() const = 0;
  virtual const RatingPeriod& SiegePreviousPeriod() const = 0;
  virtual const RatingPeriod& LabyrinthCurrentPeriod() const = 0;
  virtual const RatingPeriod& LabyrinthPreviousPeriod() const = 0;
  virtual const RatingPeriod& HuntCurrentPeriod() const = 0;
  virtual const RatingPeriod& HuntPreviousPeriod() const = 0;
  virtual bool SiegesEnabled(std::int32_t realm) const = 0;
  virtual bool LeaguesEnabled(std::int32_t realm) const = 0;
  virtual bool ClanMinesEnabled(std::int32_t realm) const = 0;
  virtual bool LabyrinthEnabled(std::int32_t realm) const = 0;
  virtual bool RoyalHuntEnabled(std::int32_t realm) const = 0;
  // The record stored for the current realm; null without one.
  virtual const RealmInfo* CurrentRealm() const = 0;
  virtual std::int32_t CurrentRealmId() const = 0;
  virtual bool MarketEnabled() const = 0;
  // Asks the server for the realm list; the callback is told whether that worked.
  virtual void RequestRealms(std::function<void(bool)> callback) = 0;
  // Stores a realm record; true when it is the current realm's.
  virtual bool RestoreRealm(const std::optional<RealmInfo>& realm, bool notify) = 0;
  virtual bool RatingsEnabled(std::int32_t realmId) const = 0;
  virtual bool AreRatingsUnlocked(std::int32_t realmId) const = 0;
  // The synchronised online time in the current realm's day.
  virtual ServerTime GetServerTime() const = 0;
};

}  // namespace orvik::model
