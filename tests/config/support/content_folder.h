// A fresh content folder for a test, holding every catalogued file unless told otherwise.
#pragma once

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>

#include "config/catalogue/config_names.h"

namespace orvik::config::testing {

class ContentFolder {
 public:
  explicit ContentFolder(std::string_view name)
      : _path(std::filesystem::temp_directory_path() /
              ("orvik_config_" + std::string(name) + "_" + std::to_string(::getpid()))) {
    std::filesystem::remove_all(_path);
    std::filesystem::create_directories(_path);
  }
  ~ContentFolder() {
    std::error_code ignored;
    std::filesystem::remove_all(_path, ignored);
  }

  // Every catalogued file with a header line only, and empty world-map settings.
  ContentFolder& FillAll(std::string_view text = "id;value\n") {
    const std::vector<std::string> files = *ConfigNames().Names(ConfigType::CSV);
    for (const std::string& file : files) Write(file, text);
    Write("worldmapsettings.json", "{}");
    return *this;
  }
  ContentFolder& Write(std::string_view file, std::string_view text) {
    std::ofstream(_path / file, std::ios::binary) << text;
    return *this;
  }
  ContentFolder& Remove(std::string_view file) {
    std::filesystem::remove(_path / file);
    return *this;
  }
  bool Exists(std::string_view file) const { return std::filesystem::exists(_path / file); }
  std::string Path() const { return _path.string(); }

 private:
  std::filesystem::path _path;
};

}  // namespace orvik::config::testing
