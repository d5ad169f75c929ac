/*
 * Runs the expanded hero screen: it takes the hero that the heroes list expanded, builds that
 * hero's info and battle card, and pushes both into the view. OnInjected must run first, since
 * Please and RefreshHero use the panel mediators without checking them. Gold, loot and hero events
 * lead back to RefreshHero, or to the lighter UpdateBuyButtonState when just the affordability
 * needs another look. The hero and its card are cleared together and shared with the panels
 * through the accessors.
 */
#include "features/heroes/hero_expanded_ui_mediator.h"

#include <fmt/core.h>

#include <algorithm>

#include "config/battler/battler_config.h"
#include "config/constants/global_config.h"
#include "config/heroes/hero_entries.h"
#include "config/heroes/heroes_config.h"
#include "config/loot/loot_config.h"
#include "config/talents/talents_config.h"
#include "core/heroes/heroes_info_helper.h"
#include "features/heroes/hero_runes_ui_mediator.h"
#include "features/heroes/heroes_ui_mediator.h"
#include "features/heroes/talents/hero_talents_ui_mediator.h"
#include "framework/container/factory_container.h"
#include "generic/numbers/big_number.h"
#include "generic/numbers/double_text.h"
#include "model/battler/battler_ui_former.h"
#include "model/formulas/hero_prices.h"
#include "model/heroes/hero_data.h"
#include "model/heroes/hero_frame_registry.h"
#include "model/heroes/hero_info.h"
#include "model/heroes/heroes_profile_interface.h"
#include "model/loot/loot_helper.h"
#include "model/players/user_profile.h"
#include "ui/screens/screen_manager_interface.h"

