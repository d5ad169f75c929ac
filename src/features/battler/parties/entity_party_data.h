// A party standing at a realm entity as its row shows it: the party, its row, and the title of its
// tower or tree when it has one.
#pragma once

#include <memory>
#include <string>

#include "features/battler/parties/battler_party_ui_item.h"
#include "model/realm/realm_entities.h"

namespace orvik::features::battler {

struct EntityPartyData {
  model::RealmPartyData Data;
  std::shared_ptr<BattlerPartyUIItemData> Info;
  std::string CustomTitle;
};

}  // namespace orvik::features::battler
