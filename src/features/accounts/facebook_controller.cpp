/*
 * Drives the login library, whose answers come through callbacks, from routines that look again
 * each frame. The callbacks set two process-wide flags, InitFinished and LoginInProgress, and the
 * waiting routines watch them. Initialisation counts as finished only after the stored token has
 * been tried against the graph or found missing.
 */
#include "features/accounts/facebook_controller.h"

#include <algorithm>
#include <cctype>
#include <memory>
#include <utility>

#include "engine/split/platform_split.h"
#include "generic/routines/instructions.h"

namespace orvik::features::accounts {

namespace {

// Asks for the id alone, since the request only tests the token: what counts is whether the answer
// is an error.
constexpr const char* kGraphQuery = "/me?fields=id&access_token=";

bool Blank(const std::string& text) {
  return std::all_of(text.begin(), text.end(),
                     [](char c) { return std::isspace(static_cast<unsigned char>(c)); });
}

}  // namespace

bool& FacebookController::InitFinished() {
  static bool finished = false;
  return finished;
}

bool& FacebookController::LoginInProgress() {
  static bool inProgress = false;
  return inProgress;
}

void FacebookController::Reset() {
  InitFinished() = false;
  LoginInProgress() = false;
}

// The library's token without regard to InitFinished. The check in FinishFacebookInit needs this,
// because AuthToken gives nothing until that check is over.
std::optional<std::string> FacebookController::TokenText() const {
  auto token = _sdk.CurrentAccessToken();
  if (!token || Blank(token->TokenString)) return std::nullopt;
  return token->TokenString;
}

std::optional<std::string> FacebookController::AuthToken() const {
  if (!IsInitialized()) return std::nullopt;
  auto token = TokenText();
  // These two texts stand in the token's place without being one, so they count as no token.
  if (!token || *token == "NOT_USED_ON_IOS_FACEBOOK" || *token == "UNKNOWN") return std::nullopt;
  return token;
}

bool FacebookController::IsAuthorizedAndHasToken() const {
  return AuthToken().has_value() && _sdk.IsLoggedIn();
}

void FacebookController::InitializeAsync(bool autofinish) {
  // Set back first, so AuthToken gives nothing until the token has been checked again. Without
  // autofinish that check is left to WaitForInit.
  InitFinished() = false;
  if (!_sdk.IsInitialized()) {
    _sdk.Init([this, autofinish] {
      if (_sdk.IsInitialized()) {
        _sdk.ActivateApp();
        if (autofinish) FinishFacebookInit();
      } else {
        _sdk.LogOut();
        // A library that failed to start also counts as finished, but IsInitialized stays false
        // because it asks the library too.
        InitFinished() = true;
      }
    });
    return;
  }
  _sdk.ActivateApp();
  if (autofinish) FinishFacebookInit();
}

void FacebookController::FinishFacebookInit() {
  if (InitFinished()) return;
  auto token = TokenText();
  if (!token) {
    _sdk.LogOut();
    InitFinished() = true;
    return;
  }
  _sdk.GraphGet(kGraphQuery + *token, [this](FacebookAnswer answer) {
    // A token the network refuses, or one that vanished meanwhile, is let go.
    if (answer.Error || answer.Cancelled || !TokenText()) _sdk.LogOut();
    // Set after any log-out, so whoever sees the flag also sees the final login state.
    InitFinished() = true;
  });
}

generic::Steps FacebookController::WaitForInit() {
  if (InitFinished()) co_return;
  if (engine::split::IsMobile(engine::SplitBase::CurrentPlatform()))
    while (!_sdk.IsInitialized()) co_yield generic::NextFrame();
  if (!InitFinished()) {
    FinishFacebookInit();
    while (!InitFinished()) co_yield generic::NextFrame();
  }
}

generic::Steps FacebookController::LoginToFacebook(LoginFinished finished, std::function<void()>) {
  // While one dialog is open a second call ends at once, and its `finished` is not called.
  if (!_sdk.IsInitialized() || LoginInProgress()) co_return;
  LoginInProgress() = true;
  // Shared with the callback, which may outlive this routine if it is dropped while the dialog is
  // open.
  auto answer = std::make_shared<FacebookAnswer>();
  _sdk.LogInWithReadPermissions("email", [answer](FacebookAnswer given) {
    *answer = std::move(given);
    // Cleared only after the answer is stored, because the routine reads the answer as soon as the
    // flag is down.
    LoginInProgress() = false;
  });
  while (LoginInProgress()) co_yield generic::NextFrame();
  if (!finished) co_return;
  // An error outranks a cancel: an answer with both is reported as LoginFailed.
  if (!answer->Error) {
    finished(answer->Cancelled ? model::FacebookLoginResult::LoginCancelled
                               : model::FacebookLoginResult::LoginSucceeded,
             std::nullopt);
  } else {
    finished(model::FacebookLoginResult::LoginFailed, answer->Error);
  }
}

void FacebookController::LogOut() {
  if (IsAuthorizedAndHasToken()) _sdk.LogOut();
}

generic::Steps FacebookController::CheckAccessToken(TokenChecked finished) {
  if (!IsAuthorizedAndHasToken()) {
    if (finished) finished(false, std::string("IsAuthorizedAndHasToken == false"));
    co_return;
  }
  // The empty optional means no answer yet, so this check needs no process-wide flag.
  auto answer = std::make_shared<std::optional<FacebookAnswer>>();
  // TokenText can be dereferenced here because IsAuthorizedAndHasToken has just found a token
  // through it.
  _sdk.GraphGet(kGraphQuery + *TokenText(), [answer](FacebookAnswer given) { *answer = std::move(given); });
  while (!answer->has_value()) co_yield generic::NextFrame();
  const FacebookAnswer& got = **answer;
  if (!got.Error && !got.Cancelled && TokenText()) {
    if (finished) finished(true, std::nullopt);
    co_return;
  }
  if (IsAuthorizedAndHasToken()) _sdk.LogOut();
  // After a cancel, or when the token vanished during the request, the result is false with no
  // error text.
  if (finished) finished(false, got.Error);
}

generic::DateTime FacebookController::TokenExpirationTime() const {
  auto token = _sdk.CurrentAccessToken();
  return token ? token->ExpirationTime : generic::DateTime::MinValue();
}

}  // namespace orvik::features::accounts
