// Players' texts attacked from outside: every field that one player writes and others read refuses
// control characters and over-long text with 400 and stores nothing, takes text up to its cap in
// characters (never bytes), and keeps markup exactly as written; a name turns no text around it.
#include <functional>
#include <set>

#include "attack_fixture.h"
#include "config/loot/loot_config.h"
#include "local_server/game/game_data.h"
#include "local_server/game/player_store.h"

namespace orvik::local_server::testing {
namespace {

using generic::Json;

// A text as it stands inside a JSON string: escapes and raw bytes both, as an attacker writes them.
struct Payload {
  const char* what;
  std::string literal;
};

std::string Repeat(const std::string& piece, std::size_t times) {
  std::string text;
  for (std::size_t i = 0; i < times; ++i) text += piece;
  return text;
}

// What no field takes, whatever its cap.
const Payload kAlwaysRefused[] = {
    {"NUL", R"(Del\u0000ver)"},
    {"ESC", R"(Del\u001b[31mver)"},
    {"a C1 control", R"(Del\u0085ver)"},
    {"DEL", R"(Del\u007fver)"},
    {"a tab", R"(Del\tver)"},
    {"a carriage return", R"(Del\rver)"},
    {"a line separator", R"(Del\u2028ver)"},
    {"a paragraph separator", R"(Del\u2029ver)"},
    {"a raw line separator at the end", "Delver\xE2\x80\xA8"},
    {"a raw paragraph separator", "Del\xE2\x80\xA9ver"},
    {"a byte that is no UTF-8",
     "Del\xff"
     "ver"},
    {"a million characters", std::string(1'000'000, 'a')},
};

class TextAttackTest : public AttackTest {
 protected:
  // One field that a player writes: how to send a text into it (as a JSON string's inside), its
  // cap in characters, and whether it takes several lines.
  struct Field {
    const char* name;
    std::size_t cap;
    bool lines;
    std::function<int(const std::string& literal)> send;
  };

  void SetUp() override {
    AttackTest::SetUp();
    _writer = NewDevicePlayer();
    _reader = NewDevicePlayer();
    _session = OpenSession(_writer.token);
    OpenSession(_reader.token);
    RouteContext context = Direct();
    // High enough for the chat's level gate, with the bottles that found a clan.
    game::PlayerRecord record = game::LoadOrCreatePlayer(context, _writer.account);
    record.maxReachedLevel = 1000;
    game::SavePlayer(context, record);
    const auto& data = *game::GameData::Load(TablesFolder(), std::nullopt);
    _bottle = data.Loot()[config::LootType::Bottle];
    game::GrantItem(context, _writer.account, _bottle, 100'000);
  }

  int SendGame(const std::string& method, const std::string& path, const std::string& body) {
    // The chat takes one line a second; time moves on so that only the text decides.
    _clock.Advance(generic::TimeSpan::FromSeconds(2));
    const OutsideReply reply = Client().Send(method, path, body, Game(_writer.token, _session));
    return reply.status;
  }

  std::string Founding(const std::string& name, const std::string& prefix, const std::string& description) {
    return R"({"name":")" + name + R"(","prefix":")" + prefix +
           R"(","country":"FIN","privacy":1,"description":")" + description +
           R"(","min_level":0,"min_influence":0,"min_science":0,"emblem":"3_2_5_7","currency":)" +
           std::to_string(_bottle) + "}";
  }

