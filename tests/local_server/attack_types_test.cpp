// Fields of the wrong JSON type attacked from outside: a request the game would send, with one field
// a string where it is a number, a list or an object where it is a string, a number where it is a
// list, null where it is needed, or nested a thousand deep, is refused 400 on every family of routes
// and stores nothing; the request as the game sends it is still taken.
#include <algorithm>
#include <string>
#include <vector>

#include "attack_fixture.h"
#include "config/loot/loot_config.h"
#include "local_server/game/clans/influence_store.h"
#include "local_server/game/game_data.h"
#include "local_server/game/player_store.h"

namespace orvik::local_server::testing {
namespace {

constexpr std::int32_t kIron = 101;

class TypeAttackTest : public AttackTest {
 protected:
  void SetUp() override {
    AttackTest::SetUp();
    _writer = NewDevicePlayer();
    _reader = NewDevicePlayer();
    _session = OpenSession(_writer.token);
    OpenSession(_reader.token);
    RouteContext context = Direct();
    game::PlayerRecord record = game::LoadOrCreatePlayer(context, _writer.account);
    record.maxReachedLevel = 1000;
    game::SavePlayer(context, record);
    game::clans::SaveMemberInfluence(context, _writer.account, {.points = 100});
    const auto& data = *game::GameData::Load(TablesFolder(), std::nullopt);
    _bottle = data.Loot()[config::LootType::Bottle];
    game::GrantItem(context, _writer.account, _bottle, 100'000);
    game::GrantItem(context, _writer.account, kIron, 100);
  }

  // A request as the game sends it, its fields as JSON texts in order, and how it is sent.
  struct Route {
    std::string method;
    std::string path;
    bool backend;
    std::vector<std::pair<std::string, std::string>> fields;
    // The fields that a wrong value must not slip past: each is walked.
    std::vector<std::string> walked;
    // The walked fields that the game may leave out, which null leaves out as well.
    std::vector<std::string> optional = {};
  };

  static std::string BodyOf(const Route& route, const std::string& field, const std::string& value) {
    std::string body = "{";
    for (const auto& [name, json] : route.fields) {
      if (body.size() > 1) body += ",";
      body += "\"" + name + "\":" + (name == field ? value : json);
    }
    return body + "}";
  }

  int Send(const Route& route, const std::string& body) {
    // The chat takes one line a second; time moves on so that only the body decides.
    _clock.Advance(generic::TimeSpan::FromSeconds(2));
    const HeaderList headers = route.backend ? Backend(_writer.token) : Game(_writer.token, _session);
    return Client().Send(route.method, route.path, body, headers).status;
  }

  std::vector<Route> Routes() {
    return {
        {"PUT", "/api/profile", false, {{"name", R"("Delver")"}}, {"name"}, {"name"}},
        {"POST",
         "/api/clans",
         false,
         {{"name", R"("Delvers")"},
          {"prefix", R"("DLV")"},
          {"country", R"("FIN")"},
          {"privacy", "1"},
          {"description", R"("We delve.")"},
          {"min_level", "0"},
          {"min_influence", "0"},
          {"min_science", "0"},
          {"emblem", R"("3_2_5_7")"},
          {"currency", std::to_string(_bottle)}},
         {"name", "prefix", "privacy", "description", "currency"}},
        {"POST",
         "/api/chat_messages",
         false,
         {{"chat_id", R"("REALM_1_GLOBAL")"},
          {"message", R"("hello")"},
          {"uid", "\"" + backend::NewGuid() + "\""}},
         {"chat_id", "message", "uid"}},
        {"POST",
         "/api/profile/messages",
         false,
         {{"recipient_id", "\"" + _reader.account + "\""},
          {"body", R"("Dear friend")"},
          {"attachments", "[]"}},
         {"recipient_id", "body", "attachments"},
         {"attachments"}},
        {"POST",
         "/api/auction_house/lots",
         false,
         {{"config_id", std::to_string(kIron)}, {"quantity", "1"}, {"price", "100"}},
         {"config_id", "quantity", "price"}},
        {"POST",
         "/api/v2/chats/tavern/messages",
         true,
         {{"uid", "\"" + backend::NewGuid() + "\""}, {"message", R"("hello")"}, {"expires_in", "86400"}},
         {"uid", "message", "expires_in"},
         {"expires_in"}},
        {"PATCH", "/api/v2/profile", true, {{"metadata", R"("{\"username\":\"Delver\"}")"}}, {"metadata"}},
        {"POST",
         "/api/v2/players/search",
         true,
         {{"ids", "[\"" + _reader.account + "\"]"}},
         {"ids"},
         {"ids"}},
    };
  }

  SignedIn _writer;
  SignedIn _reader;
  std::string _session;
  std::int32_t _bottle = 0;
};

TEST_F(TypeAttackTest, AFieldOfTheWrongTypeIsRefusedOnEveryFamilyOfRoutes) {
  std::string deep;
  for (int i = 0; i < 1000; ++i) deep += "[";
  for (int i = 0; i < 1000; ++i) deep += "]";
  std::string deepObject;
  for (int i = 0; i < 1000; ++i) deepObject += R"({"a":)";
  deepObject += "1";
  for (int i = 0; i < 1000; ++i) deepObject += "}";
  const std::vector<Route> routes = Routes();
  const StoreSnapshot before = Snapshot();
  for (const Route& route : routes) {
    for (const std::string& field : route.walked) {
      const std::string value = std::find_if(route.fields.begin(), route.fields.end(), [&](const auto& f) {
                                  return f.first == field;
                                })->second;
      const bool isNumber = !value.empty() && value[0] != '"' && value[0] != '[' && value[0] != '{';
      const bool isList = !value.empty() && value[0] == '[';
      std::vector<std::string> wrong = {"{}", deep, deepObject, R"({"a":{"b":[1,{"c":null}]}})"};
      if (std::ranges::find(route.optional, field) == route.optional.end()) wrong.push_back("null");
      if (isNumber) wrong.insert(wrong.end(), {R"("x")", "[]", "true", "1.5", "18446744073709551615"});
      if (isList) wrong.insert(wrong.end(), {"5", R"("x")", "[null]", "[{}]", "[[]]"});
      if (!isNumber && !isList) wrong.insert(wrong.end(), {"5", "[]", "true", R"(["Delver"])"});
      for (const std::string& json : wrong)
        // The clan form reads 403 as a tag of the wrong form; a body nested past any is no JSON.
        EXPECT_EQ(Send(route, BodyOf(route, field, json)),
                  field == "prefix" && json != deep && json != deepObject ? 403 : 400)
            << route.method << " " << route.path << " " << field << " = " << json.substr(0, 40);
    }
    // A body that is no object at all.
    for (const std::string& body : {std::string("[]"), std::string("5"), std::string(R"("x")"), deep})
      EXPECT_EQ(Send(route, body), 400)
          << route.method << " " << route.path << " with a body of " << body.substr(0, 20);
  }
  ExpectOnlyCounted(before);
  // Each request as the game sends it is taken.
  for (const Route& route : routes) {
    const int status = Send(route, BodyOf(route, "", ""));
    EXPECT_TRUE(status == 200 || status == 201) << route.method << " " << route.path << ": " << status;
  }
}

// A number is read only in the form the game writes it: in a body, as JSON spells numbers ("01",
// "-01", "+1", ".5" and "1." are none); as a number written in a text, in a body, a query or an
// address, a minus sign at most and digits, nothing around them. Each is refused 400 on every number
// field and query and stores nothing; the request as the game sends it is still taken.
TEST_F(TypeAttackTest, ANumberInAFormTheGameNeverWritesIsRefused) {
  const std::vector<Route> routes = Routes();
  const StoreSnapshot before = Snapshot();
  for (const Route& route : routes) {
    for (const std::string& field : route.walked) {
      const std::string value = std::find_if(route.fields.begin(), route.fields.end(), [&](const auto& f) {
                                  return f.first == field;
                                })->second;
      if (value.empty() || value[0] == '"' || value[0] == '[' || value[0] == '{') continue;
      for (const std::string& json :
           {"0" + value, "-0" + value, "+" + value, std::string("00"), "." + value, value + ".", value + "e",
            "\" " + value + "\"", "\"" + value + " \"", "\"+" + value + "\"", "\"\\t" + value + "\""})
        EXPECT_EQ(Send(route, BodyOf(route, field, json)), 400)
            << route.method << " " << route.path << " " << field << " = " << json;
    }
  }
  for (const std::string& query : {"/api/profile/messages?since=%201", "/api/profile/messages?since=1%20",
                                   "/api/profile/messages?since=+1", "/api/profile/scores?period=%201",
                                   "/api/clans?nb_users_min=%201", "/api/clans?nb_users_max=1%09"}) {
    _clock.Advance(generic::TimeSpan::FromSeconds(2));
    EXPECT_EQ(Client().Send("GET", query, "", Game(_writer.token, _session)).status, 400) << query;
  }
  ExpectOnlyCounted(before);
  for (const std::string& query :
       {"/api/profile/messages?since=1", "/api/profile/scores?period=0", "/api/clans?nb_users_min=1"}) {
    _clock.Advance(generic::TimeSpan::FromSeconds(2));
    EXPECT_EQ(Client().Send("GET", query, "", Game(_writer.token, _session)).status, 200) << query;
  }
  for (const Route& route : routes) {
    const int status = Send(route, BodyOf(route, "", ""));
    EXPECT_TRUE(status == 200 || status == 201) << route.method << " " << route.path << ": " << status;
  }
}

}  // namespace
}  // namespace orvik::local_server::testing
