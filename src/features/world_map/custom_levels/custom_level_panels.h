// The panels of the custom-level popup, one shown at a time: the daily boss with its header, a simple
// entrance or exit, the level-pack list and its rows, a timed cave's entrance and an info sign. Each
// shows what it is given and reports its buttons as events.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "features/world_map/custom_levels/custom_level_popup_args.h"
#include "generic/events/enevt.h"
#include "generic/lifetime/ref.h"
#include "platform/render/color.h"
#include "platform/scene/component.h"
#include "platform/templates/template_ref.h"
#include "platform/widgets/recycling_list.h"

namespace orvik::config {
// A declaration is enough here: std::shared_ptr accepts an incomplete type as long as this header
// does not create or dereference the entry.
struct HeroConfigEntry;
}

namespace orvik::gui {
class ImageBind;
}

namespace orvik::platform {
class Button;
class CanvasImage;
class Label;
class Node;
template <class T>
class Fields;
}  // namespace orvik::platform

namespace orvik::features::world_map {

// A panel is shown exactly while its node is active.
class CustomLevelPanel : public platform::Component {
 public:
  bool IsActive() const;
  // The popup first turns all its panels off through this and then turns on the one that its
  // arguments choose, so a panel must be ready to be hidden without having been shown.
  void SetActive(bool active);
};

// The top of the boss panel: hit points, the time left while the boss runs, the chance, the avatar,
// the name and the danger.
class CustomLevelBossHeader final : public platform::Component {
 public:
  generic::Ref<platform::CanvasImage> _hpBar;
  generic::Ref<platform::Label> _hpText, _timeText, _chanceText, _nameText, _dangerText;
  generic::Ref<platform::Node> _timeRoot, _chanceRoot;
  generic::Ref<gui::ImageBind> _avatar;

  // Runs again for each showing that needs a timer, since OnDisable throws the timer function
  // away.
  void Setup(const model::DailyBossInfo& boss, const std::string& victoryChance, BossTimerFunc timerFunc);
  static std::string GetDangerText(std::int32_t dangerValue);
  void Update(const platform::FrameTime& time) override;
  // Dropping the function also frees what it captured. A header that is disabled and enabled again
  // has no timer until the next Setup, so any hiding has to come before Setup and not after it.
  void OnDisable() override { _timerFunc = {}; }
  static void Describe(platform::Fields<CustomLevelBossHeader>& f);

 private:
  void ShowTime();
  // Empty before Setup and after OnDisable. Calling an empty std::function throws
  // std::bad_function_call, so a call needs a test first.
  BossTimerFunc _timerFunc;
};

// The popup calls one of the four SetBoss methods for a showing: one of the two entrances on
// entering, one of the two exits on leaving. The panel holds no button actions itself; presses
// leave it as events.
class CustomLevelUIPopupBoss final : public CustomLevelPanel {
 public:
  // Matches the five group fields below; with the rule that index i serves i + 1 heroes, three
  // lost heroes use index 2. A sixth group needs a new field, a higher limit and an index that
  // Group can resolve.
  static constexpr std::size_t MaxGroups = 5;

  generic::Ref<platform::Node> _activeRoot, _waitingRoot, _failedRoot, _completedRoot, _lostHeroesRoot,
      _noHeroesRoot;
  generic::Ref<CustomLevelBossHeader> _activeHeader, _waitingHeader, _completedHeader;
  generic::Ref<platform::Button> _okButton, _okButton2, _backButton, _backButton2, _backButton3, _buyButton,
      _entranceButton, _waitingButton;
  generic::Ref<platform::Label> _waitingTitle, _waitingDescription, _failedTitle, _failedMessage,
      _singleHeroText;
  // The hero groups by number of lost heroes (the group at i for i + 1 heroes), each with its avatars.
  generic::Ref<platform::Node> _group1, _group2, _group3, _group4, _group5;

  // The popup answers OnOk by running an action and closing, and OnBack by closing alone. After
  // OnBuy the panel is still on screen, so what it shows must remain valid.
  generic::Enevt<> OnOk, OnBack, OnBuy;

  void Awake() override;
  // Chosen when the boss is already purchased or started, or when it costs nothing.
  void SetBossEntranceActive(const model::DailyBossInfo& boss, const std::string& victoryChance,
                             BossTimerFunc timerFunc);
  // Chosen when the boss is neither purchased nor started and its cost is above zero.
  void SetBossEntranceWaitingOrClosed(const model::DailyBossInfo& boss, const std::string& victoryChance,
                                      BossTimerFunc timerFunc);
  void SetBossExitCompleted(const model::DailyBossInfo& boss);
  // The popup passes the address of the vector held inside its arguments, so the list is borrowed
  // and lives no longer than they do. An empty list is possible and still means a defeat.
  void SetBossExitFailed(const model::DailyBossInfo& boss,
                         const std::vector<std::shared_ptr<const config::HeroConfigEntry>>* lostHeroes);
  void Update(const platform::FrameTime& time) override;
  static void Describe(platform::Fields<CustomLevelUIPopupBoss>& f);

  bool EntranceActive() const { return _entranceActive; }

