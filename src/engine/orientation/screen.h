// The screen as the layout sees it: its size in pixels, its safe area and its density, with an
// event when its resolution changes.
#pragma once

#include <optional>

#include <glm/vec2.hpp>

#include "generic/events/enevt.h"
#include "platform/render/geometry.h"

namespace orvik::engine::screen {

// The window's size until the application reports one.
glm::vec2 Size();
// The part of the screen clear of notches, rounded corners and system bars, in pixels from the
// bottom left; the whole screen unless the platform reports less.
platform::Rect SafeArea();
// Dots per inch; 0 when the device reports none.
float Dpi();

// Reports the screen; a new size raises ResolutionUpdated. No safe area means the whole screen.
void Set(glm::vec2 size, std::optional<platform::Rect> safeArea = std::nullopt, float dpi = 0);
// Forgets what was reported, for tests.
void Reset();

generic::Enevt<int, int>& ResolutionUpdated();

}  // namespace orvik::engine::screen
