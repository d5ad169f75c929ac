#include "features/craft/craft_submission.h"

#include "model/loot/loot_controller_interface.h"
#include "model/loot/loot_helper.h"

namespace orvik::features::craft {

std::optional<SentCraft> CraftSubmission::Begin(const CraftPot& pot, const CatalystChoice& catalyst) {
  if (_sent || pot.Empty()) return std::nullopt;
  _sent = SentCraft{pot.Entries(), catalyst.Chosen() ? catalyst : CatalystChoice{}};
  return _sent;
}

std::optional<SentCraft> CraftSubmission::Finish() {
  std::optional<SentCraft> sent = std::move(_sent);
  _sent.reset();
  return sent;
}

std::optional<model::IssuedLootCollection> ApplyCraft(const SentCraft& sent, const config::CraftData& reply,
                                                      model::ILootHelper& helper,
                                                      model::ILootController& loot) {
  // Each amount is spent on its own: the server has already taken them, and a mirror short of one
  // kind must still lose the others.
  for (const auto& [id, amount] : SpendOf(sent.Pot, sent.Catalyst))
    model::loot_helper::Spend(helper, id, generic::Quad(amount));
  if (reply.Result.empty()) return std::nullopt;
  return loot.Issue(reply.Result, model::LootIssueSource::Craft);
}

}  // namespace orvik::features::craft
