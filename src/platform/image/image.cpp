/*
 * Moves pixel buffers between files, memory and one another. Loading reads the whole file, has
 * SDL_image decode it and copies the result into tightly packed rows, so a pixel's bytes start at
 * (y * width + x) * 4 everywhere here. Saving lays out the PNG chunks by hand around zlib's output
 * and hands the finished bytes to the atomic writer. Load and save failures come back as errors
 * naming the image, while At and Set accept coordinates outside it, which Crop relies on.
 */
#include "platform/image/image.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>
#include <zlib.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <fstream>
#include <memory>

#include "platform/storage/atomic_file.h"

namespace orvik::platform {
namespace {

// Lets unique_ptr release surfaces through SDL, on early error returns as well.
struct SurfaceDeleter {
  void operator()(SDL_Surface* s) const { SDL_FreeSurface(s); }
};
using SurfacePtr = std::unique_ptr<SDL_Surface, SurfaceDeleter>;

// Copies a decoded surface of whatever pixel format into an Image. The caller keeps ownership of
// `loaded`; only the converted copy is freed here.
Outcome<Image> FromSurface(SDL_Surface* loaded, const std::string& name) {
  // SDL names packed formats from the highest byte of a 32-bit value down, so on a little-endian
  // machine ABGR8888 lies in memory as R, G, B, A, the order Image stores.
  SurfacePtr converted(SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ABGR8888, 0));
  if (!converted) return Error{"Can't convert image '" + name + "': " + SDL_GetError()};
  Image image(converted->w, converted->h);
  SDL_LockSurface(converted.get());
  for (int y = 0; y < converted->h; ++y) {
    // A surface row can be padded, so its pitch may exceed width * 4. Rows are copied singly, each
    // side stepping by its own stride.
    std::memcpy(image.Data() + static_cast<size_t>(y) * converted->w * 4,
                static_cast<const uint8_t*>(converted->pixels) + static_cast<size_t>(y) * converted->pitch,
                static_cast<size_t>(converted->w) * 4);
  }
  SDL_UnlockSurface(converted.get());
  return image;
}

// PNG stores its integers highest byte first: 258 is appended as 0, 0, 1, 2.
void PutBigEndian(Bytes& out, uint32_t value) {
  for (int shift = 24; shift >= 0; shift -= 8) out.push_back(static_cast<uint8_t>(value >> shift));
}

// Appends one PNG chunk: data length, four-letter type, data, CRC. The length counts the data
// alone, whereas the CRC covers type and data, hence the remembered offset of the type.
void PutChunk(Bytes& out, const char* type, const Bytes& data) {
  PutBigEndian(out, static_cast<uint32_t>(data.size()));
  size_t typeAt = out.size();
  out.insert(out.end(), type, type + 4);
  out.insert(out.end(), data.begin(), data.end());
  uLong crc = crc32(0, out.data() + typeAt, static_cast<uInt>(out.size() - typeAt));
  PutBigEndian(out, static_cast<uint32_t>(crc));
}

// The static's initialiser runs once however often this is called, and concurrent first callers
// wait for it to finish.
void InitImageLibrary() {
  static const bool initialised = [] {
    IMG_Init(IMG_INIT_PNG | IMG_INIT_JPG);
    return true;
  }();
  (void)initialised;
}

}  // namespace

// Atlas pages are many megabytes: the fill is one assign where every byte is the same (transparent
// black, opaque white), and otherwise one pixel copied over twice the filled part at each step.
Image::Image(int width, int height, Rgba8 fill) : _width(std::max(0, width)), _height(std::max(0, height)) {
  const size_t bytes = static_cast<size_t>(_width) * _height * 4;
  // Alpha takes part in the test, so opaque black (0, 0, 0, 255) goes the slower way below.
  if (fill.r == fill.g && fill.g == fill.b && fill.b == fill.a) {
    _pixels.assign(bytes, fill.r);
    return;
  }
  _pixels.resize(bytes);
  if (bytes == 0) return;
  uint8_t* data = _pixels.data();
  const uint8_t pixel[4] = {fill.r, fill.g, fill.b, fill.a};
  std::memcpy(data, pixel, sizeof pixel);
  // `filled` doubles, and each copy is no longer than the part already filled, so source and
  // target never overlap. For three pixels, 12 bytes: 4 are set, 4 copied, then min(8, 4) = 4
  // more.
  for (size_t filled = sizeof pixel; filled < bytes; filled *= 2)
    std::memcpy(data + filled, data, std::min(filled, bytes - filled));
}