 private:
  // The Raise methods only pass the press on. Closing and running the action belong to the popup's
  // subscribed handlers, so adding either here would make it happen twice.
  void RaiseOk() { OnOk.Invoke(); }
  void RaiseBack() { OnBack.Invoke(); }
  void RaiseBuy() { OnBuy.Invoke(); }
  void ShowOnly(const generic::Ref<platform::Node>& part);
  platform::Node* Group(std::size_t index) const;
  BossTimerFunc _timerFunc;
  bool _entranceActive = false;
};

// Entrance and exit have separate widgets under separate roots. The cancel side reports through
// OnBack, which makes the popup close without running an action.
class CustomLevelUIPopupSimple final : public CustomLevelPanel {
 public:
  generic::Ref<platform::Node> _entranceRoot, _exitRoot;
  generic::Ref<gui::ImageBind> _entranceHeader, _entranceIcon, _exitHeader, _exitIcon;
  generic::Ref<platform::Label> _entranceTitle, _entranceBody, _exitTitle, _exitBody;
  generic::Ref<platform::Button> _enterButton, _cancelButton, _exitButton;

  generic::Enevt<> OnOk, OnBack;

  void Awake() override;
  // All four parameters are strings, so a swapped pair still compiles. The order is header sprite,
  // title, body, icon, the same as in SetExit but not as in the timer panel.
  void SetEntrance(const std::string& headerImageSpriteName, const std::string& headerLoc,
                   const std::string& bodyLoc, const std::string& icon);
  void SetExit(const std::string& headerImageSpriteName, const std::string& headerLoc,
               const std::string& bodyLoc, const std::string& icon);
  static void Describe(platform::Fields<CustomLevelUIPopupSimple>& f);

 private:
  void RaiseOk() { OnOk.Invoke(); }
  void RaiseBack() { OnBack.Invoke(); }
};

// One row of the level-pack list.
class LevelPackUIItem final : public platform::RecyclingCell {
 public:
  generic::Ref<gui::ImageBind> _image, _progressImage;
  generic::Ref<platform::CanvasImage> _frame;
  generic::Ref<platform::Label> _title;
  generic::Ref<platform::Button> _button;
  generic::Ref<platform::Node> _completed;
  platform::Color _currentColor{0.94F, 0.79F, 0.47F, 1}, _normalColor{0.66F, 0.52F, 0.29F, 1},
      _disabledColor{0.35F, 0.32F, 0.38F, 1};

  void Awake() override;
  // A recycled cell serves different packs in turn, so whatever one pack sets here has to be
  // overwritten for the next, including the id and the handler. The handler comes by value, which
  // lets each row own its copy.
  void SetData(const model::LevelPackInfo& data, std::function<void(std::int32_t)> buttonClicked);
  std::int32_t PackId() const { return _packId; }
  static void Describe(platform::Fields<LevelPackUIItem>& f);

 private:
  void OnClick();
  std::int32_t _packId = 0;
  std::function<void(std::int32_t)> _handler;
};

// The panel is the list's data source as well as its frame: SetEntrance receives the packs, and
// the list asks back for the count, the sizes and the cells through the three overrides.
class CustomLevelUIPopupLevelPack final : public CustomLevelPanel, public platform::IRecyclingListSource {
 public:
  static constexpr float ItemHeight = 160;

  generic::Ref<platform::RecyclingList> _list;
  platform::TemplateRef _itemTemplate;
  generic::Ref<platform::Button> _backButton;

  generic::Enevt<> OnBack;

  void Awake() override;
  // The pointer is borrowed from the popup's arguments, while the click handler is passed by
  // value. A row click goes to that handler directly; only the back button has an event.
  void SetEntrance(const std::vector<model::LevelPackInfo>* infos,
                   std::function<void(std::int32_t)> onItemClick, bool scrollEnabled,
                   std::int32_t initialLevelPackID);
  int NumberOfCells(platform::RecyclingList& list) override;
  float CellSize(platform::RecyclingList& list, int index) override;
  platform::RecyclingCell& CellAt(platform::RecyclingList& list, int index) override;
  static void Describe(platform::Fields<CustomLevelUIPopupLevelPack>& f);

 private:
  void RaiseBack() { OnBack.Invoke(); }
  // Held by value so that cells can be built after SetEntrance returns, without relying on the
  // caller's vector.
  std::vector<model::LevelPackInfo> _infos;
  std::function<void(std::int32_t)> _handler;
};

// Its way out is OnCancel and not OnBack: the popup runs the cancel action for it before closing,
// which it does not do for the back events of the other panels.
class CustomLevelUIPopupTimer final : public CustomLevelPanel {
 public:
  generic::Ref<gui::ImageBind> _topIcon, _currencyIcon;
  generic::Ref<platform::Label> _title, _description, _timerText;
  generic::Ref<platform::Button> _enterButton, _backButton;

  generic::Enevt<> OnOk, OnCancel;

  void Awake() override;
  // The title and the description come before the top icon here, and the currency icon stands
  // between the timer and the price.
  void SetEntrance(const std::string& title, const std::string& description, const std::string& topIcon,
                   float timer, const std::string& currencyIcon, double price,
                   std::function<bool()> canEnterFunc);
  void Update(const platform::FrameTime& time) override;
  static void Describe(platform::Fields<CustomLevelUIPopupTimer>& f);

 private:
  void RaiseOk() { OnOk.Invoke(); }
  void RaiseCancel() { OnCancel.Invoke(); }
  // The arguments leave this check empty by default, so it too needs a test before a call.
  std::function<bool()> _canEnter;
};

class CustomLevelUIPopupInfo final : public CustomLevelPanel {
 public:
  generic::Ref<platform::Label> _text;
  generic::Ref<gui::ImageBind> _icon;
  generic::Ref<platform::Button> _button;

  // The arguments that ForInfo builds carry no OK action, so a press on such a sign just closes
  // the popup.
  generic::Enevt<> OnOk;

  void Awake() override;
  void Show(const std::string& info, const std::string& icon);
  static void Describe(platform::Fields<CustomLevelUIPopupInfo>& f);

 private:
  void RaiseOk() { OnOk.Invoke(); }
};

}  // namespace orvik::features::world_map
