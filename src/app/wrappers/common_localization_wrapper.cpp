/*
 * Forwards each text lookup to the referenced localization table, which this wrapper neither owns
 * nor copies, so the table must outlive it.
 */
#include "app/wrappers/common_localization_wrapper.h"

#include "localization/localization.h"

namespace orvik::app {

std::string CommonLocalizationWrapper::Get(std::string_view key) const { return _table.Get(key); }

bool CommonLocalizationWrapper::HasKey(std::string_view key) const { return _table.HasKey(key); }

std::string CommonLocalizationWrapper::Language() const { return _table.CurrentLanguage(); }

std::string CommonLocalizationWrapper::Format(std::string_view key,
                                              const std::vector<std::string>& arguments) const {
  return _table.Format(key, arguments);
}

std::string CommonLocalizationWrapper::Join(const std::vector<std::string>& keys,
                                            std::string_view separator) const {
  return _table.Join(keys, separator);
}

bool CommonLocalizationWrapper::Init(const std::filesystem::path& folder, const std::string& language) {
  // The table takes the language before the folder, the reverse of this method's own order, and
  // its result is passed back unchanged.
  return _table.Init(language, folder, std::nullopt, std::nullopt, false);
}

}  // namespace orvik::app
