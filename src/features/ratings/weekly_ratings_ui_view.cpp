/*
 * Shows the ratings screen and turns presses on its widgets into events for its owner. The list is
 * filled by ClearItems, an AddItem for each row, and then UpdateItems or ScrollToOwn, which reload
 * it; during a reload the list asks this view for counts, sizes and cells, answered from _items.
 * The countdown runs apart from that, in a routine that UpdateTimer starts and that ends once the
 * finish time is reached. Widgets used directly are tested for null first, since a layout may
 * leave many of them out.
 */
#include "features/ratings/weekly_ratings_ui_view.h"

#include "features/ratings/ratings_reward_panel.h"

#include <algorithm>
#include <limits>

#include "config/ratings/weekly_rating_entries.h"
#include "generic/routines/routine_executor.h"
#include "generic/routines/wait.h"
#include "gui/sprites/image_bind.h"
#include "gui/widgets/action_button.h"
#include "localization/localization.h"
#include "model/loot/loot_ui_data.h"
#include "platform/canvas/label.h"
#include "platform/canvas/layout_rebuilder.h"
#include "platform/canvas/rect_transform.h"
#include "platform/scene/node.h"
#include "platform/templates/fields.h"
#include "platform/widgets/bound_parts.h"
#include "platform/widgets/scroll_rect.h"
#include "platform/widgets/toggle.h"
#include "ui/battler/rating_panel.h"
#include "ui/models/ui_helper.h"
#include "ui/popups/popup_texts.h"
#include "ui/screens/widgets/list_frame.h"

