// The arguments of the loot popups: one issued item, many issued items, the loot of opened chests,
// collected loot and the hint of one item.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "config/bank/bank_item_info.h"
#include "config/enumerations/enumerations.h"
#include "generic/numbers/quad.h"
#include "model/loot/issued_loot.h"
#include "model/loot/loot_popup_args.h"
#include "model/loot/loot_ui_data.h"
#include "model/loot/pack_info_data.h"
#include "ui/popups/popup.h"

namespace orvik::features::loot {

// What a press on a loot entry reports: its id and kind.
using ViewItemHandler = std::function<void(std::int32_t, config::LootType)>;

class LootIssuedUIPopupArgs : public ui::PopupArgs {
 public:
  std::shared_ptr<const model::LootUIItemData> Data;
  generic::Quad CountBefore;
  generic::Quad Count;
  generic::Quad CountAfter;
  // Where the hero-shard bar is full.
  generic::Quad CountMax;
  std::string Title;
  std::string Message;
  // Empty for no icon above the title.
  std::string TopIcon;
};

class MultiplyLootIssuedUIPopupArgs : public ui::PopupArgs {
 public:
  std::vector<std::shared_ptr<LootIssuedUIPopupArgs>> Items;
  ViewItemHandler ViewItem;
  // The packs or entries the default title counts.
  std::int64_t Count = 0;
  // Replaces the default title when not empty.
  std::string CustomHeader;
  // None shows the opened pack.
  std::optional<std::string> CustomIcon;
  bool HideIcon = false;
};

class ChestOpenedUIPopupArgs : public ui::PopupArgs {
 public:
  ChestOpenedUIPopupArgs(std::vector<std::shared_ptr<const model::LootUIItemData>> contents,
                         ViewItemHandler viewItem)
      : Contents(std::move(contents)), ViewItem(std::move(viewItem)) {}
  std::vector<std::shared_ptr<const model::LootUIItemData>> Contents;
  ViewItemHandler ViewItem;
};

// The collected-loot list as the rules describe it.
class CollectedLootUIPopupArgs : public ui::PopupArgs {
 public:
  explicit CollectedLootUIPopupArgs(std::shared_ptr<model::CollectedLootPopupArgs> args)
      : Args(std::move(args)) {}
  std::shared_ptr<model::CollectedLootPopupArgs> Args;
};

// The hint of one item as the describer fills it.
class LootHintUIPopupArgs : public ui::PopupArgs {
 public:
  explicit LootHintUIPopupArgs(std::shared_ptr<model::LootHintPopupArgs> args) : Args(std::move(args)) {}
  std::shared_ptr<model::LootHintPopupArgs> Args;
};

}  // namespace orvik::features::loot

namespace orvik::features::loot {

// What the pack opening popup shows of a pack: its title and its possible drops.
class LootOpenPackUIPopupArgs : public ui::PopupArgs {
 public:
  std::string PackNameKey;
  std::vector<model::PackInfoUIItemData> AggregatedLootData;
  ViewItemHandler ViewItem;
};

// One pack of several spun on the wheel, which lands on the item the pack gave.
class LootOpenPackWheelUIPopupArgs : public LootOpenPackUIPopupArgs {
 public:
  std::function<void()> OnSkipClicked;
  model::LootIssuedData LootIssuedData;
  std::int32_t CurrentIndex = 0;
  std::int32_t TotalCount = 0;
};

// After the last pack of a bank lot: the lot's possible drops and an offer to buy it again.
class LootOpenPackBuyMoreUIPopupArgs : public LootOpenPackUIPopupArgs {
 public:
  std::shared_ptr<const config::IBankItemInfo> SourceBankLot;
  std::function<void()> OnBuyLotClicked;
};

// The possible drops of a pack, grouped by kind.
class PackInfoPopupArgs : public ui::PopupArgs {
 public:
  std::string InfoId;
  std::string TitleString;
  std::string SubtitleString;
  std::int64_t PacksCount = 0;
  std::vector<model::PackInfoUIItemData> Data;
  ViewItemHandler ViewItem;
};

}  // namespace orvik::features::loot
