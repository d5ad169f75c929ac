/*
 * Keeps one process-wide copy of the settings, which Resolve must fill before Instance is called,
 * and adds small helpers for the locale, JSON objects and chip names.
 */
#include "engine/app/project_settings.h"

#include <locale>
#include <memory>
#include <stdexcept>

#include "engine/text/invariant_case.h"

namespace orvik::engine {
namespace {

std::unique_ptr<ProjectRuntimeSettings>& Resolved() {
  static std::unique_ptr<ProjectRuntimeSettings> settings;
  return settings;
}

}  // namespace

// Stores a copy, so later changes to this object don't show in Instance. A second call replaces
// the first copy, which ends the life of references taken from it.
void ProjectRuntimeSettings::Resolve() const { Resolved() = std::make_unique<ProjectRuntimeSettings>(*this); }

const ProjectRuntimeSettings& ProjectRuntimeSettings::Instance() {
  if (!Resolved()) throw std::logic_error("[ProjectRuntimeSettings] Settings not resolved");
  return *Resolved();
}

namespace project_utils {
void SetStaticParams() { std::locale::global(std::locale::classic()); }
}  // namespace project_utils

std::optional<generic::Json> TextAssetDictionary(std::string_view text) {
  try {
    generic::Json value = generic::ParseJson(text);
    if (value.IsObject()) return value;
  } catch (const std::exception&) {
  }
  return std::nullopt;
}

std::string GetPossibleSoc(std::optional<std::string> soc, std::optional<std::string> hardware,
                           std::optional<std::string> board) {
  if (soc && !soc->empty()) return ToLowerInvariant(*soc);
  // With no model, hardware "QCOM" is passed over and board "Abc1" gives "abc1"; any other
  // non-empty hardware name wins over the board.
  if (hardware && !hardware->empty() && ToLowerInvariant(*hardware) != "qcom")
    return ToLowerInvariant(*hardware);
  return board ? ToLowerInvariant(*board) : std::string();
}

}  // namespace orvik::engine
