/*
 * Draws the daily tasks screen from prepared data structs and passes the player's clicks on as
 * events, leaving decisions about quests to its caller. Tiles, markers and reward rows are kept in
 * pools: an update creates the missing ones from a template, fills as many as the data needs and
 * hides the rest. Parts of the templates are bound by name in the Describe functions, and direct
 * accesses test the Ref first. Both the time left and the completed popup count down through
 * CountdownLabel, which reads its clock from a ScreenTimer handed over when the count begins.
 */
#include "features/quests/daily_tasks_ui_view.h"

#include <algorithm>
#include <cmath>

#include "config/loot/loot_base.h"
#include "core/loot/loot_popup_extensions.h"
#include "generic/numbers/big_number.h"
#include "generic/routines/wait.h"
#include "gui/sprites/image_bind.h"
#include "localization/tag_localization.h"
#include "platform/canvas/graphic.h"
#include "platform/canvas/image_graphic.h"
#include "platform/canvas/label.h"
#include "platform/canvas/layout_rebuilder.h"
#include "platform/canvas/rect_transform.h"
#include "platform/scene/node.h"
#include "platform/templates/fields.h"
#include "platform/widgets/bound_parts.h"
#include "platform/widgets/button.h"
#include "ui/models/ui_helper.h"
#include "ui/popups/popup_texts.h"

