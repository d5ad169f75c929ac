/*
 * Fills the clan science screen with a row for each configured tree and opens a tree's screen when
 * its row is clicked. Config entries are paired with the unlock state and points from
 * ScienceRequests, and a TreeUpdated event rebuilds the rows by the same path as the first fill.
 */
#include "features/clan_science/clan_science_ui_mediator.h"

#include <string>

#include "config/science/sciences_config.h"
#include "model/clans/science_requests.h"
#include "model/events/science_events.h"
#include "ui/screens/screen_manager_interface.h"

namespace orvik::features::clan_science {

using model::ScienceEvents;

void ClanScienceUIMediator::Initialize(const std::vector<std::any>& initParams) {
  if (!InitializeView(initParams)) return;
  Please(true);
  UpdateScienceTrees(0);
}

void ClanScienceUIMediator::Remove() {
  // Comes before RemoveView because Please finds ItemClicked through the view.
  Please(false);
  RemoveView();
}

void ClanScienceUIMediator::Please(bool subscribe) {
  if (auto* view = View.Get())
    view->ItemClicked.Please(subscribe, this, &ClanScienceUIMediator::ShowScienceTree);
  ScienceNotifier->Please<ScienceEvents::TreeUpdated>(subscribe, this,
                                                      &ClanScienceUIMediator::UpdateScienceTrees);
}

void ClanScienceUIMediator::UpdateScienceTrees(std::int32_t) {
  auto* view = View.Get();
  if (!view) return;
  const std::size_t before = view->ItemsCount();
  view->ClearItems();
  for (const auto& [id, tree] : SciencesConfig->ScienceTrees()) {
    ClanScienceUIItemData data;
    data.IsUnlocked = ScienceRequests->IsTreeUnlocked(id);
    data.ScienceTreeEntry = tree;
    data.Progress = ScienceRequests->GetTreePoints(id);
    data.MaxProgress = tree->MaxPoints;
    view->AddItem(std::move(data));
  }
  // The scroll position is to be kept only when the row count is unchanged: 6 rows rebuilt as 6
  // keep it, a first fill from 0 to 6 does not.
  view->UpdateItems(view->ItemsCount() == before);
}

void ClanScienceUIMediator::ShowScienceTree(std::int32_t id) {
  // Stored before the panel opens, so that SelectedTree already answers with this id while it
  // does.
  _selectedTree = id;
  ScreenManager->OpenPanelByView(model::ViewType::ClanScienceTreeView, std::to_string(id), true, true);
}

}  // namespace orvik::features::clan_science
