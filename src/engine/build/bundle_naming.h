#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "generic/enums/enums.h"

namespace orvik::engine {

// The platforms a bundle can be built for, as the build reports them.
ORVIK_ENUM(RuntimePlatform, std::int32_t, OSXEditor = 0, OSXPlayer = 1, WindowsPlayer = 2, WindowsEditor = 7,
           IPhonePlayer = 8, Android = 11, LinuxPlayer = 13, WebGLPlayer = 17, PS4 = 25, XboxOne = 27,
           Switch = 32)

// The identifiers and file names of versioned bundles: name, version, an optional build number and
// the platform folder, joined by dots.
class BundlesUtils {
 public:
  static constexpr std::string_view BundleFileNameExtension = ".plinth3d";
  static constexpr std::string_view RevisionFileNameExtension = ".revision";
  // Filled with the name, the version, the platform folder and (the first) the build number.
  static constexpr std::string_view BundleIdWithBuildNumberPattern = "{0}.{1}.b{3}.{2}";
  static constexpr std::string_view BundleIdPattern = "{0}.{1}.{2}";

  static std::string MakeBundleId(std::string_view name, std::string_view version,
                                  std::optional<std::int32_t> build, std::string_view platform);
  static std::string MakeBundleFileName(std::string_view name, std::string_view version,
                                        std::optional<std::int32_t> build, std::string_view platform);
  static std::string MakeRevisionFileName(std::string_view bundleFileName);
  // Throws NotSupportedError "platform=" and the platform for one without a folder.
  static std::string PlatformString(RuntimePlatform platform);

  // The two candidates, with the build number first and without it second.
  struct IdsList {
    std::vector<std::string> names;
    std::string ToString() const { return "'" + names[0] + "' or '" + names[1] + "'"; }
  };
  static IdsList MakeBundleFileNames(std::string_view name, std::string_view version, std::int32_t build,
                                     RuntimePlatform platform);
  static IdsList MakeBundleIds(std::string_view name, std::string_view version, std::int32_t build,
                               RuntimePlatform platform);
};

}  // namespace orvik::engine
