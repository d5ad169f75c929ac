/*
 * Keeps the rows of the standings for a recycling list, fills a page of reward rows, and turns
 * widget clicks into the panel's events. Rows gather in `_datas` through Clear and AddData, and
 * UpdateDatas then has the list reload. The list asks back through NumberOfCells, CellSize and
 * CellAt, which read the grid that LayCells derives from `_datas` and the list's column count.
 * That grid is a snapshot: after the rows or the columns change, it has to be laid again before a
 * cell is looked up.
 */
#include "features/autochess/lobby/chess_ratings_panel.h"

#include <algorithm>

#include "gui/widgets/action_button.h"
#include "platform/canvas/layout_rebuilder.h"
#include "platform/canvas/rect_transform.h"
#include "platform/scene/node.h"
#include "platform/templates/fields.h"
#include "platform/widgets/bound_parts.h"
#include "ui/battler/rating_panel.h"
#include "ui/ratings/weekly_ratings_reward_ui_item.h"

namespace orvik::features::autochess {

using platform::SetActive;

namespace {

// The panel's buttons are optional in the template, so an unset one is skipped.
void Wire(const generic::Ref<gui::ActionButton>& button, generic::Handler<> action) {
  if (auto* found = button.Get()) found->Subscribe(action);
}

}  // namespace

void ChessRatingsPanel::Awake() {
  Wire(_backButton, generic::Handler<>::Closure(this, [this] { RatingsBackClicked.Dispatch(); }));
  Wire(_rewardsButton, generic::Handler<>::Closure(this, [this] { RewardsClicked.Dispatch(); }));
  Wire(_rewardsBackButton, generic::Handler<>::Closure(this, [this] { RewardsBackClicked.Dispatch(); }));
}

void ChessRatingsPanel::Initialize() {
  if (_initialized) return;
  _initialized = true;
  if (auto* list = _scroller.Get()) list->SetSource(this);
}

void ChessRatingsPanel::Show() {
  Initialize();
  SetActive(_root, true);
}

void ChessRatingsPanel::Hide() { SetActive(_root, false); }

// A parent that is switched off counts too: the panel is then not shown even if its own root is
// on.
bool ChessRatingsPanel::IsShown() const {
  const platform::Node* root = _root.Get();
  return root != nullptr && root->ActiveInHierarchy();
}

void ChessRatingsPanel::Clear() { _datas.clear(); }

void ChessRatingsPanel::AddData(Row row) {
  // Whatever height the caller put in the row is overwritten here.
  row.Height = row.IsSeparator ? _separatorHeight : _rowHeight;
  _datas.push_back(std::move(row));
}

void ChessRatingsPanel::UpdateDatas() {
  if (auto* list = _scroller.Get()) list->ReloadData(true);
}

void ChessRatingsPanel::ScrollToOwn(std::int32_t index) {
  platform::RecyclingList* list = _scroller.Get();
  if (list == nullptr) return;
  // A panel shown in this frame has not been laid out yet, and the jump needs the view's length.
  if (auto* rect = platform::RectTransform::Find(OwnerNode()))
    platform::LayoutRebuilder::ForceRebuildImmediate(*rect);
  // An index past the last row also goes to the top, so the search below only runs for a row that
  // exists.
  if (index < 1 || static_cast<std::size_t>(index) >= _datas.size()) {
    list->JumpToIndex(0, 0.0F, 0.0F);
    return;
  }
  // The list jumps by cell, not by row, and blanks shift the two apart: in two columns, a player,
  // a separator and a player lie as 0, -1, 1, -1, 2, so row 2 is cell 4. Each row gets exactly one
  // cell, so the search finds it.
  LayCells(list->Columns());
  const auto cell = std::ranges::find(_cells, index);
  list->JumpToIndex(static_cast<int>(cell - _cells.begin()), 0.5F, 0.0F);
}

void ChessRatingsPanel::ShowRewards(const std::vector<model::WeeklyRatingsRewardUIItemData>& rows) {
  SetActive(_rewardsRoot, true);
  std::size_t used = 0;
  if (platform::Node* content = _rewardsListRoot.Get()) {
    for (const auto& data : rows) {
      // Reward rows are reused and made only when they run short: a page of five after one of
      // three makes two more.
      if (used == _rewards.size())
        _rewards.emplace_back(
            _rewardPrefab.Instantiate(content).GetComponent<ui::WeeklyRatingsRewardUIItem>());
      if (auto* row = _rewards[used].Get()) {
        row->OwnerNode().SetActive(true);
        row->SetData(data);
        // A reused row still carries this handler; dropping it before adding it keeps one click to
        // one event.
        row->LootClicked.Please(false, this, &ChessRatingsPanel::OnRewardClick);
        row->LootClicked.Please(true, this, &ChessRatingsPanel::OnRewardClick);
      }
      ++used;
    }
  }
  // The rows beyond those used wait for the next page.
  for (std::size_t i = used; i < _rewards.size(); ++i)
    if (auto* row = _rewards[i].Get()) row->OwnerNode().SetActive(false);
}

void ChessRatingsPanel::HideRewards() { SetActive(_rewardsRoot, false); }

bool ChessRatingsPanel::RewardsVisible() const {
  const platform::Node* root = _rewardsRoot.Get();
  return root != nullptr && root->ActiveInHierarchy();
}

void ChessRatingsPanel::LayCells(int columns) {
  // At least one column, since the remainder and the steps below divide by this count and advance
  // by it.
  _columns = std::max(1, columns);
  _cells.clear();
  _lines.clear();
  const auto lineEnds = [&] { return _cells.size() % static_cast<std::size_t>(_columns) == 0; };
  for (std::size_t i = 0; i < _datas.size(); ++i) {
    // In a single column a separator has its line to itself anyway, so no blanks are needed.
    if (_datas[i].IsSeparator && _columns > 1) {
      while (!lineEnds()) _cells.push_back(-1);
      _cells.push_back(static_cast<int>(i));
      while (!lineEnds()) _cells.push_back(-1);
    } else {
      _cells.push_back(static_cast<int>(i));
    }
  }
  // A line is as tall as its tallest row; the blanks take no height of their own.
  for (std::size_t at = 0; at < _cells.size(); at += static_cast<std::size_t>(_columns)) {
    // With row heights of 88 and 30, a line holding a player is 88 tall and a separator's line is
    // 30.
    float height = 0;
    for (std::size_t k = at; k < std::min(_cells.size(), at + static_cast<std::size_t>(_columns)); ++k)
      if (_cells[k] >= 0) height = std::max(height, _datas[static_cast<std::size_t>(_cells[k])].Height);
    _lines.push_back(height);
  }
}

int ChessRatingsPanel::NumberOfCells(platform::RecyclingList& list) {
  // CellSize and CellAt read what is laid here.
  LayCells(list.Columns());
  return static_cast<int>(_cells.size());
}

float ChessRatingsPanel::CellSize(platform::RecyclingList&, int line) {
  // The list asks for its lines' sizes, one a line of its grid.
  return line >= 0 && static_cast<std::size_t>(line) < _lines.size() ? _lines[static_cast<std::size_t>(line)]
                                                                     : 0;
}

platform::RecyclingCell& ChessRatingsPanel::CellAt(platform::RecyclingList& list, int index) {
  auto& cell = static_cast<ratings::WeeklyRatingsUIItem&>(list.TakeCell(_itemPrefab));
  const generic::Ref<ChessRatingsPanel> self(this);
  const int at = _cells[static_cast<std::size_t>(index)];
  // A blank is drawn as a separator of span 0, which the widening below passes over.
  Row row = at >= 0 ? _datas[static_cast<std::size_t>(at)] : Row{.IsSeparator = true, .SeparatorSpan = 0};
  if (row.IsSeparator && row.SeparatorSpan > 0) {
    // Only this copy is widened to the current columns; the row in `_datas` keeps its own span.
    row.SeparatorSpan = _columns;
    row.SeparatorGap = list.CrossSpacing();
  }
  cell.SetData(
      row,
      [self](bool isClan, const std::string& id) {
        if (auto* panel = self.Get()) panel->UserClicked.Dispatch(isClan, id);
      },
      [self](const std::string& room, const std::string& user) {
        if (auto* panel = self.Get()) panel->UserWatchClicked.Dispatch(room, user);
      });
  return cell;
}

void ChessRatingsPanel::Describe(platform::Fields<ChessRatingsPanel>& f) {
  using Self = ChessRatingsPanel;
  // Without `_rewardsListRoot` ShowRewards makes no rows, and without a button its event is not
  // raised.
  f.Required("_root", &Self::_root)
      .Required("_scroller", &Self::_scroller)
      .Required("_itemPrefab", &Self::_itemPrefab)
      .Optional("_rowHeight", &Self::_rowHeight)
      .Optional("_separatorHeight", &Self::_separatorHeight)
      .Required("_header", &Self::_header)
      .Optional("_rewardsRoot", &Self::_rewardsRoot)
      .Optional("_rewardsListRoot", &Self::_rewardsListRoot)
      .Optional("_rewardPrefab", &Self::_rewardPrefab)
      .Optional("_backButton", &Self::_backButton)
      .Optional("_rewardsButton", &Self::_rewardsButton)
      .Optional("_rewardsBackButton", &Self::_rewardsBackButton);
}

}  // namespace orvik::features::autochess
