#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "config/enumerations/enumerations.h"
#include "config/loot/loot_data.h"
#include "generic/enums/enums.h"
#include "generic/json/json.h"
#include "generic/time/date_time.h"
#include "model/heroes/hero_data.h"

namespace orvik::config {
struct BankItemPriceInfo;
}  // namespace orvik::config

namespace orvik::model {

ORVIK_ENUM(ServerOfferKind, std::int32_t, None = 0, Legacy = 1, NY2021 = 2, Horns = 3, Bottles = 4,
           Trader1 = 5, Trader2 = 6, Trader3 = 7, Sword = 8, AdOn = 9, DDGirl = 10)

// An offer list the server sent in a shape no offer can have; nothing of the list is kept.
class ServerOfferFormatError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// An offer the server pushed to the player.
class IServerOfferDto {
 public:
  virtual ~IServerOfferDto() = default;
  virtual const std::string& Id() const = 0;
  virtual ServerOfferKind Kind() const = 0;
};

// An offer with a price: what it gives, what it costs, and until when.
class IRealServerOfferDto : public IServerOfferDto {
 public:
  virtual const std::optional<generic::DateTime>& ActiveTill() const = 0;
  // The two store product ids, the crossed-out price's and the price's.
  virtual const std::vector<std::string>& UsingInapps() const = 0;
  // None when the offer names no loot.
  virtual const std::optional<std::vector<config::LootData>>& Loot() const = 0;
  virtual const std::string& TitleKey() const = 0;
  virtual config::LootType PriceType() const = 0;
  virtual std::int32_t LootPriceCount() const = 0;
  virtual const std::string& OldPriceInapp() const = 0;
  virtual const std::string& NewPriceInapp() const = 0;
  // In percent; -1 when the server gives none.
  virtual std::int32_t Discount() const = 0;
  virtual std::shared_ptr<const config::BankItemPriceInfo> NewPrice() const = 0;
  virtual void SetNewPrice(std::shared_ptr<const config::BankItemPriceInfo> price) = 0;
  virtual std::shared_ptr<const config::BankItemPriceInfo> OldPrice() const = 0;
  virtual void SetOldPrice(std::shared_ptr<const config::BankItemPriceInfo> price) = 0;
  // Items left and the maximum; (0, 0) until a screen sets it.
  virtual std::pair<std::int32_t, std::int32_t> Limit() const = 0;
  virtual void SetLimit(std::pair<std::int32_t, std::int32_t> limit) = 0;
  virtual std::int32_t TicketCount() const = 0;
};

using ServerOfferPtr = std::shared_ptr<IServerOfferDto>;
using ServerOfferList = std::vector<ServerOfferPtr>;

// The fields every priced offer shares.
struct RealServerOfferDto {
  std::string Id;
  std::optional<generic::DateTime> ActiveTill;
  std::optional<std::vector<config::LootData>> Loot;
  std::string OldPriceInapp;
  std::string NewPriceInapp;
  std::int32_t Discount = -1;
  std::int32_t TicketCount = 0;

  // Throws ServerOfferFormatError when "id" or "data" is missing or of the wrong kind.
  static RealServerOfferDto Parse(const generic::Json& offer);
};

// One priced offer kind over the shared fields; the kinds differ in title, currency and extras.
class PricedServerOffer : public IRealServerOfferDto {
 public:
  PricedServerOffer(ServerOfferKind kind, RealServerOfferDto data, std::string titleKey,
                    config::LootType priceType, std::int32_t lootPriceCount);

  const std::string& Id() const override { return _data.Id; }
  ServerOfferKind Kind() const override { return _kind; }
  const std::optional<generic::DateTime>& ActiveTill() const override { return _data.ActiveTill; }
  const std::vector<std::string>& UsingInapps() const override { return _usingInapps; }
  const std::optional<std::vector<config::LootData>>& Loot() const override { return _data.Loot; }
  const std::string& TitleKey() const override { return _titleKey; }
  config::LootType PriceType() const override { return _priceType; }
  std::int32_t LootPriceCount() const override { return _lootPriceCount; }
  const std::string& OldPriceInapp() const override { return _data.OldPriceInapp; }
  const std::string& NewPriceInapp() const override { return _data.NewPriceInapp; }
  std::int32_t Discount() const override { return _data.Discount; }
  std::shared_ptr<const config::BankItemPriceInfo> NewPrice() const override { return _newPrice; }
  void SetNewPrice(std::shared_ptr<const config::BankItemPriceInfo> price) override {
    _newPrice = std::move(price);
  }
  std::shared_ptr<const config::BankItemPriceInfo> OldPrice() const override { return _oldPrice; }
  void SetOldPrice(std::shared_ptr<const config::BankItemPriceInfo> price) override {
    _oldPrice = std::move(price);
  }
  std::pair<std::int32_t, std::int32_t> Limit() const override { return _limit; }
  void SetLimit(std::pair<std::int32_t, std::int32_t> limit) override { _limit = limit; }
  std::int32_t TicketCount() const override { return _data.TicketCount; }

