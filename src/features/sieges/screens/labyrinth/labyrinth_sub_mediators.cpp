/*
 * Plugs the labyrinth's own data and server calls into the shared siege sub-screens: attack panel,
 * decks, restores, ratings and rules. The base classes run the panels, and the overrides here
 * answer their questions from the labyrinth's requests, config, decks profile and realms
 * controller. The attack and decks mediators read the same parties and the same index from
 * DecksProfile, so a deck stored through Update is the one the attack side reads next. Several
 * lookups answer null or an empty value when their source is absent, and callers have to allow for
 * that.
 */
#include "features/sieges/screens/labyrinth/labyrinth_sub_mediators.h"

#include "config/sieges/labyrinth_config.h"
#include "config/sieges/siege_entries.h"
#include "features/battler/league/battler_rules.h"
#include "features/battler/parties/battler_party_selector.h"
#include "features/sieges/commands/lair_labyrinth_battle_commands.h"
#include "features/sieges/requests/labyrinth_requests.h"
#include "features/sieges/screens/labyrinth/labyrinth_ui_mediator.h"
#include "features/sieges/screens/siege_attack_widget.h"
#include "features/sieges/screens/siege_ui_contracts.h"
#include "framework/core/facade.h"
#include "framework/events/notifier.h"
#include "localization/localization_interface.h"
#include "model/battler/decks_profile.h"
#include "model/events/siege_events.h"
#include "model/loot/loot_helper.h"
#include "model/realm/realms_controller.h"
#include "net/requests/request_controller.h"

