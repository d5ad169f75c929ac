/*
 * Runs one PvP fight from the server's consent to the announced result. StartBattle waits for the
 * opponent and then activates the mechanics; from there Update watches the clock and OnSceneTap
 * passes taps on as damage. FinishBattle closes the run through Exit and starts FinishRoutine,
 * which reports the outcome, issues hearts and notifies listeners. _inProgress is the gate between
 * these steps: it is set only once the server has accepted the start and is cleared by Exit, so
 * late taps, frames or second finishes do nothing.
 */
#include "features/pvp/pvp_controller.h"

#include "config/heroes/heroes_config.h"
#include "config/loot/loot_config.h"
#include "config/loot/loot_data.h"
#include "config/pvp/pvp_config.h"
#include "core/pvp/pvp_loop.h"
#include "generic/lifetime/ref.h"
#include "generic/routines/instructions.h"
#include "generic/routines/routine_executor.h"
#include "model/events/global_events.h"
#include "model/events/pvp_events.h"
#include "model/events/ui_events.h"
#include "model/gameplay/gameplay_controller.h"
#include "model/gameplay/scene_controller.h"
#include "model/json/dict_reads.h"
#include "model/loot/issued_loot.h"
#include "model/loot/loot_controller_interface.h"
#include "model/obstacles/obstacle_loop.h"
#include "model/profiles/player_profiles.h"
#include "net/requests/refusal.h"
#include "net/requests/request_controller.h"

