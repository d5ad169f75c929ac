/*
 * Supplies the shared siege sub-screens with the royal hunt's data: their base classes drive the
 * flow and call these overrides for decks, requests, boss entries and rewards. Decks come from the
 * lair part of the decks profile, which the attack panel and the deck editor both read, so a
 * change saved by one is seen by the other. Sieges and ratings come from the lair request service.
 * Where a service is checked and found absent, the override answers with null, an empty value or a
 * fallback index.
 */
#include "features/sieges/screens/lair/lair_sub_mediators.h"

#include "battle_engine/enums.h"
#include "config/battler/battler_config.h"
#include "config/heroes/battler_hero_entry.h"
#include "config/sieges/lair_siege_config.h"
#include "config/sieges/siege_entries.h"
#include "features/battler/parties/battler_party_selector.h"
#include "features/sieges/commands/lair_labyrinth_battle_commands.h"
#include "features/sieges/requests/siege_requests.h"
#include "features/sieges/screens/siege_list_widgets.h"
#include "features/sieges/screens/siege_ui_contracts.h"
#include "framework/core/facade.h"
#include "framework/events/notifier.h"
#include "model/battler/decks_profile.h"
#include "model/chat/chat_controller.h"
#include "model/events/siege_events.h"
#include "model/events/ui_events.h"
#include "model/realm/realms_controller.h"
#include "net/requests/refusal.h"
#include "net/requests/request_controller.h"