namespace orvik::features::sieges {

// Only this panel is hidden before the main page comes back. The other sub-screens are left as
// they are, unlike in LabyrinthUIMediator::ShowMain, which hides them first.
void LabyrinthAttackMediator::OnHideAttackClick() {
  if (!View) return;
  Hide();
  if (_labyrinth) _labyrinth->MainMediator().Show();
}

// The flag is passed straight through, so the same call adds the handler and later drops it. Both
// calls must name the same object and method to match.
void LabyrinthAttackMediator::PleaseEvents(bool subscribe) {
  if (SiegeNotifier)
    SiegeNotifier->Please<model::SiegeResponseEvents::AttackLabyrinthResult>(
        subscribe, this, &LabyrinthAttackMediator::OnSiegeAttackReceived);
}

std::shared_ptr<net::HashTask<SiegeAttackMediator::SiegePtr>> LabyrinthAttackMediator::GetSiege(
    const std::string& siegeId) {
  // Null means no request was made because the requests service is absent.
  auto task = LabyrinthRequests ? LabyrinthRequests->GetSiege(siegeId) : nullptr;
  // A refresh that fails keeps the panel as it is and tries again later.
  if (task)
    task->AddErrorHandler(net::RequestTask::ErrorHandler::Closure([](const model::NetworkingException&) {}));
  return task;
}

// The command is returned after it has been handed to the runner, so the caller gets one already
// set going and must not execute it again.
std::shared_ptr<framework::BaseCommand> LabyrinthAttackMediator::SwitchToAttack(bool isPowerAttack) {
  auto command = std::make_shared<SwitchToLabyrinthSiegeAttackCommand>();
  CommandRunner->ExecuteCommand<std::string, bool>(*command, SiegeId(), isPowerAttack);
  return command;
}

const model::BattlerDeckParties* LabyrinthAttackMediator::GetParties() const {
  return DecksProfile ? &DecksProfile->LabyrinthDecks().Parties : nullptr;
}

// Without a profile the index is -1, which fits no party and goes with the null from GetParties.
// The decks mediator answers 0 in the same case.
std::int32_t LabyrinthAttackMediator::GetCurrentIndex() const {
  return DecksProfile ? DecksProfile->LabyrinthIndex() : -1;
}

// An unknown boss gives an empty BossData instead of an error. The values are filled by position,
// so their order must follow that of BossData.
SiegeAttackMediator::BossData LabyrinthAttackMediator::GetBossData(std::int32_t configId) const {
  auto entry = LabyrinthConfig ? LabyrinthConfig->GetBossEntry(configId) : nullptr;
  if (!entry) return {};
  return {entry->ID, entry->BossId, entry->BossName, entry->Points, entry->Players};
}

void LabyrinthAttackMediator::Replay(const std::string& attackId) {
  auto command = std::make_shared<SwitchToLabyrinthSiegeReplayCommand>();
  CommandRunner->ExecuteCommand<std::string>(*command, attackId);
}

std::int32_t LabyrinthDecksMediator::DeckSize() const { return config::LabyrinthConfig::PartyLimit; }

const model::BattlerDeckParties* LabyrinthDecksMediator::GetParties() const {
  return DecksProfile ? &DecksProfile->LabyrinthDecks().Parties : nullptr;
}

std::int32_t LabyrinthDecksMediator::GetCurrentIndex() const {
  return DecksProfile ? DecksProfile->LabyrinthIndex() : 0;
}

// The index is stored first, so the selection moves to this deck even when UpdateLabyrinth returns
// false. The result speaks only for the second call.
bool LabyrinthDecksMediator::Update(const model::BattlerDeckParty& party, std::int32_t index) {
  DecksProfile->SetLabyrinthIndex(index);
  return DecksProfile->UpdateLabyrinth(party, index);
}

std::shared_ptr<net::RequestTask> LabyrinthDecksMediator::SaveRequest(
    const model::SiegeDeckSerializationData& deck, bool justCreated) {
  if (!LabyrinthRequests) return nullptr;
  return LabyrinthRequests->UpdateSiegeDeck(justCreated, deck);
}

// Points at the object the profile hands out, with no copy made here. A caller that wants to undo
// edits through RestoreDecks must keep its own copy from before them.
const model::BossSiegeParties* LabyrinthDecksMediator::StoredDecks() const {
  return DecksProfile ? &DecksProfile->LabyrinthDecks() : nullptr;
}

void LabyrinthDecksMediator::RestoreDecks(const model::BossSiegeParties& decks) {
  DecksProfile->RestoreLabyrinth(&decks);
}

battler::BattlerPartySelector::CardFilter LabyrinthDecksMediator::GetCardsFilter() const {
  return BattlerPartySelector->SiegeCardFilter(false);
}

model::SiegeRefillData LabyrinthRestoringMediator::RefillData() const {
  return LabyrinthRequests ? LabyrinthRequests->RefillData() : model::SiegeRefillData{};
}

std::int32_t LabyrinthRestoringMediator::SharingState() const {
  return static_cast<std::int32_t>(SiegesAttackWidget::Sharing::Disabled);
}

void LabyrinthRestoringMediator::PleaseEvents(bool subscribe) {
  if (SiegeNotifier)
    SiegeNotifier->Please<model::SiegeResponseEvents::LabyrinthRefillUpdate>(
        subscribe, this, &LabyrinthRestoringMediator::OnRefillDataUpdated);
}

// The index is a position in LabyrinthRestores: 0 gives item 59 and asks for a single attack, 1
// gives item 58 and asks for the full refill. Reordering that table would break the index == 1
// test below. With 7 attacks the request may go out; with 8, the limit, it stops before an item is
// spent, and likewise when none is in stock.
void LabyrinthRestoringMediator::UseRestore(std::int32_t index, bool) {
  const auto items = RestoreItems();
  // The negative test must come before the cast, which would turn -1 into a huge unsigned number.
  if (index < 0 || static_cast<std::size_t>(index) >= items.size() || !LabyrinthRequests) return;
  if (RefillData().Attacks >= AttacksLimit()) return;
  const std::int32_t id = items[static_cast<std::size_t>(index)].first;
  if (Stock(id) < 1) return;
  SendRefill(LabyrinthRequests->RefillAttacks(index == 1), id);
}

const model::RatingPeriod& LabyrinthRatingsMediator::CurrentPeriod() const {
  return RealmsController->LabyrinthCurrentPeriod();
}

const model::RatingPeriod& LabyrinthRatingsMediator::PreviousPeriod() const {
  return RealmsController->LabyrinthPreviousPeriod();
}

std::shared_ptr<const config::BaseSiegeEntry> LabyrinthRatingsMediator::SelectedSiegeEntry() const {
  LabyrinthPtr labyrinth = LabyrinthRequests ? LabyrinthRequests->Labyrinth() : nullptr;
  if (!labyrinth || !LabyrinthConfig) return nullptr;
  return LabyrinthConfig->GetSiegeEntry(labyrinth->ConfigId);
}

// The list is static because a reference to it is returned and must outlive the call. The count is
// 1 although the list is empty, so it is not the number of items.
const std::vector<model::RatingItem>& LabyrinthRatingsMediator::GetRatings(std::int32_t, bool,
                                                                           std::int32_t& count) const {
  static const std::vector<model::RatingItem> none;
  count = 1;
  return none;
}

// Casts across from one interface to another, so the config object itself must implement both. The
// result is null if it does not, or if there is no config.
const config::ISiegeRewardsGetter* LabyrinthRulesMediator::RewardsGetter() const {
  return dynamic_cast<const config::ISiegeRewardsGetter*>(LabyrinthConfig.Get());
}

void LabyrinthRulesMediator::SetupRules(const config::BaseSiegeEntry& siege, double time) {
  if (auto* rules = View ? View->RatingRulesPanel() : nullptr)
    rules->UpdateRules(Text(siege.NameID), Text("GOD_LABYRINT_RULES_DESC"), std::string(), time);
}

}  // namespace orvik::features::sieges
