// The weekly ratings screen: the week's header, the players and clans tabs over the standings list,
// the countdown to the week's end, the rules page and the rewards page.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <glm/vec2.hpp>

#include "features/ratings/weekly_ratings_ui_item.h"
#include "generic/events/enevt.h"
#include "generic/lifetime/ref.h"
#include "generic/routines/steps.h"
#include "generic/time/date_time.h"
#include "model/ratings/ratings_helper.h"
#include "platform/templates/template_ref.h"
#include "platform/widgets/recycling_list.h"
#include "ui/screens/base_view.h"

namespace orvik::config {
struct WeeklyRatingEntry;
}
namespace orvik::generic {
class IRoutine;
}
namespace orvik::gui {
class ActionButton;
class ImageBind;
}  // namespace orvik::gui
namespace orvik::platform {
class Label;
class Node;
class ScrollRect;
class Toggle;
template <class T>
class Fields;
}  // namespace orvik::platform
namespace orvik::ui {
class BattlerRatingHeader;
}  // namespace orvik::ui

namespace orvik::features::ratings {

// Declared only, as this header holds it through a Ref and a pointer; the source file includes the
// full type.
class RatingsRewardPanel;

// A passive view: a press on a button only raises an event, and its owner answers by calling the
// setters and the Show and Hide methods. Pressing the rules button, for instance, opens nothing
// until ShowRules is called.
class WeeklyRatingsUIView final : public ui::InteractableView, public platform::IRecyclingListSource {
 public:
  // Next and Prev come from the week buttons in the header.
  generic::Enevt<> BackButtonClicked, NextButtonClicked, PrevButtonClicked;
  generic::Enevt<bool> RatingTypeClicked;  // true: the clans tab
  generic::Enevt<> RulesButtonClicked, RulesBackButtonClicked, RulesRewardsButtonClicked;
  generic::Enevt<> RewardsBackButtonClicked, RewardsGetButtonClicked;
  // Whether the pressed row is a clan, and the row's id.
  generic::Enevt<bool, std::string> ItemClicked;
  // Passes on the id that the rewards panel reports.
  generic::Enevt<std::int32_t> LootInfoClicked;

  // The clock for the countdown, to be set before UpdateTimer is called; without it the time
  // counts as run out and the timer stays hidden.
  std::function<generic::DateTime()> CurrentTime;

  void SetData(const config::WeeklyRatingEntry& entry, bool isPreviousWeek);
  void SetTabsState(bool isClanRating);
  void SetTotalInfo(std::int32_t total);
  // Replaces a running countdown. A time that has passed hides the timer.
  void UpdateTimer(generic::DateTime finishTime);
  void ClearItems();
  // Rows appear in the order they are added. The height is filled in by the view.
  void AddItem(WeeklyRatingsUIItemData data);
  void UpdateItems();
  void ScrollToOwn();
  // 0 without a list. The value can be given back to SetScrollPosition to return to the same place
  // after a reload.
  float ScrollPosition() const;
  void SetScrollPosition(float position);
  void ShowRules();
  void HideRules();
  void ShowRewards(const std::vector<model::WeeklyRatingsRewardUIItemData>& rewardDatas,
                   const std::vector<model::WeeklyRatingsRewardUIItemData>& memberRewardDatas,
                   const std::vector<model::WeeklyRatingsRewardUIItemData>& clanLeaderRewardsData,
                   const std::vector<std::shared_ptr<model::LootUIItemData>>& lootRewards,
                   std::int32_t rewardsCount);
  void HideRewards();

  // A reference to the live rows: ClearItems and AddItem can invalidate pointers and iterators
  // taken from it.
  const std::vector<WeeklyRatingsUIItemData>& Items() const { return _items; }
  int OwnIndex() const { return _ownIndex; }
  // Null when the list is not there; the same holds for RewardPanel and Header.
  platform::RecyclingList* List() const { return _list.Get(); }
  bool RulesShown() const;
  bool RewardsShown() const;
  bool TimerShown() const;
  bool EmptyTextShown() const;
  std::string TimerText() const;
  std::string TotalText() const;
  std::string RulesText() const;
  RatingsRewardPanel* RewardPanel() const { return _rewardsPanel.Get(); }
  ui::BattlerRatingHeader* Header() const { return _header.Get(); }

