#include "features/accounts/steam_deck_keyboard.h"

#include "engine/input/keyboard_wrapper.h"
#include "generic/lifetime/ref.h"
#include "generic/routines/wait.h"
#include "platform/scene/node.h"
#include "platform/scene/scene.h"
#include "platform/scene/world.h"

namespace orvik::features::accounts {

using engine::KeyboardWrapper;

SteamDeckKeyboard& SteamDeckKeyboard::InitializeTest(platform::World& world) {
  platform::Node& node = world.ActiveScene().CreateRoot(NodeName);
  world.KeepAcrossLoads(node);
  auto& keyboard = node.AddComponent<SteamDeckKeyboard>();
  // The bridge outlives the node: each opener answers only while the keyboard is there.
  generic::Ref<SteamDeckKeyboard> self(&keyboard);
  KeyboardWrapper::InvokeCustomKeyboard = [self](bool, std::uint32_t, const std::string&,
                                                 const std::string&) {
    SteamDeckKeyboard* open = self.Get();
    return open != nullptr && open->OpenCustom();
  };
  KeyboardWrapper::InvokeSimpleKeyboard = [self](bool) {
    SteamDeckKeyboard* open = self.Get();
    return open != nullptr && open->OpenSimple();
  };
  KeyboardWrapper::InvokeNumericKeyboard = [self] {
    SteamDeckKeyboard* open = self.Get();
    return open != nullptr && open->OpenSimple();
  };
  KeyboardWrapper::RequestCustomKeyboardText = [](std::uint32_t) {
    return std::optional<std::string>(ExampleText);
  };
  KeyboardWrapper::Enabled = true;
  return keyboard;
}

bool SteamDeckKeyboard::OpenCustom() {
  StartRoutine(AnswerCustom());
  return true;
}

bool SteamDeckKeyboard::OpenSimple() {
  StartRoutine(AnswerSimple());
  return true;
}

generic::Steps SteamDeckKeyboard::AnswerCustom() {
  co_yield generic::Wait::Seconds(1);
  KeyboardWrapper::InvokeCustomKeyboardDismissed(true, ExampleLength);
}

generic::Steps SteamDeckKeyboard::AnswerSimple() {
  co_yield generic::Wait::Seconds(1);
  KeyboardWrapper::InvokeSimpleKeyboardDismissed();
}

}  // namespace orvik::features::accounts
