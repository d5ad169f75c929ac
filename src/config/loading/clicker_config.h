// The table loader: reads, deciphers and merges every catalogued table in one fixed order, hands the
// tables to the config objects while they are configured, and drops them all afterwards.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "config/catalogue/config_names.h"
#include "config/loading/config_provider.h"
#include "config/tables/config_table.h"
#include "generic/routines/steps.h"

namespace orvik::config {

class ICommonTblConfig {
 public:
  virtual ~ICommonTblConfig() = default;

  // The errors of the current load, in the order they arose.
  virtual const std::vector<std::string>& Errors() const = 0;
  // Reads every catalogued file; when none is missing, loads every table in the fixed order.
  virtual generic::Steps Load(IConfigProvider* configProvider, bool wait) = 0;
  // The loaded table of the kind, or null.
  virtual const ConfigTable* GetTable(const TableDefinition& kind) const = 0;
  // The loaded table, or an empty one of the kind when it was not loaded.
  virtual const ConfigTable& GetTableMaybe(const TableDefinition& kind) = 0;
  virtual bool HasTable(const TableDefinition& kind) const = 0;
  // Drops every table and forgets the texts.
  virtual void Cleanup() = 0;
  // Hands the settings file's text to `load`; false, with an error and the local copy deleted, when
  // the text is missing or `load` refuses it.
  virtual bool GetJsonConfig(const JsonDefinition& kind,
                             const std::function<bool(std::string_view)>& load) = 0;

  template <class T>
  const T* GetTable(const TypedTableDefinition<T>& kind) const {
    return static_cast<const T*>(GetTable(static_cast<const TableDefinition&>(kind)));
  }
};

class ClickerConfig final : public ICommonTblConfig {
 public:
  ClickerConfig() = default;
  // With a key, every stored text is Base64 of bytes scrambled with it.
  explicit ClickerConfig(std::optional<std::vector<uint8_t>> sharedKey) : _sharedKey(std::move(sharedKey)) {}

  const std::vector<std::string>& Errors() const override { return _errors; }
  generic::Steps Load(IConfigProvider* configProvider, bool wait) override;
  const ConfigTable* GetTable(const TableDefinition& kind) const override;
  const ConfigTable& GetTableMaybe(const TableDefinition& kind) override;
  bool HasTable(const TableDefinition& kind) const override;
  void Cleanup() override;
  bool GetJsonConfig(const JsonDefinition& kind, const std::function<bool(std::string_view)>& load) override;
  using ICommonTblConfig::GetTable;

  // Loads the tables in the fixed order, each to its end; with `onlyInjected` nothing.
  generic::Steps LoadTables(bool onlyInjected, bool wait);
  // Loads one kind from its files; a kind whose files all fail stays unregistered.
  void LoadConfig(const TableDefinition& kind, bool softMerge, bool maybe);
  // The settings text deciphered with the key, or as it is without one.
  std::optional<std::string> ReadData(std::string_view data) const;
  // Checks every loaded table, handing each failure's text to `errorHandler`; true when all pass.
  bool ValidateAll(const std::function<void(const std::string&)>& errorHandler) const;

  // Every loaded table, in load order.
  const std::vector<std::unique_ptr<ConfigTable>>& Tables() const { return _configTables; }

 private:
  void DeleteLocal(ConfigType type, std::string_view file) const;

  std::vector<std::unique_ptr<ConfigTable>> _configTables;
  std::unordered_map<std::string_view, size_t> _typeNameToIndex;
  std::optional<ConfigNames> _names;
  IConfigProvider* _configProvider = nullptr;
  std::vector<std::string> _errors;
  std::optional<std::vector<uint8_t>> _sharedKey;
  // The empty tables handed out for kinds that were not loaded; dropped with the rest.
  std::vector<std::unique_ptr<ConfigTable>> _empties;
};

}  // namespace orvik::config
