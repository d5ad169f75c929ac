/*
 * Links the expanded hero screen to its talent tree and blessing popup. Clicks arrive at handlers
 * that read the current hero from the shared main mediator, fill the views from configs and loot,
 * and turn upgrades and resets into heroes events. Views are looked up again on each use because a
 * reference can come back empty, so handlers check before touching them. After an event the main
 * mediator refreshes its hero first, and only then is anything drawn again, since the show methods
 * read the hero from it.
 */
#include "features/heroes/talents/hero_talents_ui_mediator.h"

#include <algorithm>
#include <memory>
#include <utility>
#include <vector>

#include "config/battler/battler_config.h"
#include "config/battler/battler_entries.h"
#include "config/constants/global_config.h"
#include "config/heroes/heroes_config.h"
#include "config/talents/talents_config.h"
#include "features/heroes/hero_expanded_ui_mediator.h"
#include "features/heroes/hero_expanded_ui_view.h"
#include "features/heroes/hero_texts.h"
#include "features/heroes/talents/hero_talents_view.h"
#include "framework/container/factory_container.h"
#include "model/battler/battler_hero_ui_info.h"
#include "model/battler/battler_ui_former.h"
#include "model/heroes/hero_info.h"
#include "model/loot/loot_describer.h"
#include "model/loot/loot_helper.h"
#include "model/loot/loot_ui_data.h"
#include "ui/popups/confirmation_popup.h"
#include "ui/popups/popup_manager_interface.h"