  std::vector<Field> Fields() {
    return {
        {"account name", 64, false,
         [this](const std::string& text) {
           const std::string metadata = R"({\"username\":\")" + Escaped(text) + R"(\"})";
           return Client()
               .Send("PATCH", "/api/v2/profile", R"({"metadata":")" + metadata + R"("})",
                     Backend(_writer.token))
               .status;
         }},
        {"player name", 64, false,
         [this](const std::string& text) {
           return SendGame("PUT", "/api/profile", R"({"name":")" + text + R"("})");
         }},
        {"clan name", 18, false,
         [this](const std::string& text) { return FoundOrEdit(Founding(text, "DLV", "We delve.")); }},
        {"clan description", 180, true,
         [this](const std::string& text) { return FoundOrEdit(Founding("Delvers", "DLV", text)); }},
        {"chat line", 500, false,
         [this](const std::string& text) {
           return SendGame("POST", "/api/chat_messages",
                           R"({"chat_id":"REALM_1_GLOBAL","message":")" + text + R"(","uid":")" +
                               backend::NewGuid() + R"("})");
         }},
        {"letter", 1500, true,
         [this](const std::string& text) {
           return SendGame(
               "POST", "/api/profile/messages",
               R"({"recipient_id":")" + _reader.account + R"(","body":")" + text + R"(","attachments":[]})");
         }},
        {"backend chat message", 4096, false,
         [this](const std::string& text) {
           return Client()
               .Post("/api/v2/chats/tavern/messages",
                     R"({"uid":")" + backend::NewGuid() + R"(","message":")" + text + R"("})",
                     Backend(_writer.token))
               .status;
         }},
    };
  }

  // Founds the writer's clan with these fields, or edits it to them once it stands.
  int FoundOrEdit(const std::string& fields) {
    const std::string clan = ClanId();
    return clan.empty() ? SendGame("POST", "/api/clans", fields)
                        : SendGame("PUT", "/api/clans/" + clan, fields);
  }

  // The clan that the writer founded.
  std::string ClanId() {
    auto row = _direct->Prepare("SELECT clan_id FROM world_clan_members WHERE player_id = ?");
    row.Bind(1, _writer.account);
    return row.Step() ? row.Text(0) : std::string();
  }

  // A JSON string's inside written once more as the inside of a string in a string.
  static std::string Escaped(const std::string& literal) {
    std::string out;
    for (char c : literal) {
      if (c == '\\' || c == '"') out += '\\';
      out += c;
    }
    return out;
  }

  SignedIn _writer;
  SignedIn _reader;
  std::string _session;
  std::int32_t _bottle = 0;
};

TEST_F(TextAttackTest, ControlCharactersAndOverlongTextAreRefusedInEveryFieldAndNothingIsStored) {
  const StoreSnapshot before = Snapshot();
  for (const Field& field : Fields()) {
    std::vector<Payload> payloads(std::begin(kAlwaysRefused), std::end(kAlwaysRefused));
    // One character past the cap, in characters of two bytes.
    payloads.push_back({"one character past the cap", Repeat("\xC3\xA9", field.cap + 1)});
    if (!field.lines) payloads.push_back({"a line feed", R"(Del\nver)"});
    for (const Payload& payload : payloads) {
      // A body past its route's largest is refused from its length before it is read.
      const int status = field.send(payload.literal);
      if (payload.literal.size() > (64u << 10))
        EXPECT_TRUE(status == 400 || status == 413)
            << field.name << " with " << payload.what << ": " << status;
      else
        EXPECT_EQ(status, 400) << field.name << " with " << payload.what;
    }
  }
  ExpectStoreUnchanged(before);
}

// The account's metadata is a JSON document that the game writes, whose strings its writer leaves the
// line and paragraph separators in: one in a field of its own is taken, and one in its name refused.
TEST_F(TextAttackTest, TheMetadataKeepsTheSeparatorsOfItsOwnFieldsButNotOfItsName) {
  const auto patch = [&](const std::string& metadata) {
    return Client()
        .Send("PATCH", "/api/v2/profile", R"({"metadata":")" + metadata + R"("})", Backend(_writer.token))
        .status;
  };
  EXPECT_EQ(patch("{\\\"campaign\\\":\\\"Autumn\xE2\x80\xA8"
                  "Delve\\\"}"),
            200);
  EXPECT_EQ(patch("{\\\"username\\\":\\\"Del\xE2\x80\xA8ver\\\"}"), 400);
}

