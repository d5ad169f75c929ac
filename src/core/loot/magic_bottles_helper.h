// The magic bottles helper over the loot helper: a price in bottles is spent or checked, and a shortage
// raises the not-enough event with an action that tries again.
#pragma once

#include "framework/container/dependent.h"
#include "framework/events/notifier.h"
#include "model/events/event_groups.h"
#include "model/loot/magic_bottles_helper.h"

namespace orvik::model {
class ILootHelper;
}

namespace orvik::core {

class MagicBottlesHelper final : public model::IMagicBottlesHelper, public framework::IDependent {
 public:
  DEPENDENCY(model::ILootHelper, LootHelper);
  DEPENDENCY(framework::INotifier<model::ICurrencyEvent>, CurrencyNotifier);

  void SpendBottlesOrShowPopup(std::int64_t price, std::function<void()> onSuccess) override;
  void CheckBottlesOrShowPopup(std::int64_t price, std::function<void()> onEnough) override;
  bool TryToSpendMagicBottles(std::int64_t price) override;

 private:
  bool Enough(std::int64_t price) const;
};

}  // namespace orvik::core