namespace orvik::features::pvp {

using generic::Json;

namespace {

// What the run's end brought: the heroes the server took out of play and the hearts won.
struct FinishReply {
  std::vector<std::int32_t> killedHeroes;
  std::int64_t hearts = 0;
};

// Builds the POST request but does not send it. A parser that returns an empty optional leaves no
// Result, which both callers treat like a failed request.
template <typename T>
std::shared_ptr<net::HashTask<T>> Task(std::string path, Json params,
                                       typename net::HashTask<T>::Parser parse) {
  auto task = std::make_shared<net::HashTask<T>>(model::HttpMethod::POST, std::move(path), std::move(params),
                                                 std::vector<net::CustomHeader>{}, std::move(parse));
  task->Sync = net::RequestSync::AllWithMaybeValidation;
  return task;
}

}  // namespace

void PVPController::Please(bool subscribe) {
  GlobalNotifier->Please<model::GlobalEvents::GameStopped>(subscribe, this, &PVPController::OnGameStopped);
}

// A stopped game drops the run through Exit, not FinishBattle, so no outcome is reported and no
// result is announced.
void PVPController::OnGameStopped(model::StopArgs) { Exit(); }

void PVPController::SetOpponent(const std::string& name, const std::string& flag) {
  // A pair the factory does not know leaves _opponent empty, and StartBattle then sends no name or
  // flag.
  _opponent = OpponentsFactory->GetEntryByName(name, flag);
}

generic::Steps PVPController::StartBattle() {
  _startFailed = false;
  Json params;
  if (_opponent) {
    params.Set("name", _opponent->Name);
    params.Set("flag", _opponent->Flag);
  }
  // The controller may be destroyed while the request is pending, so this reference is tested
  // after the wait and before any member is touched.
  generic::Ref<PVPController> self(this);
  auto task = Task<model::PVPOpponentData>(
      "pvp/random/start", std::move(params), [this](net::RequestTask&, const Json& reply) {
        const Json* pvp = model::dict::GetObject(reply, "pvp");
        const Json* opponent = pvp != nullptr ? model::dict::GetObject(*pvp, "opponent") : nullptr;
        // A reply without an opponent object gives no result, so the start fails below even though
        // the request went through.
        if (opponent == nullptr || !opponent->IsObject()) return std::optional<model::PVPOpponentData>();
        const std::string name = model::dict::GetText(*opponent, "name", "Overlord").value_or("Overlord");
        const std::string flag = model::dict::GetText(*opponent, "flag", "WOR").value_or("WOR");
        // An opponent object with neither field is looked up as Overlord with flag WOR. A pair
        // unknown to the factory is replaced by a random entry, so an odd name does not stop the
        // fight.
        std::optional<model::PVPOpponentData> found = OpponentsFactory->GetEntryByName(name, flag);
        if (!found) found = OpponentsFactory->GetRandomOpponentEntry();
        return found;
      });
  // A refused start is told and no fight begins; the player stays with the clicker.
  net::GoOnWhenRefused(*task, *RequestController, *NetworkingNotifier);
  net::Send(task, *RequestController, net::RequestSpinner::Show, net::RequestQueue::Default);
  while (!task->IsDone) co_yield generic::NextFrame();
  if (!self) co_return;
  if (!task->Success() || !task->Result) {
    // The refusal is told, or the request framework stops the game; the player goes back to the
    // clicker rather than stand in an empty fight.
    _startFailed = true;
    _opponent.reset();
    _reason = model::PVPReason::Undefined;
    UINotifier->Notify<model::UIEvents::SwitchToMainCave>(0);
    co_return;
  }
  // The parsed reply replaces whatever SetOpponent had asked for.
  _opponent = *task->Result;
  // Cleared only after an accepted start, so a refused one keeps its pending fight.
  if (_reason == model::PVPReason::RandomPVPOnLevel) PVPProfile->SetHasPending(false);
  PVPProfile->SetMobsKilledSinceLastPVP(0);
  _inProgress = true;
  std::shared_ptr<model::PVPObstacle> obstacle = PVPHelper->GetPVPObstacle(*_opponent, false, 1.0);
  co_yield PvpMechanicsController->Activate(std::move(obstacle),
                                            static_cast<double>(PVPConfig->PVPAbilityProcChance()));
}

void PVPController::Update(float) {
  if (!Enabled() || !_inProgress) return;
  PvpMechanicsController->Update();
  // Read after the mechanics have updated, so the value belongs to this frame. Running out of time
  // counts as a loss, and exactly 0 is already out.
  if (PvpMechanicsController->Timer() <= 0) FinishBattle(model::VersusOutcome::Defeat);
}

void PVPController::OnSceneTap(generic::Pair<float> screenPoint) {
  if (!Enabled() || !_inProgress) return;
  PVPLoop->DealTapDamage(screenPoint);
}

void PVPController::OnObstacleTapped(std::shared_ptr<const model::ObstacleTappedEventArgs> args) {
  if (args == nullptr) return;
  SceneController->PlayDamageAnimation(args->Point, args->Type, args->Element, args->Damage);
}

void PVPController::FinishBattle(model::VersusOutcome outcome) {
  // Exit clears the flag, so a second finish, say a last hit and the clock in the same frame,
  // sends no second report.
  if (!_inProgress) return;
  // Copied before Exit, which empties _opponent.
  std::string name = _opponent ? _opponent->Name : std::string(DefaultOpponentName);
  std::string flag = _opponent ? _opponent->Flag : std::string(DefaultOpponentFlag);
  Exit();
  RoutineExecutor->StartRoutine(FinishRoutine(outcome, std::move(name), std::move(flag)));
}

// Puts the run back to idle for both a finished and a stopped fight. _startFailed is left alone;
// only StartBattle writes it.
void PVPController::Exit() {
  GameplayController->ToggleInteraction(true, this);
  PvpMechanicsController->Deactivate();
  PVPOpponentsController->Deactivate();
  _opponent.reset();
  _inProgress = false;
  SetEnabled(false);
  _reason = model::PVPReason::Undefined;
}

generic::Steps PVPController::FinishRoutine(model::VersusOutcome outcome, std::string name,
                                            std::string flag) {
  auto info =
      std::make_shared<model::PVPInfo>(std::move(name), std::move(flag), outcome, config::LootType::Gold, 0);
  // Exit has just turned interaction on; it goes off again until the reply is handled, and each
  // path after the wait that still has the controller turns it back on.
  GameplayController->ToggleInteraction(false, this);
  Json params;
  // The server gets 0 for a victory and 1 for any other outcome, so a surrender is sent as a
  // defeat is.
  params.Set("result", outcome == model::VersusOutcome::Victory ? 0 : 1);
  auto task =
      Task<FinishReply>("pvp/random/finish", std::move(params), [](net::RequestTask&, const Json& reply) {
        FinishReply read;
        if (const Json* pending = model::dict::GetList(reply, "pending_heroes"); pending != nullptr) {
          for (const Json& hero : pending->AsArray()) {
            // Entries that are not objects, or whose id reads as 0, are skipped: ids 4, 0 and 9
            // leave 4 and 9.
            if (!hero.IsObject()) continue;
            if (const std::int32_t id = model::dict::GetInt(hero, "config_id"); id != 0)
              read.killedHeroes.push_back(id);
          }
        }
        read.hearts = model::dict::GetLong(reply, "hearts");
        return std::optional<FinishReply>(std::move(read));
      });
  // A refused report is told: the run is over, nothing it would have brought is granted, and play
  // goes back to the clicker.
  net::GoOnWhenRefused(*task, *RequestController, *NetworkingNotifier);
  net::Send(task, *RequestController, net::RequestSpinner::Show, net::RequestQueue::Default);
  generic::Ref<PVPController> self(this);
  while (!task->IsDone) co_yield generic::NextFrame();
  if (!self) co_return;
  if (!task->Success() || !task->Result) {
    // Nothing to show: give play back and leave the fight's scene for the clicker.
    GameplayController->ToggleInteraction(true, this);
    UINotifier->Notify<model::UIEvents::SwitchToMainCave>(0);
    co_return;
  }
  const FinishReply& reply = *task->Result;
  // With 3 hearts the loot is issued and the result shows Heart 3; with 0 the result keeps the
  // Gold 0 it was built with.
  if (reply.hearts > 0) {
    LootController->Issue(
        config::LootData::Single((*LootConfig)[config::LootType::Heart], generic::Quad(reply.hearts)),
        model::LootIssueSource::PVP);
    info->SetRewardType(config::LootType::Heart);
    info->SetRewardValue(reply.hearts);
  }
  // After a victory the helper picks the hero. Otherwise the first hero the server named is shown,
  // so 7 and 9 give 7, and an empty list sets no entry.
  if (outcome == model::VersusOutcome::Victory) {
    info->SetHeroEntry(HeroesConfig->GetHeroEntry(PVPHelper->SelectKilledHero()));
  } else if (!reply.killedHeroes.empty()) {
    info->SetHeroEntry(HeroesConfig->GetHeroEntry(reply.killedHeroes.front()));
  }
  // Sent last, when reward and hero are filled in, since listeners share this same object.
  PVPNotifier->Notify<model::PVPEvents::PVPFinished>(std::shared_ptr<model::IPVPInfo>(info));
  GameplayController->ToggleInteraction(true, this);
}

}  // namespace orvik::features::pvp
