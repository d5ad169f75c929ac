/*
 * Stands between the chests' controller and the arena view: presses become chest events on the PVP
 * notifier, and ChestOpened comes back as a prize to show. Please hands over the view and has to
 * come before Setup, which draws the row and the special chest; UpdateTimers then moves the
 * special chest's bar and button as time passes. The chosen chest is remembered by ID and looked
 * up again at each press, because the controller's list may have changed meanwhile. The last
 * special progress survives closing the view, so Setup can tell that victories were added.
 */
#include "features/arena/screen/clan_arena_chests_ui_mediator.h"

#include <algorithm>
#include <memory>
#include <utility>

#include "config/arena/clan_arena_config.h"
#include "config/pvp/pvp_items_config.h"
#include "features/arena/screen/clan_arena_chests.h"
#include "features/arena/screen/clan_arena_ui_view.h"
#include "features/heroes/rarity_popups.h"
#include "features/loot/show_loot_issued_popup_command.h"
#include "framework/core/facade.h"
#include "model/clans/clan_arena_services.h"
#include "model/clans/science_controller.h"
#include "model/events/pvp_chests_events.h"
#include "model/events/sound_events.h"
#include "model/loot/issued_loot.h"
#include "model/loot/loot_describer.h"
#include "model/loot/magic_bottles_helper.h"
#include "model/time/date_time_provider.h"

