// The client-side offers by id, and the numbers that tune when they are made.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "config/offers/offer_entry.h"
#include "config/tables/configurable.h"
#include "generic/collections/ordered_map.h"

namespace orvik::config {

class IOffersConfig {
 public:
  virtual ~IOffersConfig() = default;
  // Each -1 until configured.
  virtual int32_t OfferBankItemCount() const = 0;
  virtual int32_t OfferDPSCount() const = 0;
  virtual int32_t OfferBonusMaxTime() const = 0;
  // Null for an unknown or disabled offer.
  virtual std::shared_ptr<const OfferEntry> operator[](int32_t offerID) const = 0;
  // In table order.
  virtual std::vector<std::shared_ptr<const OfferEntry>> Offers() const = 0;
};

namespace offers_detail {
struct Data {
  generic::OrderedMap<int32_t, std::shared_ptr<const OfferEntry>> offers;
  int32_t bankItemCount = -1;
  int32_t dpsCount = -1;
  int32_t bonusMaxTime = -1;
};
}  // namespace offers_detail

class OffersConfig final : public StagedConfigurable<offers_detail::Data>, public IOffersConfig {
 public:
  // Fails on a missing offers or constants table. A tuning number that is missing, no integer or not
  // above 0 stays -1 and is reported; the numbers after it are still read.
  generic::Steps Configure(bool wait, ConfigTables tables) override;
  const std::vector<std::string>& Reports() const { return _reports; }

  int32_t OfferBankItemCount() const override { return Live().bankItemCount; }
  int32_t OfferDPSCount() const override { return Live().dpsCount; }
  int32_t OfferBonusMaxTime() const override { return Live().bonusMaxTime; }
  std::shared_ptr<const OfferEntry> operator[](int32_t offerID) const override;
  std::vector<std::shared_ptr<const OfferEntry>> Offers() const override;

 private:
  std::vector<std::string> _reports;
};

}  // namespace orvik::config