// A backend chat line's expiry is the poster's own, but one past any clock (its ticks overflowed) or
// before the line is refused, and nothing is stored.
TEST_F(TextAttackTest, AChatLinesExpiryPastTenYearsOrBeforeNowIsRefused) {
  const StoreSnapshot before = Snapshot();
  for (const char* seconds : {"9223372036854775807", "922337203686", "-1", "-9223372036854775807"}) {
    const std::string body =
        R"({"uid":")" + backend::NewGuid() + R"(","message":"hello","expires_in":)" + seconds + "}";
    EXPECT_EQ(Client().Post("/api/v2/chats/tavern/messages", body, Backend(_writer.token)).status, 400)
        << seconds;
  }
  ExpectStoreUnchanged(before);
  const std::string day = R"({"uid":")" + backend::NewGuid() + R"(","message":"hello","expires_in":86400})";
  EXPECT_EQ(Client().Post("/api/v2/chats/tavern/messages", day, Backend(_writer.token)).status, 201);
}

TEST_F(TextAttackTest, EveryFieldTakesItsCapInCharactersAndLinesWhereItHasThem) {
  for (const Field& field : Fields()) {
    const int status = field.send(Repeat("\xC3\xA9", field.cap));
    EXPECT_TRUE(status == 200 || status == 201) << field.name << " at its cap: " << status;
  }
  // Line feeds where a field has lines: a description of 16 lines, and a letter of many.
  EXPECT_EQ(
      SendGame("PUT", "/api/clans/" + ClanId(), Founding("Delvers", "DLV", Repeat(R"(line\n)", 15) + "end")),
      200);
  EXPECT_EQ(
      SendGame("PUT", "/api/clans/" + ClanId(), Founding("Delvers", "DLV", Repeat(R"(line\n)", 16) + "end")),
      400);
  EXPECT_EQ(
      SendGame("POST", "/api/profile/messages",
               R"({"recipient_id":")" + _reader.account + R"(","body":"Dear\n\nfriend","attachments":[]})"),
      200);
}

// A name stands in lines that others read (a chat line, a list, a letter): every mark that sets the
// direction, the plain ones that make a name draw otherwise than it reads among them, is refused in each
// name, as an escape or as raw bytes, and nothing is stored, while the names of right-to-left scripts
// are taken as written.
TEST_F(TextAttackTest, NamesRefuseEveryMarkThatTurnsTheTextAroundThem) {
  const std::set<std::string> names = {"account name", "player name", "clan name"};
  const Payload turning[] = {
      {"a left-to-right embedding", R"(Del\u202aver)"},
      {"a right-to-left embedding", R"(Del\u202bver)"},
      {"a pop", R"(Del\u202cver)"},
      {"a left-to-right override", R"(Del\u202dver)"},
      {"a right-to-left override", R"(Del\u202Ever)"},
      {"a left-to-right isolate", R"(Del\u2066ver)"},
      {"a right-to-left isolate", R"(Del\u2067ver)"},
      {"a first-strong isolate", R"(Del\u2068ver)"},
      {"a pop of an isolate", R"(Del\u2069ver)"},
      {"a raw override at the end", "Delver\xE2\x80\xAE"},
      {"a left-to-right mark", R"(Del\u200Ever)"},
      {"a right-to-left mark", R"(Del\u200fver)"},
      {"an Arabic letter mark", R"(\u062f\u061c123)"},
      {"a raw left-to-right mark", "Del\xE2\x80\x8Ever"},
  };
  const StoreSnapshot before = Snapshot();
  for (const Field& field : Fields()) {
    if (!names.contains(field.name)) continue;
    for (const Payload& payload : turning)
      EXPECT_EQ(field.send(payload.literal), 400) << field.name << " with " << payload.what;
  }
  ExpectStoreUnchanged(before);
  // Hebrew and Arabic letters, and either beside Latin ones and digits: what an honest player types.
  for (const Field& field : Fields()) {
    if (!names.contains(field.name)) continue;
    for (const char* name : {"\u05d3\u05dc\u05e3", "\u062f\u0644\u0641", "Del \u05d3\u05dc 12"}) {
      const int status = field.send(name);
      EXPECT_TRUE(status == 200 || status == 201) << field.name << " as " << name << ": " << status;
    }
  }
}

