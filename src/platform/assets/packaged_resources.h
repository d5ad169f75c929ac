#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "platform/assets/asset_kind.h"
#include "platform/system/outcome.h"

namespace orvik::platform {

// The files that ship with the game, under its content folder, loaded by path relative to it
// ("Data/DeviceDatabase.csv"). A path may leave out its extension when one file of that name exists.
// Paths never leave the content folder: absolute paths and ".." are refused.
class PackagedResources {
 public:
  // The content folder: $ORVIK_CONTENT_DIR when set; else "share/gloomdelver/content" beside the
  // program's folder when it exists (an installed game); else "content" beside the program (a build
  // folder, where the build links the checkout's); else "content" in $ORVIK_SOURCE_DIR or in the
  // working folder (a checkout).
  static std::filesystem::path Root();
  static void SetRoot(std::filesystem::path root);

  // The file a path names, or why there is none.
  static Outcome<std::filesystem::path> Resolve(std::string_view path);
  static bool Exists(std::string_view path) { return Resolve(path).Ok(); }
  static Outcome<Bytes> Load(std::string_view path);
  static Outcome<std::string> LoadText(std::string_view path);
  // Paths of the files of one kind under a folder of the content, sorted; "" is the whole content.
  static std::vector<std::string> List(std::string_view folder, AssetKind kind);
};

}  // namespace orvik::platform
