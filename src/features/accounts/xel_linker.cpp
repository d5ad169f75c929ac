/*
 * Forwards each link request to the backend SDK's account manager and, for every method but
 * Apple's, hooks the returned task so that a successful link reaches OnLinked. OnLinked may then
 * fix the one piece of shared state here, the process-wide currency: the first qualifying link
 * sets it and later ones leave it alone until ResetPreferredCurrency. The helpers below the linker
 * keep no state: they wait for a task, read a nickname, and turn editions, payment types and
 * relink sources into strings.
 */
#include "features/accounts/xel_linker.h"

#include "backend_sdk/sdk_main.h"
#include "engine/settings/command_line_provider.h"
#include "engine/text/invariant_case.h"
#include "generic/routines/instructions.h"
#include "net/session/split.h"

namespace orvik::features::accounts {

using engine::Platform;

namespace {

// Emptiness doubles as the mark that no currency is fixed yet, so there is no separate flag to
// keep in step. As a function-local static it is built on first use and does not depend on the
// order of static initialisation.
std::string& Currency() {
  static std::string currency;
  return currency;
}

// An empty string is blank too, since the search then finds nothing.
bool Blank(const std::string& text) { return text.find_first_not_of(" \t\r\n\f\v") == std::string::npos; }

ostrel::IAccountManager& Accounts() { return ostrel::SdkMain::Accounts(); }

}  // namespace

const std::string& XELLinker::PreferredCurrency() { return Currency(); }

void XELLinker::ResetPreferredCurrency() { Currency().clear(); }

// An identity provider's link counts only where that provider is also the edition's own: a Steam
// link qualifies on the Steam edition and is turned down on Google Play. The first group never
// qualifies, whatever the edition.
bool XELLinker::MaySetCurrency(LinkMethod method, Platform platform) {
  switch (method) {
    case LinkMethod::Token:
    case LinkMethod::Device:
    case LinkMethod::GameCenter:
    case LinkMethod::GooglePlayGames:
    case LinkMethod::Huawei:
    case LinkMethod::AppleId:
      return false;
    case LinkMethod::Facebook:
      return platform == Platform::GameRoom;
    case LinkMethod::MailRuGames:
      return platform == Platform::MailRuGames;
    case LinkMethod::Steam:
      return platform == Platform::Steam;
    case LinkMethod::WebPlatform:
      return platform == Platform::Web;
    case LinkMethod::Oauth:
      return !engine::split::IsMobile(platform) && !engine::split::IsStandalone(platform);
    // Undefined and Discord end up here, as would a method added to the enum without a case of its
    // own.
    default:
      return true;
  }
}

// An already fixed currency ends the call at once, so after a link that set EUR a second one
// reporting USD changes nothing. A link that reports no currency leaves the place open for a later
// one.
void XELLinker::OnLinked(LinkMethod method, const ostrel::ILinkAccountResult* result) {
  if (result == nullptr || !Currency().empty()) return;
  const std::string currency = result->PreferredCurrency().value_or("");
  if (currency.empty() || !net::Split::PurchasingSupported()) return;
  if (!MaySetCurrency(method, engine::SplitBase::CurrentPlatform())) return;
  // The command line replaces a currency only after a link has qualified; it cannot supply one by
  // itself. With EUR reported and USD on the command line the result is USD; with a blank argument
  // it stays EUR.
  std::string overridden = engine::CommandLineProvider::Shared().Arg(engine::switches::OverrideCurrency);
  Currency() = Blank(overridden) ? currency : overridden;
}

// Returns the same task it was given, so the caller can still wait on it or read its result; a
// missing task passes through unhooked. The closure captures just the method, and OnLinked is
// static, so no linker object has to outlive the request.
XELLinker::LinkTask XELLinker::Hooked(LinkTask task, LinkMethod method) {
  if (!task) return task;
  task->NotifyWhenFinishedTyped(
      [method](ostrel::ITaskOf<std::shared_ptr<ostrel::ILinkAccountResult>>& finished) {
        // A failed link leaves the currency as it was. The result pointer is only lent for the
        // call, and OnLinked accepts null.
        if (finished.Success()) OnLinked(method, finished.Result().get());
      });
  return task;
}

XELLinker::LinkTask XELLinker::LinkAccountWithToken(ostrel::Guid accountId, std::string linkToken,
                                                    bool force) {
  return Hooked(Accounts().LinkAccountWithToken(accountId, std::move(linkToken), force), LinkMethod::Token);
}

XELLinker::LinkTask XELLinker::LinkDeviceToAccount(ostrel::Guid accountId, bool force) {
  return Hooked(Accounts().LinkDeviceToAccount(accountId, force), LinkMethod::Device);
}

XELLinker::LinkTask XELLinker::LinkFacebookToAccount(ostrel::Guid accountId, std::string userAccessToken,
                                                     bool force) {
  return Hooked(Accounts().LinkFacebookToAccount(accountId, std::move(userAccessToken), force),
                LinkMethod::Facebook);
}

XELLinker::LinkTask XELLinker::LinkGameCenterToAccount(ostrel::Guid accountId, std::string gameCenterUserId,
                                                       bool force) {
  return Hooked(Accounts().LinkGameCenterToAccount(accountId, std::move(gameCenterUserId), force),
                LinkMethod::GameCenter);
}

XELLinker::LinkTask XELLinker::LinkAppleToAccount(ostrel::Guid accountId, std::string token, std::string data,
                                                  bool force) {
  // The Apple link never fixes the currency: its task goes back as the SDK made it.
  return Accounts().LinkAppleToAccount(accountId, std::move(token), std::move(data), force);
}

XELLinker::LinkTask XELLinker::LinkGooglePlayGamesToAccount(ostrel::Guid accountId, std::string token,
                                                            bool force) {
  // The caller's token is the identity token; no access token goes with it.
  return Hooked(Accounts().LinkGooglePlayGamesToAccount(accountId, std::string(), std::move(token), force),
                LinkMethod::GooglePlayGames);
}

XELLinker::LinkTask XELLinker::LinkMailRuGamesToAccount(ostrel::Guid accountId, std::string steamUid,
                                                        std::string steamTicket, bool force) {
  return Hooked(
      Accounts().LinkMailRuGamesToAccount(accountId, std::move(steamUid), std::move(steamTicket), force),
      LinkMethod::MailRuGames);
}

XELLinker::LinkTask XELLinker::LinkSteamToAccount(ostrel::Guid accountId, std::string steamUid,
                                                  std::string steamTicket, bool force) {
  return Hooked(Accounts().LinkSteamToAccount(accountId, std::move(steamUid), std::move(steamTicket), force),
                LinkMethod::Steam);
}

XELLinker::LinkTask XELLinker::LinkWebPlatfomToAccount(ostrel::Guid accountId,
                                                       std::vector<std::pair<std::string, std::string>> data,
                                                       bool force) {
  return Hooked(Accounts().LinkWebPlatfomToAccount(accountId, std::move(data), force),
                LinkMethod::WebPlatform);
}

XELLinker::LinkTask XELLinker::LinkHuaweiToAccount(ostrel::Guid accountId, std::string token, bool force) {
  return Hooked(Accounts().LinkHuaweiToAccount(accountId, std::move(token), force), LinkMethod::Huawei);
}

XELLinker::LinkTask XELLinker::LinkOauthToAccount(ostrel::Guid accountId, std::string p, bool force) {
  return Hooked(Accounts().LinkOauthToAccount(accountId, std::move(p), force), LinkMethod::Oauth);
}

namespace xel_extensions {

// The task is taken by value so that the coroutine owns a share of it across frames; a reference
// could dangle after the first yield.
generic::Steps Wait(std::shared_ptr<ostrel::ITask> task) {
  while (task && !task->Finished()) co_yield generic::NextFrame();
}

// Blankness is only tested, not trimmed away: a name with spaces around it comes back with them.
std::string TakeNickname(const ostrel::IAccount* account) {
  if (account == nullptr) return std::string();
  std::string name = account->Name().value_or("");
  return Blank(name) ? std::string() : name;
}

}  // namespace xel_extensions

namespace xel_platform_extensions {

// Both Google Play editions share one name. On the web the edition alone says too little, so the
// portal's own enum name is used, lower-cased.
std::optional<std::string> ToXelPlatform(Platform current, engine::WebPlatform web) {
  switch (current) {
    case Platform::Apple:
      return "ios";
    case Platform::GPlay:
    case Platform::GPlayStandalone:
      return "android";
    case Platform::Web:
      return engine::ToLowerInvariant(generic::EnumToString(web));
    case Platform::Steam:
      return "steam";
    case Platform::MacOS:
      return "macos";
    case Platform::MailRuGames:
      return "mailru_games";
    case Platform::SelfStandalone:
      return "selfs";
    case Platform::Huawei:
      return "huawei";
    case Platform::AndroidStandalone:
      return "xsolla";
    default:
      return std::nullopt;
  }
}

// Off the web the payment type is ignored. On the web, Default means that no method was chosen,
// and the portal's name from ToXelPlatform stands in.
std::optional<std::string> ToXelPayment(Platform current, engine::WebPlatform web, model::PaymentType pt) {
  if (current == Platform::Web && pt != model::PaymentType::Default)
    return engine::ToLowerInvariant(generic::EnumToString(pt));
  return ToXelPlatform(current, web);
}

}  // namespace xel_platform_extensions

namespace relink_source_extensions {

// The parameter matters for the web platform alone; every other source ignores it.
std::string MakeString(RelinkSource source, const std::string& param) {
  if (source == RelinkSource::WebPlatform) return param + "_web";
  return generic::EnumToString(source);
}

}  // namespace relink_source_extensions

}  // namespace orvik::features::accounts
