// The realm's titles on the client: the holders the server last gave, each configured title's lock
// counted from when the player's clan became kings, and the award of a title by the king's leader.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>

#include "framework/container/dependent.h"
#include "framework/events/notifier.h"
#include "generic/lifetime/tracked.h"
#include "model/events/event_groups.h"
#include "model/realm/titles_service.h"

namespace orvik::config {
class ITitlesConfig;
}  // namespace orvik::config

namespace orvik::model {
class IClanProfile;
class IUserProfile;
struct StopArgs;
}  // namespace orvik::model

namespace orvik::net {
class IRequestController;
}  // namespace orvik::net

namespace orvik::features::realms {

class TitlesController final : public model::ITitlesController,
                               public framework::IDependent,
                               public generic::Tracked {
 public:
  DEPENDENCY(config::ITitlesConfig, TitlesConfig);
  DEPENDENCY(net::IRequestController, RequestController);
  DEPENDENCY(model::IUserProfile, UserProfile);
  DEPENDENCY(model::IClanProfile, ClanProfile);
  DEPENDENCY(framework::INotifier<framework::IGlobalEvent>, GlobalNotifier);
  DEPENDENCY(framework::INotifier<model::INetworkingEvent>, NetworkingNotifier);

  void OnInjected() override;
  void OnDispose() override;

  model::TitlesInfo GetInfos() const override;
  std::optional<model::TitleInfo> GetInfo(const model::PlayerWithTitleData* player) const override;
  generic::Steps RequestTitles(std::function<void(const model::TitlesInfo*)> callback) override;
  generic::Steps SetupTitle(std::int32_t id, std::string userId) override;

  // The info of one configured title from the stored holders.
  model::TitleInfo GetInfo(std::int32_t id) const;

 private:
  std::optional<generic::DateTime> GetLock(const config::TitleEntry* entry,
                                           const model::PlayerWithTitleData* holder) const;
  void OnGameStopped(model::StopArgs args);

  // The holders by title id, as the last list and awards gave them.
  std::map<std::int32_t, model::PlayerWithTitleData> _datas;
};

}  // namespace orvik::features::realms
