// The purchase confirmation's mediator: a server offer or a lot priced in void shards shown with its
// contents, and the buy button ready, proposing void shards for a shortfall, or unable to buy; it
// fills itself again after every purchase while it is open.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "config/enumerations/enumerations.h"
#include "features/bank/screens/purchase_confirmation.h"
#include "features/bank/screens/purchase_confirmation_view.h"
#include "model/events/event_groups.h"
#include "ui/screens/base_mediator.h"

namespace orvik::framework {
template <class>
class INotifier;
}
namespace orvik::generic {
class Quad;
}
namespace orvik::model {
class IBankHelper;
class IBankMediatorHelper;
class IHeroesInfoHelper;
class ILootDescriber;
class ILootHelper;
}  // namespace orvik::model
namespace orvik::ui {
class IScreenManager;
}

namespace orvik::features::bank {

class PurchaseConfirmationMediator final : public ui::BaseMediator<PurchaseConfirmationView>,
                                           public IPurchaseConfirmationMediator {
 public:
  static constexpr const char* LackingCurrencyVoidDescrKey = "PURCHASE_CONFIRM_LACK_CURRENCY_VOIDS";
  static constexpr const char* CurrencyPriceKey = "PURCHASE_CONFIRM_PRICE_CURRENCY";
  static constexpr const char* CurrencyNeedKey = "PURCHASE_CONFIRM_NEED_CURRENCY";
  static constexpr const char* CurrencyCanBuyKey = "PURCHASE_CONFIRM_CAN_BUY_CURRENCY";

  DEPENDENCY(model::ILootHelper, LootHelper);
  DEPENDENCY(model::IBankMediatorHelper, MediatorHelper);
  DEPENDENCY(model::IBankHelper, BankHelper);
  DEPENDENCY(model::IHeroesInfoHelper, HeroesInfoHelper);
  DEPENDENCY(model::ILootDescriber, LootDescriber);
  DEPENDENCY(framework::INotifier<model::IBankEvent>, BankNotifier);
  DEPENDENCY(framework::INotifier<model::IServerOfferEvent>, OffersNotifier);
  DEPENDENCY(ui::IScreenManager, ScreenManager);

  void SetData(std::shared_ptr<model::IRealServerOfferDto> offer, bool canClaimOffer) override;
  void SetData(std::shared_ptr<const config::IBankItemInfo> bankLot) override;
  void Initialize(const std::vector<std::any>& initParams) override;
  void Remove() override;
  void OnDispose() override {}

  // The void-shard price with its sprite.
  static std::string FormatPrice(std::int64_t count);

  void OnBuyProduct(std::string productId);
  void OnBuyCurrency(std::int32_t lotId);
  void OnCloseBtnClick();

 private:
  void Please(bool subscribe);
  void Fill();
  void ShowForOffer();
  void ShowForBankLot();
  // True when the player holds enough; otherwise the button proposes void shards or cannot buy.
  bool ShowLootPrice(const std::string& productId, config::LootType lootType, std::int64_t neededCount);
  void OnItemPurchased(std::shared_ptr<const config::IBankItemInfo> item);
  void OnLootClicked(std::int32_t id, config::LootType type);

  std::shared_ptr<model::IRealServerOfferDto> _offer;
  bool _canClaimOffer = false;
  std::shared_ptr<const config::IBankItemInfo> _bankLot;
};

}  // namespace orvik::features::bank
