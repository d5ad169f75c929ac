#pragma once

namespace orvik::platform {

// How the canvas draws a node and everything under it over their own colours and effects: greyed
// and darkened, as a widget that cannot be pressed shows itself. Looks of nested nodes compose.
struct DrawLook {
  float desaturate = 0;  // 0 keeps the colours, 1 is fully grey
  float brightness = 1;  // multiplies red, green and blue

  bool Plain() const { return desaturate <= 0 && brightness >= 1; }
  // This look with `inner`, a node's under it, laid over it.
  DrawLook Under(const DrawLook& inner) const {
    return {desaturate > inner.desaturate ? desaturate : inner.desaturate, brightness * inner.brightness};
  }
  bool operator==(const DrawLook&) const = default;
};

}  // namespace orvik::platform
