// The lobby's season standings: the period's header with its period buttons, the rows of players by
// place with separators where places jump, each running match offered to watch, and the season's
// rewards page. It raises its buttons as events and holds no rules; the lobby's mediator fills it.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "features/ratings/weekly_ratings_ui_item.h"
#include "generic/events/enevt.h"
#include "generic/lifetime/ref.h"
#include "model/ratings/ratings_helper.h"
#include "platform/scene/component.h"
#include "platform/templates/template_ref.h"
#include "platform/widgets/recycling_list.h"

namespace orvik::gui {
class ActionButton;
}
namespace orvik::platform {
class Node;
template <class T>
class Fields;
}  // namespace orvik::platform
namespace orvik::ui {
class BattlerRatingHeader;
class WeeklyRatingsRewardUIItem;
}  // namespace orvik::ui

namespace orvik::features::autochess {

class ChessRatingsPanel final : public platform::Component, public platform::IRecyclingListSource {
 public:
  using Row = ratings::WeeklyRatingsUIItemData;

  generic::Enevt<> RewardsClicked, RatingsBackClicked, RewardsBackClicked;
  generic::Enevt<std::int32_t> RewardClicked;
  generic::Enevt<bool, std::string> UserClicked;
  generic::Enevt<std::string, std::string> UserWatchClicked;  // the room, the player

  bool Initialized() const { return _initialized; }
  // Becomes its list's source, once.
  void Initialize();
  void Show();
  void Hide();
  bool IsShown() const;
  void Clear();
  // A separator row takes the separator's height, any other the row's.
  void AddData(Row row);
  // Reloads the list where it stands.
  void UpdateDatas();
  // Puts the row of that index (among those added) in the middle of the view; below 1, the top of the
  // list.
  void ScrollToOwn(std::int32_t index);
  void ShowRewards(const std::vector<model::WeeklyRatingsRewardUIItemData>& rows);
  void HideRewards();
  bool RewardsVisible() const;
  ui::BattlerRatingHeader* Header() const { return _header.Get(); }
  const std::vector<Row>& Datas() const { return _datas; }
  platform::RecyclingList* List() const { return _scroller.Get(); }

  int NumberOfCells(platform::RecyclingList& list) override;
  float CellSize(platform::RecyclingList& list, int index) override;
  platform::RecyclingCell& CellAt(platform::RecyclingList& list, int index) override;

  void Awake() override;
  static void Describe(platform::Fields<ChessRatingsPanel>& f);

 private:
  void OnRewardClick(std::int32_t id) { RewardClicked.Dispatch(id); }
  // Lays the rows out in lines of `columns` cells: a separator begins a line of its own and stands
  // across it, where in the wide list's two columns it took one cell beside a player's row.
  void LayCells(int columns);

  generic::Ref<platform::Node> _root;
  generic::Ref<platform::RecyclingList> _scroller;
  platform::TemplateRef _itemPrefab;
  float _rowHeight = 88;
  float _separatorHeight = 30;
  generic::Ref<ui::BattlerRatingHeader> _header;
  generic::Ref<platform::Node> _rewardsRoot, _rewardsListRoot;
  platform::TemplateRef _rewardPrefab;
  generic::Ref<gui::ActionButton> _backButton, _rewardsButton, _rewardsBackButton;

  bool _initialized = false;
  std::vector<Row> _datas;
  // The list's cells in order: each the index of its row in `_datas`, or a blank (-1) that a separator
  // covers or that ends a line short before it; and each line's height.
  std::vector<int> _cells;
  std::vector<float> _lines;
  int _columns = 1;
  std::vector<generic::Ref<ui::WeeklyRatingsRewardUIItem>> _rewards;
};

}  // namespace orvik::features::autochess
