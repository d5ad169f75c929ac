/*
 * Translates between sources and their wire names, works out which sources to offer and tells
 * which ones the main account carries. The offer is the bootstrap's provider list filtered by the
 * edition's sources, or by the portal's list on the web, and is kept in one process-wide store
 * until it is reset. Links are not kept: they are read from the SDK's main account at each call.
 * LoginSources puts both behind the model's interface and adds a routine that refreshes the
 * account.
 */
#include "features/accounts/login_sources.h"

#include <algorithm>
#include <array>

#include "backend_sdk/core/accounts.h"
#include "backend_sdk/core/task.h"
#include "backend_sdk/sdk_main.h"
#include "engine/text/invariant_case.h"
#include "generic/routines/instructions.h"

namespace orvik::features::accounts {

using engine::Platform;
using engine::WebPlatform;

namespace {

// The position of a name is the numeric value of its Source: ToLink indexes the table and ToSource
// turns a found index back into a source. Reordering entries would therefore change what both
// return. Entry 0 is the empty name, which ToSource passes over by starting at 1.
constexpr std::array<std::string_view, 16> kWireNames = {
    "",           "device",      "facebook",    "google_plus",       "appleid",
    "huawei",     "vkontakte",   "game_center", "google_play_games", "odnoklassniki",
    "kongregate", "armor_games", "steam",       "mailru_games",      "mailru",
    "discord"};

// The order within these lists does not decide the order of the offer, which follows the
// bootstrap's list; here only membership counts for CheckLinkSources. The arrays have static
// storage, so the spans CurrentAvailableSources returns stay valid.
constexpr Source kEditor[] = {Source::PlayGames, Source::Apple, Source::Fb,    Source::Vk,
                              Source::Discord,   Source::Ok,    Source::Steam, Source::MailRu};
constexpr Source kIOS13[] = {Source::Apple,   Source::Vk, Source::GameCenter, Source::Fb,
                             Source::Discord, Source::Ok, Source::MailRu};
constexpr Source kAndroid[] = {Source::PlayGames, Source::Vk, Source::Fb,
                               Source::Discord,   Source::Ok, Source::MailRu};
constexpr Source kHuawei[] = {Source::Huawei,  Source::Vk, Source::Fb,
                              Source::Discord, Source::Ok, Source::MailRu};
constexpr Source kStandalone[] = {Source::Fb, Source::Vk, Source::Ok, Source::Discord, Source::MailRu};
constexpr Source kAndroidStandalone[] = {Source::Vk, Source::Fb, Source::Discord, Source::Ok, Source::MailRu};
constexpr Source kWeb[] = {Source::Vk,    Source::Ok,     Source::MailRu, Source::Fb,
                           Source::Apple, Source::Google, Source::Discord};

// The optional tells "not worked out yet" from "worked out and empty", so an empty offer is kept
// as well.
std::optional<std::vector<Source>>& CheckedSources() {
  static std::optional<std::vector<Source>> checked;
  return checked;
}

// The main account's provider names, when the SDK is ready and has one.
std::optional<std::vector<std::string>> MainProviders() {
  // Readiness is tested before the accounts are touched. Callers get nullopt for an SDK that is
  // not ready, for no main account and for an account without a provider list.
  if (ostrel::SdkMain::IsNotReady()) return std::nullopt;
  auto account = ostrel::SdkMain::Accounts().MainAccount();
  if (!account || !account->Providers()) return std::nullopt;
  return ostrel::ProviderNames(*account);
}

}  // namespace

namespace source_extensions {

std::string ToLink(Source source) {
  auto value = static_cast<std::int32_t>(source);
  // Guards the table access: a value cast from outside the range would otherwise read past the
  // array.
  if (value < 1 || value > 15) return std::string();
  return std::string(kWireNames[static_cast<std::size_t>(value)]);
}

Source ToSource(const std::optional<std::string>& name) {
  if (!name) return Source::Undefined;
  // The table is in lower case, so the name is lowered first: "Facebook" is found at index 2.
  std::string lower = engine::ToLowerInvariant(*name);
  for (std::size_t i = 1; i < kWireNames.size(); ++i) {
    if (kWireNames[i] == lower) return static_cast<Source>(i);
  }
  return Source::Undefined;
}

WebPlatform ToWeb(Source source) {
  switch (source) {
    case Source::Fb:
      return WebPlatform::Facebook;
    case Source::Ok:
      return WebPlatform::Odnoklassniki;
    case Source::Kongregate:
      return WebPlatform::Kongregate;
    case Source::ArmorGames:
      return WebPlatform::Armor_Games;
    case Source::MailRu:
      return WebPlatform::Mailru;
    default:
      return WebPlatform::Undefined;
  }
}

}  // namespace source_extensions

std::span<const Source> LinkAccountHelper::CurrentAvailableSources() {
  // The editor is tested first, so it gets its own list whichever platform is selected.
  if (engine::SplitBase::IsEditor()) return kEditor;
  switch (engine::SplitBase::CurrentPlatform()) {
    case Platform::Apple:
      return kIOS13;
    case Platform::GPlay:
    case Platform::GPlayStandalone:
      return kAndroid;
    case Platform::Huawei:
      return kHuawei;
    case Platform::Steam:
    case Platform::Kartridge:
    case Platform::MailRuGames:
    case Platform::SelfStandalone:
      return kStandalone;
    case Platform::AndroidStandalone:
      return kAndroidStandalone;
    case Platform::Web:
      return kWeb;
    default:
      return {};
  }
}

// The returned span points into the kept vector, so it must not be used after ResetCheckedSources;
// LoginSources copies it for that reason among its callers' needs.
std::span<const Source> LinkAccountHelper::CheckLinkSources(
    const std::optional<std::vector<std::string>>& bootstrapProviders,
    const std::function<std::vector<std::string>()>& webProviders) {
  auto& checked = CheckedSources();
  if (checked) return *checked;
  if (!bootstrapProviders) return {};
  std::vector<std::string> offered;
  if (engine::SplitBase::CurrentPlatform() == Platform::Web) {
    if (webProviders) offered = webProviders();
  } else {
    for (Source source : CurrentAvailableSources()) offered.push_back(source_extensions::ToLink(source));
  }
  std::vector<Source> result;
  // Walking the bootstrap's list gives the result its order. On Android, "vkontakte", "steam",
  // "facebook" yields the first and the third, since that edition does not list Steam.
  for (const std::string& name : *bootstrapProviders) {
    if (std::find(offered.begin(), offered.end(), name) == offered.end()) continue;
    Source source = source_extensions::ToSource(name);
    // The web portal may offer a name the table does not have; it matches above but has no source,
    // so it is dropped here.
    if (source != Source::Undefined) result.push_back(source);
  }
  checked = std::move(result);
  return *checked;
}

void LinkAccountHelper::ResetCheckedSources() { CheckedSources().reset(); }

std::vector<Source> LinkAccountHelper::LinkedSources() {
  std::vector<Source> linked;
  auto providers = MainProviders();
  if (!providers) return linked;
  for (const std::string& name : *providers) {
    Source source = source_extensions::ToSource(name);
    // Leaves out Device as well as Undefined, which is what ToSource gives for an unknown provider
    // name.
    if (static_cast<std::int32_t>(source) > static_cast<std::int32_t>(Source::Device))
      linked.push_back(source);
  }
  return linked;
}

bool LinkAccountHelper::IsSourceLinked(Source source) {
  auto providers = MainProviders();
  if (!providers || providers->empty()) return false;
  // ToLink gives lower case, so only the account's names need lowering before the comparison.
  const std::string wire = source_extensions::ToLink(source);
  return std::any_of(providers->begin(), providers->end(),
                     [&](const std::string& name) { return engine::ToLowerInvariant(name) == wire; });
}

std::vector<Source> LoginSources::CheckLinkSources() const {
  std::span<const Source> offered = LinkAccountHelper::CheckLinkSources(
      _bootstrapProviders ? _bootstrapProviders() : std::nullopt, _webProviders);
  return {offered.begin(), offered.end()};
}

// `done` is taken by value because the routine outlives the call that made it, and a reference
// could dangle across the waits. It is called after the wait, with false when the refresh failed
// or when there was no ready SDK or main account to refresh.
generic::Steps LoginSources::RefreshMainAccount(std::function<void(bool)> done) {
  std::shared_ptr<ostrel::ITask> task;
  if (!ostrel::SdkMain::IsNotReady())
    if (auto account = ostrel::SdkMain::Accounts().MainAccount())
      task = ostrel::SdkMain::Accounts().RefreshAccount(account->Id());
  while (task && !task->Finished()) co_yield generic::NextFrame();
  if (done) done(task != nullptr && task->Success());
}

}  // namespace orvik::features::accounts
