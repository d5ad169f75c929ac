/*
 * Fills the list of alliance rows for a round and sizes the panel to it. `SetPrepareAlliances`
 * reuses the rows made earlier, makes the ones still lacking and hides the surplus, then calls
 * `FitToContent`, which also runs when the panel is shown and when its rectangle changes. A tap on
 * a row goes through `OnRowClick` to the callback given last.
 */
#include "features/autochess/hud/chess_prepare_alliances.h"

#include <algorithm>

#include <fmt/format.h>

#include "features/autochess/hud/chess_match_rows.h"
#include "generic/handlers/handler.h"
#include "localization/localization.h"
#include "platform/canvas/label.h"
#include "platform/canvas/layout_group.h"
#include "platform/canvas/layout_rebuilder.h"
#include "platform/canvas/rect_transform.h"
#include "platform/scene/node.h"
#include "platform/templates/fields.h"
#include "platform/widgets/scroll_rect.h"
#include "ui/battler/bonus_items.h"

namespace orvik::features::autochess {

namespace {

void SetShown(const generic::Ref<platform::Node>& node, bool value) {
  if (auto* n = node.Get()) n->SetActive(value);
}

}  // namespace

void ChessPrepareAlliancesPanel::SetPrepareAlliances(std::int32_t round,
                                                     const std::vector<ChessAllianceProgress>& rows,
                                                     std::function<void(std::int32_t)> onClick) {
  // Kept in a member rather than in each row's handler: a row subscribes once, when it is made, so
  // a reused row still reports to the newest callback.
  _onClick = std::move(onClick);
  if (auto* title = _prepareAlliancesRound.Get())
    title->SetText(localization::Localization::Shared().Format(RoundKey, {fmt::format("{}", round)}));
  // Without a list node the rows go straight under the panel's own node, which the end of this
  // method leaves active even when there are no rows.
  platform::Node* list = _prepareAlliancesListRoot ? _prepareAlliancesListRoot.Get() : &OwnerNode();
  for (std::size_t i = 0; i < rows.size(); ++i) {
    // Row i is made only when the list has not reached it yet. With 3 rows kept and 5 to show,
    // indexes 3 and 4 are instantiated; without a template the loop ends with the rows it has.
    if (i >= _prepareAlliances.size()) {
      if (!_prepareAlliancesItem) break;
      platform::Node& node = _prepareAlliancesItem.Instantiate(list);
      auto* item = node.GetComponentInChildren<ui::BattleBonusItem>(platform::Search::IncludeInactive);
      if (item == nullptr) break;
      // The handler holds a reference and tests it at the tap, so a row that outlives the panel
      // does nothing.
      generic::Ref<ChessPrepareAlliancesPanel> self(this);
      item->OnClick.Subscribe(generic::Handler<std::int32_t>::Closure([self](std::int32_t group) {
        if (auto* panel = self.Get()) panel->OnRowClick(group);
      }));
      _prepareAlliances.emplace_back(item);
    }
    ui::BattleBonusItem* item = _prepareAlliances[i].Get();
    if (item == nullptr) continue;
    const ChessAllianceProgress& row = rows[i];
    // A reused row may have been hidden by an earlier, shorter list.
    item->OwnerNode().SetActive(true);
    item->Setup(ui::BattleBonusProgressData{row.Id, row.Icon, row.Limit, row.Progress, row.Specs, row.Color});
    // A row that has a place for the alliance's name says which alliance it counts.
    if (!row.Title.empty()) item->SetTitle(row.Title);
  }
  // With 5 rows made and 3 listed, rows 3 and 4 are hidden and wait for a longer list.
  for (std::size_t i = rows.size(); i < _prepareAlliances.size(); ++i)
    if (ui::BattleBonusItem* item = _prepareAlliances[i].Get()) item->OwnerNode().SetActive(false);
  if (_prepareAlliancesListRoot) SetShown(_prepareAlliancesListRoot, !rows.empty());
  SetShown(_prepareAlliancesEmpty, rows.empty());
  FitToContent();
}

// The root must be active before the fit, since `FitToContent` returns early while the content is
// inactive; rows set on a hidden panel get their size here.
void ChessPrepareAlliancesPanel::ShowPrepareAlliances() {
  SetShown(_prepareAlliancesRoot, true);
  FitToContent();
}

void ChessPrepareAlliancesPanel::OnRectChanged() { FitToContent(); }

void ChessPrepareAlliancesPanel::FitToContent() {
  platform::ScrollRect* scroll = _scroller.Get();
  platform::RectTransform* content = scroll != nullptr ? scroll->Content() : nullptr;
  if (content == nullptr || !content->OwnerNode().ActiveInHierarchy()) return;
  // The rows may just have been added, shown or hidden, so the layout is rebuilt before the
  // content's height is read below.
  platform::LayoutRebuilder::ForceRebuildImmediate(*content);
  const float own = std::max(0.0F, platform::RectTransform::Of(OwnerNode()).Size().y);
  const float view = scroll->Viewport().Size().y;
  const float rows = content->Size().y;
  // What the panel holds beside the view (the title and the margins) stays; the view's part follows
  // the rows.
  const float length = std::max(0.0F, own - view) + rows;
  // With own 600, view 500 and rows 200, the length is 100 + 200 = 300 and the background takes
  // 300. With rows of 800 the length is 900, and the background stops at 600.
  if (auto* background = _background.Get())
    background->SetSizeWithCurrentAnchors(platform::RectAxis::Vertical, std::min(own, length));
  // The settings are read, changed in one field and written back, so the scroller's other physics
  // stay as they were. Rows exactly as tall as the view count as fitting.
  platform::ScrollPhysics physics = scroll->Physics();
  physics.movement = rows <= view ? platform::ScrollMovement::Clamped : platform::ScrollMovement::Elastic;
  scroll->SetPhysics(physics);
}
void ChessPrepareAlliancesPanel::HidePrepareAlliances() { SetShown(_prepareAlliancesRoot, false); }

bool ChessPrepareAlliancesPanel::Visible() const {
  return _prepareAlliancesRoot && _prepareAlliancesRoot->ActiveSelf();
}

// Null for an index past the rows made; a hidden row is still returned.
ui::BattleBonusItem* ChessPrepareAlliancesPanel::Row(std::size_t i) const {
  return i < _prepareAlliances.size() ? _prepareAlliances[i].Get() : nullptr;
}

void ChessPrepareAlliancesPanel::OnRowClick(std::int32_t group) {
  if (_onClick) _onClick(group);
}

void ChessPrepareAlliancesPanel::Describe(platform::Fields<ChessPrepareAlliancesPanel>& f) {
  using Self = ChessPrepareAlliancesPanel;
  // Every field is optional because the methods above test each one before using it.
  f.Optional("_prepareAlliancesRoot", &Self::_prepareAlliancesRoot)
      .Optional("_prepareAlliancesListRoot", &Self::_prepareAlliancesListRoot)
      .Optional("_prepareAlliancesItem", &Self::_prepareAlliancesItem)
      .Optional("_prepareAlliancesEmpty", &Self::_prepareAlliancesEmpty)
      .Optional("_prepareAlliancesRound", &Self::_prepareAlliancesRound)
      .Optional("_background", &Self::_background)
      .Optional("_scroller", &Self::_scroller);
}

}  // namespace orvik::features::autochess
