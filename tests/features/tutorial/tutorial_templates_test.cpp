/*
 * Loads the game's own tutorial and dialogue views into a headless host and plays them through.
 * One test shows each step of both stages and compares the visible captions with the localized
 * hints. The other confirms one dialog after another in each story sequence until the view reports
 * its end. Both install the components and load the theme before instantiating a view, and both
 * run frames after a change, because dialogs are made and removed with the frames.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "features/tutorial/dialogues.h"
#include "features/tutorial/install.h"
#include "features/tutorial/tutorial_templates.h"
#include "features/tutorial/tutorial_ui_view.h"
#include "gui/sprites/image_bind.h"
#include "localization/localization.h"
#include "platform/canvas/label.h"
#include "platform/host/headless_host.h"
#include "platform/scene/node.h"
#include "platform/templates/template_library.h"
#include "ui/support/english_texts.h"
#include "ui/ui_components.h"

namespace orvik::features::tutorial {
namespace {

// The game's own tutorial screen: every step the stages show is authored, its hints read the game's
// texts in the player's language, and the first one's dialog is made from its template with the
// speaker and the text.
TEST(TutorialTemplates, EveryStepOfBothStagesIsAuthored) {
  // Templates name their components as elements, so the types have to be registered before a view
  // is instantiated.
  ui::InstallUiComponents();
  InstallComponents(platform::ComponentRegistry::Global());
  ui::testing::EnglishTexts texts;
  const char* source = std::getenv("ORVIK_SOURCE_DIR");
  // The test fails, rather than skips, when the variable is not set, because the content folder is
  // found through it.
  ASSERT_NE(source, nullptr);
  platform::HeadlessHost host(glm::ivec2(720, 1280));
  platform::Node& root = host.GetWorld().CreateScene("UI").CreateRoot("Root");
  platform::TemplateLibrary library(host.GetWorld(), std::filesystem::path(source) / "content");
  library.LoadTheme();
  platform::Node& node = library.Instantiate("views/tutorial_view", &root);
  auto* view = node.GetComponent<TutorialUIView>();
  ASSERT_NE(view, nullptr);
  ASSERT_NE(node.Find("Templates"), nullptr);
  const auto& shared = localization::Localization::Shared();
  // Expected captions come from the same lookup the screen uses, so rewording a hint does not
  // break the test.
  const std::string list = shared.Get("TUTORIAL_HINT_LEVEL_LIST"), caves = shared.Get("TUTORIAL_HINT_CAVES");
  const std::string packs[] = {shared.Get("TUTORIAL_HINT_FIRST_PACK"),
                               shared.Get("TUTORIAL_HINT_SECOND_PACK")};
  for (int stage : {6, 7}) {
    for (int substage : {100, 200, 300, 400}) {
      SCOPED_TRACE(std::to_string(stage) + "/" + std::to_string(substage));
      ASSERT_TRUE(view->ShowStage(stage, 100, substage));
      host.RunFrames(1);
      std::vector<std::string> captions;
      // Captions of hidden steps stay in the tree, so only labels active through all their parents
      // count.
      for (platform::Label* label : node.GetComponentsInChildren<platform::Label>())
        if (label->OwnerNode().Name() == "caption" && label->OwnerNode().ActiveInHierarchy())
          captions.emplace_back(label->Text());
      // Sorting puts equal captions side by side for std::unique, so a hint drawn by several
      // labels counts once and the order of the nodes does not matter.
      std::sort(captions.begin(), captions.end());
      captions.erase(std::unique(captions.begin(), captions.end()), captions.end());
      // Substage 100 is the dialog and expects no caption. At 400 the hint depends on the stage:
      // stage 6 reads packs[0] and stage 7 reads packs[1].
      const std::vector<std::string> expected = substage == 200   ? std::vector<std::string>{list}
                                                : substage == 300 ? std::vector<std::string>{caves}
                                                : substage == 400 ? std::vector<std::string>{packs[stage - 6]}
                                                                  : std::vector<std::string>{};
      EXPECT_EQ(captions, expected);
    }
  }
  // If the lookup gave back the key for a text it lacks, both sides of the comparison above would
  // agree; a hint that begins with the key's prefix exposes that.
  EXPECT_NE(list.rfind("TUTORIAL_", 0), 0u) << "the hints have their texts";
  ASSERT_TRUE(view->ShowStage(6, 100, 100));
  host.RunFrames(2);
  auto* dialog = node.GetComponentInChildren<TutorialDialogTemplate>();
  ASSERT_NE(dialog, nullptr) << "the first step's dialog is made when it shows";
  auto* avatar = dialog->OwnerNode().GetComponentInChildren<gui::ImageBind>();
  ASSERT_NE(avatar, nullptr);
  EXPECT_EQ(avatar->SpriteName(), "abe_face");
  view->HideCurrentStage();
  // The dialog is looked for again only after frames in which it can be removed.
  host.RunFrames(2);
  EXPECT_EQ(node.GetComponentInChildren<TutorialDialogTemplate>(), nullptr) << "and goes with it";
}

// The story dialogues as the game ships them: every event of the table has its sequence at its
// location, each dialog made from the template with a line the player can read, and the last
// confirmation ends the sequence.
TEST(TutorialTemplates, EveryStoryDialogueIsAuthoredAndPlaysToItsEnd) {
  ui::InstallUiComponents();
  InstallComponents(platform::ComponentRegistry::Global());
  ui::testing::EnglishTexts texts;
  platform::HeadlessHost host(glm::ivec2(720, 1280));
  platform::Node& root = host.GetWorld().CreateScene("UI").CreateRoot("Root");
  platform::TemplateLibrary library(host.GetWorld(), ui::testing::ContentRoot());
  library.LoadTheme();
  auto* view = library.Instantiate("views/dialogues_view", &root).GetComponent<DialoguesUIView>();
  ASSERT_NE(view, nullptr);
  struct Ends {
    void On() { ++count; }
    int count = 0;
  } ends;
  view->SequenceFinished.Subscribe(&ends, &Ends::On);
  // A reference, so each later read sees the current count.
  const int& finished = ends.count;
  using model::WorldMapPopupLocation;
  const WorldMapPopupLocation enter = WorldMapPopupLocation::OnEnter, leave = WorldMapPopupLocation::OnExit;
  // One request to the view; the flag asks for the other version of a sequence at the same event
  // and location.
  struct Row {
    std::int32_t event;
    WorldMapPopupLocation location;
    bool alternative;
  };
  std::vector<Row> rows;
  for (std::int32_t event : {8, 9, 10, 11, 12, 13, 14, 38, 39, 42, 2606})
    rows.push_back({event, enter, false});
  for (std::int32_t event : {9, 10, 11, 12, 13, 14, 38, 39, 40, 41, 42, 43})
    rows.push_back({event, leave, false});
  // Entering 15 and leaving 16 are the two cases with an alternative version.
  rows.insert(rows.end(), {{15, enter, false}, {15, enter, true}, {16, leave, false}, {16, leave, true}});
  // 11 entries, 12 exits and 4 with or without the alternative make 27; the check catches a row
  // lost while editing the lists.
  ASSERT_EQ(rows.size(), 27u);
  std::vector<const DialogueSequence*> seen;
  for (const Row& row : rows) {
    SCOPED_TRACE(std::to_string(row.event) + (row.location == enter ? " entry" : " finish") +
                 (row.alternative ? " with hero" : ""));
    view->ShowSequence(row.event, row.location, row.alternative);
    // Kept in a local because CurrentSequence() turns null with the last confirmation, while the
    // loop condition still needs the count.
    DialogueSequence* sequence = view->CurrentSequence();
    ASSERT_NE(sequence, nullptr);
    EXPECT_GE(sequence->Count(), 2u);
    const int before = finished;
    // One confirmation per dialog. With two dialogs, the count of ended sequences is still
    // unchanged when the second is checked and rises by one only after its confirmation.
    for (std::size_t shown = 0; shown < sequence->Count(); ++shown) {
      host.RunFrames(1);
      auto* dialog = view->OwnerNode().GetComponentInChildren<TutorialDialogTemplate>();
      ASSERT_NE(dialog, nullptr) << shown;
      // rfind with position 0 matches only at the start, so a label showing a raw text key fails
      // here.
      for (platform::Label* label : dialog->OwnerNode().GetComponentsInChildren<platform::Label>())
        EXPECT_EQ(std::string(label->Text()).rfind("DIALOGUE_", 0), std::string::npos) << "a key, not a line";
      EXPECT_EQ(finished, before);
      SendTutorialPopupClosed(dialog->OwnerNode());
    }
    EXPECT_EQ(finished, before + 1) << "the last confirmation ends the sequence";
    EXPECT_EQ(view->CurrentSequence(), nullptr);
    seen.push_back(sequence);
  }
  // Equal pointers end up side by side, so std::unique returns the end only if no two requests
  // shared a sequence.
  std::sort(seen.begin(), seen.end());
  EXPECT_EQ(std::unique(seen.begin(), seen.end()), seen.end()) << "each request has a sequence of its own";
  // Event 16 has a sequence for leaving but none for entering.
  view->ShowSequence(16, WorldMapPopupLocation::OnEnter, false);
  EXPECT_EQ(view->CurrentSequence(), nullptr) << "the table's gaps end at once";
}

}  // namespace
}  // namespace orvik::features::tutorial
