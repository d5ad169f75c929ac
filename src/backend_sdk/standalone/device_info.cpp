#include "backend_sdk/standalone/device_info.h"

#include <sys/utsname.h>

#include <cstdlib>
#include <exception>

#include "backend_sdk/core/log.h"

namespace ostrel {

namespace {

// "en_US.UTF-8" gives "en" and "US".
std::pair<std::string, std::string> LocaleParts() {
  const char* names[] = {"LC_ALL", "LC_MESSAGES", "LANG"};
  for (const char* name : names) {
    const char* value = std::getenv(name);
    if (value == nullptr || *value == '\0') continue;
    std::string text = value;
    if (text == "C" || text == "POSIX") break;
    text = text.substr(0, text.find_first_of(".@"));
    std::size_t split = text.find('_');
    if (split == std::string::npos) return {text, {}};
    return {text.substr(0, split), text.substr(split + 1)};
  }
  return {"en", "US"};
}

std::string Model() {
  utsname name{};
  if (uname(&name) != 0) return {};
  return name.sysname;
}

std::string System() {
  utsname name{};
  if (uname(&name) != 0) return {};
  return std::string(name.sysname) + " " + name.release;
}

std::string Language() {
  auto [language, country] = LocaleParts();
  return country.empty() ? language : language + "-" + country;
}

std::string Country() { return LocaleParts().second; }

}  // namespace

DeviceInfo::DeviceInfo() : DeviceInfo(ostrel::Model, System, ostrel::Language, ostrel::Country) {}

DeviceInfo::DeviceInfo(Source model, Source os, Source language, Source country)
    : _modelSource(std::move(model)),
      _osSource(std::move(os)),
      _languageSource(std::move(language)),
      _countrySource(std::move(country)) {}

std::string DeviceInfo::Read(std::string& kept, const Source& source) {
  std::lock_guard lock(_lock);
  if (!kept.empty()) return kept;
  try {
    kept = source ? source() : std::string();
  } catch (const std::exception& e) {
    Log::Error(std::string("[Ostrel] Error getting DeviceInfo: ") + e.what());
    kept.clear();
  }
  return kept;
}

std::string DeviceInfo::HeaderText() { return Model() + "|" + OS() + "|" + Language() + "|" + Country(); }

}  // namespace ostrel
