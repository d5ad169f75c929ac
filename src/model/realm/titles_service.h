// The realm's titles as the screens read them: each configured title with its holder and the time
// until which it cannot be awarded, and the service that fetches the holders and awards a title.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "config/titles/title_entry.h"
#include "generic/routines/steps.h"
#include "generic/time/date_time.h"
#include "model/players/player_kinds.h"

namespace orvik::model {

// One title: its entry, its holder (none while it is free) and, when set, the time before which it
// cannot be awarded.
struct TitleInfo {
  std::shared_ptr<const config::TitleEntry> Config;
  std::optional<PlayerWithTitleData> Owner;
  std::optional<generic::DateTime> Lock;
};

// Every configured title by id, in ascending id order.
using TitlesInfo = std::map<std::int32_t, TitleInfo>;

class ITitlesController {
 public:
  virtual ~ITitlesController() = default;
  // One info per configured title.
  virtual TitlesInfo GetInfos() const = 0;
  // The info of the title a player holds; none without one or for a title not configured.
  virtual std::optional<TitleInfo> GetInfo(const PlayerWithTitleData* player) const = 0;
  // Fetches the realm's holders; the callback, when given, hears the new infos, or null when the
  // request failed and the holders stayed as they were.
  virtual generic::Steps RequestTitles(std::function<void(const TitlesInfo*)> callback) = 0;
  // Awards a title to a player.
  virtual generic::Steps SetupTitle(std::int32_t id, std::string userId) = 0;
};

}  // namespace orvik::model