Outcome<Image> Image::Load(const std::filesystem::path& path) {
  constexpr uint64_t kMaxImageBytes = 256ull << 20;
  Outcome<Bytes> bytes = ReadWholeFile(path, kMaxImageBytes);
  if (!bytes) return Error{"Can't open image '" + path.string() + "': " + bytes.ErrorText()};
  return Decode(*bytes, path.string());
}

Outcome<PixelRect> Image::ReadPngSize(const std::filesystem::path& path) {
  std::ifstream file(path, std::ios::binary);
  if (!file) return Error{"Can't open image '" + path.string() + "'"};
  // 24 bytes reach just to the end of the height: signature 8, chunk length 4, type 4, width 4,
  // height 4.
  std::array<uint8_t, 24> b{};
  file.read(reinterpret_cast<char*>(b.data()), static_cast<std::streamsize>(b.size()));
  static constexpr uint8_t kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  if (file.gcount() < 24 || !std::equal(std::begin(kSignature), std::end(kSignature), b.begin()) ||
      std::memcmp(b.data() + 12, "IHDR", 4) != 0)
    return Error{"Can't read image '" + path.string() + "': not a PNG"};
  auto side = [&](size_t at) {
    return static_cast<int>(uint32_t{b[at]} << 24 | uint32_t{b[at + 1]} << 16 | uint32_t{b[at + 2]} << 8 |
                            b[at + 3]);
  };
  int width = side(16), height = side(20);
  // A side with its top bit set turns negative in the cast to int, so the lower bound rejects it
  // along with zero.
  if (width <= 0 || height <= 0 || width > 16384 || height > 16384)
    return Error{"Can't read image '" + path.string() + "': " + std::to_string(width) + " x " +
                 std::to_string(height) + " pixels"};
  return PixelRect{0, 0, width, height};
}

Outcome<Image> Image::Decode(ByteView bytes, const std::string& name) {
  InitImageLibrary();
  if (bytes.empty()) return Error{"Can't read image '" + name + "': the file is empty"};
  // A PNG says its size up front: refuse a huge one before anything is allocated for it.
  constexpr uint32_t kMaxSide = 16384;
  // This only picks out data whose header is worth checking and doesn't validate it. Everything
  // else, JPEG included, goes straight to SDL_image, which decides whether it can be read.
  if (bytes.size() >= 24 && bytes[0] == 0x89 && bytes[1] == 'P' && bytes[12] == 'I' && bytes[13] == 'H') {
    auto side = [&](size_t at) {
      return uint32_t{bytes[at]} << 24 | uint32_t{bytes[at + 1]} << 16 | uint32_t{bytes[at + 2]} << 8 |
             bytes[at + 3];
    };
    if (side(16) > kMaxSide || side(20) > kMaxSide) {
      return Error{"Can't read image '" + name + "': " + std::to_string(side(16)) + " x " +
                   std::to_string(side(20)) + " pixels is larger than " + std::to_string(kMaxSide) +
                   " a side"};
    }
  }
  // The stream reads `bytes` in place, without a copy, so the view must stay valid until decoding
  // ends. The 1 passed below makes IMG_Load_RW close the stream, on failure too.
  SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
  SurfacePtr surface(IMG_Load_RW(rw, 1));
  if (!surface) return Error{"Can't read image '" + name + "': " + IMG_GetError()};
  return FromSurface(surface.get(), name);
}

