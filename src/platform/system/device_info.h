#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace orvik::platform {

// The screen the game shows on, as the window reports it.
struct ScreenFacts {
  int width = 0;
  int height = 0;
  float dpi = 0;
  int refreshRate = 0;
};

// What the game may know of the device it runs on.
struct DeviceFacts {
  std::string model;            // the machine's product name, or "Linux PC"
  std::string deviceName;       // the host name
  std::string operatingSystem;  // the system's name and version, such as "Debian GNU/Linux 12 (Linux 6.1.0)"
  std::string osFamily;         // "Unix"
  std::string processorType;
  int processorCount = 0;
  int systemMemoryMb = 0;
  std::string language;  // language and region, such as "en-US"; empty when unknown
  std::string country;   // the region's two letters, such as "US"; empty when unknown
  // Stable for this machine and this game, and not the machine's own id: a digest of it.
  std::string uniqueIdentifier;
  ScreenFacts screen;
};

class Device {
 public:
  // Gathered once, on first use; the screen is what the window last set.
  static DeviceFacts Facts();
  static void SetScreen(ScreenFacts screen);
  static DeviceFacts Gather();

  // The parts of gathering that read system texts.
  struct Locale {
    std::string language;
    std::string country;
  };
  // From a POSIX locale value such as "en_US.UTF-8"; "C" and "POSIX" give nothing.
  static Locale ParseLocale(std::string_view value);
  static int ParseMemoryMb(std::string_view meminfo);
  static std::string ParseProcessor(std::string_view cpuinfo);
  static std::string ParseOsRelease(std::string_view osRelease);
};

}  // namespace orvik::platform
