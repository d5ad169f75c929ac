// The look-ups of active abilities by type, of elements, and of the enabled mobs.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "config/abilities/ability_entries.h"
#include "config/tables/configurable.h"
#include "generic/collections/ordered_map.h"

namespace orvik::config {

class IActiveAbilitiesConfig {
 public:
  virtual ~IActiveAbilitiesConfig() = default;
  virtual std::shared_ptr<const AbilityEntry> GetEntry(AbilityType type) const = 0;
  // The ability's effect value, or 0 without an entry.
  virtual double GetBonus(AbilityType type) const = 0;
  // Every entry, enabled or not, in file order.
  virtual std::vector<std::shared_ptr<const AbilityEntry>> Entries() const = 0;
};

class IElementsConfig {
 public:
  virtual ~IElementsConfig() = default;
  virtual std::shared_ptr<const ElementEntry> operator[](Element type) const = 0;
  virtual std::vector<std::shared_ptr<const ElementEntry>> Elements() const = 0;
};

class IMobsConfig {
 public:
  virtual ~IMobsConfig() = default;
  virtual std::shared_ptr<const MobEntry> GetEntry(int32_t id) const = 0;
  virtual std::vector<std::shared_ptr<const MobEntry>> GetAllEntries() const = 0;
};

namespace ability_detail {
template <class Key, class Entry>
struct Entries {
  generic::OrderedMap<Key, std::shared_ptr<const Entry>> entries;
};
}  // namespace ability_detail

class ActiveAbilitiesConfig final
    : public StagedConfigurable<ability_detail::Entries<AbilityType, AbilityEntry>>,
      public IActiveAbilitiesConfig {
 public:
  // Two rows of one type stop the run.
  generic::Steps Configure(bool wait, ConfigTables tables) override;
  std::shared_ptr<const AbilityEntry> GetEntry(AbilityType type) const override;
  double GetBonus(AbilityType type) const override;
  std::vector<std::shared_ptr<const AbilityEntry>> Entries() const override;
};

class ElementsConfig final : public StagedConfigurable<ability_detail::Entries<Element, ElementEntry>>,
                             public IElementsConfig {
 public:
  // Fails with "Can't find ElementsConfigTable!" without its table; two rows of one id stop the run.
  generic::Steps Configure(bool wait, ConfigTables tables) override;
  std::shared_ptr<const ElementEntry> operator[](Element type) const override;
  std::vector<std::shared_ptr<const ElementEntry>> Elements() const override;
};

class MobsConfig final : public StagedConfigurable<ability_detail::Entries<int32_t, MobEntry>>,
                         public IMobsConfig {
 public:
  // Enabled rows only; a later row of the same id replaces an earlier one.
  generic::Steps Configure(bool wait, ConfigTables tables) override;
  std::shared_ptr<const MobEntry> GetEntry(int32_t id) const override;
  std::vector<std::shared_ptr<const MobEntry>> GetAllEntries() const override;
};

}  // namespace orvik::config
