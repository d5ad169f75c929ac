// What the rules call of features that are not in the game yet: each reports the true empty state.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "config/loot/loot_data.h"
#include "framework/core/logger.h"
#include "model/gameplay/mode_controllers.h"
#include "model/gameplay/progress_controllers.h"
#include "model/gameplay/scene_controller.h"
#include "model/offers/server_offers_controller.h"
#include "model/pvp/expendables.h"
#include "model/tutorial/tutorial.h"

namespace orvik::app::absent {

// The server's offers until they are in the game: none, no bank lot on offer and no store price.
class NoServerOffers final : public model::IServerOffersController {
 public:
  const std::vector<std::shared_ptr<model::IRealServerOfferDto>>& GetOffers() const override {
    return _offers;
  }
  std::vector<std::shared_ptr<model::LegacyServerOfferDto>> GetLegacyLots() const override { return {}; }
  std::shared_ptr<const config::BankItemPriceInfo> GetStorePrice(const std::string&) const override {
    return nullptr;
  }
  bool PurchasingOffer() const override { return false; }

 private:
  std::vector<std::shared_ptr<model::IRealServerOfferDto>> _offers;
};

// The PvP expendables until versus fights are in the game: none is held, and none can be used.
class NoExpendables final : public model::IExpandableController {
 public:
  bool IsExpendableEnabled(config::PVPExpendableType) const override { return false; }
  generic::Quad ExpendableCount(config::PVPExpendableType) const override { return generic::Quad::Zero; }
  void UseExpendable(config::PVPExpendableType) override {}
  double GetExpendableTimer(config::PVPExpendableType) const override { return 0; }
};

}  // namespace orvik::app::absent
