// Owns the clan search's queries: the default one the screen opens with, a search by name, and the
// options applied from the panel; sends each and shows the clans by influence.
#pragma once

#include <any>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "features/clans/search/clans_search_ui_view.h"
#include "framework/events/notifier.h"
#include "generic/routines/steps.h"
#include "model/events/event_groups.h"
#include "net/features/clan_json.h"
#include "ui/screens/base_mediator.h"

namespace orvik::config {
class IPVPConfig;
}  // namespace orvik::config
namespace orvik::generic {
class IRoutineExecutor;
}  // namespace orvik::generic
namespace orvik::model {
class IClan;
}  // namespace orvik::model
namespace orvik::net {
class IRequestController;
class RequestTask;
}  // namespace orvik::net
namespace orvik::ui {
class IScreenManager;
}  // namespace orvik::ui

namespace orvik::features::clans {

using ClanList = std::optional<std::vector<std::shared_ptr<const model::IClan>>>;

class IClansSearchUIMediator {
 public:
  virtual ~IClansSearchUIMediator() = default;
};

class ClansSearchUIMediator final : public ui::NetworkingMediator<ClansSearchUIView, ClanList>,
                                    public IClansSearchUIMediator {
 public:
  DEPENDENCY(ui::IScreenManager, ScreenManager);
  DEPENDENCY(config::IPVPConfig, PVPConfig);
  DEPENDENCY(generic::IRoutineExecutor, RoutineExecutor);
  DEPENDENCY(net::IRequestController, RequestController);
  DEPENDENCY(framework::INotifier<model::INetworkingEvent>, NetworkingNotifier);

  // Joinable clans of the whole world with 1 to 100 members, 50 at most, by name.
  static net::ClansSearchQueryParams Default();

  ClansSearchUIMediator() { ResetParams(); }

  void Initialize(const std::vector<std::any>& initParams) override;
  void Remove() override;
  void ResetParams();
  const net::ClansSearchQueryParams& QueryParams() const { return _queryParams; }

  void OnOptionsButtonClick();
  void OnApplyOptionsButtonClick(net::ClansSearchQueryParams searchParams);
  void OnFindButtonClick(std::string name);
  void OnItemClick(std::string clanID);
  void OnClanListReceved(const std::vector<std::shared_ptr<model::Clan>>* list);
  void UpdateViewItems();

 private:
  void Please(bool subscribe);
  generic::Steps GetClanListRoutine();
  // A list the server turns down is told, and the rows stay as they were.
  void GoOnWhenRefused(net::RequestTask& task);
  // The default search of an opening, sent without the spinner.
  generic::Steps GetDefaultListRoutine();

  net::ClansSearchQueryParams _queryParams;
  net::ClansSearchQueryParams _customParams;
};

}  // namespace orvik::features::clans
