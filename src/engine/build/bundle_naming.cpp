/*
 * Builds the names under which versioned bundles are stored and requested. File names are
 * identifiers plus an extension, and the pair functions combine the platform folder with both
 * forms, with and without a build number. Everything is computed from the arguments; no state is
 * kept.
 */
#include "engine/build/bundle_naming.h"

#include <fmt/format.h>

#include "generic/debug/errors.h"

namespace orvik::engine {

std::string BundlesUtils::MakeBundleId(std::string_view name, std::string_view version,
                                       std::optional<std::int32_t> build, std::string_view platform) {
  // Presence is tested, not the value, so build 0 still gives "b0". Name "ui", version "1.2",
  // build 45 and "ios" make "ui.1.2.b45.ios"; without a build it is "ui.1.2.ios". The pattern puts
  // argument 3 before argument 2, so the argument order here must match its indexes.
  if (build)
    return fmt::format(fmt::runtime(BundleIdWithBuildNumberPattern), name, version, platform, *build);
  return fmt::format(fmt::runtime(BundleIdPattern), name, version, platform);
}

std::string BundlesUtils::MakeBundleFileName(std::string_view name, std::string_view version,
                                             std::optional<std::int32_t> build, std::string_view platform) {
  return MakeBundleId(name, version, build, platform) + std::string(BundleFileNameExtension);
}

std::string BundlesUtils::MakeRevisionFileName(std::string_view bundleFileName) {
  // Appended to the full file name, so the result ends in ".plinth3d.revision".
  return std::string(bundleFileName) + std::string(RevisionFileNameExtension);
}

std::string BundlesUtils::PlatformString(RuntimePlatform platform) {
  switch (platform) {
    case RuntimePlatform::OSXEditor:
    case RuntimePlatform::OSXPlayer:
    case RuntimePlatform::WindowsPlayer:
    case RuntimePlatform::WindowsEditor:
    case RuntimePlatform::LinuxPlayer:
      return "pc";
    case RuntimePlatform::IPhonePlayer:
      return "ios";
    case RuntimePlatform::Android:
      return "android";
    case RuntimePlatform::WebGLPlayer:
      return "webgl";
    // Reached by the consoles in the enum and by numbers outside it. A new platform needs a case
    // here before its bundles can be named.
    default:
      throw generic::NotSupportedError("platform=" + generic::EnumToString(platform));
  }
}

BundlesUtils::IdsList BundlesUtils::MakeBundleFileNames(std::string_view name, std::string_view version,
                                                        std::int32_t build, RuntimePlatform platform) {
  std::string folder = PlatformString(platform);
  // Both entries must be present, in this order: IdsList::ToString reads indexes 0 and 1 without a
  // check.
  return {{MakeBundleFileName(name, version, build, folder),
           MakeBundleFileName(name, version, std::nullopt, folder)}};
}

BundlesUtils::IdsList BundlesUtils::MakeBundleIds(std::string_view name, std::string_view version,
                                                  std::int32_t build, RuntimePlatform platform) {
  std::string folder = PlatformString(platform);
  return {{MakeBundleId(name, version, build, folder), MakeBundleId(name, version, std::nullopt, folder)}};
}

}  // namespace orvik::engine
