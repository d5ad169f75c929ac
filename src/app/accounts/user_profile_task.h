#pragma once

#include <memory>
#include <optional>
#include <string>

#include "app/startup/initialization_task.h"
#include "onboarding/tiny/player_data.h"

namespace orvik::framework {
template <class T>
class INotifier;
}
namespace orvik::model {
class ILoginOrEditProfileController;
class IUserProfile;
struct INetworkingEvent;
}  // namespace orvik::model
namespace orvik::net {
class ICommonSessionController;
class IRequestController;
}  // namespace orvik::net
namespace orvik::ui {
class IScreenFade;
class ISpinner;
}  // namespace orvik::ui

namespace orvik::app {

// Makes sure the player enters the game with a name: on the first session the profile takes the
// onboarding game's choices or the backend account's name and avatar, and is sent to the game server.
class UserProfileTask final : public InitializationTask {
 public:
  DEPENDENCY(framework::INotifier<model::INetworkingEvent>, NetworkingNotifier);
  DEPENDENCY(model::IUserProfile, UserProfile);
  DEPENDENCY(net::ICommonSessionController, CommonSessionController);
  DEPENDENCY(ui::ISpinner, Spinner);
  DEPENDENCY(net::IRequestController, RequestController);
  DEPENDENCY(model::ILoginOrEditProfileController, LoginOrEditProfileController);
  DEPENDENCY(ui::IScreenFade, ScreenFade);

  // The onboarding game's choices, kept until a profile update has reached the server.
  static inline std::optional<onboarding::PlayerData> PlayerData;

  bool Supported() const override { return true; }
  TaskType Type() const override { return TaskType::UserProfile; }
  generic::Steps Run(std::shared_ptr<TaskArguments> args) override;

  generic::Steps FirstSessionCheck(std::shared_ptr<TaskArguments> args);
  // Sends the profile; `refused` tells whether the server turned it down, and `edited` whether the
  // editor wrote it, which then takes it back.
  generic::Steps SendProfileChanges(std::shared_ptr<bool> refused, bool edited);

  static bool IsBlankName(const model::IUserProfile& profile);
  // Null, empty or the world code.
  static bool IsDefault(const std::string& location);
  // The onboarding game's name, avatar and location over the profile's; a default location of the
  // game's keeps the profile's own, which the kept choice then takes.
  static void TakeOver(onboarding::PlayerData& data, model::IUserProfile& profile);
};

}  // namespace orvik::app
