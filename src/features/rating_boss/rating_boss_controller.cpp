/*
 * Keeps the latest rating-boss record and the heroes lost in the current fight, and talks to the
 * server about both. Session data and the replies to a start or a finish replace the record, while
 * a game stop or a dark ritual puts it back to the default. A fight runs through StartBattle, any
 * number of TryToKillHero calls, then FinishBattle, which sends the heroes gathered on the way.
 * The two battle routines wait frame by frame for their reply and leave the outcome in a flag for
 * the caller to read.
 */
#include "features/rating_boss/rating_boss_controller.h"

#include "core/heroes/heroes_revive_controller.h"
#include "generic/lifetime/ref.h"
#include "generic/routines/instructions.h"
#include "model/events/global_events.h"
#include "model/events/networking_events.h"
#include "model/events/networking_session_events.h"
#include "model/gameplay/gameplay_params.h"
#include "model/heroes/hero_services.h"
#include "model/json/dict_reads.h"
#include "model/profiles/progress_profile_interface.h"
#include "net/requests/refusal.h"
#include "net/requests/request_controller.h"

namespace orvik::features::rating_boss {

using generic::Json;
using model::RatingBossData;

namespace {

std::shared_ptr<net::HashTask<RatingBossData>> Task(std::string path, Json params,
                                                    net::HashTask<RatingBossData>::Parser parse) {
  auto task = std::make_shared<net::HashTask<RatingBossData>>(
      model::HttpMethod::POST, std::move(path), std::move(params), std::vector<net::CustomHeader>{},
      std::move(parse));
  task->Sync = net::RequestSync::AllWithMaybeValidation;
  return task;
}

// A reply without a "rating_boss" object yields the default record, so a successful request
// replaces the old record even then.
RatingBossData ReadBoss(const Json& reply) {
  const Json* boss = model::dict::GetObject(reply, "rating_boss");
  return boss != nullptr ? RatingBossData::Parse(*boss) : RatingBossData::Default();
}

}  // namespace

void RatingBossController::Please(bool subscribe) {
  if (GlobalNotifier)
    GlobalNotifier->Please<model::GlobalEvents::GameStopped>(subscribe, this,
                                                             &RatingBossController::OnGameStopped);
  if (NetworkingNotifier) {
    NetworkingNotifier->Please<model::NetworkingEvents::DarkRitualOccured>(
        subscribe, this, &RatingBossController::OnDarkRitual);
    NetworkingNotifier->Please<model::NetworkingSessionEvents::ApplySessionData<RatingBossData>>(
        subscribe, this, &RatingBossController::OnSessionData);
  }
}

void RatingBossController::OnGameStopped(model::StopArgs) {
  _data = RatingBossData::Default();
  _heroes.clear();
}

// The choice rests on the kills in the current record, the player's highest level and the starting
// level, so it can change after each reply that brings a new record.
const config::RatingBossTier* RatingBossController::SearchBosses() const {
  return RatingBossConfig->SearchBosses(_data.Killed, ProgressProfile->CurrentMaxLevel(),
                                        GameplayParams->StartingLevel());
}

generic::Steps RatingBossController::StartBattle(std::int32_t configId) {
  // Losses left from a fight that was not reported must not count in this one.
  _heroes.clear();
  Json params;
  params.Set("boss_id", configId);
  // Only the first fight of a period says where the player started.
  if (_data.Killed == 0) params.Set("min_level", GameplayParams->StartingLevel());
  auto task = Task("pvp/rating/start", std::move(params), [](net::RequestTask&, const Json& reply) {
    return std::optional<RatingBossData>(ReadBoss(reply));
  });
  GoOnWhenRefused(*task);
  net::Send(task, *RequestController, net::RequestSpinner::Show, net::RequestQueue::Default);
  // The controller may be destroyed while the routine waits, so the reference is tested before any
  // member is touched again. The task itself lives on in the routine's own pointer.
  generic::Ref<RatingBossController> self(this);
  while (!task->IsDone) co_yield generic::NextFrame();
  if (!self) co_return;
  // One flag serves both start and finish, so a caller has to read LastTaken before the next
  // battle request ends. On failure the record stays as it was.
  _taken = task->Success();
  if (task->Success() && task->Result) _data = *task->Result;
}

generic::Steps RatingBossController::FinishBattle(model::VersusOutcome outcome,
                                                  std::shared_ptr<std::vector<std::int32_t>> killedHeroes) {
  Json params;
  // The server gets 0 for a victory and 1 for any other outcome.
  params.Set("result", outcome == model::VersusOutcome::Victory ? 0 : 1);
  Json lost = Json::MakeArray();
  for (std::int32_t hero : _heroes) lost.Push(hero);
  params.Set("heroes_loss", std::move(lost));
  // The parser holds its own share of the caller's list, so the list outlives the wait even if the
  // caller goes away. Ids are appended, and a null list just means that they are not collected.
  auto task =
      Task("pvp/rating/finish", std::move(params), [killedHeroes](net::RequestTask&, const Json& reply) {
        if (const Json* pending = model::dict::GetList(reply, "pending_heroes");
            pending != nullptr && killedHeroes) {
          for (const Json& hero : pending->AsArray()) {
            if (!hero.IsObject()) continue;
            if (const std::int32_t id = model::dict::GetInt(hero, "config_id"); id != 0)
              killedHeroes->push_back(id);
          }
        }
        return std::optional<RatingBossData>(ReadBoss(reply));
      });
  GoOnWhenRefused(*task);
  net::Send(task, *RequestController, net::RequestSpinner::Show, net::RequestQueue::Default);
  generic::Ref<RatingBossController> self(this);
  while (!task->IsDone) co_yield generic::NextFrame();
  if (!self) co_return;
  _taken = task->Success();
  if (task->Success() && task->Result) _data = *task->Result;
  // Cleared after a failed report too, so these losses are not sent again with a later fight.
  _heroes.clear();
}

void RatingBossController::GoOnWhenRefused(net::RequestTask& task) {
  if (RequestController && NetworkingNotifier)
    net::GoOnWhenRefused(task, *RequestController, *NetworkingNotifier);
}

std::int32_t RatingBossController::TryToKillHero() {
  // Heroes already lost in this fight are excluded, so one hero is not picked twice before the set
  // is cleared.
  const std::vector<std::int32_t> except(_heroes.begin(), _heroes.end());
  const std::set<std::int32_t> picked =
      HeroesHelper->SelectLostHeroes(RatingBossConfig->TopHeroesToSkip(), 1, true, except);
  // 0 stands for no hero lost; the fight tests for it before it shows anything.
  if (picked.empty()) return 0;
  const std::int32_t hero = *picked.begin();
  _heroes.insert(hero);
  // The default death time is multiplied by 3600, so a value of 2 disables the hero for 7200. The
  // hero is out of play at once, without waiting for the server.
  HeroesController->DisableHero(hero, static_cast<double>(HeroesReviveController->DefaultDeathTime()) * 3600,
                                true);
  Json params;
  params.Set("hero_id", hero);
  // Nothing waits for this reply; the same hero is also sent in the loss list when the fight ends.
  net::Send(std::make_shared<net::DictTask>(model::HttpMethod::POST, "pvp/rating/kill", std::move(params)),
            *RequestController, net::RequestSpinner::None, net::RequestQueue::Default);
  return hero;
}

}  // namespace orvik::features::rating_boss
