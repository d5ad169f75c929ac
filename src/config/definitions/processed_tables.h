// The tables that build look-ups of their own right after loading, for the config objects to read.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "config/enumerations/enumerations.h"
#include "config/tables/config_table.h"
#include "generic/collections/ordered_map.h"
#include "generic/time/date_time.h"

namespace orvik::config {

// Key/value constants merged from three files; keys starting with "#" are comments.
class ConstantsConfigTable : public ConfigTable {
 public:
  static constexpr std::string_view EmptyKey = "#";
  using ConfigTable::ConfigTable;
  void Process() override;
  void DropData() override;
  // Exact, case-sensitive keys; absent after DropData.
  const std::unordered_map<std::string, std::string>* Data() const { return _data ? &*_data : nullptr; }

 private:
  std::optional<std::unordered_map<std::string, std::string>> _data;
};

// The steps of the damage-per-second multiplier: (starting level, level step, multiplier).
class DpsModifiersConfigTable : public ConfigTable {
 public:
  using ConfigTable::ConfigTable;
  void Process() override;
  void DropData() override;
  const std::vector<std::array<int32_t, 3>>& Data() const { return _data; }

 private:
  std::vector<std::array<int32_t, 3>> _data;
};

// The literal text of each locale tag of the battler's ability descriptions.
class LocaleTags {
 public:
  // False for a tag already given a text.
  bool Add(LocaleTag tag, std::string literal) { return _tags.emplace(tag, std::move(literal)).second; }
  // Null for a tag without a text.
  const std::string* GetLiteralTag(LocaleTag tag) const;

 private:
  std::unordered_map<LocaleTag, std::string> _tags;
};

class LocaleTagsConfigTable : public ConfigTable {
 public:
  using ConfigTable::ConfigTable;
  void Process() override;
  const std::string* GetLiteralTag(LocaleTag tag) const { return _tags->GetLiteralTag(tag); }
  // Shared and kept after DropData: the battler UI config holds it across reloads.
  std::shared_ptr<const LocaleTags> Data() const { return _tags; }

 private:
  std::shared_ptr<const LocaleTags> _tags = std::make_shared<const LocaleTags>();
};

struct InfGemTotemRecord {
  int32_t HeroId = 0;
  int32_t Bonus = 0;
  std::string TotemIcon;
  std::string BarColor;
  std::string TotemName;
};

// The infinity gem's totem per hero, read by position.
class InfinityGemConfigTable : public ConfigTable {
 public:
  static constexpr int HeroIdCol = 0;
  static constexpr int BonusCol = 1;
  static constexpr int IconCol = 2;
  static constexpr int ColorCol = 3;
  static constexpr int NameCol = 4;
  using ConfigTable::ConfigTable;
  void Process() override;
  void DropData() override;
  // In row order.
  const generic::OrderedMap<int32_t, InfGemTotemRecord>& TotemRecords() const { return _records; }

 private:
  generic::OrderedMap<int32_t, InfGemTotemRecord> _records;
};

// One realm's settings.
struct RealmConfig {
  int32_t Id = 0;
  std::string NameKey;
  std::string ChatPrefix;
  int32_t ChatsRule = 0;
  std::unordered_set<std::string> CustomChats;
  generic::DateTime EventsSince = generic::DateTime::MaxValue();
  generic::DateTime LeaguesSince = generic::DateTime::MaxValue();
  generic::DateTime SiegesSince = generic::DateTime::MaxValue();
  generic::DateTime LabyrinthSince = generic::DateTime::MaxValue();
  generic::DateTime ClanMineSince = generic::DateTime::MaxValue();
  generic::DateTime RoyalHuntSince = generic::DateTime::MaxValue();
  bool MarketEnabled = false;
  bool Enabled = true;
  int32_t SiegeOffset = 0;
  int32_t SiegeSetting = 0;
  int32_t Group = 0;
  int32_t Offset = 0;
  bool ShortEvents = false;
  bool ShowLocation = true;
  int32_t NewbieMin = 2147483647;
  int32_t NewbieMax = 0;
};

class RealmConfigTable : public ConfigTable {
 public:
  using ConfigTable::ConfigTable;
  void Process() override;
  void DropData() override;
  // The realm, or a new default one of that id, not stored.
  RealmConfig GetConfig(int32_t realmId) const;
  // In the order they were added.
  std::vector<RealmConfig> GetAll() const;
  // An empty cell is 5000-01-01; otherwise a date and time.
  generic::DateTime GetMaybeDateTime(int row, int column) const;

 private:
  generic::OrderedMap<int32_t, RealmConfig> _realms;
};

// The rating boss's key/value constants.
class RatingBossConstantsConfigTable : public ConfigTable {
 public:
  using ConfigTable::ConfigTable;
  void Process() override;
  void DropData() override;
  // Throws generic::KeyNotFoundError for a key the table lacks.
  const std::string& operator[](std::string_view key) const;

 private:
  std::unordered_map<std::string, std::string> _data;
};

// One local (language) chat: the players of its locales are sent there.
struct LocalChatEntry {
  std::string ChatName;
  // Upper-cased locale codes.
  std::unordered_set<std::string> Locales;
  std::string Flag;
};

// The local chats in row order.
class ChatLocalesConfigTable : public ConfigTable {
 public:
  using ConfigTable::ConfigTable;
  void Process() override;
  void DropData() override;
  const std::vector<LocalChatEntry>& LocalChats() const { return _localChats; }

 private:
  std::vector<LocalChatEntry> _localChats;
};

}  // namespace orvik::config
