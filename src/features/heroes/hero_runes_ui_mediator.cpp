/*
 * Turns presses on the socket row and the rune panel into a small selection (slot, rune, eject
 * mode), and that selection into insertion and removal notifications. A socket press fills the
 * selection and chooses the panel's layout; UpdateRunes then redraws the panel from it. Both
 * requests finish by dispatching the panel's own CloseClicked, which comes back to OnClose to
 * clear the selection, refresh the hero and hide the panel.
 */
#include "features/heroes/hero_runes_ui_mediator.h"

#include <algorithm>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "config/battler/battler_config.h"
#include "config/battler/battler_entries.h"
#include "engine/split/platform_split.h"
#include "features/heroes/battle_card/hero_rune_list_panel.h"
#include "features/heroes/hero_expanded_ui_mediator.h"
#include "features/heroes/hero_expanded_ui_view.h"
#include "features/heroes/hero_texts.h"
#include "framework/container/factory_container.h"
#include "model/battler/battler_ui_former.h"
#include "model/heroes/hero_info.h"
#include "model/loot/loot_describer.h"
#include "model/loot/loot_popup_args.h"
#include "model/loot/loot_ui_data.h"
#include "model/loot/magic_bottles_helper.h"
#include "ui/popups/confirmation_popup.h"
#include "ui/popups/popup_manager_interface.h"

