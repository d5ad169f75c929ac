// The gilded heroes' mediator over the real hero rules: the actions it offers follow what the player
// can pay, and the chosen action gilds or resets the hero.
#include <gtest/gtest.h>

#include "config/loot/loot_extensions.h"
#include "core/support/hero_world.h"
#include "features/heroes/gild_popups.h"
#include "features/heroes/gilded_heroes_ui_mediator.h"
#include "model/heroes/hero_frame_registry.h"
#include "ui/popups/popup_manager_interface.h"

namespace orvik::features::heroes {
namespace {

using config::LootType;
using generic::Quad;

// Keeps what would be shown instead of showing it.
class RecordingPopups final : public ui::IPopupManager {
 public:
  // Answers from the captured list, which nothing here empties, so it turns true with the first
  // gild popup and stays true even after ClosePopup.
  bool AnyPopupVisible() const override { return !shown.empty(); }
  ui::Popup* OpenedPopup() const override { return nullptr; }
  void ClosePopup(std::type_index, bool, bool) override {}
  void CloseAllPopups() override {}
  void EnqueueBlocker(ui::PopupBlocker&) override {}
  void Enqueue(std::type_index type, std::shared_ptr<ui::PopupArgs> args, std::function<void()>,
               bool) override {
    // Requests for other popup types are dropped, so the list holds gild popups alone. Arguments
    // of an unexpected type would be stored as null by the cast, and Last() would then dereference
    // it.
    if (type == typeid(GildActionsUIPopup))
      shown.push_back(std::dynamic_pointer_cast<GildActionsUIPopupArgs>(args));
  }
  void Update(std::type_index, std::shared_ptr<ui::PopupArgs>) override {}
  // Shared ownership keeps the arguments alive after Enqueue returns, so a test can read their
  // flags and call their Action later.
  std::vector<std::shared_ptr<GildActionsUIPopupArgs>> shown;
};

// Frames are not what these tests look at: every hero takes the one default frame.
class DefaultFrames final : public model::IHeroFrameRegistry {
 public:
  const model::HeroFrameData& GetDefaultData() const override { return _default; }
  std::optional<model::HeroFrameData> GetFrameSpriteData(std::int32_t, std::int32_t, bool, std::int32_t,
                                                         model::EliteData,
                                                         const std::string&) const override {
    return _default;
  }
  std::optional<model::HeroFrameData> GetFrameSpriteData(const model::HeroInfo&) const override {
    return _default;
  }
  std::optional<model::HeroFrameData> GetFrameSpriteData(const config::HeroConfigEntry*,
                                                         bool) const override {
    return _default;
  }
  std::optional<model::HeroFrameData> GetFrameSpriteData(const config::HeroConfigEntry*, bool,
                                                         model::EliteData) const override {
    return _default;
  }
  std::optional<model::HeroFrameData> GetFrameSpriteData(const model::HeroData&) const override {
    return _default;
  }
  std::optional<model::HeroFrameData> GetFrameSpriteData(const config::BattlerHeroEntry&,
                                                         model::EliteData) const override {
    return _default;
  }
  std::optional<model::HeroFrameData> GetFrameSpriteData(const model::BattlerCardData&,
                                                         const config::BattlerHeroEntry&,
                                                         model::EliteData) const override {
    return _default;
  }

 private:
  // GetDefaultData returns this by reference, so it has to live as long as the registry; the other
  // overloads copy it into their optional.
  model::HeroFrameData _default{"portrait-common"};
};

// Wires the mediator by hand to one HeroWorld, so a test can change the purse or the profile
// directly and see the mediator react to the same state. The mediator is declared last and is
// therefore destroyed before the objects whose addresses it holds.
class GildedHeroesMediatorTest : public ::testing::Test {
 protected:
  GildedHeroesMediatorTest() {
    mediator.CurrencyNotifier = &world.currency;
    mediator.HeroesNotifier = &world.heroesEvents;
    mediator.HeroesHelper = &world.helper;
    mediator.GildController = &world.gilds;
    mediator.LootHelper = &world.lootHelper;
    mediator.HeroesConfig = &world.heroes;
    mediator.GlobalConfig = &world.global;
    mediator.PopupManager = &popups;
    mediator.HeroesProfile = &world.profile;
    mediator.HeroFrameRegistry = &frames;
  }
  // Goes through the world's loot controller instead of writing a balance. The loot has a name of
  // its own because the span only points into it and it must outlive the Issue call.
  void Give(LootType type, std::int64_t count) {
    auto loot = config::LootConfigExtensions::Single(world.lootConfig, type, Quad(count));
    world.lootController.Issue(std::span<const config::LootData>(loot), model::LootIssueSource::Default);
  }
  // Needs at least one captured popup, since back() on an empty vector is undefined; callers
  // assert that the click succeeded first. The reference moves on to the newer arguments after
  // another click.
  GildActionsUIPopupArgs& Last() { return *popups.shown.back(); }

  core::testing::HeroWorld world;
  RecordingPopups popups;
  DefaultFrames frames;
  GildedHeroesUIMediator mediator;
};

// Follows one hero through refusal, gilding to the limit and reset. The numbers close a circle: 5
// points, 2 gilds taken at once, 2 points announced as the gain of a reset, and 5 points in the
// purse again at the end.
TEST_F(GildedHeroesMediatorTest, TheActionsFollowThePurseAndGildOrResetTheHero) {
  EXPECT_FALSE(mediator.OnHeroButtonClicked(2)) << "a hero the player lacks opens nothing";
  world.profile.ActivateHero(2, 10, 1);  // rarity 1 allows two gilds
  Give(LootType::Soul, 1000);
  Give(LootType::GildPoint, 5);
  ASSERT_TRUE(mediator.OnHeroButtonClicked(2));
  EXPECT_EQ(Last().MaxGildRank, 2);
  EXPECT_TRUE(Last().ShowGildToMaxButton);
  EXPECT_FALSE(Last().ShowGild25Button);
  EXPECT_FALSE(Last().ShowDegildButton);
  EXPECT_TRUE(Last().EnableGildOnceButton);

  Last().Action(HeroGildingStep::Max);
  EXPECT_EQ(world.profile.HeroGild(2), 2);
  // The flags are read from a new popup because each click's arguments describe the hero as it
  // stood at that click; from here Last() means this second set.
  ASSERT_TRUE(mediator.OnHeroButtonClicked(2));
  EXPECT_TRUE(Last().ShowDegildButton);
  EXPECT_TRUE(Last().EnableDegildButton);
  EXPECT_FALSE(Last().EnableGildOnceButton) << "the rarity's limit is reached";
  EXPECT_EQ(Last().DegildPointsGain, 2);

  Last().Action(HeroGildingStep::Remove);
  EXPECT_EQ(world.profile.HeroGild(2), 0);
  EXPECT_EQ(model::loot_helper::Count(world.lootHelper, LootType::GildPoint), Quad(5));
}

}  // namespace
}  // namespace orvik::features::heroes
