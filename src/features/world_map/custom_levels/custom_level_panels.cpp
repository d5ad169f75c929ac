/*
 * Fills the panels of the custom-level popup: the boss in its four states, a simple entrance and
 * exit, the level-pack list, the timed entrance and the info sign. Buttons are wired once in
 * Awake, and a later Set or Show call supplies the content. Values that change over time come from
 * functions handed in with that content, which the panels call again on every Update. The widget
 * fields are registered as optional, so the code tests a reference before using the widget
 * directly.
 */
#include "features/world_map/custom_levels/custom_level_panels.h"

#include <algorithm>

#include <fmt/format.h>

#include "config/abilities/ability_entries.h"
#include "config/heroes/hero_entries.h"
#include "config/levels/daily_boss_entry.h"
#include "generic/numbers/big_number.h"
#include "gui/sprites/image_bind.h"
#include "gui/widgets/display_formats.h"
#include "localization/localization.h"
#include "localization/tag_localization.h"
#include "platform/canvas/image_graphic.h"
#include "platform/canvas/label.h"
#include "platform/frame/frame_time.h"
#include "platform/scene/node.h"
#include "platform/templates/fields.h"
#include "platform/widgets/bound_parts.h"
#include "platform/widgets/button.h"
#include "platform/widgets/scroll_rect.h"