namespace orvik::features::heroes {
namespace {

bool Socketed(const model::HeroInfo& hero, std::int32_t rune) {
  return std::find(hero.Runes.begin(), hero.Runes.end(), rune) != hero.Runes.end();
}

}  // namespace

// A null main view passes two nulls on, which still clears the panel reference and the selection.
void HeroRunesUIMediator::Please(HeroExpandedUIView* mainView, bool subscribe) {
  Please(mainView ? mainView->RuneView() : nullptr, mainView ? mainView->RuneList() : nullptr, subscribe);
}

void HeroRunesUIMediator::Please(HeroRuneView* runeView, HeroRuneListPanel* sockets, bool subscribe) {
  if (runeView) {
    runeView->AddClicked.Please(subscribe, this, &HeroRunesUIMediator::OnRuneAddClick);
    runeView->EjectClicked.Please(subscribe, this, &HeroRunesUIMediator::OnRuneEjectClick);
    runeView->ItemClicked.Please(subscribe, this, &HeroRunesUIMediator::OnRuneSelectClick);
    runeView->CloseClicked.Please(subscribe, this, &HeroRunesUIMediator::OnClose);
  }
  if (sockets) sockets->ItemClicked.Please(subscribe, this, &HeroRunesUIMediator::OnRuneClick);
  // The panel is held only while subscribed; afterwards RuneView() gives null and the handlers
  // skip their panel work.
  _runeView = subscribe && runeView ? generic::Ref<HeroRuneView>(runeView) : generic::Ref<HeroRuneView>();
  Reset();
}

void HeroRunesUIMediator::Reset() {
  _ejectMode = EjectRuneMode::Free;
  _selectedSlot = -1;
  _selectedRune = -1;
}

void HeroRunesUIMediator::OnRuneClick(std::int32_t index, std::int32_t) {
  const model::HeroInfo* hero = _main.HeroInfo();
  HeroRuneView* view = RuneView();
  if (!hero || !view) return;
  _selectedSlot = index;
  // An index outside the rune list counts as an empty socket: with Runes {7, 0}, index 0 gives 7,
  // while 1 and 5 both give 0.
  const std::int32_t rune = index >= 0 && index < static_cast<std::int32_t>(hero->Runes.size())
                                ? hero->Runes[static_cast<std::size_t>(index)]
                                : 0;
  _selectedRune = rune;
  const bool allowSame = BattlerConfig->AllowSameRunes();
  if (rune < 1) {
    view->ShowAddRune();
    auto list = LootListUIFormer->GetLootUIData({config::LootType::Rune});
    if (!allowSame) {
      for (auto& entry : list) {
        if (!entry || !Socketed(*hero, entry->Id)) continue;
        // The entry is copied before it is disabled, so that the object the former handed out
        // keeps its own Enabled flag.
        auto disabled = std::make_shared<model::LootUIItemData>(*entry);
        disabled->Enabled = false;
        entry = std::move(disabled);
      }
    }
    view->SetListDatas(std::move(list));
  } else {
    // Counts the pressed rune among all sockets: with Runes {5, 5, 8} and equal runes not allowed,
    // pressing a 5 passes true and pressing the 8 passes false.
    const auto copies = std::count(hero->Runes.begin(), hero->Runes.end(), rune);
    view->ShowViewRune(!allowSame && copies > 1);
  }
  UpdateRunes();
}

void HeroRunesUIMediator::OnRuneSelectClick(std::int32_t id) {
  // A second press on the chosen rune takes the choice back: 7 pressed twice ends at -1.
  _selectedRune = id == _selectedRune ? -1 : id;
  UpdateRunes();
}

void HeroRunesUIMediator::UpdateRunes() {
  HeroRuneView* view = RuneView();
  if (!view) return;
  const model::HeroInfo* hero = _main.HeroInfo();
  std::int32_t id = _selectedRune;
  auto entry = id > 0 ? BattlerConfig->GetRuneEntryByLoot(id) : nullptr;
  std::string title;
  std::vector<model::BattlerHeroAbilityInfo> abilities;
  if (entry) {
    if (auto description = LootDescriber->Describe(id)) {
      title = description->Title;
      if (auto* former = FactoryContainer->TryResolve<model::IBattlerClickerUIFormer>())
        abilities = former->GetRuneAbilities(id);
    }
  }
  // Without an entry or abilities the panel is given one blank ability, id -1 and no title, so the
  // ability list it receives is never empty.
  if (!entry || abilities.empty()) {
    abilities.assign(1, model::BattlerHeroAbilityInfo{});
    id = -1;
    title.clear();
  }
  // Tested after the id may have become -1, so a blank panel is never reported as a rune already
  // socketed.
  const bool same = hero && id >= 1 && !BattlerConfig->AllowSameRunes() && Socketed(*hero, id);
  view->UpdateAbilities(id, abilities);
  view->UpdateRunes(title, entry ? entry->PullChance : 0.0F, entry ? entry->PullCost : 0, same);
}

void HeroRunesUIMediator::OnRuneAddClick() {
  const model::HeroInfo* hero = _main.HeroInfo();
  if (!hero) return;
  HeroesNotifier->Notify<model::HeroesEvents::DoRuneInsertion>(hero->ConfigId(), _selectedRune,
                                                               _selectedSlot);
  // Closing comes after the notification because OnClose resets the slot and rune that the request
  // carries.
  if (auto* view = RuneView()) view->CloseClicked.Dispatch();
}

// Dublicate removes at once, with neither price nor confirmation. Free and Paid build an action
// that runs directly or behind the confirmation popup; for Paid the order is confirmation, bottle
// check, then DoEject.
void HeroRunesUIMediator::OnRuneEjectClick(EjectRuneMode mode) {
  auto entry = _selectedRune > 0 ? BattlerConfig->GetRuneEntryByLoot(_selectedRune) : nullptr;
  if (!entry) return;
  // Kept in a field because DoEject may run much later, from a popup, and reads the mode there.
  _ejectMode = mode;
  if (mode == EjectRuneMode::Dublicate) {
    DoEject();
    return;
  }
  // The callbacks hold a reference that they test on use, not a bare this, as a popup may call
  // them after the mediator is gone.
  const generic::Ref<HeroRunesUIMediator> self(this);
  auto eject = [self] {
    if (auto* m = self.Get()) m->DoEject();
  };
  std::function<void()> action = eject;
  if (mode == EjectRuneMode::Paid) {
    const std::int64_t cost = entry->PullCost;
    action = [self, cost, eject] {
      if (auto* m = self.Get()) m->MagicBottlesHelper->CheckBottlesOrShowPopup(cost, eject);
    };
  }
  if (entry->PullConfirmation)
    ShowRuneConfirmationPopup(std::move(action));
  else
    action();
}

void HeroRunesUIMediator::DoEject() {
  const model::HeroInfo* hero = _main.HeroInfo();
  // With no hero nothing is sent and the panel stays open.
  if (!hero) return;
  // The last argument is true for Free alone; Paid and Dublicate both send false.
  HeroesNotifier->Notify<model::HeroesEvents::DoRuneRemoval>(hero->ConfigId(), _selectedSlot,
                                                             _ejectMode == EjectRuneMode::Free);
  if (auto* view = RuneView()) view->CloseClicked.Dispatch();
}

void HeroRunesUIMediator::ShowRuneConfirmationPopup(std::function<void()> confirm) {
  auto args = std::make_shared<ui::ConfirmationPopupArgs>();
  const std::string keyword = engine::SplitBase::IsEditor() ? "+" : texts::Get("POPUP_CONFIRM_KEYWORD");
  args->Title = texts::Get("HERO_EXPANDED_RUNE_POPUP_TITLE");
  args->ConfirmationText = keyword;
  // The same keyword fills the description and ConfirmationText, so the two agree in the editor as
  // well, where it is just "+".
  args->Text2 = texts::Format(texts::Get("POPUP_CONFIRM_DESCRIPTION"), keyword);
  args->Text = texts::Get("HERO_EXPANDED_RUNE_POPUP_CONFIRM");
  args->Error = texts::Get("SETTINGS_ACCOUNT_REMOVE_POP_ERROR");
  args->OnConfirm = std::move(confirm);
  PopupManager->ShowPopup<ui::ConfirmationPopup>(args, {}, true);
}

// Reached from the close button and also from the dispatches that end an insertion or a removal.
void HeroRunesUIMediator::OnClose() {
  Reset();
  _main.RefreshHero();
  if (auto* view = RuneView()) view->Hide();
}

}  // namespace orvik::features::heroes