namespace orvik::features::quests {

using model::QuestState;
using ui::popup_texts::Localized;

namespace {

// Classes below that declare a Show of their own hide this helper, which is why their code calls
// platform::SetActive directly.
void Show(const generic::Ref<platform::Node>& node, bool shown) { platform::SetActive(node, shown); }

// An empty Ref counts as hidden, so a popup with no root bound answers false from Shown even after
// it was toggled on.
bool Active(const generic::Ref<platform::Node>& node) {
  const platform::Node* n = node.Get();
  return n && n->ActiveSelf();
}

// The shortened count followed by the loot's inline sprite.
std::string CountWithSprite(generic::Quad count, const config::ILootBaseEntry* entry) {
  std::string sprite = core::loot_popup::MakeTextSprite(entry);
  std::string text = generic::BigNumber::ShortenToString(count);
  // With no sprite the number stands alone, so no trailing space is left in the label.
  return sprite.empty() ? text : text + " " + sprite;
}

}  // namespace

void CountdownLabel::Begin(generic::DateTime end, ScreenTimer timer) {
  // Without this, an earlier count would run on beside the new one, both writing the same label.
  Stop();
  _end = end;
  _timer = std::move(timer);
  _routine = StartRoutine(Count());
}

// Ends the count without raising Reached. With no count running it changes nothing, since Count
// clears _routine itself when it finishes.
void CountdownLabel::Stop() {
  if (_routine) StopRoutine(_routine);
  _routine = nullptr;
}

// Negative time is shown as zero. The formatter gets its unit texts through the Localized
// callback.
void CountdownLabel::Show(double seconds) {
  platform::SetText(_label, ui::UIHelper::FormatTimer(std::max(0.0, seconds), 3,
                                                      [](std::string_view key) { return Localized(key); }));
}

generic::Steps CountdownLabel::Count() {
  while (true) {
    // With no timer the clock reads as the latest possible time, so the count ends on its first
    // pass and Reached is still raised.
    generic::DateTime now = _timer ? _timer() : generic::DateTime::MaxValue();
    if (now >= _end) {
      Show(0);
      // Cleared before the dispatch so that a handler calling Stop or Begin does not try to stop
      // the routine it is being called from.
      _routine = nullptr;
      Reached.Dispatch();
      co_return;
    }
    Show((_end - now).TotalSeconds());
    co_yield generic::Wait::Seconds(0.5f);
  }
}

void CountdownLabel::Describe(platform::Fields<CountdownLabel>& f) {
  f.Optional("_label", &CountdownLabel::_label);
}

// Refills a pooled tile, so everything the previous task left on it has to be set again here,
// including the marks that are now off.
void DailyTaskUIItem::SetData(const DailyTaskUIItemData& data, std::function<void(std::int32_t)> onClick) {
  _id = data.id;
  _onClick = std::move(onClick);
  // Kept apart from the label, so Text() answers even when no label is bound.
  _shownText = data.text;
  if (auto* icon = _icon.Get()) icon->SetSpriteName(data.icon);
  platform::SetText(_caption, data.caption);
  if (auto* label = _text.Get()) {
    label->SetText(data.text);
    // States other than Finalized and Unlooted share the normal colour.
    label->SetColor(data.state == QuestState::Finalized  ? _rewardedColor
                    : data.state == QuestState::Unlooted ? _completedColor
                                                         : _normalColor);
  }
  // The two marks exclude each other: Finalized shows the rewarded one, Unlooted the completed
  // one, and any other state shows neither.
  Show(_rewardedMark, data.state == QuestState::Finalized);
  Show(_completedMark, data.state == QuestState::Unlooted);
}

void DailyTaskUIItem::OnClick() {
  // Ids start at 1; a tile that has not been filled still has id 0 and ignores clicks.
  if (_id >= 1 && _onClick) _onClick(_id);
}

void DailyTaskUIItem::Describe(platform::Fields<DailyTaskUIItem>& f) {
  // The keys are plain strings, so renaming a member leaves them as they are. The colour keys have
  // no leading underscore, unlike the other fields.
  f.Optional("_icon", &DailyTaskUIItem::_icon)
      .Optional("_text", &DailyTaskUIItem::_text)
      .Optional("_caption", &DailyTaskUIItem::_caption)
      .Optional("_completedMark", &DailyTaskUIItem::_completedMark)
      .Optional("_rewardedMark", &DailyTaskUIItem::_rewardedMark)
      .Optional("normalColor", &DailyTaskUIItem::_normalColor)
      .Optional("completedColor", &DailyTaskUIItem::_completedColor)
      .Optional("rewardedColor", &DailyTaskUIItem::_rewardedColor)
      .Method("OnClick", &DailyTaskUIItem::OnClick);
}

void DailyTaskProgressUIItem::SetData(const DailyTaskProgressUIItemData& data) {
  // Only the horizontal place comes from the data and it is used unscaled, so the caller has to
  // work it out in the bar's own units.
  if (auto* rect = OwnerNode().GetComponent<platform::RectTransform>())
    rect->SetAnchoredPosition({data.position, -35});
  if (auto* mark = _mark.Get()) {
    // Undefined falls through to the in-progress colour along with InProgress.
    mark->SetColor(data.state == DailyTaskRewardState::Issued    ? _issuedColor
                   : data.state == DailyTaskRewardState::Reached ? _reachedColor
                                                                 : _inProgressColor);
  }
  platform::SetText(_score, generic::BigNumber::Grouped(data.score));
}

void DailyTaskProgressUIItem::Describe(platform::Fields<DailyTaskProgressUIItem>& f) {
  f.Optional("_mark", &DailyTaskProgressUIItem::_mark)
      .Optional("_score", &DailyTaskProgressUIItem::_score)
      .Optional("issuedColor", &DailyTaskProgressUIItem::_issuedColor)
      .Optional("reachedColor", &DailyTaskProgressUIItem::_reachedColor)
      .Optional("inProgressColor", &DailyTaskProgressUIItem::_inProgressColor);
}

// Fills the popup but does not open it; Toggle does that. Each call sets the visibility of all the
// optional parts, so nothing carries over from the task shown before.
void DailyTasksInfoPopup::UpdateData(const DailyTaskUIItemData& data, const std::string& progressText,
                                     const std::string& description, const std::string& scoreText,
                                     bool helpButtonVisible) {
  if (auto* icon = _icon.Get()) icon->SetSpriteName(data.icon);
  platform::SetText(_progressText, progressText);
  platform::SetText(_scoreText, scoreText);
  platform::SetText(_description, description);
  Show(_helpButton, helpButtonVisible);
  // A count of 0 or less means the task has no reward, which hides the reward root, the button and
  // the completed image.
  const bool hasReward = data.lootCount >= 1;
  Show(_rewardRoot, hasReward);
  if (auto* button = _rewardButton.Get()) {
    // For a task with a reward, the button is visible but disabled while Active, visible and
    // enabled when Unlooted, and hidden once Finalized.
    button->OwnerNode().SetActive(hasReward &&
                                  (data.state == QuestState::Active || data.state == QuestState::Unlooted));
    button->SetInteractable(data.state == QuestState::Unlooted);
  }
  if (hasReward)
    platform::SetText(_rewardValue, CountWithSprite(generic::Quad(data.lootCount), data.loot.get()));
  // The completed image needs a reward to take, whereas the rewarded image follows the state
  // alone.
  Show(_completedImage, hasReward && data.state == QuestState::Unlooted);
  Show(_rewardedImage, data.state == QuestState::Finalized);
}

void DailyTasksInfoPopup::Toggle(bool shown) { Show(_root, shown); }
bool DailyTasksInfoPopup::Shown() const { return Active(_root); }
// Stricter than its name: the button must also accept clicks, so a visible button on an Active
// task still gives false.
bool DailyTasksInfoPopup::RewardButtonShown() const {
  const platform::Button* button = _rewardButton.Get();
  return button && button->OwnerNode().ActiveSelf() && button->Interactable();
}
bool DailyTasksInfoPopup::HelpButtonShown() const { return Active(_helpButton); }

void DailyTasksInfoPopup::Describe(platform::Fields<DailyTasksInfoPopup>& f) {
  f.Optional("_root", &DailyTasksInfoPopup::_root)
      .Optional("_icon", &DailyTasksInfoPopup::_icon)
      .Optional("_progressText", &DailyTasksInfoPopup::_progressText)
      .Optional("_scoreText", &DailyTasksInfoPopup::_scoreText)
      .Optional("_description", &DailyTasksInfoPopup::_description)
      .Optional("_helpButton", &DailyTasksInfoPopup::_helpButton)
      .Optional("_rewardRoot", &DailyTasksInfoPopup::_rewardRoot)
      .Optional("_rewardValue", &DailyTasksInfoPopup::_rewardValue)
      .Optional("_rewardButton", &DailyTasksInfoPopup::_rewardButton)
      .Optional("_completedImage", &DailyTasksInfoPopup::_completedImage)
      .Optional("_rewardedImage", &DailyTasksInfoPopup::_rewardedImage)
      .Method("OnBackClick", &DailyTasksInfoPopup::OnBackClick)
      .Method("OnRewardClick", &DailyTasksInfoPopup::OnRewardClick)
      .Method("OnHelpClick", &DailyTasksInfoPopup::OnHelpClick);
}

// Builds the prize text and hands it to the other overload. Packs read sprite first, as in "sprite
// x 3"; other loot reads count first, as in "3 sprite".
void DailyTasksGotRewardPopup::Show(generic::Quad count, const config::ILootBaseEntry* entry,
                                    const std::string& title, bool isPacks) {
  std::string sprite = core::loot_popup::MakeTextSprite(entry);
  Show(title,
       isPacks ? sprite + " x " + generic::BigNumber::ShortenToString(count) : CountWithSprite(count, entry));
}

// The texts are set before the root is switched on, so the popup does not open with the last
// prize.
void DailyTasksGotRewardPopup::Show(const std::string& title, const std::string& text) {
  platform::SetText(_title, title);
  platform::SetText(_prize, text);
  Toggle(true);
}

void DailyTasksGotRewardPopup::Toggle(bool shown) { platform::SetActive(_root, shown); }
bool DailyTasksGotRewardPopup::Shown() const { return Active(_root); }
std::string DailyTasksGotRewardPopup::PrizeText() const {
  const platform::Label* label = _prize.Get();
  return label ? std::string(label->Text()) : std::string();
}

void DailyTasksGotRewardPopup::OnBackClick() {
  // Closed before the event goes out, so a handler that opens the popup again is not undone by
  // this call.
  Toggle(false);
  OnBackClicked.Dispatch();
}

void DailyTasksGotRewardPopup::Describe(platform::Fields<DailyTasksGotRewardPopup>& f) {
  f.Optional("_root", &DailyTasksGotRewardPopup::_root)
      .Optional("_title", &DailyTasksGotRewardPopup::_title)
      .Optional("_prize", &DailyTasksGotRewardPopup::_prize)
      .Method("OnBackClick", &DailyTasksGotRewardPopup::OnBackClick);
}

// The index is the row's place in the list passed to UpdateItems, and it is what a click on the
// pack button reports.
void DailyTasksRewardUIItem::SetData(const DailyTasksRewardUIItemData& data, std::size_t index,
                                     std::function<void(std::size_t)> onPack) {
  _index = index;
  _onPack = std::move(onPack);
  // A pack row names the pack through a localization tag and does not read the loot entry; other
  // rows show the count with the loot's sprite.
  std::string text = data.isPack ? localization::TagLocalization::ReplaceTags("@packbox@") + " x " +
                                       generic::BigNumber::ShortenToString(data.count)
                                 : CountWithSprite(generic::Quad(data.count), data.loot.get());
  platform::SetText(_text, text);
  platform::SetText(_score, generic::BigNumber::Grouped(data.score));
  if (auto* chest = _chest.Get()) chest->SetSpriteName(data.icon);
  Show(_packInfoButton, data.isPack);
  Show(_rewardedMark, data.state == DailyTaskRewardState::Issued);
}

void DailyTasksRewardUIItem::OnPackClick() {
  if (_onPack) _onPack(_index);
}

void DailyTasksRewardUIItem::Describe(platform::Fields<DailyTasksRewardUIItem>& f) {
  f.Optional("_text", &DailyTasksRewardUIItem::_text)
      .Optional("_score", &DailyTasksRewardUIItem::_score)
      .Optional("_chest", &DailyTasksRewardUIItem::_chest)
      .Optional("_packInfoButton", &DailyTasksRewardUIItem::_packInfoButton)
      .Optional("_rewardedMark", &DailyTasksRewardUIItem::_rewardedMark)
      .Method("OnPackClick", &DailyTasksRewardUIItem::OnPackClick);
}

// Rows are reused and never removed. After 5 items and then 3, five rows exist with the last two
// hidden; a later call with 6 creates just one more.
void DailyTasksRewardsPopup::UpdateItems(const std::vector<DailyTasksRewardUIItemData>& items) {
  platform::Node* parent = _itemsRoot.Get();
  // With no root to hold the rows nothing changes, and ItemsShown keeps its earlier value.
  if (!parent) return;
  while (_items.size() < items.size()) {
    platform::Node& node = _itemTemplate.Instantiate(parent);
    _items.emplace_back(node.GetComponent<DailyTasksRewardUIItem>());
  }
  // The row callbacks hold this Ref instead of a bare pointer and test it on each click, so they
  // do nothing once it yields no popup.
  generic::Ref<DailyTasksRewardsPopup> self(this);
  for (std::size_t i = 0; i < _items.size(); ++i) {
    auto* item = _items[i].Get();
    // An entry is empty when the template's node lacks the component. It keeps its slot, so the
    // index still matches the data.
    if (!item) continue;
    item->OwnerNode().SetActive(i < items.size());
    if (i < items.size()) {
      item->SetData(items[i], i, [self](std::size_t index) {
        if (auto* popup = self.Get()) popup->PackInfoButtonClicked.Dispatch(static_cast<std::int32_t>(index));
      });
    }
  }
  _shown = items.size();
}

void DailyTasksRewardsPopup::Toggle(bool shown) { Show(_root, shown); }
bool DailyTasksRewardsPopup::Shown() const { return Active(_root); }

void DailyTasksRewardsPopup::Describe(platform::Fields<DailyTasksRewardsPopup>& f) {
  f.Optional("_root", &DailyTasksRewardsPopup::_root)
      .Optional("_itemsRoot", &DailyTasksRewardsPopup::_itemsRoot)
      .Optional("_itemTemplate", &DailyTasksRewardsPopup::_itemTemplate)
      .Method("OnBackClick", &DailyTasksRewardsPopup::OnBackClick);
}

// Opens the popup and starts its countdown. Each Show should be paired with Hide, which stops the
// count and drops the subscription made here.
void DailyTasksCompletedPopup::Show(generic::DateTime expiresAt, std::int32_t price, ScreenTimer timer) {
  platform::SetText(_skipText, localization::TagLocalization::ReplaceTags("@bottle@") + " " +
                                   generic::BigNumber::Grouped(price));
  platform::SetActive(_root, true);
  if (auto* time = _time.Get()) {
    // Subscribed before the count begins, so an end that has already passed is reported too.
    time->Reached.Please(true, this, &DailyTasksCompletedPopup::OnCountdownReached);
    time->Begin(expiresAt, std::move(timer));
  }
}

// Undoes Show: once the count is stopped and the handler removed, a closed popup can no longer
// raise SkipWaitingButtonClicked through its countdown.
void DailyTasksCompletedPopup::Hide() {
  if (auto* time = _time.Get()) {
    time->Stop();
    time->Reached.Please(false, this, &DailyTasksCompletedPopup::OnCountdownReached);
  }
  platform::SetActive(_root, false);
}

bool DailyTasksCompletedPopup::Shown() const { return Active(_root); }

void DailyTasksCompletedPopup::OnExitClick() {
  // Hidden first, so handlers of ExitClicked already find Shown() false and the count stopped.
  Hide();
  ExitClicked.Dispatch();
}

void DailyTasksCompletedPopup::Describe(platform::Fields<DailyTasksCompletedPopup>& f) {
  f.Optional("_root", &DailyTasksCompletedPopup::_root)
      .Optional("_time", &DailyTasksCompletedPopup::_time)
      .Optional("_skipText", &DailyTasksCompletedPopup::_skipText)
      .Method("OnExitClick", &DailyTasksCompletedPopup::OnExitClick)
      .Method("OnSkipClick", &DailyTasksCompletedPopup::OnSkipClick);
}

// Works on the same pooling scheme as the rewards popup, but a click reports the task's id and not
// its place in the list.
void DailyTasksUIView::UpdateTasks(const std::vector<DailyTaskUIItemData>& tasks) {
  platform::Node* parent = _tasksRoot.Get();
  if (!parent) return;
  while (_tiles.size() < tasks.size()) {
    platform::Node& node = _taskTemplate.Instantiate(parent);
    _tiles.emplace_back(node.GetComponent<DailyTaskUIItem>());
  }
  generic::Ref<DailyTasksUIView> self(this);
  for (std::size_t i = 0; i < _tiles.size(); ++i) {
    auto* tile = _tiles[i].Get();
    if (!tile) continue;
    tile->OwnerNode().SetActive(i < tasks.size());
    if (i < tasks.size()) {
      tile->SetData(tasks[i], [self](std::int32_t id) {
        if (auto* view = self.Get()) view->TaskItemClicked.Dispatch(id);
      });
    }
  }
  // The pool may be larger than this, so ShownTiles needs the count to leave out the hidden tiles
  // at its end.
  _tilesShown = tasks.size();
}

// Markers take no clicks, so they need no callback. No count is stored either: MarkerPositions
// finds the ones in use by their active flag.
void DailyTasksUIView::UpdateScores(const std::vector<DailyTaskProgressUIItemData>& steps) {
  platform::Node* parent = _markersRoot.Get();
  if (!parent) return;
  while (_markers.size() < steps.size()) {
    platform::Node& node = _markerTemplate.Instantiate(parent);
    _markers.emplace_back(node.GetComponent<DailyTaskProgressUIItem>());
  }
  for (std::size_t i = 0; i < _markers.size(); ++i) {
    auto* marker = _markers[i].Get();
    if (!marker) continue;
    marker->OwnerNode().SetActive(i < steps.size());
    if (i < steps.size()) marker->SetData(steps[i]);
  }
}

// With 30 points of 120 the fill is 1 - 0.25 = 0.75, leaving a quarter of the bar uncovered.
// Points beyond the target clamp the fill to 0, while the caption still shows the real numbers.
// With a max of 0 the bar is scaled to BarPoints, so 30 points give 0.7.
void DailyTasksUIView::UpdateProgress(std::int32_t points, std::int32_t max, bool canIssue,
                                      const std::string& chestSprite) {
  // The fill image covers the part not yet earned.
  if (auto* fill = _barFill.Get())
    fill->SetFillAmount(std::clamp(1 - static_cast<float>(points) / BarScale(max), 0.0f, 1.0f));
  platform::SetText(_pointsText,
                    generic::BigNumber::Grouped(points) + "/" + generic::BigNumber::Grouped(max));
  if (auto* chest = _chest.Get()) chest->SetSpriteName(chestSprite);
  if (auto* graphic = _chestGraphic.Get())
    graphic->SetColor(canIssue ? generic::Color{1, 1, 1, 1} : generic::Color{0.5f, 0.5f, 0.5f, 1});
  // Exactly one of the two is shown: the glow when the reward can be taken, the info when it
  // cannot.
  Show(_chestGlow, canIssue);
  Show(_chestInfo, !canIssue);
  _canIssue = canIssue;
}

// Passes on a copy of the timer, so SetTimer has to come first; with none set the count ends at
// once.
void DailyTasksUIView::StartTimeLeft(generic::DateTime end) {
  if (auto* time = _timeLeft.Get()) time->Begin(end, _timer);
}

void DailyTasksUIView::SetPointsAreaShown(bool shown) { Show(_pointsArea, shown); }

// Gives 0 when the fill or its rect is missing, so a caller must be ready for a bar without width.
// Although const, it lays out the whole view again, which makes it a call to avoid in a loop.
float DailyTasksUIView::BarWidth() const {
  const platform::CanvasImage* fill = _barFill.Get();
  if (!fill) return 0;
  // The screen may have opened this frame: its layout is computed before the bar is measured.
  if (auto* root = OwnerNode().GetComponent<platform::RectTransform>())
    platform::LayoutRebuilder::ForceRebuildImmediate(*root);
  const auto* rect = fill->OwnerNode().GetComponent<platform::RectTransform>();
  return rect ? rect->Size().x : 0;
}

// The pointers belong to the pool's components, not to the caller. Empty entries are skipped, so
// there may be fewer tiles than tasks.
std::vector<DailyTaskUIItem*> DailyTasksUIView::ShownTiles() const {
  std::vector<DailyTaskUIItem*> shown;
  for (std::size_t i = 0; i < _tilesShown && i < _tiles.size(); ++i)
    if (auto* tile = _tiles[i].Get()) shown.push_back(tile);
  return shown;
}

// Turns the covered part back into the earned part: a fill of 0.75 gives 0.25. With no fill bound
// the answer is 0, not 1.
float DailyTasksUIView::BarEarned() const {
  const platform::CanvasImage* fill = _barFill.Get();
  return fill ? 1 - fill->FillAmount() : 0;
}

std::vector<float> DailyTasksUIView::MarkerPositions() const {
  std::vector<float> positions;
  for (const auto& ref : _markers) {
    const auto* marker = ref.Get();
    // Hidden markers still hold the position of an earlier update and must not be reported.
    if (!marker || !marker->OwnerNode().ActiveSelf()) continue;
    if (const auto* rect = marker->OwnerNode().GetComponent<platform::RectTransform>())
      positions.push_back(rect->AnchoredPosition().x);
  }
  return positions;
}

std::string DailyTasksUIView::PointsText() const {
  const platform::Label* label = _pointsText.Get();
  return label ? std::string(label->Text()) : std::string();
}

// Closing the view stops the time left. Opening does not restart it, so StartTimeLeft has to be
// called each time the view opens.
void DailyTasksUIView::OnToggle(bool isActive) {
  InteractableView::OnToggle(isActive);
  if (!isActive)
    if (auto* time = _timeLeft.Get()) time->Stop();
}

void DailyTasksUIView::Describe(platform::Fields<DailyTasksUIView>& f) {
  f.Optional("_taskTemplate", &DailyTasksUIView::_taskTemplate)
      .Optional("_markerTemplate", &DailyTasksUIView::_markerTemplate)
      .Optional("_tasksRoot", &DailyTasksUIView::_tasksRoot)
      .Optional("_markersRoot", &DailyTasksUIView::_markersRoot)
      .Optional("_pointsArea", &DailyTasksUIView::_pointsArea)
      .Optional("_barFill", &DailyTasksUIView::_barFill)
      .Optional("_pointsText", &DailyTasksUIView::_pointsText)
      .Optional("_timeLeft", &DailyTasksUIView::_timeLeft)
      .Optional("_chest", &DailyTasksUIView::_chest)
      .Optional("_chestGraphic", &DailyTasksUIView::_chestGraphic)
      .Optional("_chestGlow", &DailyTasksUIView::_chestGlow)
      .Optional("_chestInfo", &DailyTasksUIView::_chestInfo)
      .Optional("_info", &DailyTasksUIView::_info)
      .Optional("_gotReward", &DailyTasksUIView::_gotReward)
      .Optional("_rewards", &DailyTasksUIView::_rewards)
      .Optional("_completed", &DailyTasksUIView::_completed)
      .Method("OnBackClick", &DailyTasksUIView::OnBackClick)
      .Method("OnRewardClick", &DailyTasksUIView::OnRewardClick);
}

}  // namespace orvik::features::quests
