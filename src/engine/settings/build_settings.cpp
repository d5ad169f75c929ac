/*
 * Parses the build's settings from text and keeps one record for the process, together with its
 * bootstrap addresses already split. S() loads the default file at first use unless Use() has put
 * a record in place before, and both fill the address list along with the record so that the two
 * agree. ProblemWith reads a given file on its own and leaves the shared record alone, so it can
 * explain a failure before anything is loaded.
 */
#include "engine/settings/build_settings.h"

#include <memory>
#include <mutex>

#include "platform/storage/atomic_file.h"
#include "platform/storage/digest.h"
#include "platform/system/log.h"

namespace orvik::engine {
namespace {

// A line such as branch: "dev" gives dev. Fewer than two quotes give none, while an empty pair
// gives an empty string; a backslash does not escape a quote.
std::optional<std::string> Quoted(std::string_view line) {
  std::size_t first = line.find('"');
  if (first == std::string_view::npos) return std::nullopt;
  std::size_t second = line.find('"', first + 1);
  if (second == std::string_view::npos) return std::nullopt;
  return std::string(line.substr(first + 1, second - first - 1));
}

struct State {
  std::mutex lock;
  std::unique_ptr<BuildSettingsRecord> record;
  std::vector<std::string> bootstraps;
};

State& TheState() {
  static State state;
  return state;
}

// Empty pieces are dropped, so "a; b" gives two addresses although two separators stand between
// them.
std::vector<std::string> SplitAddresses(std::string_view text) {
  std::vector<std::string> out;
  std::string current;
  for (char c : text) {
    if (c == ';' || c == ' ') {
      if (!current.empty()) out.push_back(std::move(current));
      // A moved-from string has no specified content, so it is cleared before the next address is
      // collected.
      current.clear();
    } else {
      current.push_back(c);
    }
  }
  if (!current.empty()) out.push_back(std::move(current));
  return out;
}

}  // namespace

std::optional<std::string> Settings::OverrideBootstrapUrl;
std::optional<std::string> Settings::OverrideServerPath;

BuildSettingsRecord BuildSettingsRecord::FromText(std::string_view text) {
  std::vector<std::string_view> lines;
  while (!text.empty()) {
    // A "\r\n" pair ends two lines, the second one empty; that is harmless because no tag is found
    // in an empty line.
    std::size_t end = text.find_first_of("\r\n");
    lines.push_back(text.substr(0, end));
    // Needed for a last line without an end: npos + 1 wraps to 0, nothing would be removed and the
    // loop would not finish.
    if (end == std::string_view::npos) break;
    text.remove_prefix(end + 1);
  }
  // The tag may stand anywhere in the line, and the first line holding it wins over later ones.
  auto first = [&](std::string_view tag) -> std::optional<std::string_view> {
    for (std::string_view line : lines) {
      if (line.find(tag) != std::string_view::npos) return line;
    }
    return std::nullopt;
  };
  auto bootstrap = first("bootstrapUrl:"), branch = first("branch:"), build = first("build:"),
       bundles = first("bundlesUrl:"), identifier = first("bundleIdentifier:");
  if (!bootstrap || !branch || !build || !bundles || !identifier) return {};
  BuildSettingsRecord record;
  // Only an absent line empties the whole record. A line that is there but has no quoted value
  // gives an empty field, and the record still counts as valid.
  record.BootstrapUrl = Quoted(*bootstrap).value_or("");
  record.Branch = Quoted(*branch).value_or("");
  record.BundlesUrl = Quoted(*bundles).value_or("");
  record.BundleIdentifier = Quoted(*identifier).value_or("");
  // Gathers all digits of the line, quoted or not: "1.20" ends as 120. The sum is unsigned so that
  // too many digits wrap around instead of overflowing a signed number.
  std::uint32_t number = 0;
  for (char c : *build) {
    if (c >= '0' && c <= '9') number = number * 10 + static_cast<std::uint32_t>(c - '0');
  }
  record.Build = static_cast<std::int32_t>(number);
  if (auto key = first("contentKey:")) {
    std::optional<std::vector<std::uint8_t>> bytes = platform::HexBytes(Quoted(*key).value_or(""));
    if (bytes) {
      record.ContentKey = std::move(*bytes);
    } else {
      // The record stays valid with an empty key, which means that content is read as it comes.
      platform::LogError("[Settings] The content key is not hex digits");
    }
  }
  record.IsValid = true;
  return record;
}

BuildSettingsRecord BuildSettingsRecord::FromFile(const std::filesystem::path& file) {
  std::error_code error;
  // A missing file is passed over silently, while one that exists but cannot be read is logged;
  // the caller gets an invalid record either way.
  if (!std::filesystem::exists(file, error)) return {};
  platform::Outcome<std::string> text = platform::ReadTextFile(file, 1u << 20);
  if (!text) {
    platform::LogError("[Settings] " + text.ErrorText());
    return {};
  }
  return FromText(*text);
}

std::optional<std::string> Settings::ProblemWith(const std::filesystem::path& file) {
  std::error_code error;
  if (!std::filesystem::exists(file, error))
    return "The build's settings are missing: there is no " + file.string() +
           ". Build the game with ./run, which writes them beside the program.";
  platform::Outcome<std::string> text = platform::ReadTextFile(file, 1u << 20);
  if (!text) return "The build's settings in " + file.string() + " cannot be read: " + text.ErrorText();
  if (!BuildSettingsRecord::FromText(*text).IsValid)
    return "The build's settings in " + file.string() +
           " are incomplete: they need the lines bootstrapUrl, branch, build, bundlesUrl and "
           "bundleIdentifier.";
  return std::nullopt;
}

std::filesystem::path Settings::DefaultFile() {
  std::error_code error;
  std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", error);
  // When the link to the running program cannot be read, the working folder stands in for the
  // program's own.
  std::filesystem::path folder = error ? std::filesystem::current_path(error) : program.parent_path();
  return folder / FileName;
}

const BuildSettingsRecord& Settings::S() {
  State& state = TheState();
  std::lock_guard lock(state.lock);
  if (!state.record) {
    // A failed load is stored too, so the file is not tried again until Use() replaces the record.
    state.record = std::make_unique<BuildSettingsRecord>(BuildSettingsRecord::FromFile(DefaultFile()));
    state.bootstraps = SplitAddresses(state.record->BootstrapUrl);
  }
  return *state.record;
}

void Settings::Use(BuildSettingsRecord record) {
  State& state = TheState();
  std::lock_guard lock(state.lock);
  // The addresses are split before the record is moved from on the next line. The old record is
  // destroyed there, so references taken earlier from S() end with this call.
  state.bootstraps = SplitAddresses(record.BootstrapUrl);
  state.record = std::make_unique<BuildSettingsRecord>(std::move(record));
}

const std::vector<std::string>& Settings::BootstrapUrls() {
  // Called for its side effect: the address list is filled when the record is loaded.
  S();
  return TheState().bootstraps;
}

std::string Settings::ReplaceServer(const std::string& url) {
  // Besides skipping a blank override, this keeps size() - 1 below from wrapping on an empty one.
  if (!OverrideServerPath || OverrideServerPath->find_first_not_of(" \t\r\n") == std::string::npos)
    return url;
  const std::string& path = *OverrideServerPath;
  // With the override "rc5" and the url "game/rc2/a", "rc" is found at 5 and the three characters
  // "rc2" become "rc5", giving "game/rc5/a".
  std::size_t at = url.find(path.substr(0, path.size() - 1));
  if (at == std::string::npos) return url;
  std::string result = url;
  result.replace(at, path.size(), path);
  platform::LogInfo("ReplaceServer: " + url + ", " + result);
  return result;
}

void Settings::Debug() {
  std::string text = "[SETTINGS]=================\n";
  const auto& urls = BootstrapUrls();
  for (std::size_t i = 0; i < urls.size(); ++i)
    text += "BootstrapUrl_" + std::to_string(i) + "=" + urls[i] + "\n";
  text += "BundlesUrl=" + BundlesUrl() + "\nBundleIdentifier=" + BundleIdentifier() + "\nBranch=" + Branch() +
          "\nBuild=" + std::to_string(Build()) + "\n[SETTINGS]=================";
  platform::LogWarning(text);
}

}  // namespace orvik::engine