// Builds the file in memory as signature, IHDR, a single IDAT and IEND. The pixels are already
// RGBA with the top row first, as PNG wants them, so no reordering is needed.
Bytes Image::EncodePng() const {
  Bytes png{0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  Bytes header;
  PutBigEndian(header, static_cast<uint32_t>(_width));
  PutBigEndian(header, static_cast<uint32_t>(_height));
  header.insert(header.end(), {8, 6, 0, 0, 0});  // 8 bits, RGBA, deflate, no filter method, no interlace
  PutChunk(png, "IHDR", header);
  // Each row starts with its filter type; "up" (2) packs screenshots well and costs nothing to apply.
  size_t stride = static_cast<size_t>(_width) * 4;
  Bytes raw;
  raw.reserve((stride + 1) * static_cast<size_t>(_height));
  for (int y = 0; y < _height; ++y) {
    const uint8_t* row = _pixels.data() + static_cast<size_t>(y) * stride;
    // The first row has nothing above it and is stored unfiltered (type 0). Later rows store the
    // difference modulo 256: 10 under 12 becomes 254, and a decoder adding 12 wraps back to 10.
    const uint8_t* above = y == 0 ? nullptr : row - stride;
    raw.push_back(above ? 2 : 0);
    for (size_t i = 0; i < stride; ++i)
      raw.push_back(above ? static_cast<uint8_t>(row[i] - above[i]) : row[i]);
  }
  // compress2 takes the buffer's capacity in packedSize and leaves the actual length there, so the
  // worst-case buffer is trimmed afterwards.
  uLongf packedSize = compressBound(static_cast<uLong>(raw.size()));
  Bytes packed(packedSize);
  compress2(packed.data(), &packedSize, raw.data(), static_cast<uLong>(raw.size()), 6);
  packed.resize(packedSize);
  PutChunk(png, "IDAT", packed);
  PutChunk(png, "IEND", {});
  return png;
}

Status Image::SavePng(const std::filesystem::path& path) const {
  // PNG doesn't allow a zero width or height, so an empty image is refused before anything is
  // written.
  if (Empty()) return Error{"Can't save image '" + path.string() + "': it has no pixels"};
  Status written = WriteFileAtomically(path, EncodePng());
  if (!written) return Error{"Can't save image '" + path.string() + "': " + written.ErrorText()};
  return written;
}

Rgba8 Image::At(int x, int y) const {
  if (x < 0 || y < 0 || x >= _width || y >= _height) return {0, 0, 0, 0};
  const uint8_t* p = &_pixels[(static_cast<size_t>(y) * _width + x) * 4];
  return {p[0], p[1], p[2], p[3]};
}

void Image::Set(int x, int y, Rgba8 c) {
  if (x < 0 || y < 0 || x >= _width || y >= _height) return;
  uint8_t* p = &_pixels[(static_cast<size_t>(y) * _width + x) * 4];
  p[0] = c.r;
  p[1] = c.g;
  p[2] = c.b;
  p[3] = c.a;
}

// Replaces pixels outright, alpha included, with no blending.
void Image::Blit(const Image& source, int x, int y) {
  // The clipped range is in this image's coordinates; subtracting x and y gives the source
  // position. At x = -3 the copy starts at column 0 here and column 3 of the source. If nothing
  // overlaps vertically, the row loop simply doesn't run.
  int x0 = std::max(0, x), y0 = std::max(0, y);
  int x1 = std::min(_width, x + source._width), y1 = std::min(_height, y + source._height);
  if (x0 >= x1) return;
  for (int row = y0; row < y1; ++row) {
    std::memcpy(&_pixels[(static_cast<size_t>(row) * _width + x0) * 4],
                &source._pixels[(static_cast<size_t>(row - y) * source._width + (x0 - x)) * 4],
                static_cast<size_t>(x1 - x0) * 4);
  }
}

// The result has the size asked for even where `rect` reaches past the image: At gives transparent
// black there.
Image Image::Crop(const PixelRect& rect) const {
  Image out(rect.width, rect.height);
  for (int row = 0; row < out._height; ++row) {
    for (int col = 0; col < out._width; ++col) out.Set(col, row, At(rect.x + col, rect.y + row));
  }
  return out;
}

Image Image::Resized(int width, int height) const {
  Image out(width, height);
  if (Empty() || out.Empty()) return out;
  // Source pixels per output pixel: above 1 the axis shrinks. If either axis shrinks, the box
  // filter serves both.
  float sx = static_cast<float>(_width) / width, sy = static_cast<float>(_height) / height;
  // Read through a plain pointer: the checked vector's element access in each tap of the filter was most
  // of a debug build's time in this function.
  const uint8_t* pixels = _pixels.data();
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      float acc[4] = {0, 0, 0, 0};
      float weight = 0;
      if (sx > 1 || sy > 1) {
        // Box filter over the source pixels this one covers, weighting colour by alpha.
        int ax = static_cast<int>(x * sx), bx = std::max(ax + 1, static_cast<int>(std::ceil((x + 1) * sx)));
        // A source pixel covered only in part counts in full. From 3 rows to 2, sy is 1.5: output
        // row 0 takes rows 0 and 1, output row 1 takes rows 1 and 2. The max with ay + 1 keeps at
        // least one row when this axis grows.
        int ay = static_cast<int>(y * sy), by = std::max(ay + 1, static_cast<int>(std::ceil((y + 1) * sy)));
        const int rows = std::min(by, _height), columns = std::min(bx, _width);
        for (int v = ay; v < rows; ++v) {
          for (int u = ax; u < columns; ++u) {
            const uint8_t* p = pixels + (static_cast<size_t>(v) * _width + u) * 4;
            float alpha = p[3] / 255.0f;
            acc[0] += p[0] * alpha;
            acc[1] += p[1] * alpha;
            acc[2] += p[2] * alpha;
            acc[3] += p[3];
            weight += 1;
          }
        }
      } else {
        // Maps pixel centres to pixel centres. From 2 columns to 4, x = 1 gives 1.5 * 0.5 - 0.5 =
        // 0.25, a quarter of the way from column 0 to column 1. Clamping makes the outer edges
        // repeat.
        float fx = std::clamp((x + 0.5f) * sx - 0.5f, 0.0f, static_cast<float>(_width - 1));
        float fy = std::clamp((y + 0.5f) * sy - 0.5f, 0.0f, static_cast<float>(_height - 1));
        int ix = static_cast<int>(fx), iy = static_cast<int>(fy);
        float tx = fx - ix, ty = fy - iy;
        for (int k = 0; k < 4; ++k) {
          // Bit 0 of k picks the right neighbour and bit 1 the lower one; their four weights add
          // up to 1.
          int u = std::min(ix + (k & 1), _width - 1), v = std::min(iy + (k >> 1), _height - 1);
          float w = ((k & 1) ? tx : 1 - tx) * ((k >> 1) ? ty : 1 - ty);
          const uint8_t* p = pixels + (static_cast<size_t>(v) * _width + u) * 4;
          float alpha = p[3] / 255.0f;
          acc[0] += p[0] * alpha * w;
          acc[1] += p[1] * alpha * w;
          acc[2] += p[2] * alpha * w;
          acc[3] += p[3] * w;
          weight += w;
        }
      }
      float a = weight > 0 ? acc[3] / weight : 0;
      // Divides the alpha weighting back out of the colour. Opaque red averaged with transparent
      // green stays pure red at alpha 128, without a green fringe. Where every sample is
      // transparent, the colour becomes black instead of dividing by zero.
      float unpremultiply = acc[3] > 0 ? 255.0f / acc[3] : 0;
      out.Set(x, y,
              {static_cast<uint8_t>(std::clamp(acc[0] * unpremultiply, 0.0f, 255.0f)),
               static_cast<uint8_t>(std::clamp(acc[1] * unpremultiply, 0.0f, 255.0f)),
               static_cast<uint8_t>(std::clamp(acc[2] * unpremultiply, 0.0f, 255.0f)),
               static_cast<uint8_t>(std::clamp(a + 0.5f, 0.0f, 255.0f))});
    }
  }
  return out;
}

// Swaps rows from the outside in through one spare row; the middle row of an odd height stays
// where it is.
void Image::FlipVertically() {
  size_t stride = static_cast<size_t>(_width) * 4;
  std::vector<uint8_t> row(stride);
  for (int y = 0; y < _height / 2; ++y) {
    uint8_t* a = &_pixels[y * stride];
    uint8_t* b = &_pixels[(_height - 1 - y) * stride];
    std::memcpy(row.data(), a, stride);
    std::memcpy(a, b, stride);
    std::memcpy(b, row.data(), stride);
  }
}

}  // namespace orvik::platform
