// Runs the time warps that the bank and the clicker offers sell: the game's progress reaches the
// server first, the server answers the state after the warp, and the game is rebuilt from it.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "framework/container/dependent.h"
#include "framework/events/notifier.h"
#include "generic/json/json.h"
#include "generic/lifetime/tracked.h"
#include "generic/routines/steps.h"
#include "model/bank/time_warp_helper.h"
#include "model/events/event_groups.h"

namespace orvik::config {
class IBankConfig;
class ILootConfig;
class IOffersConfig;
}  // namespace orvik::config

namespace orvik::framework {
class IFactoryContainer;
}  // namespace orvik::framework

namespace orvik::model {
class IBankHelper;
class IDataStorage;
class IGameplayController;
class ILootController;
class NetworkingParams;
struct WarpData;
}  // namespace orvik::model

namespace orvik::net {
class IClickerSessionController;
class ICommonSessionController;
class IRequestController;
class IValidationController;
}  // namespace orvik::net

namespace orvik::ui {
class IPopupManager;
class IScreenFade;
class IScreenManager;
class ISpinner;
}  // namespace orvik::ui

namespace orvik::features::bank {

class TimeWarpHelper final : public model::ITimeWarpHelper,
                             public framework::IDependent,
                             public generic::Tracked {
 public:
  // Fills the live profiles from the server's save, as the login does; the composition gives it.
  using RestoreData = std::function<void(const model::IDataStorage&)>;

  static constexpr const char* OfferConsumePath = "clicker/offers/{}/consume";

  DEPENDENCY(framework::INotifier<model::IAbilityEvent>, AbilitiesNotifier);
  DEPENDENCY(framework::INotifier<model::IBankEvent>, BankNotifier);
  DEPENDENCY(framework::INotifier<model::INetworkingEvent>, NetworkingNotifier);
  DEPENDENCY(framework::IFactoryContainer, FactoryContainer);
  DEPENDENCY(net::IClickerSessionController, ClickerSessionController);
  DEPENDENCY(net::ICommonSessionController, CommonSessionController);
  DEPENDENCY(model::NetworkingParams, NetworkingParams);
  DEPENDENCY(net::IValidationController, ValidationController);
  DEPENDENCY(net::IRequestController, RequestController);
  DEPENDENCY(model::IGameplayController, GameplayController);
  DEPENDENCY(model::IBankHelper, BankHelper);
  DEPENDENCY(config::IBankConfig, BankConfig);
  DEPENDENCY(config::IOffersConfig, OffersConfig);
  DEPENDENCY(config::ILootConfig, LootConfig);
  DEPENDENCY(model::ILootController, LootController);
  DEPENDENCY(ui::IPopupManager, PopupManager);
  DEPENDENCY(ui::ISpinner, Spinner);
  DEPENDENCY(ui::IScreenFade, ScreenFade);
  DEPENDENCY(ui::IScreenManager, ScreenManager);

  explicit TimeWarpHelper(RestoreData restore = {}) : _restore(std::move(restore)) {}

  generic::Steps ProcessOfferTimeWarp(std::int32_t offerId, bool ads, bool showPopup,
                                      std::function<void()> notApplied) override;
  generic::Steps ProcessBankTimeWarp(std::int32_t entryId, bool showPopup) override;

  // The warp's reply applied: announced, the profiles rebuilt from its save, the map's events and the
  // tutorial's stage decided again, then announced as finished.
  void ApplyWarp(const model::WarpData& warp);

 private:
  // The warp shared by both purchases; it always gives back its own lock, the abilities' lock and the
  // spinner, and leaves the screen faded only once it was faded, for the caller to clear. A warp the
  // server turns down is told, and the game goes on as before it.
  struct Outcome {
    bool faded = false;
    bool applied = false;
  };
  generic::Steps ProcessTimeWarpRoutine(generic::Json params, std::string path,
                                        std::shared_ptr<Outcome> outcome);
  generic::Json Params(std::int32_t id) const;
  void Hold(bool held);
  // A warp that was not applied cost nothing on the server: the price the purchase took comes back.
  void GiveBack(std::int32_t lootId, std::int64_t price);

  RestoreData _restore;
};

}  // namespace orvik::features::bank
