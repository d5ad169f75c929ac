// Redeems the promo codes that the player types: the server checks the code and answers its loot,
// which is issued here and shown unless the caller asks for silence.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "config/loot/loot_data.h"
#include "framework/container/dependent.h"
#include "framework/events/notifier.h"
#include "generic/json/json.h"
#include "generic/lifetime/tracked.h"
#include "model/bank/promos_controller.h"
#include "model/events/event_groups.h"
#include "model/loot/issued_loot.h"

namespace orvik::config {
class ILootConfig;
}  // namespace orvik::config

namespace orvik::framework {
class ICommandRunner;
}  // namespace orvik::framework

namespace orvik::localization {
class ILocalization;
}  // namespace orvik::localization

namespace orvik::model {
class ILootController;
}  // namespace orvik::model

namespace orvik::net {
class IRequestController;
}  // namespace orvik::net

namespace orvik::ui {
class ISpinner;
}  // namespace orvik::ui

namespace orvik::features::bank {

class PromosController final : public model::IPromosController,
                               public framework::IDependent,
                               public generic::Tracked {
 public:
  static constexpr const char* RedeemPath = "/promo_codes/redeem";

  DEPENDENCY(framework::ICommandRunner, CommandRunner);
  DEPENDENCY(model::ILootController, LootController);
  DEPENDENCY(net::IRequestController, RequestController);
  DEPENDENCY(framework::INotifier<model::INetworkingEvent>, NetworkingNotifier);
  DEPENDENCY(config::ILootConfig, LootConfig);
  DEPENDENCY(localization::ILocalization, Localization);
  DEPENDENCY(ui::ISpinner, Spinner);

  generic::Steps TryToUsePromoCode(std::string promoCode, std::function<void(model::PromoUseResult)> result,
                                   bool silent) override;

  // The reply's loot that the loot table knows, in reply order; none when the reply has no loot list.
  static std::optional<std::vector<config::LootData>> ParseReply(const config::ILootConfig& lootConfig,
                                                                 const generic::Json& reply);

 private:
  void ShowReward(model::IssuedLootCollection issued);

  bool _onprocess = false;
};

}  // namespace orvik::features::bank
