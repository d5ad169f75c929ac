/*
 * Signs the player in with a provider and links that identity to the main backend account.
 * LinkSocialTask::Run holds the common path: it picks a first or a forced link from what the
 * attempt's arguments already contain, and LinkXel makes the backend call through the provider's
 * CreateLinkTask. Providers override the steps before it, which fetch a token into args->Token; an
 * empty token means that the sign-in failed. Coroutines give no value back, so results travel
 * through the arguments or through small shared flags, which callbacks can still write to after a
 * wait has ended.
 */
#include "app/accounts/link/link_social_tasks.h"

#include <optional>
#include <utility>
#include <vector>

#include "app/accounts/link/link_tasks.h"
#include "app/wrappers/crash_reports.h"
#include "backend_sdk/core/task.h"
#include "backend_sdk/sdk_main.h"
#include "backend_sdk/standalone/oauth_loopback.h"
#include "engine/split/platform_split.h"
#include "features/accounts/login_sources.h"
#include "features/accounts/play_games_platform.h"
#include "features/accounts/steam_controller.h"
#include "features/accounts/xel_linker.h"
#include "generic/routines/routine_clock.h"
#include "model/players/facebook_controller.h"
#include "model/players/store_controllers.h"
#include "model/time/date_time_provider.h"
#include "ui/screens/spinner_interface.h"

