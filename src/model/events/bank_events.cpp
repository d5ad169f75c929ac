#include "model/events/bank_events.h"

#include "backend_sdk/standalone/in_app_purchase_manager.h"
#include "config/bank/bank_entries.h"
#include "framework/events/notifier.h"

namespace orvik::model {

const BankEvents::Product& BankEvents::MockProduct() {
  static const Product product = GetMockProductForInapp(MockProductKey);
  return product;
}

BankEvents::Product BankEvents::GetMockProductForInapp(const std::string& productId) {
  auto product = std::make_shared<ostrel::Product>();
  product->identifier = productId;
  return product;
}

const BankEvents::Entry& BankEvents::MockBankEnry() {
  static const Entry entry = GetMockForInapp(MockProductKey);
  return entry;
}

BankEvents::Entry BankEvents::GetMockForInapp(const std::string& productId) {
  auto entry = std::make_shared<config::BankEntry>();
  entry->Product = productId;
  return entry;
}

void InitialPurchasing(framework::INotifier<IBankEvent>& notifier, std::int32_t lotId, bool showPopup) {
  // OnResult stays empty here, and calling an empty std::function throws, so a handler has to test
  // it first.
  BankEvents::PurchasingParams params;
  params.LotId = lotId;
  params.ShowPopup = showPopup;
  notifier.Notify<BankEvents::InitialPurchasing>(std::move(params));
}

}  // namespace orvik::model