namespace orvik::features::world_map {

using platform::SetText;

namespace {

const std::string& Text(std::string_view key) { return localization::Localization::Shared().Get(key); }

// The pattern comes from the localization and is known only at run time, so a malformed
// translation throws here. The raw text is then shown instead of letting the error escape into the
// UI.
std::string Format(std::string_view key, const std::string& arg) {
  try {
    return fmt::format(fmt::runtime(Text(key)), arg);
  } catch (const fmt::format_error&) {
    return Text(key);
  }
}

void SetSprite(const generic::Ref<gui::ImageBind>& image, const std::string& name) {
  if (gui::ImageBind* bind = image.Get()) bind->SetSpriteName(name);
}

// Anything up to a millisecond, negative times included, is shown as zero: -3.2 becomes 0.0, while
// 0.5 goes to the formatter unchanged.
std::string LetteredTime(double seconds) {
  return gui::timer_extensions::FormatTimer(seconds <= 0.001 ? 0.0 : seconds, true, false,
                                            [](std::string_view key) { return Text(key); });
}

}  // namespace

bool CustomLevelPanel::IsActive() const { return OwnerNode().ActiveSelf(); }
void CustomLevelPanel::SetActive(bool active) { OwnerNode().SetActive(active); }

// The boss header.

void CustomLevelBossHeader::Setup(const model::DailyBossInfo& boss, const std::string& victoryChance,
                                  BossTimerFunc timerFunc) {
  generic::Quad hp = generic::Quad::Zero;
  if (platform::CanvasImage* bar = _hpBar.Get()) {
    bar->SetFillAmount(1);
    if (boss.Entry) hp = boss.Entry->BossHP;
  }
  SetText(_hpText, generic::BigNumber::ShortenToString(hp, false));
  // The time block is visible only while the boss is in the Started state, although its text is
  // filled in every state.
  platform::SetActive(_timeRoot, boss.Data.State == model::DailyBossData::Satte::Started);
  _timerFunc = std::move(timerFunc);
  // Writes the time at once instead of waiting for the next Update. With no function this clears
  // the text left by an earlier boss.
  ShowTime();
  SetText(_nameText, boss.Mob ? Text(boss.Mob->NameID) : std::string());
  if (gui::ImageBind* avatar = _avatar.Get(); avatar && boss.Entry) avatar->SetSpriteName(boss.Entry->IconID);
  SetText(_chanceText, victoryChance);
  // An empty chance string is the caller's way of leaving the chance out, so its whole block is
  // hidden.
  platform::SetActive(_chanceRoot, !victoryChance.empty());
  // With no boss entry the power counts as 0, which reads as low danger.
  SetText(_dangerText, GetDangerText(boss.Entry ? boss.Entry->BossPower : 0));
}

// Powers 0 and 1 are low, 2 and 3 average, and every other value falls through to high, so 3 is
// still average and 4 is high.
std::string CustomLevelBossHeader::GetDangerText(std::int32_t dangerValue) {
  if (dangerValue == 0 || dangerValue == 1) return Text("MAP_BOSS_ENTER_DANGER_LOW");
  if (dangerValue == 2 || dangerValue == 3) return Text("MAP_BOSS_ENTER_DANGER_AVERAGE");
  return Text("MAP_BOSS_ENTER_DANGER_HIGH");
}

void CustomLevelBossHeader::ShowTime() {
  // The function returns a pair whose first part is the seconds left; the second, a price, is used
  // by the boss panel.
  SetText(_timeText, _timerFunc ? LetteredTime(_timerFunc().first) : std::string());
}

void CustomLevelBossHeader::Update(const platform::FrameTime&) {
  if (_timerFunc) ShowTime();
}

void CustomLevelBossHeader::Describe(platform::Fields<CustomLevelBossHeader>& f) {
  using P = CustomLevelBossHeader;
  f.Optional("_hpBar", &P::_hpBar)
      .Optional("_hpText", &P::_hpText)
      .Optional("_timeRoot", &P::_timeRoot)
      .Optional("_timeText", &P::_timeText)
      .Optional("_chanceText", &P::_chanceText)
      .Optional("_chanceRoot", &P::_chanceRoot)
      .Optional("_avatar", &P::_avatar)
      .Optional("_nameText", &P::_nameText)
      .Optional("_dangerText", &P::_dangerText);
}

// The boss panel.

void CustomLevelUIPopupBoss::Awake() {
  // The panel's states have buttons of their own, but all ok buttons raise one event and all back
  // buttons another, so listeners need not know which was pressed.
  for (auto* ok : {&_okButton, &_okButton2})
    platform::WireClick(*ok, true, this, &CustomLevelUIPopupBoss::RaiseOk);
  for (auto* back : {&_backButton, &_backButton2, &_backButton3})
    platform::WireClick(*back, true, this, &CustomLevelUIPopupBoss::RaiseBack);
  platform::WireClick(_buyButton, true, this, &CustomLevelUIPopupBoss::RaiseBuy);
  // Entering counts as an ok, whereas the waiting button, whose caption carries a price, counts as
  // a purchase.
  platform::WireClick(_entranceButton, true, this, &CustomLevelUIPopupBoss::RaiseOk);
  platform::WireClick(_waitingButton, true, this, &CustomLevelUIPopupBoss::RaiseBuy);
}

// The part is recognised by its address, so the argument must be one of the four root members
// itself. A copy of the reference would match none of them and hide them all.
void CustomLevelUIPopupBoss::ShowOnly(const generic::Ref<platform::Node>& part) {
  for (const auto* root : {&_activeRoot, &_waitingRoot, &_failedRoot, &_completedRoot})
    platform::SetActive(*root, root == &part);
}

// Index 0 is the group for one hero, index 4 the group for five. MaxGroups must not exceed the
// number of groups listed here, as it is the only bound on the array access.
platform::Node* CustomLevelUIPopupBoss::Group(std::size_t index) const {
  const generic::Ref<platform::Node>* groups[] = {&_group1, &_group2, &_group3, &_group4, &_group5};
  return index < MaxGroups ? groups[index]->Get() : nullptr;
}

void CustomLevelUIPopupBoss::SetBossEntranceActive(const model::DailyBossInfo& boss,
                                                   const std::string& victoryChance,
                                                   BossTimerFunc timerFunc) {
  ShowOnly(_activeRoot);
  // The header receives a copy of the function because the panel moves the original into its own
  // field further down.
  if (auto* header = _activeHeader.Get()) header->Setup(boss, victoryChance, timerFunc);
  const bool started = boss.Data.State == model::DailyBossData::Satte::Started;
  platform::SetCaption(_entranceButton, Text(started ? "MAP_BOSS_BUTTON_ATTACK" : "MAP_BOSS_BUTTON_ENTER"));
  if (auto* button = _entranceButton.Get()) button->SetInteractable(true);
  _timerFunc = std::move(timerFunc);
  // Keeps Update from writing a price, which belongs to the waiting state only.
  _entranceActive = true;
}

// Serves two cases that share one layout: a boss that has already started is presented as closed,
// any other as still waiting.
void CustomLevelUIPopupBoss::SetBossEntranceWaitingOrClosed(const model::DailyBossInfo& boss,
                                                            const std::string& victoryChance,
                                                            BossTimerFunc timerFunc) {
  ShowOnly(_waitingRoot);
  if (auto* header = _waitingHeader.Get()) header->Setup(boss, victoryChance, timerFunc);
  const bool started = boss.Data.State == model::DailyBossData::Satte::Started;
  SetText(_waitingTitle, Text(started ? "MAP_BOSS_CLOSED_TITLE" : "MAP_BOSS_WAITING_TITLE"));
  SetText(_waitingDescription,
          Text(started ? "MAP_BOSS_CLOSED_DESCRIPTION" : "MAP_BOSS_WAITING_DESCRIPTION"));
  _timerFunc = std::move(timerFunc);
  // Together with a timer function this lets Update refresh the price on the waiting button.
  _entranceActive = false;
}

void CustomLevelUIPopupBoss::SetBossExitCompleted(const model::DailyBossInfo& boss) {
  ShowOnly(_completedRoot);
  // Dropping the function stops Update from asking for a price once the fight is over.
  _timerFunc = {};
  _entranceActive = false;
  // The empty chance and empty function make the header hide its chance block and blank its time.
  if (auto* header = _completedHeader.Get()) header->Setup(boss, "", {});
}

// Lays out the failure by the number of lost heroes; a null list is treated like an empty one. The
// titles, hints and groups all depend on that count, and a single hero is also named in a text of
// its own.
void CustomLevelUIPopupBoss::SetBossExitFailed(
    const model::DailyBossInfo& boss,
    const std::vector<std::shared_ptr<const config::HeroConfigEntry>>* lostHeroes) {
  ShowOnly(_failedRoot);
  _timerFunc = {};
  _entranceActive = false;
  const std::size_t n = lostHeroes != nullptr ? lostHeroes->size() : 0;
  if (n > 0) {
    // Only the group made for exactly n heroes stays on: with n = 3 the loop activates index 2 and
    // switches the others off. More heroes than MaxGroups leave every group off.
    for (std::size_t i = 0; i < MaxGroups; ++i)
      if (platform::Node* group = Group(i)) group->SetActive(n == i + 1);
  }
  SetText(_failedTitle, Format("MAP_BOSS_FAILED_TITLE", boss.Mob ? Text(boss.Mob->NameID) : std::string()));
  // The plural hint starts at two heroes, so no loss and a single loss share the other text.
  SetText(_failedMessage, Text(n < 2 ? "MAP_BOSS_FAILED_HINT" : "MAP_BOSS_FAILED_HINT_MULTI"));
  platform::SetActive(_lostHeroesRoot, n > 0);
  platform::SetActive(_noHeroesRoot, n == 0);
  if (n == 1) SetText(_singleHeroText, Format("MAP_BOSS_FAILED_LOST_HERO", Text((*lostHeroes)[0]->NameID)));
  // The avatars of the group for n heroes, one a hero in order.
  if (n >= 1 && n <= MaxGroups) {
    if (platform::Node* group = Group(n - 1)) {
      std::size_t shown = 0;
      // Children without an image component are passed over without using up a hero, which is why
      // shown is counted apart from i. For two heroes and the children frame, avatar, avatar, the
      // second child gets hero 0 and the third hero 1.
      for (std::size_t i = 0; i < group->ChildCount() && shown < n; ++i) {
        if (auto* avatar = group->Child(i).GetComponent<gui::ImageBind>()) {
          avatar->SetSpriteName((*lostHeroes)[shown]->IconID);
          ++shown;
        }
      }
    }
  }
}

void CustomLevelUIPopupBoss::Update(const platform::FrameTime&) {
  // Only the waiting or closed state gets past this line: the entrance sets the flag, and both
  // exit states clear the function.
  if (!_timerFunc || _entranceActive) return;
  const auto [seconds, price] = _timerFunc();
  (void)seconds;
  // The caption is written anew on each Update because the function may return another price each
  // time. A price of 15 gives the bottle tag's replacement, a space and "15".
  platform::SetCaption(_waitingButton,
                       localization::TagLocalization::ReplaceTags(localization::TagLocalization::TagBottle) +
                           " " + std::to_string(price));
}

void CustomLevelUIPopupBoss::Describe(platform::Fields<CustomLevelUIPopupBoss>& f) {
  using P = CustomLevelUIPopupBoss;
  f.Optional("_activeRoot", &P::_activeRoot)
      .Optional("_waitingRoot", &P::_waitingRoot)
      .Optional("_failedRoot", &P::_failedRoot)
      .Optional("_completedRoot", &P::_completedRoot)
      .Optional("_lostHeroesRoot", &P::_lostHeroesRoot)
      .Optional("_noHeroesRoot", &P::_noHeroesRoot)
      .Optional("_activeHeader", &P::_activeHeader)
      .Optional("_waitingHeader", &P::_waitingHeader)
      .Optional("_completedHeader", &P::_completedHeader)
      .Optional("_okButton", &P::_okButton)
      .Optional("_okButton2", &P::_okButton2)
      .Optional("_backButton", &P::_backButton)
      .Optional("_backButton2", &P::_backButton2)
      .Optional("_backButton3", &P::_backButton3)
      .Optional("_buyButton", &P::_buyButton)
      .Optional("_entranceButton", &P::_entranceButton)
      .Optional("_waitingButton", &P::_waitingButton)
      .Optional("_waitingTitle", &P::_waitingTitle)
      .Optional("_waitingDescription", &P::_waitingDescription)
      .Optional("_failedTitle", &P::_failedTitle)
      .Optional("_failedMessage", &P::_failedMessage)
      .Optional("_singleHeroText", &P::_singleHeroText)
      .Optional("_group1", &P::_group1)
      .Optional("_group2", &P::_group2)
      .Optional("_group3", &P::_group3)
      .Optional("_group4", &P::_group4)
      .Optional("_group5", &P::_group5);
}

// The simple entrance and exit.

void CustomLevelUIPopupSimple::Awake() {
  // Entering and leaving both raise the ok event, so the listener must know which of the two
  // layouts it has opened.
  platform::WireClick(_enterButton, true, this, &CustomLevelUIPopupSimple::RaiseOk);
  platform::WireClick(_exitButton, true, this, &CustomLevelUIPopupSimple::RaiseOk);
  platform::WireClick(_cancelButton, true, this, &CustomLevelUIPopupSimple::RaiseBack);
}

// The title and body are written as they come, without a localization lookup, so the caller must
// pass finished text and not keys.
void CustomLevelUIPopupSimple::SetEntrance(const std::string& headerImageSpriteName,
                                           const std::string& headerLoc, const std::string& bodyLoc,
                                           const std::string& icon) {
  platform::SetActive(_entranceRoot, true);
  platform::SetActive(_exitRoot, false);
  SetSprite(_entranceHeader, headerImageSpriteName);
  SetText(_entranceTitle, headerLoc);
  SetText(_entranceBody, bodyLoc);
  SetSprite(_entranceIcon, icon);
}

// Mirrors SetEntrance on the exit's own widgets. Each of the two sets both roots, so one panel can
// change from entrance to exit without a reset in between.
void CustomLevelUIPopupSimple::SetExit(const std::string& headerImageSpriteName, const std::string& headerLoc,
                                       const std::string& bodyLoc, const std::string& icon) {
  platform::SetActive(_exitRoot, true);
  platform::SetActive(_entranceRoot, false);
  SetSprite(_exitHeader, headerImageSpriteName);
  SetText(_exitTitle, headerLoc);
  SetText(_exitBody, bodyLoc);
  SetSprite(_exitIcon, icon);
}

void CustomLevelUIPopupSimple::Describe(platform::Fields<CustomLevelUIPopupSimple>& f) {
  using P = CustomLevelUIPopupSimple;
  f.Optional("_entranceRoot", &P::_entranceRoot)
      .Optional("_exitRoot", &P::_exitRoot)
      .Optional("_entranceHeader", &P::_entranceHeader)
      .Optional("_entranceIcon", &P::_entranceIcon)
      .Optional("_exitHeader", &P::_exitHeader)
      .Optional("_exitIcon", &P::_exitIcon)
      .Optional("_entranceTitle", &P::_entranceTitle)
      .Optional("_entranceBody", &P::_entranceBody)
      .Optional("_exitTitle", &P::_exitTitle)
      .Optional("_exitBody", &P::_exitBody)
      .Optional("_enterButton", &P::_enterButton)
      .Optional("_cancelButton", &P::_cancelButton)
      .Optional("_exitButton", &P::_exitButton);
}

// The level-pack rows and list.

void LevelPackUIItem::Awake() { platform::WireClick(_button, true, this, &LevelPackUIItem::OnClick); }

// Sets both outcomes of each condition, enabled or not and completed or not, so that a cell used
// again for another pack does not keep the look of the previous one.
void LevelPackUIItem::SetData(const model::LevelPackInfo& data,
                              std::function<void(std::int32_t)> buttonClicked) {
  _packId = data.ID;
  _handler = std::move(buttonClicked);
  SetSprite(_image, data.IconID);
  SetSprite(_progressImage, data.IconID);
  // The progress image carries the same icon as the base image and is filled in part. Negative
  // progress is raised to 0, so -0.5 shows an empty fill and 0.4 stays 0.4.
  if (gui::ImageBind* progress = _progressImage.Get()) {
    if (platform::CanvasImage* image = progress->Image()) image->SetFillAmount(std::max(0.0F, data.Progress));
  }
  platform::SetActive(_completed, data.Progress >= 1);
  SetText(_title, Text(data.NameID));
  if (platform::Button* button = _button.Get()) button->SetInteractable(data.IsEnabled);
  if (platform::CanvasImage* frame = _frame.Get()) {
    // Being disabled outweighs being current: a current pack that is not enabled still gets the
    // disabled colour.
    frame->SetColor(data.IsEnabled ? (data.IsCurrent ? _currentColor : _normalColor) : _disabledColor);
  }
  if (gui::ImageBind* image = _image.Get()) {
    if (platform::CanvasImage* canvas = image->Image()) canvas->SetDesaturate(data.IsEnabled ? 0.0F : 1.0F);
  }
}

void LevelPackUIItem::OnClick() {
  // The id and handler are read at the moment of the click, so the button is wired once and still
  // follows whichever pack the row shows now.
  if (_handler) _handler(_packId);
}

void LevelPackUIItem::Describe(platform::Fields<LevelPackUIItem>& f) {
  using P = LevelPackUIItem;
  f.Optional("_image", &P::_image)
      .Optional("_progressImage", &P::_progressImage)
      .Optional("_frame", &P::_frame)
      .Optional("_title", &P::_title)
      .Optional("_button", &P::_button)
      .Optional("_completed", &P::_completed)
      .Optional("_currentColor", &P::_currentColor)
      .Optional("_normalColor", &P::_normalColor)
      .Optional("_disabledColor", &P::_disabledColor);
}

void CustomLevelUIPopupLevelPack::Awake() {
  platform::WireClick(_backButton, true, this, &CustomLevelUIPopupLevelPack::RaiseBack);
}

// Does nothing when the data, the row template or the list is missing, so the earlier content then
// stays in place.
void CustomLevelUIPopupLevelPack::SetEntrance(const std::vector<model::LevelPackInfo>* infos,
                                              std::function<void(std::int32_t)> onItemClick,
                                              bool scrollEnabled, std::int32_t initialLevelPackID) {
  platform::RecyclingList* list = _list.Get();
  if (infos == nullptr || !_itemTemplate || list == nullptr) return;
  // The rows are copied because the list asks for them by index later, when the caller's vector
  // may be gone.
  _infos = *infos;
  _handler = std::move(onItemClick);
  // The rows and handler must be in place before this point, since the list gets its counts and
  // cells from this object.
  list->SetSource(this);
  list->ReloadData(true);
  platform::ScrollRect* scroll = list->Scroll();
  // Vertical scrolling is switched on for the jump to the start. The caller's own choice is
  // applied last, so that it holds however the jump was made.
  if (initialLevelPackID >= 1) {
    if (scroll != nullptr) scroll->SetVertical(true);
    list->SetScrollPosition(0);
  }
  if (scroll != nullptr) scroll->SetVertical(scrollEnabled);
}

int CustomLevelUIPopupLevelPack::NumberOfCells(platform::RecyclingList&) {
  return static_cast<int>(_infos.size());
}

// All rows have the same height, so the index does not matter.
float CustomLevelUIPopupLevelPack::CellSize(platform::RecyclingList&, int) { return ItemHeight; }

platform::RecyclingCell& CustomLevelUIPopupLevelPack::CellAt(platform::RecyclingList& list, int index) {
  platform::RecyclingCell& cell = list.TakeCell(_itemTemplate);
  // A template of another type yields a cell that is returned unfilled. An index beyond the rows
  // makes at() throw instead of reading past the vector. Each row gets its own copy of the
  // handler, leaving the panel's for the next one.
  if (auto* item = dynamic_cast<LevelPackUIItem*>(&cell)) item->SetData(_infos.at(index), _handler);
  return cell;
}

void CustomLevelUIPopupLevelPack::Describe(platform::Fields<CustomLevelUIPopupLevelPack>& f) {
  using P = CustomLevelUIPopupLevelPack;
  // The template is registered as "itemTemplate", without the underscore of its member, so the two
  // names must be kept apart when either is changed.
  f.Optional("_list", &P::_list)
      .Optional("itemTemplate", &P::_itemTemplate)
      .Optional("_backButton", &P::_backButton);
}

// The timed cave's entrance.

void CustomLevelUIPopupTimer::Awake() {
  platform::WireClick(_enterButton, true, this, &CustomLevelUIPopupTimer::RaiseOk);
  // The back button raises the cancel event here, unlike the back buttons of the boss and
  // level-pack panels.
  platform::WireClick(_backButton, true, this, &CustomLevelUIPopupTimer::RaiseCancel);
}

void CustomLevelUIPopupTimer::SetEntrance(const std::string& title, const std::string& description,
                                          const std::string& topIcon, float timer,
                                          const std::string& currencyIcon, double price,
                                          std::function<bool()> canEnterFunc) {
  SetSprite(_topIcon, topIcon);
  SetText(_title, title);
  SetText(_description, description);
  // The time is formatted once, as the limit for the level to come; Update does not count it down.
  SetText(_timerText, LetteredTime(timer));
  platform::SetCaption(_enterButton, generic::BigNumber::ShortenToString(price, false, false));
  SetSprite(_currencyIcon, currencyIcon);
  _canEnter = std::move(canEnterFunc);
  // Applies the entry condition at once, so the button does not show a stale state until the next
  // frame. It must follow the assignment of _canEnter.
  Update({});
}

// Asks the condition again each time, so the button follows changes made while the panel is open,
// such as in what the player can pay. Without a condition the button stays enabled.
void CustomLevelUIPopupTimer::Update(const platform::FrameTime&) {
  if (platform::Button* button = _enterButton.Get()) button->SetInteractable(!_canEnter || _canEnter());
}

void CustomLevelUIPopupTimer::Describe(platform::Fields<CustomLevelUIPopupTimer>& f) {
  using P = CustomLevelUIPopupTimer;
  f.Optional("_topIcon", &P::_topIcon)
      .Optional("_currencyIcon", &P::_currencyIcon)
      .Optional("_title", &P::_title)
      .Optional("_description", &P::_description)
      .Optional("_timerText", &P::_timerText)
      .Optional("_enterButton", &P::_enterButton)
      .Optional("_backButton", &P::_backButton);
}

// The info sign.

void CustomLevelUIPopupInfo::Awake() {
  platform::WireClick(_button, true, this, &CustomLevelUIPopupInfo::RaiseOk);
}

// Here info is a localization key and is looked up, in contrast to the simple panel's finished
// texts, while icon is passed on as a sprite name.
void CustomLevelUIPopupInfo::Show(const std::string& info, const std::string& icon) {
  SetText(_text, Text(info));
  SetSprite(_icon, icon);
}

void CustomLevelUIPopupInfo::Describe(platform::Fields<CustomLevelUIPopupInfo>& f) {
  using P = CustomLevelUIPopupInfo;
  f.Optional("_text", &P::_text).Optional("_icon", &P::_icon).Optional("_button", &P::_button);
}

}  // namespace orvik::features::world_map
