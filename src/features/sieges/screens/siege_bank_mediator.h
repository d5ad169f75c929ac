// What the boss siege screen sells when it runs short: the lot that restores every attack, bought
// through the bank and handed to the restore, and a clan boss summoned for magic bottles.
#pragma once

#include <cstdint>
#include <memory>

#include "framework/container/dependent.h"
#include "generic/events/enevt.h"
#include "generic/lifetime/tracked.h"
#include "model/events/event_groups.h"

namespace orvik::config {
class IBankConfig;
class IBankItemInfo;
class IBossSiegeConfig;
class ILootConfig;
class LootBaseData;
}  // namespace orvik::config
namespace orvik::framework {
template <class TEventGroup>
class INotifier;
}
namespace orvik::model {
class IBankHelper;
class ILootDescriber;
class ILootHelper;
class NetworkingException;
}  // namespace orvik::model

namespace orvik::features::sieges {

class ISiegeUIView;

class SiegeBankMediator final : public framework::IDependent, public generic::Tracked {
 public:
  enum class SiegeBankItem : std::int32_t { Undefined = 0, RestoreAttacks = 750, SummonClanBoss = 780 };

  DEPENDENCY(framework::INotifier<model::IBankEvent>, BankNotifier);
  DEPENDENCY(framework::INotifier<model::INetworkingEvent>, NetworkingNotifier);
  DEPENDENCY(config::IBankConfig, BankConfig);
  DEPENDENCY(config::IBossSiegeConfig, BossSiegeConfig);
  DEPENDENCY(config::ILootConfig, LootConfig);
  DEPENDENCY(model::IBankHelper, BankHelper);
  DEPENDENCY(model::ILootHelper, LootHelper);
  DEPENDENCY(model::ILootDescriber, LootDescriber);

  // After a bought restore: the restore row to use (the big horn's).
  generic::Enevt<std::int32_t> OnRestoreClick;
  // The clan boss accepted for bottles: the bottle's entry and the price.
  generic::Enevt<std::shared_ptr<const config::LootBaseData>, std::int64_t> OnTrackCBClick;

  SiegeBankMediator();
  ~SiegeBankMediator() override;

  void OnInjected() override;
  void OnDispose() override;

  void Please(ISiegeUIView* view, bool initialize);
  void TryToRestoreHorns();
  void TryToPurchaseDemonHorns();
  SiegeBankItem CurrentItem() const { return _currentItem; }

  void OnBuyItemsBackClick();
  void OnBuyItemsBuyClick();

 private:
  void ShowBuyItemsView(SiegeBankItem item, bool enough);
  void OnBankItemPurchased(std::shared_ptr<const config::IBankItemInfo> info);
  void OnNetworkingError(std::shared_ptr<const model::NetworkingException> error);
  void PleasePurchase(bool subscribe);
  void HidePopup();

  ISiegeUIView* _view = nullptr;
  SiegeBankItem _currentItem = SiegeBankItem::Undefined;
  bool _waitingPurchase = false;
};

}  // namespace orvik::features::sieges