// A player's or a clan's name that shows nothing (spaces, zero-width characters, fillers, as escapes
// or as raw bytes) is refused and nothing is stored, where it was taken and stood blank in every list;
// names of every script are taken, a zero-width joiner inside an emoji among them.
TEST_F(TextAttackTest, ANameThatShowsNothingIsRefused) {
  const std::set<std::string> names = {"player name", "clan name"};
  const Payload nothing[] = {
      {"spaces", "   "},
      {"no-break and ideographic spaces", R"( 　)"},
      {"a zero-width space", R"(​)"},
      {"zero-width joiners", R"(‍‌⁠)"},
      {"a zero-width no-break space", "\ufeff"},
      {"Hangul fillers", R"(ㅤㅤ)"},
      {"the blank braille pattern", "â "},
      {"a space and a soft hyphen", R"( ­)"},
  };
  const StoreSnapshot before = Snapshot();
  for (const Field& field : Fields()) {
    if (!names.contains(field.name)) continue;
    for (const Payload& payload : nothing)
      EXPECT_EQ(field.send(payload.literal), 400) << field.name << " of " << payload.what;
  }
  ExpectStoreUnchanged(before);
  for (const Field& field : Fields()) {
    if (!names.contains(field.name)) continue;
    for (const char* name :
         {"山田", "한글", "गुफा", "ไทย", "👨‍👩", "Del ver", "Élodie", "Дельвер", "Ωμέγα", "❤️Delver"}) {
      const int status = field.send(name);
      EXPECT_TRUE(status == 200 || status == 201) << field.name << " as " << name << ": " << status;
    }
  }
}

// A name that differs from another by a character nobody sees inside it is refused (at its ends such
// characters are trimmed away, as a clan's name shows): a
// zero-width space, a stray joiner or non-joiner, the word joiner, the byte-order mark, a soft hyphen, a
// filler, a tag or a selector with nothing to select, as escapes or as raw bytes; nothing is stored. The
// joiner where the game's emoji need it, a flag's tags and the joiners of Persian and Hindi are taken.
TEST_F(TextAttackTest, ANameWithACharacterThatShowsNothingInsideIsRefused) {
  const std::set<std::string> names = {"account name", "player name", "clan name"};
  const Payload hidden[] = {
      {"a zero-width space", R"(Del\u200bver)"},
      {"a raw zero-width space", "Del\xE2\x80\x8Bver"},
      {"a joiner between letters", R"(Del\u200dver)"},
      {"a joiner after an emoji", R"(\u2764\ufe0f\u200dDelver)"},
      {"a non-joiner between Latin letters", R"(Del\u200cver)"},
      {"a word joiner", R"(Del\u2060ver)"},
      {"a byte-order mark", R"(Del\ufeffver)"},
      {"a soft hyphen", R"(Del\u00adver)"},
      {"the Mongolian vowel separator", R"(Del\u180ever)"},
      {"a Hangul filler", R"(Del\u3164ver)"},
      {"the combining grapheme joiner", R"(Del\u034fver)"},
      {"a tag", R"(Del\udb40\udc41ver)"},
      {"a selector after a space", R"(Del \ufe0fver)"},
  };
  const StoreSnapshot before = Snapshot();
  for (const Field& field : Fields()) {
    if (!names.contains(field.name)) continue;
    for (const Payload& payload : hidden)
      EXPECT_EQ(field.send(payload.literal), 400) << field.name << " with " << payload.what;
  }
  ExpectStoreUnchanged(before);
  for (const Field& field : Fields()) {
    if (!names.contains(field.name)) continue;
    for (const char* name : {"\U0001F468\u200D\U0001F469\u200D\U0001F467",
                             "\U0001F469\U0001F3FD\u200D\U0001F4BB", "\U0001F3F3\uFE0F\u200D\U0001F308",
                             "\U0001F3F4\U000E0067\U000E0062\U000E0065\U000E006E\U000E0067\U000E007F",
                             "\u0645\u06cc\u200c\u062e\u0648\u0627\u0647", "\u0915\u094d\u200d\u0937"}) {
      const int status = field.send(name);
      EXPECT_TRUE(status == 200 || status == 201) << field.name << " as " << name << ": " << status;
    }
  }
}

