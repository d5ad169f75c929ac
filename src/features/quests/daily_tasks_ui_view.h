// The daily tasks screen: the cycle's task tiles, the points bar with its step markers and chest, the
// time left, and its four popups (a task's details, a reward taken, the steps' rewards, and the wait
// for the next cycle once everything is taken).
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "config/enumerations/enumerations.h"
#include "config/loot/loot_base.h"
#include "generic/events/enevt.h"
#include "generic/lifetime/ref.h"
#include "generic/numbers/quad.h"
#include "generic/routines/steps.h"
#include "generic/time/date_time.h"
#include "model/quests/quest_data.h"
#include "platform/templates/template_ref.h"
#include "ui/screens/base_view.h"

namespace orvik::gui {
// Declared only, as the Refs below need just the name; code that uses the parts includes their
// full headers.
class ImageBind;
}

namespace orvik::platform {
class Button;
class CanvasImage;
class Graphic;
class Label;
class Node;
template <class T>
class Fields;
}  // namespace orvik::platform

namespace orvik::features::quests {

// Undefined is the default of the data structs and is drawn on a marker like InProgress. Issued is
// the state that puts the rewarded mark on a row.
ORVIK_ENUM(DailyTaskRewardState, std::int32_t, Undefined = 0, InProgress = 1, Reached = 2, Issued = 3)

// One task tile.
struct DailyTaskUIItemData {
  // Must be 1 or more for the tile to react to clicks.
  std::int32_t id = 0;
  // Decides the tile's colour and marks, and whether the info popup's reward button can be
  // pressed.
  model::QuestState state = model::QuestState::Active;
  std::string icon;
  // Coloured by state on the tile, and returned by DailyTaskUIItem::Text().
  std::string text;
  // What the task asks, in the player's words ("Slay 100 monsters"), over its progress.
  std::string caption;
  // Shared, so the entry stays alive as long as this struct; read only when lootCount is at least
  // 1.
  std::shared_ptr<const config::ILootBaseEntry> loot;
  // Below 1 means no reward, and the info popup then hides its reward parts.
  std::int64_t lootCount = 0;
  config::QuestGroup group = config::QuestGroup::Special;
  config::QuestType type = config::QuestType::Undefined;
};

// One step marker on the points bar.
struct DailyTaskProgressUIItemData {
  std::int32_t score = 0;
  DailyTaskRewardState state = DailyTaskRewardState::Undefined;
  // The marker's horizontal anchored position, already scaled to the bar by whoever fills the
  // struct.
  float position = 0;
};

// One row of the steps' rewards.
struct DailyTasksRewardUIItemData {
  std::int32_t score = 0;
  DailyTaskRewardState state = DailyTaskRewardState::Undefined;
  std::shared_ptr<const config::ILootBaseEntry> loot;
  // Picks the "x count" wording and shows the pack info button.
  bool isPack = false;
  // The number of packs when isPack is set, otherwise the amount of the loot.
  std::int64_t count = 0;
  std::string icon;
};

// The time a screen's countdown reads, none when it has no clock.
using ScreenTimer = std::function<generic::DateTime()>;

// Seconds from the timer's reading to the end, 0 once it has come; counts down every half second.
class CountdownLabel final : public platform::Component {
 public:
  // Raised once when the count reaches zero.
  generic::Enevt<> Reached;

  // Replaces a count that is already running. The timer is kept by value, so changing the caller's
  // timer later does not affect this count.
  void Begin(generic::DateTime end, ScreenTimer timer);
  // Ends the count silently: the label keeps its last text and Reached is not raised.
  void Stop();
  static void Describe(platform::Fields<CountdownLabel>& f);

 private:
  generic::Steps Count();
  void Show(double seconds);

  generic::Ref<platform::Label> _label;
  generic::DateTime _end;
  ScreenTimer _timer;
  // Set while a count runs and null otherwise; both Stop and the end of Count reset it.
  std::shared_ptr<generic::IRoutine> _routine;
};

// A pooled tile: the same object stands for different tasks over time, so Id() and Text() describe
// only the latest SetData.
class DailyTaskUIItem final : public platform::Component {
 public:
  void SetData(const DailyTaskUIItemData& data, std::function<void(std::int32_t)> onClick);
  // 0 until the first SetData.
  std::int32_t Id() const { return _id; }
  const std::string& Text() const { return _shownText; }
  void OnClick();
  static void Describe(platform::Fields<DailyTaskUIItem>& f);

 private:
  generic::Ref<gui::ImageBind> _icon;
  generic::Ref<platform::Label> _text;
  generic::Ref<platform::Label> _caption;
  generic::Ref<platform::Node> _completedMark;
  generic::Ref<platform::Node> _rewardedMark;
  // Defaults that the template can replace through the keys in Describe. The completed and
  // rewarded colours equal the reached and issued ones of the step markers, so a change to one set
  // may call for the other.
  platform::Color _normalColor{0.91f, 0.87f, 0.81f, 1};
  platform::Color _completedColor{0.55f, 0.9f, 0.45f, 1};
  platform::Color _rewardedColor{0.9f, 0.75f, 0.48f, 1};
  std::int32_t _id = 0;
  std::string _shownText;
  std::function<void(std::int32_t)> _onClick;
};

// A pooled marker with no state of its own beyond its bound parts; each SetData overwrites its
// place, colour and score.
class DailyTaskProgressUIItem final : public platform::Component {
 public:
  void SetData(const DailyTaskProgressUIItemData& data);
  static void Describe(platform::Fields<DailyTaskProgressUIItem>& f);

