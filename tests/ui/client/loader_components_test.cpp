/*
 * Tests labels filled from a small localization table, and the placing of the loader's camera. The
 * components take their input from shared state, namely the table given to UseTable() and the
 * screen size given to OR::Setup(), so it is set before a template is instantiated.
 */
#include <gtest/gtest.h>

#include "engine/preferences/cached_preferences.h"
#include "localization/small_localization.h"
#include "platform/canvas/label.h"
#include "platform/storage/preferences.h"
#include "platform/world/camera.h"
#include "platform/world/world_components.h"
#include "ui/client/loader_components.h"
#include "ui/support/ui_fixture.h"

namespace orvik::ui::testing {
namespace {

class LoaderComponentsTest : public ::testing::Test {
 protected:
  LoaderComponentsTest() {
    InstallTestComponents();
    platform::InstallWorldComponents();
    SmallLocalize::UseTable(&table);
  }
  // The shared pointer is cleared because the table dies with the fixture.
  ~LoaderComponentsTest() override { SmallLocalize::UseTable(nullptr); }

  std::filesystem::path folder = std::filesystem::temp_directory_path() / "orvik_ui_small_texts";
  // Each of the next members is built on the one before, from folder to store to cache to table,
  // so their order of declaration matters.
  platform::Preferences store{folder / "prefs.txt"};
  engine::PlayerPrefsWithCache prefs{store};
  localization::SmallLocalization table{
      [](std::string_view) -> std::optional<std::string> {
        // The same table is returned whatever name is asked for.
        return std::string("key;English;Russian\nLOADING;Loading;Загрузка\n");
      },
      prefs, "English"};
  platform::HeadlessHost host;
  platform::TemplateLibrary library{host.GetWorld(), ContentRoot()};
  platform::Scene& scene = host.GetWorld().CreateScene("Loader");
};

TEST_F(LoaderComponentsTest, SmallTextsFillBothLabelsAndFollowTheLanguageWhenAsked) {
  // legacyText names a second label that gets the same text, which is why "plain" is filled
  // without a component of its own.
  library.AddSource("test/texts", R"(<Node>
    <Label id="once" text="-"><SmallLocalize key="LOADING" legacyText="plain"/></Label>
    <Label id="plain" text="-"/>
    <Label id="always" text="-"><SmallLocalize key="LOADING" onEnable="true"/></Label>
    <Label id="missing" text="-"><SmallLocalize key="NOPE"/></Label>
  </Node>)");
  platform::Node& root = library.Instantiate("test/texts", nullptr);
  host.RunFrames(1);
  auto text = [&](const char* name) {
    return std::string(root.Find(name)->GetComponent<platform::Label>()->Text());
  };
  EXPECT_EQ(text("once"), "Loading");
  EXPECT_EQ(text("plain"), "Loading");
  EXPECT_EQ(text("missing"), "Not found: NOPE");

  // The language is found although its heading in the table is written "Russian".
  ASSERT_TRUE(table.Load("russian", std::nullopt));
  for (const char* name : {"once", "always"}) {
    // Switching a node off and on enables its components again, the moment at which
    // onEnable="true" looks its text up anew.
    root.Find(name)->SetActive(false);
    root.Find(name)->SetActive(true);
  }
  host.RunFrames(1);
  EXPECT_EQ(text("once"), "Loading");  // set once, at start
  EXPECT_EQ(text("always"), "Загрузка");
}

TEST_F(LoaderComponentsTest, TheLoaderCameraStandsForTheOrientationAndWaitsOneFrame) {
  library.AddSource("test/loader", R"(<Node><LoadingScene landscapePos="-10" portraitPos="-16"/>
    <Node name="Cam" position="1, 2, 0"><Camera/></Node></Node>)");
  for (auto [size, depth] :
       {std::pair{glm::ivec2{1280, 720}, -10.0F}, std::pair{glm::ivec2{720, 1280}, -16.0F}}) {
    // Comes before the template is instantiated, since the depth is checked with no frame run in
    // between.
    engine::OR::Setup(size.x, size.y, "");
    platform::Node& root = library.Instantiate("test/loader", nullptr);
    platform::Node& cam = *root.Find("Cam");
    // The markup's x and y stay and z is replaced: 1280 by 720 gives -10, 720 by 1280 gives -16.
    EXPECT_EQ(cam.LocalPosition(), glm::vec3(1, 2, depth));
    host.RunFrames(1);
    EXPECT_FALSE(cam.GetComponent<platform::Camera>()->Enabled());
    host.RunFrames(1);
    EXPECT_TRUE(cam.GetComponent<platform::Camera>()->Enabled());
    // Removes this loader and its camera before the other orientation is tried.
    root.DestroyNow();
  }
}

}  // namespace
}  // namespace orvik::ui::testing
