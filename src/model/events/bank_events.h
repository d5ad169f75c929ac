#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "framework/events/event.h"
#include "model/events/event_groups.h"

namespace ostrel {
class IProduct;
class IPurchase;
}  // namespace ostrel

namespace orvik::framework {
template <class TEventGroup>
class INotifier;
}  // namespace orvik::framework

namespace orvik::config {
class IBankBaseEntry;
class IBankItemInfo;
struct BankItemPriceInfo;
}  // namespace orvik::config

namespace orvik::model {

// The events of the BankEvents family: bank lots and store purchases.
struct BankEvents {
  // What starting the purchase of a bank lot needs.
  struct PurchasingParams {
    std::int32_t LotId = 0;
    bool ShowPopup = true;
    // Told whether the purchase succeeded; may be none.
    std::function<void(bool)> OnResult;
    bool AltPayment = false;
  };

  using Product = std::shared_ptr<const ostrel::IProduct>;
  using Purchase = std::shared_ptr<const ostrel::IPurchase>;
  using Entry = std::shared_ptr<const config::IBankBaseEntry>;
  using ItemInfo = std::shared_ptr<const config::IBankItemInfo>;

  // The product id of the stand-ins used where a purchase has no real store product.
  static constexpr const char* MockProductKey = "mock_product";
  // A stand-in product: the id, empty texts, price 0, not consumable, no content or provider data.
  static const Product& MockProduct();
  static Product GetMockProductForInapp(const std::string& productId);
  // A stand-in bank lot: id 0, currency 0, price 0, the stand-in product's id.
  static const Entry& MockBankEnry();
  static Entry GetMockForInapp(const std::string& productId);

  struct ItemPurchasedPopup : framework::Event<IBankEvent, ItemInfo> {};
  struct ItemPurchased : framework::Event<IBankEvent, ItemInfo> {};
  struct InAppBankItemPurchased : framework::Event<IBankEvent, Product, Purchase> {};
  // Whether restoring purchases succeeded, with a message ("n/a" when there is none).
  struct InAppRestoreStatus : framework::Event<IBankEvent, bool, std::string> {};
  struct InAppPurchaseStarted : framework::Event<IBankEvent, Entry> {};
  struct InAppPurchaseAborted : framework::Event<IBankEvent, Entry, Product, std::string> {};
  struct InAppPurchaseBrokeFinished : framework::Event<IBankEvent, Product, Purchase, std::string> {};
  struct InAppPurchaseLaunched : framework::Event<IBankEvent, Entry, Product, std::string> {};
  struct InAppPurchaseWaiting : framework::Event<IBankEvent, Product, Purchase> {};
  struct InAppPurchaseFailed : framework::Event<IBankEvent, Product, std::string> {};
  struct InAppPurchaseCancelled : framework::Event<IBankEvent, Product, std::string> {};
  struct InAppsInitialized
      : framework::Event<IBankEvent, std::vector<std::shared_ptr<const config::BankItemPriceInfo>>> {};
  struct InitialPurchasing : framework::Event<IBankEvent, PurchasingParams> {};
  struct InAppMessageEvent : framework::Event<IBankEvent, std::int32_t, std::tuple<std::string, bool, bool>> {
  };
  struct InitializePurchaseRestoring : framework::Event<IBankEvent> {};
  struct InAppHelperStatus : framework::Event<IBankEvent, Entry, std::string> {};
  // Issue the bank lot of this id; whether to show a popup.
  struct IssueInAppItem : framework::Event<IBankEvent, std::int32_t, bool> {};
  struct PurchaseBankLot : framework::Event<IBankEvent, std::int32_t, bool> {};
};

// Starts buying a lot with no result callback and the ordinary payment path.
void InitialPurchasing(framework::INotifier<IBankEvent>& notifier, std::int32_t lotId, bool showPopup);

}  // namespace orvik::model