 private:
  generic::Ref<platform::Graphic> _mark;
  generic::Ref<platform::Label> _score;
  platform::Color _issuedColor{0.9f, 0.75f, 0.48f, 1};
  platform::Color _reachedColor{0.55f, 0.9f, 0.45f, 1};
  platform::Color _inProgressColor{0.45f, 0.42f, 0.5f, 1};
};

// Its buttons only raise events. Unlike the other popups it does not close itself on back, so the
// listener has to call Toggle(false).
class DailyTasksInfoPopup final : public platform::Component {
 public:
  generic::Enevt<> BackButtonClicked;
  generic::Enevt<> RewardButtonClicked;
  generic::Enevt<> HelpButtonClicked;

  void UpdateData(const DailyTaskUIItemData& data, const std::string& progressText,
                  const std::string& description, const std::string& scoreText, bool helpButtonVisible);
  void Toggle(bool shown);
  bool Shown() const;
  // True only when the button is both visible and enabled, that is when a reward is waiting to be
  // taken.
  bool RewardButtonShown() const;
  bool HelpButtonShown() const;
  void OnBackClick() { BackButtonClicked.Dispatch(); }
  void OnRewardClick() { RewardButtonClicked.Dispatch(); }
  void OnHelpClick() { HelpButtonClicked.Dispatch(); }
  static void Describe(platform::Fields<DailyTasksInfoPopup>& f);

 private:
  generic::Ref<platform::Node> _root;
  generic::Ref<gui::ImageBind> _icon;
  generic::Ref<platform::Label> _progressText;
  generic::Ref<platform::Label> _scoreText;
  generic::Ref<platform::Label> _description;
  generic::Ref<platform::Node> _helpButton;
  generic::Ref<platform::Node> _rewardRoot;
  generic::Ref<platform::Label> _rewardValue;
  generic::Ref<platform::Button> _rewardButton;
  generic::Ref<platform::Node> _completedImage;
  generic::Ref<platform::Node> _rewardedImage;
};

// Closes itself on back and then raises OnBackClicked, so the listener need not hide it.
class DailyTasksGotRewardPopup final : public platform::Component {
 public:
  generic::Enevt<> OnBackClicked;

  // The entry is used only during the call to build the text and is not stored here.
  void Show(generic::Quad count, const config::ILootBaseEntry* entry, const std::string& title, bool isPacks);
  void Show(const std::string& title, const std::string& text);
  // Toggle(true) reopens the popup with the texts it already has.
  void Toggle(bool shown);
  bool Shown() const;
  // Read back from the label, so it is empty when no label is bound.
  std::string PrizeText() const;
  void OnBackClick();
  static void Describe(platform::Fields<DailyTasksGotRewardPopup>& f);

 private:
  generic::Ref<platform::Node> _root;
  generic::Ref<platform::Label> _title;
  generic::Ref<platform::Label> _prize;
};

// A pooled row that knows its place in the list but not the popup; a click reaches the popup
// through the callback given to SetData.
class DailyTasksRewardUIItem final : public platform::Component {
 public:
  void SetData(const DailyTasksRewardUIItemData& data, std::size_t index,
               std::function<void(std::size_t)> onPack);
  void OnPackClick();
  static void Describe(platform::Fields<DailyTasksRewardUIItem>& f);

 private:
  generic::Ref<platform::Label> _text;
  generic::Ref<platform::Label> _score;
  generic::Ref<gui::ImageBind> _chest;
  generic::Ref<platform::Node> _packInfoButton;
  generic::Ref<platform::Node> _rewardedMark;
  std::size_t _index = 0;
  std::function<void(std::size_t)> _onPack;
};

class DailyTasksRewardsPopup final : public platform::Component {
 public:
  // Carries the row's zero-based place in the last list given to UpdateItems, so the listener must
  // look it up in that same list.
  generic::Enevt<std::int32_t> PackInfoButtonClicked;

  void UpdateItems(const std::vector<DailyTasksRewardUIItemData>& items);
  void Toggle(bool shown);
  bool Shown() const;
  // The size of the last list applied, not the size of the pool.
  std::size_t ItemsShown() const { return _shown; }
  // Closes without raising an event, so nothing outside is told of it.
  void OnBackClick() { Toggle(false); }
  static void Describe(platform::Fields<DailyTasksRewardsPopup>& f);

