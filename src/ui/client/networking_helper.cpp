/*
 * Turns the server's ban answer into the contents of a popup and opens the support and terms
 * pages. ParseBanData reads the JSON into BanData; the title, text, button and portrait are then
 * worked out from that and the time passed in. Nothing is kept between those calls, so repeating
 * them with a later time refreshes the countdown. The texts, links and support id come from one
 * shared set of sources, which SetSources replaces as a whole.
 */
#include "ui/client/networking_helper.h"

#include <algorithm>

#include "engine/input/keyboard_input.h"
#include "generic/time/time_span.h"
#include "model/json/dict_reads.h"
#include "platform/system/log.h"
#include "platform/system/url_opener.h"
#include "ui/models/ui_helper.h"

namespace orvik::ui {

using model::BanData;
using model::BanReason;

namespace {

NetworkingHelper::Sources& TheSources() {
  static NetworkingHelper::Sources sources;
  return sources;
}

std::string Text(std::string_view key) {
  const auto& text = TheSources().text;
  return text ? text(key) : std::string(key);
}

std::string Call(const std::function<std::string()>& source) { return source ? source() : std::string(); }

// A text without the marker comes back unchanged, so a translation may leave the placeholder out.
std::string ReplaceFirst(std::string text, std::string_view marker, const std::string& value) {
  if (auto at = text.find(marker); at != std::string::npos) text.replace(at, marker.size(), value);
  return text;
}

// A date that the server leaves out, or writes as the largest one, means none.
std::optional<generic::DateTime> Optional(const generic::Json& object, std::string_view key) {
  generic::DateTime time = model::dict::GetUniversalTime(object, key, generic::DateTime::MaxValue());
  if (time == generic::DateTime::MaxValue()) return std::nullopt;
  return time;
}

// An end that has passed gives 0, so a countdown stops there instead of going negative.
double SecondsUntil(generic::DateTime end, generic::DateTime now) {
  return std::max(0.0, (end - now).TotalSeconds());
}

std::string Timer(double seconds) {
  return NetworkingHelper::Highlight(UIHelper::FormatTimer(seconds, 2, &Text));
}

// The shared ending of the ban texts: the reason, the period if there is one, and on a new line
// the support text with the highlighted id.
std::string Tail(std::string reasonText, const std::string& period) {
  std::string id = NetworkingHelper::Highlight(Call(TheSources().shortSupportId));
  return reasonText + period + "\n" + ReplaceFirst(Text("POPUP_BAN_SUPPORT"), "{0}", id);
}

}  // namespace

std::string NetworkingHelper::Highlight(std::string_view text) {
  return "<color=#F8E8BFFF>" + std::string(text) + "</color>";
}

void NetworkingHelper::SetSources(Sources sources) { TheSources() = std::move(sources); }

BanData NetworkingHelper::ParseBanData(const generic::Json* data) {
  BanData ban;
  // Without a JSON object the caller gets a default BanData, not an error.
  if (!data || !data->IsObject()) return ban;
  ban.BackendTime = model::dict::GetUniversalTime(*data, "backend_time");
  // A missing reason counts as 0, and a number that names no listed reason falls to the default
  // cases of the switches below.
  ban.Reason = static_cast<BanReason>(model::dict::GetInt(*data, "reason", 0));
  ban.BanTime = Optional(*data, "expires_at");
  if (const generic::Json* metadata = model::dict::GetObject(*data, "metadata");
      metadata && metadata->IsObject())
    ban.SpecialTime = Optional(*metadata, "delete_at");
  return ban;
}

std::pair<std::string, std::string> NetworkingHelper::BanLocalization(const BanData& data,
                                                                      generic::DateTime currentTime) {
  // Stays empty for a ban without an end date, so the texts below can append it in either case.
  std::string period;
  if (data.BanTime)
    period = ReplaceFirst(Text("POPUP_BAN_PERIOD"), "{0}", Timer(SecondsUntil(*data.BanTime, currentTime)));
  // Used both for an account already deleted and for one whose deletion time has come.
  auto deleted = [&] {
    return std::pair{Text("POPUP_ACC_DELETED"), Text("POPUP_ACC_DELETED_TEXT") + period};
  };
  switch (data.Reason) {
    case BanReason::Activity:
      return {"", Tail(Text("POPUP_ACTIVITY_DETECTED_TEXT"), period)};
    case BanReason::Behaviour:
      return {"", Tail(Text("POPUP_BAN_REASON_BEHAVIOUR"), period)};
    case BanReason::Rules:
      return {"", Tail(Text("POPUP_BAN_REASON_RULES"), period)};
    case BanReason::Captured:
      return {"", Tail(Text("POPUP_BAN_REASON_CAPTURE"), period)};
    case BanReason::AccDeleted:
      return deleted();
    case BanReason::PrepareToDelete: {
      // Without a deletion time the countdown shows 31 days, 2678400 seconds, so the account is
      // not reported as deleted.
      double left = data.SpecialTime ? SecondsUntil(*data.SpecialTime, currentTime) : 31.0 * 86400;
      // With a deletion time of 12:00 and a current time of 12:05, SecondsUntil gives 0 and the
      // popup changes to the deleted texts.
      if (left <= 0) return deleted();
      std::string text = ReplaceFirst(Text("POPUP_ACC_REM_DELETED_TEXT"), "{0}", Timer(left));
      return {Text("POPUP_ACC_REM_DELETED_HEADER"), Tail(text, period)};
    }
    default:
      return {Text("POPUP_ACTIVITY_DETECTED_TITLE"), Tail(Text("POPUP_BAN_FOREVER_TEXT"), period)};
  }
}

std::pair<bool, std::string> NetworkingHelper::BanButtons(const BanData& data,
                                                          generic::DateTime currentTime) {
  if (data.Reason == BanReason::PrepareToDelete) {
    // The button works only before the deletion time. At that very moment it goes off, just as
    // BanLocalization changes to the deleted texts.
    if (data.SpecialTime && currentTime < *data.SpecialTime) return {true, Text("POPUP_ACC_REM_DELETED_BTN")};
    return {false, Text("OK")};
  }
  // Enabled once the end of the ban has passed; a ban without an end date never enables it.
  return {data.BanTime && currentTime > *data.BanTime, Text("OK")};
}

std::string NetworkingHelper::BanIcon(const BanData& data) {
  switch (data.Reason) {
    case BanReason::Captured:
      return "UI_hero04";
    case BanReason::AccDeleted:
    case BanReason::PrepareToDelete:
      return "UI_hero_king";
    default:
      return "UI_hero81";
  }
}

std::string NetworkingHelper::ShortSupportId() { return Call(TheSources().shortSupportId); }

std::string NetworkingHelper::GetSupportUrl() {
  // The configured link wins over the text table. If neither source is set, the key itself comes
  // back, and OpenLink refuses it because it is not a web address.
  std::string url = Call(TheSources().supportUrl);
  return url.empty() ? Text(SupportUrlKey) : url;
}

std::string NetworkingHelper::GetTermsUrl() {
  std::string url = Call(TheSources().termsUrl);
  return url.empty() ? Text(TermsUrlKey) : url;
}

bool NetworkingHelper::OpenLink(const std::string& url) {
  // A link from the bootstrap reply or a text table opens only as a web page, never as a file or
  // another program's address.
  std::string lower(url);
  // Only the copy is lowered, so a scheme in capitals passes while the address is opened exactly
  // as given. The unsigned char parameter matters: a negative char passed to tolower is undefined
  // behaviour.
  std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return std::tolower(c); });
  if (!lower.starts_with("https://") && !lower.starts_with("http://")) {
    platform::LogWarning("[NetworkingHelper] not a web address: " + url);
    return false;
  }
  platform::Status opened = platform::OpenUrl(url);
  if (!opened.Ok()) platform::LogWarning("[NetworkingHelper] " + opened.ErrorText());
  return opened.Ok();
}

bool NetworkingHelper::ContactSupport() { return OpenLink(GetSupportUrl()); }
bool NetworkingHelper::ShowTerms() { return OpenLink(GetTermsUrl()); }

bool DebugKeyboardInput::anyControllPressed() const { return engine::keyboard_input::AnyControlPressed(); }
bool DebugKeyboardInput::anyAltPressed() const { return engine::keyboard_input::AnyAltPressed(); }
bool DebugKeyboardInput::IsNumpadDown(std::int32_t keyCode) const {
  // The number is taken as an engine KeyCode, not as a digit of the numpad.
  return engine::keyboard_input::IsKeyDown(static_cast<engine::KeyCode>(keyCode));
}

}  // namespace orvik::ui
