#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/render/color.h"
#include "platform/render/geometry.h"
#include "platform/system/outcome.h"

namespace orvik::platform {

// Pixels in memory: RGBA, 8 bits a channel, straight alpha, top row first.
class Image {
 public:
  Image() = default;
  Image(int width, int height, Rgba8 fill = {0, 0, 0, 0});

  // Reads a PNG or JPEG file; a missing or broken file gives an error naming it.
  static Outcome<Image> Load(const std::filesystem::path& path);
  // Decodes PNG or JPEG bytes; `name` is the file named in the error.
  static Outcome<Image> Decode(ByteView bytes, const std::string& name);
  // The width and height that a PNG file's header gives, read without decoding it.
  static Outcome<PixelRect> ReadPngSize(const std::filesystem::path& path);

  // The image as a PNG file's bytes.
  Bytes EncodePng() const;
  // Writes a PNG atomically: a kill leaves the old file or the new one.
  Status SavePng(const std::filesystem::path& path) const;

  int Width() const { return _width; }
  int Height() const { return _height; }
  bool Empty() const { return _width == 0 || _height == 0; }
  uint8_t* Data() { return _pixels.data(); }
  const uint8_t* Data() const { return _pixels.data(); }
  Rgba8 At(int x, int y) const;
  void Set(int x, int y, Rgba8 c);

  // Copies `source` with its top left corner at (x, y), clipped to this image.
  void Blit(const Image& source, int x, int y);
  Image Crop(const PixelRect& rect) const;
  // Resized with a box filter when shrinking and bilinear when growing.
  Image Resized(int width, int height) const;
  void FlipVertically();

 private:
  int _width = 0;
  int _height = 0;
  std::vector<uint8_t> _pixels;
};

}  // namespace orvik::platform
