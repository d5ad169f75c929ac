// Turns pack descriptions into the rows of the pack-info popup, and shows the in-app ticket notice at
// most once a run.
#pragma once

#include "framework/container/dependent.h"
#include "generic/lifetime/tracked.h"
#include "model/bank/bank_mediator_helper.h"

namespace orvik::config {
class ILootConfig;
}  // namespace orvik::config

namespace orvik::localization {
class Localization;
}  // namespace orvik::localization

namespace orvik::model {
class ILootDescriber;
class ILootHelper;
class IServerOffersController;
}  // namespace orvik::model

namespace orvik::ui {
class IPopupManager;
}  // namespace orvik::ui

namespace orvik::features::bank {

class BankMediatorHelper final : public model::IBankMediatorHelper,
                                 public framework::IDependent,
                                 public generic::Tracked {
 public:
  DEPENDENCY(model::IServerOffersController, ServerOffersController);
  DEPENDENCY(model::ILootHelper, LootHelper);
  DEPENDENCY(config::ILootConfig, LootConfig);
  DEPENDENCY(ui::IPopupManager, PopupManager);
  DEPENDENCY(model::ILootDescriber, LootDescriber);
  // The texts; the process's own when none is set.
  localization::Localization* Localization = nullptr;

  model::PackInfoItemsData GetPackPreview(const config::PackFormats* lootDatas,
                                          std::optional<std::string> sourceId, bool notzero) override;
  model::PackInfoItemsData GetPackPreview(const std::vector<config::LootData>* lootDatas,
                                          std::optional<std::string> sourceId, bool notzero) override;
  std::optional<model::PackInfoUIItemData> GetUIData(const config::PackedLootInfo& lootInfo) override;
  void TryShowTicketInfo() override;

  bool TicketInfoShown() const { return _ticketInfoShown; }

 private:
  bool _ticketInfoShown = false;
};

}  // namespace orvik::features::bank
