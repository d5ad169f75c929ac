#pragma once

#include <cstdint>
#include <string_view>

namespace orvik::platform {

// What an asset is, told by its file extension.
enum class AssetKind : std::uint8_t { Unknown, Text, Texture, Template, Audio, Font, Data };

// Text: .txt .json .csv .bytes; Texture: .png .jpg .jpeg .webp; Template: .xml; Audio: .ogg .wav .mp3;
// Font: .ttf .otf .ttc; Texture also .svg; Data: .bin .dat; anything else Unknown. Letter case is ignored.
AssetKind AssetKindOf(std::string_view path);
// The extension with its dot, as written; empty when there is none.
std::string_view ExtensionOf(std::string_view path);

}  // namespace orvik::platform
