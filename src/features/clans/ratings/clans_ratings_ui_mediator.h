// Owns the clan ratings' choice of ranking and scope, which lasts while the game runs, and fetches
// the top clans for it.
#pragma once

#include <any>
#include <string>
#include <vector>

#include "features/clans/ratings/clans_ratings_ui_view.h"
#include "features/clans/search/clans_search_ui_mediator.h"
#include "framework/events/notifier.h"
#include "generic/routines/steps.h"
#include "model/events/event_groups.h"
#include "net/features/clan_json.h"
#include "ui/screens/base_mediator.h"

namespace orvik::generic {
class IRoutineExecutor;
}  // namespace orvik::generic
namespace orvik::model {
class IUserProfile;
}  // namespace orvik::model
namespace orvik::net {
class IRequestController;
class RequestTask;
}  // namespace orvik::net
namespace orvik::ui {
class IScreenManager;
}  // namespace orvik::ui

namespace orvik::features::clans {

class IClansRatingsUIMediator {
 public:
  virtual ~IClansRatingsUIMediator() = default;
};

class ClansRatingsUIMediator final : public ui::NetworkingMediator<ClansRatingsUIView, ClanList>,
                                     public IClansRatingsUIMediator {
 public:
  DEPENDENCY(ui::IScreenManager, ScreenManager);
  DEPENDENCY(model::IUserProfile, UserProfile);
  DEPENDENCY(generic::IRoutineExecutor, RoutineExecutor);
  DEPENDENCY(net::IRequestController, RequestController);
  DEPENDENCY(framework::INotifier<model::INetworkingEvent>, NetworkingNotifier);

  // The player's choice of scope and ranking, kept across openings for the game's run.
  static inline bool IsLocal = false;
  static inline bool IsSortedByScience = false;
  static void ForgetChoices() {
    IsLocal = false;
    IsSortedByScience = false;
  }

  // The top 50 of every clan, joinable or not, by the chosen points, of the player's country when local.
  net::ClansSearchQueryParams QueryParams() const;

  void Initialize(const std::vector<std::any>& initParams) override;
  void Remove() override;
  void OnScienceToggleChanged(bool value);
  void OnLocalToggleChanged(bool value);
  void OnItemClicked(std::string clanID);
  void OnClanListReceved(const std::vector<std::shared_ptr<model::Clan>>* list);
  void UpdateViewItems();

 private:
  void Please(bool subscribe);
  std::string Country() const;
  // The list of the current choice; `spinner` for a change the player made.
  generic::Steps GetClanListRoutine(bool spinner);
  // A list the server turns down is told, and the rows stay as they were.
  void GoOnWhenRefused(net::RequestTask& task);
};

}  // namespace orvik::features::clans
