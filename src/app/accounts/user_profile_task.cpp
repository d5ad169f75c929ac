/*
 * Gives the player's profile a nickname and gets it accepted by the game server. Run waits for
 * authentication, then lets FirstSessionCheck fill the profile without asking; if the name is
 * still blank, it alternates between the profile editor and an upload until a round ends without a
 * refusal. Both paths send through SendProfileChanges, which reports a refusal in a shared flag
 * that is read once its steps have ended. The static PlayerData carries the onboarding choices
 * from the first path to the second and is dropped when an update succeeds.
 */
#include "app/accounts/user_profile_task.h"

#include "backend_sdk/core/accounts.h"
#include "backend_sdk/sdk_main.h"
#include "framework/events/notifier.h"
#include "localization/small_localization.h"
#include "model/events/networking_events.h"
#include "model/networking/networking_exception.h"
#include "model/players/login_or_edit_profile_controller.h"
#include "model/players/user_profile.h"
#include "model/stats/analytics.h"
#include "model/time/analytics_keys.h"
#include "net/features/profile_requests.h"
#include "net/requests/refusal.h"
#include "net/requests/request_controller.h"
#include "net/requests/request_task.h"
#include "net/session/common_session_controller.h"
#include "onboarding/tiny/tiny_contract.h"
#include "ui/screens/screen_fade_interface.h"
#include "ui/screens/spinner_interface.h"

