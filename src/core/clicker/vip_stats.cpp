/*
 * Keeps the VIP modifiers in the clicker stats equal to the bonuses configured for the player's
 * rank. Both the purchase event and the authentication event lead to Refresh, which rebuilds the
 * whole set instead of adjusting it. It keeps no state of its own, so a repeated call starts again
 * from the profile and the bank config.
 */
#include "core/clicker/vip_stats.h"

#include <string>

#include "config/bank/bank_config.h"
#include "config/bank/bank_item_info.h"
#include "model/events/bank_events.h"
#include "model/events/networking_events.h"
#include "model/players/user_profile.h"
#include "model/stats/clicker_stats.h"

namespace orvik::core {

using config::Element;
using config::StatType;
using model::ModifierType;

// Each notifier is tested by itself, so the absence of one leaves the other subscription working.
void VipStats::Please(bool subscribe) {
  if (BankNotifier)
    BankNotifier->Please<model::BankEvents::ItemPurchased>(subscribe, this, &VipStats::OnItemPurchased);
  if (NetworkingNotifier)
    NetworkingNotifier->Please<model::NetworkingEvents::Authenticated>(subscribe, this, &VipStats::Refresh);
}

void VipStats::OnItemPurchased(std::shared_ptr<const config::IBankItemInfo> info) {
  // Other purchases leave the rank's bonuses alone, and a lot without an entry is ignored.
  if (info && info->Entry() && info->Entry()->IsVIP()) Refresh();
}

void VipStats::Refresh() {
  if (!ClickerStats || !UserProfile) return;
  const std::int32_t level = UserProfile->VipAccountLevel();
  // Matches by substring, so a new key must contain vip_account to be taken off here, and no
  // unrelated modifier may contain it. This comes before the rank test so that a rank dropping to
  // 0 loses its bonuses.
  ClickerStats->RemoveAllModifiers(
      [](const std::string& id) { return id.find(VipAccountModifiersKey) != std::string::npos; });
  if (level == 0 || !BankConfig) return;
  auto entry = BankConfig->GetVipAccountEntry(level);
  if (!entry) return;
  // A bonus on a stat without a case below is skipped, so a new kind of VIP bonus needs its own
  // case and key.
  for (const auto& [stat, value] : entry->Bonuses) {
    switch (stat) {
      case StatType::DPS:
        ClickerStats->SetModifier(DpsKey, stat, ModifierType::Multiplicative, generic::Quad(value),
                                  Element::Neutral);
        break;
      case StatType::CritChance:
        ClickerStats->SetModifier(CritChanceKey, stat, ModifierType::Additive, generic::Quad(value),
                                  Element::Neutral);
        break;
      case StatType::HeroSoulsMultiplier:
        ClickerStats->SetModifier(HeroSoulsMultiplierKey, stat, ModifierType::Additive, generic::Quad(value),
                                  Element::Neutral);
        break;
      default:
        break;
    }
  }
}

}  // namespace orvik::core
