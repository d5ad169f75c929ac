#pragma once

#include <filesystem>
#include <memory>
#include <string>

namespace orvik::generic {
class IClock;
}
namespace orvik::local_server {
class LocalServer;
}

namespace orvik::app::testing {

// The local server outside the game, serving the packed content of the build folder (or `content`),
// so that a test can stop it, start it again or keep it past the game; with `rubbish`, requests to
// that path (a pattern, after a method and a space, POST when none is given) are answered with text
// that is not JSON. Port 0 takes a free one.
std::unique_ptr<local_server::LocalServer> MakeServer(const std::filesystem::path& data, int port,
                                                      const generic::IClock* clock, std::string rubbish = {},
                                                      std::filesystem::path content = {});

}  // namespace orvik::app::testing
