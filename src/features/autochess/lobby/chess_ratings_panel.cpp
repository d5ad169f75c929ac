#include "features/autochess/lobby/chess_ratings_panel.h"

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

bool ChessRatingsPanel::IsShown() const {
  const platform::Node* root = _root.Get();
  return root != nullptr && root->ActiveInHierarchy();
}

void ChessRatingsPanel::Clear() { _datas.clear(); }

void ChessRatingsPanel::AddData(Row row) {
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
  if (index < 1 || static_cast<std::size_t>(index) >= _datas.size()) {
    list->JumpToIndex(0, 0.0F, 0.0F);
    return;
  }
  list->JumpToIndex(index, 0.5F, 0.0F);
}

void ChessRatingsPanel::ShowRewards(const std::vector<model::WeeklyRatingsRewardUIItemData>& rows) {
  SetActive(_rewardsRoot, true);
  std::size_t used = 0;
  if (platform::Node* content = _rewardsListRoot.Get()) {
    for (const auto& data : rows) {
      if (used == _rewards.size())
        _rewards.emplace_back(
            _rewardPrefab.Instantiate(content).GetComponent<ui::WeeklyRatingsRewardUIItem>());
      if (auto* row = _rewards[used].Get()) {
        row->OwnerNode().SetActive(true);
        row->SetData(data);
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

int ChessRatingsPanel::NumberOfCells(platform::RecyclingList&) { return static_cast<int>(_datas.size()); }

float ChessRatingsPanel::CellSize(platform::RecyclingList&, int index) {
  return _datas[static_cast<std::size_t>(index)].Height;
}

platform::RecyclingCell& ChessRatingsPanel::CellAt(platform::RecyclingList& list, int index) {
  auto& cell = static_cast<ratings::WeeklyRatingsUIItem&>(list.TakeCell(_itemPrefab));
  const generic::Ref<ChessRatingsPanel> self(this);
  cell.SetData(
      _datas[static_cast<std::size_t>(index)],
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
