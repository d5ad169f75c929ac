/*
 * Turns lists of loot into popup arguments and asks the server for pending loot. A reply first
 * goes out as an event and then, if it holds anything, through ShowCollected into
 * MakeCollectedLootArgs, which filters, describes and orders the items. The request's handlers are
 * attached before it is sent.
 */
#include "core/loot/pending_loot_commands.h"

#include <algorithm>

#include "config/loot/loot_config.h"
#include "config/loot/loot_extensions.h"
#include "model/events/loot_events.h"
#include "model/loot/loot_describer.h"
#include "net/features/loot_requests.h"
#include "net/requests/refusal.h"
#include "net/requests/request_controller.h"

namespace orvik::core {

using config::LootData;

std::shared_ptr<model::CollectedLootPopupArgs> MakeCollectedLootArgs(const CollectedLootServices& services,
                                                                     const std::vector<LootData>& loot,
                                                                     bool showHint, bool showBack) {
  if (loot.empty()) return nullptr;
  // Rounds up to rows of four: 4 items need (4 + 3) / 4 = 1 row and 5 items need 2.
  const auto lines = static_cast<std::int32_t>((loot.size() + 3) / 4);
  auto args = std::make_shared<model::CollectedLootPopupArgs>();
  args->LinesFillCount = showHint ? 4 : 1;
  // With the hint the popup has at least four rows, so 5 items take 4 rows there and 2 without it.
  args->LinesCount = showHint ? std::max(lines, 4) : lines;
  args->ShowInfo = showHint;
  args->ShowBack = showBack;
  const auto& filters = services.LootListUIFormer->FullLootFilters();
  for (const LootData& item : loot) {
    if (item.Count() <= generic::Quad::Zero) continue;
    auto entry = (*services.LootConfig)[item.Id()];
    if (!config::LootExtensions::IsStoredOnLoot(entry.get())) continue;
    if (std::ranges::find(filters, entry->Type()) == filters.end()) continue;
    // An item the describer has no data for is left out. The arguments can therefore end up with
    // no cells at all; null is returned for an empty input list alone.
    if (auto data = services.LootDescriber->GetLootUIItemData(item.Id(), item.Count(), true))
      args->Loot.push_back(std::move(data));
  }
  services.LootListUIFormer->Sort(args->Loot);
  // The popup shows the reverse of the order that Sort gives.
  std::ranges::reverse(args->Loot);
  return args;
}

template <class... Ts>
void CollectedLootCommand<Ts...>::ShowCollected(const std::vector<LootData>& loot) {
  auto args = MakeCollectedLootArgs(Services(), loot, ShowHint, ShowBack);
  if (!args) return;
  // The describer outlives every command, so the popup's cells need not keep this one alive.
  model::ILootDescriber* describer = LootDescriber;
  args->OnItemClicked = [describer](std::int32_t id) { describer->ShowLootHintPopup(id, true, false); };
  PopupManager->ShowCollectedLoot(std::move(args));
}

// ShowCollected is defined in this source file, so each argument list used elsewhere needs its
// instantiation here, or linking fails.
template class CollectedLootCommand<std::vector<LootData>>;
template class CollectedLootCommand<>;

void CollectPendingLootCommand::Execute() {
  auto task = net::loot_requests::CollectPending();
  // The processor keeps the command until the reply has been dealt with.
  auto self = std::static_pointer_cast<CollectPendingLootCommand>(shared_from_this());
  task->Process = [self](const std::vector<LootData>& loot) {
    // Listeners are told of an empty reply as well; the popup is kept for replies that hold loot.
    self->LootNotifier->Notify<model::LootEvents::PendingLootCollected>(loot);
    if (!loot.empty()) {
      // Both flags must be set before ShowCollected, which reads them while building the
      // arguments.
      self->ShowHint = true;
      self->ShowBack = true;
      self->ShowCollected(loot);
    }
    return true;
  };
  // The pending loot is issued only from the answer: a collection the server turns down is told, and the
  // loot stays pending to collect again.
  if (NetworkingNotifier) net::GoOnWhenRefused(*task, *RequestController, *NetworkingNotifier);
  // Sent last, so that the reply finds both the processing and the refusal handling in place.
  net::Send(task, *RequestController, net::RequestSpinner::Show, net::RequestQueue::Default);
}

}  // namespace orvik::core
