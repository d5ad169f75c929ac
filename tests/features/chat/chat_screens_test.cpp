// The chat's screens as the player sees them, in both orientations: the chat with a run of lines from
// one sender, the player's own lines sending, delivered and refused, notices, and long texts; the notice
// of a clan channel without a clan; the HUD's strip; and the blacklist. Set ORVIK_SAVE_RENDERS to a
// folder to look at the pictures.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "features/chat/blacklist/blacklist_view.h"
#include "features/chat/install.h"
#include "features/chat/screen/chat_ui_view.h"
#include "features/chat/ui/chat_cells.h"
#include "features/chat/ui/chat_king_animation.h"
#include "features/chat/ui/chat_panel_animator.h"
#include "features/chat/ui/chat_panels.h"
#include "features/chat/ui/chat_realm_cells.h"
#include "features/chat/ui/chat_scroller.h"
#include "features/craft/craft_cells.h"
#include "features/craft/craft_display.h"
#include "features/craft/install.h"
#include "platform/canvas/canvas_resources.h"
#include "platform/canvas/label.h"
#include "platform/canvas/rect_transform.h"
#include "platform/canvas/theme_sprites.h"
#include "platform/render/gl_fixture.h"
#include "platform/render/render_check.h"
#include "platform/scene/world.h"
#include "platform/system/log.h"
#include "platform/templates/template_library.h"
#include "platform/widgets/recycling_list.h"
#include "ui/chat/chat_cell_base.h"
#include "ui/support/english_texts.h"
#include "ui/support/game_art.h"
#include "ui/support/ui_fixture.h"
#include "ui/ui_components.h"

