// Reads the builder's ten table files, processes them into the typed records, publishes them in
// an RhConfig, and validates the cells and the houses' worker places on demand.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "idle_builder/config/config_tables.h"
#include "idle_builder/config/rh_config.h"

namespace orvik::idle_builder {

// Where the table files come from. With a shared key, a file holds the scrambled text.
struct RhConfigSource {
  std::function<std::optional<std::string>(std::string_view fileName)> Read;
  std::vector<std::uint8_t> SharedKey;

  // The files of a folder on disk.
  static RhConfigSource Folder(const std::string& folder);
};

struct RhConfigNames {
  static constexpr std::string_view Prefix = "rimehollow";
  static const std::vector<std::string>& Names() { return RhTableFileNames(); }
  // Whether a downloaded or packaged file belongs to the builder's configuration.
  static bool IsValidSource(std::string_view name);
};

class RhConfigLoader {
 public:
  using ErrorHandler = std::function<void(const std::string&)>;

  // Reads every file; a missing or blank one is an error and nothing is published. A cell that
  // does not parse, a repeated id, or data the core cannot run on throws from here.
  bool Load(RhConfig& config, const RhConfigSource& source);
  const std::vector<std::string>& Errors() const { return _errors; }

  // The loaded table of a class by its short name ("RhSlotsTbl"); null, logged, when none was.
  const RhTable* GetTable(std::string_view shortName) const;
  bool HasTable(std::string_view shortName) const;
  // The builder has no JSON settings.
  bool GetJsonConfig(const std::function<bool(const std::string&)>& load) const;
  std::optional<std::string> GetJsonConfigText() const;
  // Forgets the tables and errors; the published configuration keeps its values.
  void Cleanup();

  bool ValidateAll(const RhConfig& config, const ErrorHandler& errorHandler) const;
  bool ValidateData(const ErrorHandler& errorHandler) const;
  static bool CrossValidateData(const RhConfig& config, const ErrorHandler& errorHandler);

 private:
  std::vector<std::unique_ptr<RhTable>> _tables;
  std::vector<std::string> _errors;
};

}  // namespace orvik::idle_builder
