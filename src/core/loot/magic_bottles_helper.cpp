/*
 * Checks or spends bottles through the loot helper, and on a shortage sends an event carrying a
 * closure that repeats the same step, so the caller's callback waits until that step succeeds.
 */
#include "core/loot/magic_bottles_helper.h"

#include "model/events/currency_events.h"
#include "model/loot/loot_helper.h"

namespace orvik::core {

using config::LootType;
using generic::Quad;

bool MagicBottlesHelper::Enough(std::int64_t price) const {
  return model::loot_helper::Enough(*LootHelper, LootType::Bottle, Quad(price), -1);
}

bool MagicBottlesHelper::TryToSpendMagicBottles(std::int64_t price) {
  if (!Enough(price)) return false;
  // Spend reports the final outcome; a passed check alone does not count as success.
  return LootHelper->Spend(LootType::Bottle, Quad(price), -1);
}

void MagicBottlesHelper::SpendBottlesOrShowPopup(std::int64_t price, std::function<void()> onSuccess) {
  if (TryToSpendMagicBottles(price)) {
    if (onSuccess) onSuccess();
    return;
  }
  // The closure tries once more and stays silent if bottles are still short, without raising a
  // second event. It captures this, so the helper must outlive it.
  CurrencyNotifier->Notify<model::CurrencyEvents::NotEnoughBottles>(
      price, std::function<void()>([this, price, onSuccess] {
        if (TryToSpendMagicBottles(price) && onSuccess) onSuccess();
      }));
}

void MagicBottlesHelper::CheckBottlesOrShowPopup(std::int64_t price, std::function<void()> onEnough) {
  if (Enough(price)) {
    if (onEnough) onEnough();
    return;
  }
  CurrencyNotifier->Notify<model::CurrencyEvents::NotEnoughBottles>(
      price, std::function<void()>([this, price, onEnough] {
        if (Enough(price) && onEnough) onEnough();
      }));
}

}  // namespace orvik::core
