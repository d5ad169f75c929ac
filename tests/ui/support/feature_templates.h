// The check that a feature's templates load: every template under content/ is loaded with the screens'
// components and the feature's own installed, and the errors of the feature's templates fail the test.
#pragma once

#include <cstdlib>
#include <filesystem>
#include <initializer_list>
#include <string>
#include <string_view>

#include <gtest/gtest.h>

#include "platform/audio/audio_components.h"
#include "platform/scene/world.h"
#include "platform/templates/component_registry.h"
#include "platform/templates/template_library.h"
#include "platform/world/world_components.h"
#include "ui/ui_components.h"

namespace orvik::ui::testing {

// `install` puts the feature's components into the registry; a template is the feature's when its
// path holds one of `places`. Other features' templates are left to their own tests.
inline void ExpectFeatureTemplatesLoad(void (*install)(platform::ComponentRegistry&),
                                       std::initializer_list<std::string_view> places) {
  InstallUiComponents();
  platform::InstallWorldComponents();
  platform::InstallAudioComponents();
  install(platform::ComponentRegistry::Global());
  const char* source = std::getenv("ORVIK_SOURCE_DIR");
  ASSERT_NE(source, nullptr) << "ORVIK_SOURCE_DIR names the checkout";
  platform::World world;
  platform::TemplateLibrary library(world, std::filesystem::path(source) / "content");
  for (const std::string& error : library.CheckAll()) {
    for (std::string_view place : places) {
      if (error.find(place) != std::string::npos) {
        ADD_FAILURE() << error;
        break;
      }
    }
  }
}

}  // namespace orvik::ui::testing
