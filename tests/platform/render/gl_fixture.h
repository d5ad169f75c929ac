#pragma once

#include <gtest/gtest.h>

#include <memory>

#include "platform/render/renderer.h"
#include "platform/window/window.h"

namespace orvik::platform::testing {

// One hidden offscreen window for the whole test program. It stays open until the process ends:
// closing a GL context makes the driver drop allocations it never frees, which the leak checker reports.
inline Window* SharedWindow() {
  static Window* window = [] {
    WindowOptions options;
    options.width = 64;
    options.height = 64;
    options.visible = false;
    options.vsync = false;
    auto opened = Window::Open(options);
    if (!opened) ADD_FAILURE() << opened.ErrorText();
    return opened ? opened->release() : nullptr;
  }();
  return window;
}

// A fresh renderer on the shared window, for tests that draw and read pixels back.
class GlTest : public ::testing::Test {
 protected:
  static constexpr int kWidth = 64;
  static constexpr int kHeight = 64;

  void SetUp() override {
    Window* window = SharedWindow();
    ASSERT_NE(window, nullptr);
    renderer = std::make_unique<Renderer>();
    renderer->SetScreenSize(window->DrawableWidth(), window->DrawableHeight());
  }
  void TearDown() override { renderer.reset(); }

  std::unique_ptr<Renderer> renderer;
};

}  // namespace orvik::platform::testing
