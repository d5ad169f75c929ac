#pragma once

#include <gtest/gtest.h>

#include <memory>

#include "platform/render/renderer.h"
#include "platform/system/device_info.h"
#include "platform/window/window.h"

namespace orvik::platform::testing {

struct OpenedSharedWindow {
  Window* window = nullptr;
  // The screen the device facts gave right after the window opened: a headless host made later tells
  // them its own.
  ScreenFacts screen;
};

inline const OpenedSharedWindow& OpenSharedWindow() {
  static const OpenedSharedWindow opened = [] {
    WindowOptions options;
    options.width = 64;
    options.height = 64;
    options.visible = false;
    options.vsync = false;
    auto window = Window::Open(options);
    if (!window) ADD_FAILURE() << window.ErrorText();
    return OpenedSharedWindow{window ? window->release() : nullptr, Device::Facts().screen};
  }();
  return opened;
}

// One hidden offscreen window for the whole test program. It stays open until the process ends:
// closing a GL context makes the driver drop allocations it never frees, which the leak checker reports.
inline Window* SharedWindow() { return OpenSharedWindow().window; }
// The screen that opening the shared window told the device facts.
inline ScreenFacts SharedWindowScreen() { return OpenSharedWindow().screen; }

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
