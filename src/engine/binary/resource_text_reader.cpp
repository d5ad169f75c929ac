/*
 * Turns a packaged text resource into an in-memory stream. TryOpenFile does the work and stays
 * silent on failure; OpenFile adds the log line and still returns null, so callers of either must
 * check.
 */
#include "engine/binary/resource_text_reader.h"

#include <sstream>

#include "platform/assets/packaged_resources.h"
#include "platform/system/log.h"

namespace orvik::engine {

std::unique_ptr<std::istream> PlinthResourceReader::TryOpenFile(std::string_view filename) {
  if (!platform::PackagedResources::Exists(filename)) return nullptr;
  // Files of unknown kind are let through as text; those recognised as another kind, such as
  // images, are refused before loading.
  if (platform::AssetKindOf(filename) != platform::AssetKind::Text &&
      platform::AssetKindOf(filename) != platform::AssetKind::Unknown)
    return nullptr;
  platform::Outcome<std::string> text = platform::PackagedResources::LoadText(filename);
  if (!text) return nullptr;
  return std::make_unique<std::istringstream>(std::move(*text));
}

std::unique_ptr<std::istream> PlinthResourceReader::OpenFile(std::string_view filename) {
  std::unique_ptr<std::istream> stream = TryOpenFile(filename);
  if (!stream) platform::LogError("Text Asset didn't load properly! " + std::string(filename));
  return stream;
}

}  // namespace orvik::engine
