#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "backend_sdk/core/task.h"
#include "platform/image/image.h"

namespace ostrel {

using Texture = std::shared_ptr<orvik::platform::Image>;

// Reads a picture file in the background and decodes it on the main thread into a task's result.
struct TextureLoader {
  static constexpr std::uintmax_t MaxFileBytes = 1000000000;
  static constexpr int Attempts = 3;
  static constexpr int RetryPauseMilliseconds = 500;

  // A missing file fails the task at once; a file that cannot be read or does not decode fails it on
  // the main thread. `quiet` keeps read failures out of the log.
  static void LoadFile(const std::string& filePath, std::shared_ptr<TaskBaseOf<Texture>> task, bool quiet);
};

// Resamples one picture into another of a different size, bilinearly, on up to four workers.
struct TextureScale {
  static constexpr int MaxWorkers = 4;

  // Resamples `src` into `dst`, which already has the target size; the work is done when it returns.
  // With `opaqueDestination`, each texel is composited over white by its own alpha.
  static void Bilinear(const orvik::platform::Image& src, orvik::platform::Image& dst,
                       bool opaqueDestination = false);
  // The destination rows each worker computes, [start, end), for `height` rows on `processors`.
  static std::vector<std::pair<int, int>> WorkerRows(int height, int processors);
};

}  // namespace ostrel
