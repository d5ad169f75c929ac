#pragma once

#include <cstdlib>
#include <string>

#include <gtest/gtest.h>

#include "platform/image/image.h"

namespace orvik::platform::testing {

// Saves a rendered picture into $ORVIK_SAVE_RENDERS when it is set, for looking at by eye.
inline void SaveForViewing(const Image& image, const std::string& name) {
  const char* folder = std::getenv("ORVIK_SAVE_RENDERS");
  if (folder && *folder) EXPECT_TRUE(image.SavePng(std::string(folder) + "/" + name + ".png"));
}

// How many pixels of the rectangle differ from `background` by more than `tolerance` in any channel.
inline int CountInk(const Image& image, PixelRect area, Rgba8 background, int tolerance = 24) {
  int count = 0;
  for (int y = area.y; y < area.Bottom(); ++y) {
    for (int x = area.x; x < area.Right(); ++x) {
      Rgba8 p = image.At(x, y);
      if (std::abs(p.r - background.r) > tolerance || std::abs(p.g - background.g) > tolerance ||
          std::abs(p.b - background.b) > tolerance)
        ++count;
    }
  }
  return count;
}

}  // namespace orvik::platform::testing
