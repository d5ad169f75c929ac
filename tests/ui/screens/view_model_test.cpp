/*
 * Checks the rules that views, placeholders and mediators keep with one another: a view
 * initialises once, a list reuses its items, and a mediator accepts one view of its own class. The
 * test types count their calls, so a refused or repeated step can be told from a real one. No
 * screen manager takes part; views are added straight to nodes of a bare scene.
 */
#include <gtest/gtest.h>

#include "localization/localization.h"
#include "ui/support/ui_fixture.h"

namespace orvik::ui::testing {
namespace {

class ViewModelTest : public ::testing::Test {
 protected:
  ViewModelTest() { InstallTestComponents(); }
  platform::HeadlessHost host;
  platform::Scene& scene = host.GetWorld().CreateScene("Views");
  TestView& MakeView(const char* name = "View") { return scene.CreateRoot(name).AddComponent<TestView>(); }
};

TEST_F(ViewModelTest, AViewInitialisesOnceAndHearsTogglesOnlyAfterwards) {
  TestView& view = MakeView();
  view.Toggle(false);  // never initialised: shown state changes, OnToggle stays silent
  EXPECT_FALSE(view.OwnerNode().ActiveSelf());
  EXPECT_FALSE(view.IsActive());
  EXPECT_TRUE(view.toggles.empty());
  EXPECT_TRUE(view.Initialize());
  // The second call reports false and does no work, as the count of one below confirms.
  EXPECT_FALSE(view.Initialize());
  EXPECT_EQ(view.initializations, 1);
  view.Toggle(true);
  EXPECT_EQ(view.toggles, std::vector<bool>{true});
}

TEST_F(ViewModelTest, EqualizingItemsShowsTheCountAndAppendsOnlyWhatIsMissing) {
  platform::Node& list = scene.CreateRoot("List");
  std::vector<TestView*> items;
  int made = 0;
  auto generate = [&] {
    ++made;
    return &list.AddChild("Item").AddComponent<TestView>();
  };
  BaseView::EqualizeItems(items, 3, generate);
  EXPECT_EQ(made, 3);
  // A count of zero hides the three items but keeps them in the list, ready for reuse.
  BaseView::EqualizeItems(items, 0, generate);
  for (TestView* item : items) EXPECT_FALSE(item->OwnerNode().ActiveSelf());
  // Going from 0 shown to 5 wakes the three old items and makes two more, so the generator has run
  // 5 times in all and not 8.
  BaseView::EqualizeItems(items, 5, generate);
  EXPECT_EQ(made, 5);
  for (TestView* item : items) EXPECT_TRUE(item->OwnerNode().ActiveSelf());
}

TEST_F(ViewModelTest, APlaceholderWithoutATemplateKeepsItsOwnTypeAndRegisteredViewsLoadNothing) {
  auto& empty = scene.CreateRoot("Empty").AddComponent<ViewRef>();
  EXPECT_EQ(empty.GetView(), nullptr);
  EXPECT_FALSE(empty.IsActive());
  EXPECT_FALSE(empty.IsInitialized());
  EXPECT_EQ(empty.GetViewType(), ViewType::Undefined);

  TestView& view = MakeView();
  auto& ref = view.OwnerNode().AddComponent<ViewRef>();
  ref.SetData(view);
  EXPECT_EQ(ref.GetView(), &view);
  // The view was handed over ready made, so nothing may have been instantiated beneath its node.
  EXPECT_EQ(view.OwnerNode().ChildCount(), 0u);
}

TEST_F(ViewModelTest, AMediatorBindsOnlyAViewOfItsClassAndOnlyOnce) {
  TestMediator mediator;
  TestView& view = MakeView();
  DummyView& other = scene.CreateRoot("Other").AddComponent<DummyView>();
  // No argument, a view of another class and a value that is no view are each refused, and the
  // mediator stays free to bind the right view afterwards.
  EXPECT_FALSE(mediator.InitializeView({}));
  EXPECT_FALSE(mediator.InitializeView({static_cast<BaseView*>(&other)}));
  EXPECT_FALSE(mediator.InitializeView({std::string("not a view")}));
  EXPECT_FALSE(mediator.IsInitialized());
  EXPECT_TRUE(mediator.InitializeView({static_cast<BaseView*>(&view)}));
  EXPECT_FALSE(mediator.InitializeView({static_cast<BaseView*>(&view)}));
  EXPECT_EQ(view.initializations, 1);
  EXPECT_EQ(mediator.View.Get(), &view);

  // The mediator is bound at this point, so a change of language marks its texts as out of date.
  localization::Localization::Shared().OnLanguageUpdated.Dispatch("russian");
  EXPECT_TRUE(mediator.NeedUpdateTexts());
  mediator.RemoveView();
  EXPECT_FALSE(mediator.IsInitialized());
  EXPECT_FALSE(mediator.View);
}

}  // namespace
}  // namespace orvik::ui::testing