namespace orvik::features::chat {
namespace {

using model::ChatMessageState;
using model::ViewType;

TEST(ChatTemplates, TheChatsTemplatesLoad) {
  ui::InstallUiComponents();
  InstallComponents(platform::ComponentRegistry::Global());
  craft::InstallComponents(platform::ComponentRegistry::Global());
  platform::World world;
  platform::TemplateLibrary library(world, ui::testing::ContentRoot());
  for (const std::string& error : library.CheckAll())
    if (error.find("content/chat/") != std::string::npos ||
        error.find("views/clan_chat_view") != std::string::npos ||
        error.find("views/blacklist_view") != std::string::npos)
      ADD_FAILURE() << error;
}

const generic::DateTime kNow(2026, 4, 1, 12, 0);

ChatMessagePlayerUIData Sender(const std::string& id, const std::string& name, const std::string& tag,
                               int level) {
  ChatMessagePlayerUIData player;
  player.Id = id;
  player.Name = name;
  player.ClanPrefix = tag;
  player.Level = level;
  return player;
}

ChatData Left(const ChatMessagePlayerUIData& player, const std::string& text, int minutesAgo) {
  auto data = std::make_shared<ChatMessageLeftUIData>();
  data->Id = ostrel::Guid::Random();
  data->Player = player;
  data->Message = text;
  data->State = ChatMessageState::Received;
  data->Time = kNow.AddSeconds(-60.0 * minutesAgo);
  return data;
}

ChatData Right(const std::string& text, ChatMessageState state) {
  auto data = std::make_shared<ChatMessageRightUIData>();
  data->Id = ostrel::Guid::Random();
  data->Player = Sender("me", "Morwen of the Deep Halls", "GLM", 214);
  data->Message = text;
  data->State = state;
  data->Time = kNow;
  return data;
}

// A shared league battle between two players with long names and tags.
ChatData SharedBattle(bool training) {
  auto battle = std::make_shared<model::BattlerLogData>();
  battle->Id = "42";
  battle->Attacker.ID = "p1";
  battle->Attacker.Name = "Annelise Thornquist-Valdemar";
  model::ClanBaseData clan;
  clan.Prefix = "NIGHT";
  battle->Attacker.Clan = clan;
  battle->Defender.ID = "b1";
  battle->Defender.Name = "Gravemind the Unforgiving";
  battle->Training = training;
  battle->AtkWins = 2;
  battle->DefWins = 1;
  auto data = std::make_shared<ChatMessageBtlShareUIData>();
  data->Id = ostrel::Guid::Random();
  data->Message = "<color=#23C9F3FF>Annelise Thornquist-Valdemar</color> shared a battle. Tap to watch it.";
  data->IconId = training ? "chat_btl_training" : "chat_btl_league";
  data->BattleData = battle;
  data->SenderId = "p1";
  data->Time = kNow.AddSeconds(-120);
  return data;
}

// A clan member's call to a siege, a personal one or the clan's, living or over.
ChatData SiegeCall(bool personal, bool over) {
  auto data = std::make_shared<ChatMessageSiegeUIData>();
  data->Id = ostrel::Guid::Random();
  data->Message = "<color=#23C9F3FF>Annelise Thornquist-Valdemar</color> calls for help against a boss.";
  data->Subtype = ChatSiegesMessageType::Siege;
  data->IconId = "chat_btl_league";
  data->BossTitle = "Gravemind the Unforgiving, Lord of the Sunken Crypt";
  data->Score = "1250";
  data->Personal = personal;
  data->SiegeId = "s1";
  data->ExpiresAt = over ? kNow.AddSeconds(-60) : kNow.AddSeconds(3600);
  data->Time = kNow.AddSeconds(-90);
  return data;
}

// A clan member's shared recipe of three ingredients, one the player has not discovered, known or not.
ChatData SharedRecipe(bool known) {
  auto item = std::make_shared<craft::RecipeUIItemData>();
  item->Id = 3;
  item->Name = "Obsidian Edge of the Deep Forge";
  item->Icon = "chat_btl_league";
  item->IsDiscovered = known;
  item->Min = item->Max = 2;
  for (int id : {31, 32})
    item->Ingredients.push_back(craft::RecipeIngredientUIItemData{id, true, 4, "chat_btl_training"});
  item->Ingredients.push_back(std::nullopt);
  auto data = std::make_shared<ChatMessageRecipeUIData>();
  data->Id = ostrel::Guid::Random();
  data->Message = "<color=#23C9F3FF>Annelise Thornquist-Valdemar</color> shares a recipe.";
  data->RecipeId = "share-1";
  data->Data = item;
  data->IconId = item->Icon;
  data->Time = kNow.AddSeconds(-45);
  return data;
}

ChatData System(const std::string& text) {
  auto data = std::make_shared<ChatMessageSystemUIData>();
  data->Id = ostrel::Guid::Random();
  data->Message = text;
  data->Time = kNow.AddSeconds(-300);
  return data;
}

class ChatScreensTest : public ::testing::TestWithParam<glm::ivec2> {
 protected:
  ChatScreensTest() : ui(GetParam()) {
    InstallComponents(platform::ComponentRegistry::Global());
    craft::InstallComponents(platform::ComponentRegistry::Global());
    for (ViewType type : {ViewType::ClanChatView, ViewType::BlacklistView}) {
      ui.map.Add(type, [this](framework::IFactoryContainer&) -> framework::IMediator* { return &quiet; });
    }
    EXPECT_TRUE(platform::LoadCanvasTheme(*ui.library, platform::CanvasResources::Shared()));
  }
  void SetUp() override {
    if (!platform::testing::SharedWindow()) GTEST_SKIP() << "no GL context";
    ASSERT_TRUE(ui::testing::LoadGameArt());
    ui.Start();
    renderer = std::make_unique<platform::Renderer>();
  }
  void Check(platform::Node& shown, const std::string& what) {
    ui.Frames(3);
    auto image =
        ui.host.Canvases().Capture(*renderer, ui.host.ScreenSize(), platform::ParseColor("#0b0910").value());
    ASSERT_TRUE(image.Ok()) << image.ErrorText();
    platform::testing::SaveForViewing(image.Value(), what + "_" + ui::testing::ScreenName(GetParam()));
    // The screen draws the game's pictures, not the glyphs standing in for them.
    EXPECT_EQ(ui::testing::StandInPictures(*ui.root), std::vector<std::string>{})
        << what + "_" + ui::testing::ScreenName(GetParam());
    ForEachLabel(shown, [&](platform::Label& label) {
      EXPECT_FALSE(label.Overflows())
          << what << ": " << label.OwnerNode().Path() << " \"" << label.Text() << "\"";
    });
  }
  static void ForEachLabel(platform::Node& node, const std::function<void(platform::Label&)>& visit) {
    if (!node.ActiveInHierarchy()) return;
    if (auto* label = node.GetComponent<platform::Label>()) visit(*label);
    for (std::size_t i = 0; i < node.ChildCount(); ++i) ForEachLabel(node.Child(i), visit);
  }
  ChatUIView& OpenChat() {
    ui.Open(ViewType::ClanChatView);
    auto* view = dynamic_cast<ChatUIView*>(ui.screens->GetView(ViewType::ClanChatView));
    EXPECT_NE(view, nullptr);
    // The chat's own mediator slides it in; here nothing would, and the panel would hide itself.
    if (ChatPanelAnimator* slide = view->Animator()) {
      slide->IsActive = true;
      slide->OwnerNode().SetActive(true);
    }
    ChatScroller& scroller = *view->Scroller();
    scroller.Localize = [](std::string_view key) { return localization::Localization::Shared().Get(key); };
    scroller.Timer = [] { return kNow; };
    return *view;
  }

