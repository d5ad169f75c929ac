// What every chat cell shares: the relative send time, the measured height of a line and its bubble,
// the sender's header, and where a cell puts the popup of actions on its line.
#include <gtest/gtest.h>

#include "platform/canvas/label.h"
#include "platform/canvas/rect_transform.h"
#include "platform/scene/node.h"
#include "platform/scene/scene.h"
#include "platform/scene/world.h"
#include "ui/chat/chat_cell_base.h"

namespace orvik::ui {
namespace {

using model::ChatMessageState;

TEST(ChatTimes, SpansReadAsJustNowSecondsMinutesHoursAndDays) {
  auto localize = [](std::string_view key) { return std::string(key) + ":{0}"; };
  struct Case {
    double seconds;
    const char* text;
  };
  const Case cases[] = {{14.9, "TIME_JUST_NOW:{0}"}, {15, "TIME_SECONDS:15"},   {59.9, "TIME_SECONDS:59"},
                        {60, "TIME_MINUTE:{0}"},     {119, "TIME_MINUTE:{0}"},  {120, "TIME_MINUTES:2"},
                        {3599, "TIME_MINUTES:59"},   {3600, "TIME_HOUR:{0}"},   {86400, "TIME_DAY:{0}"},
                        {172800, "TIME_DAYS:2"},     {-30, "TIME_JUST_NOW:{0}"}};
  for (const Case& each : cases) {
    EXPECT_EQ(GetTimeString(generic::TimeSpan::FromSeconds(each.seconds), localize), each.text)
        << each.seconds;
  }
  EXPECT_EQ(GetTimeString(generic::TimeSpan::FromSeconds(30), nullptr), "");
}

// A cell 400 by 100 whose centre stands at a world point; the list's centre is at y 500.
TEST(ChatPopupPlace, BelowTheCellAboveTheListsCentreAboveItBelowAndOffTheScreensFoot) {
  platform::World world;
  platform::Node& canvas = world.CreateScene("Main").CreateRoot("canvas");
  auto& area = platform::RectTransform::Of(canvas);
  area.SetPivot(glm::vec2(0.0F));
  area.SetSizeDelta({1000, 1000});
  platform::Node& node = canvas.AddChild("cell");
  auto& rect = platform::RectTransform::Of(node);
  rect.SetAnchors(glm::vec2(0.0F), glm::vec2(0.0F));
  rect.SetSizeDelta({400, 100});
  auto& cell = node.AddComponent<ChatMessageTextUIItem>();
  const glm::vec3 offset{40, 30, 9};
  struct Case {
    glm::vec2 centre;
    glm::vec2 popup;
  };
  const Case cases[] = {
      {{300, 800}, {240, 780}},  // above the centre: the offset up from the cell's foot
      {{300, 500}, {240, 480}},  // at the centre counts as above
      {{300, 200}, {240, 170}},  // below: the offset down from the cell's centre
      {{300, 70}, {240, 80}},    // that would end under y 50: up to 0.4 of the cell less the offset
  };
  for (const Case& c : cases) {
    rect.SetAnchoredPosition(c.centre);
    const glm::vec3 at = cell.GetPopupPosition(offset, 500);
    EXPECT_FLOAT_EQ(at.x, c.popup.x) << c.centre.y;
    EXPECT_FLOAT_EQ(at.y, c.popup.y) << c.centre.y;
  }
  // The offset and the cell's size count in the cell's own space.
  node.SetLocalScale({2, 2, 1});
  rect.SetAnchoredPosition({300, 800});
  const glm::vec3 scaled = cell.GetPopupPosition(offset, 500);
  EXPECT_FLOAT_EQ(scaled.x, 300 + 2 * (40 - 100));
  EXPECT_FLOAT_EQ(scaled.y, 800 + 2 * (30 - 50));
}

// A bubble cell whose label wraps at 300; the cell reaches its parts as a template would give them.
class BubbleCell : public ChatMessageTextUIItem {
 public:
  BubbleCell() { _topPadding = 50; }
  void Wire(platform::Label& label, platform::RectTransform* bubble) {
    _messageText = &label;
    if (bubble != nullptr) _sizeRect = bubble;
  }
  platform::Label* MessageLabel() const { return _messageText.Get(); }
};

TEST(ChatCellHeight, AFailedLineMeasuresRoomForItsButtonsAndTheTallerTextDecides) {
  platform::World world;
  platform::Node& root = world.CreateScene("Main").CreateRoot("cell");
  platform::Node& bubbleNode = root.AddChild("bubble");
  auto& bubble = platform::RectTransform::Of(bubbleNode);
  bubble.SetSizeDelta({320, 10});
  platform::Node& text = bubbleNode.AddChild("text");
  platform::RectTransform::Of(text).SetSizeDelta({300, 30});
  auto& label = text.AddComponent<platform::Label>();
  auto& cell = root.AddComponent<BubbleCell>();
  cell.Wire(label, nullptr);

  EXPECT_FLOAT_EQ(cell.GetHeight(nullptr, nullptr, ChatMessageState::FailedToSend), 78)
      << "no text measures the two margins alone, failed or not";
  const std::string shortText = "hi";
  const std::string tall = "one\ntwo\nthree\nfour";
  const float sent = cell.GetHeight(&shortText, nullptr, ChatMessageState::SentSuccessfully);
  EXPECT_GT(sent, 78);
  EXPECT_FLOAT_EQ(cell.GetHeight(&shortText, nullptr, ChatMessageState::FailedToSend), sent + 25);
  const float both = cell.GetHeight(&shortText, &tall, ChatMessageState::Received);
  EXPECT_EQ(label.Text(), shortText) << "the label keeps the first text after measuring";
  EXPECT_FLOAT_EQ(both, cell.GetHeight(&tall, nullptr, ChatMessageState::Received));
  EXPECT_GT(both, sent);

  cell.Wire(label, &bubble);
  cell.Resize(shortText, nullptr, ChatMessageState::FailedToSend);
  EXPECT_FLOAT_EQ(bubble.SizeDelta().y, sent) << "a failed line's bubble leaves the buttons' room below it";
  EXPECT_FLOAT_EQ(bubble.SizeDelta().x, 320);
}

TEST(ChatCellHeader, ANamelessSenderIsABuggedBugAndAnNpcsPrefixIsItsText) {
  platform::World world;
  platform::Node& root = world.CreateScene("Main").CreateRoot("header");
  auto& title = root.AddChild("title").AddComponent<platform::Label>();
  auto& titul = root.AddChild("titul").AddComponent<platform::Label>();
  auto& prefix = root.AddChild("prefix").AddComponent<platform::Label>();
  auto localize = [](std::string_view key) { return "<" + std::string(key) + ">"; };

  SetupHeader(nullptr, &title, &titul, &prefix, localize);
  EXPECT_EQ(title.Text(), "A bugged bug?");
  EXPECT_EQ(titul.Text(), "");
  EXPECT_EQ(prefix.Text(), "");

  IChatPlayer player;
  player.ClanPrefix = "NPC_GOBLINS";
  player.TitleKey = "TITLE_DUKE";
  SetupHeader(&player, &title, &titul, &prefix, localize);
  EXPECT_EQ(title.Text(), "A bugged bug?");
  EXPECT_EQ(titul.Text(), "<TITLE_DUKE>");
  EXPECT_EQ(prefix.Text(), "[<NPC_GOBLINS>]");

  player.Name = "Bram";
  player.ClanPrefix = "<b>";
  player.TitleKey = "  ";
  SetupHeader(&player, &title, &titul, &prefix, localize);
  EXPECT_EQ(title.Text(), "Bram");
  EXPECT_EQ(titul.Text(), "") << "a blank title key shows no title";
  EXPECT_EQ(prefix.Text(), "[<\u2060b>]") << "a player's prefix is literal";
}

}  // namespace
}  // namespace orvik::ui
