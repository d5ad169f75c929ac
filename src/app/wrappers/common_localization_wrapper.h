#pragma once

#include <filesystem>
#include <string>

#include "localization/localization_interface.h"

namespace orvik::localization {
class Localization;
}  // namespace orvik::localization

namespace orvik::app {

// The injected texts of the screens, over the game's text table.
class CommonLocalizationWrapper final : public localization::ILocalization {
 public:
  explicit CommonLocalizationWrapper(localization::Localization& table) : _table(table) {}

  std::string Get(std::string_view key) const override;
  bool HasKey(std::string_view key) const override;
  std::string Language() const override;
  std::string Format(std::string_view key, const std::vector<std::string>& arguments) const override;
  std::string Join(const std::vector<std::string>& keys, std::string_view separator) const override;

  // Starts the table in `language` from the language files of `folder`.
  bool Init(const std::filesystem::path& folder, const std::string& language);

 private:
  localization::Localization& _table;
};

}  // namespace orvik::app
