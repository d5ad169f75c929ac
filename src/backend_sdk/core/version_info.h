#pragma once

#include <optional>
#include <string>

namespace ostrel {

// A module's version: the version number, the source revision, the branch and the build number.
struct VersionInfo {
  static constexpr const char* NA = "N/A";

  std::optional<std::string> version;
  std::optional<std::string> revision;
  std::optional<std::string> branch;
  std::optional<std::string> build;

  // A declared version: each value trimmed, and "N/A" for one left empty.
  static VersionInfo Declared(std::string version, std::string revision, std::string branch,
                              std::string build);
  // The version that the SDK's modules declare.
  static const VersionInfo& Sdk();

  // "<revision> <branch>.b<build>".
  std::string ToString() const;
  // The format with "{version}", "{revision}", "{branch}" and "{build}" replaced; a value that is absent
  // removes its placeholder.
  std::string ToString(std::string format) const;
};

struct VersionUtils {
  static bool Equal(const VersionInfo& a, const VersionInfo& b);
  // One "Version mismatch" line for each field that differs (revision, branch, build, then version), or
  // none when all agree.
  static std::optional<std::string> Check(const VersionInfo& wrapperVersion,
                                          const VersionInfo& nativeVersion);
};

}  // namespace ostrel