namespace orvik::features::heroes {

using model::HeroUpgradeStep;

namespace {

// Turns a loot count into an integer for display: 12.9 gives 12, and 3000000000 stops at
// 2147483647. The negated test sends NaN to 0 along with zero and negative values, because casting
// NaN or an out-of-range double to an integer is undefined.
std::int32_t ClampToInt(const generic::Quad& value) {
  const double d = static_cast<double>(value);
  if (!(d > 0)) return 0;
  return d >= 2147483647.0 ? 2147483647 : static_cast<std::int32_t>(d);
}

}  // namespace

HeroExpandedUIBaseMediator::HeroExpandedUIBaseMediator() = default;
HeroExpandedUIBaseMediator::~HeroExpandedUIBaseMediator() = default;

void HeroExpandedUIBaseMediator::OnInjected() {
  // A repeated injection keeps the panels that already exist, and with them their subscriptions.
  if (_rarity) return;
  _rarity = std::make_unique<HeroRarityUIMediator>(*this);
  _stars = std::make_unique<HeroStarsUIMediator>(*this);
  _runes = std::make_unique<HeroRunesUIMediator>(*this);
  _talents = std::make_unique<HeroTalentsUIMediator>(*this);
  _blessing = std::make_unique<HeroBlessingUIMediator>(*this);
  FactoryContainer->BuildUp(*_rarity);
  FactoryContainer->BuildUp(*_stars);
  FactoryContainer->BuildUp(*_runes);
  FactoryContainer->BuildUp(*_talents);
  FactoryContainer->BuildUp(*_blessing);
}

model::HeroUpgradeStep HeroExpandedUIBaseMediator::MultButtonState() const {
  return HeroesUIMediator->MultButtonState();
}

bool HeroExpandedUIBaseMediator::CanShowBlessing() const {
  return HeroesProfile->IsHeroPresent(PanelsHeroId);
}

generic::Quad HeroExpandedUIBaseMediator::Gold() const {
  return model::loot_helper::Count(*LootHelper, config::LootType::Gold);
}

void HeroExpandedUIBaseMediator::Initialize(const std::vector<std::any>& initParams) {
  if (!InitializeView(initParams)) return;
  // RefreshHero asks for the hero's figures at the current step, so an undefined step is settled
  // to One before it runs.
  if (HeroesUIMediator->MultButtonState() == HeroUpgradeStep::Undefined)
    HeroesUIMediator->SetMultButtonState(HeroUpgradeStep::One);
  Please(true);
  OnInitialize();
  RefreshHero();
  // RefreshHero may have closed the screen and cleared the hero, so both are tested again before
  // the list is scrolled to its top.
  if (_heroInfo && View) View->RepositionAbilitiesList();
}

void HeroExpandedUIBaseMediator::Remove() {
  // Unsubscribing comes before RemoveView, because Please needs the view to detach its button
  // handlers.
  Please(false);
  _heroInfo = nullptr;
  _heroBattler.reset();
  RemoveView();
}

void HeroExpandedUIBaseMediator::Please(bool subscribe) {
  using namespace model;
  CurrencyNotifier->Please<CurrencyEvents::GoldChanged>(subscribe, this,
                                                        &HeroExpandedUIBaseMediator::OnGoldChanged);
  HeroesNotifier->Please<HeroesEvents::HeroesAreChanged>(subscribe, this,
                                                         &HeroExpandedUIBaseMediator::OnHeroesChanged);
  HeroesNotifier->Please<HeroesEvents::HeroStatsIncreased>(subscribe, this,
                                                           &HeroExpandedUIBaseMediator::OnRefreshNeeded);
  LootNotifier->Please<LootEvents::PendingLootChanged>(subscribe, this,
                                                       &HeroExpandedUIBaseMediator::OnRefreshNeeded);
  HeroExpandedUIView* view = View.Get();
  if (view) {
    view->BuyHeroButtonClicked.Please(subscribe, this, &HeroExpandedUIBaseMediator::OnBuyButtonClicked);
    view->MultiplierButtonClicked.Please(subscribe, this,
                                         &HeroExpandedUIBaseMediator::OnMultiplierButtonClicked);
    view->CloseClicked.Please(subscribe, this, &HeroExpandedUIBaseMediator::Close);
  }
  _rarity->Please(view, subscribe);
  _stars->Please(view, subscribe);
  _runes->Please(view, subscribe);
  _talents->Please(view, subscribe);
  _blessing->Please(view, subscribe);
}

void HeroExpandedUIBaseMediator::Close() {
  // In landscape the heroes list opens beside the screen instead of in its place, so it is put away
  // first.
  if (ScreenManager->ViewActive(model::ViewType::HeroExpandedView))
    ScreenManager->HideView(model::ViewType::HeroExpandedView);
  ScreenManager->OpenPanelByView(model::ViewType::HeroesView, {}, true, true);
}

RarityAffordability HeroExpandedUIBaseMediator::IncreaseRarityInfo() const {
  if (!_heroInfo || !_heroInfo->NextRarity) return {};
  auto entry = (*LootConfig)[_heroInfo->NextRarity->Currency];
  if (!entry) return {};
  RarityAffordability info = _rarity->IncreaseRarityInfo();
  // Replaces the panel's answer with the plain count, dropping its exception for bottles: at a
  // cost of 500 bottles with 200 owned, the panel says enough and this says not.
  info.enough = model::loot_helper::Enough(*LootHelper, entry->Type(),
                                           generic::Quad(static_cast<double>(_heroInfo->NextRarity->Cost)),
                                           entry->ID());
  return info;
}

std::string HeroExpandedUIBaseMediator::GetFormattedStat(const model::HeroInfo& info, bool current) {
  const generic::Quad stat = current ? info.CurrentMainStat : info.MainStatForUpgrade.second;
  const std::string shortStat = generic::BigNumber::ShortenToString(stat, false);
  if (info.IsClickDamageHero()) return shortStat;
  // The percentage fields hold fractions: 0.125 becomes 12.5 and is appended in brackets.
  // Click-damage heroes have already returned the bare stat.
  const double percent =
      static_cast<double>(current ? info.CurrentDPSPercentage : info.DPSPercentageForUpgrade.second) * 100.0;
  return fmt::format("{} ({}%)", shortStat, generic::FormatDouble(percent, "F1"));
}

void HeroExpandedUIBaseMediator::RefreshHero() {
  const std::int32_t id = HeroesUIMediator->ExpandedEntryIndex();
  // Both early exits clear the hero and its card before Close, so HeroInfo and HeroBattler answer
  // null from then on.
  if (!HeroesInfoHelper->HasHero(id)) {
    _heroInfo = nullptr;
    _heroBattler.reset();
    Close();
    return;
  }
  model::HeroInfo& info = HeroesInfoHelper->GetHeroInfo(id, MultButtonState(), true);
  if (info.IsDisabled || info.IsOnAMission() || info.Shared) {
    _heroInfo = nullptr;
    _heroBattler.reset();
    Close();
    return;
  }
  // This points at the object the helper returned, not at a copy. It must be set before
  // IncreaseRarityInfo, which reads the hero from here.
  _heroInfo = &info;
  FormBattler(info);
  const RarityAffordability rarity = IncreaseRarityInfo();
  // CanBuy has to be current before SetHero, which colours and enables the buy button by it.
  info.UpdateBuyableState(Gold());
  HeroExpandedUIView* view = View.Get();
  if (!view) return;
  const PlayerInfo player = OwnPlayerInfo(*UserProfile, ProfileHelper.Get());
  // The NOPE text never reaches a label, since SetHero writes the rarity price only when there is
  // a next rarity.
  view->SetHero(info, generic::BigNumber::ShortenToString(info.CostForUpgrade.second, false),
                GetFormattedStat(info, true), GetFormattedStat(info, false),
                HeroFrameRegistry->GetFrameSpriteData(info).value_or(HeroFrameData{}), player,
                info.NextRarity ? std::to_string(info.NextRarity->Cost) : std::string("NOPE"), rarity.icon,
                rarity.enough, HeroBattler(), HeroesConfig->MaxHeroValor(),
                ClampToInt(model::loot_helper::Count(*LootHelper, hero_loot::StarElixir)),
                ClampToInt(model::loot_helper::Count(*LootHelper, hero_loot::ValorElixir)));
  UpdateBuyButtonState();
  view->SetMultiplierButtonState(model::hero_upgrade_step::MakeString(MultButtonState()));
  view->RefreshAbilities(info.AbilityInfos ? *info.AbilityInfos : std::vector<model::HeroAbilityInfo>{});
  const std::int32_t blessing = _heroBattler ? _heroBattler->Data.Cap : 0;
  view->SetBlessing(info, HeroBattler(), HeroesConfig->MaxHeroBlessing(),
                    !GlobalConfig->CapsDisabled() && CanShowBlessing(), _blessing->Multiplier(blessing));
  // The tree stays null for a hero without a card or a battler entry, and SetTalents then sets its
  // widget up as disabled.
  std::shared_ptr<const config::TalentsTreeEntry> tree;
  if (_heroBattler) {
    if (auto entry = BattlerConfig->GetHeroEntry(_heroBattler->Id))
      tree = TalentsConfig->GetTree(entry->Talents);
  }
  view->SetTalents(info, HeroBattler(), tree.get(), !GlobalConfig->TalentsDisabled() && CanShowTalents());
  // This must come after SetHero, which sets the rarity button of a level-capped hero by the
  // strict count. UpdateState then enables it for bottles, so that a tap can reach the bottles
  // check.
  _rarity->UpdateState();
  _stars->Refresh();
}

void HeroExpandedUIBaseMediator::FormBattler(const model::HeroInfo& info) {
  // The hero's battle card is the one its hero item grants; only heroes with one earn valor, runes,
  // talents and a blessing.
  _heroBattler.reset();
  auto entry = BattlerConfig->FindByLootId(info.Entry().HeroLootID);
  if (!entry) return;
  auto* former = FactoryContainer->TryResolve<model::IBattlerClickerUIFormer>();
  if (!former) return;
  // A hero the player doesn't hold still gets a card, formed with null data.
  const model::HeroData* data =
      HeroesProfile->IsHeroPresent(info.ConfigId()) ? HeroesProfile->GetHeroData(info.ConfigId()) : nullptr;
  _heroBattler = former->GetInfo(*entry, data, false, 1);
}

void HeroExpandedUIBaseMediator::RefreshHero(std::vector<std::int32_t> heroes) {
  // An empty list closes the screen, while a list without the shown hero is ignored: with hero 7
  // shown, a change of heroes 3 and 5 does nothing.
  if (heroes.empty()) {
    CloseView();
    return;
  }
  const std::int32_t id = HeroesUIMediator->ExpandedEntryIndex();
  if (std::find(heroes.begin(), heroes.end(), id) == heroes.end()) return;
  const model::HeroData* hero = HeroesProfile->GetHeroData(id);
  // A hero that has no data, is shared, or is neither active nor inactive can't stay on the
  // screen.
  if (!hero || hero->Shared || !(hero->Active() || hero->Inactive())) {
    Close();
    return;
  }
  RefreshHero();
}

void HeroExpandedUIBaseMediator::UpdateBuyButtonState() {
  if (!_heroInfo || !View) return;
  _heroInfo->UpdateBuyableState(Gold());
  View->UpdateBuyButtonState(*_heroInfo);
}

void HeroExpandedUIBaseMediator::OnGoldChanged() {
  // At the Maximum step the hero's figures are fetched again through RefreshHero; at the other
  // steps a gold change just updates the buy button.
  if (MultButtonState() == HeroUpgradeStep::Maximum) {
    RefreshHero();
  } else {
    UpdateBuyButtonState();
  }
}

void HeroExpandedUIBaseMediator::OnBuyButtonClicked() {
  if (!_heroInfo) return;
  const std::int32_t id = _heroInfo->ConfigId();
  // The button has three meanings: a hero missing from the profile is created and its preview
  // announced, one at level 0 is activated, and one above level 0 is upgraded by the chosen step.
  if (const model::HeroData* hero =
          HeroesProfile->IsHeroPresent(id) ? HeroesProfile->GetHeroData(id) : nullptr) {
    if (hero->Level > 0) {
      HeroesNotifier->Notify<model::HeroesEvents::DoHeroUpgrade>(id, MultButtonState());
    } else {
      HeroesNotifier->Notify<model::HeroesEvents::DoHeroActivation>(id);
    }
    return;
  }
  HeroesNotifier->Notify<model::HeroesEvents::CreateBaseHero>(id);
  UINotifier->Notify<model::UIEvents::HeroPreviewStarted>();
}

void HeroExpandedUIBaseMediator::OnMultiplierButtonClicked() {
  // The new step is stored first, because the caption and RefreshHero both read it back through
  // MultButtonState.
  HeroesUIMediator->SetMultButtonState(model::hero_upgrade_step::Next(MultButtonState()));
  if (View) View->SetMultiplierButtonState(model::hero_upgrade_step::MakeString(MultButtonState()));
  RefreshHero();
}

}  // namespace orvik::features::heroes
