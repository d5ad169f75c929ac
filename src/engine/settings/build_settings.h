#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace orvik::engine {

// The values fixed when a build is made: bootstrap addresses, the bundle address, the package
// identifier, the branch, the build number and the content key.
struct BuildSettingsRecord {
  std::string BootstrapUrl;  // addresses separated by ";" and/or spaces
  std::string BundlesUrl;
  std::string BundleIdentifier;
  std::int32_t Build = 0;
  std::string Branch;
  std::vector<std::uint8_t> ContentKey;  // empty: content is read as it comes
  bool IsValid = false;

  // The text form: lines holding "bootstrapUrl:", "branch:", "build:", "bundlesUrl:" and
  // "bundleIdentifier:" (and optionally "contentKey:", hex digits); values between the first two
  // double quotes, the build as the digits of its line. An empty record when a line is missing.
  static BuildSettingsRecord FromText(std::string_view text);
  static BuildSettingsRecord FromFile(const std::filesystem::path& file);
};

// The build's settings, read once from "build_settings.txt" beside the program, and the two
// developer overrides of the pre-launch panel.
class Settings {
 public:
  static constexpr std::string_view FileName = "build_settings.txt";

  static const BuildSettingsRecord& S();
  // Replaces the record, for tests and tools; the address list is rebuilt.
  static void Use(BuildSettingsRecord record);
  static std::filesystem::path DefaultFile();
  // Why `file` does not hold the build's settings, in words for whoever starts the program: it is
  // missing, cannot be read, or lacks one of the five lines. None when it holds them.
  static std::optional<std::string> ProblemWith(const std::filesystem::path& file);

  static const std::vector<std::string>& BootstrapUrls();
  static const std::string& BundlesUrl() { return S().BundlesUrl; }
  static const std::string& BundleIdentifier() { return S().BundleIdentifier; }
  static const std::string& Branch() { return S().Branch; }
  static std::int32_t Build() { return S().Build; }

  static std::optional<std::string> OverrideBootstrapUrl;
  static std::optional<std::string> OverrideServerPath;  // "rc" and a number

  // Replaces the first occurrence of the override path without its last character, together with
  // the character after it, by the whole override.
  static std::string ReplaceServer(const std::string& url);
  static void Debug();
};

// Constants shared by the shell and the layers below it.
namespace shared_consts {
inline constexpr std::string_view CurrentProjectName = "Clicker";
inline constexpr std::string_view ProjectClicker = "Clicker";
inline constexpr std::string_view RenderQualityKey = "render_quality";
inline constexpr std::string_view BackKey = "BACK";
inline constexpr std::string_view OkKey = "OK";
inline constexpr std::string_view ExitKey = "EXIT";
inline constexpr std::string_view ErrorTitleKey = "POPUP_TITLE_ERROR";
inline constexpr std::string_view ErrorTextKey = "POPUP_NO_SERVER_CONNECTION";
inline constexpr std::string_view TinyClickerCompletedPrefKey = "didu_vaderod_completed";
}  // namespace shared_consts

// The key that config and language files are read with: a setting of the build.
class SharedConfig {
 public:
  static std::span<const std::uint8_t> ContentKey() { return Settings::S().ContentKey; }
};

}  // namespace orvik::engine