namespace orvik::features::ratings {

using platform::SetActive;
using platform::SetText;

namespace {

// A button the layout leaves out is skipped, so Awake can wire them all alike.
void Wire(const generic::Ref<gui::ActionButton>& button, generic::Handler<> action) {
  if (auto* b = button.Get()) b->Subscribe(std::move(action));
}

std::string TextOf(const generic::Ref<platform::Label>& label) {
  const platform::Label* l = label.Get();
  return l ? std::string(l->Text()) : std::string();
}

// A missing node counts as hidden.
bool Shown(const generic::Ref<platform::Node>& node) {
  const platform::Node* n = node.Get();
  return n && n->ActiveSelf();
}

}  // namespace

void WeeklyRatingsUIView::Awake() {
  if (auto* header = _header.Get())
    header->WeekButtonClicked.Please(true, this, &WeeklyRatingsUIView::OnWeekButton);
  if (auto* tab = _playersTab.Get())
    tab->onValueChanged.Listeners.Subscribe(this, &WeeklyRatingsUIView::OnPlayersTab);
  if (auto* tab = _clansTab.Get())
    tab->onValueChanged.Listeners.Subscribe(this, &WeeklyRatingsUIView::OnClansTab);
  Wire(_backButton, generic::Handler<>(this, &WeeklyRatingsUIView::OnBack));
  Wire(_rulesButton, generic::Handler<>(this, &WeeklyRatingsUIView::OnRules));
  Wire(_rulesBackButton, generic::Handler<>(this, &WeeklyRatingsUIView::OnRulesBack));
  Wire(_rulesRewardsButton, generic::Handler<>(this, &WeeklyRatingsUIView::OnRulesRewards));
  Wire(_rewardsBackButton, generic::Handler<>(this, &WeeklyRatingsUIView::OnRewardsBack));
  Wire(_rewardsGetButton, generic::Handler<>(this, &WeeklyRatingsUIView::OnRewardsGet));
  if (auto* panel = _rewardsPanel.Get())
    panel->LootInfoClicked.Please(true, this, &WeeklyRatingsUIView::OnLoot);
  // Makes this view the list's source, so the rows have to be in _items before the list is
  // reloaded.
  if (auto* list = _list.Get()) list->SetSource(this);
}

// The texts are looked up by the ids in the entry. The header takes the opposite flag, whether the
// week is the current one.
void WeeklyRatingsUIView::SetData(const config::WeeklyRatingEntry& entry, bool isPreviousWeek) {
  if (auto* header = _header.Get()) {
    header->SetTitle(ui::popup_texts::Localized(entry.NameID));
    header->SetIsCurrentWeek(!isPreviousWeek);
  }
  SetText(_rulesText, ui::popup_texts::Localized(entry.DescriptionID));
  if (auto* icon = _currencyIcon.Get()) icon->SetSpriteName(entry.CurrencyIcon);
  SetText(_currencyText, "       " + ui::popup_texts::Localized(entry.CurrencyInfo));
}

// The two tabs get opposite values, so one is on and the other off whichever rating is shown.
void WeeklyRatingsUIView::SetTabsState(bool isClanRating) {
  if (auto* tab = _playersTab.Get()) tab->SetIsOn(!isClanRating, false);
  if (auto* tab = _clansTab.Get()) tab->SetIsOn(isClanRating, false);
}

// The total is the caller's number and is not checked against the rows in the list.
void WeeklyRatingsUIView::SetTotalInfo(std::int32_t total) { SetText(_totalText, std::to_string(total)); }

void WeeklyRatingsUIView::UpdateTimer(generic::DateTime finishTime) {
  _finishTime = finishTime;
  // The old routine is stopped before a new one starts; otherwise two would run side by side on
  // the same _finishTime.
  if (_timer) StopRoutine(_timer);
  _timer = nullptr;
  // Evaluating here shows the right text at once instead of a frame later. With a finish time
  // already past, the timer is hidden and no routine starts.
  if (EvaluateTimer()) _timer = StartRoutine(TimerRoutine());
}

// Updates the timer's visibility and text and tells whether time is left, which is also what keeps
// TimerRoutine going. Without a clock, now is the largest date, so nothing is left and the timer
// hides.
bool WeeklyRatingsUIView::EvaluateTimer() {
  const generic::DateTime now = CurrentTime ? CurrentTime() : generic::DateTime::MaxValue();
  const double left = now > _finishTime ? 0 : (_finishTime - now).TotalSeconds();
  SetActive(_timerRoot, left > 0);
  if (left <= 0) return false;
  SetText(_timerText, ui::UIHelper::FormatTimer(left, 2, [](std::string_view key) {
            return localization::Localization::Shared().GetOrKey(key);
          }));
  return true;
}

generic::Steps WeeklyRatingsUIView::TimerRoutine() {
  // UpdateTimer has just evaluated the timer, so the loop starts a frame later.
  co_yield generic::NextFrame();
  while (EvaluateTimer()) {
    const double left = CurrentTime ? (_finishTime - CurrentTime()).TotalSeconds() : 0;
    // Over 3660 seconds the text is refreshed once a minute, below that once a second. The limit
    // is an hour plus one long wait: from 3661 seconds a wait of 60 leads to about 3601, so the
    // steps by the second begin around the last hour.
    co_yield generic::Wait::Seconds(left > 3660 ? 60.0F : 1.0F);
  }
}

// Only the stored rows go; the list shows the change after UpdateItems or ScrollToOwn.
void WeeklyRatingsUIView::ClearItems() {
  _items.clear();
  _ownIndex = 0;
}

void WeeklyRatingsUIView::AddItem(WeeklyRatingsUIItemData data) {
  // Replaces whatever height the caller set, so that CellSize can return it as it is.
  data.Height = data.IsSeparator ? _separatorHeight : _rowHeight;
  // Read before the move, after which data no longer holds its values reliably.
  const bool own = data.IsOwnRating;
  _items.push_back(std::move(data));
  // The size after the push is the row's place counted from 1: an own row added third gives 3.
  // With several own rows the last one counts.
  if (own) _ownIndex = static_cast<int>(_items.size());
}

void WeeklyRatingsUIView::UpdateItems() {
  if (auto* list = _list.Get()) FitList(*list);
}

void WeeklyRatingsUIView::FitList(platform::RecyclingList& list) {
  // The standings stand in the list's whole frame however few they are, down to the screen's buttons.
  if (auto* rect = platform::RectTransform::Find(OwnerNode()))
    platform::LayoutRebuilder::ForceRebuildImmediate(*rect);
  // Comes after the rebuild so that the list lays out its cells in the frame's new size.
  list.ReloadData(true);
  SetActive(_emptyText, _items.empty());
}

// Reloads the list itself, so UpdateItems is not needed before it.
void WeeklyRatingsUIView::ScrollToOwn() {
  auto* list = _list.Get();
  if (!list) return;
  FitList(*list);
  // An own row among the first five needs no jump, and neither does a list without one, where the
  // index is 0; both go to position 0. Otherwise the place counted from 1 becomes a list index:
  // place 12 jumps to index 11.
  if (_ownIndex < 6 || _items.size() <= 4)
    list->SetScrollPosition(0);
  else
    list->JumpToIndex(_ownIndex - 1, 0.5F, 0.0F);
}

float WeeklyRatingsUIView::ScrollPosition() const {
  const auto* list = _list.Get();
  return list ? list->ScrollPosition() : 0;
}

void WeeklyRatingsUIView::SetScrollPosition(float position) {
  if (auto* list = _list.Get()) list->SetScrollPosition(position);
}

void WeeklyRatingsUIView::ShowRules() {
  // The page's scroll position is reset only when it opens from hidden, so a second call keeps the
  // reader's place. The test has to come before SetActive, after which the page would count as
  // shown.
  if (auto* scroll = _rulesScroll.Get(); scroll && !Shown(_rulesRoot))
    scroll->SetVerticalNormalizedPosition(1);
  SetActive(_rulesRoot, true);
}

void WeeklyRatingsUIView::HideRules() { SetActive(_rulesRoot, false); }

void WeeklyRatingsUIView::ShowRewards(
    const std::vector<model::WeeklyRatingsRewardUIItemData>& rewardDatas,
    const std::vector<model::WeeklyRatingsRewardUIItemData>& memberRewardDatas,
    const std::vector<model::WeeklyRatingsRewardUIItemData>& clanLeaderRewardsData,
    const std::vector<std::shared_ptr<model::LootUIItemData>>& lootRewards, std::int32_t rewardsCount) {
  if (auto* panel = _rewardsPanel.Get())
    panel->Show(rewardDatas, memberRewardDatas, clanLeaderRewardsData, lootRewards, rewardsCount);
}

void WeeklyRatingsUIView::HideRewards() {
  if (auto* panel = _rewardsPanel.Get()) panel->Hide();
}

// This and the queries after it read the widgets themselves instead of separate flags, so they
// cannot drift from what was set on them.
bool WeeklyRatingsUIView::RulesShown() const { return Shown(_rulesRoot); }
bool WeeklyRatingsUIView::RewardsShown() const {
  const auto* panel = _rewardsPanel.Get();
  return panel && panel->Shown();
}
bool WeeklyRatingsUIView::TimerShown() const { return Shown(_timerRoot); }
bool WeeklyRatingsUIView::EmptyTextShown() const { return Shown(_emptyText); }
std::string WeeklyRatingsUIView::TimerText() const { return TextOf(_timerText); }
std::string WeeklyRatingsUIView::TotalText() const { return TextOf(_totalText); }
std::string WeeklyRatingsUIView::RulesText() const { return TextOf(_rulesText); }
// Separators count as cells too, since they sit in _items among the rows.
int WeeklyRatingsUIView::NumberOfCells(platform::RecyclingList&) { return static_cast<int>(_items.size()); }

float WeeklyRatingsUIView::CellSize(platform::RecyclingList&, int index) {
  // The sign is tested before the cast, since -1 would turn into a huge unsigned number. An index
  // outside the rows gets the plain row height.
  return index >= 0 && static_cast<std::size_t>(index) < _items.size()
             ? _items[static_cast<std::size_t>(index)].Height
             : _rowHeight;
}

// The index has to be below what NumberOfCells returned, as the row is read from _items directly.
// The cell may have shown another row before; SetData fills it afresh.
platform::RecyclingCell& WeeklyRatingsUIView::CellAt(platform::RecyclingList& list, int index) {
  platform::RecyclingCell& cell = list.TakeCell(_itemPrefab);
  // The callback holds a Ref and not a bare pointer, so a click on a cell that outlives the view
  // finds null and does nothing.
  if (auto* row = dynamic_cast<WeeklyRatingsUIItem*>(&cell))
    row->SetData(_items[static_cast<std::size_t>(index)],
                 [self = generic::Ref<WeeklyRatingsUIView>(this)](bool isClan, const std::string& id) {
                   if (auto* view = self.Get()) view->ItemClicked.Dispatch(isClan, id);
                 });
  return cell;
}

// Turning the view off stops the list's scrolling and closes the rewards page; turning it on does
// not bring that page back. The rules page is left as it is.
void WeeklyRatingsUIView::OnToggle(bool isActive) {
  InteractableView::OnToggle(isActive);
  if (auto* scroll = _listScroll.Get()) scroll->SetEnabled(isActive);
  if (!isActive) HideRewards();
}

// The two heights are bound under names without the underscore, and a layout that omits them keeps
// the defaults from the header.
void WeeklyRatingsUIView::Describe(platform::Fields<WeeklyRatingsUIView>& f) {
  f.Required("_header", &WeeklyRatingsUIView::_header)
      .Required("_list", &WeeklyRatingsUIView::_list)
      .Required("_itemPrefab", &WeeklyRatingsUIView::_itemPrefab)
      .Required("_rulesRoot", &WeeklyRatingsUIView::_rulesRoot)
      .Required("_rewardsPanel", &WeeklyRatingsUIView::_rewardsPanel)
      .Optional("_playersTab", &WeeklyRatingsUIView::_playersTab)
      .Optional("_clansTab", &WeeklyRatingsUIView::_clansTab)
      .Optional("_totalText", &WeeklyRatingsUIView::_totalText)
      .Optional("_timerRoot", &WeeklyRatingsUIView::_timerRoot)
      .Optional("_timerText", &WeeklyRatingsUIView::_timerText)
      .Optional("_rulesText", &WeeklyRatingsUIView::_rulesText)
      .Optional("_currencyIcon", &WeeklyRatingsUIView::_currencyIcon)
      .Optional("_currencyText", &WeeklyRatingsUIView::_currencyText)
      .Optional("_listScroll", &WeeklyRatingsUIView::_listScroll)
      .Optional("_rulesScroll", &WeeklyRatingsUIView::_rulesScroll)
      .Optional("_emptyText", &WeeklyRatingsUIView::_emptyText)
      .Optional("_backButton", &WeeklyRatingsUIView::_backButton)
      .Optional("_rulesButton", &WeeklyRatingsUIView::_rulesButton)
      .Optional("_rulesBackButton", &WeeklyRatingsUIView::_rulesBackButton)
      .Optional("_rulesRewardsButton", &WeeklyRatingsUIView::_rulesRewardsButton)
      .Optional("_rewardsBackButton", &WeeklyRatingsUIView::_rewardsBackButton)
      .Optional("_rewardsGetButton", &WeeklyRatingsUIView::_rewardsGetButton)
      .Optional("rowHeight", &WeeklyRatingsUIView::_rowHeight)
      .Optional("separatorHeight", &WeeklyRatingsUIView::_separatorHeight);
}

}  // namespace orvik::features::ratings
