#pragma once

#include <sys/types.h>
#include <filesystem>

#include "platform/system/outcome.h"

namespace orvik::platform {

// Replaces a file as one step: the bytes go to a temporary file beside it, which is synced to disk and
// then renamed over the old file, and the folder is synced too. A crash or a kill at any moment leaves
// either the old file or the new one, never a mix; a leftover temporary file is harmless and is named
// "<name>.tmp-<pid>-<n>". Missing parent folders are created. The new file gets `mode` narrowed by
// the process umask, from the moment it exists, so a private file is never readable by others.
Status WriteFileAtomically(const std::filesystem::path& path, ByteView bytes, mode_t mode = 0644);
inline Status WriteFileAtomically(const std::filesystem::path& path, std::string_view text,
                                  mode_t mode = 0644) {
  return WriteFileAtomically(path, AsBytes(text), mode);
}

// Reads a whole file; at most `maxBytes`, or an error when it is larger.
Outcome<Bytes> ReadWholeFile(const std::filesystem::path& path, std::uint64_t maxBytes = 1ull << 31);
Outcome<std::string> ReadTextFile(const std::filesystem::path& path, std::uint64_t maxBytes = 1ull << 31);

// Creates a folder and its parents; an error names the folder.
Status CreateFolders(const std::filesystem::path& folder);

}  // namespace orvik::platform