namespace orvik::app {

using features::accounts::XELLinker;
using model::LinkTaskError;

namespace {

// An empty id stands for a missing main account. It is looked up anew for each link task, so a
// retry uses the account that is current then.
ostrel::Guid MainId() {
  auto account = ostrel::SdkMain::Accounts().MainAccount();
  return account ? account->Id() : ostrel::Guid();
}

// The path on this machine's loopback that the sign-in's listener serves.
constexpr const char* kRedirectPath = "/callback";

// The player gave up the sign-in that waits for the browser.
bool gSignInCancelled = false;

}  // namespace

// The co_return makes this a coroutine that ends at once, so Run can wait on it for providers that
// need no preparation.
generic::Steps LinkSocialTask::Prepare(std::shared_ptr<LinkArguments>) { co_return; }

// Runs once on each side of the account choice. Account is null the first time, so RunFirst links
// without force; LinkXel then fills Account and perhaps OtherAccount. The second time Account is
// set: with another account named, RunForce follows, and without one the run ends silently.
generic::Steps LinkSocialTask::Run(std::shared_ptr<LinkArguments> args) {
  if (args->Error != LinkTaskError::None) co_return;
  co_yield Prepare(args);
  const bool second = args->Account != nullptr;
  // A first run that linked cleanly leaves nothing to force.
  if (second && !args->OtherAccount) co_return;
  TrackEvent("link_" + Key() + "_started", {}, std::string("second=") + (second ? "True" : "False"));
  if (second) {
    co_yield RunForce(args);
    co_return;
  }
  co_yield RunFirst(args);
  // _errorShown keeps a failure from being announced twice; a cancelled OAuth sign-in sets it so
  // that no message appears at all.
  if (args->Error != LinkTaskError::None && !_errorShown) co_yield ShowError(args);
}

// Whatever LinkXel met, a timeout, a refusal or an unusable answer, the list sees only Invalid;
// the details go to analytics.
generic::Steps LinkSocialTask::RunFirst(std::shared_ptr<LinkArguments> args) {
  auto linked = std::make_shared<bool>(false);
  co_yield LinkXel(args, false, linked);
  if (!*linked) args->Error = LinkTaskError::Invalid;
}

// Never sets Error: the loop ends only with a successful link, so the steps behind it can count on
// one.
generic::Steps LinkSocialTask::RunForce(std::shared_ptr<LinkArguments> args) {
  // Paced by the player, who closes the error before each new try.
  while (true) {
    auto linked = std::make_shared<bool>(false);
    co_yield LinkXel(args, true, linked);
    if (*linked) co_return;
    co_yield ShowError(args);
  }
}

// One backend call. `linked` must come in false, as it is written only on success; the caller
// decides whether a failure ends the attempt or leads to another try.
generic::Steps LinkSocialTask::LinkXel(std::shared_ptr<LinkArguments> args, bool force,
                                       std::shared_ptr<bool> linked) {
  TrackEvent("link_" + Key() + "_xel", {}, args->ToString());
  ostrel::LinkAccountTask task = CreateLinkTask(*args, force);
  co_yield WaitForBackend(task, Timeout);
  // A wait that ran into Timeout leaves the task unfinished, and a finished one may lack a result
  // or an account; all of these count as failures. The order of the tests keeps each pointer from
  // being used before it is checked.
  const bool answered =
      task && task->Finished() && task->Success() && task->Result() && task->Result()->Account();
  if (answered) {
    ostrel::AccountPtr account = task->Result()->Account();
    ostrel::AccountPtr other = task->Result()->OtherAccount();
    // Say the backend reports account A. With no other account the link is clean; with another
    // account B it is linked and B is kept for the player's choice; with A named as the other
    // account too, it counts as forbidden and `linked` stays false.
    if (!other || other->Id() != account->Id()) {
      args->Account = std::move(account);
      // A forced link leaves OtherAccount as the first run set it, so the later steps still see
      // the account that the choice was about.
      if (!force) args->OtherAccount = std::move(other);
      TrackEvent("link_" + Key() + "_xel_finished", {}, args->ToString());
      *linked = true;
    } else {
      TrackEvent("link_" + Key() + "_xel_failed", "forbidden", args->ToString());
    }
    co_return;
  }
  TrackEvent("link_" + Key() + "_xel_failed", TaskError(task.get()), args->ToString());
}

// Turns the sign-in's answer into "name=value" pairs joined by '|'.
// "/callback?access_token=abc&expires_in=60#x" loses everything up to the question mark and from
// the hash on, and gives "access_token=abc|expires_in=60"; a bare "abc" gives "access_token=abc".
// An empty answer, or one with "error" anywhere in it, gives an empty string, which callers treat
// as a failure.
std::string LinkOauthTask::TokenOf(const std::string& answer) {
  if (answer.empty() || answer.find("error") != std::string::npos) return {};
  std::string query = answer;
  if (const std::size_t mark = answer.find('?'); mark != std::string::npos) query = answer.substr(mark);
  if (!query.empty() && query.front() == '?') query = query.size() > 1 ? query.substr(1) : std::string();
  if (const std::size_t hash = query.find('#'); hash != std::string::npos) query.erase(hash);
  // A sign-in that hands back the token alone names it as the providers' answers do.
  if (query.find('=') == std::string::npos) return query.empty() ? std::string() : "access_token=" + query;
  std::string token;
  std::size_t at = 0;
  // `at` may equal the size after a trailing '&'; substr then gives an empty pair, which is
  // dropped. The last pair sets `at` to size + 1, which ends the loop.
  while (at <= query.size()) {
    std::size_t end = query.find('&', at);
    if (end == std::string::npos) end = query.size();
    const std::string pair = query.substr(at, end - at);
    // Parts without '=' or without a name are left out, such as "flag" or "=x"; "state=" stays
    // with its empty value.
    if (const std::size_t equals = pair.find('='); equals != std::string::npos && equals > 0) {
      if (!token.empty()) token += '|';
      token += pair;
    }
    at = end + 1;
  }
  return token;
}

bool LinkOauthTask::Cancel() {
  if (!ostrel::OauthLinker::Waiting()) return false;
  // Set before the stop, so that SignIn finds the flag however soon the login finishes. When no
  // sign-in waits, the flag stays untouched and cannot spoil the next one.
  gSignInCancelled = true;
  ostrel::OauthLinker::StopOauth("Given up by the player");
  return true;
}

// Leaves either a token in the arguments or an empty one. RunFirst turns the empty one into the
// error that ends the attempt.
generic::Steps LinkOauthTask::SignIn(std::shared_ptr<LinkArguments> args) {
  args->Token.clear();
  gSignInCancelled = false;
  if (_url.empty()) co_return;
  // The listener on the loopback adds the redirect address and a state of its own to the address, and
  // takes an answer only when it brings that state back.
  auto login = ostrel::SdkMain::Accounts().LoginOauth(_url, kRedirectPath);
  // The overlay that holds input while the browser is out says how to give the sign-in up.
  const bool waits = Spinner && login && !login->Finished();
  if (waits) Spinner->ShowText(Text("LINK_BROWSER_WAIT"));
  while (login && !login->Finished()) co_yield generic::NextFrame();
  if (waits) Spinner->ShowText({});
  if (login && login->Success()) {
    args->Token = TokenOf(login->Result());
    // The provider is added only to a token that has content; otherwise a failed sign-in would no
    // longer look empty.
    if (!args->Token.empty())
      args->Token += "|provider=" + features::accounts::source_extensions::ToLink(_source);
  }
  // Tested after the result was read, so giving up wins even over an answer that came in at the
  // same moment.
  if (gSignInCancelled) {
    // A sign-in the player gave up ends the attempt with nothing to tell him.
    gSignInCancelled = false;
    args->Token.clear();
    _errorShown = true;
    TrackEvent("link_" + Key() + "_cancelled");
    co_return;
  }
  if (args->Token.empty()) co_yield ShowError(args);
}

// The browser opens only for the first link; CreateLinkTask takes the stored token from the
// arguments for a forced one.
generic::Steps LinkOauthTask::RunFirst(std::shared_ptr<LinkArguments> args) {
  co_yield SignIn(args);
  if (args->Token.empty()) {
    args->Error = LinkTaskError::Invalid;
    co_return;
  }
  co_yield LinkSocialTask::RunFirst(args);
}

ostrel::LinkAccountTask LinkOauthTask::CreateLinkTask(const LinkArguments& args, bool force) {
  return XELLinker::LinkOauthToAccount(MainId(), args.Token, force);
}

// A blank token fails before the controller is asked. Expiry is measured against the synchronized
// online time, not the device's clock, and a token that expires at exactly that time still passes.
bool LinkFacebookTask::ValidToken(const std::string& token) const {
  if (token.find_first_not_of(" \t\r\n") == std::string::npos) return false;
  if (!FacebookController->IsAuthorizedAndHasToken()) return false;
  return FacebookController->TokenExpirationTime() >= DateTimeProvider->OnlineSyncTime();
}

// Run waits for this before either kind of link, so the controller is initialized before its login
// state is read.
generic::Steps LinkFacebookTask::Prepare(std::shared_ptr<LinkArguments>) {
  co_yield FacebookController->WaitForInit();
}

// Tries to reuse a login that exists already, without showing the player anything. The token is
// taken only if the controller's check approves it and ValidToken agrees; otherwise it stays empty
// and RunFirst goes on to Login.
generic::Steps LinkFacebookTask::CheckToken(std::shared_ptr<LinkArguments> args) {
  args->Token.clear();
  if (!FacebookController->IsAuthorizedAndHasToken()) co_return;
  auto valid = std::make_shared<bool>(false);
  co_yield FacebookController->CheckAccessToken([valid](bool ok, std::optional<std::string> error) {
    *valid = ok;
    if (error && !error->empty()) TrackEvent("link_fb_token_check", *error);
  });
  const std::string token = FacebookController->AuthToken().value_or("");
  if (*valid && ValidToken(token)) args->Token = token;
}

generic::Steps LinkFacebookTask::Login(std::shared_ptr<LinkArguments> args) {
  // Dropping the old login first keeps a token that has just failed the check from being read
  // again after the new login.
  FacebookController->LogOut();
  TrackEvent("link_fb_login");
  // Starts as Undefined, so a login that ends without calling back counts as a failure.
  auto result = std::make_shared<model::FacebookLoginResult>(model::FacebookLoginResult::Undefined);
  co_yield FacebookController->LoginToFacebook(
      [result](model::FacebookLoginResult answer, std::optional<std::string>) { *result = answer; }, nullptr);
  const std::string token = FacebookController->AuthToken().value_or("");
  if (*result == model::FacebookLoginResult::LoginSucceeded && ValidToken(token)) {
    args->Token = token;
    co_return;
  }
  TrackEvent("link_fb_failed", "wrong login or token, result=" + generic::EnumToString(*result));
  // A login that succeeded but brought an unusable token is dropped as well, so the next attempt
  // does not find it.
  FacebookController->LogOut();
  if (*result != model::FacebookLoginResult::LoginCancelled)
    co_yield ShowMessage(args, Text(model::FacebookLocalization::FacebookConnectionErrorKey));
}

generic::Steps LinkFacebookTask::RunFirst(std::shared_ptr<LinkArguments> args) {
  co_yield CheckToken(args);
  if (args->Token.empty()) co_yield Login(args);
  if (args->Token.empty()) {
    args->Error = LinkTaskError::Invalid;
    co_return;
  }
  co_yield LinkSocialTask::RunFirst(args);
}

ostrel::LinkAccountTask LinkFacebookTask::CreateLinkTask(const LinkArguments& args, bool force) {
  return XELLinker::LinkFacebookToAccount(MainId(), args.Token, force);
}

namespace {

// Created on first use and kept for the whole process: every attempt builds new task objects, but
// the sign-in state must last between them. PlayGames below works the same way.
features::accounts::GameCenterPlatform& GameCenter() {
  static features::accounts::GameCenterPlatform platform;
  return platform;
}

features::accounts::PlayGamesPlatform& PlayGames() {
  static features::accounts::PlayGamesPlatform platform;
  return platform;
}

// Outside the task for the same reason: Activate runs once per process, not once per attempt.
bool gPlayGamesActivated = false;

}  // namespace

bool LinkGameCenterTask::Supported() const {
  return engine::SplitBase::CurrentPlatform() == engine::Platform::Apple;
}

generic::Steps LinkGameCenterTask::ShowError(std::shared_ptr<LinkArguments> args) {
  co_yield ShowMessage(std::move(args), Text("POPUP_INTERNAL_ERROR_LINK_GAMECENTER"));
}

generic::Steps LinkGameCenterTask::RunFirst(std::shared_ptr<LinkArguments> args) {
  if (!GameCenter().IsSignedIn()) {
    auto answered = std::make_shared<bool>(false);
    // The callback reports only that an answer came; whether the player is signed in is asked from
    // the platform afterwards. The wait has no time limit of its own.
    GameCenter().Authenticate([answered](bool, const std::string&) { *answered = true; });
    while (!*answered) co_yield generic::NextFrame();
  }
  if (!GameCenter().IsSignedIn()) {
    args->Error = LinkTaskError::Forbidden;
    co_yield ShowMessage(args, Text("SETTINGS_ACCOUNT_GCTURNEDOFF"));
    co_return;
  }
  co_yield LinkSocialTask::RunFirst(args);
}

ostrel::LinkAccountTask LinkGameCenterTask::CreateLinkTask(const LinkArguments&, bool force) {
  return XELLinker::LinkGameCenterToAccount(MainId(), std::string(), force);
}

bool LinkPlayGamesTask::Supported() const {
  const engine::Platform platform = engine::SplitBase::CurrentPlatform();
  return platform == engine::Platform::GPlay || platform == engine::Platform::Huawei ||
         platform == engine::Platform::GPlayStandalone;
}

generic::Steps LinkPlayGamesTask::ShowError(std::shared_ptr<LinkArguments> args) {
  co_yield ShowMessage(std::move(args), Text("POPUP_INTERNAL_ERROR_LINK_PLAYGAMES"));
}

// Overrides the whole Run rather than RunFirst, so that sign-in and code request precede the
// forced link too. Google's server codes are good for one exchange, so the second run needs a
// fresh one. The base Run then chooses between first and forced link.
generic::Steps LinkPlayGamesTask::Run(std::shared_ptr<LinkArguments> args) {
  // Tested here as well as in the base Run, which is reached only after the sign-in; an attempt
  // that has failed must not open one.
  if (args->Error != LinkTaskError::None) co_return;
  if (!FirebaseWrapper::IsGmsAvailable()) {
    args->Error = LinkTaskError::Forbidden;
    co_return;
  }
  if (!gPlayGamesActivated) {
    PlayGames().Activate();
    gPlayGamesActivated = true;
  }
  if (!PlayGames().IsSignedIn()) {
    // Empty means that no answer has come yet. The loop tests for presence, so an answer of false
    // ends the wait too.
    auto status = std::make_shared<std::optional<bool>>();
    PlayGames().Authenticate([status](bool signedIn) { *status = signedIn; });
    while (!*status) co_yield generic::NextFrame();
  }
  if (!PlayGames().IsSignedIn()) {
    args->Error = LinkTaskError::Forbidden;
    co_yield ShowError(args);
    co_return;
  }
  // Shared with the callback, so a code that arrives after CodeTimeout still has a place to be
  // written to.
  auto code = std::make_shared<std::optional<std::string>>();
  PlayGames().RequestServerSideAccess(true, [code](std::string given) { *code = std::move(given); });
  // The frames' game time is summed, so that the wait follows the frames the player sees.
  for (double waited = 0; !*code && waited < CodeTimeout; waited += generic::RoutineClock().ScaledFrameTime())
    co_yield generic::NextFrame();
  // Running out of time and receiving an empty code end the same way.
  if (!*code || code->value().empty()) {
    args->Error = LinkTaskError::Forbidden;
    co_yield ShowError(args);
    co_return;
  }
  args->Token = **code;
  co_yield LinkSocialTask::Run(args);
}

ostrel::LinkAccountTask LinkPlayGamesTask::CreateLinkTask(const LinkArguments& args, bool force) {
  return XELLinker::LinkGooglePlayGamesToAccount(MainId(), args.Token, force);
}

bool LinkAppleTask::Supported() const {
  return engine::SplitBase::CurrentPlatform() == engine::Platform::Apple;
}

void LinkAppleTask::SignIn() {
  _token.clear();
  _data.clear();
  _error = "Login not supported";
}

generic::Steps LinkAppleTask::RunFirst(std::shared_ptr<LinkArguments> args) {
  SignIn();
  if (_token.empty()) {
    args->Error = LinkTaskError::Invalid;
    co_yield ShowError(args);
    co_return;
  }
  args->Token = _token;
  args->LinkData = _data;
  co_yield LinkSocialTask::RunFirst(args);
}

ostrel::LinkAccountTask LinkAppleTask::CreateLinkTask(const LinkArguments& args, bool force) {
  return XELLinker::LinkAppleToAccount(MainId(), args.Token, args.LinkData, force);
}

bool LinkHuaweiTask::Supported() const {
  return engine::SplitBase::CurrentPlatform() == engine::Platform::Huawei;
}

generic::Steps LinkHuaweiTask::ShowError(std::shared_ptr<LinkArguments> args) {
  co_yield ShowMessage(std::move(args), Text("POPUP_INTERNAL_ERROR_LINK_HUAWEI"));
}

// Shows its own error and leaves Token empty when the login is missing, fails or brings only
// blanks, so callers need to test nothing but the token.
generic::Steps LinkHuaweiTask::RequestToken(std::shared_ptr<LinkArguments> args) {
  args->Token.clear();
  auto login = ostrel::SdkMain::Accounts().LoginHuaweiServices();
  while (login && !login->Finished()) co_yield generic::NextFrame();
  const std::string token = login && login->Success() ? login->Result() : std::string();
  if (token.find_first_not_of(" \t\r\n") == std::string::npos) {
    co_yield ShowError(args);
    co_return;
  }
  args->Token = token;
}

// The error is set only here, not in RequestToken, because RunForce uses the same request and must
// be able to try again.
generic::Steps LinkHuaweiTask::RunFirst(std::shared_ptr<LinkArguments> args) {
  co_yield RequestToken(args);
  if (args->Token.empty()) {
    args->Error = LinkTaskError::Invalid;
    co_return;
  }
  co_yield LinkSocialTask::RunFirst(args);
}

generic::Steps LinkHuaweiTask::RunForce(std::shared_ptr<LinkArguments> args) {
  // A new token before every try; the player closes each error before the next one.
  while (true) {
    co_yield RequestToken(args);
    // No pause is needed before the next try, as RequestToken has already waited for its error to
    // be closed.
    if (args->Token.empty()) continue;
    auto linked = std::make_shared<bool>(false);
    co_yield LinkXel(args, true, linked);
    if (*linked) co_return;
    co_yield ShowError(args);
  }
}

ostrel::LinkAccountTask LinkHuaweiTask::CreateLinkTask(const LinkArguments& args, bool force) {
  return XELLinker::LinkHuaweiToAccount(MainId(), args.Token, force);
}

bool LinkWebTask::Supported() const { return engine::SplitBase::CurrentPlatform() == engine::Platform::Web; }

generic::Steps LinkWebTask::RunFirst(std::shared_ptr<LinkArguments> args) {
  auto data = std::make_shared<std::optional<model::WebProviderData>>();
  // A name that matches no portal is passed on as Undefined, which leaves the decision to the
  // controller.
  const auto portal = generic::TryParseEnum<engine::WebPlatform>(args->LinkData, true);
  co_yield WebController->LinkRoutine(
      static_cast<std::int32_t>(portal.value_or(engine::WebPlatform::Undefined)),
      [data](std::optional<model::WebProviderData> given) { *data = std::move(given); });
  // Data that was never given, or given as empty, ends the attempt; an answer without entries
  // still goes on to the backend.
  if (!*data) {
    args->Error = LinkTaskError::Invalid;
    co_return;
  }
  // Cleared first, so that keys of an earlier answer do not mix with the new ones. If a key
  // repeats within the answer, its last value stays.
  args->WebLinkData.clear();
  for (auto& [key, value] : **data) args->WebLinkData[key] = value;
  co_yield LinkSocialTask::RunFirst(args);
}

// The linker takes a list of pairs, so the map is copied into one, which puts the entries in key
// order.
ostrel::LinkAccountTask LinkWebTask::CreateLinkTask(const LinkArguments& args, bool force) {
  return XELLinker::LinkWebPlatfomToAccount(
      MainId(),
      std::vector<std::pair<std::string, std::string>>(args.WebLinkData.begin(), args.WebLinkData.end()),
      force);
}

}  // namespace orvik::app
