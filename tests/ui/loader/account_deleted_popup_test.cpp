/*
 * Follows an account ban notice from a pending deletion to a deleted account, inside a small
 * template written in the fixture. The fixture installs the UI components, instantiates that
 * template and keeps pointers to its root and its popup. The tests hand a BanData to Show, move
 * time through the headless host, then read labels and active states by node path. The support id
 * comes from a static hook that is set for each test and cleared after it.
 */
#include "ui/loader/account_deleted_popup.h"

#include <gtest/gtest.h>

#include "platform/canvas/clipboard.h"
#include "platform/canvas/label.h"
#include "platform/host/headless_host.h"
#include "platform/scene/node.h"
#include "platform/scene/world.h"
#include "platform/templates/template_library.h"
#include "ui/ui_components.h"

namespace orvik::ui {
namespace {

// When ORVIK_SOURCE_DIR is unset the path is relative, so the content folder is then looked for
// under the working directory.
std::filesystem::path ContentRoot() {
  const char* source = std::getenv("ORVIK_SOURCE_DIR");
  return std::filesystem::path(source ? source : ".") / "content";
}

class AccountDeletedPopupTest : public ::testing::Test {
 protected:
  AccountDeletedPopupTest() {
    InstallUiComponents();
    library = std::make_unique<platform::TemplateLibrary>(host.GetWorld(), ContentRoot());
    host.GetWorld().CreateScene("UI");
    library->AddSource(
        "test/deleted",
        "<Canvas anchor=\"stretch\"><Node id=\"notice\"><AccountDeletedPopup _header=\"header\" "
        "_body=\"body\" _supportRoot=\"support\" _codeText=\"code\"/><Label id=\"header\"/>"
        "<Label id=\"body\"/><Node id=\"support\"><Label id=\"code\"/></Node></Node></Canvas>");
    root = &library->Instantiate("test/deleted", nullptr);
    popup = root->GetComponentInChildren<AccountDeletedPopup>(platform::Search::IncludeInactive);
    // Twelve characters, so that the cut to eight can be seen in the code label.
    AccountDeletedPopup::SupportId = [] { return std::string("abcdefgh1234"); };
  }
  ~AccountDeletedPopupTest() override { AccountDeletedPopup::SupportId = nullptr; }
  // Needs a path that leads to a node with a Label, since both lookups are dereferenced.
  std::string Text(const char* path) const {
    return std::string(root->Find(path)->GetComponent<platform::Label>()->Text());
  }

  platform::HeadlessHost host;
  std::unique_ptr<platform::TemplateLibrary> library;
  platform::Node* root = nullptr;
  AccountDeletedPopup* popup = nullptr;
};

TEST_F(AccountDeletedPopupTest, APendingDeletionCountsDownAndTurnsIntoTheDeletedNoticeAtZero) {
  model::BanData ban;
  ban.Reason = model::BanReason::PrepareToDelete;
  ban.BackendTime = generic::DateTime(2026, 5, 1);
  // The deadline lies 90 seconds after the server's time, so the two advances below, 2 + 90 = 92
  // seconds, go just past it.
  ban.SpecialTime = ban.BackendTime + generic::TimeSpan::FromSeconds(90);
  host.RunFrames(1);
  popup->Show(ban);
  EXPECT_TRUE(root->Find("notice")->ActiveSelf());
  EXPECT_TRUE(root->Find("notice/support")->ActiveSelf());
  EXPECT_NE(Text("notice/body").find("<color=#FFF2E6FF>"), std::string::npos);
  EXPECT_EQ(Text("notice/support/code"), "abcdefgh") << "the first eight characters of the id";
  const std::string before = Text("notice/body");
  host.Advance(2);
  EXPECT_NE(Text("notice/body"), before) << "the countdown moves every half second";
  host.Advance(90);
  EXPECT_EQ(popup->Reason(), model::BanReason::AccDeleted);
  EXPECT_FALSE(root->Find("notice/support")->ActiveSelf());
  // Copying still yields the short code although the support block is hidden by now.
  popup->OnCopyCode();
  EXPECT_EQ(platform::Clipboard::Text(), "abcdefgh");
}

TEST_F(AccountDeletedPopupTest, ADeletedAccountShowsTheDeletedTextsAtOnce) {
  model::BanData ban;
  ban.Reason = model::BanReason::AccDeleted;
  popup->Show(ban);
  EXPECT_EQ(popup->Reason(), model::BanReason::AccDeleted);
  EXPECT_FALSE(root->Find("notice/support")->ActiveSelf());
}

}  // namespace
}  // namespace orvik::ui
