// A clip file, however broken, gives a clip that samples and plays, or an error naming its line.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/animation/clip.h"
#include "platform/animation/clip_file.h"
#include "platform/scene/node.h"
#include "platform/scene/world.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace orvik::platform;
  std::string_view text(reinterpret_cast<const char*>(data), size);
  auto clip = ParseAnimationClip(text, "fuzz.xml");
  if (!clip) {
    if (clip.ErrorText().rfind("fuzz.xml:", 0) != 0) __builtin_trap();
    return 0;
  }
  static World world;
  static Node& root = []() -> Node& {
    Node& node = world.CreateScene("Fuzz").CreateRoot("Root");
    node.AddChild("Child");
    return node;
  }();
  const AnimationClip& c = **clip;
  for (float t : {-1.0F, 0.0F, 0.5F, c.Length(), c.Length() * 3 + 0.25F}) c.Sample(root, c.WrapTime(t));
  return 0;
}
