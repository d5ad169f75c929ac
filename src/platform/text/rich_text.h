#pragma once

#include <algorithm>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/render/color.h"

namespace orvik::platform {

// The look of a stretch of text as the markup sets it.
struct TextRunStyle {
  std::optional<Color> color;  // none: the label's colour
  float sizeScale = 1;         // relative to the label's size
  float sizeAbsolute = 0;      // pixels when above 0, before sizeScale
  float sizeDelta = 0;         // pixels added to the label's size when no absolute size is set
  bool bold = false;
  bool italic = false;
  bool underline = false;
  bool strike = false;
  int link = -1;    // index into RichText::links
  int sprite = -1;  // index into RichText::sprites: this run is one inline sprite

  // The size in pixels in a label of `base` pixels.
  float SizeIn(float base) const {
    return (sizeAbsolute > 0 ? sizeAbsolute : std::max(1.0f, base + sizeDelta)) * sizeScale;
  }
  bool operator==(const TextRunStyle&) const = default;
};

// A stretch of the plain text, in bytes, with one style.
struct TextRun {
  uint32_t begin = 0;
  uint32_t end = 0;
  TextRunStyle style;
};

// Text with its markup taken out: the plain text, its styled runs in order, and the link ids and
// sprite names they refer to. An inline sprite stands in the plain text as U+FFFC.
struct RichText {
  std::string plain;
  std::vector<TextRun> runs;
  std::vector<std::string> links;
  std::vector<std::string> sprites;

  // Tags: <color=#rrggbb[aa]|name>, <size=N|N%|+N|-N>, <b>, <i>, <u>, <s>, <link=id> or <link="id">, each
  // closed by its </...>, and <sprite=name>, <sprite name="name"> or <sprite="name" index=0>, <br>.
  // A tag that is not one of these stays as text; an unclosed tag lasts to the end.
  static RichText Parse(std::string_view markup);
  // The text as it stands, in one run.
  static RichText Plain(std::string_view text);
};

}  // namespace orvik::platform
