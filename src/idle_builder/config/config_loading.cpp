/*
 * Turns table files into a published configuration and checks the result. Load reads every file,
 * collecting problems as it goes, and only when all were readable does it process the tables into
 * one data set and publish that. The loaded tables stay in the loader for lookup and cell
 * validation until Cleanup or the next Load. Cross-checking works on the published configuration
 * instead, so it needs a successful Load first.
 */
#include "idle_builder/config/config_loading.h"

#include <fmt/format.h>

#include "config/loading/config_provider.h"
#include "config/tables/cell_text.h"
#include "generic/text/scrambler.h"
#include "idle_builder/core/core_log.h"

namespace orvik::idle_builder {

// The reader shares ownership of the provider, which keeps it alive for as long as any copy of the
// source exists. The key is left empty, so the files are read as plain text.
RhConfigSource RhConfigSource::Folder(const std::string& folder) {
  auto provider = std::make_shared<config::ConfigProvider>(folder);
  return {[provider](std::string_view name) {
            return provider->LoadStringFromFile(config::ConfigType::CSV, name);
          },
          {}};
}

bool RhConfigNames::IsValidSource(std::string_view name) {
  if (name.empty()) return false;
  std::string lower = config::cell_text::Lower(name);
  // A bare file name is refused: the name must contain a folder and begin with the prefix.
  // "Rimehollow/localization_en.bin" passes, because the comparison is made on the lowered text.
  if (lower.find_first_of("/\\") == std::string::npos || !lower.starts_with(Prefix)) return false;
  std::string_view file = lower;
  file = file.substr(file.find_last_of("/\\") + 1);
  std::size_t dot = file.rfind('.');
  if (dot == std::string_view::npos) return false;
  std::string_view extension = file.substr(dot);
  // A CSV must match one of the table names exactly, while a .bin file only has to begin with
  // "localization".
  if (extension == ".csv") {
    for (const std::string& known : Names()) {
      if (known == file) return true;
    }
    return false;
  }
  return extension == ".bin" && file.starts_with("localization");
}

bool RhConfigLoader::Load(RhConfig& config, const RhConfigSource& source) {
  // Earlier tables and errors are dropped even if this load fails; the configuration passed in is
  // left as it was until Publish.
  _errors.clear();
  _tables = MakeRhTables();
  for (auto& table : _tables) {
    std::string file(table->Definition().files);
    // A source without a Read function is treated like one where each file is missing.
    std::optional<std::string> text = source.Read ? source.Read(file) : std::nullopt;
    if (!text) {
      _errors.push_back(fmt::format("Config is not loaded: name={} type=CSV", file));
      // The loop goes on after a bad file, so that one run lists all of them in Errors.
      continue;
    }
    if (config::cell_text::IsBlank(*text)) {
      _errors.push_back("Blank config " + file);
      continue;
    }
    // Logs whether a key is present, not the key itself.
    RhCoreLog::Log(fmt::format("[RhConfig] has SharedConfig key {}", !source.SharedKey.empty()));
    std::string plain;
    if (!source.SharedKey.empty()) {
      auto bytes = generic::scrambler::DecryptStringToBytes(*text, source.SharedKey);
      if (!bytes) {
        _errors.push_back("Unreadable config " + file);
        continue;
      }
      plain.assign(bytes->begin(), bytes->end());
      std::fill(bytes->begin(), bytes->end(), 0);
    } else {
      plain = std::move(*text);
    }
    table->LoadData(generic::CsvUtils::LoadTable(plain, true), {file});
    // The text is overwritten as soon as it is parsed, so a table must not keep views into it.
    std::fill(plain.begin(), plain.end(), '\0');
    // A table without rows is logged but does not stop the load.
    if (table->RowsCount() == 0) RhCoreLog::Log("Table " + table->Type() + " is empty!");
  }
  if (!_errors.empty()) return false;
  // Processing fills a local object, so a throw from any table leaves the published configuration
  // untouched.
  RhConfigData data;
  for (auto& table : _tables) table->ProcessInto(data);
  config.Publish(std::move(data));
  return true;
}

const RhTable* RhConfigLoader::GetTable(std::string_view shortName) const {
  for (const auto& table : _tables) {
    // Tables without rows are passed over, as if they had not been loaded. HasTable makes the same
    // test without logging, which suits a mere probe.
    if (table->HasRows() && table->ShortType() == shortName) return table.get();
  }
  RhCoreLog::LogError("Can't find ConfigTable OfType orvik::idle_builder::" + std::string(shortName));
  return nullptr;
}

bool RhConfigLoader::HasTable(std::string_view shortName) const {
  for (const auto& table : _tables) {
    if (table->HasRows() && table->ShortType() == shortName) return true;
  }
  return false;
}

// The callback is ignored and never called.
bool RhConfigLoader::GetJsonConfig(const std::function<bool(const std::string&)>&) const {
  RhCoreLog::LogError("[RhConfig] not implemented (no json configs)");
  return false;
}

std::optional<std::string> RhConfigLoader::GetJsonConfigText() const {
  RhCoreLog::LogError("[RhConfig] not implemented (no json configs)");
  return std::nullopt;
}

void RhConfigLoader::Cleanup() {
  _tables.clear();
  _errors.clear();
}

bool RhConfigLoader::ValidateAll(const RhConfig& config, const ErrorHandler& errorHandler) const {
  // Both checks run before the results are joined; writing them in one && would skip the second
  // after a failure in the first.
  bool data = ValidateData(errorHandler);
  bool cross = CrossValidateData(config, errorHandler);
  return data && cross;
}

bool RhConfigLoader::ValidateData(const ErrorHandler& errorHandler) const {
  bool ok = true;
  for (const auto& table : _tables) {
    // The closure holds errorHandler by reference, so it must be taken off the table again before
    // this method returns.
    auto report = generic::Handler<const config::ConfigTable*, int, int, std::string>::Closure(
        [&errorHandler](const config::ConfigTable* failed, int row, int column, std::string message) {
          if (errorHandler)
            errorHandler(config::ConfigValidationMessage::Format(failed, row, column, message));
        });
    table->ValidationFailed.Please(true, report);
    try {
      // Validate stands before ok so that every table is checked even after one has failed. A
      // validation exception ends only its own table's check.
      ok = table->Validate() && ok;
    } catch (const config::ConfigValidationException& error) {
      if (errorHandler) errorHandler(error.what());
      ok = false;
    }
    table->ValidationFailed.Please(false, report);
  }
  return ok;
}

bool RhConfigLoader::CrossValidateData(const RhConfig& config, const ErrorHandler& errorHandler) {
  // With nothing published there is nothing to compare, which counts as valid.
  if (!config.IsPublished()) return true;
  bool ok = true;
  for (const auto& [id, building] : config.BuildingConfigs()) {
    // A building is taken for a house by the first production of its first row; others are
    // skipped.
    if (building.Productions.empty() || building.Productions.front().empty()) continue;
    const RhProductionConfig* first = config.Productions().Find(building.Productions.front().front());
    if (first == nullptr || first->Type != RhProductionType::House) continue;
    int sum = 0;
    for (std::int64_t furnitureId : building.FurnitureIds) {
      const RhFurnitureConfig* furniture = config.Furniture().Find(furnitureId);
      if (furniture == nullptr) continue;
      for (const RhFurnitureE10Bonus& bonus : furniture->E10Bonuses) {
        if (bonus.Type == RhFurnitureE10BonusType::Slot) sum += bonus.Value;
      }
    }
    // Every Slot bonus of all the furniture is added to the 2 default places, whatever level it
    // belongs to. Bonuses of 1, 1 and 2 give 6 places, which must not exceed the limit.
    if (2 + sum > RhCoreConsts::MaxWorkersPerHouse) {
      ok = false;
      if (errorHandler) {
        errorHandler(
            fmt::format(
                "[CrossValidation] Building {}: furniture E10 slot bonuses ({}) + default slots ({}) ", id,
                sum, 2) +
            fmt::format("= {} exceeds MaxWorkersPerHouse ({})", sum + 2, RhCoreConsts::MaxWorkersPerHouse));
      }
    }
  }
  return ok;
}

}  // namespace orvik::idle_builder
