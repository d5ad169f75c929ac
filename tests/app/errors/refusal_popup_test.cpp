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
      {HttpMethod::POST, "http://127.0.0.1:8080/api/battler/deck", 409, "POPUP_ERROR_TITLE",
       "POPUP_REQUEST_REFUSED"},
      {HttpMethod::PUT, "http://127.0.0.1:8080/api/battler/decks", 409, "POPUP_ERROR_TITLE",
       "POPUP_REQUEST_REFUSED"},
      {HttpMethod::POST, "http://127.0.0.1:8080/api/pvp/random/start", 503, "POPUP_ERROR_TITLE",
       "POPUP_SERVER_TROUBLE"},
      {HttpMethod::PUT, "http://127.0.0.1:8080", 409, "POPUP_ERROR_TITLE", "POPUP_REQUEST_REFUSED"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ShowRefusalPopupCommand::TitleKey(c.method, c.url), c.title) << c.url;
    EXPECT_EQ(ShowRefusalPopupCommand::TextKey(c.method, c.url, c.status), c.text)
        << c.url << " " << c.status;
  }
}

}  // namespace
}  // namespace orvik::app
