/*
 * Tells an asset's kind from its path alone: the extension is cut out as a view of the path,
 * lowered in a copy and looked up in a fixed table. No file is opened.
 */
#include "platform/assets/asset_kind.h"

#include <algorithm>
#include <array>
#include <string>
#include <utility>

namespace orvik::platform {
namespace {

// Names are lower case and include the dot, because the lookup lowers the path's extension before
// comparing.
constexpr std::array<std::pair<std::string_view, AssetKind>, 18> kKinds{{
    {".txt", AssetKind::Text},
    {".json", AssetKind::Text},
    {".csv", AssetKind::Text},
    {".bytes", AssetKind::Text},
    {".png", AssetKind::Texture},
    {".jpg", AssetKind::Texture},
    {".jpeg", AssetKind::Texture},
    {".webp", AssetKind::Texture},
    {".xml", AssetKind::Template},
    {".ogg", AssetKind::Audio},
    {".wav", AssetKind::Audio},
    {".mp3", AssetKind::Audio},
    {".ttf", AssetKind::Font},
    {".otf", AssetKind::Font},
    {".ttc", AssetKind::Font},
    {".bin", AssetKind::Data},
    {".dat", AssetKind::Data},
    {".svg", AssetKind::Texture},
}};

}  // namespace

std::string_view ExtensionOf(std::string_view path) {
  std::size_t slash = path.find_last_of('/');
  std::size_t dot = path.find_last_of('.');
  // A dot before the last slash belongs to a folder: in "a.b/c" the dot is at 1 and the slash at
  // 3, so there is no extension.
  if (dot == std::string_view::npos || (slash != std::string_view::npos && dot < slash)) return {};
  return path.substr(dot);
}

AssetKind AssetKindOf(std::string_view path) {
  std::string extension(ExtensionOf(path));
  std::ranges::transform(extension, extension.begin(),
                         [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; });
  for (const auto& [name, kind] : kKinds) {
    if (name == extension) return kind;
  }
  return AssetKind::Unknown;
}

}  // namespace orvik::platform
