// The arguments of the loot popups that the rules open: the collected-loot list and the hint of one
// loot item.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "config/enumerations/enumerations.h"
#include "generic/numbers/quad.h"
#include "model/loot/loot_ui_data.h"

namespace orvik::model {

class IIssuedLootCollection;

struct CollectedLootPopupArgs {
  bool ShowInfo = false;
  // The back button in place of the OK button.
  bool ShowBack = false;
  // The fewest rows shown; missing rows stay empty.
  std::int32_t LinesFillCount = 4;
  // The row count the view sizes itself by.
  std::int32_t LinesCount = 0;
  std::vector<std::shared_ptr<const LootUIItemData>> Loot;
  std::function<void(std::int32_t)> OnItemClicked;
};

// The card view of a unit and the ability infos of a rune come from the battler screens, which are
// not part of the rules: the hint only carries the functions that would ask for them.
struct BattlerCardInfo;
struct BattlerAbilityInfo;

struct LootHintPopupArgs {
  std::int32_t LootId = 0;
  config::LootType Type = config::LootType::None;
  std::string Icon;
  std::function<std::shared_ptr<const BattlerCardInfo>(std::int32_t, config::LootType)> BattlerInfo;
  std::shared_ptr<const LootRarityEntry> Rarity;
  std::function<std::vector<std::shared_ptr<const BattlerAbilityInfo>>(std::int32_t, config::LootType)>
      RuneAbilities;
  std::string Title;
  std::string Description;
  generic::Quad Count;
  bool IsClanItem = false;
  // Set for summon items that may be used from the hint; takes the count chosen.
  std::function<void(std::int64_t)> BossSiegeClicked;
};

// What the rules open of the loot popups; the screens implement it.
class ILootPopups {
 public:
  virtual ~ILootPopups() = default;
  // Queued behind the popups already waiting.
  virtual void ShowCollectedLoot(std::shared_ptr<CollectedLootPopupArgs> args) = 0;
  virtual void ShowLootHint(std::shared_ptr<LootHintPopupArgs> args, bool force) = 0;
  // The plain information popup with a localised title and text.
  virtual void ShowInfo(const std::string& title, const std::string& text) = 0;
  // The popup of loot just issued; forced, it shows every kind, not only those it picks by itself.
  virtual void ShowIssuedLoot(std::shared_ptr<const IIssuedLootCollection> collection, bool force) = 0;
};

}  // namespace orvik::model
