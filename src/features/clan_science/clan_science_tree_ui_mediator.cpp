/*
 * Fills the science tree screen from the tables and the member's progress, and opens the screen of
 * a chosen science. The selected tree is not stored here but asked of `ClanScienceUIMediator` each
 * time, so rebuilding, clicks and kept scroll positions all follow that one value. `Initialize`
 * subscribes, builds the rows and then restores the scroll; `Remove` undoes this in the reverse
 * sense, while the view still exists.
 */
#include "features/clan_science/clan_science_tree_ui_mediator.h"

#include <string>

#include "config/science/sciences_config.h"
#include "features/clan_science/science_upgrades.h"
#include "model/clans/science_controller.h"
#include "model/clans/science_requests.h"
#include "model/events/science_events.h"
#include "ui/screens/screen_manager_interface.h"

namespace orvik::features::clan_science {

using model::ScienceEvents;

void ClanScienceTreeUIMediator::Initialize(const std::vector<std::any>& initParams) {
  if (!InitializeView(initParams)) return;
  Please(true);
  UpdateScienceNodes();
  // Restored after the rows are built, because `UpdateScienceNodes` reloads the list and the
  // position refers to that content. A tree with no kept position starts at 0.
  auto kept = _scrollPositions.find(ClanScienceUIMediator->SelectedTree());
  View->SetScrollPosition(kept == _scrollPositions.end() ? 0.0F : kept->second);
}

void ClanScienceTreeUIMediator::Remove() {
  // The position has to be read before `RemoveView`, and it is filed under the tree selected at
  // this moment.
  if (auto* view = View.Get())
    _scrollPositions[ClanScienceUIMediator->SelectedTree()] = view->ScrollPosition();
  // Unsubscribing also comes before `RemoveView`, since `Please` reaches `NodeClicked` through the
  // view.
  Please(false);
  RemoveView();
}

void ClanScienceTreeUIMediator::Please(bool subscribe) {
  if (auto* view = View.Get())
    view->NodeClicked.Please(subscribe, this, &ClanScienceTreeUIMediator::OnNodeClick);
  ScienceNotifier->Please<ScienceEvents::TreeUpdated>(subscribe, this,
                                                      &ClanScienceTreeUIMediator::OnTreeUpdated);
}

void ClanScienceTreeUIMediator::OnTreeUpdated(std::int32_t treeId) {
  // Id 0 stands for every tree. With tree 3 selected, updates for 0 and 3 rebuild the rows and one
  // for 4 is ignored.
  if (treeId == 0 || treeId == ClanScienceUIMediator->SelectedTree()) UpdateScienceNodes();
}

void ClanScienceTreeUIMediator::OnNodeClick(std::int64_t id) {
  OpenClanScienceNodeView(ClanScienceUIMediator->SelectedTree(), id, false);
}

void ClanScienceTreeUIMediator::UpdateScienceNodes() {
  auto* view = View.Get();
  if (!view) return;
  auto tree = SciencesConfig->GetTree(ClanScienceUIMediator->SelectedTree());
  // `AddItem` appends, so without this a second update would show each level twice.
  view->ClearItems();
  // A selected tree missing from the tables is a content fault: the screen then shows no rows.
  if (!tree) {
    view->UpdateItems();
    return;
  }
  view->SetData(*tree);
  const bool treeUnlocked = ScienceRequests->IsTreeUnlocked(tree->ID);
  // Lets `SetPipes` look up the requirements of other sciences; an id without an entry counts as
  // requiring nothing.
  const RequiredOf requiredOf = [this](std::int32_t id) {
    auto entry = SciencesConfig->GetEntry(id);
    return entry ? entry->RequiredSciences : std::vector<std::int32_t>{};
  };
  for (std::size_t r = 0; r < tree->Levels.size(); ++r) {
    const auto& level = tree->Levels[r];
    std::vector<ClanScienceTreeUINodeItemData> row;
    for (std::size_t i = 0; i < level.size(); ++i) {
      const std::int32_t s = level[i];
      auto entry = SciencesConfig->GetEntry(s);
      // A listed science without its row in the tables is left out of its level.
      if (!entry) continue;
      ClanScienceTreeUINodeItemData node;
      node.Science = entry;
      node.Progresss = ScienceRequests->GetSciencePoints(s);
      node.Upgrades = ScienceUpgrades::Calculate(ScienceController->Seed(), s);
      node.IsUnlocked = treeUnlocked && ScienceRequests->IsScienceUnlocked(s);
      SetPipes(node, entry->RequiredSciences, tree->Levels, r, i, requiredOf);
      row.push_back(std::move(node));
    }
    // Added even when every science of the level was skipped, so the row index keeps matching the
    // level index.
    view->AddItem(std::move(row));
  }
  view->UpdateItems();
}

void ClanScienceTreeUIMediator::OpenClanScienceNodeView(std::int64_t tree, std::int64_t id, bool check) {
  auto entry = SciencesConfig->GetEntry(id);
  // Leaves the selected tree and science as they were when the id is unknown.
  if (!entry) return;
  ClanScienceUIMediator->SetSelectedTree(static_cast<std::int32_t>(tree));
  // Set before the panel opens, so that a reader of `SelectedScience()` during opening already
  // gets the new id.
  _selectedScience = id;
  std::string preload;
  // The id is passed as `preload` unless the science is unlocked and full. For science 12 with a
  // maximum of 500, 400 points give "12" and 500 points in an unlocked tree and science give an
  // empty string. Without `check` it is always empty.
  if (check) {
    const auto scienceId = static_cast<std::int32_t>(id);
    const bool done = ScienceRequests->IsTreeUnlocked(static_cast<std::int32_t>(tree)) &&
                      ScienceRequests->IsScienceUnlocked(scienceId) &&
                      ScienceRequests->GetSciencePoints(scienceId) >= entry->MaxProgress;
    if (!done) preload = std::to_string(id);
  }
  ScreenManager->OpenPanelByView(model::ViewType::ClanScienceNodeView, preload, false, true);
}

}  // namespace orvik::features::clan_science
