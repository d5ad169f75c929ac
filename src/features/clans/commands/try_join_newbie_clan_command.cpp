/*
 * Tries to bring a new player without a clan into a newbie clan, then opens the clan screen that
 * fits the result. Execute decides whether the attempt is worth starting, ExecuteImpl waits for it
 * under the spinner, and OpenPreferredView chooses the screen from the clan id as it stands by
 * then. If the connection is lost during the attempt, no screen is opened.
 */
#include "features/clans/commands/try_join_newbie_clan_command.h"

#include <optional>
#include <string>
#include <utility>

#include "config/networking/networking_config.h"
#include "config/realms/realms_config.h"
#include "engine/preferences/cached_preferences.h"
#include "features/clans/requests/clan_requests.h"
#include "generic/routines/instructions.h"
#include "generic/routines/routine_executor.h"
#include "model/clans/science_controller.h"
#include "model/clans/science_screens.h"
#include "model/players/user_profile.h"
#include "model/profiles/progress_profile_interface.h"
#include "net/session/online_controller.h"
#include "ui/screens/screen_manager_interface.h"
#include "ui/screens/spinner_interface.h"

namespace orvik::features::clans {

// A store that was handed in takes precedence over the shared one.
engine::PlayerPrefsWithCache& TryToJoinNewbieClanCommand::Store() {
  return _preferences != nullptr ? *_preferences : engine::PlayerPrefsWithCache::Shared();
}

std::int32_t TryToJoinNewbieClanCommand::JoinsCount() { return Store().GetInt(JoinsCountKey, 0); }

void TryToJoinNewbieClanCommand::Execute(model::ViewType view) {
  // Only successful joins are counted, so a failed attempt uses up nothing. With a limit of 3, a
  // player who has joined three times goes straight to the screen.
  if (!model::HasClan(*UserProfile) && JoinsCount() < NetworkingConfig->NewbieRetries()) {
    RoutineExecutor->StartRoutine(Retained(ExecuteImpl(view)));
  } else {
    OpenPreferredView(view);
  }
}

generic::Steps TryToJoinNewbieClanCommand::ExecuteImpl(model::ViewType view) {
  Spinner->Toggle(true, this);
  std::optional<config::RealmConfig> realm = RealmsConfig->FindConfig(UserProfile->RealmId());
  // The level limit is exclusive: with NewbieMax at 20, level 19 qualifies and level 20 does not.
  // An unknown realm rules out the attempt.
  bool newbie = realm.has_value() && ProgressProfile->MaxReachedLevel() < realm->NewbieMax &&
                UserProfile->Data().FirstProfile;
  if (newbie) {
    co_yield NetworkingClanRequests->TryJoinNewbieClan();
    if (OnlineController->Connected()) {
      co_yield generic::NextFrame();
      if (model::HasClan(*UserProfile)) Store().SetInt(JoinsCountKey, JoinsCount() + 1);
      OpenPreferredView(view);
    }
  } else {
    OpenPreferredView(view);
  }
  // Each branch above ends here, the lost connection included, so the spinner is released by the
  // owner that raised it.
  Spinner->Toggle(false, this);
}

void TryToJoinNewbieClanCommand::Open(model::ViewType view, std::string id) {
  ScreenManager->OpenPanelByView(view, std::move(id), true, true);
}

void TryToJoinNewbieClanCommand::OpenPreferredView(model::ViewType view) {
  using model::ViewType;
  ScreenManager->ClearHistory(ViewType::ClansMenuView);
  std::optional<std::string> clanId = UserProfile->ClanId();
  if (!clanId) {
    Open(ViewType::ClansSearchUIView);
  } else if (view == ViewType::ClanArenaView) {
    if (ScienceController->IsArenaEnabled()) {
      Open(ViewType::ClanArenaView);
    } else {
      // While the arena is not enabled, the player is shown the science tree for it instead.
      ScienceMediator->ShowScienceTree(ArenaScienceTree);
    }
  } else if (view == ViewType::ClanScienceView) {
    Open(ViewType::ClanScienceView);
  } else {
    Open(ViewType::ClanProfileView, *clanId);
  }
}

}  // namespace orvik::features::clans