  // The list calls these three while it lays out its cells; the answers come from _items, so they
  // agree as long as the list is reloaded after a change.
  int NumberOfCells(platform::RecyclingList& list) override;
  float CellSize(platform::RecyclingList& list, int index) override;
  platform::RecyclingCell& CellAt(platform::RecyclingList& list, int index) override;

  void Awake() override;
  static void Describe(platform::Fields<WeeklyRatingsUIView>& f);

 protected:
  void OnToggle(bool isActive) override;

 private:
  // Has a side effect besides its answer: it shows, hides and rewrites the timer.
  bool EvaluateTimer();
  generic::Steps TimerRoutine();
  // Reloads the list in its frame, which ends under a few rows with the rating's medal under it.
  void FitList(platform::RecyclingList& list);
  // One header event serves both directions: true is the next week, false the previous one.
  void OnWeekButton(bool next) { (next ? NextButtonClicked : PrevButtonClicked).Dispatch(); }
  // A tab reports going off as well as on; passing on just the latter gives one event for a switch
  // between the tabs.
  void OnPlayersTab(bool on) {
    if (on) RatingTypeClicked.Dispatch(false);
  }
  void OnClansTab(bool on) {
    if (on) RatingTypeClicked.Dispatch(true);
  }
  void OnBack() { BackButtonClicked.Dispatch(); }
  void OnRules() { RulesButtonClicked.Dispatch(); }
  void OnRulesBack() { RulesBackButtonClicked.Dispatch(); }
  void OnRulesRewards() { RulesRewardsButtonClicked.Dispatch(); }
  void OnRewardsBack() { RewardsBackButtonClicked.Dispatch(); }
  void OnRewardsGet() { RewardsGetButtonClicked.Dispatch(); }
  void OnLoot(std::int32_t id) { LootInfoClicked.Dispatch(id); }

  // These references are bound by name in Describe; those listed there as optional may be null.
  generic::Ref<ui::BattlerRatingHeader> _header;
  generic::Ref<platform::Toggle> _playersTab, _clansTab;
  generic::Ref<platform::Label> _totalText, _timerText, _rulesText, _currencyText;
  generic::Ref<platform::Node> _timerRoot, _rulesRoot;
  // What the list says while nobody is rated in it.
  generic::Ref<platform::Node> _emptyText;
  generic::Ref<RatingsRewardPanel> _rewardsPanel;
  generic::Ref<gui::ImageBind> _currencyIcon;
  generic::Ref<platform::RecyclingList> _list;
  // Drawn in the height that a few rows leave under the list's frame.
  generic::Ref<platform::ScrollRect> _listScroll, _rulesScroll;
  generic::Ref<gui::ActionButton> _backButton, _rulesButton, _rulesBackButton, _rulesRewardsButton,
      _rewardsBackButton, _rewardsGetButton;
  // The template that CellAt asks the list to take its cells from.
  platform::TemplateRef _itemPrefab;
  // Defaults for both heights, which the layout may override. AddItem copies one of them into each
  // row, so a later change would not reach rows already added.
  float _rowHeight = 88;
  float _separatorHeight = 30;

  // What the list shows, in display order and with separators included.
  std::vector<WeeklyRatingsUIItemData> _items;
  int _ownIndex = 0;  // the own row's place in the list from 1; 0 without one
  // The earliest date, so the countdown counts as over until UpdateTimer sets an end.
  generic::DateTime _finishTime = generic::DateTime::MinValue();
  // Stays set after the routine has run out by itself, so a non-null value does not mean that the
  // countdown is still going; TimerShown tells whether the timer is visible.
  std::shared_ptr<generic::IRoutine> _timer;
};

}  // namespace orvik::features::ratings
