// Binds the offers screen to the clicker offers: shows the offer handed in before the screen opens,
// switches to its taken panel when it ends, and goes back to the game screen when the player closes it.
#pragma once

#include <any>
#include <cstdint>
#include <memory>
#include <vector>

#include "features/offers/offers_ui_view.h"
#include "framework/commands/base_command.h"
#include "framework/events/notifier.h"
#include "generic/routines/steps.h"
#include "model/events/event_args.h"
#include "model/events/event_groups.h"
#include "model/offers/offers_ui.h"
#include "ui/screens/base_mediator.h"

namespace orvik::config {
struct OfferEntry;
}

namespace orvik::generic {
class IRoutine;
class IRoutineExecutor;
}  // namespace orvik::generic

namespace orvik::model {
class IAdsController;
class IMagicBottlesHelper;
class IOffersController;
class IOffersHelper;
}  // namespace orvik::model

namespace orvik::ui {
class IPopupManager;
class IScreenManager;
class ISpinner;
}  // namespace orvik::ui

namespace orvik::features::offers {

class OffersUIMediator final : public ui::BaseMediator<OffersUIView>, public model::IOffersUIMediator {
 public:
  DEPENDENCY(framework::INotifier<model::IOffersEvent>, OffersNotifier);
  DEPENDENCY(framework::INotifier<framework::IGlobalEvent>, GlobalNotifier);
  DEPENDENCY(model::IOffersHelper, OffersHelper);
  DEPENDENCY(model::IAdsController, AdsController);
  DEPENDENCY(model::IOffersController, OffersController);
  DEPENDENCY(ui::IScreenManager, ScreenManager);
  DEPENDENCY(ui::IPopupManager, PopupManager);
  DEPENDENCY(ui::ISpinner, Spinner);
  DEPENDENCY(generic::IRoutineExecutor, RoutineExecutor);
  DEPENDENCY(model::IMagicBottlesHelper, MagicBottlesHelper);

  ~OffersUIMediator() override;

  void SetupOffer(std::shared_ptr<const model::OfferInfo> nextOffer) override {
    _currentInfo = std::move(nextOffer);
  }
  const std::shared_ptr<const model::OfferInfo>& CurrentInfo() const { return _currentInfo; }

  void Initialize(const std::vector<std::any>& initParams) override;
  void Remove() override;

 private:
  void Please(bool subscribe);
  void OnOfferExpired(std::int32_t offerId, bool purchased);
  void OnGameStopped(model::StopArgs args);
  void OnBuyButtonClicked();
  void OnWatchAdClicked();
  void OnAdWatched(std::int32_t offerId, bool isScienceUpgrade);
  void OnBackButtonClicked();
  // Takes the offer for an advert at once, or for bottles once the player has enough of them.
  void Buy(const config::OfferEntry& entry, bool ads);
  void ReturnToHud();
  generic::Steps Refresh();
  generic::Steps WatchAd(std::int32_t offerId);

  std::shared_ptr<const model::OfferInfo> _currentInfo;
  std::shared_ptr<generic::IRoutine> _refreshRoutine;
  std::shared_ptr<generic::IRoutine> _adRoutine;
};

// Opens the offers screen on the offer of the gold earned while the game was closed.
class ShowOfflineGoldPopupCommand final : public framework::Command<std::int32_t> {
 public:
  DEPENDENCY(model::IOffersUIMediator, OffersUIMediator);
  DEPENDENCY(ui::IScreenManager, ScreenManager);
  DEPENDENCY(model::IOffersHelper, OffersHelper);

  void Execute(std::int32_t offerId) override;
};

}  // namespace orvik::features::offers
