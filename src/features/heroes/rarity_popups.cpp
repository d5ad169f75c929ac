/*
 * Runs three hero popups and the commands that open two of them: choosing a hero to raise in
 * rarity, announcing the raised rarity, and choosing which hero carries the gem. Each popup wires
 * its buttons once in Init and refills itself from its arguments in OnShow, so one instance can be
 * shown repeatedly. A choice leaves through a callback in the arguments; for rarity, that callback
 * sends the upgrade event. The selection command loops, offering a popup while there are points
 * and heroes to spend them on, and the announcing command holds back gameplay interaction while
 * its popup is up.
 */
#include "features/heroes/rarity_popups.h"

#include <algorithm>
#include <cmath>

#include <fmt/core.h>

#include "config/enumerations/enumerations.h"
#include "config/heroes/hero_entries.h"
#include "config/heroes/heroes_config.h"
#include "features/heroes/hero_cells.h"
#include "features/heroes/hero_expanded_panels.h"
#include "features/heroes/hero_slot_items.h"
#include "features/heroes/hero_texts.h"
#include "framework/events/notifier.h"
#include "generic/random/random.h"
#include "generic/routines/instructions.h"
#include "generic/routines/routine_executor.h"
#include "gui/widgets/display_formats.h"
#include "model/events/heroes_events.h"
#include "model/gameplay/gameplay_controller.h"
#include "model/gameplay/scene_controller.h"
#include "model/heroes/hero_frame_registry.h"
#include "model/heroes/hero_services.h"
#include "model/heroes/heroes_profile_interface.h"
#include "model/loot/loot_helper.h"
#include "model/time/date_time_provider.h"
#include "platform/canvas/label.h"
#include "platform/canvas/layout_group.h"
#include "platform/canvas/rect_transform.h"
#include "platform/scene/node.h"
#include "platform/templates/fields.h"
#include "platform/widgets/bound_parts.h"
#include "platform/widgets/button.h"
#include "ui/popups/popup_manager_interface.h"

