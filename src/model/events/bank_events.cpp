#include "model/events/bank_events.h"

#include "framework/events/notifier.h"

namespace orvik::model {

void InitialPurchasing(framework::INotifier<IBankEvent>& notifier, std::int32_t lotId, bool showPopup) {
  BankEvents::PurchasingParams params;
  params.LotId = lotId;
  params.ShowPopup = showPopup;
  notifier.Notify<BankEvents::InitialPurchasing>(std::move(params));
}

}  // namespace orvik::model
