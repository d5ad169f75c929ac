/*
 * Checks how a hero's or card's progress becomes a frame, a star picture and elite marks, and how
 * the portrait and elite cell widgets choose what to show. The fixture instantiates a
 * HeroFrameRegistry from an inline template, assigns its dependencies by hand and calls OnInjected
 * before any lookup. Heroes and profile come from HeroWorld, while FixedElites stands in for the
 * elite calculation and records each question. The widget tests instantiate their own templates
 * from the same library and read the state of the child nodes.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "../../core/support/hero_world.h"
#include "config/battler/battler_config.h"
#include "config/heroes/battler_hero_entry.h"
#include "engine/orientation/orientation.h"
#include "gui/sprites/image_bind.h"
#include "model/battler/battler_card_data.h"
#include "model/heroes/hero_info.h"
#include "model/players/avatar.h"
#include "platform/canvas/image_graphic.h"
#include "platform/host/headless_host.h"
#include "platform/render/texture.h"
#include "platform/scene/node.h"
#include "platform/templates/template_library.h"
#include "ui/screens/widgets/elite_heroes_item.h"
#include "ui/screens/widgets/hero_avatar_setter.h"
#include "ui/screens/widgets/hero_frame_registry.h"
#include "ui/screens/widgets/player_portrait.h"
#include "ui/support/ui_fixture.h"
#include "ui/ui_components.h"

namespace orvik::ui {
namespace {

using battle_engine::CardType;
using config::BossSiegeEliteLevel;
using model::EliteData;

// Answers one elite level for every card and remembers what it was asked.
class FixedElites final : public model::IHeroesEliteHelper {
 public:
  EliteData Calculate(std::int32_t battlerId, std::int32_t siegeId, std::int32_t labyrinthId) const override {
    // The call is recorded even though the method is const, which is why the list is mutable.
    // Tests use the list to prove that a lookup did or did not consult the helper.
    asked.emplace_back(battlerId, siegeId, labyrinthId);
    return answer;
  }
  EliteData answer;
  mutable std::vector<std::tuple<std::int32_t, std::int32_t, std::int32_t>> asked;
};

// A test-only animated portrait that knows one name.
class KnownAvatar final : public HeroAnimatedAvatar {
 public:
  bool IsValidAvatarName(const std::string& name) const override { return name == "dragon_idle"; }
  void SetAvatar(const std::string& name) override { shown = name; }
  // The component has no fields to set from markup, so its description is empty.
  static void Describe(platform::Fields<KnownAvatar>&) {}
  std::string shown;
};

class HeroFramesTest : public ::testing::Test {
 protected:
  HeroFramesTest() : host({720, 1280}) {
    InstallUiComponents();
    // The component registry is global and outlives each fixture, so the type is registered only
    // by the first test to get here.
    if (platform::ComponentRegistry::Global().Find(typeid(KnownAvatar)) == nullptr)
      platform::ComponentRegistry::Global().Register<KnownAvatar>("KnownAvatar");
    engine::OR::Setup(720, 1280, "");
    // The library is created in the body rather than as a plain member, so that component types
    // and the screen setup are in place before it loads the theme.
    library = std::make_unique<platform::TemplateLibrary>(host.GetWorld(), testing::ContentRoot());
    library->LoadTheme();
    // Frames exist for levels 0 and 2 only. The gap lets a test ask for a rarity whose frame has
    // no sprite, and the three star pictures are few enough to test the upper limit.
    library->AddSource("test/frames", R"(<Node>
      <HeroFrameRegistry starSprites="s1;s2;s3">
        <entries>
          <Item rarityLevel="0" sprite="frame-0"/>
          <Item rarityLevel="2" sprite="frame-2"/>
        </entries>
      </HeroFrameRegistry>
    </Node>)");
    // The widget's attributes name the child nodes by id, so an id renamed here must be renamed in
    // both places and in the tests that look it up.
    library->AddSource("test/portrait", R"(<Node>
      <PlayerPortrait crown="_crown" frame="_frame" icon="_icon" iconBackground="_iconBack"
                      profilePicture="_picture" animatedAvatar="_animated" ownColor="#ffd760"/>
      <Image id="_frame" sprite="white"/>
      <Node id="_crown"/>
      <Node id="_iconBack"/>
      <Image id="_icon" sprite="white"><ImageBind/></Image>
      <RawImage id="_picture"/>
      <Node id="_animated"><KnownAvatar/></Node>
    </Node>)");
    library->AddSource("test/elite_cell", R"(<Node>
      <EliteHeroesItem id="7" icon="_icon" available="_available" animatedAvatar="_animated"/>
      <Image id="_icon" sprite="white"><ImageBind/></Image>
      <Image id="_available" sprite="white"><ImageBind/></Image>
      <Node id="_animated"><KnownAvatar/></Node>
    </Node>)");
    host.GetWorld().CreateScene("UI");
    registry = library->Instantiate("test/frames", nullptr).GetComponent<HeroFrameRegistry>();
    registry->HeroesConfig = &world.heroes;
    registry->HeroesProfile = &world.profile;
    registry->HeroesEliteHelper = &elites;
    registry->BattlerConfig = &battler;
    // This must follow the four assignments and the instantiation: it completes the registry's
    // setup, and it is where a clash between frame entries is detected.
    registry->OnInjected();
  }

  platform::HeadlessHost host;
  std::unique_ptr<platform::TemplateLibrary> library;
  core::testing::HeroWorld world;
  // The configuration is reached through a static function of HeroWorld, so this is a reference to
  // data the fixture does not own. Treat it as read only.
  config::IBattlerConfig& battler = core::testing::HeroWorld::Data().Config<config::IBattlerConfig>();
  FixedElites elites;
  HeroFrameRegistry* registry = nullptr;
};

TEST_F(HeroFramesTest, TheRarityChoosesTheFrameUnlessACustomFrameIsNamed) {
  // Rarity 1 has frame id 2; rarity 0 frame id 0; rarity 2 frame id 3, which has no sprite here.
  auto data = registry->GetFrameSpriteData(1, 5, true, 2,
                                           EliteData{BossSiegeEliteLevel::Low, BossSiegeEliteLevel::Low}, "");
  ASSERT_TRUE(data);
  EXPECT_EQ(data->FrameSpriteName, "frame-2");
  EXPECT_EQ(data->RarityID, 1);
  EXPECT_EQ(data->Stars, 5);
  // A valor of 2 counts as having valor, and the zero used further down does not.
  EXPECT_TRUE(data->HasInfinityGem && data->HasValor);
  EXPECT_TRUE(data->IsElite && data->IsSpecialElite);

  // A rarity without a sprite gives an empty result, not the default frame, so callers of this
  // overload must test it before use. A custom name gives a result for the same rarity, because it
  // needs no sprite from the table.
  EXPECT_FALSE(registry->GetFrameSpriteData(2, 0, false, 0, EliteData::Default(), ""));
  auto custom = registry->GetFrameSpriteData(2, 0, false, 0, EliteData::Default(), "golden");
  ASSERT_TRUE(custom);
  EXPECT_EQ(custom->FrameSpriteName, "golden");
  EXPECT_FALSE(custom->HasValor || custom->IsElite || custom->IsSpecialElite);
}

TEST_F(HeroFramesTest, StarsTakeOnePictureForEachFourAndTheLastForMore) {
  // The cases sit on the edges of each group: (4 - 1) / 4 is 0 and gives s1, (5 - 1) / 4 is 1 and
  // gives s2, (9 - 1) / 4 is 2 and gives s3. For 40 the result would be 9, past the end, so the
  // last picture is used, and negative counts take the first.
  const std::vector<std::pair<std::int32_t, std::string>> cases{{-3, "s1"}, {0, "s1"}, {4, "s1"}, {5, "s2"},
                                                                {8, "s2"},  {9, "s3"}, {40, "s3"}};
  for (const auto& [stars, sprite] : cases) {
    EXPECT_EQ(registry->StarSpriteFor(stars), sprite) << stars;
    // The result can be dereferenced unchecked because rarity 0 has a sprite in the fixture's
    // table.
    EXPECT_EQ(registry->GetFrameSpriteData(0, stars, false, 0, {}, "")->StarSprite, sprite) << stars;
  }
  const model::HeroFrameData& fallback = registry->GetDefaultData();
  EXPECT_EQ(fallback.FrameSpriteName, "frame-0");
  EXPECT_EQ(fallback.StarSprite, "s1");
  // Comparing addresses shows that repeated calls return the same object and not an equal copy.
  EXPECT_EQ(&registry->GetDefaultData(), &fallback);
}

TEST_F(HeroFramesTest, HeroesAreFramedByTheirProgressOnlyWhenOwnedAndAsked) {
  auto entry = world.heroes.GetHeroEntry(2);
  ASSERT_TRUE(entry);
  world.profile.ActivateHero(2, 10);
  world.profile.SetHeroRarity(2, 1);
  world.profile.SetHeroStars(2, 6);
  world.profile.IncreaseValor(2, 1);
  // The first level decides IsElite and the second IsSpecialElite. Only the second is set here, so
  // a lookup that mixed them up would fail.
  elites.answer = EliteData{BossSiegeEliteLevel::None, BossSiegeEliteLevel::Low};

  auto own = registry->GetFrameSpriteData(entry.get(), true, EliteData::Default());
  EXPECT_EQ(own->RarityID, 1);
  EXPECT_EQ(own->Stars, 6);
  EXPECT_TRUE(own->HasValor);
  // The hero is owned, yet without the request for its own progress the entry's initial rarity and
  // stars are used and the valor is left out.
  auto initial = registry->GetFrameSpriteData(entry.get(), false, EliteData::Default());
  EXPECT_EQ(initial->RarityID, entry->InitialRarity);
  EXPECT_EQ(initial->Stars, entry->InitialStars);
  EXPECT_FALSE(initial->HasValor);

  // The current elites are asked for by the hero's battle card, with no periods running.
  EXPECT_FALSE(registry->GetFrameSpriteData(entry.get(), false)->IsSpecialElite);
  // Lookups up to here were given their elites or did not ask for current ones, so the helper must
  // not have been called.
  EXPECT_TRUE(elites.asked.empty());
  EXPECT_TRUE(registry->GetFrameSpriteData(entry.get(), true)->IsSpecialElite);
  auto card = battler.FindByHeroId(2);
  // The size is asserted first, because indexing an empty list would be undefined behaviour.
  ASSERT_EQ(elites.asked.size(), 1u);
  // A hero without a battle card is asked for with id 0, so the expectation covers both cases.
  EXPECT_EQ(elites.asked[0], std::make_tuple(card ? card->ID : 0, 0, 0));
  EXPECT_TRUE(registry->GetFrameSpriteData(*world.profile.GetHeroData(2))->IsSpecialElite);

  model::HeroInfo info(entry);
  info.Rarity = world.heroes.GetRarityEntry(1);
  info.Stars = 3;
  // Setting any start date is what makes the hero count as having the gem.
  info.InfinityGemSince = generic::DateTime(2024, 1, 1);
  auto fromInfo = registry->GetFrameSpriteData(info);
  EXPECT_EQ(fromInfo->RarityID, 1);
  EXPECT_TRUE(fromInfo->HasInfinityGem && fromInfo->IsSpecialElite);

  // With no entry at all the default frame is returned, unlike a rarity without a sprite, which
  // gives nothing.
  EXPECT_EQ(registry->GetFrameSpriteData(nullptr, true, EliteData::Default())->FrameSpriteName, "frame-0");
}

TEST_F(HeroFramesTest, CardsOtherThanHeroesTakeTheirKindsFrames) {
  config::BattlerHeroEntry card;
  card.Type = CardType::Gun;
  // For a gun card only the Gun level brings the siege frame. The High level just below falls back
  // to the default one.
  EXPECT_EQ(registry->GetFrameSpriteData(card, EliteData{BossSiegeEliteLevel::Gun, {}})->FrameSpriteName,
            "elite_siege_gun_frame");
  EXPECT_EQ(registry->GetFrameSpriteData(card, EliteData{BossSiegeEliteLevel::High, {}})->FrameSpriteName,
            "frame-0");
  // Towers and trees share one frame.
  for (CardType kind : {CardType::Tower, CardType::Tree}) {
    card.Type = kind;
    EXPECT_EQ(registry->GetFrameSpriteData(card, {})->FrameSpriteName, "tower_frame");
  }
  card.Type = CardType::Unit;
  EXPECT_EQ(registry->GetFrameSpriteData(card, {})->FrameSpriteName, "frame-0");

  // A hero card is drawn by the card's own progress, in the card's custom frame when it names one.
  card.Type = CardType::Hero;
  card.CustomFrame = "clan_frame";
  model::BattlerCardData data;
  data.Rarity = 1;
  // Nine stars reach the third group, hence s3 below.
  data.Stars = 9;
  data.Valor = 1;
  auto hero = registry->GetFrameSpriteData(data, card, EliteData{BossSiegeEliteLevel::Low, {}});
  EXPECT_EQ(hero->FrameSpriteName, "clan_frame");
  EXPECT_EQ(hero->StarSprite, "s3");
  EXPECT_TRUE(hero->HasValor && hero->IsElite);
  // The card data was never given a gem, so the mark must stay off even with valor and elite set.
  EXPECT_FALSE(hero->HasInfinityGem);
  card.CustomFrame.clear();
  // With the custom name gone, rarity 1 leads to frame id 2 and so to frame-2.
  EXPECT_EQ(registry->GetFrameSpriteData(data, card, {})->FrameSpriteName, "frame-2");
}

TEST_F(HeroFramesTest, TwoFramesForOneRarityLevelAreRefused) {
  library->AddSource("test/twice", R"(<Node><HeroFrameRegistry starSprites="s1">
      <entries><Item rarityLevel="1" sprite="a"/><Item rarityLevel="1" sprite="b"/></entries>
    </HeroFrameRegistry></Node>)");
  auto* twice = library->Instantiate("test/twice", nullptr).GetComponent<HeroFrameRegistry>();
  // The template itself instantiates without complaint; the clash is found in OnInjected. This
  // registry has been given no dependencies, so the check must not need them.
  EXPECT_THROW(twice->OnInjected(), generic::InvalidOperationError);
}

TEST_F(HeroFramesTest, APlayerPortraitShowsThePictureTheAnimationOrTheIconInThatOrder) {
  platform::Node& root = library->Instantiate("test/portrait", nullptr);
  auto* portrait = root.GetComponent<PlayerPortrait>();
  auto active = [&root](const char* name) { return root.Find(name)->ActiveSelf(); };
  auto* animated = root.Find("_animated")->GetComponent<KnownAvatar>();

  model::Avatar avatar;
  avatar.icon = "nick_icon_3";
  // KnownAvatar rejects this name, so the portrait has to fall through to the icon.
  avatar.animated = "unknown_idle";
  // Both flags change together between this call and the next, so the crown and the frame colour
  // are checked as a pair.
  portrait->Setup(&avatar, true, true);
  EXPECT_TRUE(active("_icon") && active("_iconBack"));
  EXPECT_FALSE(active("_animated") || active("_picture"));
  EXPECT_EQ(root.Find("_icon")->GetComponent<gui::ImageBind>()->SpriteName(), "nick_icon_3");
  EXPECT_TRUE(active("_crown"));
  EXPECT_EQ(root.Find("_frame")->GetComponent<platform::CanvasImage>()->GetColor(),
            *platform::ParseColor("#ffd760"));

  // The icon name is still set, which shows that a valid animation wins over it.
  avatar.animated = "dragon_idle";
  portrait->Setup(&avatar, false, false);
  EXPECT_TRUE(active("_animated"));
  EXPECT_EQ(animated->shown, "dragon_idle");
  EXPECT_FALSE(active("_icon") || active("_iconBack") || active("_crown"));
  // The same portrait is reused, so this also checks that the own colour from the first call does
  // not linger.
  EXPECT_EQ(root.Find("_frame")->GetComponent<platform::CanvasImage>()->GetColor(),
            platform::Color(0, 0, 0, 1));

  // The picture source yields no texture, so the picture node must stay hidden and the animation
  // from the previous call must go.
  model::Avatar backend([] { return std::shared_ptr<platform::Texture>(); });
  backend.useXel = true;
  portrait->Setup(&backend, false, false);
  EXPECT_FALSE(active("_animated") || active("_icon") || active("_picture"));

  // A null avatar is accepted and clears everything the portrait can show.
  portrait->Setup(nullptr, false, false);
  EXPECT_FALSE(active("_animated") || active("_icon") || active("_iconBack") || active("_picture"));

  // A player with no avatar shows the placeholder picture, not an empty frame.
  std::shared_ptr<platform::Texture> placeholder = platform::Texture::Empty(4, 4, {});
  model::Avatar none([placeholder] { return placeholder; });
  none.empty = true;
  // Unlike the earlier source this one returns a texture, so the picture node comes on and the
  // icon parts stay off.
  portrait->Setup(&none, false, false);
  EXPECT_TRUE(active("_picture"));
  EXPECT_FALSE(active("_animated") || active("_icon") || active("_iconBack"));
}

TEST_F(HeroFramesTest, AnEliteCellShowsItsHeroAndMarkAndReportsItsId) {
  platform::Node& root = library->Instantiate("test/elite_cell", nullptr);
  auto* cell = root.GetComponent<EliteHeroesItem>();
  std::vector<std::int32_t> clicked;
  // The closure holds the vector by reference, so the cell must not be clicked once this test body
  // has ended.
  cell->HeroClicked.Subscribe(
      generic::Callback<void(std::int32_t)>::Closure([&clicked](std::int32_t id) { clicked.push_back(id); }));

  cell->SetHeroData("hero_5", "", "");
  EXPECT_TRUE(root.Find("_icon")->ActiveSelf());
  EXPECT_FALSE(root.Find("_animated")->ActiveSelf() || root.Find("_available")->ActiveSelf());
  // The hero's icon name is passed again, but a valid animated name takes its place, so the icon
  // is hidden. The mark is shown with the sprite named in the third argument.
  cell->SetHeroData("hero_5", "dragon_idle", "tick");
  EXPECT_FALSE(root.Find("_icon")->ActiveSelf());
  EXPECT_TRUE(root.Find("_animated")->ActiveSelf() && root.Find("_available")->ActiveSelf());
  EXPECT_EQ(root.Find("_available")->GetComponent<gui::ImageBind>()->SpriteName(), "tick");
  cell->OnClick();
  // The id comes from the template's id attribute; SetHeroData is never told it.
  EXPECT_EQ(clicked, std::vector<std::int32_t>{7});
}

}  // namespace
}  // namespace orvik::ui
