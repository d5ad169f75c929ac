/*
 * Fills the server's settings from environment variables and throws std::invalid_argument for a
 * value it cannot accept. The app token and the content key are written on every successful run;
 * for the others an unset or empty variable leaves the setting as the caller had it. Variables are
 * applied one after another, so a throw leaves the earlier ones, and the list entries before a bad
 * one, already in `settings`.
 */
#include "local_server/server/environment.h"

#include <arpa/inet.h>
#include <netinet/in.h>

#include <algorithm>
#include <charconv>
#include <cstdlib>
#include <cstring>
#include <iterator>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "platform/storage/digest.h"

namespace orvik::local_server {

namespace {

// A name a `Host` may give without its port: a name or IPv4 address, or an IPv6 address in its
// brackets, as a request writes it ("[fe80::1]").
bool IsHostName(std::string_view name) {
  if (name.empty() || name.find_first_of(" \t") != std::string_view::npos) return false;
  if (name.front() != '[') return name.find_first_of(":[]") == std::string_view::npos;
  if (name.size() < 3 || name.back() != ']') return false;
  in6_addr address{};
  // Drops the brackets, so "[fe80::1]" is checked as "fe80::1"; the copy is there because
  // inet_pton needs a terminated string.
  return ::inet_pton(AF_INET6, std::string(name.substr(1, name.size() - 2)).c_str(), &address) == 1;
}

// A step of a match: decimal seconds, read without the locale, above nothing and up to an hour.
std::optional<generic::TimeSpan> StepSeconds(const char* name) {
  const char* text = std::getenv(name);
  if (text == nullptr || *text == '\0') return std::nullopt;
  double seconds = 0;
  const char* end = text + std::strlen(text);
  auto [last, error] = std::from_chars(text, end, seconds, std::chars_format::fixed);
  // `last != end` refuses trailing text: "30s" stops at the "s", and "1e3" at the "e" because the
  // format is fixed. Writing `!(seconds > 0)` also refuses "nan", which `seconds <= 0` would let
  // through; "inf" fails the upper bound.
  if (error != std::errc() || last != end || !(seconds > 0) || seconds > 3600)
    throw std::invalid_argument(std::string(name) + " is not a number of seconds above 0 and up to 3600");
  return generic::TimeSpan::FromSeconds(seconds);
}

}  // namespace

void ReadEnvironment(ServerSettings& settings, std::span<const std::uint8_t> buildKey) {
  const char* token = std::getenv("GLOOMDELVER_APP_TOKEN");
  settings.appToken = token ? token : "gloomdelver-local";
  // The variable wins over the build's key, and an empty one counts as unset. With neither, the
  // key is reset, so none set earlier remains.
  if (const char* keyHex = std::getenv("GLOOMDELVER_CONTENT_KEY"); keyHex && *keyHex) {
    settings.contentKey = platform::HexBytes(keyHex);
    if (!settings.contentKey) throw std::invalid_argument("GLOOMDELVER_CONTENT_KEY is not hex");
  } else if (!buildKey.empty()) {
    // Copied, since the span only refers to the caller's bytes.
    settings.contentKey = std::vector<std::uint8_t>(buildKey.begin(), buildKey.end());
  } else {
    settings.contentKey.reset();
  }
  if (const char* outcome = std::getenv("GLOOMDELVER_STORE_OUTCOME"); outcome && *outcome) {
    std::string_view text(outcome);
    if (text != "pay" && text != "cancel" && text != "fail" && text != "later")
      throw std::invalid_argument("GLOOMDELVER_STORE_OUTCOME is one of pay, cancel, fail and later");
    settings.storeOutcome = text;
  }
  // A seed given by a variable: a whole number of 64 bits, written in decimal.
  const auto seedOf = [](const char* variable) -> std::optional<std::uint64_t> {
    const char* seed = std::getenv(variable);
    if (seed == nullptr || *seed == '\0') return std::nullopt;
    std::uint64_t value = 0;
    const char* end = seed + std::strlen(seed);
    auto [last, error] = std::from_chars(seed, end, value);
    // Refuses "12x" for its trailing text, "-1" because the type is unsigned, and
    // 18446744073709551616 as one past the largest 64-bit value.
    if (error != std::errc() || last != end)
      throw std::invalid_argument(std::string(variable) + " is not a number");
    return value;
  };
  // Tests whether a seed was given, not its value, so a seed of 0 is applied.
  if (auto seed = seedOf("GLOOMDELVER_WORLD_SEED")) settings.worldSeed = *seed;
  if (auto seed = seedOf("GLOOMDELVER_DRAW_SEED")) settings.drawSeed = *seed;
  if (const char* version = std::getenv("GLOOMDELVER_CHESS_MIN_VERSION"); version && *version)
    settings.chessMinClientVersion = version;
  if (const char* log = std::getenv("GLOOMDELVER_SERVER_LOG"); log && *log) {
    const std::string_view level = log;
    if (level == "requests")
      settings.requestLog = RequestLog::Requests;
    else if (level == "summary")
      settings.requestLog = RequestLog::Summary;
    else
      throw std::invalid_argument("GLOOMDELVER_SERVER_LOG is neither \"summary\" nor \"requests\"");
  }
  if (auto prepare = StepSeconds("GLOOMDELVER_MATCH_PREPARE_SECONDS")) settings.matchPrepare = prepare;
  if (auto battle = StepSeconds("GLOOMDELVER_MATCH_BATTLE_SECONDS")) settings.matchBattle = battle;
  if (const char* token = std::getenv("GLOOMDELVER_OPERATOR_TOKEN"); token && *token)
    settings.operatorToken = token;
  // A list such as "gloom.test,192.168.1.5" of the names clients reach the server by, beside loopback's.
  if (const char* hosts = std::getenv("GLOOMDELVER_SERVER_HOSTS"); hosts && *hosts) {
    // The given list replaces the names already there instead of adding to them.
    settings.hostNames.clear();
    std::string_view list = hosts;
    while (true) {
      const std::size_t comma = list.find(',');
      const std::string_view name = list.substr(0, comma);
      if (!IsHostName(name))
        throw std::invalid_argument(
            "GLOOMDELVER_SERVER_HOSTS is a list of names without ports, by commas (an IPv6 address in "
            "brackets)");
      settings.hostNames.emplace_back(name);
      if (comma == std::string_view::npos) break;
      list = list.substr(comma + 1);
    }
  }
  // A list such as "vkontakte,discord" of the sign-ins the stand-in page serves.
  if (const char* signIns = std::getenv("GLOOMDELVER_SIGN_INS"); signIns && *signIns) {
    static constexpr std::string_view kServed[] = {"facebook", "vkontakte", "odnoklassniki", "mailru",
                                                   "discord"};
    settings.signIns.clear();
    std::string_view list = signIns;
    while (true) {
      const std::size_t comma = list.find(',');
      const std::string_view name = list.substr(0, comma);
      // The match is exact, so capitals, spaces around a name and empty entries are refused. A
      // name given twice is kept twice.
      if (std::ranges::find(kServed, name) == std::end(kServed))
        throw std::invalid_argument("GLOOMDELVER_SIGN_INS names a sign-in the stand-in page does not serve");
      settings.signIns.emplace_back(name);
      if (comma == std::string_view::npos) break;
      list = list.substr(comma + 1);
    }
  }
}

}  // namespace orvik::local_server