namespace orvik::app {

namespace {

// An empty text gives npos as well, so "" and " \t" are both blank.
bool Blank(const std::string& text) { return text.find_first_not_of(" \t\r\n") == std::string::npos; }

}  // namespace

bool UserProfileTask::IsBlankName(const model::IUserProfile& profile) { return Blank(profile.Nickname()); }

bool UserProfileTask::IsDefault(const std::string& location) {
  return location.empty() || location == onboarding::TinyClickerConsts::DefaultLocation;
}

void UserProfileTask::TakeOver(onboarding::PlayerData& data, model::IUserProfile& profile) {
  // Name and avatar are written even when the choice lacks them, which empties the profile's own.
  profile.SetNickname(data.Name.value_or(""));
  profile.SetPlayerIcon(data.Avatar.value_or(""));
  std::string location = data.Location.value_or("");
  // With the profile at "de" and no location chosen, the profile keeps "de" and data.Location
  // becomes "de", so taking over the same data again gives the same result.
  if (IsDefault(profile.PlayerLocation()) || !IsDefault(location)) {
    profile.SetPlayerLocation(location);
  } else {
    data.Location = profile.PlayerLocation();
  }
}

generic::Steps UserProfileTask::Run(std::shared_ptr<TaskArguments> args) {
  while (!ostrel::SdkMain::Authenticated()) co_yield generic::NextFrame();
  // The command's spinner, and the fade of a command that asks for a new profile (the realm switch),
  // step aside, so that the player can reach the profile editor.
  if (args->ForceProfile) co_yield ScreenFade->FadeOutOnTopOfWindows(false);
  Spinner->Toggle(false, args.get());
  // A forced profile skips this block, so the editor opens even for a player who already has a
  // name.
  if (!args->ForceProfile) {
    co_yield FirstSessionCheck(args);
    // FirstSessionCheck blanks the name after a refusal, so this one test covers both a missing
    // name and a refused one.
    if (!IsBlankName(*UserProfile)) co_return;
  }
  // Still set only if no update has succeeded since it was stored. It puts the onboarding name
  // back after a refusal blanked it, without the "1" that may have been added for sending.
  if (PlayerData) TakeOver(*PlayerData, *UserProfile);
  // A player still without a name makes one in the profile editor, and the profile then goes to the
  // server; a profile the server refused is taken back and made again.
  auto refused = std::make_shared<bool>(true);
  // The flag starts as true so that the editor is shown at least once; SendProfileChanges clears
  // it before each upload.
  while (*refused) {
    // A new flag for each round, owned jointly with the callback, so a late call from an earlier
    // round can't end this wait.
    auto closed = std::make_shared<bool>(false);
    LoginOrEditProfileController->ShowCreateProfile([closed] { *closed = true; });
    while (!*closed) co_yield generic::NextFrame();
    // A command that goes on behind its fade (the realm switch) puts it back once the profile is made.
    if (args->HideAfterProfile) {
      Spinner->Toggle(true, args.get(), 1.0F, false, 0, false, false);
      co_yield ScreenFade->FadeInOnTopOfWindows(false);
    }
    co_yield SendProfileChanges(refused, true);
    // The fade put back above has to go again, because the next round returns to the editor.
    if (*refused && args->HideAfterProfile) {
      Spinner->Toggle(false, args.get());
      co_yield ScreenFade->FadeOutOnTopOfWindows(false);
    }
  }
}

// Looks for a name first in the onboarding choices, then in the profile itself, then in the main
// account. If none has one, it returns without sending and leaves the naming to Run.
generic::Steps UserProfileTask::FirstSessionCheck(std::shared_ptr<TaskArguments> args) {
  if (!CommonSessionController->IsFirstSession()) co_return;
  if (args->PlayerData) {
    // TakeOver may write the location into its data, so it works on a copy: the arguments stay as
    // they were and PlayerData keeps the adjusted choice.
    onboarding::PlayerData data = *args->PlayerData;
    TakeOver(data, *UserProfile);
    PlayerData = data;
  }
  if (IsBlankName(*UserProfile)) {
    auto account = ostrel::SdkMain::Accounts().MainAccount();
    std::string name = account ? account->Name().value_or("") : "";
    UserProfile->SetNickname(Blank(name) ? "" : name);
    // This return also guards the account pointer used next: without an account the name is "" and
    // the method ends here.
    if (IsBlankName(*UserProfile)) co_return;
    UserProfile->SetPlayerIcon(std::string(onboarding::TinyClickerConsts::XELIconPrefix) +
                               account->Id().ToString());
  }
  // A disabled nick such as "Name" is sent as "Name1".
  if (localization::NicksConfig::Shared().IsNickDisabled(UserProfile->Nickname()))
    UserProfile->SetNickname(UserProfile->Nickname() + "1");
  auto refused = std::make_shared<bool>(false);
  co_yield SendProfileChanges(refused, false);
  // The server keeps no name: the player makes one in the editor.
  if (*refused) UserProfile->SetNickname("");
}

generic::Steps UserProfileTask::SendProfileChanges(std::shared_ptr<bool> refused, bool edited) {
  auto task = net::profile_requests::SendUpdateProfile(UserProfile->Nickname(), UserProfile->PlayerIcon(),
                                                       UserProfile->PlayerLocation());
  *refused = false;
  if (NetworkingNotifier) {
    // The closure shares ownership of the flag, so it can still write there whenever the task
    // reports an error.
    task->AddErrorHandler(net::RequestTask::ErrorHandler::Closure(
        [refused](const model::NetworkingException& error) { *refused = net::GoesOnFrom(error); }));
    if (edited && LoginOrEditProfileController)
      net::profile_requests::TakeBackWhenRefused(*task, *LoginOrEditProfileController, *RequestController,
                                                 *NetworkingNotifier, nullptr);
    else
      net::GoOnWhenRefused(*task, *RequestController, *NetworkingNotifier);
  }
  RequestController->Send(task, true, net::RequestSpinner::Show);
  while (!task->IsDone) co_yield generic::NextFrame();
  // A failed update leaves before the reset, so the onboarding choices remain for Run to apply
  // again.
  if (!task->Success()) co_return;
  PlayerData.reset();
  if (UserProfile->Data().Newbie)
    model::analytics::TrackEvent(model::client_consts::stat_event_names::NbGameStarted,
                                 generic::Json::MakeObject(), 320);
  NetworkingNotifier->Notify<model::NetworkingEvents::ProfileUpdated>();
}

}  // namespace orvik::app
