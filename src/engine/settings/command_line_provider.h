#pragma once

#include <map>
#include <mutex>
#include <string>
#include <string_view>

namespace orvik::engine {

// The developer switches given at launch: on the command line or written in "comline.txt" in the
// data folder or the working folder. The three texts are read once; answers are cached.
class CommandLineProvider {
 public:
  CommandLineProvider(std::string commandLine, std::string persistent, std::string local);
  // The process's provider, read at its first use.
  static CommandLineProvider& Shared();

  const std::string& Default() const { return _commandLine; }
  const std::string& Persistent() const { return _persistent; }
  const std::string& Local() const { return _local; }

  // Whether the switch occurs anywhere in the three texts, as a plain substring.
  bool Check(std::string_view arg);
  // The value after `key` + "=" in the first text holding that prefix (local, persistent, command
  // line), taken from the first word that begins with it; words end at spaces and line ends.
  std::string Arg(std::string_view key);

 private:
  std::string _commandLine, _persistent, _local;
  std::mutex _lock;
  std::map<std::string, bool, std::less<>> _cacheBool;
  std::map<std::string, std::string, std::less<>> _cacheArgs;
};

// The switches that the game reads.
namespace switches {
inline constexpr std::string_view Port = "--port";
inline constexpr std::string_view ChatLocale = "--chatLocale";
inline constexpr std::string_view OverrideCurrency = "--overrideCurrency";
inline constexpr std::string_view SpecialResourcesOrder = "--special_resources_order";
inline constexpr std::string_view SiegeReplay = "--siege-replay";
inline constexpr std::string_view AnimatedAvatarsDisabled = "--aadisabled";
inline constexpr std::string_view SoundDebug = "--sound-debug";
inline constexpr std::string_view ShowTalents = "--showTalents";
inline constexpr std::string_view ShowBlessing = "--showBlessing";
inline constexpr std::string_view NewbieTasks = "--newbieTasks";
inline constexpr std::string_view LogPrefix = "log_";
}  // namespace switches

}  // namespace orvik::engine