namespace orvik::features::sieges {

namespace {

// The empty handler takes the error and does nothing, so a failed refresh leaves the drawn table
// alone.
void IgnoreErrors(net::RequestTask& task) {
  task.AddErrorHandler(net::RequestTask::ErrorHandler::Closure([](const model::NetworkingException&) {}));
}

}  // namespace

// Chooses the way back by the remembered lair: with none the siege list of this screen is shown,
// otherwise the hunt's realm view is asked to open that lair's bosses.
void LairSiegeAttackMediator::OnHideAttackClick() {
  if (!View) return;
  if (!_mainMediator || _mainMediator->Lair().IsDefault()) {
    if (auto* list = BaseMediator ? BaseMediator->ListMediator() : nullptr) list->Show();
    return;
  }
  // This must be a copy. Lair() returns a reference to the mediator's member, which the next line
  // resets, and the notification would then carry the default id.
  const model::MissionId lair = _mainMediator->Lair();
  // The lair is forgotten before the event goes out, so it serves one return; a later press
  // without a new lair leads to the list.
  _mainMediator->SetLair(model::MissionId::Default());
  if (UINotifier)
    UINotifier->Notify<model::UIEvents::ShowRoyalHuntRealmSubView>(lair, model::RoyalHuntViewState::Bosses);
}

void LairSiegeAttackMediator::PleaseEvents(bool subscribe) {
  if (SiegeNotifier)
    SiegeNotifier->Please<model::SiegeResponseEvents::AttackLairSiegeResult>(
        subscribe, this, &LairSiegeAttackMediator::OnSiegeAttackReceived);
}

// A null task means that there is no request service and nothing was sent.
std::shared_ptr<net::HashTask<SiegeAttackMediator::SiegePtr>> LairSiegeAttackMediator::GetSiege(
    const std::string& siegeId) {
  return LairSiegeRequests ? LairSiegeRequests->GetSiege(siegeId) : nullptr;
}

// The siege id is read at the moment of the call, and the command is returned so that the caller
// can follow it.
std::shared_ptr<framework::BaseCommand> LairSiegeAttackMediator::SwitchToAttack(bool isPowerAttack) {
  auto command = std::make_shared<SwitchToLairSiegeAttackCommand>();
  CommandRunner->ExecuteCommand<std::string, bool>(*command, SiegeId(), isPowerAttack);
  return command;
}

const model::BattlerDeckParties* LairSiegeAttackMediator::GetParties() const {
  return DecksProfile ? &DecksProfile->LairDecks().Parties : nullptr;
}

std::int32_t LairSiegeAttackMediator::GetCurrentIndex() const {
  // Without a profile this gives -1, which is no valid index, while the deck editor's version
  // below falls back to 0, the first deck.
  return DecksProfile ? DecksProfile->LairIndex() : -1;
}

SiegeAttackMediator::BossData LairSiegeAttackMediator::GetBossData(std::int32_t configId) const {
  auto entry = LairSiegeConfig ? LairSiegeConfig->GetBossEntry(configId) : nullptr;
  // An id the config does not know gives an empty BossData instead of a null, so the caller has to
  // expect blank fields.
  if (!entry) return {};
  // The values are matched by position, so their order must follow BossData; the list's
  // GetBossData repeats the same order.
  return {entry->ID, entry->BossId, entry->BossName, entry->Points, entry->Players};
}

void LairSiegeAttackMediator::Replay(const std::string& attackId) {
  auto command = std::make_shared<SwitchToLairSiegeReplayCommand>();
  CommandRunner->ExecuteCommand<std::string>(*command, attackId);
}

void LairSiegeAttackMediator::Share(const std::string& siegeId) {
  if (ChatController) ChatController->SendLairSiege(siegeId);
}

const model::BattlerDeckParties* LairDecksMediator::GetParties() const {
  return DecksProfile ? &DecksProfile->LairDecks().Parties : nullptr;
}

std::int32_t LairDecksMediator::GetCurrentIndex() const {
  return DecksProfile ? DecksProfile->LairIndex() : 0;
}

bool LairDecksMediator::Update(const model::BattlerDeckParty& party, std::int32_t index) {
  // The index is stored first, so the deck being edited is also the current one that
  // GetCurrentIndex reports. The profile must be present here.
  DecksProfile->SetLairIndex(index);
  return DecksProfile->UpdateLair(party, index);
}

std::shared_ptr<net::RequestTask> LairDecksMediator::SaveRequest(
    const model::SiegeDeckSerializationData& deck, bool justCreated) {
  if (!LairRequests) return nullptr;
  // The service takes the same two values in the opposite order.
  return LairRequests->UpdateSiegeDeck(justCreated, deck);
}

const model::BossSiegeParties* LairDecksMediator::StoredDecks() const {
  // This points at the profile's own decks, not at a snapshot. A caller that wants to return to
  // them later through RestoreDecks has to keep a copy.
  return DecksProfile ? &DecksProfile->LairDecks() : nullptr;
}

void LairDecksMediator::RestoreDecks(const model::BossSiegeParties& decks) {
  DecksProfile->RestoreLair(&decks);
}

// Looks through the saved lair decks for a gun and passes the answer to the selector. If the
// second of three decks holds the one gun, the flag turns true there and stays true through the
// third. With no profile or no config it stays false.
battler::BattlerPartySelector::CardFilter LairDecksMediator::GetCardsFilter() const {
  bool guns = false;
  if (DecksProfile && BattlerConfig)
    for (const model::BattlerDeckParty& party : DecksProfile->LairDecks().Parties)
      for (const std::optional<model::BattlerCardData>& card : party.Cards) {
        // A deck may have empty slots, which hold no card to look up.
        if (!card) continue;
        auto entry = BattlerConfig->GetHeroEntry(card->Id);
        // The or keeps an earlier find, and a card whose id has no entry counts as not a gun.
        guns = guns || (entry && entry->Type == battle_engine::CardType::Gun);
      }
  return BattlerPartySelector->SiegeCardFilter(guns);
}

model::SiegeRefillData LairSiegeRestoringMediator::RefillData() const {
  return LairSiegeRequests ? LairSiegeRequests->RefillData() : model::SiegeRefillData{};
}

const model::RatingPeriod& LairRatingsMediator::CurrentPeriod() const {
  return RealmsController->HuntCurrentPeriod();
}

const model::RatingPeriod& LairRatingsMediator::PreviousPeriod() const {
  return RealmsController->HuntPreviousPeriod();
}

std::shared_ptr<net::RequestTask> LairRatingsMediator::GetRating(std::int32_t period, bool processErrors) {
  // The request may yield no task, and then there is nothing to attach a handler to; the caller
  // receives that null.
  auto task = LairSiegeRequests ? LairSiegeRequests->RequestRatings(period) : nullptr;
  if (!task) return task;
  // The read the screen waits for as it opens: a refusal is told, a lost connection stops the game. The
  // hunt's table keeps what it drew when a refresh fails.
  if (processErrors && NetworkingNotifier && RequestController)
    net::TellWhenAsked(*task, *RequestController, *NetworkingNotifier, true);
  else
    IgnoreErrors(*task);
  // Whichever branch ran, the task already has its error handling when the caller gets it.
  return task;
}

const std::vector<model::RatingItem>& LairRatingsMediator::GetRatings(std::int32_t period, bool clan,
                                                                      std::int32_t& count) const {
  // The function returns a reference, so the empty list is static to outlive the call; a local one
  // would be gone on return.
  static const std::vector<model::RatingItem> none;
  if (!LairSiegeRequests) {
    // The count is an output and is zeroed too, so that the caller is not left with an older
    // number beside an empty list.
    count = 0;
    return none;
  }
  return LairSiegeRequests->GetRatings(period, clan, count);
}

const model::SiegeBaseDatas& LairListMediator::ActiveSieges() const { return LairRequests->ActiveSieges(); }

std::shared_ptr<net::RequestTask> LairListMediator::RequestSieges() {
  return LairRequests->GetActiveSieges();
}

// With 3 bosses the hint is set to an empty string, which also wipes one left from before; with 0
// the text for an empty list is shown.
void LairListMediator::SetupHint(int bosses) {
  if (auto* widget = View ? View->SiegesWidget() : nullptr)
    widget->SetHint(bosses > 0 ? std::string() : Text("ROYAL_HUNT_RATING_BOSSES_EMPTY"));
}

SiegeListMediator::BossData LairListMediator::GetBossData(std::int32_t configId) const {
  auto entry = LairSiegeConfig ? LairSiegeConfig->GetBossEntry(configId) : nullptr;
  if (!entry) return {};
  return {entry->ID, entry->BossId, entry->BossName, entry->Points, entry->Players};
}

const config::ISiegeRewardsGetter* LairRulesMediator::RewardsGetter() const {
  // The cast gives null both when there is no config and when the config does not offer rewards,
  // so the caller has to check the result.
  return dynamic_cast<const config::ISiegeRewardsGetter*>(LairSiegeConfig.Get());
}

}  // namespace orvik::features::sieges
