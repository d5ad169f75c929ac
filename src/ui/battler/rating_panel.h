// The rating list of a league or siege screen: a header with the week buttons, the recycling list of
// rows, the panel's buttons and a register prompt. It holds no rules: a rating screen fills it.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "generic/events/enevt.h"
#include "generic/lifetime/ref.h"
#include "generic/routines/steps.h"
#include "generic/time/date_time.h"
#include "platform/scene/component.h"
#include "platform/templates/template_ref.h"
#include "platform/widgets/recycling_list.h"
#include "ui/battler/battler_rating_ui_item.h"

namespace orvik::gui {
class ActionButton;
}
namespace orvik::platform {
class Label;
class Node;
template <class T>
class Fields;
}  // namespace orvik::platform

namespace orvik::ui {

// The title, the week's subtitle and the previous and next week buttons over a rating list.
class BattlerRatingHeader final : public platform::Component {
 public:
  generic::Enevt<bool> WeekButtonClicked;  // true: the next week

  void SetTitle(const std::string& text);
  void SetSubTitle(const std::string& text);
  // The current week offers the previous one, the previous week the current one.
  void SetIsCurrentWeek(bool value);
  void ToggleButtons(bool prev, bool next);
  void DisableButtons() { ToggleButtons(false, false); }

  void Awake() override;
  static void Describe(platform::Fields<BattlerRatingHeader>& f);

 private:
  void OnPrevClick() { WeekButtonClicked.Dispatch(false); }
  void OnNextClick() { WeekButtonClicked.Dispatch(true); }

  generic::Ref<platform::Label> _title, _subTitle;
  generic::Ref<gui::ActionButton> _nextButton, _prevButton;
};

class RatingPanel final : public platform::Component, public platform::IRecyclingListSource {
 public:
  using Clock = std::function<generic::DateTime()>;

  generic::Enevt<> DecksClick, RulesClick, LogClick, BackClick, RegisterClick;

  // Becomes the list's source with an empty header and no register prompt; the clock times shields.
  void InitRating(Clock clock);
  void ShowRating();
  void HideRating();
  void ClearRating();
  void AddRatingData(BattlerRatingUIItemData row);
  // Shows the rows added since the last clear: at the own row when resetPosition, else where the list
  // stood; the register prompt, and the deck and log buttons only for a player who may register.
  void UpdateRating(bool resetPosition, bool isPreviousWeek, bool showRegister, bool showRegisterButton,
                    const std::string& registerText);
  void SetRatingTotal(int total);

  BattlerRatingHeader* Header() const { return _header.Get(); }
  bool IsActive() const;
  const std::vector<BattlerRatingUIItemData>& Rows() const { return _itemDatas; }
  platform::RecyclingList* List() const { return _ratingScroller.Get(); }

  int NumberOfCells(platform::RecyclingList& list) override;
  float CellSize(platform::RecyclingList& list, int index) override;
  platform::RecyclingCell& CellAt(platform::RecyclingList& list, int index) override;

  void Awake() override;
  static void Describe(platform::Fields<RatingPanel>& f);

 private:
  // Shields count down on the rows in view.
  generic::Steps RefreshTimers();
  double DefenseSeconds(const BattlerRatingUIItemData& row) const;

  generic::Ref<BattlerRatingHeader> _header;
  generic::Ref<platform::Node> _root, _registerRoot;
  generic::Ref<platform::Label> _ratingTotalText, _registerText;
  generic::Ref<gui::ActionButton> _logsButton, _decksButton, _rulesButton, _backButton, _registerButton;
  generic::Ref<platform::RecyclingList> _ratingScroller;
  platform::TemplateRef _itemPrefab;
  float _ratingItemHeight = 88;
  float _ratingItemSeparatorHeight = 28;

  std::vector<BattlerRatingUIItemData> _itemDatas;
  int _ownIndex = 0;  // the own row's index plus 1; 0 without one
  std::shared_ptr<generic::IRoutine> _timerRoutine;
  Clock _dateTimeProvider;
};

}  // namespace orvik::ui
