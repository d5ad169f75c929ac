// The entry in which a gold or bottles cave is played: one boss level at the cave's own level.
#pragma once

#include <memory>

namespace orvik::config {
class ICavesConfig;
}  // namespace orvik::config

namespace orvik::model {
class ICavesController;
class IWorldMapEventEntry;
}  // namespace orvik::model

namespace orvik::core {

struct CurrencyCavesHelper {
  // None for no event or one that is not a currency cave. When no cave row fits the cave's level the
  // entry has no boss and no row id, so the cave shows an empty scene.
  static std::shared_ptr<const model::IWorldMapEventEntry> ResetStateAndCreateEventEntry(
      const model::IWorldMapEventEntry* evt, const model::ICavesController& cavesController,
      const config::ICavesConfig& cavesConfig);
};

}  // namespace orvik::core
