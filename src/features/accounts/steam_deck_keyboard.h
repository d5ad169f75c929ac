#pragma once

#include <cstdint>
#include <string>

#include "generic/routines/steps.h"
#include "platform/scene/component.h"

namespace orvik::platform {
class World;
}

namespace orvik::features::accounts {

// The handheld store device's on-screen keyboard. This edition has no device keyboard; its test
// keyboard answers every opening a second later, a custom one with a fixed text.
class SteamDeckKeyboard final : public platform::Component {
 public:
  static constexpr const char* ExampleText = "Example keyboard input";
  static constexpr std::uint32_t ExampleLength = 22;
  static constexpr const char* NodeName = "Steam Deck Keyboard";

  // The device's own keyboard: none in this edition.
  static void Initialize() {}
  static void InitializeSteam() {}
  // Installs the test keyboard in the on-screen keyboard bridge, on a node kept across scene loads.
  static SteamDeckKeyboard& InitializeTest(platform::World& world);

 private:
  bool OpenCustom();
  bool OpenSimple();
  generic::Steps AnswerCustom();
  generic::Steps AnswerSimple();
};

}  // namespace orvik::features::accounts
