#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "generic/json/json.h"

namespace orvik::local_server {
struct ServerResponse;
}

namespace orvik::local_server::game {

// The content that the content server lists: every file the packing step wrote except the bundles
// and half-written files, each named with its version ("name?v=<md5>"), the digest of them all and
// the newest file's time.
struct ContentList {
  generic::Json entries = generic::Json::MakeObject();
  std::string digest;
  std::int64_t newest = 0;  // Unix seconds
};

// The folder's list as it is now, shared and never changed once made. It is made once and again only
// after the kernel told of a change in one of the folder's folders (a file written, renamed or removed),
// and its files are read again only when a name, a size or a time has changed, so that content
// published while the server runs shows in its next reply while a reply costs no look at the files.
std::shared_ptr<const ContentList> CurrentContent(const std::filesystem::path& root);
// The same list, copied.
ContentList ListContent(const std::filesystem::path& root);

// Says in a reply which content is in force: its digest and its time.
void AddContentHeaders(ServerResponse& response, const ContentList& content);

// The file that a relative address names inside `root`, or none when the address could leave it:
// a parent step, an absolute path, a backslash, a control character, or a link that points outside.
std::optional<std::filesystem::path> ContentPath(const std::filesystem::path& root,
                                                 std::string_view relative);

}  // namespace orvik::local_server::game
