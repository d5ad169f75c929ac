/*
 * Reads and changes the display state of one window and offers its modes as resolutions. The list
 * queries pass the window's modes and current size to the resolutions helpers, which work with
 * 64-bit keys that FromKey turns back into sizes. With no window the setters do nothing, and the
 * mode list is empty.
 */
#include "engine/monitor/resolution_extensions.h"

#include "platform/window/window.h"

namespace orvik::engine {

bool ResolutionExtensions::FullScreen() {
  // Anything but Windowed counts, so both exclusive full screen and a full-screen window give
  // true.
  return _window != nullptr && _window->Mode() != platform::ScreenMode::Windowed;
}

void ResolutionExtensions::SetFullScreen(bool fullScreen) {
  if (!_window) return;
  _window->SetMode(fullScreen ? platform::ScreenMode::ExclusiveFullScreen : platform::ScreenMode::Windowed);
}

void ResolutionExtensions::SetupResolution(Resolution resolution) {
  if (!_window) return;
  _window->SetSize(resolution.width, resolution.height);
}

void ResolutionExtensions::SetupResolution(Resolution resolution, bool fullScreen) {
  if (!_window) return;
  _window->SetMode(fullScreen ? platform::ScreenMode::FullScreenWindow : platform::ScreenMode::Windowed);
  _window->SetSize(resolution.width, resolution.height);
}

Resolution ResolutionExtensions::CurrentResolution() {
  // A missing window gives a value-initialized Resolution, which callers have to expect.
  if (!_window) return {};
  return {_window->Width(), _window->Height()};
}

std::vector<Resolution> ResolutionExtensions::DisplayModes() {
  std::vector<Resolution> modes;
  if (!_window) return modes;
  // Only width and height are kept, in the window's order; repeated sizes are not merged here.
  for (const platform::DisplayMode& mode : _window->DisplayModes())
    modes.push_back({mode.width, mode.height});
  return modes;
}

std::vector<std::int64_t> ResolutionExtensions::Resolutions(bool includeCurrent, bool horizontalOnly) {
  return resolutions::Resolutions(DisplayModes(), CurrentResolution(), includeCurrent, horizontalOnly);
}

Resolution ResolutionExtensions::Next(Resolution resolution, bool includeCurrent, bool horizontalOnly) {
  return resolutions::Next(resolution, DisplayModes(), CurrentResolution(), includeCurrent, horizontalOnly);
}

Resolution ResolutionExtensions::Prev(Resolution resolution, bool includeCurrent, bool horizontalOnly) {
  return resolutions::Prev(resolution, DisplayModes(), CurrentResolution(), includeCurrent, horizontalOnly);
}

std::string ResolutionExtensions::Dump() {
  std::string out;
  // The current size is left out, so an empty Resolution can stand in its place.
  for (std::int64_t key : resolutions::Resolutions(DisplayModes(), {}, false, false)) {
    // The break goes before every entry but the first, so the text has no trailing newline.
    if (!out.empty()) out += '\n';
    out += resolutions::MakeString(resolutions::FromKey(key));
  }
  return out;
}

std::vector<Resolution> ResolutionExtensions::SupportedResolutions(bool horizontalOnly) {
  std::vector<Resolution> out;
  for (std::int64_t key : Resolutions(horizontalOnly, false)) out.push_back(resolutions::FromKey(key));
  return out;
}

void TitleExtensions::SetWindowTitle(const std::string& /*title*/) {}

}  // namespace orvik::engine
