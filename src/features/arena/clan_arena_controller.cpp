/*
 * Runs a clan arena fight from the choice of the opponent to the popup with its result.
 * StartBattle tells the server, builds the obstacle and activates the mechanics; Update and the
 * taps then drive them until FinishBattle is called or the clock runs out. FinishRoutine reports
 * the outcome, waits for the reply and passes it to ProcessVictory or ProcessDefeat, which move
 * the round and show the popups that lead back to the main cave. The flag _inProgress ties these
 * together: it lets a fight end once and makes late calls harmless.
 */
#include "features/arena/clan_arena_controller.h"

#include <algorithm>
#include <utility>

#include "config/arena/clan_arena_config.h"
#include "config/heroes/heroes_config.h"
#include "config/loot/loot_config.h"
#include "config/loot/loot_data.h"
#include "core/pvp/pvp_loop.h"
#include "generic/lifetime/ref.h"
#include "generic/routines/instructions.h"
#include "generic/routines/routine_executor.h"
#include "model/clans/clan_arena_services.h"
#include "model/clans/clan_profile.h"
#include "model/clans/science_controller.h"
#include "model/events/ads_events.h"
#include "model/events/event_args.h"
#include "model/events/global_events.h"
#include "model/events/pvp_chests_events.h"
#include "model/events/pvp_events.h"
#include "model/events/ui_events.h"
#include "model/gameplay/gameplay_controller.h"
#include "model/gameplay/scene_controller.h"
#include "model/json/dict_reads.h"
#include "model/loot/issued_loot.h"
#include "model/loot/loot_controller_interface.h"
#include "model/networking/networking_exception.h"
#include "model/profiles/progress_profile_interface.h"
#include "model/pvp/pvp_services.h"
#include "net/requests/clan_refusal.h"
#include "net/requests/refusal.h"
#include "net/requests/request_controller.h"
#include "net/sync/validation_controller.h"
#include "ui/clans/arena_ui_popup.h"
#include "ui/popups/popup_manager_interface.h"