  struct QuietMediator final : framework::IMediator {
    void Initialize(const std::vector<std::any>&) override {}
    void Remove() override {}
  } quiet;
  ui::testing::EnglishTexts texts;
  ui::testing::UiFixture ui;
  std::unique_ptr<platform::Renderer> renderer;
};

TEST_P(ChatScreensTest, TheChatWithARunFromOneSenderOwnLinesInEachStateAndNotices) {
  ChatUIView& view = OpenChat();
  ChatScroller& scroller = *view.Scroller();
  const auto ann = Sender("p1", "Annelise Thornquist-Valdemar", "NIGHT", 87);
  const auto bo = Sender("p2", "Bo", "", 23);
  scroller.AddItem(System("<color=#23C9F3FF>Rurik</color> joined the clan."));
  scroller.AddItem(Left(ann, "Anyone else stuck on the bone crypt bosses?", 42));
  scroller.AddItem(
      Left(ann,
           "I tried every deck I have: agility first, then the defenders, then a full party of "
           "healers that hardly scratched the third boss. Does anyone know what its armour is weak to?",
           40));
  scroller.AddItem(Left(bo, "Fire. Always fire.", 12));
  scroller.AddItem(SharedBattle(false));
  scroller.AddItem(SharedBattle(true));
  scroller.AddItem(Right("Thanks! Trying the lava forge heroes now.", ChatMessageState::SentSuccessfully));
  scroller.AddItem(Right("Still sending this one...", ChatMessageState::Sending));
  scroller.AddItem(Right("This one was refused by the server.", ChatMessageState::FailedToSend));
  scroller.UpdateItems(true, true);
  view.Toggles()->Toggle(model::ChatType::Common);
  view.Toggles()->SetUnread(model::ChatType::Clan, true);
  view.Toggles()->UpdateTogglesList(std::string("flag_en"), true);
  view.Online()->UpdateOnline(37, 0);
  model::ClanBaseData clan;
  clan.ID = "c1";
  clan.Prefix = "GLM";
  view.Online()->UpdateClan(clan, [] {});
  view.Bottom()->SetupInput(true, "", true);
  view.Info()->UpdatePanel(false, "");
  Check(view.OwnerNode(), "chat_common");
  // The shared battles are on screen with both sides and the wins.
  int cards = 0;
  for (auto* card : view.OwnerNode().GetComponentsInChildren<ChatMsgBtlShareUIItem>())
    if (card->OwnerNode().ActiveInHierarchy()) ++cards;
  EXPECT_EQ(cards, 2);
  bool hinted = false;
  ForEachLabel(view.Bottom()->OwnerNode(),
               [&](platform::Label& label) { hinted |= label.Text() == "Write a message..."; });
  EXPECT_TRUE(hinted) << "the empty field's hint is the game's own text";
}

// A tapped line's popup of actions stands over that line, by the rule of its place in the list, for a
// line high in the list and one low in it, inside the screen.
TEST_P(ChatScreensTest, ALinesPopupStandsOverTheTappedLineHighOrLowInTheList) {
  ChatUIView& view = OpenChat();
  ChatScroller& scroller = *view.Scroller();
  auto conditions = std::make_shared<ChatInteractionConditions>();
  conditions->AllowMessagePopup = ChatInteractionConditions::Allow;
  scroller.Conditions = conditions;
  const auto ann = Sender("p1", "Annelise Thornquist-Valdemar", "NIGHT", 87);
  const auto bo = Sender("p2", "Bo", "", 23);
  for (int i = 0; i < 8; ++i) {
    scroller.AddItem(
        Left(i % 2 ? bo : ann, i % 3 ? "Anyone else stuck on the bone crypt bosses?" : "Fire.", 40 - i));
  }
  scroller.UpdateItems(true, true);
  view.Toggles()->Toggle(model::ChatType::Common);
  view.Bottom()->SetupInput(true, "", true);
  view.Info()->UpdatePanel(false, "");
  ui.Frames(3);
  auto* popup = view.OwnerNode().GetComponentsInChildren<ChatMessagePopup>().front();
  auto bounds = [](platform::Node& node) { return platform::RectTransform::Of(node).WorldBounds(); };
  platform::Node* listNode = scroller.OwnerNode().Find("_list");
  ASSERT_NE(listNode, nullptr);
  const auto listArea = bounds(*listNode);
  // The highest and the lowest line wholly in the list's view.
  ChatMessageLeftUIItem* high = nullptr;
  ChatMessageLeftUIItem* low = nullptr;
  for (auto* cell : view.OwnerNode().GetComponentsInChildren<ChatMessageLeftUIItem>()) {
    if (!cell->OwnerNode().ActiveInHierarchy()) continue;
    const auto b = bounds(cell->OwnerNode());
    if (b.Min().y < listArea.Min().y || b.Max().y > listArea.Max().y) continue;
    if (!high || b.Max().y > bounds(high->OwnerNode()).Max().y) high = cell;
    if (!low || b.Min().y < bounds(low->OwnerNode()).Min().y) low = cell;
  }
  ASSERT_TRUE(high && low && high != low);
  const glm::vec2 screen(GetParam());
  for (auto [cell, name] : {std::pair{high, "high"}, std::pair{low, "low"}}) {
    scroller.HidePopups();
    scroller.OpenPopup(cell->MessageId);
    Check(view.OwnerNode(), std::string("chat_popup_") + name);
    ASSERT_TRUE(popup->Shown()) << name;
    const glm::vec3 wanted =
        cell->GetPopupPosition(popup->ShowOffset, (listArea.Min().y + listArea.Max().y) * 0.5F);
    const auto at = bounds(popup->OwnerNode());
    EXPECT_NEAR(at.Min().x, wanted.x, 0.5F) << name;
    EXPECT_NEAR(at.Min().y, wanted.y, 0.5F) << name;
    const auto line = bounds(cell->OwnerNode());
    EXPECT_LT(at.Min().y, line.Max().y) << name << ": the popup is over its line";
    EXPECT_GT(at.Max().y, line.Min().y) << name << ": the popup is over its line";
    EXPECT_GE(at.Min().x, 0) << name;
    EXPECT_GE(at.Min().y, 0) << name;
    EXPECT_LE(at.Max().x, screen.x) << name;
    EXPECT_LE(at.Max().y, screen.y) << name;
  }
}

// A line takes the place in the list that it needs at the width the list gives it: a line that wraps
// there, though it would fit on one line at the template's own width, still has its bubble and its time
// inside its place, with nothing of the next line over them. Each length of the line is tried, so that
// one of them falls between the two widths.
TEST_P(ChatScreensTest, AWrappedLineHasTheWholePlaceItsBubbleAndTimeNeed) {
  ChatUIView& view = OpenChat();
  ChatScroller& scroller = *view.Scroller();
  view.Toggles()->Toggle(model::ChatType::Common);
  view.Bottom()->SetupInput(true, "", true);
  view.Info()->UpdatePanel(false, "");
  const auto ann = Sender("p1", "Annelise", "NIGHT", 87);
  const std::string sentence = "The lava forge drops are better than I thought they would be after all";
  auto bounds = [](platform::Node& node) { return platform::RectTransform::Of(node).WorldBounds(); };
  for (std::size_t length = 24; length <= sentence.size(); ++length) {
    const std::string line = sentence.substr(0, length);
    scroller.ClearItems();
    scroller.AddItem(Left(ann, line, 5));
    scroller.AddItem(Left(ann, "Next.", 4));
    scroller.UpdateItems(true, true);
    ui.Frames(2);
    auto lists = view.OwnerNode().GetComponentsInChildren<platform::RecyclingList>();
    ASSERT_FALSE(lists.empty());
    platform::RecyclingList* list = lists.front();
    auto* first = dynamic_cast<ChatMessageLeftUIItem*>(list->ActiveCell(0));
    ASSERT_NE(first, nullptr) << line;
    platform::Node* bubble = first->OwnerNode().Find("_bubble");
    platform::Node* time = first->OwnerNode().Find("_timeText");
    ASSERT_TRUE(bubble && time) << line;
    const auto place = bounds(first->OwnerNode());
    EXPECT_GE(bounds(*bubble).Min().y, bounds(*time).Max().y - 0.5F)
        << '"' << line << "\": the time is under the bubble";
    EXPECT_GE(bounds(*time).Min().y, place.Min().y - 0.5F)
        << '"' << line << "\": the time is inside the line's place";
  }
}

// A shared siege is its card: the boss and its points, the join button while it lives where joining
// is allowed, its end once it is over.
TEST_P(ChatScreensTest, ASharedSiegeIsItsCardWithTheJoinButtonWhileItLives) {
  ChatUIView& view = OpenChat();
  ChatScroller& scroller = *view.Scroller();
  auto conditions = std::make_shared<ChatInteractionConditions>();
  conditions->AllowJoinBossSiege = ChatInteractionConditions::Allow;
  scroller.Conditions = conditions;
  scroller.AddItem(SiegeCall(false, false));
  scroller.AddItem(SiegeCall(true, true));
  scroller.UpdateItems(true, true);
  view.Toggles()->Toggle(model::ChatType::Clan);
  view.Bottom()->SetupInput(true, "", true);
  view.Info()->UpdatePanel(false, "");
  Check(view.OwnerNode(), "chat_siege_cards");
  std::vector<std::string> states;
  for (auto* card : view.OwnerNode().GetComponentsInChildren<ChatMessageSiegeUIItem>()) {
    if (!card->OwnerNode().ActiveInHierarchy()) continue;
    const bool join = card->OwnerNode().Find("_bubble/_plate/_joinButton")->ActiveSelf();
    const bool over = card->OwnerNode().Find("_bubble/_plate/_ended")->ActiveSelf();
    states.push_back(join && !over ? "join" : over && !join ? "over" : "neither");
    // The boss's name ends before the join button, never under it.
    auto bounds = [&](const char* path) {
      return platform::RectTransform::Of(*card->OwnerNode().Find(path)).WorldBounds();
    };
    const platform::Rect title = bounds("_bubble/_plate/_bossTitle");
    EXPECT_LE(title.Max().x, bounds("_bubble/_plate/_joinButton").Min().x + 0.5F)
        << "the name ends before the button";
  }
  EXPECT_EQ(states, (std::vector<std::string>{"join", "over"}));
}

// A shared recipe is its card: the recipe's row, and the learn button where learning is allowed and the
// player does not know it, or the known mark; its ingredients tell of themselves on a touch.
TEST_P(ChatScreensTest, ASharedRecipeIsItsCardWithTheLearnButtonUntilItIsKnown) {
  ChatUIView& view = OpenChat();
  ChatScroller& scroller = *view.Scroller();
  auto conditions = std::make_shared<ChatInteractionConditions>();
  conditions->AllowLearnRecipe = ChatInteractionConditions::Allow;
  scroller.Conditions = conditions;
  scroller.AddItem(SharedRecipe(false));
  scroller.AddItem(SharedRecipe(true));
  std::vector<model::ChatMessageId> learnt;
  std::vector<std::int32_t> touched;
  scroller.MainAction.Subscribe(generic::Handler<model::ChatMessageId>::Closure(
      [&](model::ChatMessageId id) { learnt.push_back(id); }));
  scroller.RecipeIngredientAction.Subscribe(generic::Handler<RecipeActionData>::Closure(
      [&](RecipeActionData data) { touched.push_back(data.LootId); }));
  scroller.UpdateItems(true, true);
  view.Toggles()->Toggle(model::ChatType::Clan);
  view.Bottom()->SetupInput(true, "", true);
  view.Info()->UpdatePanel(false, "");
  Check(view.OwnerNode(), "chat_recipe_cards");
  std::vector<std::string> states;
  ChatMessageRecipeUIItem* unknown = nullptr;
  for (auto* card : view.OwnerNode().GetComponentsInChildren<ChatMessageRecipeUIItem>()) {
    if (!card->OwnerNode().ActiveInHierarchy()) continue;
    const bool learn = card->OwnerNode().Find("_bubble/_recipe/_learnButton")->ActiveSelf();
    const bool known = card->OwnerNode().Find("_bubble/_recipe/_known")->ActiveSelf();
    states.push_back(learn && !known ? "learn" : known && !learn ? "known" : "neither");
    if (learn) unknown = card;
  }
  EXPECT_EQ(states, (std::vector<std::string>{"learn", "known"}));
  ASSERT_NE(unknown, nullptr);
  ui.host.Tap(platform::RectTransform::Of(*unknown->OwnerNode().Find("_bubble/_recipe/_learnButton"))
                  .WorldBounds()
                  .Center());
  ui.Frames(2);
  EXPECT_EQ(learnt, std::vector<model::ChatMessageId>{unknown->MessageId});
  auto ingredients = unknown->OwnerNode().GetComponentsInChildren<craft::RecipeIngredientUIItem>();
  ASSERT_FALSE(ingredients.empty());
  ui.host.Tap(platform::RectTransform::Of(ingredients.front()->OwnerNode()).WorldBounds().Center());
  ui.Frames(2);
  EXPECT_EQ(touched, std::vector<std::int32_t>{31});

  // Where learning is not allowed, the card shows no button and its ingredients take no touch.
  scroller.Conditions = std::make_shared<ChatInteractionConditions>();
  scroller.UpdateItems(true, true);
  ui.Frames(2);
  for (auto* card : view.OwnerNode().GetComponentsInChildren<ChatMessageRecipeUIItem>())
    if (card->OwnerNode().ActiveInHierarchy())
      EXPECT_FALSE(card->OwnerNode().Find("_bubble/_recipe/_learnButton")->ActiveSelf());
}

// The realm's king speaks in lines of his own, a run of them with his crown on the first, where the
// surface shows the ruling clan's lines apart; elsewhere his lines look like anyone's.
TEST_P(ChatScreensTest, TheKingsLinesHaveTheirOwnLookWhereTheSurfaceAllowsIt) {
  ChatUIView& view = OpenChat();
  ChatScroller& scroller = *view.Scroller();
  auto royal = [](ChatData line, model::ChatPlayerType type) {
    std::static_pointer_cast<ChatMessageLeftUIData>(line)->PlayerType = type;
    return line;
  };
  const auto king = Sender("k1", "Aldric the Grey", "CRWN", 912);
  const auto knight = Sender("k2", "Sir Bo", "CRWN", 400);
  auto fill = [&] {
    scroller.ClearItems();
    scroller.AddItem(royal(Left(king, "The shield holds until the morrow.", 9), model::ChatPlayerType::King));
    scroller.AddItem(
        royal(Left(king, "Send your parties to the eastern outpost.", 8), model::ChatPlayerType::King));
    scroller.AddItem(royal(Left(knight, "At once, my king.", 7), model::ChatPlayerType::KingClanMember));
    scroller.UpdateItems(true, true);
  };
  auto cells = [&] {
    std::vector<std::string> names;
    for (auto* cell : view.OwnerNode().GetComponentsInChildren<ChatMessageLeftUIItem>())
      if (cell->OwnerNode().ActiveInHierarchy()) names.push_back(cell->OwnerNode().Name());
    return names;
  };
  auto conditions = std::make_shared<ChatInteractionConditions>();
  conditions->AllowSpecialMessages = ChatInteractionConditions::Allow;
  scroller.Conditions = conditions;
  fill();
  view.Toggles()->Toggle(model::ChatType::Common);
  view.Bottom()->SetupInput(true, "", true);
  view.Info()->UpdatePanel(false, "");
  Check(view.OwnerNode(), "chat_king");
  EXPECT_EQ(cells(), (std::vector<std::string>{"chat_left_king_first_item", "chat_left_king_item",
                                               "chat_left_first_item"}));
  // The shine sweeps both of the king's bubbles, and the knight's has none.
  std::vector<ChatKingAnimation*> shines;
  for (auto* shine : view.OwnerNode().GetComponentsInChildren<ChatKingAnimation>()) {
    if (!shine->OwnerNode().ActiveInHierarchy()) continue;
    shine->_periodMin = shine->_periodMax = 0.2F;
    shine->_procProbability = 1;
    shines.push_back(shine);
  }
  ASSERT_EQ(shines.size(), 2U);
  // A frame longer than any wait and sweep ends the cycles under way, so that both start again together.
  const double longest = ui.host.Loop().MaximumDelta();
  ui.host.Loop().SetMaximumDelta(11);
  ui.host.RunFrames(1, 11.0);
  ui.host.Loop().SetMaximumDelta(longest);
  for (float at : {0.3F, 0.5F, 0.75F}) {
    for (int i = 0; i < 600 && shines.front()->SweepPosition() < at; ++i) ui.Frames(1);
    ASSERT_GE(shines.front()->SweepPosition(), at);
    EXPECT_NEAR(shines.back()->SweepPosition(), shines.front()->SweepPosition(), 0.02F);
    Check(view.OwnerNode(), "chat_king_shine_" + std::to_string(static_cast<int>(at * 100)));
  }
  scroller.Conditions = std::make_shared<ChatInteractionConditions>();
  fill();
  ui.Frames(3);
  EXPECT_EQ(cells(),
            (std::vector<std::string>{"chat_left_first_item", "chat_left_item", "chat_left_first_item"}));
}

// The clan's news of the realm's places and of invasions: a clan mine taken by the clan, a castle
// besieged by another, a lair's party, the invaders' attack and a boss found, each its own card with the
// emblem on the side the news falls, and a way to the place where that is allowed.
TEST_P(ChatScreensTest, TheRealmsCardsShowTheClanOnTheSideTheNewsFalls) {
  ChatUIView& view = OpenChat();
  ChatScroller& scroller = *view.Scroller();
  auto conditions = std::make_shared<ChatInteractionConditions>();
  conditions->AllowClanMineAction = ChatInteractionConditions::Allow;
  conditions->AllowRoyalHuntAction = ChatInteractionConditions::Allow;
  scroller.Conditions = conditions;
  model::ClanBaseData ours;
  ours.ID = "c1";
  ours.Name = "Glimmerdeep";
  ours.Logo = model::ClanLogo::FromString("2_1_0_3");
  auto mine = std::make_shared<ChatMessageClanMineUIData>();
  mine->Id = ostrel::Guid::Random();
  mine->Type = ChatRealmEntityMessageType::OwnerChanged;
  mine->Ally = true;
  mine->Clan = ours;
  mine->Message = "Our clan <color=#23C9F3FF>Glimmerdeep</color> holds the clan mine now!";
  mine->Time = kNow.AddSeconds(-600);
  scroller.AddItem(mine);
  auto castle = std::make_shared<ChatMessageDarkCastleUIData>();
  castle->Id = ostrel::Guid::Random();
  castle->Subtype = ChatMsgDarkCastleSubtype::castle_battle_started;
  castle->AtkClan.Name = "The Hollow Crown of Saint Vespertine";
  castle->AtkClan.Logo = model::ClanLogo::FromString("0_3_1_5");
  castle->Message =
      "<color=#FF952DFF>The Hollow Crown of Saint Vespertine</color> lays siege to the Dark Castle!";
  castle->Time = kNow.AddSeconds(-400);
  scroller.AddItem(castle);
  auto lair = std::make_shared<ChatMessageRoyalHuntUIData>();
  lair->Id = ostrel::Guid::Random();
  lair->Subtype = ChatMsgRoyalHuntSubtype::party_sent;
  lair->PositiveAction = true;
  lair->AtkClan = ours;
  lair->Message =
      "<color=#23C9F3FF>Annelise Thornquist-Valdemar</color> sent a party to <color=#E1D4F4FF>Goblin Warren, "
      "Local\u00A0(1)</color>.";
  lair->Time = kNow.AddSeconds(-300);
  scroller.AddItem(lair);
  auto attack = std::make_shared<ChatMessageInvasionUIData>(ChatMessageStyle::Goblins);
  attack->Id = ostrel::Guid::Random();
  attack->Subtype = ChatPomodoroMessageType::Attacked;
  attack->Message = "A goblin warband hurls firepots at our walls!";
  attack->Time = kNow.AddSeconds(-200);
  scroller.AddItem(attack);
  auto found = std::make_shared<ChatMessageInvasionUIData>(ChatMessageStyle::Goblins);
  found->Id = ostrel::Guid::Random();
  found->Subtype = ChatPomodoroMessageType::Summoned;
  found->Message = "<color=#23C9F3FF>Bo</color> found Gravemind\u00A0the\u00A0Unforgiving. To arms!";
  found->Time = kNow.AddSeconds(-100);
  scroller.AddItem(found);
  scroller.UpdateItems(true, true);
  view.Toggles()->Toggle(model::ChatType::Clan);
  view.Bottom()->SetupInput(true, "", true);
  view.Info()->UpdatePanel(false, "");
  Check(view.OwnerNode(), "chat_realm_cards");
  std::vector<std::string> sides;
  for (auto* card : view.OwnerNode().GetComponentsInChildren<ChatMessageClanMineUIItem>()) {
    if (!card->OwnerNode().ActiveInHierarchy()) continue;
    const bool ally = card->OwnerNode().Find("_bubble/_ally")->ActiveSelf();
    const bool enemy = card->OwnerNode().Find("_bubble/_enemy")->ActiveSelf();
    const bool more = card->OwnerNode().Find("_bubble/_more")->ActiveSelf();
    sides.push_back(std::string(ally && !enemy   ? "ally"
                                : enemy && !ally ? "enemy"
                                                 : "both") +
                    (more ? "+" : ""));
  }
  // Only the castles are not offered here; the mine and the lair lead on.
  EXPECT_EQ(sides, (std::vector<std::string>{"ally+", "enemy", "ally+"}));
  int invasions = 0;
  for (auto* line : view.OwnerNode().GetComponentsInChildren<ChatMessageSystemUIItem>())
    if (line->OwnerNode().ActiveInHierarchy()) ++invasions;
  EXPECT_EQ(invasions, 2);
}

// A ritual's line is a plain text line: it shows its text in a cell that reads any line's text, where
// the notice cell it was given takes only a line with a sender part and stayed blank, or kept the text
// of the line it showed before. A notice keeps its own cell.
TEST_P(ChatScreensTest, ARitualsLineShowsItsTextBesideANotice) {
  ChatUIView& view = OpenChat();
  ChatScroller& scroller = *view.Scroller();
  const std::string notice = "<color=#23C9F3FF>Rurik</color> joined the clan.";
  const std::string dark = "<color=#23C9F3FF>Bo</color> performed the dark ritual at level 120.";
  const std::string light = "<color=#23C9F3FF>Ann</color> performed the light ritual at level 80.";
  scroller.AddItem(System(notice));
  for (auto [style, text] : {std::pair{ChatMessageStyle::DarkRitualOccured, dark},
                             std::pair{ChatMessageStyle::LightRitualOccured, light}}) {
    auto ritual = std::make_shared<ChatMessageTextUIData>(style);
    ritual->Id = ostrel::Guid::Random();
    ritual->Message = text;
    ritual->Time = kNow.AddSeconds(-60);
    scroller.AddItem(ritual);
  }
  std::vector<std::string> errors;
  const auto listener = platform::EngineLog::Subscribe([&errors](const platform::LogMessage& message) {
    if (message.type == platform::LogType::Error) errors.push_back(message.text);
  });
  scroller.UpdateItems(true, true);
  view.Toggles()->Toggle(model::ChatType::Clan);
  view.Bottom()->SetupInput(true, "", true);
  view.Info()->UpdatePanel(false, "");
  ui.Frames(3);
  platform::EngineLog::Unsubscribe(listener);
  std::vector<std::string> shown;
  for (auto* cell : view.OwnerNode().GetComponentsInChildren<ui::ChatMessageTextUIItem>())
    if (cell->OwnerNode().ActiveInHierarchy())
      if (auto* label = cell->OwnerNode().Find("_bubble/_messageText"))
        if (auto* text = label->GetComponent<platform::Label>()) shown.emplace_back(text->Text());
  // The list's cells stand in the order they were taken, not the lines' order.
  std::ranges::sort(shown);
  std::vector<std::string> expected{notice, dark, light};
  std::ranges::sort(expected);
  EXPECT_EQ(shown, expected);
  EXPECT_EQ(errors, std::vector<std::string>{});
}

TEST_P(ChatScreensTest, AClanlessPlayersClanTabShowsTheNoticeWithSearchAndCreate) {
  ChatUIView& view = OpenChat();
  auto conditions = std::make_shared<ChatInteractionConditions>();
  conditions->AllowClanSearchOrCreate = ChatInteractionConditions::Allow;
  view.Info()->Conditions = conditions;
  view.Toggles()->Toggle(model::ChatType::Clan);
  view.Toggles()->UpdateTogglesList(std::nullopt, false);
  view.Online()->UpdateOnline(-1, 0);
  view.Online()->UpdateClan(std::nullopt, nullptr);
  view.Info()->UpdatePanel(true, localization::Localization::Shared().Get("CHAT_INFO_NOT_IN_CLAN"));
  view.Bottom()->SetupInput(false, "Reach level 20 to write here.", true);
  Check(view.OwnerNode(), "chat_no_clan");
}

TEST_P(ChatScreensTest, TheBlacklistWithRowsAndEmpty) {
  ui.Open(ViewType::BlacklistView);
  auto* view = dynamic_cast<BlacklistView*>(ui.screens->GetView(ViewType::BlacklistView));
  ASSERT_NE(view, nullptr);
  std::vector<BlacklistItemData> rows;
  for (const char* name : {"Annelise Thornquist-Valdemar", "Bo", "Gravemind the Unforgiving"}) {
    BlacklistItemData row;
    row.PlayerInfo.ID = name;
    row.PlayerInfo.Name = name;
    model::ClanBaseData clan;
    clan.Prefix = "NIGHT";
    if (std::string(name) != "Bo") row.PlayerInfo.Clan = clan;
    row.ServerNameKey = "Realm of Gloom";
    rows.push_back(row);
  }
  view->SetData(rows);
  Check(view->OwnerNode(), "blacklist");
  view->OnUnblock("Bo");
  Check(view->OwnerNode(), "blacklist_confirm");
  EXPECT_TRUE(view->PopupShown());
  view->SetData({});
  EXPECT_FALSE(view->PopupShown());
  Check(view->OwnerNode(), "blacklist_empty");
}

INSTANTIATE_TEST_SUITE_P(Screens, ChatScreensTest,
                         ::testing::Values(glm::ivec2{1280, 720}, glm::ivec2{720, 1280}),
                         ui::testing::ScreenTestName);

}  // namespace
}  // namespace orvik::features::chat