namespace orvik::features::heroes {

LootCells CostCells(const std::vector<config::LootFormat>& costs, model::ILootDescriber& describer,
                    const model::ILootHelper& loot) {
  LootCells cells;
  for (const config::LootFormat& cost : costs) {
    auto item = describer.GetLootUIItemData(cost.ID, generic::Quad(static_cast<double>(cost.Count)), false);
    // A cost that cannot be described still takes a null cell, so cell positions keep matching the
    // cost entries: three costs with the second unknown give cell, null, cell.
    if (!item) {
      cells.push_back(nullptr);
      continue;
    }
    // Must run before the move below, which empties item.
    item->Enabled = model::loot_helper::Enough(loot, item->Id, item->Count);
    cells.push_back(std::move(item));
  }
  return cells;
}

namespace {

// The title and text are keys, turned into shown text here; the action runs only through the
// popup's OnConfirm.
void Confirm(ui::IPopupManager& popups, std::string_view title, std::string_view text,
             std::function<void()> confirmed) {
  auto args = std::make_shared<ui::ConfirmationPopupArgs>();
  args->Title = texts::Get(title);
  args->Text = texts::Get(text);
  args->OnConfirm = std::move(confirmed);
  popups.ShowPopup<ui::ConfirmationPopup>(args, {}, true);
}

}  // namespace

// --- talents

HeroTalentsView* HeroTalentsUIMediator::View() const {
  // Null both when the main view is gone and when it has no talents view yet, so callers need only
  // one check.
  auto* main = _mainView.Get();
  return main ? main->TalentsView() : nullptr;
}

UpdateTalentPopupWidget* HeroTalentsUIMediator::Popup() const {
  auto* view = View();
  return view ? view->Popup() : nullptr;
}

// The order matters, because PleaseView finds the talents view through _mainView. The reference is
// therefore set before subscribing and cleared only after unsubscribing; cleared earlier, the
// talents view's handlers would stay attached.
void HeroTalentsUIMediator::Please(HeroExpandedUIView* mainView, bool subscribe) {
  if (subscribe) _mainView = mainView;
  if (mainView) {
    if (auto* widget = mainView->TalentsWidget())
      widget->OnClick.Please(subscribe, this, &HeroTalentsUIMediator::ShowTalents);
  }
  PleaseView(subscribe);
  if (!subscribe) _mainView = {};
}

void HeroTalentsUIMediator::PleaseView(bool subscribe) {
  HeroTalentsView* view = View();
  // The talents view may not exist when the screen is first wired; ShowTalents then calls this
  // again once it has been resolved.
  if (!view) return;
  view->OnNodeClicked.Please(subscribe, this, &HeroTalentsUIMediator::ShowNode);
  view->OnClose.Please(subscribe, this, &HeroTalentsUIMediator::HideTalents);
  view->OnReset.Please(subscribe, this, &HeroTalentsUIMediator::DoTalentsReset);
  if (auto* popup = view->Popup()) {
    popup->OnLootClicked.Please(subscribe, this, &HeroTalentsUIMediator::ShowUpgradeItemHint);
    popup->OnUpgradeClicked.Please(subscribe, this, &HeroTalentsUIMediator::DoTalentsUpgrade);
  }
}

void HeroTalentsUIMediator::ShowTalents() {
  HeroExpandedUIView* main = _mainView.Get();
  const model::BattlerHeroUIInfo* battler = _main.HeroBattler();
  const model::HeroInfo* hero = _main.HeroInfo();
  if (!main || !battler || !hero || GlobalConfig->TalentsDisabled() || !_main.CanShowTalents()) return;
  auto entry = BattlerConfig->GetHeroEntry(battler->Id);
  if (!entry) return;
  auto tree = TalentsConfig->GetTree(entry->Talents);
  if (!tree) return;
  if (main->ResolveTalents()) {
    // Hidden before Show so that Show sees a panel that was inactive and sets its scroll position,
    // either the one kept for this hero or the top.
    if (auto* view = View()) view->OwnerNode().SetActive(false);
    PleaseView(true);
  }
  HeroTalentsView* view = View();
  if (!view) return;
  std::map<std::int32_t, std::string> icons;
  for (std::int32_t nodeId : tree->Nodes) {
    auto node = TalentsConfig->GetNode(nodeId);
    // A node without a config or talent still gets an entry, but with an empty icon, which the
    // view skips instead of requesting a sprite.
    icons[nodeId] = node && node->Talent ? node->Talent->IconId : std::string();
  }
  view->Show(*hero, *battler, tree->Id, icons);
}

void HeroTalentsUIMediator::HideTalents() {
  if (auto* view = View()) view->Hide();
}

void HeroTalentsUIMediator::ShowNode(std::int32_t id) {
  UpdateTalentPopupWidget* popup = Popup();
  const model::HeroInfo* hero = _main.HeroInfo();
  const model::BattlerHeroUIInfo* battler = _main.HeroBattler();
  // While the popup is open, clicks on other nodes are ignored; it has to be closed before another
  // node can be shown.
  if (id < 1 || !popup || !hero || !battler || popup->IsShown()) return;
  auto node = TalentsConfig->GetNode(id);
  if (!node || !node->Talent) return;
  const config::TalentsTalentEntry& talent = *node->Talent;
  popup->Show(id, texts::Get(talent.NameId), talent.IconId);

  std::vector<std::pair<battle_engine::StatType, std::int32_t>> bonuses(talent.Bonuses.begin(),
                                                                        talent.Bonuses.end());
  popup->Setup(bonuses);
  // Only the first entry is shown. With none, the popup is still told so, by None and 0.
  if (talent.Quasy.empty()) {
    popup->Setup(battle_engine::StatType::None, 0);
  } else {
    popup->Setup(talent.Quasy.begin()->first, talent.Quasy.begin()->second);
  }
  std::optional<model::BattlerHeroAbilityInfo> ability;
  if (!talent.Abilities.empty()) {
    if (auto* former = FactoryContainer->TryResolve<model::IBattlerClickerUIFormer>())
      ability = former->GetAbilityInfo(talent.Abilities.front());
  }
  // The pointer is to a local, so it is good only during this call. Null stands for a talent
  // without abilities or an ability that could not be formed.
  popup->Setup(ability ? &*ability : nullptr);

  std::vector<std::int32_t> learned;
  if (battler->Talents) {
    for (const auto& n : battler->Talents->nodes) {
      if (n) learned.push_back(n->Id);
    }
  }
  auto isLearned = [&](std::int32_t nodeId) { return std::ranges::find(learned, nodeId) != learned.end(); };
  std::optional<LootCells> costs;
  // A price is built only for a node not yet learned that has items; otherwise the popup gets null
  // rather than an empty list.
  if (!isLearned(id) && node->Items && !node->Items->empty())
    costs = CostCells(*node->Items, *LootDescriber, *LootHelper);
  // Each prerequisite must be learned: with DependsOn 3 and 4 and only 3 learned this is false. A
  // node without prerequisites passes, as all_of is true for an empty list.
  const bool prevUnlocked = std::ranges::all_of(node->DependsOn, isLearned);
  popup->Setup(costs ? &*costs : nullptr, hero->Valor, prevUnlocked, node->Valor);
}

void HeroTalentsUIMediator::ShowUpgradeItemHint(std::int32_t lootId) {
  if (lootId > 0) LootDescriber->ShowLootHintPopup(lootId, true, false);
}

void HeroTalentsUIMediator::DoTalentsUpgrade(std::int32_t nodeId) {
  const model::HeroInfo* hero = _main.HeroInfo();
  if (nodeId <= 0 || !hero) return;
  // The id is taken before the popup closes and the event goes out, so the hero pointer is not
  // needed after either.
  const std::int32_t heroId = hero->ConfigId();
  if (auto* popup = Popup()) popup->Close();
  HeroesNotifier->Notify<model::HeroesEvents::DoTalentsUpgrade>(heroId, nodeId);
  _main.RefreshHero();
  ShowTalents();
}

void HeroTalentsUIMediator::DoTalentsReset() {
  // The confirmation can outlive this mediator, so the callback holds a reference and does nothing
  // if the mediator is gone.
  const generic::Ref<HeroTalentsUIMediator> self(this);
  Confirm(*PopupManager, ResetTitleKey, ResetTextKey, [self] {
    if (auto* m = self.Get()) m->DoTalentsResetConfirmed();
  });
}

void HeroTalentsUIMediator::DoTalentsResetConfirmed() {
  // The hero is read at confirmation, not when the question was asked, so the reset goes to the
  // hero current at that moment.
  const model::HeroInfo* hero = _main.HeroInfo();
  if (!hero) return;
  HeroesNotifier->Notify<model::HeroesEvents::DoTalentsReset>(hero->ConfigId());
  _main.RefreshHero();
  ShowTalents();
}

// --- blessing

void HeroBlessingUIMediator::Please(HeroExpandedUIView* mainView, bool subscribe) {
  // Can be cleared at once here, because the unsubscribing below works on the passed view and not
  // on the stored one.
  _mainView = subscribe ? mainView : nullptr;
  if (!mainView) return;
  if (auto* widget = mainView->BlessingWidget()) {
    widget->OnClick.Please(
        subscribe, this,
        static_cast<void (HeroBlessingUIMediator::*)()>(&HeroBlessingUIMediator::ShowBlessing));
  }
  if (auto* popup = mainView->BlessingPopup()) {
    popup->OnLootClicked.Please(subscribe, this, &HeroBlessingUIMediator::ShowBlessingItemHint);
    popup->OnUpgradeClicked.Please(subscribe, this, &HeroBlessingUIMediator::DoBlessingUpgrade);
    popup->OnResetClicked.Please(subscribe, this, &HeroBlessingUIMediator::DoBlessingReset);
  }
}

double HeroBlessingUIMediator::Multiplier(std::int32_t level) const {
  const auto& caps = HeroesConfig->Caps();
  auto found = caps.find(level);
  return 1 + (found == caps.end() ? 0.0 : found->second);
}

model::BattlerHeroUIInfo HeroBlessingUIMediator::WithoutBlessing(const model::BattlerHeroUIInfo& card) const {
  // The card's stats carry its blessing; the popup shows them without it and then times its multiplier,
  // which gives the card's own figures again.
  model::BattlerHeroUIInfo shown = card;
  // A cap of zero or less means there is no blessing to take out.
  if (card.Data.Cap <= 0) return shown;
  auto* former = FactoryContainer->TryResolve<model::IBattlerClickerUIFormer>();
  if (!former) return shown;
  // The stats are formed anew from a copy with cap 0 rather than divided by the multiplier. Only
  // the six stats below are replaced; Data.Cap keeps the real level.
  model::BattlerCardData unblessed = card.Data;
  unblessed.Cap = 0;
  if (std::optional<model::BattlerHeroUIInfo> base = former->GetInfo(unblessed, card.ShareId, 1, false)) {
    shown.Hp = base->Hp;
    shown.Atk = base->Atk;
    shown.Def = base->Def;
    shown.Wisdom = base->Wisdom;
    shown.Agility = base->Agility;
    shown.Power = base->Power;
  }
  return shown;
}

void HeroBlessingUIMediator::ShowBlessing(bool force) {
  HeroExpandedUIView* main = _mainView.Get();
  UpdateBlessingPopupWidget* popup = main ? main->BlessingPopup() : nullptr;
  const model::BattlerHeroUIInfo* battler = _main.HeroBattler();
  if (!popup || !battler || GlobalConfig->CapsDisabled() || !_main.CanShowBlessing()) return;
  // An open popup is refilled only when forced, as after an upgrade.
  if (popup->IsShown() && !force) return;
  const std::int32_t level = battler->Data.Cap;
  std::optional<LootCells> costs;
  // The price is that of the next level; without one, the popup gets null for its costs.
  if (const auto* price = HeroesConfig->GetBlessing(level + 1))
    costs = CostCells(*price, *LootDescriber, *LootHelper);
  const auto& caps = HeroesConfig->Caps();
  auto now = caps.find(level);
  auto next = caps.find(level + 1);
  const double current = now == caps.end() ? 0.0 : now->second;
  // The bonus is the step to the next level and needs both entries. With 0.10 at level 2 and 0.15
  // at level 3, a level 2 card shows multiplier 1.10 and bonus 0.05; at the table's last level the
  // bonus is 0.
  const double bonus = now != caps.end() && next != caps.end() ? next->second - now->second : 0.0;
  popup->Show(WithoutBlessing(*battler), costs ? &*costs : nullptr, current + 1, bonus,
              HeroesConfig->MaxHeroBlessing());
}

void HeroBlessingUIMediator::ShowBlessingItemHint(std::int32_t lootId) {
  if (lootId > 0) LootDescriber->ShowLootHintPopup(lootId, true, false);
}

void HeroBlessingUIMediator::DoBlessingUpgrade() {
  const model::HeroInfo* hero = _main.HeroInfo();
  if (!hero) return;
  HeroesNotifier->Notify<model::HeroesEvents::DoBlessingUpgrade>(hero->ConfigId());
  _main.RefreshHero();
  // Forced, because the popup is not closed here and an unforced call would leave the old level on
  // display.
  ShowBlessing(true);
}

void HeroBlessingUIMediator::DoBlessingReset() {
  const generic::Ref<HeroBlessingUIMediator> self(this);
  Confirm(*PopupManager, ResetTitleKey, ResetTextKey, [self] {
    if (auto* m = self.Get()) m->DoBlessingResetConfirmed();
  });
}

void HeroBlessingUIMediator::DoBlessingResetConfirmed() {
  const model::HeroInfo* hero = _main.HeroInfo();
  if (!hero) return;
  HeroesNotifier->Notify<model::HeroesEvents::DoBlessingReset>(hero->ConfigId());
  if (auto* main = _mainView.Get()) {
    // A reset closes the popup instead of refilling it, so the refresh below is not followed by a
    // new show.
    if (auto* popup = main->BlessingPopup()) popup->Close();
  }
  _main.RefreshHero();
}

}  // namespace orvik::features::heroes