namespace orvik::features::arena {

using generic::Json;
using model::VersusOutcome;

namespace {

// The league of a total; a total that no league reaches counts as league 0.
std::int32_t LeagueId(const config::IClanArenaConfig& arena, std::int64_t points) {
  auto league = arena.FindLeague(points);
  return league != nullptr ? league->ID : 0;
}

}  // namespace

// One method both adds and removes the handler, so the two calls name the same event and target.
// Without a notifier it does nothing.
void ClanArenaController::Please(bool subscribe) {
  if (GlobalNotifier)
    GlobalNotifier->Please<model::GlobalEvents::GameStopped>(subscribe, this,
                                                             &ClanArenaController::OnGameStopped);
}

// A stopped game drops the fight without a report.
void ClanArenaController::OnGameStopped(model::StopArgs) { Exit(); }

// The opponent is drawn before ArenaPVPBattleStarted goes out, so a listener that asks for
// Opponent() gets the one of this fight.
generic::Steps ClanArenaController::StartBattle() {
  _opponent = OpponentsFactory->GetRandomOpponentEntry();
  PVPNotifier->Notify<model::PVPEvents::ArenaPVPBattleStarted>();
  // The fight does not wait for the server's answer; only its form is checked.
  auto start = std::make_shared<net::HashTask<bool>>(
      model::HttpMethod::POST, "pvp/arena/start", _opponent->ToDictionary(), std::vector<net::CustomHeader>{},
      [](net::RequestTask&, const Json& reply) {
        // Both levels have to be present as objects; a reply without "pvp" or without its
        // "opponent" gives an empty result.
        const Json* pvp = model::dict::GetObject(reply, "pvp");
        if (pvp == nullptr || model::dict::GetObject(*pvp, "opponent") == nullptr)
          return std::optional<bool>();
        return std::optional<bool>(true);
      });
  start->Sync = net::RequestSync::AllWithMaybeValidation;
  // The arena is its clan's: a member sent away while he plays is refused, which is the news of it;
  // any other refusal is told. The server began no fight, so none is reported: the player is given the
  // clicker back.
  net::TreatClanRefusalAsKickOrGoOn(*start, *RequestController, *NetworkingNotifier);
  start->AddErrorHandler(
      net::RequestTask::ErrorHandler::Closure(this, [this](const model::NetworkingException& error) {
        // Errors other than these leave the fight running. Once _inProgress is false the fight is
        // already over, and a late refusal must not pull the player out of its result.
        const bool refused = error.StatusCode == 403 || error.StatusCode == 404 || net::GoesOnFrom(error);
        if (!refused || !_inProgress) return;
        // Exit clears _inProgress, so a FinishBattle that comes afterwards returns at once and
        // reports nothing.
        Exit();
        SwitchToMainCave();
      }));
  net::Send(start, *RequestController, net::RequestSpinner::None, net::RequestQueue::Default);
  // A round without a config entry is fought at difficulty 1.0 and with an abilities chance of 0.
  auto round = ClanArenaConfig->GetRoundEntry(ClanProfile->Arena().Round());
  const double difficulty = round != nullptr ? round->Difficulty : 1.0;
  const double abilities = round != nullptr ? round->AbilitiesChance : 0.0;
  std::shared_ptr<model::PVPObstacle> obstacle = PVPHelper->GetPVPObstacle(*_opponent, true, difficulty);
  // Until this is set, Update, the scene taps and FinishBattle return without doing anything.
  _inProgress = true;
  co_yield PvpMechanicsController->Activate(std::move(obstacle), abilities);
}

void ClanArenaController::Update(float) {
  if (!Enabled() || !_inProgress) return;
  PvpMechanicsController->Update();
  // The clock is read after the mechanics have moved on, so time that runs out in this frame loses
  // the fight in the same frame. If the mechanics' update has already ended the fight,
  // FinishBattle ignores this call.
  if (PvpMechanicsController->Timer() <= 0) FinishBattle(VersusOutcome::Defeat);
}

void ClanArenaController::OnSceneTap(generic::Pair<float> screenPoint) {
  if (!Enabled() || !_inProgress) return;
  PVPLoop->DealTapDamage(screenPoint);
}

// Plays the damage at the tapped point, with the neutral element for every tap; it deals no damage
// itself.
void ClanArenaController::OnObstacleTapped(std::shared_ptr<const model::ObstacleTappedEventArgs> args) {
  if (args == nullptr) return;
  SceneController->PlayDamageAnimation(args->Point, args->Type, config::Element::Neutral, args->Damage);
}

// The flag is tested first and cleared by Exit, so a second outcome for the same fight is dropped.
// A draw sends no request, leaves the round as it is and shows no popup.
void ClanArenaController::FinishBattle(VersusOutcome outcome) {
  if (!_inProgress) return;
  std::string name = _opponent ? _opponent->Name : std::string();
  Exit();
  if (outcome == VersusOutcome::Draw) {
    PVPNotifier->Notify<model::PVPEvents::ArenaPVPFinished>(outcome);
    SwitchToMainCave();
    return;
  }
  // Covers both a fight without an opponent and an opponent whose name is empty.
  if (name.empty()) name = DefaultOpponentName;
  RoutineExecutor->StartRoutine(FinishRoutine(outcome, std::move(name)));
}

// The common end for a finished fight, a stopped game and a refused start. It leaves _opponent in
// place, so Opponent() still answers afterwards.
void ClanArenaController::Exit() {
  if (GameplayController) GameplayController->ToggleInteraction(true, this);
  if (PvpMechanicsController) PvpMechanicsController->Deactivate();
  if (PVPOpponentsController) PVPOpponentsController->Deactivate();
  _inProgress = false;
  SetEnabled(false);
}

// The influence is noted before the request goes out, because the result popups show the
// difference between it and the points held after the reply. Interaction stays off through the
// wait and the popups; SwitchToMainCave turns it on again.
generic::Steps ClanArenaController::FinishRoutine(VersusOutcome outcome, std::string opponentName) {
  const std::int64_t influenceBefore = InfluenceController->Points();
  GameplayController->ToggleInteraction(false, this);
  Json params;
  // Victory is sent as 0 and any other outcome as 1; a draw does not come this far, as
  // FinishBattle handles it.
  params.Set("result", outcome == VersusOutcome::Victory ? 0 : 1);
  // The routine runs over several frames and may outlast the controller, so the Ref is tested
  // after each wait before a member is touched.
  generic::Ref<ClanArenaController> self(this);
  auto task = std::make_shared<net::HashTask<FinishReply>>(
      model::HttpMethod::POST, "pvp/arena/finish", std::move(params), std::vector<net::CustomHeader>{},
      [](net::RequestTask&, const Json& reply) {
        FinishReply read;
        // The optional is filled when the reply holds the list, even an empty one, and stays empty
        // when the list is missing.
        if (const Json* pending = model::dict::GetList(reply, "pending_heroes"); pending != nullptr) {
          read.killedHeroes.emplace();
          for (const Json& hero : pending->AsArray()) {
            if (!hero.IsObject()) continue;
            // Entries that are not objects or whose id reads as 0 are skipped, and the rest of the
            // list is still used.
            if (const std::int32_t id = model::dict::GetInt(hero, "config_id"); id != 0)
              read.killedHeroes->push_back(id);
          }
        }
        read.hearts = model::dict::GetLong(reply, "hearts");
        return std::optional<FinishReply>(std::move(read));
      });
  task->Sync = net::RequestSync::AllWithMaybeValidation;
  // Passes the reply's pending chests on to the chests' listeners. A reply without a "chests"
  // array notifies nobody and is still accepted.
  task->SubProcess = [self](const net::RequestResult&, const Json& reply) {
    if (!self) return true;
    if (const Json* chests = reply.Find("chests"); chests != nullptr && chests->IsArray()) {
      std::vector<std::shared_ptr<const model::PendingChest>> list;
      for (const model::PendingChest& chest : model::PendingChest::ParseList(*chests))
        list.push_back(std::make_shared<const model::PendingChest>(chest));
      self->PVPNotifier->Notify<model::PVPChestsEvents::Restore>(std::move(list));
    }
    return true;
  };
  net::TreatClanRefusalAsKickOrGoOn(*task, *RequestController, *NetworkingNotifier);
  net::Send(task, *RequestController, net::RequestSpinner::Show, net::RequestQueue::Default);
  while (!task->IsDone) co_yield generic::NextFrame();
  if (!self) co_return;
  if (!task->Success() || !task->Result) {
    // The refusal is told, or the request framework stops the game; the player is given play back on
    // the clicker rather than left in a finished fight with interaction off.
    SwitchToMainCave();
    // On this path the round is not moved and ArenaPVPFinished is not sent.
    co_return;
  }
  const FinishReply reply = *task->Result;
  // The hearts are issued before the result is shown; an amount of 0 or less issues nothing.
  if (reply.hearts > 0)
    LootController->Issue(
        config::LootData::Single((*LootConfig)[config::LootType::Heart], generic::Quad(reply.hearts)),
        model::LootIssueSource::Arena);
  // Control is given up once more here, which is why the Ref is tested again below.
  co_yield generic::NextFrame();
  if (!self) co_return;
  if (outcome == VersusOutcome::Victory) {
    ProcessVictory(opponentName, influenceBefore, reply.hearts);
  } else {
    ProcessDefeat(outcome, opponentName, influenceBefore, reply.killedHeroes);
  }
}

// Changes a copy of the arena's state and writes it back, then adds the save event once the new
// state is in the profile. The record can only rise: with a record of 7, a fall to round 1 keeps
// 7, and reaching round 8 makes it 8.
void ClanArenaController::SetRound(std::int32_t round) {
  model::ClanArenaSnapshot arena = ClanProfile->Arena();
  arena.SetRound(round);
  arena.SetRoundRecord(std::max(arena.RoundRecord(), round));
  ClanProfile->SetArena(arena);
  ValidationController->AddSaveEvent(false);
}

void ClanArenaController::ProcessVictory(const std::string& opponentName, std::int64_t influenceBefore,
                                         std::int64_t hearts) {
  RateGameController->TryToShowRateGamePopup("pvp");
  // The gain shown is the present total less the noted one: 120 before and 150 now show 30.
  const std::int64_t points = InfluenceController->Points();
  const std::int32_t oldLeague = LeagueId(*ClanArenaConfig, influenceBefore);
  const std::int32_t newLeague = LeagueId(*ClanArenaConfig, points);
  // The round moves before ArenaPVPFinished is sent, so listeners already read the next round.
  SetRound(ClanProfile->Arena().Round() + 1);
  PVPNotifier->Notify<model::PVPEvents::ArenaPVPFinished>(VersusOutcome::Victory);
  // Stays empty when no chest was issued or the config has no entry for it; the popup is then
  // given no icon.
  std::optional<std::string> chestIcon;
  if (auto chest = PendingChestsController->LastIssuedChest())
    if (auto entry = ClanArenaConfig->GetChestEntry(chest->ConfigID)) chestIcon = entry->IconID;
  auto won = std::make_shared<ui::ArenaPopupArgs>(
      ui::ArenaPopupType::WonBattle, nullptr, std::vector<std::shared_ptr<const config::HeroConfigEntry>>{},
      opponentName, points - influenceBefore, hearts, chestIcon);
  generic::Ref<ClanArenaController> self(this);
  auto back = [self] {
    if (self) self->SwitchToMainCave();
  };
  // With a new league two popups are asked for, and the second one carries the way back, so the
  // player is not sent to the cave between them. Any difference counts as a new league, not just a
  // higher one.
  if (newLeague != oldLeague) {
    PopupManager->ShowPopup<ui::ArenaUIPopup>(won);
    auto league = std::make_shared<ui::ArenaPopupArgs>(
        ui::ArenaPopupType::NewLeague, ClanArenaConfig->GetLeagueEntry(newLeague),
        std::vector<std::shared_ptr<const config::HeroConfigEntry>>{}, std::string(), 0, 0, std::nullopt);
    PopupManager->ShowPopup<ui::ArenaUIPopup>(league, back);
  } else {
    // The advert's moment is tied to a win without a new league; with one, no such callback is
    // set.
    won->OnCloseCallback = [self] {
      if (self) self->ShowInterstitial();
    };
    PopupManager->ShowPopup<ui::ArenaUIPopup>(won, back);
  }
}

// Starts the climb again at round 1 while SetRound keeps the record. The influence is subtracted
// the other way round than after a victory, so a fall from 150 to 130 is shown as 20.
void ClanArenaController::ProcessDefeat(VersusOutcome outcome, const std::string& opponentName,
                                        std::int64_t influenceBefore,
                                        const std::optional<std::vector<std::int32_t>>& killedHeroes) {
  SetRound(1);
  PVPNotifier->Notify<model::PVPEvents::ArenaPVPFinished>(outcome);
  std::vector<std::shared_ptr<const config::HeroConfigEntry>> lost;
  // Heroes that the config does not know are left out of the popup.
  if (killedHeroes)
    for (std::int32_t id : *killedHeroes)
      if (auto entry = HeroesConfig->GetHeroEntry(id)) lost.push_back(std::move(entry));
  auto args = std::make_shared<ui::ArenaPopupArgs>(
      ui::ArenaPopupType::LostBattle, nullptr, std::move(lost), opponentName,
      influenceBefore - InfluenceController->Points(), 0, std::nullopt);
  generic::Ref<ClanArenaController> self(this);
  PopupManager->ShowPopup<ui::ArenaUIPopup>(args, [self] {
    if (self) self->SwitchToMainCave();
  });
}

// The moment an interstitial advert would show; the adverts' controller shows none.
void ClanArenaController::ShowInterstitial() {
  AdsNotifier->Notify<model::AdsEvents::CockInterstitial>();
  AdsNotifier->Notify<model::AdsEvents::TryShowInterstitial>();
}

// Interaction is released under the same owner, this controller, that FinishRoutine blocked it
// with.
void ClanArenaController::SwitchToMainCave() {
  GameplayController->ToggleInteraction(true, this);
  UINotifier->Notify<model::UIEvents::SwitchToMainCave>(ProgressProfile->CurrentLevel());
}

}  // namespace orvik::features::arena
