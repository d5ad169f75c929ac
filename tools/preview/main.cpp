// Renders a template to a PNG file, as the game would show it on a screen of the given size.
//
//   preview TEMPLATE WIDTH HEIGHT OUTPUT.png [--content FOLDER] [--background #rrggbb] [--seconds S]
//
// TEMPLATE is a name under the content folder without ".xml" ("gallery/canvas"). The theme's styles
// and sprites are loaded first. The window is offscreen: no display is needed.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <filesystem>
#include <string>
#include <vector>

#include "gui/sprites/sprite_sources.h"
#include "gui/widgets/gui_components.h"
#include "platform/animation/animator.h"
#include "platform/assets/packaged_resources.h"
#include "platform/audio/audio_components.h"
#include "platform/audio/audio_device.h"
#include "platform/canvas/canvas.h"
#include "platform/canvas/canvas_components.h"
#include "platform/canvas/canvas_resources.h"
#include "platform/canvas/canvas_system.h"
#include "platform/canvas/label.h"
#include "platform/canvas/rect_transform.h"
#include "platform/canvas/theme_sprites.h"
#include "platform/frame/frame_loop.h"
#include "platform/render/renderer.h"
#include "platform/render/texture.h"
#include "platform/scene/world.h"
#include "platform/templates/template_library.h"
#include "platform/widgets/widget_components.h"
#include "platform/window/window.h"
#include "platform/world/camera.h"
#include "platform/world/world_components.h"
#include "platform/world/world_view.h"
#include "ui/popups/popup.h"
#include "ui/ui_components.h"

using namespace orvik::platform;

namespace {

int Usage() {
  std::fprintf(stderr,
               "usage: preview TEMPLATE WIDTH HEIGHT OUTPUT.png [--content FOLDER] [--background #rrggbb] "
               "[--seconds S] [--art RASTERISED_ART_FOLDER]\n");
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  if (args.size() < 4) return Usage();
  std::string name = args[0];
  int width = std::atoi(args[1].c_str());
  int height = std::atoi(args[2].c_str());
  std::string output = args[3];
  std::filesystem::path content = PackagedResources::Root();
  Color background = ColorFromBytes(0x14, 0x10, 0x1a);
  double seconds = 0;         // of frames run before the picture, for effects that move
  std::filesystem::path art;  // the art rasterised by tools/rasterize_svg.py, when given
  for (std::size_t i = 4; i + 1 < args.size(); i += 2) {
    if (args[i] == "--art") {
      art = args[i + 1];
    } else if (args[i] == "--content") {
      content = args[i + 1];
      PackagedResources::SetRoot(content);
    } else if (args[i] == "--seconds") {
      seconds = std::atof(args[i + 1].c_str());
      if (!(seconds >= 0 && seconds <= 600)) return Usage();
    } else if (args[i] == "--background") {
      auto parsed = ParseColor(args[i + 1]);
      if (!parsed) return Usage();
      background = *parsed;
    } else {
      return Usage();
    }
  }
  if (width <= 0 || height <= 0 || width > 8192 || height > 8192) return Usage();

  WindowOptions options;
  options.width = 64;
  options.height = 64;
  options.visible = false;
  options.vsync = false;
  options.offscreen = true;
  auto window = Window::Open(options);
  if (!window.Ok()) {
    std::fprintf(stderr, "preview: %s\n", window.ErrorText().c_str());
    return 1;
  }

  try {
    InstallWidgetComponents();
    orvik::gui::InstallGuiComponents();
    orvik::ui::InstallUiComponents();
    InstallAnimationComponents(ComponentRegistry::Global());
    InstallWorldComponents();
    InstallAudioComponents();
    AudioDevice::ForceSilent(true);
    World world;
    FrameLoop loop(world);
    CanvasSystem canvases(world);
    canvases.Attach(loop);
    canvases.SetScreenSize({static_cast<float>(width), static_cast<float>(height)});
    TemplateLibrary library(world, content);
    if (Status theme = LoadCanvasTheme(library, CanvasResources::Shared()); !theme.Ok()) {
      std::fprintf(stderr, "preview: %s\n", theme.ErrorText().c_str());
      return 1;
    }
    if (std::filesystem::exists(content / "theme" / "icon_sprites.xml")) {
      if (Status icons = orvik::gui::SpriteSources::Load(content, art); !icons.Ok()) {
        std::fprintf(stderr, "preview: %s\n", icons.ErrorText().c_str());
        return 1;
      }
    }
    world.CreateScene("Preview");
    Node& top = world.ActiveScene().Holder().AddChild("Canvas");
    top.AddComponent<Canvas>();
    top.AddComponent<CanvasScaler>();
    Node& made = library.Instantiate(name, &top);
    // A popup hides its content until the popup manager shows it; the preview shows it at once.
    for (orvik::ui::Popup* popup : made.GetComponentsInChildren<orvik::ui::Popup>(Search::IncludeInactive)) {
      if (Node* content = popup->Content()) content->SetActive(true);
    }
    // A world scene stands in the world's own space, seen by its cameras.
    bool world3d = !made.GetComponentsInChildren<Camera>(Search::IncludeInactive).empty();
    if (world3d) made.SetParent(nullptr, false);
    // A few frames let layouts that depend on each other settle.
    int frames = std::max(3, static_cast<int>(seconds * 60));
    for (int i = 0; i < frames; ++i) loop.Tick(1.0 / 60);

    // Clipped text is a fault of the template; say where it is.
    for (Label* label : world.FindObjectsOfType<Label>()) {
      if (label->Overflows())
        std::fprintf(stderr, "preview: the text of %s does not fit: \"%s\"\n",
                     label->OwnerNode().Path().c_str(), std::string(label->Text()).c_str());
    }
    Renderer renderer;
    Outcome<Image> pixels = Error{"nothing drawn"};
    if (world3d && renderer.HasGl()) {
      auto target = RenderTarget::Create(width, height);
      renderer.Clear(background, target.get());
      WorldView view(world);
      view.Draw(renderer, loop.ScaledTime(), target.get());
      canvases.Draw(renderer, target.get());
      pixels = renderer.ReadPixels(target.get());
    } else {
      pixels = canvases.Capture(renderer, {width, height}, background);
    }
    if (!pixels.Ok()) {
      std::fprintf(stderr, "preview: %s\n", pixels.ErrorText().c_str());
      return 1;
    }
    auto saved = pixels.Value().SavePng(output);
    if (!saved.Ok()) {
      std::fprintf(stderr, "preview: %s\n", saved.ErrorText().c_str());
      return 1;
    }
    std::printf("%s: %dx%d, %d draw calls\n", output.c_str(), width, height, renderer.Stats().drawCalls);
  } catch (const std::exception& error) {
    std::fprintf(stderr, "preview: %s\n", error.what());
    return 1;
  }
  return 0;
}
