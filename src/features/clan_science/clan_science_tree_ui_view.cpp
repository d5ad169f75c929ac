/*
 * Draws the science tree as a recycled list with one cell a level. Rows are collected first, then
 * `UpdateItems` makes the list reload, and the list calls back into the view for the count, height
 * and content of its cells. `CellAt` hands a row to `ClanScienceTreeUIItem`, which places the
 * nodes, and each node paints itself from its own data. A click travels back through the callback
 * given to the node and leaves the view as `NodeClicked`. Cells read `_rows` when they are asked
 * for, so a change to the rows needs `UpdateItems` after it.
 */
#include "features/clan_science/clan_science_tree_ui_view.h"

#include "config/science/science_entries.h"
#include "engine/orientation/orientation.h"
#include "generic/numbers/big_number.h"
#include "gui/sprites/image_bind.h"
#include "localization/localization.h"
#include "platform/canvas/image_graphic.h"
#include "platform/canvas/label.h"
#include "platform/canvas/rect_transform.h"
#include "platform/scene/node.h"
#include "platform/templates/fields.h"
#include "platform/widgets/scroll_rect.h"
#include "platform/widgets/slider.h"

namespace orvik::features::clan_science {

namespace {

// A piece the template does not have is skipped, so callers need no checks of their own.
void Show(const generic::Ref<platform::Node>& piece, bool shown) {
  if (auto* node = piece.Get()) node->SetActive(shown);
}

// Index 0 is the left piece and index 1 the right; a list with fewer pieces shows what it has.
void ShowPair(const std::vector<generic::Ref<platform::Node>>& pair, bool left, bool right) {
  if (!pair.empty()) Show(pair[0], left);
  if (pair.size() > 1) Show(pair[1], right);
}

}  // namespace

// Nodes are reused for other sciences, so what a previous science switched on has to be switched
// off here as well. Anything added to the node needs a value for both cases.
void ClanScienceTreeUINodeItem::SetData(const ClanScienceTreeUINodeItemData& data,
                                        std::function<void(std::int64_t)> onClick) {
  const auto& entry = data.Science;
  // Without an entry the id falls back to 0, which replaces the id of the science shown before.
  _scienceId = entry ? entry->ID : 0;
  _isUnlocked = data.IsUnlocked;
  _onClick = std::move(onClick);
  for (const auto& fill : _pipeFill) Show(fill, data.IsUnlocked);
  const std::int64_t max = data.MaxProgress();
  // A completed science is drawn at exactly its maximum, so points beyond it show neither in the
  // text nor on the bar.
  const std::int64_t shown = data.Completed() ? max : data.Progresss;
  // A locked science that already has points keeps its colours; only one that is locked and has
  // none turns grey.
  const bool lit = data.IsUnlocked || shown > 0;
  if (auto* name = _name.Get()) {
    name->SetColor(lit ? _textColor : platform::Color{0.5F, 0.5F, 0.5F, 1});
    name->SetText(entry ? localization::Localization::Shared().GetOrKey(entry->NameID) : std::string());
  }
  for (auto* image : {_icon.Get(), _frame.Get(), _progressImage.Get()})
    if (image) image->SetDesaturate(lit ? 0.0F : 1.0F);
  if (auto* icon = _iconBind.Get(); icon && entry) icon->SetSpriteName(entry->IconID);
  // A maximum below 1 gives an empty bar instead of a division by zero. Both numbers become
  // doubles first, as integer division would give 0 for any unfinished science: 1,250 of 2,000
  // gives 0.625.
  if (auto* slider = _progress.Get())
    slider->SetValue(
        max < 1 ? 0.0F : static_cast<float>(static_cast<double>(shown) / static_cast<double>(max)), false);
  // Negative points are printed as 0.
  if (auto* points = _progressText.Get()) {
    points->SetText(localization::Localization::Shared().Format(
        "CLAN_SCIENCE_LIST_PROGRESS",
        {generic::BigNumber::Grouped(static_cast<double>(std::max<std::int64_t>(shown, 0))),
         generic::BigNumber::Grouped(static_cast<double>(max))}));
  }
  if (auto* markers = _upgradesRoot.Get()) markers->SetActive(data.IsUnlocked && !data.Completed());
  // The markers of a locked science keep their old colours, as their root has just been hidden.
  // The loop stops at the shorter of the two lists, so a template may have fewer markers than
  // there are offers.
  if (data.IsUnlocked) {
    for (std::size_t k = 0; k < _upgrades.size() && k < data.Upgrades.size(); ++k)
      if (auto* marker = _upgrades[k].Get())
        marker->SetColor(data.Upgrades[k] ? _activeUpgradeColor : _inactiveUpgradeColor);
  }
  // Every pipe piece is set on each call, shown or hidden, so no pipe of the previous science
  // stays behind.
  Show(_pipeTop, data.PipeTop);
  Show(_pipeTopStart, data.PipeTopStart);
  ShowPair(_pipeHalf, data.PipeHalfLeft, data.PipeHalfRight);
  ShowPair(_pipeFull, data.PipeFullLeft, data.PipeFullRight);
  ShowPair(_pipeTurn, data.PipeTurnLeft, data.PipeTurnRight);
  ShowPair(_pipeTopFull, data.PipeFullTopLeft, data.PipeFullTopRight);
  ShowPair(_pipeTopHalf, data.PipeHalfTopLeft, data.PipeHalfTopRight);
  ShowPair(_pipeFinishTurnHalf, data.PipeFinishTurnHalfLeft, data.PipeFinishTurnHalfRight);
  ShowPair(_pipeFinishTurnFull, data.PipeFinishTurnFullLeft, data.PipeFinishTurnFullRight);
  Show(_pipeTopNoCross, data.PipeTopNoCross);
  Show(_pipeCrossThreeHalf, data.PipeCrossThreeLeftHalf);
  ShowPair(_pipeCrossThreeSideAndTop, data.PipeCrossThreeLeftAndTop, data.PipeCrossThreeRightAndTop);
  Show(_pipeCrossThree, data.PipeCrossThree);
  Show(_pipeCrossFour, data.PipeCrossFour);
  ShowPair(_pipeSide, data.PipeLeft, data.PipeRight);
}

// A locked science reports its click too; what to open is the listener's decision.
void ClanScienceTreeUINodeItem::OnClick() {
  if (_onClick) _onClick(_scienceId);
}

// These names bind the template's fields to the members, so renaming one means changing the
// template with it. All fields are optional, which is why the code above checks each reference
// before using it.
void ClanScienceTreeUINodeItem::Describe(platform::Fields<ClanScienceTreeUINodeItem>& f) {
  using N = ClanScienceTreeUINodeItem;
  f.Optional("_iconBind", &N::_iconBind)
      .Optional("_icon", &N::_icon)
      .Optional("_frame", &N::_frame)
      .Optional("_progressImage", &N::_progressImage)
      .Optional("_name", &N::_name)
      .Optional("_progressText", &N::_progressText)
      .Optional("_progress", &N::_progress)
      .Optional("_upgradesRoot", &N::_upgradesRoot)
      .Optional("_upgrades", &N::_upgrades)
      .Optional("_textColor", &N::_textColor)
      .Optional("_inactiveUpgradeColor", &N::_inactiveUpgradeColor)
      .Optional("_activeUpgradeColor", &N::_activeUpgradeColor)
      .Optional("_pipeTopStart", &N::_pipeTopStart)
      .Optional("_pipeTop", &N::_pipeTop)
      .Optional("_pipeTopNoCross", &N::_pipeTopNoCross)
      .Optional("_pipeCrossThree", &N::_pipeCrossThree)
      .Optional("_pipeCrossFour", &N::_pipeCrossFour)
      .Optional("_pipeCrossThreeHalf", &N::_pipeCrossThreeHalf)
      .Optional("_pipeSide", &N::_pipeSide)
      .Optional("_pipeTurn", &N::_pipeTurn)
      .Optional("_pipeHalf", &N::_pipeHalf)
      .Optional("_pipeFull", &N::_pipeFull)
      .Optional("_pipeFinishTurnHalf", &N::_pipeFinishTurnHalf)
      .Optional("_pipeFinishTurnFull", &N::_pipeFinishTurnFull)
      .Optional("_pipeTopFull", &N::_pipeTopFull)
      .Optional("_pipeTopHalf", &N::_pipeTopHalf)
      .Optional("_pipeCrossThreeSideAndTop", &N::_pipeCrossThreeSideAndTop)
      .Optional("_pipeFill", &N::_pipeFill)
      .Method("OnClick", &N::OnClick);
}

// Nodes are only ever added, never destroyed: a cell that once held four and now gets a row of two
// hides the other two and keeps them for later.
void ClanScienceTreeUIItem::SetData(const std::vector<ClanScienceTreeUINodeItemData>& row,
                                    std::function<void(std::int64_t)> onClick) {
  auto* root = _nodesRoot.Get();
  if (!root) return;
  while (_nodes.size() < row.size()) {
    platform::Node& node = _nodeTemplate.Instantiate(root);
    // Stored even if the component is not found, so that the loop still reaches its end; the pass
    // below skips such a node.
    _nodes.emplace_back(node.GetComponent<ClanScienceTreeUINodeItem>());
  }
  // Measured on every call, so a row filled after a change of width uses the new one.
  const float columnWidth = platform::RectTransform::Of(*root).Size().x / kColumns;
  for (std::size_t i = 0; i < _nodes.size(); ++i) {
    auto* node = _nodes[i].Get();
    if (!node) continue;
    node->OwnerNode().SetActive(i < row.size());
    if (i >= row.size()) continue;
    // The five columns split the row's width; a node stands at the centre of its column.
    const std::int32_t column =
        CalculateNodePosition(static_cast<std::int32_t>(i), static_cast<std::int32_t>(row.size()));
    auto& rect = platform::RectTransform::Of(node->OwnerNode());
    // Column 2 is the middle one. With a row 1,000 wide a column takes 200, so columns 0, 2 and 4
    // land at -400, 0 and 400. The 2 belongs to `kColumns` being 5 and has to change with it; the
    // height set by the template is kept.
    rect.SetAnchoredPosition({(static_cast<float>(column) - 2) * columnWidth, rect.AnchoredPosition().y});
    // The callback is copied rather than moved, because the following nodes need it too.
    node->SetData(row[i], onClick);
  }
}

void ClanScienceTreeUIItem::Describe(platform::Fields<ClanScienceTreeUIItem>& f) {
  f.Optional("_nodesRoot", &ClanScienceTreeUIItem::_nodesRoot)
      .Optional("_nodeTemplate", &ClanScienceTreeUIItem::_nodeTemplate);
}

void ClanScienceTreeUIView::SetData(const config::ScienceTreeEntry& tree) {
  if (auto* title = _title.Get()) title->SetText(localization::Localization::Shared().GetOrKey(tree.NameID));
}

void ClanScienceTreeUIView::UpdateItems() {
  auto* list = _list.Get();
  if (list == nullptr) return;
  // The source has to be in place before `ReloadData`, which fills the list from it.
  list->SetSource(this);
  // The page is as tall as its tree (the template's `HeightToContent`), where a short tree stood in
  // the middle of a frame of the screen's whole height between two empty bands; a taller one scrolls
  // from its top.
  list->SetPadding(kPad, kPad);
  list->ReloadData(true);
}

float ClanScienceTreeUIView::ScrollPosition() const {
  const auto* list = _list.Get();
  // Without a list this gives 0, the same value a tree without a kept position starts from.
  return list ? list->ScrollPosition() : 0;
}

void ClanScienceTreeUIView::SetScrollPosition(float position) {
  if (auto* list = _list.Get()) list->SetScrollPosition(position);
}

int ClanScienceTreeUIView::NumberOfCells(platform::RecyclingList&) { return static_cast<int>(_rows.size()); }

float ClanScienceTreeUIView::CellSize(platform::RecyclingList&, int) {
  // The wide height applies only when it is set and the screen is in landscape. With 260 set, a
  // row is 260 high in landscape and 310 in portrait; with 0 it is 310 in both. All rows share one
  // height.
  return _wideCellSize > 0 && engine::OR::Landscape() ? _wideCellSize : kCellSize;
}

platform::RecyclingCell& ClanScienceTreeUIView::CellAt(platform::RecyclingList& list, int index) {
  // The cast is unchecked, so the root of `_rowTemplate` has to carry a `ClanScienceTreeUIItem`.
  auto& cell = static_cast<ClanScienceTreeUIItem&>(list.TakeCell(_rowTemplate));
  // The callback stays in the nodes after this call, so it holds a reference it can test instead
  // of a bare `this`; a click after the view is gone then does nothing.
  generic::Ref<ClanScienceTreeUIView> self(this);
  cell.SetData(_rows.at(static_cast<std::size_t>(index)), [self](std::int64_t id) {
    if (auto* view = self.Get()) view->NodeClicked.Dispatch(id);
  });
  return cell;
}

void ClanScienceTreeUIView::OnToggle(bool isActive) {
  InteractableView::OnToggle(isActive);
  // Scrolling is switched together with the view, so an inactive screen does not scroll. The
  // `ScrollRect` is looked for on the list's own node.
  if (auto* list = _list.Get())
    if (auto* scroll = list->OwnerNode().GetComponent<platform::ScrollRect>()) scroll->SetEnabled(isActive);
}

void ClanScienceTreeUIView::Describe(platform::Fields<ClanScienceTreeUIView>& f) {
  f.Optional("_rowTemplate", &ClanScienceTreeUIView::_rowTemplate)
      .Optional("_wideCellSize", &ClanScienceTreeUIView::_wideCellSize)
      .Optional("_list", &ClanScienceTreeUIView::_list)
      .Optional("_title", &ClanScienceTreeUIView::_title);
}

}  // namespace orvik::features::clan_science
