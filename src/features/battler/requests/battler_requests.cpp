/*
 * Builds the battler's server requests and hands them back to the caller as tasks. Each method
 * fills the parameters and path, and those with a typed result add a lambda that reads the reply,
 * where an empty optional means the reply could not be used. The lambdas capture ids by value and
 * services as raw pointers, so those services must outlive the task. Refusals take one of several
 * ways: the shared GoOnWhenRefused, a handler of this class for loading a battle and attacking, or
 * an empty handler for sharing.
 */
#include "features/battler/requests/battler_requests.h"

#include "config/battler/battler_config.h"
#include "config/loot/loot_json.h"
#include "localization/localization_interface.h"
#include "model/battler/decks_profile.h"
#include "model/events/stat_events.h"
#include "model/json/dict_reads.h"
#include "model/players/user_profile.h"
#include "model/time/date_time_provider.h"
#include "net/requests/refusal.h"
#include "net/requests/request_builder.h"
#include "net/requests/request_controller.h"
#include "ui/popups/message_popup.h"

namespace orvik::features::battler {

using generic::DateTime;
using generic::Json;
using net::HashTask;
using net::HttpMethod;
using net::RequestTask;

namespace {

// A date-time text of the reply in universal time; none when missing or unreadable.
std::optional<DateTime> ReadTime(const Json& dict, std::string_view key) {
  const Json* value = dict.Find(key);
  const std::string* text = value ? value->IfString() : nullptr;
  if (!text) return std::nullopt;
  return DateTime::TryParse(*text);
}

}  // namespace

std::shared_ptr<HashTask<std::shared_ptr<model::BattlerLogHistory>>>
NetworkingBattlerRequests::RequestHistory(const std::string& userId, std::int32_t count,
                                          const std::string& referenceId) {
  Json params;
  // The count is sent negated, so 20 goes out as -20. Widening to 64 bits first keeps the negation
  // from overflowing for the smallest 32-bit value.
  params.Set("count", -static_cast<std::int64_t>(count));
  // The reference id is left out entirely when empty, rather than sent as an empty text.
  if (!referenceId.empty()) params.Set("ref_attack_id", referenceId);
  const config::IBattlerConfig* config = BattlerConfig;
  return std::make_shared<HashTask<std::shared_ptr<model::BattlerLogHistory>>>(
      HttpMethod::GET, net::RequestPath("users/{}/battler/attacks", {userId}), std::move(params),
      std::vector<net::CustomHeader>{},
      [userId, config](RequestTask&,
                       const Json& reply) -> std::optional<std::shared_ptr<model::BattlerLogHistory>> {
        return model::BattlerLogHistory::Parse(userId, reply["attacks"], config);
      });
}

std::shared_ptr<HashTask<model::BattlerRatingData>> NetworkingBattlerRequests::RequestRating(
    std::int32_t period, std::int32_t league) {
  Json params = Json::MakeObject();
  // Zero or a negative number means no choice of period, and likewise of league below: the
  // parameter is then omitted.
  if (period > 0) params.Set("period", period);
  if (league > 0) params.Set("league_id", league);
  return std::make_shared<HashTask<model::BattlerRatingData>>(
      HttpMethod::GET, "/battler/scores", std::move(params), std::vector<net::CustomHeader>{},
      [](RequestTask&, const Json& reply) { return model::BattlerRatingData::Parse(reply); });
}

std::shared_ptr<HashTask<std::shared_ptr<model::BattlerBattleData>>> NetworkingBattlerRequests::RequestBattle(
    const std::string& userId, const std::string& id) {
  const config::IBattlerConfig* config = BattlerConfig;
  auto task = std::make_shared<HashTask<std::shared_ptr<model::BattlerBattleData>>>(
      HttpMethod::GET, net::RequestPath("/battler/battles/{}", {id}), Json(),
      std::vector<net::CustomHeader>{},
      [userId, config](RequestTask&,
                       const Json& reply) -> std::optional<std::shared_ptr<model::BattlerBattleData>> {
        std::shared_ptr<model::BattlerBattleData> data =
            model::BattlerBattleData::Parse(reply, config, userId);
        // A null pointer returned as it is would make a filled optional and pass for a result, so
        // it is turned into an empty one.
        if (!data) return std::nullopt;
        return data;
      });
  task->AddErrorHandler(RequestTask::ErrorHandler(this, &NetworkingBattlerRequests::OnBattleFailed));
  return task;
}

// Sends only the decks that are given, so an absent side does not appear in the request at all.
// The deck in the reply then replaces the profile's battler data, making the server's version the
// one the game goes on with.
std::shared_ptr<RequestTask> NetworkingBattlerRequests::SaveDeck(const std::optional<DeckPairs>& defense,
                                                                 const std::optional<DeckPairs>& attack,
                                                                 std::int32_t parties, std::int32_t cards) {
  Json params = Json::MakeObject();
  if (defense) params.Set("defence", model::BattlerDeck::SerializeParties(*defense, parties, cards));
  if (attack) params.Set("attack", model::BattlerDeck::SerializeParties(*attack, parties, cards));
  model::IDecksProfile* decks = DecksProfile;
  // Chosen when the task is built, not when it is sent: PUT once the profile has remote decks,
  // POST before that.
  const HttpMethod method = decks->Battler().HasRemoteDecks ? HttpMethod::PUT : HttpMethod::POST;
  auto task = std::make_shared<HashTask<bool>>(
      method, "/battler/deck", std::move(params), std::vector<net::CustomHeader>{},
      [decks](RequestTask&, const Json& reply) -> std::optional<bool> {
        const model::BattlerDeck deck = model::BattlerDeck::Parse(reply["deck"]);
        // The pointer is to a local of this lambda and is valid only during the call.
        decks->RestoreBattler(&deck);
        return true;
      });
  task->Sync = net::RequestSync::Mails;
  GoOnWhenRefused(*task);
  return task;
}

std::shared_ptr<RequestTask> NetworkingBattlerRequests::CreateScores() {
  auto task = std::make_shared<RequestTask>(HttpMethod::POST, "battler/scores");
  GoOnWhenRefused(*task);
  return task;
}

std::shared_ptr<HashTask<std::pair<DateTime, DateTime>>> NetworkingBattlerRequests::SetShieldRequest() {
  auto task = std::make_shared<HashTask<std::pair<DateTime, DateTime>>>(
      HttpMethod::POST, "/battler/deck/activate_shield", Json(), std::vector<net::CustomHeader>{},
      [](RequestTask&, const Json& reply) -> std::optional<std::pair<DateTime, DateTime>> {
        std::optional<DateTime> until = ReadTime(reply, "shield_until");
        std::optional<DateTime> next = ReadTime(reply, "next_shield_at");
        // Both times are needed; a reply with just one of them gives no result.
        if (!until || !next) return std::nullopt;
        return std::pair(*until, *next);
      });
  GoOnWhenRefused(*task);
  return task;
}

// Has three outcomes the caller must tell apart: no result when the reply lacks a lock, an empty
// BattlerDeckParties when the opponent is shielded, and otherwise the parties parsed from the
// lock. Training skips the shield checks, so it does not produce the shielded outcome.
std::shared_ptr<HashTask<model::BattlerDeckParties>> NetworkingBattlerRequests::LockDeck(
    const std::string& opponentId, bool training) {
  Json params;
  params.Set("target_user_id", opponentId);
  model::IDateTimeProvider* clock = DtProvider;
  auto task = std::make_shared<HashTask<model::BattlerDeckParties>>(
      HttpMethod::POST, "/battler/deck_locks", std::move(params), std::vector<net::CustomHeader>{},
      [training, clock](RequestTask&, const Json& reply) -> std::optional<model::BattlerDeckParties> {
        const Json* lock = model::dict::GetObject(reply, "deck_lock");
        if (!lock) return std::nullopt;
        if (!training) {
          // Read when the reply is handled, not when the task is built, so time spent on the way
          // counts towards the shield's end.
          const DateTime now = clock->OnlineSyncTime();
          const Json& deck = (*lock)["defender"]["battler_deck"];
          // The shield still holds at its exact last moment: until 12:00:00, a clock at 12:00:00
          // counts as shielded and 12:00:01 does not. A missing or unreadable time counts as no
          // shield, as it does for the private shield below.
          if (deck.IsObject())
            if (std::optional<DateTime> shield = ReadTime(deck, "shield_until"); shield && now <= *shield)
              return model::BattlerDeckParties();
          const Json& privateShield = reply["private_shield"];
          if (privateShield.IsObject())
            if (std::optional<DateTime> expires = ReadTime(privateShield, "expires_at");
                expires && now <= *expires)
              return model::BattlerDeckParties();
        }
        // A lock without a readable creation time is given the latest possible one.
        return model::ParseMaskedParties(
            (*lock)["deck"], model::dict::GetUniversalTime(*lock, "created_at", DateTime::MaxValue()));
      });
  GoOnWhenRefused(*task);
  return task;
}

// Training and real attacks differ in the path and in the flag passed to the statistics; the reply
// is read the same way for both.
std::shared_ptr<HashTask<std::shared_ptr<model::BattlerBattleData>>> NetworkingBattlerRequests::Attack(
    const std::string& opponentId, bool training) {
  Json params;
  params.Set("target_user_id", opponentId);
  const config::IBattlerConfig* config = BattlerConfig;
  // Copied now, so the reply is parsed for the user who attacked even if the profile changes
  // meanwhile.
  const std::string userId = UserProfile->Id();
  model::IDecksProfile* decks = DecksProfile;
  framework::INotifier<model::IStatEvent>* stats = StatsNotifier;
  auto task = std::make_shared<HashTask<std::shared_ptr<model::BattlerBattleData>>>(
      HttpMethod::POST,
      training ? net::RequestPath("/users/{}/battler/deck/try", {opponentId})
               : std::string("/battler/attacks"),
      std::move(params), std::vector<net::CustomHeader>{},
      [config, userId, decks, stats, training](
          RequestTask&, const Json& reply) -> std::optional<std::shared_ptr<model::BattlerBattleData>> {
        const Json* attack = model::dict::GetObject(reply, "attack");
        if (!attack) return std::nullopt;
        std::shared_ptr<model::BattlerBattleData> data =
            model::BattlerBattleData::Parse(*attack, config, userId);
        if (!data) return std::nullopt;
        // The deck is optional in the reply: without it the profile keeps the decks it has, and
        // the attack still counts as successful.
        if (reply["deck"].IsObject()) {
          const model::BattlerDeck deck = model::BattlerDeck::Parse(reply["deck"]);
          decks->RestoreBattler(&deck);
        }
        // Comes after the checks above, so an attack whose reply could not be read is not counted.
        stats->Notify<model::StatEvents::LeagueAttacked>(training);
        return data;
      });
  task->AddErrorHandler(RequestTask::ErrorHandler(this, &NetworkingBattlerRequests::OnAttackFailed));
  return task;
}

std::shared_ptr<HashTask<std::vector<config::LootData>>> NetworkingBattlerRequests::ConsumeReward(
    const std::string& battleId) {
  auto task = std::make_shared<HashTask<std::vector<config::LootData>>>(
      HttpMethod::POST, net::RequestPath("battler/attacks/{}/consume_reward", {battleId}), Json(),
      std::vector<net::CustomHeader>{},
      [](RequestTask&, const Json& reply) -> std::optional<std::vector<config::LootData>> {
        const Json* loot = reply.Find("loot");
        // A reply without loot gives no result rather than an empty reward.
        if (!loot) return std::nullopt;
        return config::loot_json::ParseList(*loot, false);
      });
  // A refused chest stays unclaimed in the game, as the server keeps it.
  GoOnWhenRefused(*task);
  return task;
}

std::shared_ptr<RequestTask> NetworkingBattlerRequests::ShareBtl(const std::string& battleId) {
  auto task = std::make_shared<RequestTask>(HttpMethod::POST,
                                            net::RequestPath("battler/battles/{}/share", {battleId}));
  // The empty handler drops a failed share without a message.
  task->AddErrorHandler(RequestTask::ErrorHandler::Closure([](const model::NetworkingException&) {}));
  return task;
}

// PopupManager and Localization must both be set by now, as neither is checked.
void NetworkingBattlerRequests::ShowBattleNotFoundPopup() {
  ui::ShowMessagePopup(*PopupManager, Localization->Get(BattleUnavailableKey));
}

void NetworkingBattlerRequests::OnBattleFailed(const model::NetworkingException& exception) {
  // Tested before the general refusal, so a missing battle gets its own popup and not the general
  // message.
  if (exception.StatusCode == 404) {
    ShowBattleNotFoundPopup();
    return;
  }
  // Any other refusal of a replay is told: the game shows no battle and goes on.
  if (net::GoesOnFrom(exception) && NetworkingNotifier) {
    net::TellRefusal(*NetworkingNotifier, exception);
    return;
  }
  // Returns quietly here; only what none of the cases above has taken reaches Abort. A refusal
  // that could have been told also falls through to this point when there is no notifier.
  if (net::StoppedWithTheOthers(exception)) return;
  RequestController->Abort(exception, true);
}

void NetworkingBattlerRequests::GoOnWhenRefused(RequestTask& task) {
  // Without both services the task keeps its default handling of failures.
  if (RequestController && NetworkingNotifier)
    net::GoOnWhenRefused(task, *RequestController, *NetworkingNotifier);
}

void NetworkingBattlerRequests::OnAttackFailed(const model::NetworkingException& exception) {
  // The caller reads 403 and 409 as the opponent out of reach; any other refusal is told.
  if (exception.StatusCode == 403 || exception.StatusCode == 409) return;
  // The notifier is needed to tell the player; without it, even a refusal the game could go on
  // from ends in Abort.
  if (net::GoesOnFrom(exception) && NetworkingNotifier) {
    net::TellRefusal(*NetworkingNotifier, exception);
    return;
  }
  RequestController->Abort(exception, true);
}

}  // namespace orvik::features::battler
