#pragma once

#include "framework/container/dependent.h"
#include "framework/events/notifier.h"
#include "generic/lifetime/tracked.h"
#include "model/events/event_groups.h"

namespace orvik::model {
class IUserProfile;
}

namespace orvik::app {

// Gives the crash reports and the analytics suite the game-server user id after each login.
class FirebaseUserIdProvider final : public framework::IDependent, public generic::Tracked {
 public:
  DEPENDENCY(framework::INotifier<model::INetworkingEvent>, NetworkingNotifier);
  DEPENDENCY(model::IUserProfile, UserProfile);

  void OnInjected() override;
  void OnDispose() override;

  void OnAuthenticated();

 private:
  void Please(bool subscribe);
};

}  // namespace orvik::app
