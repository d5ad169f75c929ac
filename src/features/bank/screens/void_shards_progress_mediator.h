// The void shards progress screen's mediator: the hero lot with the shards held, the void shards lot
// that best fits what is missing, the purchases it starts, the screen filled again once the proposed
// lot is bought, and where closing leads.
#pragma once

#include <cstdint>
#include <memory>

#include "features/heroes/void_shards/void_shards_progress.h"
#include "model/events/event_groups.h"
#include "ui/screens/base_mediator.h"

namespace orvik::config {
class IBankItemInfo;
class IHeroesConfig;
class ILootConfig;
}  // namespace orvik::config
namespace orvik::framework {
template <class>
class INotifier;
}
namespace orvik::model {
class IBankHelper;
class IHeroFrameRegistry;
class ILootHelper;
}  // namespace orvik::model
namespace orvik::ui {
class BackKeyTable;
class IScreenManager;
}  // namespace orvik::ui

namespace orvik::features::bank {

class VoidShardsProgressUIMediator final : public ui::BaseMediator<heroes::VoidShardsProgressUIPopup>,
                                           public heroes::IVoidShardsProgressViewMediator {
 public:
  DEPENDENCY(ui::IScreenManager, ScreenManager);
  DEPENDENCY(config::IHeroesConfig, HeroesConfig);
  DEPENDENCY(model::IHeroFrameRegistry, FrameRegistry);
  DEPENDENCY(config::ILootConfig, LootConfig);
  DEPENDENCY(model::IBankHelper, BankHelper);
  DEPENDENCY(model::ILootHelper, LootHelper);
  DEPENDENCY(framework::INotifier<model::IBankEvent>, BankNotifier);
  DEPENDENCY(ui::BackKeyTable, BackKeys);

  void SetBankLotId(std::int32_t bankLotId) override { _lotId = bankLotId; }
  void ExitView() override;
  void Initialize(const std::vector<std::any>& initParams) override;
  void Remove() override;
  void OnDispose() override {}

  // What the screen shows for a hero lot; none for a lot that sells no known hero.
  std::shared_ptr<heroes::VoidShardsProgressPopupArgs> GetPopupArgs(std::int32_t bankLotId);
  const std::shared_ptr<heroes::VoidShardsProgressPopupArgs>& Args() const { return _args; }

 private:
  void Please(bool subscribe);
  void OnBankItemPurchase(std::shared_ptr<const config::IBankItemInfo> info);
  void OnItemPurchased(std::shared_ptr<const config::IBankItemInfo> item);

  std::int32_t _lotId = -1;
  std::shared_ptr<heroes::VoidShardsProgressPopupArgs> _args;
};

}  // namespace orvik::features::bank
