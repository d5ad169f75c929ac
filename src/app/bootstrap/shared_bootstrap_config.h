#pragma once

#include <cstdint>
#include <optional>

namespace orvik::app {

// Start-up values that the shell's steps share across the bootstrap. The folder of the downloaded
// content is `ServerFilesPath` of the content download.
struct SharedBootstrapConfig {
  // The developer panel's account group, chosen in preference to the selected one; none at start.
  static inline std::optional<std::int32_t> AccountGIdOverride;
};

}  // namespace orvik::app
