/*
 * Collects facts about the machine from /proc, /sys, /etc, system calls and the environment, and
 * keeps them for the process. Facts and SetScreen share one slot behind a mutex, and whichever
 * comes first runs Gather. The Parse methods take the text as an argument, so they work without
 * the real system files.
 */
#include "platform/system/device_info.h"

#include <charconv>
#include <cstdlib>
#include <mutex>
#include <optional>
#include <thread>

#include <sys/utsname.h>
#include <unistd.h>

#include "platform/storage/atomic_file.h"
#include "platform/storage/digest.h"

namespace orvik::platform {
namespace {

std::string ReadSmall(const char* path) {
  auto text = ReadTextFile(path, 1u << 20);
  // An unreadable file counts as an empty one, so a missing source leaves its fact empty or at its
  // fallback.
  return text ? std::move(*text) : std::string();
}

std::string_view Trim(std::string_view text) {
  // Quotes go as well, since os-release puts its values in them.
  while (!text.empty() && (text.front() == ' ' || text.front() == '\t' || text.front() == '"'))
    text.remove_prefix(1);
  while (!text.empty() &&
         (text.back() == ' ' || text.back() == '\t' || text.back() == '\n' || text.back() == '"')) {
    text.remove_suffix(1);
  }
  return text;
}

// The value after the first "key:" or "key=" at the start of a line.
std::optional<std::string_view> Field(std::string_view text, std::string_view key, char separator) {
  while (!text.empty()) {
    std::size_t end = text.find('\n');
    std::string_view line = text.substr(0, end);
    if (line.starts_with(key)) {
      std::string_view rest = Trim(line.substr(key.size()));
      // In "model name\t: X" the trim drops the tab, so the colon comes first. The result points
      // into `text`, so callers copy it before that text goes away.
      if (!rest.empty() && rest.front() == separator) return Trim(rest.substr(1));
    }
    if (end == std::string_view::npos) break;
    text.remove_prefix(end + 1);
  }
  return std::nullopt;
}

std::mutex& Lock() {
  static std::mutex lock;
  return lock;
}

std::optional<DeviceFacts>& Slot() {
  static std::optional<DeviceFacts> facts;
  return facts;
}

}  // namespace

Device::Locale Device::ParseLocale(std::string_view value) {
  // "en_US.UTF-8" is cut to "en_US" and gives "en-US" and "US"; a plain "de" gives "de" and no
  // country.
  value = value.substr(0, value.find_first_of(".@"));
  if (value.empty() || value == "C" || value == "POSIX") return {};
  std::size_t underscore = value.find('_');
  if (underscore == std::string_view::npos) return {std::string(value), {}};
  std::string country(value.substr(underscore + 1));
  return {std::string(value.substr(0, underscore)) + "-" + country, country};
}

int Device::ParseMemoryMb(std::string_view meminfo) {
  auto total = Field(meminfo, "MemTotal", ':');
  if (!total) return 0;
  long long kilobytes = 0;
  // Stops at the blank before the unit: "16384000 kB" reads as 16384000, which gives 16000 MB.
  // Without digits the result stays 0.
  std::from_chars(total->data(), total->data() + total->size(), kilobytes);
  return static_cast<int>(kilobytes / 1024);
}

std::string Device::ParseProcessor(std::string_view cpuinfo) {
  auto model = Field(cpuinfo, "model name", ':');
  return model ? std::string(*model) : std::string();
}

std::string Device::ParseOsRelease(std::string_view osRelease) {
  auto name = Field(osRelease, "PRETTY_NAME", '=');
  return name ? std::string(*name) : std::string();
}

DeviceFacts Device::Gather() {
  DeviceFacts facts;
  facts.model = std::string(Trim(ReadSmall("/sys/class/dmi/id/product_name")));
  if (facts.model.empty()) facts.model = "Linux PC";
  char host[256] = {};
  // The size leaves out the last byte, which stays zero and ends even a cut-off name.
  if (::gethostname(host, sizeof host - 1) == 0) facts.deviceName = host;
  utsname system{};
  std::string kernel = ::uname(&system) == 0 ? std::string(system.sysname) + " " + system.release : "Linux";
  std::string release = ParseOsRelease(ReadSmall("/etc/os-release"));
  facts.operatingSystem = release.empty() ? kernel : release + " (" + kernel + ")";
  facts.osFamily = "Unix";
  facts.processorType = ParseProcessor(ReadSmall("/proc/cpuinfo"));
  facts.processorCount = static_cast<int>(std::thread::hardware_concurrency());
  facts.systemMemoryMb = ParseMemoryMb(ReadSmall("/proc/meminfo"));
  // In POSIX order of precedence: the first variable that isn't empty decides, even if it is "C"
  // and so leaves language and country empty.
  for (const char* variable : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
    const char* value = std::getenv(variable);
    if (value == nullptr || value[0] == '\0') continue;
    Locale locale = ParseLocale(value);
    facts.language = std::move(locale.language);
    facts.country = std::move(locale.country);
    break;
  }
  std::string machine = std::string(Trim(ReadSmall("/etc/machine-id")));
  if (machine.empty()) machine = facts.deviceName;
  // The identifier is the first 32 hex digits, or 128 bits, of the digest. Changing the prefix or
  // the length would give every machine a new identifier.
  facts.uniqueIdentifier = Sha256Hex(AsBytes("gloomdelver:" + machine)).substr(0, 32);
  return facts;
}

DeviceFacts Device::Facts() {
  std::lock_guard guard(Lock());
  if (!Slot()) Slot() = Gather();
  return *Slot();
}

void Device::SetScreen(ScreenFacts screen) {
  std::lock_guard guard(Lock());
  // Gathers first, so that the slot never holds a screen without the other facts.
  if (!Slot()) Slot() = Gather();
  Slot()->screen = screen;
}

}  // namespace orvik::platform
