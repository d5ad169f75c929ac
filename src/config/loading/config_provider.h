// The source of table texts: every catalogued file of the local content folder, read into memory.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "config/catalogue/config_names.h"
#include "generic/routines/steps.h"
#include "generic/text/file_reader.h"

namespace orvik::config {

class IConfigProvider {
 public:
  virtual ~IConfigProvider() = default;
  // The stored text of the file, or null; without `maybe` the error says which file is missing.
  virtual const std::string* GetConfig(ConfigType type, std::string_view filename, bool maybe,
                                       std::string* error) const = 0;
  // Reads every file the catalogue lists; a missing one that is not optional adds an error.
  virtual generic::Steps LoadLocal(const ConfigNames* names, std::vector<std::string>* errors) = 0;
  // Where the file lies locally.
  virtual std::string GetPath(ConfigType type, std::string_view filename) const = 0;
  virtual void Cleanup() = 0;
};

class ConfigProvider final : public IConfigProvider {
 public:
  static constexpr int FilesPerFrame = 20;
  static constexpr uint64_t MaxFileBytes = 64ull << 20;

  ConfigProvider() = default;
  explicit ConfigProvider(std::string configPath) : _configPath(std::move(configPath)) {}

  const std::string* GetConfig(ConfigType type, std::string_view filename, bool maybe,
                               std::string* error) const override;
  generic::Steps LoadLocal(const ConfigNames* names, std::vector<std::string>* errors) override;
  std::string GetPath(ConfigType type, std::string_view filename) const override;
  void Cleanup() override { _configs.clear(); }

  // The text of one file of the folder, or nothing.
  std::optional<std::string> LoadStringFromFile(ConfigType type, std::string_view name) const;
  std::optional<std::string> LoadStringFromFile(const std::string& path) const;
  // The text of a file packaged with the application, at the same relative path; nothing when there
  // is none, it is blank, or no packaged files were given.
  std::optional<std::string> LoadStringFromResources(ConfigType type, std::string_view name) const;
  void SetPackagedFiles(generic::IFileReader* packaged) { _packaged = packaged; }

  // The folder and file name joined, every "\" turned into "/". Throws std::out_of_range naming
  // "type" for a value that is no ConfigType.
  static std::string NameToPath(std::string_view configPath, ConfigType type, std::string_view filename);

 private:
  // The file's path on disk: its own name, or one of another letter case, since the catalogue's
  // names are lower-cased and downloads keep theirs.
  std::filesystem::path Locate(const std::string& path) const;

  std::unordered_map<std::string, std::string> _configs;
  std::string _configPath;
  // The folder's files by lower-cased name, gathered for each reading of the folder.
  std::unordered_map<std::string, std::filesystem::path> _onDisk;
  generic::IFileReader* _packaged = nullptr;
};

}  // namespace orvik::config
