// The parts of a battler card's talent tree: the tree and its nodes, a node's talent, requirements and
// cost, and a talent's statistic bonuses and abilities.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "battle_engine/enums.h"
#include "config/loot/loot_format.h"
#include "config/tables/entries.h"

namespace orvik::config {

struct TalentsTreeEntry final : BaseConfigEntry {
  int32_t Id = 0;
  // In order, each once.
  std::vector<int32_t> Nodes;

  // By position: id, then the node ids.
  static std::shared_ptr<const TalentsTreeEntry> ParseFromTable(const CsvRow& row);
};

struct TalentsTalentEntry final : BaseConfigEntry {
  int32_t Id = 0;
  std::string NameId;
  std::string IconId;
  // The base statistics the talent raises; none of 0.
  std::map<battle_engine::StatType, int32_t> Bonuses;
  std::map<battle_engine::StatType, int32_t> Quasy;
  // Empty when any piece of the cell is not an integer.
  std::vector<int32_t> Abilities;

  // Id, name and icon by position; the statistics, "quasy" and "commonabilities" by column name.
  static std::shared_ptr<const TalentsTalentEntry> ParseFromTable(const CsvRow& row,
                                                                  std::span<const std::string> header);
  // Empty for blank text; "STAT:amount" pieces otherwise. Throws on a malformed piece.
  static std::map<battle_engine::StatType, int32_t> ParseQuasyStats(std::string_view value);
};

struct TalentsNodeEntry final : BaseConfigEntry {
  int32_t Id = 0;
  int32_t TalentId = 0;
  // The hero's valor needed to learn the node.
  int32_t Valor = 0;
  // The cost's row of the upgrade table.
  int32_t UpgradeId = 0;
  // Nodes that must be learned first.
  std::vector<int32_t> DependsOn;
  // Null when the talent table lacks it.
  std::shared_ptr<const TalentsTalentEntry> Talent;
  // Absent when the upgrade table lacks the cost: the node cannot be learned.
  std::shared_ptr<const std::vector<LootFormat>> Items;

  // By position: id, talent, required nodes, valor, upgrade; a blank valor or upgrade is 0.
  static std::shared_ptr<TalentsNodeEntry> ParseFromTable(const CsvRow& row);
  void Resolve(std::shared_ptr<const TalentsTalentEntry> talent) { Talent = std::move(talent); }
  void Resolve(std::shared_ptr<const std::vector<LootFormat>> items) { Items = std::move(items); }
};

}  // namespace orvik::config