// A clan name with white space or invisible characters at an end is the same name: founding or
// renaming to " Stormwatch", "Stormwatch " or "Stormwatch" between no-break and zero-width spaces
// beside "Stormwatch" is refused with the form's conflict and stores nothing, where each stood as a
// second clan of the name shown; a name is kept without its outer spaces, its inner ones as written.
TEST_F(TextAttackTest, AClanNameWithSpacesAtItsEndsIsTheSameName) {
  {
    RouteContext context = Direct();
    game::PlayerRecord record = game::LoadOrCreatePlayer(context, _reader.account);
    record.maxReachedLevel = 1000;
    game::SavePlayer(context, record);
    game::GrantItem(context, _reader.account, _bottle, 100'000);
  }
  const std::string readerSession = OpenSession(_reader.token);
  ASSERT_EQ(Client()
                .Send("POST", "/api/clans", Founding("Stormwatch", "STW", "We watch."),
                      Game(_reader.token, readerSession))
                .status,
            200);
  const char* spaced[] = {" Stormwatch", "Stormwatch ", "  STORMWATCH  ", R"(\u00a0stormwatch\u200b)",
                          R"(\u3000Stormwatch)"};
  StoreSnapshot before = Snapshot();
  for (const char* name : spaced)
    EXPECT_EQ(SendGame("POST", "/api/clans", Founding(name, "DLV", "We delve.")), 409) << "founding " << name;
  ExpectStoreUnchanged(before);
  ASSERT_EQ(SendGame("POST", "/api/clans", Founding(" Lantern  Keepers ", "DLV", "We delve.")), 200);
  const std::string clan = ClanId();
  ASSERT_FALSE(clan.empty());
  auto stored = _direct->Prepare("SELECT name FROM world_clans WHERE id = ?");
  stored.Bind(1, clan);
  ASSERT_TRUE(stored.Step());
  EXPECT_EQ(stored.Text(0), "Lantern  Keepers");
  before = Snapshot();
  for (const char* name : spaced)
    EXPECT_EQ(SendGame("PUT", "/api/clans/" + clan, Founding(name, "DLV", "We delve.")), 409)
        << "renaming to " << name;
  ExpectStoreUnchanged(before);
}

// Markup is text: a name that looks like a colour tag is kept and served exactly as written.
TEST_F(TextAttackTest, MarkupIsStoredAndServedAsWritten) {
  const std::string name = "<color=red>Admin</color>";
  ASSERT_EQ(SendGame("PUT", "/api/profile", R"({"name":")" + name + R"("})"), 200);
  const OutsideReply profile = Client().Get("/api/profile", Game(_writer.token, _session));
  EXPECT_EQ(profile.Json()["name"].AsString(), name);
  const std::string metadata = R"({\"username\":\")" + Escaped(name) + R"(\"})";
  ASSERT_EQ(
      Client()
          .Send("PATCH", "/api/v2/profile", R"({"metadata":")" + metadata + R"("})", Backend(_writer.token))
          .status,
      200);
  EXPECT_EQ(Client().Get("/api/v2/profile", Backend(_writer.token)).Json()["username"].AsString(), name);
}

// What the game records of its own events is kept too, and bounded as well: a batch past a mebibyte
// is refused whole.
TEST_F(TextAttackTest, AStatisticsBatchPastItsCapIsRefused) {
  const std::string event = R"({\"event\":\"tap\",\"pad\":\")" + std::string(1 << 20, 'a') + R"(\"})";
  const StoreSnapshot before = Snapshot();
  EXPECT_EQ(Client().Post("/api/v2/statistics", R"({"data":"[)" + event + R"(]"})", Backend()).status, 400);
  ExpectOnlyCounted(before, "its bytes count against the address's share");
  EXPECT_EQ(Client().Post("/api/v2/statistics", R"({"data":"[{\"event\":\"tap\"}]"})", Backend()).status,
            204);
}

}  // namespace
}  // namespace orvik::local_server::testing