 private:
  ServerOfferKind _kind;
  RealServerOfferDto _data;
  std::string _titleKey;
  config::LootType _priceType;
  std::int32_t _lootPriceCount;
  std::vector<std::string> _usingInapps;
  std::shared_ptr<const config::BankItemPriceInfo> _newPrice;
  std::shared_ptr<const config::BankItemPriceInfo> _oldPrice;
  std::pair<std::int32_t, std::int32_t> _limit{0, 0};
};

// The new-year offer, priced in void shards.
class Ny2021OfferDto final : public PricedServerOffer {
 public:
  using PricedServerOffer::PricedServerOffer;
  static std::shared_ptr<Ny2021OfferDto> TryParse(const generic::Json& offer);
};

class HornsOfferDto final : public PricedServerOffer {
 public:
  using PricedServerOffer::PricedServerOffer;
  static std::shared_ptr<HornsOfferDto> TryParse(const generic::Json& offer);
};

class BottlesOfferDto final : public PricedServerOffer {
 public:
  using PricedServerOffer::PricedServerOffer;
  static std::shared_ptr<BottlesOfferDto> TryParse(const generic::Json& offer);
};

class DdGirlOfferDto final : public PricedServerOffer {
 public:
  using PricedServerOffer::PricedServerOffer;
  static std::shared_ptr<DdGirlOfferDto> TryParse(const generic::Json& offer);
};

class SwordOfferDto final : public PricedServerOffer {
 public:
  using PricedServerOffer::PricedServerOffer;
  static std::shared_ptr<SwordOfferDto> TryParse(const generic::Json& offer, ServerOfferKind kind);
};

// The trader's offers; the third one also tells the bottles before and the bonus.
class TraderOfferDto final : public PricedServerOffer {
 public:
  using PricedServerOffer::PricedServerOffer;
  static std::shared_ptr<TraderOfferDto> TryParse(const generic::Json& offer, ServerOfferKind kind);

  std::int32_t BottlesBefore = 0;
  std::int32_t Bonus = 0;
};

// A bank lot the server puts on offer.
class LegacyServerOfferDto final : public IServerOfferDto {
 public:
  const std::string& Id() const override { return _id; }
  ServerOfferKind Kind() const override { return ServerOfferKind::Legacy; }
  static std::shared_ptr<LegacyServerOfferDto> Parse(const generic::Json& offer);

  // The bank item's id; -1 when absent.
  std::int32_t LotId = -1;

 private:
  std::string _id;
};

// Interstitial advertisements are switched on while this offer is held.
class AdOnOfferDto final : public IServerOfferDto {
 public:
  const std::string& Id() const override { return _id; }
  ServerOfferKind Kind() const override { return ServerOfferKind::AdOn; }

 private:
  std::string _id;
};

// Reads the offers of any reply, choosing the record by "kind".
struct ServerOfferParser {
  // None for an element without a known "kind"; ServerOfferFormatError for one of a known kind that
  // is malformed, or for an element that is not an object.
  static ServerOfferPtr TryParse(const generic::Json& offer);
  // Every offer of the list in order; ServerOfferFormatError when the value is not a list or any
  // element is malformed.
  static ServerOfferList ParseList(const generic::Json& list);
};

// What a server reply grants: loot, the loot before conversion, and heroes.
struct ServerLootResult {
  std::optional<std::vector<config::LootData>> Loot;
  std::optional<std::vector<config::LootData>> Origin;
  std::optional<std::vector<HeroData>> Heroes;

  static ServerLootResult Parse(const generic::Json& reply);
};

}  // namespace orvik::model
