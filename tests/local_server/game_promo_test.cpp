/*
 * Redeems promo codes through the HTTP route and checks the reply's status against what the player
 * then holds. Loot amounts are compared as totals, so a grant made twice or by a refused code
 * would show in the count. The first case follows one code through a repeat, a later session and a
 * second player; the other sends codes that must be refused before one that must work.
 */
#include <string>

#include "play_fixture.h"

namespace orvik::local_server::testing {
namespace {

using generic::Json;
using platform::HttpMethod;

// Promo codes of the content's promo table, redeemed as the game sends them.
class PromoRoutesTest : public PlayTest {
 protected:
  static constexpr std::int32_t kBottles = 10;
  static constexpr std::int32_t kVoidShards = 37;
  // Written through the JSON writer, so whatever characters the code holds are escaped; the case
  // with a number for a code has to spell its body out by hand.
  static std::string Body(const std::string& code) {
    Json body = Json::MakeObject();
    body.Set("code", code);
    return generic::WriteJson(body);
  }
  int Redeem(const std::string& code) {
    return Status(HttpMethod::Post, "/api/promo_codes/redeem", Body(code));
  }
};

TEST_F(PromoRoutesTest, ACodeGrantsItsLootOnceToEachPlayer) {
  Json reply = Ok(HttpMethod::Post, "/api/promo_codes/redeem", Body("DELVE500"));
  ASSERT_EQ(reply["loot"].Size(), 2U);
  EXPECT_EQ(reply["loot"][0]["config_id"].AsInt(), kBottles);
  EXPECT_EQ(reply["loot"][0]["amount"].AsInt(), 500);
  EXPECT_EQ(Held(kBottles), 500);
  EXPECT_EQ(Held(kVoidShards), 5);

  EXPECT_EQ(Redeem("DELVE500"), 403) << "a second redemption is refused";
  Resume();
  EXPECT_EQ(Redeem("DELVE500"), 403) << "and so it is in a later session";
  EXPECT_EQ(Held(kBottles), 500);

  Player other = NewPlayer();
  std::string session = StartSession(other)["session_id"].AsString();
  auto result =
      Send(HttpMethod::Post, "/api/promo_codes/redeem", Body("DELVE500"), Headers(other, session, "1"));
  EXPECT_EQ(result.status, 200) << "another player redeems it for themselves";
  EXPECT_EQ(Held(kBottles), 500);
}

TEST_F(PromoRoutesTest, UnknownEndedAndMalformedCodesGrantNothing) {
  EXPECT_EQ(Redeem("NO-SUCH-CODE"), 404);
  EXPECT_EQ(Redeem("gloomgift"), 404) << "a code is compared as it is written";
  EXPECT_EQ(Redeem(""), 404);
  EXPECT_EQ(Redeem(std::string(65, 'A')), 404) << "no code is longer than the game lets a player type";
  EXPECT_EQ(Redeem("LANTERNNIGHT"), 410) << "the code ended before the server's today";
  // A code of the wrong type is a malformed body, answered 400, while an empty text is still a
  // code and is merely not found.
  EXPECT_EQ(Status(HttpMethod::Post, "/api/promo_codes/redeem", R"({"code":5})"), 400);
  EXPECT_EQ(Held(kBottles), 0);
  EXPECT_EQ(Redeem("GLOOMGIFT"), 200) << "a refused code leaves the others usable";
  // The total is exactly this code's 300, so the refusals before it added nothing.
  EXPECT_EQ(Held(kBottles), 300);
}

}  // namespace
}  // namespace orvik::local_server::testing
