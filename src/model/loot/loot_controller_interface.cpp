/*
 * Turns a bought lot into an ordinary issue with the bank as its source, then attaches the lot to
 * the resulting collection.
 */
#include "model/loot/loot_controller_interface.h"

#include "config/bank/bank_entries.h"
#include "config/bank/bank_item_info.h"

namespace orvik::model {

IssuedLootCollection ILootController::Issue(std::span<const config::LootData> loot,
                                            std::shared_ptr<const config::IBankItemInfo> bankLot) {
  std::optional<config::PackFormats> packs;
  // Without a lot or an entry the pack list stays unset and the issue still goes ahead.
  if (bankLot && bankLot->Entry()) packs = bankLot->Entry()->PackFormats();
  return Issue(loot, LootIssueSource::Bank, std::move(packs)).WithSourceLot(std::move(bankLot));
}

}  // namespace orvik::model
