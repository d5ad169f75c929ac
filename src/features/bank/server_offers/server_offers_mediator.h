// The server offers screen's mediator: the controller hands it the offers before the screen opens
// and on every change; it makes each offer's cell, turns a buy into the offer's confirmation, opens
// the info of a tapped item and closes the screen.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "config/enumerations/enumerations.h"
#include "features/bank/server_offers/server_offers_view.h"
#include "generic/time/date_time.h"
#include "model/events/event_groups.h"
#include "model/offers/server_offers.h"
#include "ui/screens/base_mediator.h"

namespace orvik::config {
class IGlobalConfig;
}  // namespace orvik::config

namespace orvik::framework {
template <class>
class INotifier;
}  // namespace orvik::framework

namespace orvik::generic {
class IClock;
}  // namespace orvik::generic

namespace orvik::localization {
class ILocalization;
}  // namespace orvik::localization

namespace orvik::model {
class IBankMediatorHelper;
class IDateTimeProvider;
class IHeroesInfoHelper;
class ILootDescriber;
}  // namespace orvik::model

namespace orvik::ui {
class IScreenManager;
}  // namespace orvik::ui

namespace orvik::features::bank {

// What the server offers controller hands the offers screen.
class IServerOffersPortraitMediator {
 public:
  virtual ~IServerOffersPortraitMediator() = default;
  // The offers the screen shows when it opens next, and while it is open.
  virtual void SetData(std::vector<std::shared_ptr<model::IRealServerOfferDto>> offers) = 0;
};

class ServerOffersPortraitMediator final : public ui::BaseMediator<ServerOffersViewPortrait>,
                                           public IServerOffersPortraitMediator {
 public:
  DEPENDENCY(framework::INotifier<model::IServerOfferEvent>, ServerOffersNotifier);
  DEPENDENCY(ui::IScreenManager, ScreenManager);
  DEPENDENCY(model::IBankMediatorHelper, MediatorHelper);
  DEPENDENCY(model::IHeroesInfoHelper, HeroesInfoHelper);
  DEPENDENCY(model::ILootDescriber, LootDescriber);
  DEPENDENCY(config::IGlobalConfig, GlobalConfig);
  DEPENDENCY(localization::ILocalization, Localization);
  DEPENDENCY(generic::IClock, Clock);
  DEPENDENCY(model::IDateTimeProvider, DateTimeProvider);

  void SetData(std::vector<std::shared_ptr<model::IRealServerOfferDto>> offers) override;
  void Initialize(const std::vector<std::any>& initParams) override;
  void Remove() override;
  void OnDispose() override {}

  // The clock and texts that offer cells read, from the game's own. The countdowns run on the
  // server's synchronised time once it is known, the time the offers end by, and on the device's
  // clock before.
  static ServerOfferCellContextPtr MakeCellContext(const generic::IClock& device,
                                                   const model::IDateTimeProvider* synced,
                                                   const localization::ILocalization& texts);
  // Each offer's preview, at its index.
  static std::vector<std::vector<model::PackInfoUIItemData>> Contents(
      const std::vector<std::shared_ptr<model::IRealServerOfferDto>>& offers,
      model::IBankMediatorHelper& helper);

 private:
  void Please(bool subscribe);
  void Fill();
  void OnOffersChanged(const std::vector<std::shared_ptr<model::IRealServerOfferDto>>& offers);
  void OnBuyOffer(std::string offerId);
  void OnLootClick(std::int32_t id, config::LootType type);
  void OnCloseClick();

  std::vector<std::shared_ptr<model::IRealServerOfferDto>> _offers;
  std::vector<std::vector<model::PackInfoUIItemData>> _contents;
};

}  // namespace orvik::features::bank
