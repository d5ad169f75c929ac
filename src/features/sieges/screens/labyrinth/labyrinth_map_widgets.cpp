/*
 * Draws the labyrinth's page and its saving popup from values handed in, and turns button presses
 * into events without changing the run itself. On the main page CurrentTime should be set first,
 * then Show stores the floor and finish time, then Setup picks the panel for the state, fills the
 * boss item and starts the timer. That timer redraws the countdown until Hide stops it or the next
 * Setup replaces it, and reports a boss whose time has run out. The popup has no timer: a single
 * Show call lays out its lines and its save button.
 */
#include "features/sieges/screens/labyrinth/labyrinth_map_widgets.h"

#include <algorithm>

#include <fmt/format.h>

#include "config/heroes/battler_hero_entry.h"
#include "config/sieges/siege_entries.h"
#include "features/sieges/screens/siege_deck_widgets.h"
#include "features/sieges/screens/siege_list_widgets.h"
#include "generic/numbers/big_number.h"
#include "generic/routines/wait.h"
#include "gui/sprites/sprite_manager.h"
#include "gui/widgets/action_button.h"
#include "localization/localization.h"
#include "localization/tag_localization.h"
#include "platform/canvas/image_graphic.h"
#include "platform/canvas/label.h"
#include "platform/scene/node.h"
#include "platform/templates/fields.h"
#include "platform/widgets/bound_parts.h"
#include "ui/models/ui_helper.h"

