/*
 * Builds version records from declared text, prints them and compares them. Declared text is
 * trimmed and, when nothing is left, replaced by the NA mark before it is stored, so a declared
 * record has a value in each field. Printing turns an absent value into empty text, while
 * comparing keeps absent and empty apart.
 */
#include "backend_sdk/core/version_info.h"

#include <utility>

namespace ostrel {

namespace {

std::string Trimmed(const std::string& text) {
  auto first = text.find_first_not_of(" \t\r\n");
  // Blank text ends here: substr with npos as its start would throw std::out_of_range.
  if (first == std::string::npos) return {};
  auto last = text.find_last_not_of(" \t\r\n");
  // For " ab " first is 1 and last is 2, so two characters are kept.
  return text.substr(first, last - first + 1);
}

std::string DeclaredValue(const std::string& text) {
  std::string value = Trimmed(text);
  return value.empty() ? std::string(VersionInfo::NA) : value;
}

void ReplaceAll(std::string& text, const std::string& placeholder, const std::optional<std::string>& value) {
  const std::string replacement = value.value_or("");
  // The search goes on behind the inserted text, so a value that contains its own placeholder is
  // not expanded again and the loop ends.
  for (std::size_t at = text.find(placeholder); at != std::string::npos;
       at = text.find(placeholder, at + replacement.size())) {
    text.replace(at, placeholder.size(), replacement);
  }
}

}  // namespace

VersionInfo VersionInfo::Declared(std::string version, std::string revision, std::string branch,
                                  std::string build) {
  return {DeclaredValue(version), DeclaredValue(revision), DeclaredValue(branch), DeclaredValue(build)};
}

const VersionInfo& VersionInfo::Sdk() {
  // Built at the first call and kept until the program ends, so the returned reference stays
  // valid.
  static const VersionInfo version = Declared("1.5.0.2285", "1.5.0-2285-g212e7a0", "develop", "473");
  return version;
}

std::string VersionInfo::ToString() const {
  return revision.value_or("") + " " + branch.value_or("") + ".b" + build.value_or("");
}

std::string VersionInfo::ToString(std::string format) const {
  ReplaceAll(format, "{version}", version);
  ReplaceAll(format, "{revision}", revision);
  ReplaceAll(format, "{branch}", branch);
  ReplaceAll(format, "{build}", build);
  return format;
}

bool VersionUtils::Equal(const VersionInfo& a, const VersionInfo& b) {
  return a.version == b.version && a.revision == b.revision && a.branch == b.branch && a.build == b.build;
}

std::optional<std::string> VersionUtils::Check(const VersionInfo& wrapperVersion,
                                               const VersionInfo& nativeVersion) {
  std::string error;
  auto compare = [&](const char* title, const std::optional<std::string>& wrapper,
                     const std::optional<std::string>& native) {
    // Absent equals absent, but absent against empty text is reported, although both print as
    // nothing.
    if (wrapper == native) return;
    if (!error.empty()) error += "\n";
    error += std::string("Version mismatch: wrapper ") + title + " is " + wrapper.value_or("") +
             " but native " + title + " is " + native.value_or("");
  };
  compare("revision", wrapperVersion.revision, nativeVersion.revision);
  compare("branch", wrapperVersion.branch, nativeVersion.branch);
  compare("build", wrapperVersion.build, nativeVersion.build);
  compare("version", wrapperVersion.version, nativeVersion.version);
  if (error.empty()) return std::nullopt;
  return error;
}

}  // namespace ostrel
