/*
 * Chooses the words for a request the server turned down and shows them in a message popup. The
 * method and URL of the failure are looked up in a fixed table: the URL is cut down to its route
 * and compared segment by segment with each row. The row found, or none, gives the title and the
 * text, and the status picks between the wording for a refusal and that for server trouble. The
 * key functions each repeat the lookup and keep no state, so they can be called in any order.
 * Execute joins their results and logs the server's own reason.
 */
#include "app/errors/refusal_popup_command.h"

#include <string_view>

#include "localization/localization.h"
#include "model/networking/networking_exception.h"
#include "net/requests/request_builder.h"
#include "platform/system/log.h"
#include "ui/popups/message_popup.h"
#include "ui/popups/popup_manager_interface.h"

namespace orvik::app {
namespace {

// The requests whose refusal names what was turned down, in place of the words for any request. A
// path is written as the game sends it under "/api", "{}" standing for one segment of it (an id, a
// type); the first row that matches holds. A row's title names the request; its words are either its
// own (`refused`, `trouble`) or the common sentence of a refusal or of the server's trouble followed by
// what stands after it (`outcome`): what was not spent, what comes back, what waits to be done again.
struct NamedRefusal {
  // Part of the match along with the path, since one route can mean different things: PUT
  // "profile" is a profile refusal, DELETE "profile" a deletion refusal.
  model::HttpMethod method;
  std::string_view path;
  const char* title;
  // Null in rows that bring their own words; otherwise the key of the sentence put into the common
  // text.
  const char* outcome;
  // Decides the kind of row: when set, the row's own words are used and `outcome` is ignored. A
  // row that sets it must set `trouble` too, because TextKey returns that for a 5xx without
  // testing it for null.
  const char* refused = nullptr;
  const char* trouble = nullptr;
};

using M = model::HttpMethod;
// Since the first match wins, a row with a fixed segment has to stand before a row of the same
// method and length that has "{}" in that place, or it would never be reached.
constexpr NamedRefusal kNamedRefusals[] = {
    {M::PUT, "battler/deck", "POPUP_DECK_REFUSED_TITLE", nullptr, "POPUP_DECK_REFUSED", "POPUP_DECK_TROUBLE"},
    {M::POST, "battler/deck", "POPUP_DECK_REFUSED_TITLE", nullptr, "POPUP_DECK_REFUSED",
     "POPUP_DECK_TROUBLE"},
    {M::POST, "battler/deck/activate_shield", "REFUSED_SHIELD_TITLE", "REFUSED_SHIELD"},
    {M::POST, "battler/deck_locks", "REFUSED_ATTACK_TITLE", "REFUSED_LEAGUE_LOCK"},
    {M::POST, "battler/attacks/{}/consume_reward", "REFUSED_CHEST_TITLE", "REFUSED_LEAGUE_CHEST"},
    {M::POST, "battler/attacks", "REFUSED_ATTACK_TITLE", "REFUSED_LEAGUE_ATTACK"},
    {M::POST, "users/{}/battler/deck/try", "REFUSED_ATTACK_TITLE", "REFUSED_LEAGUE_ATTACK"},
    {M::GET, "battler/battles/{}", "REFUSED_REPLAY_TITLE", "REFUSED_REPLAY"},
    {M::POST, "pvp/random/start", "REFUSED_DUEL_TITLE", "REFUSED_DUEL_START"},
    {M::POST, "pvp/random/finish", "REFUSED_RESULT_TITLE", "REFUSED_DUEL_FINISH"},
    {M::POST, "pvp/rating/start", "REFUSED_BOSS_FIGHT_TITLE", "REFUSED_RATING_START"},
    {M::POST, "pvp/rating/finish", "REFUSED_RESULT_TITLE", "REFUSED_RATING_FINISH"},
    {M::POST, "pvp/arena/start", "REFUSED_ARENA_TITLE", "REFUSED_ARENA_START"},
    {M::POST, "pvp/arena/finish", "REFUSED_RESULT_TITLE", "REFUSED_ARENA_FINISH"},
    {M::POST, "pvp/abilities/{}/upgrade", "REFUSED_DUEL_GEAR_TITLE", "REFUSED_DUEL_GEAR"},
    {M::POST, "profile/recipes/craft", "REFUSED_CRAFT_TITLE", "REFUSED_CRAFT"},
    {M::POST, "day_rewards/consume", "REFUSED_GIFT_TITLE", "REFUSED_DAY_GIFT"},
    {M::POST, "bank_lots/{}/consume", "REFUSED_PURCHASE_TITLE", "REFUSED_PURCHASE"},
    {M::POST, "clicker/offers/{}/consume", "REFUSED_OFFER_TITLE", "REFUSED_CLICKER_OFFER"},
    {M::POST, "offers/{}/purchase", "REFUSED_OFFER_TITLE", "REFUSED_SERVER_OFFER"},
    {M::POST, "clans/{}/sciences/refresh", "REFUSED_SCIENCE_TITLE", "REFUSED_SCIENCE_BOTTLES"},
    {M::POST, "clans/{}/sciences/skip", "REFUSED_SCIENCE_TITLE", "REFUSED_SCIENCE_BOTTLES"},
    {M::POST, "clans/{}/sciences/{}/upgrade", "REFUSED_SCIENCE_TITLE", "REFUSED_SCIENCE"},
    {M::PUT, "profile/artifacts/reroll", "REFUSED_ARTIFACTS_TITLE", "REFUSED_ARTIFACTS_REROLL"},
    {M::DELETE, "profile/artifacts", "REFUSED_ARTIFACTS_TITLE", "REFUSED_ARTIFACTS_RESET"},
    {M::POST, "profile/artifacts/{}", "REFUSED_ARTIFACT_TITLE", "REFUSED_ARTIFACT"},
    {M::POST, "profile/heroes/perform_dark_ritual", "REFUSED_RITUAL_TITLE", "REFUSED_RITUAL"},
    {M::POST, "profile/heroes/disenchant", "REFUSED_ALTAR_TITLE", "REFUSED_ALTAR"},
    {M::POST, "profile/heroes/revive_many", "REFUSED_REVIVE_TITLE", "REFUSED_REVIVE"},
    {M::POST, "profile/heroes/{}/{}", "REFUSED_HERO_TITLE", "REFUSED_HERO"},
    {M::POST, "boss_sieges/sieges/summon", "REFUSED_SUMMON_TITLE", "REFUSED_SUMMON"},
    {M::POST, "profile/labyrinth/summon", "REFUSED_SUMMON_TITLE", "REFUSED_SUMMON"},
    {M::POST, "boss_sieges/deck/refill", "REFUSED_REFILL_TITLE", "REFUSED_REFILL"},
    {M::POST, "labyrinth/deck/refill", "REFUSED_REFILL_TITLE", "REFUSED_REFILL"},
    {M::POST, "boss_sieges/sieges/{}/attack", "REFUSED_ATTACK_TITLE", "REFUSED_SIEGE_ATTACK"},
    {M::POST, "royal_hunt/sieges/{}/attack", "REFUSED_ATTACK_TITLE", "REFUSED_SIEGE_ATTACK"},
    {M::POST, "labyrinth/sieges/{}/attack", "REFUSED_ATTACK_TITLE", "REFUSED_SIEGE_ATTACK"},
    {M::POST, "boss_sieges/deck", "POPUP_DECK_REFUSED_TITLE", nullptr, "POPUP_DECK_REFUSED",
     "POPUP_DECK_TROUBLE"},
    {M::PUT, "boss_sieges/deck", "POPUP_DECK_REFUSED_TITLE", nullptr, "POPUP_DECK_REFUSED",
     "POPUP_DECK_TROUBLE"},
    {M::POST, "royal_hunt/deck", "POPUP_DECK_REFUSED_TITLE", nullptr, "POPUP_DECK_REFUSED",
     "POPUP_DECK_TROUBLE"},
    {M::PUT, "royal_hunt/deck", "POPUP_DECK_REFUSED_TITLE", nullptr, "POPUP_DECK_REFUSED",
     "POPUP_DECK_TROUBLE"},
    {M::POST, "labyrinth/deck", "POPUP_DECK_REFUSED_TITLE", nullptr, "POPUP_DECK_REFUSED",
     "POPUP_DECK_TROUBLE"},
    {M::PUT, "labyrinth/deck", "POPUP_DECK_REFUSED_TITLE", nullptr, "POPUP_DECK_REFUSED",
     "POPUP_DECK_TROUBLE"},
    {M::POST, "autochess/deck", "REFUSED_SQUAD_TITLE", "REFUSED_SQUAD"},
    {M::PUT, "autochess/deck", "REFUSED_SQUAD_TITLE", "REFUSED_SQUAD"},
    {M::POST, "autochess/queue_tokens", "REFUSED_SEAT_TITLE", "REFUSED_SEAT"},
    {M::POST, "autochess/queue_tokens/{}/start", "REFUSED_SEAT_TITLE", "REFUSED_SEAT"},
    {M::POST, "profile/quests/{}/complete", "REFUSED_QUEST_TITLE", "REFUSED_QUEST"},
    {M::POST, "clans/{}/clan_hero_shares", "REFUSED_LEND_TITLE", "REFUSED_LEND"},
    {M::DELETE, "clans/{}/clan_hero_shares/{}", "REFUSED_RETURN_TITLE", "REFUSED_RETURN"},
    {M::PUT, "profile", "REFUSED_PROFILE_TITLE", "REFUSED_PROFILE"},
    {M::DELETE, "profile", "REFUSED_DELETION_TITLE", "REFUSED_DELETION"},
    {M::POST, "realms/{}/entities/{}/parties", "REFUSED_PARTY_TITLE", "REFUSED_PARTY"},
    {M::DELETE, "realms/{}/entities/{}/parties/{}", "REFUSED_RECALL_TITLE", "REFUSED_RECALL"},
    {M::PUT, "realms/{}/shield", "REFUSED_CASTLE_SHIELD_TITLE", "REFUSED_CASTLE_SHIELD"},
    {M::POST, "realm/titles", "REFUSED_TITLE_TITLE", "REFUSED_TITLE"},
    {M::POST, "profile/blacklist", "REFUSED_BLOCK_TITLE", "REFUSED_BLOCK"},
    {M::DELETE, "profile/blacklist/{}", "REFUSED_UNBLOCK_TITLE", "REFUSED_BLOCK"},
    {M::POST, "recipe_shares/{}/learn", "REFUSED_RECIPE_TITLE", "REFUSED_RECIPE"},
    {M::POST, "profile/items/collect_pending", "REFUSED_LOOT_TITLE", "REFUSED_PENDING_LOOT"},
    {M::POST, "profile/items/{}/consume", "REFUSED_CHEST_TITLE", "REFUSED_ITEM_CHEST"},
    {M::POST, "daily_boss/start", "REFUSED_BOSS_FIGHT_TITLE", "REFUSED_DAILY_BOSS"},
    {M::POST, "daily_boss/win", "REFUSED_RESULT_TITLE", "REFUSED_DAILY_BOSS_WIN"},
    {M::POST, "daily_boss/purchase", "REFUSED_BOSS_FIGHT_TITLE", "REFUSED_DAILY_BOSS_PURCHASE"},
};

// The request's path, without the scheme, the host, the query or the "/api" the game's routes
// stand under, and with no slash at either end.
std::string_view PathOf(std::string_view url) {
  if (const std::size_t scheme = url.find("://"); scheme != std::string_view::npos) {
    url.remove_prefix(scheme + 3);
    const std::size_t slash = url.find('/');
    // A host with nothing after it has no path, and NamedFor treats an empty path as unnamed.
    url = slash == std::string_view::npos ? std::string_view() : url.substr(slash);
  }
  // The query or fragment goes before the slashes are trimmed; in the other order the slash in
  // "clans/7/?n=1" would stay at the end and add an empty segment.
  if (const std::size_t query = url.find_first_of("?#"); query != std::string_view::npos)
    url = url.substr(0, query);
  while (!url.empty() && url.back() == '/') url.remove_suffix(1);
  while (!url.empty() && url.front() == '/') url.remove_prefix(1);
  // A bare "/api/" has already been trimmed to "api", which the prefix test below would miss. That
  // test includes the slash, so a route that merely begins with those letters is kept whole.
  if (url == "api") return {};
  if (url.starts_with("api/")) url.remove_prefix(4);
  // The result is a view into the caller's string and must not outlive it.
  return url;
}

// Whether `path` is the row's `pattern`, segment for segment, "{}" matching any one segment that is
// not empty.
bool Matches(std::string_view pattern, std::string_view path) {
  // Each pass compares one segment from both sides. "clans/{}/sciences/skip" against
  // "clans/7/sciences/skip" takes four passes, with "{}" accepting "7" in the second.
  while (true) {
    // At the last segment find gives npos, and substr(0, npos) then yields the whole remainder, so
    // the last segment needs no special handling.
    const std::size_t p = pattern.find('/'), q = path.find('/');
    const std::string_view want = pattern.substr(0, p), have = path.substr(0, q);
    // The test for an empty segment comes first so that "{}" cannot accept one:
    // "clans//sciences/skip" matches nothing.
    if (have.empty() || (want != "{}" && want != have)) return false;
    // One side has ended while the other goes on, so the segment counts differ: the pattern
    // "profile" does not match "profile/blacklist".
    if ((p == std::string_view::npos) != (q == std::string_view::npos)) return false;
    if (p == std::string_view::npos) return true;
    // Both positions are real here, the npos cases having returned above. With npos, adding one
    // would wrap to zero and nothing would be removed.
    pattern.remove_prefix(p + 1);
    path.remove_prefix(q + 1);
  }
}

// The pointer returned refers to the constant table, so it stays valid and is not the caller's to
// free. Null means that the request has no row.
const NamedRefusal* NamedFor(model::HttpMethod method, std::string_view url) {
  const std::string_view path = PathOf(url);
  if (path.empty()) return nullptr;
  for (const NamedRefusal& named : kNamedRefusals)
    if (named.method == method && Matches(named.path, path)) return &named;
  return nullptr;
}

}  // namespace

const char* ShowRefusalPopupCommand::TextKey(int status) {
  // The boundary is 500 itself: 499 is still a refusal, 500 is already trouble.
  return status >= 500 ? "POPUP_SERVER_TROUBLE" : "POPUP_REQUEST_REFUSED";
}

// Tries the row's own words, then the common sentence, then the general text. PUT "battler/deck"
// with 503 gives "POPUP_DECK_TROUBLE"; POST "pvp/arena/start" with 409 gives "POPUP_REFUSED_THEN";
// a request without a row gives "POPUP_REQUEST_REFUSED" for 409.
const char* ShowRefusalPopupCommand::TextKey(model::HttpMethod method, std::string_view url, int status) {
  if (const NamedRefusal* named = NamedFor(method, url); named != nullptr && named->refused != nullptr)
    return status >= 500 ? named->trouble : named->refused;
  // These two texts take an argument, so a caller that gets one must format it with the outcome of
  // the same request.
  if (OutcomeKey(method, url) != nullptr) return status >= 500 ? "POPUP_TROUBLE_THEN" : "POPUP_REFUSED_THEN";
  return TextKey(status);
}

const char* ShowRefusalPopupCommand::OutcomeKey(model::HttpMethod method, std::string_view url) {
  const NamedRefusal* named = NamedFor(method, url);
  // Rows with their own words give null even though they were found, which tells Execute that the
  // text takes no argument.
  return named != nullptr && named->refused == nullptr ? named->outcome : nullptr;
}

const char* ShowRefusalPopupCommand::TitleKey(model::HttpMethod method, std::string_view url) {
  const NamedRefusal* named = NamedFor(method, url);
  // Relies on each row having a title; the fallback covers just the requests without a row.
  return named != nullptr ? named->title : "POPUP_ERROR_TITLE";
}

void ShowRefusalPopupCommand::Execute(std::shared_ptr<const model::NetworkingException> exception) {
  if (!exception) return;
  // When the answer holds no refusal to read, the exception's own message is logged, so the log
  // line still carries a reason.
  const std::string words = net::ServerRefusal(*exception).value_or(exception->Message());
  platform::LogWarning("[RefusalPopup] The server refused " +
                       std::string(model::Serialize(exception->Method)) + " " + exception->Url + " with " +
                       std::to_string(exception->StatusCode) + ": " + words);
  auto& texts = localization::Localization::Shared();
  auto args = std::make_shared<ui::MessagePopupArgs>();
  args->Title = texts.Get(TitleKey(exception->Method, exception->Url));
  const char* text = TextKey(exception->Method, exception->Url, exception->StatusCode);
  // TextKey and OutcomeKey look up the same method and URL, so an outcome is present exactly when
  // the text is one of the two that take an argument. Changing the condition in one of them means
  // changing it in the other.
  if (const char* outcome = OutcomeKey(exception->Method, exception->Url))
    args->Text = texts.Format(text, {texts.Get(outcome)});
  else
    args->Text = texts.Get(text);
  // No closing callback is passed and other popups are left open, because the game has not been
  // stopped and there is nothing to reconnect.
  PopupManager->ShowPopup<ui::MessagePopup>(std::move(args));
}

}  // namespace orvik::app