namespace orvik::features::sieges {

using localization::TagLocalization;
using model::LabyrinthState;
using platform::SetActive;
using platform::SetText;

namespace {

// The text of a key, else the fallback, else the key.
std::string Localized(std::string_view key, std::string_view fallback = {}) {
  const std::string& text = localization::Localization::Shared().Get(key);
  if (!text.empty()) return text;
  return fallback.empty() ? std::string(key) : std::string(fallback);
}

std::string Tagged(std::string_view tag) { return TagLocalization::ReplaceTags(tag); }

// The key is checked first, so a missing text gives the bare key and the arguments are dropped.
std::string Formatted(std::string_view key, std::vector<std::string> arguments) {
  const localization::Localization& texts = localization::Localization::Shared();
  if (texts.Get(key).empty()) return std::string(key);
  return texts.Format(key, arguments);
}

// Subscribes an action on behalf of the owner; a template without the button is simply passed
// over.
void Raise(const generic::Ref<gui::ActionButton>& button, platform::Component* owner,
           std::function<void()> action) {
  if (auto* b = button.Get()) b->Subscribe(generic::Handler<>::Closure(owner, std::move(action)));
}

void SetShown(const generic::Ref<gui::ActionButton>& button, bool shown) {
  if (auto* b = button.Get()) b->OwnerNode().SetActive(shown);
}

void SetInteractable(const generic::Ref<gui::ActionButton>& button, bool value) {
  if (auto* b = button.Get()) b->SetInteractable(value);
}

}  // namespace

// One panel can serve several states, so its list is searched.
bool LabyrinthStatePanel::Matches(LabyrinthState state) const {
  return std::find(_states.begin(), _states.end(), state) != _states.end();
}

// The two roots are alternative looks of one panel. Setup passes false for both to clear it, then
// turns on exactly one of them for the matching panel.
void LabyrinthStatePanel::Show(bool main, bool second) {
  SetActive(_mainRoot, main);
  SetActive(_secondRoot, second);
}

void LabyrinthStatePanel::Describe(platform::Fields<LabyrinthStatePanel>& f) {
  f.Required("_states", &LabyrinthStatePanel::_states)
      .Optional("_mainRoot", &LabyrinthStatePanel::_mainRoot)
      .Optional("_secondRoot", &LabyrinthStatePanel::_secondRoot)
      .Optional("_button", &LabyrinthStatePanel::_button);
}

// Routes the choice buttons, the panels' buttons and the boss item into one OnButtonClicked event.
// Only the choice buttons carry a meaningful index.
void LabyrinthMainUIView::Awake() {
  for (std::size_t i = 0; i < _choiceButtons.size(); ++i) {
    // Each closure captures its own copy of the index, so the third button always sends 2.
    const auto index = static_cast<std::int32_t>(i);
    Raise(_choiceButtons[i], this, [this, index] { OnButtonClicked.Dispatch(index); });
  }
  // These send 0, as the listener goes by the run's state and needs no index outside a choice.
  for (const auto& panel : _statePanels)
    if (auto* p = panel.Get()) Raise(p->_button, this, [this] { OnButtonClicked.Dispatch(0); });
  for (const auto& button : _summonButtons) Raise(button, this, [this] { ShowSummonItems.Dispatch(); });
  Raise(_saveButton, this, [this] { OnSaveClicked.Dispatch(); });
  if (auto* boss = _bossItem.Get())
    boss->OnClick.Subscribe(generic::Enevt<std::int32_t>::Callback::Closure(
        this, [this](std::int32_t) { OnButtonClicked.Dispatch(0); }));
}

// Wraps the value in the label's rich-text colour tag, with the colour taken from the template.
std::string LabyrinthMainUIView::Colored(const std::string& value) const {
  return "<color=" + _floorColor + ">" + value + "</color>";
}

// Fills the lines that do not depend on the state and turns the page on. Setup must follow, since
// the countdown and the saved-floor sentence use the finish time and floor stored here.
void LabyrinthMainUIView::Show(const std::string& subtitle, generic::DateTime finishTime, std::int32_t level,
                               std::int64_t scores, std::int32_t saved) {
  SetText(_subtitle, subtitle);
  SetText(_points, fmt::format("{} {} {}", Localized("GOD_LABYRINT_INFO_POINT", "Очки:"),
                               "<color=" + _pointsColor + ">" +
                                   generic::BigNumber::Grouped(static_cast<double>(scores)) + "</color>",
                               Tagged(TagLocalization::TagLabyrinth)));
  SetText(_floor, fmt::format("{} {}", Localized("GOD_LABYRINT_INFO_LEVEL", "Этаж:"),
                              Colored(std::to_string(level))));
  SetActive(_root, true);
  _finishTime = finishTime;
  _level = level;
  // A saved floor below 1 means there is none to name, so the line is emptied, which also clears
  // the text of an earlier run.
  SetText(_savedFloor, saved < 1 ? std::string()
                                 : fmt::format("{} {}", Localized("GOD_LABYRINT_PATHS_SLEVEL"),
                                               Colored(std::to_string(saved))));
}

// Lays the page out for one state and restarts the timer. It can be called repeatedly, so each
// part is set both ways, shown or hidden, and nothing of the previous state stays behind.
void LabyrinthMainUIView::Setup(LabyrinthState state, std::shared_ptr<const model::SiegeBaseData> siege,
                                std::shared_ptr<const config::LabyrinthBossEntry> bossEntry,
                                std::shared_ptr<const config::BattlerHeroEntry> bossHero,
                                const model::HeroFrameData& frame, bool hasSummonItems) {
  _state = state;
  LabyrinthStatePanel* shown = nullptr;
  // Every panel is cleared while the match is sought; should two panels list the same state, the
  // later one is shown.
  for (const auto& panel : _statePanels)
    if (auto* p = panel.Get()) {
      p->Show(false, false);
      if (p->Matches(state)) shown = p;
    }
  const bool boss = model::IsBoss(state);
  if (shown) {
    // The second look is for a boss already called, with both its siege and its entry at hand, and
    // for the Special state in any case. A boss state still waiting for its call keeps the main
    // look.
    const bool second = boss && ((siege && bossEntry) || state == LabyrinthState::Special);
    shown->Show(!second, second);
  }
  // MinValue marks a boss without a countdown. It is reset on each call, so that the timer does
  // not count down the previous boss's time.
  _bossTime = generic::DateTime::MinValue();
  const generic::DateTime now = CurrentTime ? CurrentTime() : generic::DateTime::MinValue();
  if (auto* item = _bossItem.Get(); item && boss) {
    item->SetColors(BossSiegeUIItem::BossType::None);
    if (siege && bossEntry) {
      _bossTime = siege->Time;
      // The last argument is true only while the boss has hit points left and its time lies ahead.
      item->SetInfo(BossSiegeUIItem::InfoType::None, std::string(),
                    siege->CurrentHp > 0 && siege->Time > now);
      // Full hit points come from the hero's config; without a hero they are 0, and the icon and
      // avatar names are empty.
      const std::int64_t hitPoints = bossHero ? bossHero->HitPoints : 0;
      item->SetData({siege->Id, bossEntry->ID}, Localized(bossEntry->BossName),
                    bossHero ? bossHero->Icon : "", bossHero ? bossHero->Avatar : "", frame, siege->CurrentHp,
                    hitPoints, bossEntry->Points, siege->PlayersCount, bossEntry->Players);
    } else if (bossEntry) {
      // A boss not called up yet shows itself whole; its button calls it.
      item->SetInfo(BossSiegeUIItem::InfoType::None, std::string(), true);
      const std::int64_t hitPoints = bossHero ? bossHero->HitPoints : 0;
      // With no siege yet, the hit points are passed as both current and full, and -1 stands in
      // for the number of players.
      item->SetData({std::string(), bossEntry->ID}, Localized(bossEntry->BossName),
                    bossHero ? bossHero->Icon : "", bossHero ? bossHero->Avatar : "", frame, hitPoints,
                    hitPoints, bossEntry->Points, -1, bossEntry->Players);
      item->NoTime();
    }
  }
  // The called guard is drawn as its boss, where the boss has a picture the game knows; else the helm.
  const platform::Sprite* drawn =
      boss && siege && bossEntry && bossHero && !bossHero->Icon.empty()
          ? gui::SpriteManager::FindSprite(bossHero->Icon, false, gui::SpriteSearchOrder::Bundles)
          : nullptr;
  if (auto* picture = _bossPicture.Get()) {
    picture->OwnerNode().SetActive(drawn != nullptr);
    if (drawn) picture->SetSprite(drawn);
  }
  // The helm also stays when the template has no boss picture, or the guard would have no image at
  // all.
  if (auto* helm = _guardPicture.Get()) helm->OwnerNode().SetActive(drawn == nullptr || !_bossPicture);
  // The summon buttons and the choice hint take turns: with summon items the buttons show, without
  // them the hint does.
  for (const auto& button : _summonButtons) SetShown(button, hasSummonItems);
  if (auto* hint = _choiceHint.Get()) hint->OwnerNode().SetActive(!hasSummonItems);
  // There is nothing to save before the run starts, and a run in the Saved state is saved already.
  SetInteractable(_saveButton, state != LabyrinthState::Inited && state != LabyrinthState::Saved);
  if (auto* info = _savedInfo.Get()) {
    const bool saved = state == LabyrinthState::Saved;
    info->OwnerNode().SetActive(saved);
    if (saved) {
      // Uses the floor Show stored, not an argument of this call.
      SetText(_savedInfo, Formatted("GOD_LABYRINT_INFO_STARTPATHS_DESC", {Colored(std::to_string(_level))}));
    }
  }
  // The old routine is stopped first, or two loops would run side by side and raise the boss's
  // expiry twice. Tick then draws the countdown at once, without waiting for the new routine.
  StopTimer();
  Tick();
  _timerRoutine = StartRoutine(TimerRoutine());
}

void LabyrinthMainUIView::Tick() {
  const generic::DateTime now = CurrentTime ? CurrentTime() : generic::DateTime::MinValue();
  // Clamped at zero, so a run whose finish is already past shows an empty countdown and not a
  // negative one.
  const double left = std::max((_finishTime - now).TotalSeconds(), 0.0);
  SetText(_timer, fmt::format("{} {}", Localized("GOD_LABYRINT_INFO_TIMETOEND"),
                              Colored(ui::UIHelper::FormatTimer(
                                  left, 2, [](std::string_view key) { return Localized(key); }))));
}

// Loops without an end of its own, so StopTimer is what ends it. It reads the state and boss time
// afresh on each pass.
generic::Steps LabyrinthMainUIView::TimerRoutine() {
  while (true) {
    Tick();
    if (model::IsBoss(_state))
      if (auto* item = _bossItem.Get()) {
        // Without this test the time left until MinValue would be hugely negative, and an uncalled
        // boss would count as expired.
        if (_bossTime == generic::DateTime::MinValue()) {
          item->NoTime();
        } else {
          const generic::DateTime now = CurrentTime ? CurrentTime() : generic::DateTime::MinValue();
          const double left = (_bossTime - now).TotalSeconds();
          item->SetTime(left);
          // Gives the boss a second's grace: at -0.5 the item is still just updated, at -1.2 the
          // expiry is raised.
          if (left < -1) {
            OnBossExpired.Dispatch();
            // Waits before raising the expiry again. The loop goes on after it, so a listener that
            // skipped one request gets another chance, until a new Setup replaces this routine.
            co_yield generic::Wait::Seconds(ExpiredPauseSeconds);
            continue;
          }
        }
      }
    co_yield generic::Wait::Seconds(TickSeconds);
  }
}

// The handle is reset after stopping, so a second call, such as Hide followed by Setup, finds
// nothing to stop.
void LabyrinthMainUIView::StopTimer() {
  if (_timerRoutine) StopRoutine(_timerRoutine);
  _timerRoutine.reset();
}

// The timer goes first, so a hidden page neither redraws its countdown nor reports an expired
// boss. The argument is ignored: both ways of hiding are immediate.
void LabyrinthMainUIView::Hide(bool) {
  StopTimer();
  SetActive(_root, false);
}

bool LabyrinthMainUIView::IsShown() const {
  const auto* root = _root.Get();
  return root && root->ActiveSelf();
}

// Only the root must be in the template. Buttons, pictures and the info label are tested before
// use, so a layout may leave them out.
void LabyrinthMainUIView::Describe(platform::Fields<LabyrinthMainUIView>& f) {
  f.Required("_root", &LabyrinthMainUIView::_root)
      .Optional("_subtitle", &LabyrinthMainUIView::_subtitle)
      .Optional("_points", &LabyrinthMainUIView::_points)
      .Optional("_floor", &LabyrinthMainUIView::_floor)
      .Optional("_savedFloor", &LabyrinthMainUIView::_savedFloor)
      .Optional("_choiceHint", &LabyrinthMainUIView::_choiceHint)
      .Optional("_savedInfo", &LabyrinthMainUIView::_savedInfo)
      .Optional("_timer", &LabyrinthMainUIView::_timer)
      .Optional("_guardPicture", &LabyrinthMainUIView::_guardPicture)
      .Optional("_bossPicture", &LabyrinthMainUIView::_bossPicture)
      .Optional("_pointsColor", &LabyrinthMainUIView::_pointsColor)
      .Optional("_floorColor", &LabyrinthMainUIView::_floorColor)
      .Optional("_statePanels", &LabyrinthMainUIView::_statePanels)
      .Optional("_choiceButtons", &LabyrinthMainUIView::_choiceButtons)
      .Optional("_summonButtons", &LabyrinthMainUIView::_summonButtons)
      .Optional("_bossItem", &LabyrinthMainUIView::_bossItem)
      .Optional("_saveButton", &LabyrinthMainUIView::_saveButton)
      .Optional("_deckButton", &LabyrinthMainUIView::_deckButton);
}

void LabyrinthSavingPopup::Awake() {
  Raise(_backButton, this, [this] { OnCloseClicked.Dispatch(); });
  Raise(_saveButton, this, [this] { OnSaveClicked.Dispatch(); });
}

std::string LabyrinthSavingPopup::Colored(const std::string& value) const {
  return "<color=" + _valueColor + ">" + value + "</color>";
}

// Lays out the whole popup from the numbers given and turns the root on last, once the texts are
// in place. Lines and the button are switched both ways, because the popup is shown again after a
// save.
void LabyrinthSavingPopup::Show(std::int32_t level, std::int32_t savedLevel, std::int32_t possibleSaveLevel,
                                std::int32_t nextSavedLevel, std::int32_t possiblePrice, std::int32_t count,
                                std::int32_t possibleCost) {
  // A floor line with no floor to name is left out, as the main page leaves out its saved floor: a
  // line that reads "Floor saved: -" looks like a value the game failed to fill.
  const auto floorLine = [](const generic::Ref<platform::Label>& label, const char* key, std::int32_t floor) {
    if (auto* line = label.Get()) line->OwnerNode().SetActive(floor >= 1);
    if (floor >= 1) SetText(label, fmt::format("{} {}", Localized(key), floor));
  };
  SetText(_floor, fmt::format("{} {}", Localized("GOD_LABYRINT_PATHS_LEVEL"), level));
  floorLine(_savedFloor, "GOD_LABYRINT_PATHS_SLEVEL", savedLevel);
  floorLine(_nextSave, "GOD_LABYRINT_PATHS_NSLEVEL", nextSavedLevel);
  if (auto* possible = _possibleFloor.Get()) {
    // The floor on offer is shown only if it is reached and not yet saved: at floor 12 with 5
    // saved, floor 10 is offered; with 10 saved, or at floor 8, it is not.
    const bool hidden = level < possibleSaveLevel || savedLevel >= possibleSaveLevel;
    possible->OwnerNode().SetActive(!hidden);
    if (!hidden)
      SetText(_possibleFloor, fmt::format("{} {}", Localized("GOD_LABYRINT_PATHS_ALEVEL"),
                                          Colored(std::to_string(possibleSaveLevel))));
  }
  const std::string shard = Tagged(TagLocalization::TagVoid);
  // The price line says what the save button charges: once a save floor is paid for, the next one
  // costs only the difference, and a line with the whole price above a button with less reads as a
  // fault.
  const std::int32_t price = possibleCost >= 1 ? possibleCost : possiblePrice;
  if (auto* line = _price.Get()) line->OwnerNode().SetActive(price >= 1);
  if (price >= 1)
    SetText(_price,
            fmt::format("{} {}", Localized("GOD_LABYRINT_PATHS_PRICE"),
                        Colored(generic::BigNumber::Grouped(static_cast<double>(price))) + " " + shard));
  SetText(_balance, fmt::format("{} {} {}", Localized("GOD_LABYRINT_PATHS_BALANCE"),
                                Colored(generic::BigNumber::Grouped(static_cast<double>(count))), shard));
  if (auto* save = _saveButton.Get()) {
    // With nothing to pay there is no save to make, so the button goes away altogether; one that
    // cannot be afforded stays in sight but disabled.
    save->OwnerNode().SetActive(possibleCost >= 1);
    if (possibleCost >= 1) {
      // Needs both the shards and the floor: 25 shards against a cost of 30 disable the button, as
      // does standing at floor 8 for a save of floor 10. The same result picks the shard's tag in
      // the button text.
      const bool can = count >= possibleCost && possibleSaveLevel > 0 && level >= possibleSaveLevel;
      save->SetInteractable(can);
      const std::string cost =
          fmt::format("{} {}", generic::BigNumber::Grouped(static_cast<double>(possibleCost)),
                      Tagged(can ? TagLocalization::TagVoid : TagLocalization::TagVoid88));
      save->SetupText(Formatted("GOD_LABYRINT_PATHS_BUTTON_SAVE", {cost}));
    }
  }
  if (auto* info = _info.Get()) {
    // Unlike the offered floor above, this sentence does not look at the saved floor, so it stays
    // after floor 10 has been saved.
    const bool hidden = possibleSaveLevel < 1 || level < possibleSaveLevel;
    info->OwnerNode().SetActive(!hidden);
    if (!hidden)
      // The sentence names the labyrinth itself, as a sentence writes it, where the title's capitals
      // stood mid-sentence.
      SetText(_info, Formatted("GOD_LABYRINT_PATHS_DESC2", {std::to_string(possibleSaveLevel)}));
  }
  SetActive(_root, true);
}

void LabyrinthSavingPopup::Hide(bool) { SetActive(_root, false); }

// Looks at the root's own active flag, the one Show and Hide set; a popup without a root counts as
// hidden.
bool LabyrinthSavingPopup::IsShown() const {
  const auto* root = _root.Get();
  return root && root->ActiveSelf();
}

void LabyrinthSavingPopup::Describe(platform::Fields<LabyrinthSavingPopup>& f) {
  f.Required("_root", &LabyrinthSavingPopup::_root)
      .Optional("_floor", &LabyrinthSavingPopup::_floor)
      .Optional("_savedFloor", &LabyrinthSavingPopup::_savedFloor)
      .Optional("_nextSave", &LabyrinthSavingPopup::_nextSave)
      .Optional("_possibleFloor", &LabyrinthSavingPopup::_possibleFloor)
      .Optional("_info", &LabyrinthSavingPopup::_info)
      .Optional("_price", &LabyrinthSavingPopup::_price)
      .Optional("_balance", &LabyrinthSavingPopup::_balance)
      .Optional("_valueColor", &LabyrinthSavingPopup::_valueColor)
      .Optional("_backButton", &LabyrinthSavingPopup::_backButton)
      .Optional("_saveButton", &LabyrinthSavingPopup::_saveButton);
}

}  // namespace orvik::features::sieges
