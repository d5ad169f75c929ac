#include <gtest/gtest.h>

#include <string>

#include "app/errors/refusal_popup_command.h"
#include "model/networking/http_method.h"

namespace orvik::app {
namespace {

using model::HttpMethod;

// A refusal of the league's deck names the deck, however its address is written; every other request,
// and the deck's route by another method, keeps the words for any request.
TEST(RefusalPopup, TheDecksRefusalNamesTheDeckAndOtherRequestsKeepTheCommonWords) {
  struct Case {
    HttpMethod method;
    std::string url;
    int status;
    std::string title, text;
  };
  const Case cases[] = {
      {HttpMethod::PUT, "http://127.0.0.1:8080/api/battler/deck", 409, "POPUP_DECK_REFUSED_TITLE",
       "POPUP_DECK_REFUSED"},
      {HttpMethod::PUT, "https://game.example/api/battler/deck/?at=1", 500, "POPUP_DECK_REFUSED_TITLE",
       "POPUP_DECK_TROUBLE"},
      {HttpMethod::PUT, "/api/battler/deck", 400, "POPUP_DECK_REFUSED_TITLE", "POPUP_DECK_REFUSED"},
      {HttpMethod::GET, "http://127.0.0.1:8080/api/battler/deck", 409, "POPUP_ERROR_TITLE",
       "POPUP_REQUEST_REFUSED"},
      {HttpMethod::PUT, "http://127.0.0.1:8080/api/battler/decks", 409, "POPUP_ERROR_TITLE",
       "POPUP_REQUEST_REFUSED"},
      {HttpMethod::PUT, "http://127.0.0.1:8080", 409, "POPUP_ERROR_TITLE", "POPUP_REQUEST_REFUSED"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ShowRefusalPopupCommand::TitleKey(c.method, c.url), c.title) << c.url;
    EXPECT_EQ(ShowRefusalPopupCommand::TextKey(c.method, c.url, c.status), c.text)
        << c.url << " " << c.status;
  }
}

// Every refused request the player meets by a tap says what was refused and what stands after it: its
// title names the request, and its words are the common sentence of a refusal or of the server's
// trouble followed by what came back or waits, where each read "Something went wrong" and "The server
// turned this down". An id or a type in the path matches its place, and only its place; a request the
// table does not hold keeps the common words.
TEST(RefusalPopup, EveryRefusalAPlayerMeetsNamesWhatWasRefusedAndWhatCameBack) {
  struct Case {
    HttpMethod method;
    std::string url;
    const char* title;
    const char* outcome;  // none for the common words
  };
  const Case cases[] = {
      {HttpMethod::POST, "http://127.0.0.1:8080/api/pvp/random/start", "REFUSED_DUEL_TITLE",
       "REFUSED_DUEL_START"},
      {HttpMethod::POST, "/api/pvp/rating/start", "REFUSED_BOSS_FIGHT_TITLE", "REFUSED_RATING_START"},
      {HttpMethod::POST, "/api/pvp/arena/finish", "REFUSED_RESULT_TITLE", "REFUSED_ARENA_FINISH"},
      {HttpMethod::POST, "http://h/api/boss_sieges/sieges/s-42/attack", "REFUSED_ATTACK_TITLE",
       "REFUSED_SIEGE_ATTACK"},
      {HttpMethod::POST, "http://h/api/battler/attacks/77/consume_reward", "REFUSED_CHEST_TITLE",
       "REFUSED_LEAGUE_CHEST"},
      {HttpMethod::POST, "http://h/api/battler/attacks", "REFUSED_ATTACK_TITLE", "REFUSED_LEAGUE_ATTACK"},
      {HttpMethod::POST, "http://h/api/bank_lots/3/consume", "REFUSED_PURCHASE_TITLE", "REFUSED_PURCHASE"},
      {HttpMethod::POST, "http://h/api/clicker/offers/9/consume?x=1", "REFUSED_OFFER_TITLE",
       "REFUSED_CLICKER_OFFER"},
      {HttpMethod::PUT, "http://h/api/profile", "REFUSED_PROFILE_TITLE", "REFUSED_PROFILE"},
      {HttpMethod::POST, "http://h/api/autochess/queue_tokens", "REFUSED_SEAT_TITLE", "REFUSED_SEAT"},
      {HttpMethod::POST, "http://h/api/clans/c1/sciences/refresh", "REFUSED_SCIENCE_TITLE",
       "REFUSED_SCIENCE_BOTTLES"},
      {HttpMethod::POST, "http://h/api/clans/c1/sciences/12/upgrade", "REFUSED_SCIENCE_TITLE",
       "REFUSED_SCIENCE"},
      {HttpMethod::DELETE, "http://h/api/realms/r/entities/e/parties/p", "REFUSED_RECALL_TITLE",
       "REFUSED_RECALL"},
      {HttpMethod::PUT, "http://h/api/profile/artifacts/reroll", "REFUSED_ARTIFACTS_TITLE",
       "REFUSED_ARTIFACTS_REROLL"},
      {HttpMethod::POST, "http://h/api/profile/artifacts/5", "REFUSED_ARTIFACT_TITLE", "REFUSED_ARTIFACT"},
      // An id stands for one segment, never for none or for two.
      {HttpMethod::POST, "http://h/api/boss_sieges/sieges//attack", "POPUP_ERROR_TITLE", nullptr},
      {HttpMethod::POST, "http://h/api/boss_sieges/sieges/a/b/attack", "POPUP_ERROR_TITLE", nullptr},
      {HttpMethod::POST, "http://h/api/battler/attacks/77", "POPUP_ERROR_TITLE", nullptr},
      // The same path by another method, and a request the table does not hold.
      {HttpMethod::GET, "http://h/api/profile", "POPUP_ERROR_TITLE", nullptr},
      {HttpMethod::POST, "http://h/api/pvp/random/starts", "POPUP_ERROR_TITLE", nullptr},
      {HttpMethod::POST, "http://h/api", "POPUP_ERROR_TITLE", nullptr},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(std::string(ShowRefusalPopupCommand::TitleKey(c.method, c.url)), c.title) << c.url;
    const char* outcome = ShowRefusalPopupCommand::OutcomeKey(c.method, c.url);
    EXPECT_EQ(outcome == nullptr ? std::string() : std::string(outcome),
              c.outcome == nullptr ? std::string() : std::string(c.outcome))
        << c.url;
    EXPECT_EQ(std::string(ShowRefusalPopupCommand::TextKey(c.method, c.url, 409)),
              c.outcome ? "POPUP_REFUSED_THEN" : "POPUP_REQUEST_REFUSED")
        << c.url;
    EXPECT_EQ(std::string(ShowRefusalPopupCommand::TextKey(c.method, c.url, 503)),
              c.outcome ? "POPUP_TROUBLE_THEN" : "POPUP_SERVER_TROUBLE")
        << c.url;
  }
}

}  // namespace
}  // namespace orvik::app