namespace orvik::features::arena {

using model::ChestState;
using model::PVPChestsEvents;

// Leaving works on the view stored on entry and ignores the argument. The stored view is dropped
// last, since removing the handlers and hiding the popup both need it.
void ClanArenaChestsUIMediator::Please(ClanArenaUIView* view, bool subscribe) {
  if (subscribe) _view = view;
  if (_view != nullptr) {
    _view->ChestClicked.Please(subscribe, this, &ClanArenaChestsUIMediator::OnChestClick);
    if (auto* popup = _view->ChestPopup()) {
      popup->OnChest.Please(subscribe, this, &ClanArenaChestsUIMediator::OnChestButtonClick);
      popup->OnCancel.Please(subscribe, this, &ClanArenaChestsUIMediator::OnChestCancelButtonClick);
    }
    if (auto* special = _view->SpecialChest())
      special->OnSpecial.Please(subscribe, this, &ClanArenaChestsUIMediator::OnSpecialChestClick);
  }
  PVPNotifier->Please<PVPChestsEvents::ChestOpened>(subscribe, this,
                                                    &ClanArenaChestsUIMediator::ShowLootPopup);
  _selectedChestId.reset();
  // _specialProgress is left out of this reset on purpose of the next Setup, which compares it
  // with the new count.
  if (!subscribe) {
    _specialProgressOpening = 0;
    _specialChestWins = 0;
    if (_view != nullptr)
      if (auto* popup = _view->ChestPopup()) popup->Hide();
    _view = nullptr;
  }
}

std::int64_t ClanArenaChestsUIMediator::InfluencePoints() const { return InfluenceController->Points(); }

// Reads everything afresh from the controller and config, so it can be called after any change.
// Without a view or a league for the current points it draws nothing.
void ClanArenaChestsUIMediator::Setup() {
  if (_view == nullptr) return;
  auto league = ClanArenaConfig->FindLeague(InfluencePoints());
  if (league == nullptr) return;
  _specialChestWins = league->SpecialChestWins;
  auto special = PendingChestsController->SpecialChest();
  // With no special chest held, no victories count yet. For 10 wins, 7 left gives a progress of 3,
  // and no chest gives 0.
  const std::int32_t left = special != nullptr ? special->ProgressLeft : _specialChestWins;
  const std::int32_t progress = _specialChestWins - left;
  // New victories counted while the screen was away hold the old bar for a moment before it fills.
  _specialProgressAlpha = _specialProgress >= 1 && _specialProgress < progress ? -1.0F : 1.0F;
  // Stored after the comparison above, which needs the old value. Going from 3 to 4 starts with
  // the hold, going from 0 to 1 shows the new bar at once.
  _specialProgress = progress;
  // The button starts in place when the chest was already full, and outside when the last victory
  // is still to be shown. With 5 of 5 and nothing new, 1 + 5 - 1 reaches 5 and gives 1; coming
  // from 4, the alpha of -1 counts as 0, so 4 falls short and gives 0.
  _specialProgressOpening =
      static_cast<float>(std::max(_specialProgressAlpha, 0.0F)) + static_cast<float>(progress) - 1 >=
              static_cast<float>(_specialChestWins)
          ? 1.0F
          : 0.0F;
  auto entry = ClanArenaConfig->GetChestEntry(league->SpecialChestID);
  _view->SetupSpecialChest(entry.get(), _specialChestWins);
  _view->UpdateChests(GetChestInfos());
}

// The callbacks let the info work out its time and price later, long after this call. They hold
// plain pointers to the two services, so an info must not outlive them. A chest without a config
// entry gets an empty icon and an opening time of 0.
model::ChestInfo ClanArenaChestsUIMediator::GetChestInfo(const model::PendingChest& chest) const {
  auto entry = ClanArenaConfig->GetChestEntry(chest.ConfigID);
  const model::IDateTimeProvider* time = DateTimeProvider.Get();
  const model::IPendingChestsController* chests = PendingChestsController.Get();
  return model::ChestInfo(
      chest.ID, entry != nullptr ? entry->IconID : std::string(), entry != nullptr ? entry->OpeningTime : 0,
      chest.UnlockedAt, [time] { return time->OnlineSyncTime(); },
      [chests](double seconds) { return chests->CalculateCrackPrice(seconds); });
}

// The row has at least MinSlots places, filled up with empty ones; more chests than that make it
// longer.
std::vector<std::optional<model::ChestInfo>> ClanArenaChestsUIMediator::GetChestInfos() const {
  std::vector<std::optional<model::ChestInfo>> infos;
  for (const model::PendingChest& chest : PendingChestsController->PlacedChests())
    if (ClanArenaConfig->GetChestEntry(chest.ConfigID) != nullptr) infos.emplace_back(GetChestInfo(chest));
  while (infos.size() < MinSlots) infos.emplace_back(std::nullopt);
  return infos;
}

void ClanArenaChestsUIMediator::OnChestClick(std::int32_t index) {
  const std::vector<model::PendingChest> placed = PendingChestsController->PlacedChests();
  // An empty slot's index can lie past the placed chests, and pressing it does nothing.
  if (index < 0 || static_cast<std::size_t>(index) >= placed.size()) return;
  // The pointer leads into the local copy of the list, which is enough because ShowChestInfo keeps
  // the ID and a ChestInfo, not the pointer.
  ShowChestInfo(&placed[static_cast<std::size_t>(index)]);
}

// The same test StartUnlocking makes, so a free start is offered when the controller would accept
// one. A chest whose time has passed but is not yet collected does not count.
bool ClanArenaChestsUIMediator::AnyUnlockingAhead() const {
  const generic::DateTime now = DateTimeProvider->OnlineSyncTime();
  for (const model::PendingChest& chest : PendingChestsController->PlacedChests())
    if (chest.Unlocking() && chest.UnlockedAt > now) return true;
  return false;
}

// A null chest closes the popup. One without a config entry leaves both the popup and the
// selection as they were.
void ClanArenaChestsUIMediator::ShowChestInfo(const model::PendingChest* chest) {
  if (_view == nullptr) return;
  ClanArenaChestPopup* popup = _view->ChestPopup();
  if (popup == nullptr) return;
  if (chest == nullptr) {
    popup->Hide();
    return;
  }
  auto entry = ClanArenaConfig->GetChestEntry(chest->ConfigID);
  if (entry == nullptr) return;
  _selectedChestId = chest->ID;
  popup->ShowChestInfo(*entry, GetChestInfo(*chest), AnyUnlockingAhead());
}

// Also handles the prize's OK button: ShowLootPopup has cleared the selection, so no chest is
// found and the popup closes. A chest that left the list meanwhile ends the same way.
void ClanArenaChestsUIMediator::OnChestButtonClick() {
  const std::vector<model::PendingChest> placed = PendingChestsController->PlacedChests();
  auto found = std::find_if(placed.begin(), placed.end(), [&](const model::PendingChest& chest) {
    return _selectedChestId && chest.ID == *_selectedChestId;
  });
  if (found == placed.end()) {
    HidePopup();
    _selectedChestId.reset();
    return;
  }
  // Built at the press, so the action follows the chest's state now, not the one it had when the
  // popup opened.
  const model::ChestInfo info = GetChestInfo(*found);
  switch (info.State()) {
    case ChestState::Open:
      UnlockChest(info);
      break;
    case ChestState::IsOpening:
      CrackChest(info);
      break;
    // The same choice the popup makes for its caption, but asked again at the moment of the press.
    case ChestState::Idle:
      if (AnyUnlockingAhead())
        CrackChest(info);
      else
        OpenChest(info);
      break;
    default:
      break;
  }
}

void ClanArenaChestsUIMediator::OpenChest(const model::ChestInfo& info) {
  PVPNotifier->Notify<PVPChestsEvents::StartChestUnlocking>(info.ID);
  // Comes after the event, so the row is drawn with the end time the controller has just set. The
  // loop below reads the list again for the same reason.
  Setup();
  // The popup turns to the running timer of the chest the controller now counts down.
  for (const model::PendingChest& chest : PendingChestsController->PlacedChests())
    if (chest.ID == info.ID) {
      ShowChestInfo(&chest);
      return;
    }
}

// The callback can run after this method has returned and even after the mediator is gone, so it
// holds a Ref and its own copy of the ID. Until it runs, the popup and the selection stay. The
// price here serves the check; the controller works it out again when it spends the bottles.
void ClanArenaChestsUIMediator::CrackChest(const model::ChestInfo& info) {
  generic::Ref<ClanArenaChestsUIMediator> self(this);
  const std::string id = info.ID;
  MagicBottlesHelper->CheckBottlesOrShowPopup(info.Price(), [self, id] {
    ClanArenaChestsUIMediator* live = self.Get();
    if (live == nullptr) return;
    live->HidePopup();
    live->_selectedChestId.reset();
    live->PVPNotifier->Notify<PVPChestsEvents::CrackChest>(id);
    live->AdsNotifier->Notify<model::AdsEvents::CockInterstitial>();
  });
}

void ClanArenaChestsUIMediator::UnlockChest(const model::ChestInfo& info) {
  // The prize uses this same popup, so it is hidden before the event; hidden afterwards, it could
  // close a prize shown in answer.
  HidePopup();
  _selectedChestId.reset();
  PVPNotifier->Notify<PVPChestsEvents::UnlockChest>(info.ID);
  AdsNotifier->Notify<model::AdsEvents::CockInterstitial>();
}

void ClanArenaChestsUIMediator::OnChestCancelButtonClick() {
  HidePopup();
  _selectedChestId.reset();
}

void ClanArenaChestsUIMediator::OnSpecialChestClick() {
  auto special = PendingChestsController->SpecialChest();
  // ProgressLeft counts the victories still to win, so the chest can be taken at 0 and not at 1.
  if (special == nullptr || special->ProgressLeft >= 1) return;
  PVPNotifier->Notify<PVPChestsEvents::UnlockChest>(special->ID);
  AdsNotifier->Notify<model::AdsEvents::CockInterstitial>();
  // The bar empties and the button slides back out without waiting for the reply. From 0, the next
  // chest's first victories also appear without the hold in Setup.
  _specialProgress = 0;
}

void ClanArenaChestsUIMediator::HidePopup() {
  if (_view != nullptr)
    if (auto* popup = _view->ChestPopup()) popup->Hide();
}

void ClanArenaChestsUIMediator::ShowLootPopup(std::int32_t configId, bool,
                                              model::IIssuedLootCollection* loot) {
  // Runs before the checks on the loot, so the opened chest leaves the row even when it gave
  // nothing.
  Setup();
  if (loot == nullptr || loot->Empty() || loot->Entries().empty()) return;
  const model::LootIssuedData& first = loot->Entries().front();
  // The first entry alone decides between the rarity choice and the other popups; an entry with no
  // data counts as None.
  const config::LootType firstType = first.Entry ? first.Entry->Type() : config::LootType::None;
  if (firstType == config::LootType::RarityPointHidden) {
    auto command = std::make_shared<heroes::ShowSelectRarityPopupCommand>();
    CommandRunner->ExecuteCommand(*command);
    return;
  }
  // A single prize goes into the chest popup. Heroes, hero shards and loot of several entries go
  // to the general loot popup at the end.
  if (loot->Entries().size() == 1 && firstType != config::LootType::Hero &&
      firstType != config::LootType::HeroShard) {
    if (_view == nullptr) return;
    auto chest = ClanArenaConfig->GetChestEntry(configId);
    // Stays null for anything but an expendable, which makes the popup show its currency face.
    std::shared_ptr<const config::PVPExpendableEntry> expendable;
    if (firstType == config::LootType::Expendable) expendable = PVPItemsConfig->FindExpendable(first.Id());
    SoundNotifier->Notify<model::SoundEvents::PlaySound>(
        model::PlaySoundArgs{PrizeSound, engine::SoundPlayRule::Unconditional, engine::SoundSetting::Clicker,
                             engine::SoundType::None});
    auto described = LootDescriber->GetLootUIItemData(first.Id(), first.Count, true);
    if (described == nullptr) return;
    if (auto* popup = _view->ChestPopup())
      popup->ShowChestPrize(described->SmallIcon, described->Title, first.Count, expendable.get(),
                            chest != nullptr ? chest->IconID : std::string());
    // With no chest selected, the next press of the popup's button just closes it.
    _selectedChestId.reset();
    return;
  }
  auto options = std::make_shared<loot::LootIssuedPopupCustomData>();
  options->TypeFilter = true;
  // The loot belongs to the controller and lasts as long as the event, so the popup gets a copy
  // that it can keep.
  auto collection = std::make_shared<model::IssuedLootCollection>(model::IssuedLootCollection::Copy(*loot));
  auto command = std::make_shared<loot::ShowLootIssuedPopupCommand>();
  CommandRunner->ExecuteCommand<loot::IssuedLoot, loot::IssuedLootOptions>(*command, collection, options);
}

// Draws first and advances afterwards, so the first call after Setup shows exactly the values
// Setup chose.
void ClanArenaChestsUIMediator::UpdateTimers(float deltaTime) {
  if (_view == nullptr) return;
  // The newest victory is counted by its alpha: with a progress of 4, an alpha of 0.5 shows 3.5
  // and an alpha of 1 shows 4. A negative alpha counts as 0, which holds the bar at 3.
  const float shown = std::max(_specialProgressAlpha, 0.0F) + static_cast<float>(_specialProgress) - 1;
  const bool ready = shown >= static_cast<float>(_specialChestWins);
  if (auto* special = _view->SpecialChest())
    special->UpdateSpecialChest(shown, ready, _specialProgressOpening);
  // At 2 per second, an alpha starting from -1 holds the old bar for half a second and fills the
  // new victory in the next half.
  _specialProgressAlpha = std::min(1.0F, _specialProgressAlpha + 2 * deltaTime);
  // The button takes half a second to slide in or out and can turn back midway, since it moves on
  // from where it stands and stays between 0 and 1.
  _specialProgressOpening = ready ? std::min(1.0F, _specialProgressOpening + 2 * deltaTime)
                                  : std::max(0.0F, _specialProgressOpening - 2 * deltaTime);
}

}  // namespace orvik::features::arena