namespace orvik::features::heroes {

using platform::SetActive;
using platform::SetText;
using platform::WireClick;

namespace {

// The id makes the fallback text handed to the lookup: id 12 gives "Hero 12".
std::string Name(std::string_view key, std::int32_t id) {
  return texts::Get(key, fmt::format("Hero {}", id));
}

}  // namespace

// --- rarity selection

void HeroRaritySelectionUIPopup::Init() {
  // A second Init would subscribe the handlers again, and each click would then be handled twice.
  if (_wired) return;
  _wired = true;
  // Each slot has a handler of its own, taken by the slot's position in the list below.
  void (HeroRaritySelectionUIPopup::* handlers[])() = {
      &HeroRaritySelectionUIPopup::OnSlot0, &HeroRaritySelectionUIPopup::OnSlot1,
      &HeroRaritySelectionUIPopup::OnSlot2, &HeroRaritySelectionUIPopup::OnSlot3};
  std::size_t i = 0;
  for (auto* ref : {&_slot0, &_slot1, &_slot2, &_slot3}) {
    if (auto* slot = ref->Get()) {
      _listItems.push_back(slot);
      // The slot's bound button comes first, then one on its node, then one among its children,
      // inactive ones included because a slot may be hidden while it is wired.
      auto* button = slot->_button ? slot->_button.Get() : slot->OwnerNode().GetComponent<platform::Button>();
      if (!button)
        button =
            slot->OwnerNode().GetComponentInChildren<platform::Button>(platform::Search::IncludeInactive);
      if (button) button->onClick.Listeners.Please(true, this, handlers[i]);
    }
    ++i;
  }
  WireClick(_choseButton, true, this, &HeroRaritySelectionUIPopup::OnOKButtonClick);
}

void HeroRaritySelectionUIPopup::OnShow(std::shared_ptr<HeroRaritySelectionPopupArgs> args) {
  if (!args) return;
  _actionOnSelect = args->OnSelect;
  // The whole list is kept even when it is longer than the slots; the heroes beyond them are not
  // shown but stay open to the random pick in OnOKButtonClick.
  _heroes = args->Heroes;
  for (std::size_t i = 0; i < _listItems.size(); ++i) {
    const bool shown = i < _heroes.size();
    _listItems[i]->OwnerNode().SetActive(shown);
    if (shown)
      _listItems[i]->SetData(_heroes[i].ConfigId, Name(_heroes[i].NameID, _heroes[i].ConfigId),
                             _heroes[i].Frame);
    _listItems[i]->SetSelected(false);
  }
  // Forgets the choice of the previous showing; SwitchSelection then brings back the neutral text.
  _selectedIndex = -1;
  SwitchSelection(-1);
}

void HeroRaritySelectionUIPopup::OnItemClick(std::int32_t index) {
  // A click on the chosen hero takes the choice back: with 2 chosen, clicking 2 gives -1, while
  // clicking 1 gives 1.
  _selectedIndex = index == _selectedIndex ? -1 : index;
  SwitchSelection(_selectedIndex);
}

void HeroRaritySelectionUIPopup::SwitchSelection(std::int32_t index) {
  for (std::size_t i = 0; i < _listItems.size(); ++i)
    _listItems[i]->SetSelected(static_cast<std::int32_t>(i) == index);
  // An index of -1, or one past the offered heroes, counts as no choice. The sign is tested before
  // the cast, which would turn -1 into a huge number.
  const bool selected = index >= 0 && static_cast<std::size_t>(index) < _heroes.size();
  SetActive(_neutralTextRoot, !selected);
  SetActive(_selectedRoot, selected);
  if (!selected) return;
  const HeroRaritySelectionInfo& hero = _heroes[static_cast<std::size_t>(index)];
  if (!hero.Rarity || !hero.NextRarity) return;
  SetText(_messageText, texts::Format(texts::Get(MessageKey, "{0} becomes {1}"),
                                      Name(hero.NameID, hero.ConfigId), texts::RarityName(*hero.NextRarity)));
  SetText(_maxLevelText, texts::Format(texts::Get(MaxLevelKey, "Max level: {0} → {1}"),
                                       std::to_string(hero.Rarity->MaxHeroLevel),
                                       std::to_string(hero.NextRarity->MaxHeroLevel)));
  SetText(_maxGildText, texts::Format(texts::Get(MaxGildKey, "Max gild: {0} → {1}"),
                                      std::to_string(hero.Rarity->MaxGildLevel),
                                      std::to_string(hero.NextRarity->MaxGildLevel)));
  // The bonus shown is the whole bonus of the next rarity, not its gain over the present one.
  SetText(_dpsBonusText, texts::Format(texts::Get(DPSBonusKey, "Damage +{0}%"),
                                       texts::BonusPercent(hero.NextRarity->DPSBonus)));
}

void HeroRaritySelectionUIPopup::OnOKButtonClick() {
  if (!_heroes.empty()) {
    if (_selectedIndex < 0 || static_cast<std::size_t>(_selectedIndex) >= _heroes.size()) {
      // Nothing chosen: the point goes to any of the offered heroes, those beyond the slots included.
      _selectedIndex = generic::random_utils::Next(static_cast<std::int32_t>(_heroes.size()));
    }
    const std::int32_t id = _heroes[static_cast<std::size_t>(_selectedIndex)].ConfigId;
    // The action is taken out and the heroes are cleared before the call, so if the action leads
    // back here, the second pass finds no heroes and merely closes. The id was copied earlier for
    // the same reason: the list it came from is gone by now.
    auto action = std::move(_actionOnSelect);
    _actionOnSelect = nullptr;
    _heroes.clear();
    if (action) action(id);
  }
  Close();
}

bool HeroRaritySelectionUIPopup::TryClose() {
  // Without a choice this declines and leaves the popup alone. With one, closing amounts to
  // confirming it, so the upgrade goes to the chosen hero.
  if (_selectedIndex < 0) return false;
  OnOKButtonClick();
  return true;
}

void HeroRaritySelectionUIPopup::Describe(platform::Fields<HeroRaritySelectionUIPopup>& f) {
  f.Optional("_slot0", &HeroRaritySelectionUIPopup::_slot0)
      .Optional("_slot1", &HeroRaritySelectionUIPopup::_slot1)
      .Optional("_slot2", &HeroRaritySelectionUIPopup::_slot2)
      .Optional("_slot3", &HeroRaritySelectionUIPopup::_slot3)
      .Optional("_neutralTextRoot", &HeroRaritySelectionUIPopup::_neutralTextRoot)
      .Optional("_selectedRoot", &HeroRaritySelectionUIPopup::_selectedRoot)
      .Optional("_messageText", &HeroRaritySelectionUIPopup::_messageText)
      .Optional("_maxLevelText", &HeroRaritySelectionUIPopup::_maxLevelText)
      .Optional("_maxGildText", &HeroRaritySelectionUIPopup::_maxGildText)
      .Optional("_dpsBonusText", &HeroRaritySelectionUIPopup::_dpsBonusText)
      .Optional("_choseButton", &HeroRaritySelectionUIPopup::_choseButton);
}

// --- rarity increased

void HeroRarityIncreasedUIPopup::Init() {
  if (_wired) return;
  _wired = true;
  WireClick(_backButton, true, this, &HeroRarityIncreasedUIPopup::OnBack);
}

void HeroRarityIncreasedUIPopup::OnShow(std::shared_ptr<HeroRarityIncreasedPopupArgs> args) {
  if (!args || !args->Rarity) return;
  const auto& now = *args->Rarity;
  // Without a previous rarity the present one stands on both sides, so a level cap of 50 would
  // read "50 → 50".
  const auto& before = args->PreviousRarity ? *args->PreviousRarity : now;
  SetText(_heroText, texts::Format(texts::Get(HeroMessageKey, "{0} is now {1}!"),
                                   Name(args->NameID, args->Info.ConfigId), texts::RarityName(now)));
  SetText(_newLevelCapText,
          texts::Format(texts::Get(MaxLevelKey, "Max level: {0} → {1}"), std::to_string(before.MaxHeroLevel),
                        std::to_string(now.MaxHeroLevel)));
  SetText(_newGildCapText,
          texts::Format(texts::Get(MaxGildKey, "Max gild: {0} → {1}"), std::to_string(before.MaxGildLevel),
                        std::to_string(now.MaxGildLevel)));
  SetText(_dpsBonusText,
          texts::Format(texts::Get(DPSBonusKey, "Damage +{0}%"), texts::BonusPercent(now.DPSBonus)));
  if (auto* portrait = _heroPortrait.Get()) portrait->SetHero(args->Info.ConfigId, args->FrameData);
  // Raised from the expanded hero, it stands in his place beside the fight.
  if (platform::Node* content = Content(), *dialog = _dialog.Get(); content != nullptr && dialog != nullptr)
    _stand.Stand(*content, *dialog, _backdrop.Get());
}

void HeroRarityIncreasedUIPopup::Describe(platform::Fields<HeroRarityIncreasedUIPopup>& f) {
  f.Optional("_heroText", &HeroRarityIncreasedUIPopup::_heroText)
      .Optional("_newLevelCapText", &HeroRarityIncreasedUIPopup::_newLevelCapText)
      .Optional("_newGildCapText", &HeroRarityIncreasedUIPopup::_newGildCapText)
      .Optional("_dpsBonusText", &HeroRarityIncreasedUIPopup::_dpsBonusText)
      .Optional("_heroPortrait", &HeroRarityIncreasedUIPopup::_heroPortrait)
      .Optional("_backButton", &HeroRarityIncreasedUIPopup::_backButton)
      .Optional("_dialog", &HeroRarityIncreasedUIPopup::_dialog)
      .Optional("_backdrop", &HeroRarityIncreasedUIPopup::_backdrop);
}

// --- the gem's carrier

void SelectInfGemHeroPopup::Init() {
  if (_wired) return;
  _wired = true;
  WireClick(_okBtn, true, this, &SelectInfGemHeroPopup::OnOk);
  WireClick(_cancelBtn, true, this, &SelectInfGemHeroPopup::OnCancel);
}

void SelectInfGemHeroPopup::OnShow(std::shared_ptr<SelectInfGemHeroPopupArgs> args) {
  if (!args) return;
  _selectGemHero = args->SelectGemHero;
  _dtProvider = args->DtProvider;
  _savedSelectedHeroId = 0;
  _curSelectedHeroId = 0;
  generic::DateTime base = generic::DateTime::MinValue();
  // The gem's date is taken only when the given hero really holds the gem and has a config entry.
  // Otherwise both ids stay 0, which means no hero, and no cooldown applies.
  if (args->SelectedHero && args->SelectedHero->hero.HasInfinityGem() && args->SelectedHero->entry) {
    _savedSelectedHeroId = args->SelectedHero->entry->ID;
    _curSelectedHeroId = _savedSelectedHeroId;
    base = args->InfGemSinse.value_or(generic::DateTime::MinValue());
    // The carrier is kept apart from the candidates because it may not be among them;
    // UpdateSelectedHero falls back to this copy.
    _savedSelectedHero = {_savedSelectedHeroId, args->SelectedHero->frame,
                          Name(args->SelectedHero->entry->NameID, _savedSelectedHeroId)};
  }
  _heroesData.clear();
  for (const GemHeroTriple& candidate : args->HeroDatas) {
    if (candidate.entry)
      _heroesData.push_back(
          {candidate.entry->ID, candidate.frame, Name(candidate.entry->NameID, candidate.entry->ID)});
  }
  // The cells mark the current hero as selected, so the ids and the candidate list must be set
  // before this.
  RefreshCells();
  // Three seconds are added to the start, so a gem placed at 12:00:00 counts from 12:00:03.
  // MinValue stands for no date and must stay unshifted, or the comparisons with it in
  // CooldownOver and Update would no longer match.
  _gemSince = base == generic::DateTime::MinValue() ? base : base + generic::TimeSpan::FromSeconds(3);
  _updTimer = true;
  // Remembered so that Update can tell a cooldown that ends while the popup is open from one that
  // was over from the start.
  _cooldownWasOver = CooldownOver();
  UpdateSelectedHero();
  if (platform::Node* content = Content(), *dialog = _dialog.Get(); content != nullptr && dialog != nullptr)
    _stand.Stand(*content, *dialog, _backdrop.Get());
}

void SelectInfGemHeroPopup::OnClose() {
  _updTimer = false;
  _heroesData.clear();
}

bool SelectInfGemHeroPopup::CooldownOver() const {
  // No date means there is nothing to wait for. A date without a time provider cannot be checked,
  // so the next line treats the cooldown as still running.
  if (_gemSince == generic::DateTime::MinValue()) return true;
  if (!_dtProvider) return false;
  return _gemSince.AddHours(CooldownHours) <= _dtProvider->OnlineSyncTime();
}

void SelectInfGemHeroPopup::RefreshCells() {
  auto* grid = _grid.Get();
  // Cells are added up to the number of heroes and are not removed: going from 5 heroes to 3 hides
  // two cells, and going back to 5 creates none.
  while (grid && _heroItem && _cells.size() < _heroesData.size()) {
    auto* cell = _heroItem.Instantiate(grid).GetComponent<MissionHeroItem>();
    // Leaves the loop, since without a new cell the count would not grow and the loop would not
    // end.
    if (!cell) break;
    cell->OnClick.Please(true, this, &SelectInfGemHeroPopup::OnHeroListItemClick);
    _cells.push_back(cell);
  }
  for (std::size_t i = 0; i < _cells.size(); ++i) {
    MissionHeroItem* cell = _cells[i];
    const bool shown = i < _heroesData.size();
    cell->SetVisible(shown);
    if (!shown) continue;
    // The cell's index is its place in `_heroesData`, which is how OnHeroListItemClick finds the
    // hero again.
    cell->Index = static_cast<std::int32_t>(i);
    cell->SetSelected(_heroesData[i].id == _curSelectedHeroId);
    cell->SetEmpty(false);
    cell->SetPortraitData(_heroesData[i].id, _heroesData[i].frame);
  }
}

void SelectInfGemHeroPopup::UpdateSelectedHero() {
  if (auto* slot = _selectedHeroSlot.Get()) {
    slot->SetSelected(false);
    if (_curSelectedHeroId >= 1) {
      // Starts from the saved carrier and is replaced by the matching candidate if there is one.
      // The pointer refers to members and is used only within this block.
      const Candidate* shown = &_savedSelectedHero;
      for (const Candidate& candidate : _heroesData) {
        if (candidate.id == _curSelectedHeroId) shown = &candidate;
      }
      slot->SetPortraitData(shown->id, shown->frame);
      slot->SetEmpty(false);
      slot->SetVisible(true);
      SetText(_selectedName, shown->name);
    } else {
      slot->SetVisible(false);
      SetText(_selectedName, std::string());
    }
  }
  UpdateOkBtnState();
}

void SelectInfGemHeroPopup::UpdateOkBtnState() {
  auto* ok = _okBtn.Get();
  if (!ok) return;
  // Choosing the hero who already has the gem changes nothing, so it cannot be confirmed. This
  // also covers the case of no carrier and no choice, where both ids are 0.
  if (_curSelectedHeroId == _savedSelectedHeroId) {
    ok->SetInteractable(false);
    return;
  }
  ok->SetInteractable(CooldownOver());
}

void SelectInfGemHeroPopup::OnHeroListItemClick(std::int32_t index) {
  if (index < 0 || static_cast<std::size_t>(index) >= _heroesData.size()) return;
  // A click on the hero already chosen is ignored; unlike in the rarity popup, it does not take
  // the choice back.
  if (_heroesData[static_cast<std::size_t>(index)].id == _curSelectedHeroId) return;
  _curSelectedHeroId = _heroesData[static_cast<std::size_t>(index)].id;
  UpdateSelectedHero();
  // Runs after the id has changed, so that the old cell loses its mark and the new one gains it.
  RefreshCells();
}

void SelectInfGemHeroPopup::OnOk() {
  // Hands the id on and does not close the popup itself.
  if (_curSelectedHeroId >= 1 && _selectGemHero) _selectGemHero(_curSelectedHeroId);
}

void SelectInfGemHeroPopup::FitToContent() {
  // The line of the chosen hero stands while it shows a hero or the cooldown.
  if (auto* row = _selectedRow.Get()) {
    const auto* slot = _selectedHeroSlot.Get();
    const auto* timer = _timer.Get();
    // A timer that is active but has no text yet does not hold the line open, so no empty row
    // appears.
    const bool shown = (slot != nullptr && slot->OwnerNode().ActiveSelf()) ||
                       (timer != nullptr && timer->OwnerNode().ActiveSelf() && !timer->Text().empty());
    if (row->ActiveSelf() != shown) row->SetActive(shown);
  }
  // The heroes' frame is as tall as their rows, up to the height it has as authored, where it scrolls.
  auto* frame = _heroesFrame.Get();
  auto* element = frame != nullptr ? frame->GetComponent<platform::LayoutElement>() : nullptr;
  auto* grid = _grid ? platform::RectTransform::Find(*_grid.Get()) : nullptr;
  auto* viewport = grid != nullptr && _grid->Parent() != nullptr
                       ? platform::RectTransform::Find(*_grid->Parent())
                       : nullptr;
  auto* rect = frame != nullptr ? platform::RectTransform::Find(*frame) : nullptr;
  if (element == nullptr || grid == nullptr || viewport == nullptr || rect == nullptr) return;
  // Taken once, before the height is first overwritten below. Read again later, it would be the
  // already fitted height, and the frame could shrink but never grow back.
  if (_fullFrameHeight <= 0) _fullFrameHeight = element->preferredHeight;
  // The border is what the frame takes around its viewport. With a frame of 320, a viewport of 300
  // and a grid of 250, the border is 20 and the wanted height 270; a grid of 600 wants 620 and is
  // held to an authored height of, say, 400.
  const float border = rect->Size().y - viewport->Size().y;
  const float wanted = std::min(_fullFrameHeight, grid->Size().y + border);
  // Differences of half a unit or less are ignored, so this per-frame check does not dirty the
  // layout over rounding. A height of zero or below is not applied.
  if (wanted > 0 && std::abs(wanted - element->preferredHeight) > 0.5F) {
    element->preferredHeight = wanted;
    element->SetDirty();
  }
}

void SelectInfGemHeroPopup::Update(const platform::FrameTime&) {
  // Comes before the timer's early return, because the content still has to be fitted once the
  // timer has stopped.
  FitToContent();
  if (!_updTimer) return;
  // With no date or no clock there is nothing to count down: the timer is hidden and the countdown
  // stops until the next OnShow.
  if (_gemSince == generic::DateTime::MinValue() || !_dtProvider) {
    SetActive(_timer ? generic::Ref<platform::Node>(&_timer->OwnerNode()) : generic::Ref<platform::Node>(),
              false);
    _updTimer = false;
    return;
  }
  const double remaining = (_gemSince.AddHours(CooldownHours) - _dtProvider->OnlineSyncTime()).TotalSeconds();
  // Zero still shows the timer; it is hidden on the first frame with a negative remainder, by
  // which time CooldownOver is already true.
  if (remaining >= 0) {
    SetText(_timer, texts::Format(texts::Get(TimerKey, "The gem can move again in {0}"),
                                  gui::timer_extensions::FormatTimer(remaining, false, false)));
    if (auto* timer = _timer.Get()) timer->OwnerNode().SetActive(true);
    return;
  }
  if (auto* timer = _timer.Get()) timer->OwnerNode().SetActive(false);
  _updTimer = false;
  // The cooldown has just run out while the popup stays open: the choice may be confirmed now.
  if (!_cooldownWasOver) {
    _cooldownWasOver = true;
    UpdateOkBtnState();
  }
}

void SelectInfGemHeroPopup::Describe(platform::Fields<SelectInfGemHeroPopup>& f) {
  f.Optional("_selectedHeroSlot", &SelectInfGemHeroPopup::_selectedHeroSlot)
      .Optional("_selectedName", &SelectInfGemHeroPopup::_selectedName)
      .Optional("_timer", &SelectInfGemHeroPopup::_timer)
      .Optional("_grid", &SelectInfGemHeroPopup::_grid)
      .Optional("heroItem", &SelectInfGemHeroPopup::_heroItem)
      .Optional("_okBtn", &SelectInfGemHeroPopup::_okBtn)
      .Optional("_cancelBtn", &SelectInfGemHeroPopup::_cancelBtn)
      .Optional("_selectedRow", &SelectInfGemHeroPopup::_selectedRow)
      .Optional("_heroesFrame", &SelectInfGemHeroPopup::_heroesFrame)
      .Optional("_dialog", &SelectInfGemHeroPopup::_dialog)
      .Optional("_backdrop", &SelectInfGemHeroPopup::_backdrop);
}

// --- commands

void ShowSelectRarityPopupCommand::Execute() { RoutineExecutor->StartRoutine(Retained(Offer())); }

generic::Steps ShowSelectRarityPopupCommand::Offer() {
  for (;;) {
    // Counted afresh on each pass, so points spent through the last popup, or gained meanwhile,
    // decide whether another is offered.
    const generic::Quad points =
        LootHelper->Count(config::LootType::RarityPointHidden, -1, model::LootStorageType::Default);
    std::vector<std::int32_t> heroes;
    if (points > generic::Quad(0)) heroes = HeroesHelper->GetHeroesToIncreaseRarity();
    // One exit for both cases: no points leaves the list empty, and points without an eligible
    // hero end the offer too.
    if (heroes.empty()) break;
    ShowPopup(heroes);
    do {
      // Yields before the first check, so the popup just requested has a frame to appear. Waiting
      // on any visible popup also holds the next offer back behind popups raised by the upgrade
      // itself.
      co_yield generic::NextFrame();
    } while (PopupManager->AnyPopupVisible());
  }
  // Reached once the offers end, even if no popup was shown at all.
  RateGameController->TryToShowRateGamePopup("daily_boss");
}

void ShowSelectRarityPopupCommand::ShowPopup(const std::vector<std::int32_t>& heroes) {
  // The callback holds a shared pointer to the command, so the command lives at least as long as
  // the popup's arguments keep the callback.
  auto self = std::static_pointer_cast<ShowSelectRarityPopupCommand>(shared_from_this());
  PopupManager->ShowPopup<HeroRaritySelectionUIPopup>(
      MakeArguments(heroes, [self](std::int32_t id) { self->UpgradeRarityAction(id); }));
}

std::shared_ptr<HeroRaritySelectionPopupArgs> ShowSelectRarityPopupCommand::MakeArguments(
    const std::vector<std::int32_t>& ids, std::function<void(std::int32_t)> action) const {
  std::vector<HeroRaritySelectionInfo> heroes;
  for (std::int32_t id : ids) {
    auto entry = HeroesConfig->GetHeroEntry(id);
    const model::HeroData* hero = HeroesProfile->GetHeroData(id);
    // An id without a config entry or without profile data is left out, so the popup may offer
    // fewer heroes than there were ids.
    if (!entry || !hero) continue;
    HeroRaritySelectionInfo info;
    info.ConfigId = id;
    info.IconID = entry->IconID;
    info.AnimatedAvatar = entry->AnimatedAvatar.value_or(std::string());
    info.NameID = entry->NameID;
    info.Frame = HeroFrameRegistry->GetFrameSpriteData(*hero).value_or(HeroFrameData{});
    info.Rarity = HeroesConfig->GetRarityEntry(hero->Rarity);
    info.NextRarity = HeroesConfig->GetNextRarityEntry(hero->Rarity);
    // At the highest rarity the present one serves as the next, so the popup still has both sides
    // to print and shows equal caps.
    if (!info.NextRarity) info.NextRarity = info.Rarity;
    heroes.push_back(std::move(info));
  }
  return std::make_shared<HeroRaritySelectionPopupArgs>(std::move(heroes), std::move(action));
}

void ShowSelectRarityPopupCommand::UpgradeRarityAction(std::int32_t id) {
  HeroesNotifier->Notify<model::HeroesEvents::DoRarityUpgrade>(id, hero_loot::HiddenRarity);
}

void ShowHeroRarityIncreasedPopupCommand::Execute(std::int32_t heroId) {
  auto entry = HeroesConfig->GetHeroEntry(heroId);
  const model::HeroData* hero = HeroesProfile->GetHeroData(heroId);
  if (!entry || !hero) return;
  auto args = std::make_shared<HeroRarityIncreasedPopupArgs>();
  args->Info = PortraitInfoOf(*entry);
  args->FrameData = HeroFrameRegistry->GetFrameSpriteData(*hero).value_or(HeroFrameData{});
  args->NameID = entry->NameID;
  args->Rarity = HeroesConfig->GetRarityEntry(hero->Rarity);
  args->PreviousRarity = HeroesConfig->GetPreviousRarityEntry(hero->Rarity);
  if (!args->PreviousRarity) args->PreviousRarity = args->Rarity;
  // Turned off only after both lookups have succeeded, so an early return leaves interaction as it
  // was. OnQueueEmpty turns it on again with the same `this`, and the two calls must stay paired.
  GameplayController->ToggleInteraction(false, this);
  auto self = std::static_pointer_cast<ShowHeroRarityIncreasedPopupCommand>(shared_from_this());
  // The shared pointer in the callback keeps the command alive until interaction is given back.
  PopupManager->ShowPopup<HeroRarityIncreasedUIPopup>(args, [self] { self->OnQueueEmpty(); });
}

void ShowHeroRarityIncreasedPopupCommand::OnQueueEmpty() {
  GameplayController->ToggleInteraction(true, this);
}

}  // namespace orvik::features::heroes
