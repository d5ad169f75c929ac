#include "app/wrappers/firebase_user_id_provider.h"

#include "app/wrappers/crash_reports.h"
#include "model/events/networking_events.h"
#include "model/players/user_profile.h"

namespace orvik::app {

void FirebaseUserIdProvider::OnInjected() { Please(true); }

void FirebaseUserIdProvider::OnDispose() { Please(false); }

void FirebaseUserIdProvider::Please(bool subscribe) {
  NetworkingNotifier->Please<model::NetworkingEvents::Authenticated>(
      subscribe, this, &FirebaseUserIdProvider::OnAuthenticated);
}

void FirebaseUserIdProvider::OnAuthenticated() {
  const std::string& id = UserProfile->Id();
  if (FirebaseWrapper::IsReady()) {
    CrashlyticsWrapper::SetUserId(id);
    FirebaseWrapper::SetUserId(id);
  }
  // The program's own crash report names the player whether the suite runs or not.
  CrashReportMetadata::Set("user_id", id);
}

}  // namespace orvik::app