 private:
  generic::Ref<platform::Node> _root;
  generic::Ref<platform::Node> _itemsRoot;
  platform::TemplateRef _itemTemplate;
  std::vector<generic::Ref<DailyTasksRewardUIItem>> _items;
  std::size_t _shown = 0;
};

// Show and Hide come as a pair around the countdown's subscription. Leaving through OnExitClick
// runs Hide as well, whereas a skip leaves the popup open until its listener hides it.
class DailyTasksCompletedPopup final : public platform::Component {
 public:
  generic::Enevt<> ExitClicked;
  generic::Enevt<> SkipWaitingButtonClicked;

  // The price is only displayed; the popup neither checks nor charges it.
  void Show(generic::DateTime expiresAt, std::int32_t price, ScreenTimer timer);
  void Hide();
  bool Shown() const;
  void OnExitClick();
  void OnSkipClick() { SkipWaitingButtonClicked.Dispatch(); }
  static void Describe(platform::Fields<DailyTasksCompletedPopup>& f);

 private:
  // The end of the wait goes out through the same event as a click on skip. The event has no
  // argument, so listeners cannot tell the two apart from it.
  void OnCountdownReached() { SkipWaitingButtonClicked.Dispatch(); }

  generic::Ref<platform::Node> _root;
  generic::Ref<CountdownLabel> _time;
  generic::Ref<platform::Label> _skipText;
};

// The front of the screen for its owner: SetTimer comes first, then the Update calls and
// StartTimeLeft. The popups are reached through the accessors and are filled and opened
// separately.
class DailyTasksUIView final : public ui::InteractableView {
 public:
  // A full bar is the day's target, the points that its caption counts to; a hundred points when the
  // day has no target, so that a bar is never drawn on a scale of nothing.
  static constexpr float BarPoints = 100;
  // The result is above zero for any target, which UpdateProgress relies on when dividing: 150
  // gives 150, while 0 and -5 both give 100.
  static float BarScale(std::int32_t target) { return target > 0 ? static_cast<float>(target) : BarPoints; }

  generic::Enevt<> BackButtonClicked;
  generic::Enevt<std::int32_t> TaskItemClicked;
  generic::Enevt<> RewardButtonClicked;

  // Affects only counts started afterwards, as a running one keeps its own copy.
  void SetTimer(ScreenTimer timer) { _timer = std::move(timer); }
  const ScreenTimer& Timer() const { return _timer; }
  void UpdateTasks(const std::vector<DailyTaskUIItemData>& tasks);
  void UpdateScores(const std::vector<DailyTaskProgressUIItemData>& steps);
  void UpdateProgress(std::int32_t points, std::int32_t max, bool canIssue, const std::string& chestSprite);
  void StartTimeLeft(generic::DateTime end);
  void SetPointsAreaShown(bool shown);
  float BarWidth() const;

  // This and the next three accessors give null when the template binds no such popup, so test the
  // result before use.
  DailyTasksInfoPopup* Info() const { return _info.Get(); }
  DailyTasksGotRewardPopup* GotReward() const { return _gotReward.Get(); }
  DailyTasksRewardsPopup* Rewards() const { return _rewards.Get(); }
  DailyTasksCompletedPopup* Completed() const { return _completed.Get(); }
  std::vector<DailyTaskUIItem*> ShownTiles() const;
  std::string PointsText() const;
  // The flag from the last UpdateProgress, kept here so that it holds even when no glow is bound.
  bool CanIssueShown() const { return _canIssue; }
  // The part of the bar drawn as earned, from 0 to 1.
  float BarEarned() const;
  // Positions of the visible markers in the order of the steps, read from their rects.
  std::vector<float> MarkerPositions() const;

  void OnBackClick() { BackButtonClicked.Dispatch(); }
  void OnRewardClick() { RewardButtonClicked.Dispatch(); }
  static void Describe(platform::Fields<DailyTasksUIView>& f);

 protected:
  void OnToggle(bool isActive) override;

 private:
  platform::TemplateRef _taskTemplate;
  platform::TemplateRef _markerTemplate;
  generic::Ref<platform::Node> _tasksRoot;
  generic::Ref<platform::Node> _markersRoot;
  generic::Ref<platform::Node> _pointsArea;
  generic::Ref<platform::CanvasImage> _barFill;
  generic::Ref<platform::Label> _pointsText;
  generic::Ref<CountdownLabel> _timeLeft;
  generic::Ref<gui::ImageBind> _chest;
  generic::Ref<platform::Graphic> _chestGraphic;
  generic::Ref<platform::Node> _chestGlow;
  generic::Ref<platform::Node> _chestInfo;
  generic::Ref<DailyTasksInfoPopup> _info;
  generic::Ref<DailyTasksGotRewardPopup> _gotReward;
  generic::Ref<DailyTasksRewardsPopup> _rewards;
  generic::Ref<DailyTasksCompletedPopup> _completed;
  // Pools that grow and never shrink. An entry may be an empty Ref, and its place matches the
  // place in the data.
  std::vector<generic::Ref<DailyTaskUIItem>> _tiles;
  std::vector<generic::Ref<DailyTaskProgressUIItem>> _markers;
  // How many tiles from the start of the pool are in use.
  std::size_t _tilesShown = 0;
  bool _canIssue = false;
  ScreenTimer _timer;
};

}  // namespace orvik::features::quests
