// Both servers take their application token and content key from the environment the same way.
#include "local_server/server/environment.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace orvik::local_server {
namespace {

// Sets or clears one variable for the length of a test, and puts back what was there.
class ScopedVariable {
 public:
  // The old value is copied before Set runs, because the pointer from getenv may no longer be
  // valid once the variable changes. A variable that was not set leaves _old empty, and the
  // destructor then unsets it again.
  ScopedVariable(const char* name, std::optional<std::string> value) : _name(name) {
    if (const char* old = std::getenv(name)) _old = old;
    Set(value);
  }
  ~ScopedVariable() { Set(_old); }

 private:
  // No value removes the variable, while an empty string sets it to an empty value. The cases
  // below need both states, as ReadEnvironment has to treat them alike.
  void Set(const std::optional<std::string>& value) {
    if (value) {
      ::setenv(_name, value->c_str(), 1);
    } else {
      ::unsetenv(_name);
    }
  }
  // Only the pointer is kept, so the name must outlive the object; the tests pass string literals.
  const char* _name;
  std::optional<std::string> _old;
};

TEST(ServerEnvironment, TheContentKeyComesFromTheVariableElseFromTheBuild) {
  const std::vector<std::uint8_t> build{0xab, 0x01};
  struct Case {
    std::optional<std::string> variable;
    // An empty vector stands for a build without a key. The expected result is then no key at all,
    // not a key of zero bytes.
    std::vector<std::uint8_t> buildKey;
    std::optional<std::vector<std::uint8_t>> expected;
  };
  // Hex digits of either case are read in pairs, so "00fF10" gives the three bytes 0x00, 0xff and
  // 0x10, with the leading zero byte kept.
  const Case cases[] = {
      {"00fF10", build, std::vector<std::uint8_t>{0x00, 0xff, 0x10}},  // the variable wins
      {std::nullopt, build, build},
      {"", build, build},  // set but empty counts as unset
      {std::nullopt, {}, std::nullopt},
  };
  for (const Case& c : cases) {
    ScopedVariable key("GLOOMDELVER_CONTENT_KEY", c.variable);
    ServerSettings settings;
    settings.contentKey = std::vector<std::uint8_t>{0x99};  // a stale key is replaced, not kept
    ReadEnvironment(settings, c.buildKey);
    EXPECT_EQ(settings.contentKey, c.expected) << c.variable.value_or("(unset)");
  }
}

TEST(ServerEnvironment, AContentKeyThatIsNotHexIsRefused) {
  // "abc" has an odd number of digits, but the other three have an even length, so a check of the
  // length alone would let them through. Each character must be a hex digit, which rules out a
  // prefix or a sign that number parsers such as strtoul accept.
  for (const char* bad : {"abc", "zz", "0x1f", "+1"}) {
    ScopedVariable key("GLOOMDELVER_CONTENT_KEY", bad);
    ServerSettings settings;
    EXPECT_THROW(ReadEnvironment(settings, {}), std::invalid_argument) << bad;
  }
}

TEST(ServerEnvironment, TheAppTokenComesFromTheVariableElseTheClientsDefault) {
  {
    ScopedVariable token("GLOOMDELVER_APP_TOKEN", "deployed-token");
    ServerSettings settings;
    ReadEnvironment(settings, {});
    EXPECT_EQ(settings.appToken, "deployed-token");
  }
  // Clears a token that the surrounding environment may carry, which would otherwise hide the
  // default.
  ScopedVariable token("GLOOMDELVER_APP_TOKEN", std::nullopt);
  ServerSettings settings;
  ReadEnvironment(settings, {});
  EXPECT_EQ(settings.appToken, "gloomdelver-local");
}

TEST(ServerEnvironment, TheWorldSeedComesFromTheVariableAndMustBeANumber) {
  {
    ScopedVariable seed("GLOOMDELVER_WORLD_SEED", std::nullopt);
    ServerSettings settings;
    ReadEnvironment(settings, {});
    // Compared with a fresh ServerSettings, so the default seed can change without a change here.
    EXPECT_EQ(settings.worldSeed, ServerSettings{}.worldSeed);
  }
  {
    // This is 2^64 - 1, the largest value that 64 bits hold. The last bad value below is one more,
    // and must be refused instead of wrapping round to 0.
    ScopedVariable seed("GLOOMDELVER_WORLD_SEED", "18446744073709551615");
    ServerSettings settings;
    ReadEnvironment(settings, {});
    EXPECT_EQ(settings.worldSeed, 18446744073709551615ull);
  }
  // The whole text must be plain decimal digits. strtoull alone would not do: it skips the space
  // in " 7", stops quietly at the letter in "12a" and turns "-1" into the largest value.
  for (const char* bad : {"-1", "12a", "0x10", " 7", "18446744073709551616"}) {
    ScopedVariable seed("GLOOMDELVER_WORLD_SEED", bad);
    ServerSettings settings;
    EXPECT_THROW(ReadEnvironment(settings, {}), std::invalid_argument) << bad;
  }
}

TEST(ServerEnvironment, TheDrawSeedComesFromItsVariableAndIsNoneWithout) {
  {
    ScopedVariable seed("GLOOMDELVER_DRAW_SEED", std::nullopt);
    ServerSettings settings;
    ReadEnvironment(settings, {});
    // Unlike the world seed, this one has no default number: nullopt is distinct from every seed,
    // 0 included.
    EXPECT_EQ(settings.drawSeed, std::nullopt);
  }
  {
    ScopedVariable seed("GLOOMDELVER_DRAW_SEED", "41");
    ServerSettings settings;
    ReadEnvironment(settings, {});
    EXPECT_EQ(settings.drawSeed, 41u);
  }
  ScopedVariable seed("GLOOMDELVER_DRAW_SEED", "12a");
  ServerSettings settings;
  EXPECT_THROW(ReadEnvironment(settings, {}), std::invalid_argument);
}

TEST(ServerEnvironment, TheRequestLogIsASummaryUnlessTheVariableAsksForEveryRequest) {
  const struct {
    std::optional<std::string> value;
    RequestLog level;
  } cases[] = {{std::nullopt, RequestLog::Summary},
               {"summary", RequestLog::Summary},
               {"requests", RequestLog::Requests}};
  for (const auto& [value, level] : cases) {
    ScopedVariable log("GLOOMDELVER_SERVER_LOG", value);
    ServerSettings settings;
    ReadEnvironment(settings, {});
    EXPECT_EQ(settings.requestLog, level) << value.value_or("unset");
  }
  // The words are matched exactly, case included, and an unknown one throws instead of falling
  // back to the summary.
  for (const char* bad : {"Requests", "all", "1"}) {
    ScopedVariable log("GLOOMDELVER_SERVER_LOG", bad);
    ServerSettings settings;
    EXPECT_THROW(ReadEnvironment(settings, {}), std::invalid_argument) << bad;
  }
}

TEST(ServerEnvironment, AMatchsStepsLastWhatTheVariablesSayInSecondsElseTheMatchsOwn) {
  const struct {
    std::optional<std::string> prepare, battle;
    // Fractions of a second count, so "0.4" is 400 ms, and 3600 s, one hour, is still accepted.
    // Each variable sets its own step: the last case gives a battle time and leaves the prepare
    // time to the match.
    std::optional<generic::TimeSpan> expectPrepare, expectBattle;
  } cases[] = {
      {std::nullopt, std::nullopt, std::nullopt, std::nullopt},
      {"", "", std::nullopt, std::nullopt},  // set but empty counts as unset
      {"0.4", "3", generic::TimeSpan::FromMilliseconds(400), generic::TimeSpan::FromSeconds(3)},
      {std::nullopt, "3600", std::nullopt, generic::TimeSpan::FromHours(1)},
  };
  for (const auto& c : cases) {
    ScopedVariable prepare("GLOOMDELVER_MATCH_PREPARE_SECONDS", c.prepare);
    ScopedVariable battle("GLOOMDELVER_MATCH_BATTLE_SECONDS", c.battle);
    ServerSettings settings;
    ReadEnvironment(settings, {});
    EXPECT_EQ(settings.matchPrepare, c.expectPrepare) << c.prepare.value_or("unset");
    EXPECT_EQ(settings.matchBattle, c.expectBattle) << c.battle.value_or("unset");
  }
  // Nothing, less, a locale's comma, units or a time past an hour would stall or spin a room's loop.
  for (const char* bad : {"0", "-1", "0,5", "2s", "1e3", "3600.5", "nan", "inf", " 1"}) {
    // Both variables go through every bad value, so neither can lose its checks unnoticed. "1e3"
    // is refused for its form, as 1000 s would be within the hour; "3600.5" is just past the
    // limit.
    for (const char* name : {"GLOOMDELVER_MATCH_PREPARE_SECONDS", "GLOOMDELVER_MATCH_BATTLE_SECONDS"}) {
      ScopedVariable step(name, bad);
      ServerSettings settings;
      EXPECT_THROW(ReadEnvironment(settings, {}), std::invalid_argument) << name << "=" << bad;
    }
  }
}

TEST(ServerEnvironment, TheSignInsOfferedAreThoseTheVariableNamesAndNoneWithout) {
  {
    ScopedVariable signIns("GLOOMDELVER_SIGN_INS", std::nullopt);
    ServerSettings settings;
    ReadEnvironment(settings, {});
    EXPECT_TRUE(settings.signIns.empty());
  }
  {
    ScopedVariable signIns("GLOOMDELVER_SIGN_INS", "discord,vkontakte");
    ServerSettings settings;
    ReadEnvironment(settings, {});
    EXPECT_EQ(settings.signIns, (std::vector<std::string>{"discord", "vkontakte"}));
  }
  // One bad entry refuses the whole list. The comma at the end of "discord," leaves an empty name,
  // and the space after a comma is not trimmed, so neither is quietly dropped.
  for (const char* bad : {"steam", "discord,", "vkontakte, discord"}) {
    ScopedVariable signIns("GLOOMDELVER_SIGN_INS", bad);
    ServerSettings settings;
    EXPECT_THROW(ReadEnvironment(settings, {}), std::invalid_argument) << bad;
  }
}

TEST(ServerEnvironment, TheHostsServedBesideLoopbacksAreThoseTheVariableNames) {
  {
    // An IPv6 address as a request's Host names it, in brackets.
    ScopedVariable hosts("GLOOMDELVER_SERVER_HOSTS", "gloom.test,192.168.1.5,[fd00::5],[::1]");
    ServerSettings settings;
    ReadEnvironment(settings, {});
    EXPECT_EQ(settings.hostNames,
              (std::vector<std::string>{"gloom.test", "192.168.1.5", "[fd00::5]", "[::1]"}));
  }
  // An entry is a host without a port. Also refused are the empty entry after a last comma, a
  // space, an IPv6 address without both of its brackets, brackets around something that is no IPv6
  // address, and brackets inside a name.
  for (const char* bad : {"gloom.test:8610", "gloom.test,", "gloom.test, other.test", "[fd00::5]:8610",
                          "fd00::5", "[fd00::5", "[gloom.test]", "[]", "gloom[1]"}) {
    ScopedVariable hosts("GLOOMDELVER_SERVER_HOSTS", bad);
    ServerSettings settings;
    EXPECT_THROW(ReadEnvironment(settings, {}), std::invalid_argument) << bad;
  }
}

}  // namespace
}  // namespace orvik::local_server
