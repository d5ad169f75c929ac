// Enters the clan screens from elsewhere in the game: a new player without a clan is first placed in
// a newbie clan, a few times a device at most, then the screen the caller prefers opens, or the clan
// search while the player still has no clan.
#pragma once

#include <cstdint>

#include "framework/commands/base_command.h"
#include "generic/routines/steps.h"
#include "model/ui/view_type.h"

namespace orvik::config {
class INetworkingConfig;
class IRealmsConfig;
}  // namespace orvik::config
namespace orvik::engine {
class PlayerPrefsWithCache;
}  // namespace orvik::engine
namespace orvik::generic {
class IRoutineExecutor;
}  // namespace orvik::generic
namespace orvik::model {
class IClanScienceUIMediator;
class IProgressProfile;
class IScienceController;
class IUserProfile;
}  // namespace orvik::model
namespace orvik::net {
class IOnlineController;
}  // namespace orvik::net
namespace orvik::ui {
class IScreenManager;
class ISpinner;
}  // namespace orvik::ui

namespace orvik::features::clans {

class INetworkingClanRequests;

class TryToJoinNewbieClanCommand final : public framework::Command<model::ViewType> {
 public:
  // The device's count of newbie-clan attempts that ended in a clan.
  static constexpr const char* JoinsCountKey = "JOIN_NEWBIE_COUNT";
  // The science tree that unlocks the clan arena.
  static constexpr std::int32_t ArenaScienceTree = 10;

  DEPENDENCY(INetworkingClanRequests, NetworkingClanRequests);
  DEPENDENCY(generic::IRoutineExecutor, RoutineExecutor);
  DEPENDENCY(model::IScienceController, ScienceController);
  DEPENDENCY(net::IOnlineController, OnlineController);
  DEPENDENCY(model::IUserProfile, UserProfile);
  DEPENDENCY(model::IProgressProfile, ProgressProfile);
  DEPENDENCY(config::INetworkingConfig, NetworkingConfig);
  DEPENDENCY(config::IRealmsConfig, RealmsConfig);
  DEPENDENCY(ui::IScreenManager, ScreenManager);
  DEPENDENCY(ui::ISpinner, Spinner);
  DEPENDENCY(model::IClanScienceUIMediator, ScienceMediator);

  void Execute(model::ViewType view) override;

  // The store of the count; the game's cached preferences unless a test gives its own.
  static void UsePreferences(engine::PlayerPrefsWithCache* preferences) { _preferences = preferences; }
  static std::int32_t JoinsCount();

 private:
  static engine::PlayerPrefsWithCache& Store();
  generic::Steps ExecuteImpl(model::ViewType view);
  void OpenPreferredView(model::ViewType view);
  void Open(model::ViewType view, std::string id = {});

  static inline engine::PlayerPrefsWithCache* _preferences = nullptr;
};

}  // namespace orvik::features::clans
