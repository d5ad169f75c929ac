/*
 * Loads a picture file into a task and resamples pictures on the CPU. LoadFile checks on the
 * calling thread that the file exists, reads it on the shared worker pool, then posts the outcome
 * to the message queue, where the picture is decoded and the task finished; read failures travel
 * as text in ReadOutcome. Bilinear is independent of that path and blocks its caller: it converts
 * the source to floats, fills a float buffer row by row, and writes the destination only after the
 * workers have joined.
 */
#include "backend_sdk/core/texture_loader.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <semaphore>
#include <thread>

#include "backend_sdk/core/log.h"
#include "backend_sdk/core/message_queue.h"
#include "platform/system/worker_pool.h"

namespace ostrel {

namespace platform = orvik::platform;

namespace {

// What one background read gave: the bytes, or the text the task fails with.
struct ReadOutcome {
  platform::Bytes bytes;
  // Empty means success; LoadFile tests this and not the bytes, which may be empty for an empty
  // file.
  std::string error;
};

// One attempt; throws std::ios_base::failure for what may pass on a retry, std::runtime_error otherwise.
platform::Bytes ReadOnce(const std::string& path) {
  std::ifstream file(path, std::ios::binary);
  if (!file) throw std::ios_base::failure("The file cannot be opened");
  std::error_code ec;
  std::uintmax_t length = std::filesystem::file_size(path, ec);
  if (ec) throw std::ios_base::failure(ec.message());
  // Tested before the buffer is allocated; a file of exactly MaxFileBytes passes.
  if (length > TextureLoader::MaxFileBytes) {
    throw std::runtime_error("[TextureLoader] Too large file " + path +
                             " to read : " + std::to_string(length));
  }
  platform::Bytes bytes(static_cast<std::size_t>(length));
  if (length > 0 && !file.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(length))) {
    throw std::ios_base::failure("The file could not be read whole");
  }
  return bytes;
}

// The std::ios_base::failure handler must stay first, because that type derives from
// std::exception and the general handler would end the loop on the first attempt.
ReadOutcome Read(const std::string& path) {
  ReadOutcome outcome;
  for (int attempt = 1;; ++attempt) {
    try {
      outcome.bytes = ReadOnce(path);
      return outcome;
    } catch (const std::ios_base::failure& e) {
      // The pause also follows the last attempt, so three failures hold the pool thread for 1500
      // ms before the error is returned.
      std::this_thread::sleep_for(std::chrono::milliseconds(TextureLoader::RetryPauseMilliseconds));
      if (attempt < TextureLoader::Attempts) continue;
      outcome.error = "[TextureLoader] Can not load file from " + path + " : " + e.what();
      return outcome;
    } catch (const std::exception& e) {
      outcome.error = "[TextureLoader] Can not load file from " + path + " : " + e.what();
      return outcome;
    }
  }
}

// One slot is held per Bilinear call, not per worker thread, so up to four calls compute at once,
// each with up to four workers.
std::counting_semaphore<TextureScale::MaxWorkers>& ThreadLimit() {
  static std::counting_semaphore<TextureScale::MaxWorkers> limit(TextureScale::MaxWorkers);
  return limit;
}

struct Texel {
  float r, g, b, a;
};

Texel Lerp(const Texel& a, const Texel& b, float t) {
  return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

// Rounds to the nearest byte, so 0.5 becomes 127.5 and then 128; the clamp keeps out-of-range
// channels from wrapping.
std::uint8_t ToByte(float channel) {
  return static_cast<std::uint8_t>(std::lround(std::clamp(channel, 0.0f, 1.0f) * 255.0f));
}

}  // namespace

void TextureLoader::LoadFile(const std::string& filePath, std::shared_ptr<TaskBaseOf<Texture>> task,
                             bool quiet) {
  if (!std::filesystem::exists(filePath)) {
    task->FinishUnsuccessfully("[TextureLoader] File " + filePath + " is not found");
    return;
  }
  platform::WorkerPool::Shared().Post([filePath, task, quiet] {
    // Shared, so that copying the posted closure does not copy the bytes of the picture.
    auto outcome = std::make_shared<ReadOutcome>(Read(filePath));
    MessageQueue::Instance().PostAction([filePath, task, quiet, outcome] {
      if (!outcome->error.empty()) {
        if (!quiet) Log::Error(outcome->error);
        task->FinishUnsuccessfully(outcome->error);
        return;
      }
      // Bytes that are no picture are a failure, not an empty picture.
      auto image = platform::Image::Decode(outcome->bytes, filePath);
      if (!image) {
        std::string error =
            "[TextureLoader] Can not load texture from " + filePath + " : " + image.ErrorText();
        Log::Error(error);
        task->FinishUnsuccessfully(error);
        return;
      }
      Log::Debug("[TextureLoader] Loading avatar " + filePath + " from cache succeded");
      task->FinishSuccessfully(std::make_shared<platform::Image>(std::move(*image)));
    });
  });
}

std::vector<std::pair<int, int>> TextureScale::WorkerRows(int height, int processors) {
  if (std::min(processors, height) < 2) return {{0, height}};
  int workers = std::min({processors, height, MaxWorkers});
  // Ten rows on eight processors give four workers and a share of 2: [0, 2), [2, 4), [4, 6) and
  // [6, 10), the last taking the remainder.
  int share = height / workers;
  std::vector<std::pair<int, int>> rows;
  for (int k = 0; k < workers; ++k) rows.emplace_back(k * share, k == workers - 1 ? height : (k + 1) * share);
  return rows;
}

void TextureScale::Bilinear(const platform::Image& src, platform::Image& dst, bool opaqueDestination) {
  const int w = src.Width();
  const int h = src.Height();
  const int w2 = dst.Width();
  const int h2 = dst.Height();
  if (w == w2 && h == h2) {
    dst = src;
    return;
  }
  // With an empty side there is nothing to sample, and the destination keeps its content.
  if (w == 0 || h == 0 || w2 == 0 || h2 == 0) return;
  std::vector<Texel> texColors(static_cast<std::size_t>(w) * h);
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      platform::Rgba8 c = src.At(x, y);
      texColors[static_cast<std::size_t>(y) * w + x] = {c.r / 255.0f, c.g / 255.0f, c.b / 255.0f,
                                                        c.a / 255.0f};
    }
  }
  // A source of one texel in a direction has nothing to interpolate with there: its ratio is 0 and the
  // neighbour read falls back to the same texel.
  const float ratioX = w > 1 ? 1.0f / (static_cast<float>(w2) / static_cast<float>(w - 1)) : 0.0f;
  const float ratioY = h > 1 ? 1.0f / (static_cast<float>(h2) / static_cast<float>(h - 1)) : 0.0f;
  std::vector<Texel> newColors(static_cast<std::size_t>(w2) * h2);
  auto texel = [&](int x, int y) {
    return texColors[static_cast<std::size_t>(std::min(y, h - 1)) * w + std::min(x, w - 1)];
  };
  auto rows = [&](int start, int end) {
    for (int y = start; y < end; ++y) {
      // For 3 source and 4 destination rows ratioY is 2 / 4 = 0.5, so row 3 maps to 1.5: floor 1,
      // weight 0.5, an even blend of source rows 1 and 2.
      int yFloor = static_cast<int>(std::floor(static_cast<float>(y) * ratioY));
      float yLerp = static_cast<float>(y) * ratioY - static_cast<float>(yFloor);
      for (int x = 0; x < w2; ++x) {
        int xFloor = static_cast<int>(std::floor(static_cast<float>(x) * ratioX));
        float xLerp = static_cast<float>(x) * ratioX - static_cast<float>(xFloor);
        Texel top = Lerp(texel(xFloor, yFloor), texel(xFloor + 1, yFloor), xLerp);
        Texel bottom = Lerp(texel(xFloor, yFloor + 1), texel(xFloor + 1, yFloor + 1), xLerp);
        Texel c = Lerp(top, bottom, yLerp);
        if (opaqueDestination) {
          float a = std::clamp(c.a, 0.0f, 1.0f);
          // Blends from white by alpha: a black texel with alpha 0.5 gets colour channels of 1 +
          // (0 - 1) * 0.5 = 0.5.
          c = {1 + (c.r - 1) * a, 1 + (c.g - 1) * a, 1 + (c.b - 1) * a, 1 + (c.a - 1) * a};
        }
        // Workers own disjoint rows, so these writes need no lock.
        newColors[static_cast<std::size_t>(y) * w2 + x] = c;
      }
    }
  };
  ThreadLimit().acquire();
  try {
    auto ranges = WorkerRows(h2, static_cast<int>(std::max(1u, std::thread::hardware_concurrency())));
    if (ranges.size() == 1) {
      rows(0, h2);
    } else {
      std::vector<std::thread> workers;
      for (auto [start, end] : ranges) workers.emplace_back(rows, start, end);
      for (auto& worker : workers) worker.join();
    }
  } catch (...) {
    // Without this an exception would keep the slot, and once all four were lost every later call
    // would block in acquire.
    ThreadLimit().release();
    throw;
  }
  ThreadLimit().release();
  for (int y = 0; y < h2; ++y) {
    for (int x = 0; x < w2; ++x) {
      const Texel& c = newColors[static_cast<std::size_t>(y) * w2 + x];
      dst.Set(x, y, {ToByte(c.r), ToByte(c.g), ToByte(c.b), ToByte(c.a)});
    }
  }
}

}  // namespace ostrel
