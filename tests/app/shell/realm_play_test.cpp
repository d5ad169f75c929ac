#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <functional>
#include <iterator>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "app/shell/battle_field_check.h"
#include "app/shell/caption_check.h"
#include "app/shell/card_details_check.h"
#include "app/shell/list_place_check.h"
#include "app/shell/panel_fit_check.h"
#include "app/shell/play_session.h"
#include "app/shell/portrait_check.h"
#include "app/shell/veil_check.h"
#include "config/battler/battler_config.h"
#include "config/heroes/battler_hero_entry.h"
#include "core/gameplay/date_time_provider.h"
#include "features/battler/decks/battler_add_card_panel.h"
#include "features/battler/decks/battler_cards_panel.h"
#include "features/battler/overlay/battler_ui.h"
#include "features/battler/parties/battler_party_ui_item.h"
#include "features/battler/queue/battle_queue_component.h"
#include "features/battler/realm/battle_waiting_widget.h"
#include "features/battler/replay/battle_rewinder_widget.h"
#include "features/battler/scene/battler_scene_controller.h"
#include "features/heroes/portraits/hero_portrait_item.h"
#include "features/mail/list/mail_ui_item.h"
#include "features/mail/list/mail_ui_view.h"
#include "features/mail/requests/mail_requests.h"
#include "features/realms/battles/battle_send_party.h"
#include "features/realms/camp_controller.h"
#include "features/realms/castles/castle_history.h"
#include "features/realms/castles/castle_render.h"
#include "features/realms/castles/castle_root.h"
#include "features/realms/castles/castles_panels.h"
#include "features/realms/castles/castles_view.h"
#include "features/realms/castles/clan_battle_status.h"
#include "features/realms/history/entity_battles_history.h"
#include "features/realms/mines/clan_mine_view.h"
#include "features/realms/parties/entity_parties_root.h"
#include "features/realms/parties/entity_send_party_root.h"
#include "features/world_map/missions/missions_list_popup.h"
#include "features/world_map/screen/world_map_ui_view.h"
#include "gui/sprites/image_bind.h"
#include "gui/widgets/action_button.h"
#include "gui/widgets/long_slider.h"
#include "model/heroes/hero_data.h"
#include "model/loot/loot_helper.h"
#include "model/mail/letters.h"
#include "model/mail/mail_controller.h"
#include "model/players/player_records.h"
#include "model/realm/realm_entities.h"
#include "model/time/client_consts.h"
#include "model/time/date_time_provider.h"
#include "model/ui/view_type.h"
#include "model/world_map/world_map_ui.h"
#include "platform/canvas/canvas.h"
#include "platform/canvas/image_graphic.h"
#include "platform/canvas/label.h"
#include "platform/canvas/rect_transform.h"
#include "platform/render/gl_fixture.h"
#include "platform/render/render_check.h"
#include "platform/render/renderer.h"
#include "platform/render/texture.h"
#include "platform/widgets/button.h"
#include "platform/widgets/scroll_rect.h"
#include "platform/widgets/scrollbar.h"
#include "platform/world/world_view.h"
#include "realm_siege_session.h"
#include "ui/battler/bonus_items.h"
#include "ui/battler/bonus_menus.h"
#include "ui/loaded_list/loaded_ui_list.h"
#include "ui/screens/screen_manager.h"

namespace orvik::app {
namespace {

// What a siege history of no siege yet says.
constexpr const char* kNoSiegeYet = "No clan has fought here yet. Every siege will be written here.";

using model::ViewType;

// The realm's castles reached by taps against the local server: the castle above the world map with
// its owners, an outpost opened from its admin's plate, and the send-party panel of a clan's member
// with the horseshoes in stock.
class RealmPlay : public testing::RealmSiegeSession {
 protected:
  // How many of a loot item the server holds for the player.
  std::int64_t Held(std::int32_t lootId) {
    auto db = Server();
    auto row =
        db.Prepare("SELECT amount FROM game_loot WHERE account_uid = ? AND kind = 'item' AND item = ?");
    row.Bind(1, AccountUid());
    row.Bind(2, std::to_string(lootId));
    return row.Step() ? row.Int(0) : 0;
  }
  // Under a panel of the castles or the mine the game shows dimmed, rather than a black screen or the
  // screens' flat ground: the band between the panel's foot and the screen's is not of one colour.
  void ExpectTheGameDimmedUnder(const platform::Rect& panel, std::string_view what) {
    if (!platform::testing::SharedWindow()) return;
    const platform::Image frame = Drawn();
    const int top = frame.Height() - static_cast<int>(panel.y) + 8;
    ASSERT_LT(top, frame.Height() - 8) << what;
    // The screens' ground is one flat colour; the game, however dimmed, is not.
    double sum = 0, squares = 0;
    int count = 0;
    for (int y = top; y < frame.Height() - 8; y += 2)
      for (int x = 0; x < frame.Width(); x += 2) {
        const platform::Rgba8 at = frame.At(x, y);
        const double light = (at.r + at.g + at.b) / 3.0;
        sum += light;
        squares += light * light;
        ++count;
      }
    const double mean = sum / count;
    const double spread = std::sqrt(std::max(0.0, squares / count - mean * mean));
    EXPECT_GT(spread, 2) << "under " << what << " the game shows dimmed (mean " << mean << ")";
  }
  // The world map's castle, and the first outpost opened from its admin's plate.
  void OpenTheOutpost(const std::string& name) {
    features::realms::CastleRender* render = nullptr;
    ASSERT_NO_FATAL_FAILURE(GlideToTheCastle(render, 0));
    Save(name + "_map_castle");
    // The castle's ground passes into the fog of the blocks below it with no seam: the rows a few pixels
    // over and under the strip's foot differ, across the screen, no more than rows of the painted fog do
    // (a flat colour meeting the fog's banks in a straight line stepped by a tenth of the whole range).
    if (platform::testing::SharedWindow()) {
      platform::Node* strip = render->OwnerNode().Parent();
      ASSERT_NE(strip, nullptr);
      const platform::Image frame = Drawn();
      const int foot =
          frame.Height() - static_cast<int>(std::lround(platform::RectTransform::Of(*strip).WorldBounds().y));
      ASSERT_GT(foot, 3);
      ASSERT_LT(foot, frame.Height() - 3);
      double step = 0;
      for (int x = 0; x < frame.Width(); ++x) {
        const platform::Rgba8 over = frame.At(x, foot - 3);
        const platform::Rgba8 under = frame.At(x, foot + 3);
        step += std::abs(over.r - under.r) + std::abs(over.g - under.g) + std::abs(over.b - under.b);
      }
      step /= 3.0 * frame.Width();
      EXPECT_LT(step, 18) << "the castle's strip meets the fog under it in a straight line at row " << foot;
      // The light at the Dark Castle's foot fades into the ground, where it was cut at the picture's
      // sides into a lighter box: at the picture's left and right edges, over the lower half where the
      // light lies, the ground a few pixels outside is as light as the ground a few pixels inside.
      auto* scene = render->Castle();
      ASSERT_NE(scene, nullptr);
      ASSERT_TRUE(scene->_mains[0]);
      const platform::Rect box = platform::RectTransform::Of(*scene->_mains[0]).WorldBounds();
      const float side = std::min(box.width, box.height);  // the picture keeps its square
      const int left = static_cast<int>(std::lround(box.x + (box.width - side) / 2));
      const int right = static_cast<int>(std::lround(box.x + (box.width + side) / 2));
      const int top = frame.Height() - static_cast<int>(std::lround(box.y + (box.height + side) / 2));
      for (const int edge : {left, right}) {
        std::vector<double> steps;
        for (int y = top + static_cast<int>(side * 0.55F); y < top + static_cast<int>(side * 0.85F); ++y) {
          if (y < 0 || y >= frame.Height() || edge - 3 < 0 || edge + 3 >= frame.Width()) continue;
          const platform::Rgba8 outside = frame.At(edge < right ? edge - 3 : edge + 3, y);
          const platform::Rgba8 inside = frame.At(edge < right ? edge + 3 : edge - 3, y);
          steps.push_back((std::abs(outside.r - inside.r) + std::abs(outside.g - inside.g) +
                           std::abs(outside.b - inside.b)) /
                          3.0);
        }
        ASSERT_FALSE(steps.empty());
        std::nth_element(steps.begin(), steps.begin() + steps.size() / 2, steps.end());
        EXPECT_LT(steps[steps.size() / 2], 3)
            << "the light under the Dark Castle ends in a straight edge at column " << edge;
      }
    }
    // The castle stands whole under the map's title bar: the king's plate over its towers is clear of
    // the bar's back button.
    const platform::Rect king = platform::RectTransform::Of(render->_userIcons[0]->OwnerNode()).WorldBounds();
    const platform::Rect back =
        platform::RectTransform::Of(One(ViewNode(ViewType::WorldMapUIView), "_backButton").OwnerNode())
            .WorldBounds();
    // The bar reaches a quarter of the back button's height under the button.
    EXPECT_LE(king.Top(), back.y - back.height * 0.25F) << "the king's plate is under the title bar";
    // The castles take the view rather than a strip at its top over a screen of fog: the scene stands
    // large under the title bar and ends above the castle's own shortcuts.
    const platform::Rect view = platform::RectTransform::Of(ViewNode(ViewType::WorldMapUIView)).WorldBounds();
    const platform::Rect scene = platform::RectTransform::Of(render->OwnerNode()).WorldBounds();
    const platform::Rect rules =
        platform::RectTransform::Of(One(ViewNode(ViewType::WorldMapUIView), "_castleRulesButton").OwnerNode())
            .WorldBounds();
    EXPECT_GE(scene.height, 0.33F * view.height)
        << "the castles stand large: " << scene.height << " of " << view.height;
    EXPECT_GE(scene.width, 0.5F * view.width) << scene.width << " of " << view.width;
    EXPECT_GE(scene.y, rules.Top()) << "the castles end above the castle's shortcuts";
    // They stand on their own ground down to the shortcuts, where the ground's strip at the view's top
    // left the lower half of the view, the outposts included, to the fog of the blocks below it.
    {
      platform::Node* strip = render->OwnerNode().Parent();
      ASSERT_NE(strip, nullptr);
      const platform::Rect ground = platform::RectTransform::Of(*strip).WorldBounds();
      EXPECT_LE(ground.y, rules.Top() + rules.height)
          << "the castles' ground reaches down to their shortcuts";
      EXPECT_GE(ground.Top(), back.y) << "from under the title bar";
    }
    // The four castles fill the view between the title bar and the castle's shortcuts, in the tall layout
    // too, where they stood in its upper half over a screen of fog: from the top of the main castle to
    // the foot of the lowest outpost they span most of that height, and each stands within it.
    auto* castles = render->Castle();
    ASSERT_NE(castles, nullptr);
    float highest = view.y, lowest = view.Top();
    for (const auto& castle : castles->_mains) {
      ASSERT_TRUE(castle && castle->ActiveInHierarchy());
      const platform::Rect drawn = platform::RectTransform::Of(*castle).WorldBounds();
      highest = std::max(highest, drawn.Top());
      lowest = std::min(lowest, drawn.y);
      EXPECT_GE(drawn.y, rules.Top()) << "a castle stands above the castle's shortcuts";
      EXPECT_LE(drawn.Top(), back.y) << "a castle stands under the title bar";
    }
    const float free = back.y - rules.Top();
    EXPECT_GE(highest - lowest, 0.6F * free) << "the castles span " << highest - lowest << " px of the "
                                             << free << " between the title bar and the shortcuts";
    for (const auto& plate : render->_userIcons)
      if (plate && plate->OwnerNode().ActiveInHierarchy()) {
        const platform::Rect drawn = platform::RectTransform::Of(plate->OwnerNode()).WorldBounds();
        EXPECT_TRUE(drawn.x >= view.x && drawn.x + drawn.width <= view.x + view.width)
            << "an owner's plate stands whole on the screen: " << drawn.x << " to " << drawn.x + drawn.width;
      }
    // The king's clan holds its three admins' places, and each castle shows its holder's plate, named, on
    // the screen: the south outpost stood with none, its clan naming only two admins.
    ASSERT_EQ(render->_userIcons.size(), 4u);
    for (std::size_t k = 0; k < render->_userIcons.size(); ++k) {
      auto* owner = render->_userIcons[k].Get();
      ASSERT_NE(owner, nullptr);
      platform::Node* plate = testing::NodeNamed(owner->OwnerNode(), "_plate");
      ASSERT_NE(plate, nullptr);
      EXPECT_TRUE(plate->ActiveInHierarchy()) << "castle " << k << " shows its holder's plate";
      EXPECT_FALSE(std::string(owner->_title->Text()).empty())
          << "castle " << k << "'s plate names its holder";
      // The holder's name reads as a name, as bright as the body text, where it stood in the grey of a
      // caption and looked disabled.
      const auto tint = owner->_title->GetColor();
      EXPECT_GT((tint.r + tint.g + tint.b) / 3, 0.8F)
          << "castle " << k << "'s holder is named in a bright text, not a caption's grey";
      // And in the bold, outlined type of the game's other names over a scene, where the body's plain
      // type stood large and washed out over the castles.
      EXPECT_TRUE(owner->_title->Style().bold && owner->_title->Style().outlineWidth > 0)
          << "castle " << k << "'s holder is named in the plain body type";
      const platform::Rect drawn = platform::RectTransform::Of(*plate).WorldBounds();
      EXPECT_TRUE(drawn.y >= view.y && drawn.Top() <= view.Top())
          << "castle " << k << "'s plate is on the screen";
      // The plate is as wide as its picture and name, where a short name left a bare end after it.
      const platform::Rect name = platform::RectTransform::Of(owner->_title->OwnerNode()).WorldBounds();
      const float local = platform::RectTransform::Of(owner->_title->OwnerNode()).Size().x;
      const float scale = name.width / local;  // the screen's pixels to the plate's own
      const float written = owner->_title->Measure(local).x;
      EXPECT_LE(drawn.x + drawn.width, name.x + (written + 16) * scale)
          << "castle " << k << "'s plate ends after its holder's name";
    }

    // The first outpost's admin opens that outpost.
    auto* plate = render->_userIcons[1].Get();
    ASSERT_NE(plate, nullptr);
    const auto opened = [&] {
      return ViewActive(ViewType::Castles) && Castles() &&
             Castles()->CurrentState.state == features::realms::CastlesState::Avanpost;
    };
    // A tap is taken again while the castles screen has not come: a refresh of the plates under the
    // finger can swallow it, as it would a player's.
    bool came = false;
    for (int attempt = 0; attempt < 3 && !came; ++attempt) {
      if (ViewActive(ViewType::Castles)) break;
      Press(*plate->OwnerNode().GetComponentInChildren<platform::Button>());
      came = Await(opened, 10);
    }
    ASSERT_TRUE(came || Await(opened, 10)) << "the outpost's plate opens the outpost";
    EXPECT_EQ(Castles()->CurrentState.parameter, 1);
    ASSERT_TRUE(Settled());
    if (!name.empty()) Save(name + "_outpost");
  }

  // A full party of every unit held, each at the most a party takes, sent from the opened entity's
  // panel; `taken` gives the count of each unit's loot that went.
  void SendTheUnits(std::map<std::int32_t, std::int64_t>& taken, const std::string& save = "") {
    Press(One(ViewNode(ViewType::Castles), "_send"));
    auto* panel = Castles()->_sendPartyRoot.Get();
    ASSERT_NE(panel, nullptr);
    ASSERT_NO_FATAL_FAILURE(SendFrom(*panel, taken, save));
  }
  // The same party chosen and sent from a send-party panel already opening.
  void SendFrom(features::realms::EntitySendPartyUIRoot& opening, std::map<std::int32_t, std::int64_t>& taken,
                const std::string& save = "") {
    auto* panel = &opening;
    ASSERT_TRUE(Await([&] { return panel->IsActive(); }, 10));
    auto& cards = *panel->_partyPanel;
    auto& add = *panel->_addCardPanel;
    // The panel offers the strongest cards the player holds; the player empties it first.
    for (int slot = 3; slot >= 0; --slot) cards.SelectedCardClicked.Dispatch(slot);
    ASSERT_TRUE(Settled());
    // Each unit is taken from the list, as many as a party holds.
    for (const Unit& unit : kUnits) {
      SCOPED_TRACE(unit.config);
      const model::BattlerRowCardData* listed = nullptr;
      ASSERT_TRUE(Await(
          [&] {
            for (const auto& row : cards.Rows())
              for (const auto& card : row.Cards)
                if (card.Data.Entry && card.Data.Entry->ID == unit.config) listed = &card;
            return listed != nullptr;
          },
          10))
          << "the units held are offered";
      // The list's rows are rebuilt as frames run, so the card is kept by value.
      const model::BattlerHeroUIInfo info = *listed->Data.Info;
      EXPECT_FALSE(cards._emptyText && cards._emptyText->OwnerNode().ActiveInHierarchy())
          << "a list that offers cards says nothing of their absence";
      if (&unit == &kUnits[0]) {
        ASSERT_TRUE(Settled());
        ASSERT_NO_FATAL_FAILURE(testing::ExpectLargeCardsInTheList(cards.OwnerNode(), "_list"));
      }
      // The first card's details dim the game around the panel once, with the panel under their veil.
      const bool look = &unit == &kUnits[0] && platform::testing::SharedWindow();
      std::optional<platform::Image> alone;
      std::optional<testing::Veil> lowerVeil;
      if (look) {
        alone = Drawn();
        lowerVeil = testing::VeilOver(panel->OwnerNode());
      }
      cards.CardClicked.Dispatch(info);
      ASSERT_TRUE(Await([&] { return add.IsVisible(); }, 5));
      if (look) {
        ASSERT_TRUE(Settled());
        const platform::Image stacked = Drawn();
        if (!save.empty()) Save(save + "_details");
        // The tall column stands on the screens' ground, which hides the game around it.
        const platform::Rect lowerFace = stacked.Height() > stacked.Width()
                                             ? testing::WholeOf(stacked)
                                             : platform::RectTransform::Of(cards.OwnerNode()).WorldBounds();
        ASSERT_NO_FATAL_FAILURE(testing::ExpectDimmedOnce(
            {*alone, lowerVeil, stacked, add.OwnerNode(), lowerFace,
             platform::RectTransform::Of(*add._title->OwnerNode().Parent()).WorldBounds()},
            "a card's details over the send-party panel"));
      }
      if (&unit == &kUnits[0]) {
        if (!look) ASSERT_TRUE(Settled());
        ASSERT_NO_FATAL_FAILURE(testing::ExpectTheDetailsWhole(
            add, platform::RectTransform::Of(add.OwnerNode()).WorldBounds(), "the send panel's details"));
      }
      auto* slider = add.CountSlider();
      ASSERT_NE(slider, nullptr);
      slider->Set(slider->Max(), slider->Max(), slider->Min(), slider->FirstStep());
      taken[unit.loot] = static_cast<std::int64_t>(slider->Max());
      ASSERT_TRUE(Await([&] { return add._applyButton->Interactable(); }, 5)) << "the count may be applied";
      TapOn(add._applyButton->OwnerNode());
      ASSERT_TRUE(Await([&] { return !add.IsVisible(); }, 5)) << "the card goes into the party";
    }
    ASSERT_TRUE(Await([&] { return cards._applyButton->Interactable(); }, 5)) << "a party to send";
    ASSERT_TRUE(Settled());
    if (!save.empty()) Save(save);
    TapOn(cards._applyButton->OwnerNode());
  }

  // The unit ids of the player's own parties as the server gave them.
  std::vector<std::int32_t> OwnUnitIds() {
    auto db = Server();
    auto row = db.Prepare(
        "SELECT json_extract(card.value, '$.card.unit_id') FROM realm_parties, json_each(realm_parties.cards)"
        " AS card WHERE account = ?");
    row.Bind(1, AccountUid());
    std::vector<std::int32_t> ids;
    while (row.Step()) ids.push_back(static_cast<std::int32_t>(row.Int(0)));
    return ids;
  }

  // Gives the first outpost to a players' clan with nobody standing there, so that no garrison holds
  // it against a party; the realm's castles must have been made already.
  void HandTheOutpostToARival() {
    auto db = Server();
    auto clan = db.Prepare(
        "INSERT INTO world_clans (id, name, prefix, description, country, emblem, privacy, min_level,"
        " min_influence, min_science, max_users, created_at) VALUES (?, 'Rivals', 'RIV', '', 'WOR',"
        " '1_4_2_6', 1, 0, 0, 0, 50, ?)");
    clan.Bind(1, kRivalId).Bind(2, serverNow.Ticks());
    clan.Step();
    auto outpost = db.Prepare(
        "UPDATE realm_entities SET owner = ?, captured_at = ? WHERE number = (SELECT MIN(number) + 1 FROM"
        " realm_entities)");
    outpost.Bind(1, kRivalId).Bind(2, serverNow.Ticks());
    outpost.Step();
    ASSERT_EQ(db.Changes(), 1);
  }

  // Sends help by taps from a live siege's battle and finds it on the field.
  void Reinforce(glm::ivec2 screen, const std::string& name);
  // Opens the castles' overview and then their rules, and holds what stands where in them.
  void ExpectTheOverviewAcrossTheWideScreen(glm::ivec2 screen, const std::string& name);

  // The realm battle's overlay says what it counts, and the field whose each half is, each side named
  // once: the field names the attackers and the defenders under their cards (the attackers' left of the
  // defenders' in the wide layout, where their cards stand on the left), and the overlay, whose queues
  // stand over the halves, names neither again; the counts, the button that sends help and the alliance
  // strips are captioned, and none of these captions lies over another.
  void ExpectTheSidesNamed(glm::ivec2 screen) {
    const bool wide = screen.x > screen.y;
    auto* ui = BattleScene()->BattlerUI();
    ASSERT_NE(ui, nullptr);
    std::vector<std::pair<std::string, platform::Rect>> shown;
    for (auto* label : ui->OwnerNode().GetComponentsInChildren<platform::Label>())
      if (label->OwnerNode().ActiveInHierarchy() && !label->Text().empty())
        shown.emplace_back(std::string(label->Text()),
                           platform::RectTransform::Of(label->OwnerNode()).WorldBounds());
    std::vector<platform::Rect> captions;
    auto all = [&](std::string_view text) {
      std::vector<platform::Rect> found;
      for (const auto& [said, where] : shown)
        if (said == text) found.push_back(where);
      captions.insert(captions.end(), found.begin(), found.end());
      return found;
    };
    EXPECT_TRUE(all("Attackers").empty()) << "the overlay names the attackers again over the field's name";
    EXPECT_TRUE(all("Defenders").empty()) << "the overlay names the defenders again over the field's name";
    const testing::HalvesNamed field =
        testing::HalvesOfTheField(*BattleScene(), screen, "Attackers", "Defenders");
    EXPECT_TRUE(field.attackersShown) << "the field names the attackers";
    EXPECT_TRUE(field.defendersShown) << "the field names the defenders";
    EXPECT_EQ(all("Waiting").size(), 2u) << "both counts of waiting cards are captioned";
    EXPECT_EQ(all("Send help").size(), 1u) << "the button that sends the attackers help says so";
    EXPECT_EQ(all("Defenders' alliances").size(), 1u) << "the defenders' alliance strip is named";
    // Each alliance of a strip is named beside its picture, whole, where a picture and a bar stood
    // uncaptioned.
    std::size_t rows = 0;
    for (auto* strip : ui->OwnerNode().GetComponentsInChildren<ui::BattleBonusScroller>()) {
      if (!strip->OwnerNode().ActiveInHierarchy()) continue;
      for (const auto& item : strip->Items()) {
        if (!item || !item->OwnerNode().ActiveInHierarchy()) continue;
        ++rows;
        platform::Label* name = item->Text();
        ASSERT_NE(name, nullptr);
        EXPECT_TRUE(name->OwnerNode().ActiveInHierarchy() && !name->Text().empty())
            << strip->OwnerNode().Path() << ": an alliance of the strip is named";
        EXPECT_FALSE(name->Overflows()) << name->Text();
        EXPECT_GE(platform::RectTransform::Of(name->OwnerNode()).WorldBounds().x,
                  platform::RectTransform::Of(item->_icon->OwnerNode()).WorldBounds().Right() - 1)
            << name->Text() << " beside its picture";
      }
    }
    EXPECT_GT(rows, 0u) << "the defenders' strip shows their alliances";
    // A strip that holds more alliances than it shows says that it scrolls: its bar stands on its inner
    // edge beside the rows, inside the strip's box, its gold handle as long as the part in view; one
    // that shows them all draws no bar. The tall castle's strip shows one row and scrolled the rest
    // with no mark.
    int scrolling = 0;
    for (auto* strip : ui->OwnerNode().GetComponentsInChildren<ui::BattleBonusScroller>()) {
      if (!strip->OwnerNode().ActiveInHierarchy()) continue;
      auto* scroll = strip->OwnerNode().GetComponent<platform::ScrollRect>();
      auto* bar = strip->OwnerNode().GetComponentInChildren<platform::Scrollbar>();
      ASSERT_TRUE(scroll != nullptr && scroll->Content() != nullptr && bar != nullptr)
          << strip->OwnerNode().Path() << ": a strip has its bar";
      const platform::Rect view = platform::RectTransform::Of(scroll->Viewport().OwnerNode()).WorldBounds();
      const platform::Rect content =
          platform::RectTransform::Of(scroll->Content()->OwnerNode()).WorldBounds();
      platform::Node* handle = bar->OwnerNode().Find("area/handle");
      ASSERT_NE(handle, nullptr);
      const bool scrolls = content.height > view.height + 1;
      scrolling += scrolls ? 1 : 0;
      EXPECT_EQ(handle->ActiveInHierarchy(), scrolls)
          << strip->OwnerNode().Path() << ": rows " << content.height << " high in a view " << view.height;
      if (!scrolls) continue;
      const platform::Rect drawn = platform::RectTransform::Of(*handle).WorldBounds();
      const platform::Rect box = platform::RectTransform::Of(*bar->OwnerNode().Parent()).WorldBounds();
      for (const auto& item : strip->Items())
        if (item && item->OwnerNode().ActiveInHierarchy()) {
          const platform::Rect row = platform::RectTransform::Of(item->OwnerNode()).WorldBounds();
          EXPECT_TRUE(drawn.Right() <= row.x + 1 || drawn.x >= row.Right() - 1)
              << strip->OwnerNode().Path() << ": the bar stands beside the rows";
        }
      EXPECT_TRUE(drawn.x >= box.x - 1 && drawn.Right() <= box.Right() + 1 && drawn.y >= box.y - 1 &&
                  drawn.Top() <= box.Top() + 1)
          << strip->OwnerNode().Path() << ": the bar stands in the strip's box";
      EXPECT_LT(drawn.height, 0.95F * box.height) << "the handle shows the part in view";
      EXPECT_GE(drawn.width, 4.0F) << "the bar is drawn to be seen";
    }
    if (!wide) EXPECT_GT(scrolling, 0) << "the tall castle's strip scrolls its alliances";
    if (wide && field.attackersShown && field.defendersShown)
      EXPECT_LT(field.attackers.right, field.defenders.left)
          << "the attackers' name stands left, under their half of the field";
    for (auto* counter : {ui->_attackerQueue->_counter.Get(), ui->_defenderQueue->_counter.Get()})
      if (counter != nullptr)
        captions.push_back(platform::RectTransform::Of(counter->OwnerNode()).WorldBounds());
    for (std::size_t i = 0; i < captions.size(); ++i)
      for (std::size_t j = i + 1; j < captions.size(); ++j) {
        const platform::Rect& a = captions[i];
        const platform::Rect& b = captions[j];
        const bool apart = a.x + a.width <= b.x + 1 || b.x + b.width <= a.x + 1 ||
                           a.y + a.height <= b.y + 1 || b.y + b.height <= a.y + 1;
        EXPECT_TRUE(apart) << "captions " << i << " and " << j << " overlap at " << a.x << "," << a.y
                           << " and " << b.x << "," << b.y;
      }
  }

  // The waiting message's text while it stands on the battle screen, else empty.
  std::string WaitingText() {
    auto* scene = BattleScene();
    auto* ui = scene != nullptr ? scene->BattlerUI() : nullptr;
    platform::Node* node = ui != nullptr ? ui->WaitingWidget() : nullptr;
    auto* widget = node != nullptr ? node->GetComponent<features::battler::BattleWaitingWidget>() : nullptr;
    if (widget == nullptr || !widget->OwnerNode().ActiveInHierarchy() || !widget->_message) return {};
    return std::string(widget->_message->Text());
  }
  // Runs frames until `done`, the server's clock standing still; gives the game time it took, or a
  // negative time once both `seconds` of game time and of wall time have passed without it.
  double GameSecondsUntil(const std::function<bool()>& done, double seconds = 20) {
    double played = 0;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    while (!done()) {
      if (played >= seconds && std::chrono::steady_clock::now() > deadline) return -1;
      game->Host().RunFrames(1, Frame);
      played += Frame;
    }
    return played;
  }

  // A list panel of the realm (the chronicle, a place's siege history, a side's parties) spans most of
  // the wide screen rather than standing as a phone column on the dimmed game, within the screen.
  // The height a label's letters are drawn at on the screen, its panel's scale and the canvas's counted.
  static float DrawnFontSize(const platform::Label& label) {
    const platform::RectTransform& at = platform::RectTransform::Of(label.OwnerNode());
    return label.FontSize() * at.WorldBounds().width / at.Size().x;
  }
  // A panel of the realm's screen `screen` as tall as what its node `rows` shows.
  void ExpectAsTallAsItsRows(platform::Node& panel, const std::string& rows, ViewType screen,
                             const std::string& what) {
    platform::Node* content = testing::NodeNamed(panel, rows);
    ASSERT_NE(content, nullptr) << what << ": " << rows;
    ASSERT_NO_FATAL_FAILURE(testing::ExpectAsTallAsItsContent(
        panel, *content, platform::RectTransform::Of(ViewNode(screen)).WorldBounds(), what));
  }
  // A realm panel's names read at about 20 px and its text at about 17 px, the tall screen's sizes, in
  // both layouts; across the wide screen it fills the middle rather than standing at two thirds of
  // that size in a frame with the screen empty round it.
  static void ExpectDrawnAtTheTallScreensSize(const platform::Rect& panel, const platform::Label& name,
                                              const platform::Label& text, glm::ivec2 screen,
                                              std::string_view what) {
    EXPECT_GE(DrawnFontSize(name), 19.0F) << what << ": \"" << name.Text() << "\" is drawn small";
    EXPECT_GE(DrawnFontSize(text), 16.0F) << what << ": \"" << text.Text() << "\" is drawn small";
    if (screen.x > screen.y)
      EXPECT_GE(panel.width, 0.75F * static_cast<float>(screen.x))
          << what << " stands small in the middle of the wide screen";
    EXPECT_GE(panel.x, 0.0F) << what;
    EXPECT_LE(panel.Right(), static_cast<float>(screen.x)) << what;
    EXPECT_GE(panel.y, 0.0F) << what;
    EXPECT_LE(panel.Top(), static_cast<float>(screen.y)) << what;
  }

  static void ExpectItSpansTheWideScreen(platform::Node& panel, std::string_view name) {
    const platform::Rect drawn = platform::RectTransform::Of(panel).WorldBounds();
    EXPECT_GE(drawn.width, 0.6F * static_cast<float>(Landscape.x)) << name << " is a phone column";
    EXPECT_GE(drawn.x, 0.0F) << name;
    EXPECT_LE(drawn.Right(), static_cast<float>(Landscape.x)) << name;
  }

  // What stands where in a realm entity's panel: a column no wider than the screen in the tall layout,
  // with the castle's picture over its owner and members; in the wide one the panel takes most of the
  // screen's width, the picture on the left and the owner's band beside it, the two level with each
  // other, and what the castle is for runs under both across the panel.
  static void ExpectTheCastleBesideItsOwnersWhenWide(features::realms::CastlesUICastleRoot& root,
                                                     glm::ivec2 screen) {
    const auto bounds = [](platform::Node& node) { return platform::RectTransform::Of(node).WorldBounds(); };
    const platform::Rect dialog = bounds(root.OwnerNode());
    const platform::Rect picture = root._headerIcon->WorldBounds();
    const platform::Rect owner = bounds(*root._ownerName->OwnerNode().Parent()->Parent());
    const platform::Rect about = bounds(root._description->OwnerNode());
    EXPECT_LE(dialog.width, static_cast<float>(screen.x));
    if (screen.x > screen.y) {
      EXPECT_GE(dialog.width, 0.6F * static_cast<float>(screen.x)) << "a phone column on the wide screen";
      EXPECT_LE(picture.Right(), owner.x + 1) << "the castle stands left of its owner";
      EXPECT_LT(owner.y, picture.Top()) << "the owner's band is level with the castle";
      EXPECT_GT(owner.Top(), picture.y) << "the owner's band is level with the castle";
      EXPECT_GT(about.width, picture.width + owner.width) << "the castle's text runs under both";
    } else {
      EXPECT_GE(picture.y, owner.Top() - 1) << "the castle stands over its owner";
      EXPECT_GE(owner.y, about.Top() - 1) << "the owner stands over the castle's text";
    }
    EXPECT_GE(picture.y, about.Top() - 1) << "the castle's text is under the castle";
    ExpectDrawnAtTheTallScreensSize(dialog, *root._ownerName, *root._description, screen,
                                    "the castle's panel");
    // The row of portraits says whose they are, "Clan members" over them within the owner's column.
    if (root._members && root._members->OwnerNode().ActiveInHierarchy()) {
      const platform::Rect members = bounds(*root._members->_itemsRoot.Get());
      bool captioned = false;
      for (auto* label : root._members->OwnerNode().GetComponentsInChildren<platform::Label>()) {
        if (label->Text() != "Clan members" || !label->OwnerNode().ActiveInHierarchy()) continue;
        const platform::Rect caption = bounds(label->OwnerNode());
        captioned = caption.y >= members.Top() - 1 && caption.y - members.Top() < 12 &&
                    caption.Center().x > owner.x && caption.Center().x < owner.Right() && !label->Overflows();
      }
      EXPECT_TRUE(captioned) << "the owner clan's portraits stand under their caption";
    }
  }

  void PlayTheCastles(glm::ivec2 screen, const std::string& name) {
    ASSERT_NO_FATAL_FAILURE(LaunchInClan(screen));
    ASSERT_NO_FATAL_FAILURE(OpenTheOutpost(name));

    // The outpost's dialog is as tall as what it shows: the siege history right over the send button,
    // and the send button at the dialog's foot.
    const auto bounds = [](platform::Node& node) { return platform::RectTransform::Of(node).WorldBounds(); };
    platform::Node& place = Castles()->_castleRoot->OwnerNode();
    const platform::Rect dialog = bounds(place);
    const platform::Rect send = bounds(One(place, "_send").OwnerNode());
    const platform::Rect history = bounds(One(place, "_log").OwnerNode());
    EXPECT_LT(history.y - send.Top(), dialog.height * 0.06F)
        << "no band between the content and the actions: " << history.y << " over " << send.Top();
    EXPECT_LT(send.y - dialog.y, dialog.height * 0.06F) << "the send button stands at the dialog's foot";
    ASSERT_TRUE(Castles()->_castleRoot->_members);
    EXPECT_TRUE(Castles()->_castleRoot->_members->OwnerNode().ActiveInHierarchy())
        << "the outpost shows the members of the clan that holds it";
    ExpectTheCastleBesideItsOwnersWhenWide(*Castles()->_castleRoot, screen);
    // The panel pictures the outpost's own fort, as the map does, ruined where the map shows it ruined;
    // the three outposts' panels all showed one generic outpost.
    {
      auto& root = *Castles()->_castleRoot;
      ASSERT_NE(root.Data(), nullptr);
      const bool ruined = root.Data()->DarkCastleAddition && root.Data()->DarkCastleAddition->Captured;
      const std::string fort = ruined ? "castle_outpost_west_ruined" : "castle_outpost_west";
      ASSERT_TRUE(root._headerPicture);
      auto* drawn = root._headerPicture->OwnerNode().GetComponent<platform::CanvasImage>();
      ASSERT_NE(drawn, nullptr);
      EXPECT_TRUE(Await([&] { return drawn->SpriteName() == fort; }, 10))
          << "the first outpost's panel shows " << drawn->SpriteName() << ", not " << fort;
      auto* castles = ViewNode(ViewType::WorldMapUIView)
                          .GetComponent<features::world_map::WorldMapUIView>()
                          ->_castleRender->Castle();
      ASSERT_NE(castles, nullptr);
      EXPECT_EQ(castles->_mains[1]->ActiveSelf(), !ruined) << "the map shows the outpost as its panel does";
    }

    // The outpost's siege history, of no siege yet, says so in a short panel, and back leads to the outpost.
    {
      using features::realms::CastlesState;
      Press(*Castles()->_castleRoot->_logButton);
      ASSERT_TRUE(Await(
          [&] {
            if (Castles()->CurrentState.state != CastlesState::Battles) return false;
            auto* list = Castles()->_battlesRoot->_list.Get();
            return list != nullptr && !list->Datas().empty();
          },
          10))
          << "the outpost's siege history opens";
      ASSERT_TRUE(Settled());
      Save(name + "_outpost_history");
      platform::Node& sieges = Castles()->_battlesRoot->OwnerNode();
      ASSERT_NO_FATAL_FAILURE(
          ExpectAsTallAsItsRows(sieges, "battlesContent", ViewType::Castles, "the outpost's siege history"));
      testing::ExpectItSays(sieges, kNoSiegeYet, "the outpost's empty siege history");
      ASSERT_NO_FATAL_FAILURE(
          testing::ExpectAnEmptyListFilled(sieges, "_battlesList", "_emptyPicture", "_emptyText"));
      Press(One(sieges, "_battlesBack"));
      ASSERT_TRUE(Await([&] { return Castles()->CurrentState.state == CastlesState::Avanpost; }, 10));
      ASSERT_TRUE(Settled());
    }

    // A member of a clan sends from there: the panel shows the horseshoes in stock.
    Press(One(ViewNode(ViewType::Castles), "_send"));
    ASSERT_TRUE(Await(
        [&] { return Castles()->CurrentState.state == features::realms::CastlesState::SendParty; }, 10));
    auto* panel = Castles()->_sendPartyRoot.Get();
    ASSERT_NE(panel, nullptr);
    ASSERT_TRUE(Await([&] { return panel->IsActive(); }, 10));
    ASSERT_TRUE(Settled());
    EXPECT_EQ(std::string(panel->_partyPanel->_currencyCounter->Text()), "3");
    Save(name + "_send_party");
    auto& cards = *panel->_partyPanel;
    // The player holds no card: each slot still shows its frame, where a card would go, and the list
    // says why it offers none, on either tab.
    const platform::Rect list = bounds(cards._list->OwnerNode());
    for (const auto& portrait : cards.Portraits()) {
      ASSERT_TRUE(portrait);
      EXPECT_FALSE(portrait->OwnerNode().ActiveSelf()) << "an empty slot";
      platform::Node* frame = portrait->OwnerNode().Parent();
      ASSERT_NE(frame, nullptr);
      EXPECT_EQ(frame->Name(), "SlotFrame");
      auto* image = frame->GetComponentInChildren<platform::CanvasImage>();
      ASSERT_NE(image, nullptr);
      EXPECT_TRUE(image->OwnerNode().ActiveInHierarchy()) << "the empty slot's frame is drawn";
      const platform::Rect slot = bounds(*frame);
      const platform::Rect card = bounds(portrait->OwnerNode());
      EXPECT_GT(card.width, 0.0F);
      EXPECT_GE(slot.width, card.width - 1) << "the frame holds a card";
      EXPECT_GE(slot.height, card.height - 1) << "the frame holds a card";
      if (screen.x > screen.y) {
        EXPECT_LE(slot.Right(), list.x + 1) << "across the wide screen the slots stand left of the list";
        EXPECT_LT(slot.Top(), list.Top()) << "beside the list, under its top";
        EXPECT_GT(slot.y, list.y) << "beside the list, over its foot";
      } else {
        EXPECT_GE(slot.y, list.Top()) << "the slots stand over the list";
      }
    }
    {
      // Across the wide screen the list takes the panel's right part from under the title down to the
      // send button, and the party's slots, two a line, and the tabs stand in its left part; in the tall
      // column the tabs, the slots and the list stand one under another.
      const platform::Rect panelAt = bounds(panel->OwnerNode());
      const platform::Rect title = bounds(cards._title->OwnerNode());
      const platform::Rect send = bounds(cards._applyButton->OwnerNode());
      const platform::Rect tabs = bounds(*cards._tabsRoot.Get());
      const auto portraits = cards.Portraits();
      ASSERT_EQ(portraits.size(), 4U);
      const platform::Rect first = bounds(*portraits[0]->OwnerNode().Parent());
      const platform::Rect second = bounds(*portraits[1]->OwnerNode().Parent());
      const platform::Rect third = bounds(*portraits[2]->OwnerNode().Parent());
      EXPECT_GE(title.y, list.Top() - 1) << "the title stands over the list";
      EXPECT_GE(list.y, send.Top() - 1) << "the list stands over the send button";
      EXPECT_GE(tabs.y, first.Top() - 1) << "the tabs stand over the slots";
      if (screen.x > screen.y) {
        EXPECT_GT(list.x, panelAt.x + 0.35F * panelAt.width) << "the list takes the panel's right part";
        EXPECT_GT(list.height, 0.7F * panelAt.height)
            << "and the height between the title and the send button";
        EXPECT_LE(tabs.Right(), list.x + 1) << "the tabs stand left of the list";
        EXPECT_NEAR(first.y, second.y, 1) << "two slots a line";
        EXPECT_GE(first.y, third.Top() - 1) << "the second pair under the first";
      } else {
        EXPECT_NEAR(first.y, third.y, 1) << "the four slots in one line";
        EXPECT_GE(list.height, 0.4F * panelAt.height) << "the list takes the column's height left";
      }
    }
    constexpr std::string_view kNoOwnCard =
        "No card left to add. The heroes you hire and the units, guns, towers and trees you gather are "
        "offered here.";
    const auto saysWhy = [&](std::string_view why) {
      auto* empty = cards._emptyText.Get();
      if (!empty || !empty->OwnerNode().ActiveInHierarchy() || empty->Text() != why) return false;
      const platform::Rect text = bounds(empty->OwnerNode());
      return text.x >= list.x && text.Right() <= list.Right() && text.y >= list.y && text.Top() <= list.Top();
    };
    EXPECT_TRUE(cards.Rows().empty());
    EXPECT_TRUE(saysWhy(kNoOwnCard));
    // The empty list says why right under its picture, drawn over most of the list, as every empty list
    // does, where a picture little larger than a card stood in the list's middle.
    ASSERT_TRUE(Settled());
    ASSERT_NO_FATAL_FAILURE(
        testing::ExpectAnEmptyListFilled(cards.OwnerNode(), "_listFrame", "_emptyPicture", "_emptyText"));
    Press(One(ViewNode(ViewType::Castles), "_sharedTab"));
    EXPECT_TRUE(Await(
        [&] {
          return saysWhy(
              "No card of the army camp left to add. The cards your clan's members share there are offered "
              "here.");
        },
        10))
        << "the army camp's tab";
    ASSERT_TRUE(Settled());
    Save(name + "_send_party_camp");
    // The army camp's empty list pictures the camp with no hero in it, where it drew the deck's empty
    // case of the player's own cards; the own tab draws the case again.
    const auto pictured = [&] {
      platform::Node* picture = testing::NodeNamed(cards.OwnerNode(), "_emptyPicture");
      auto* image = picture != nullptr ? picture->GetComponent<platform::CanvasImage>() : nullptr;
      return image != nullptr ? image->SpriteName() : std::string();
    };
    EXPECT_EQ(pictured().rfind("empty_camp", 0), 0u) << "the camp's empty list draws " << pictured();
    ASSERT_NO_FATAL_FAILURE(
        testing::ExpectAnEmptyListFilled(cards.OwnerNode(), "_listFrame", "_emptyPicture", "_emptyText"));
    Press(One(ViewNode(ViewType::Castles), "_ownTab"));
    EXPECT_TRUE(Await([&] { return saysWhy(kNoOwnCard); }, 10));
    ASSERT_TRUE(Settled());
    EXPECT_EQ(pictured().rfind("empty_deck", 0), 0u) << "the own cards' empty list draws " << pictured();
    // The mounts in stock and the send button's cost are captioned, each caption clear of its figure.
    const auto captionBeside = [&](platform::Node& under, std::string_view caption,
                                   const platform::Label& figure) {
      for (auto* label : under.GetComponentsInChildren<platform::Label>()) {
        if (label->Text() != caption || !label->OwnerNode().ActiveInHierarchy()) continue;
        const platform::Rect a = bounds(label->OwnerNode());
        const platform::Rect b = bounds(figure.OwnerNode());
        return a.x + a.width <= b.x + 1 || b.x + b.width <= a.x + 1;
      }
      return false;
    };
    EXPECT_TRUE(captionBeside(cards.OwnerNode(), "mounts", *cards._currencyCounter)) << "the mounts in stock";
    EXPECT_TRUE(testing::CaptionedBeside(cards.OwnerNode(), "Power", cards._powerLabel->OwnerNode()))
        << "the party's power";
    // The panel is a column in the tall layout and spans the wide screen in the wide one; in both the
    // mounts in stock stand at its right edge, over the send button's right end.
    const platform::Rect sheet = bounds(panel->OwnerNode());
    const platform::Rect mounts = bounds(*cards._currencyCounter->OwnerNode().Parent());
    const platform::Rect sendButton = bounds(cards._applyButton->OwnerNode());
    if (screen.x > screen.y) ExpectItSpansTheWideScreen(panel->OwnerNode(), "the send-party panel");
    // The tall column stands on the screens' ground, one flat colour beside it, rather than beside cut
    // pieces of the game.
    if (screen.x < screen.y && platform::testing::SharedWindow()) {
      const platform::Image frame = Drawn();
      const int left = static_cast<int>(sheet.x) - 4;
      ASSERT_GT(left, 4);
      double sum = 0, squares = 0;
      int count = 0;
      for (int y = 0; y < frame.Height(); y += 4)
        for (int x = 0; x < left; ++x) {
          const platform::Rgba8 at = frame.At(x, y);
          const double light = (at.r + at.g + at.b) / 3.0;
          sum += light;
          squares += light * light;
          ++count;
        }
      const double mean = sum / count;
      EXPECT_LT(std::sqrt(std::max(0.0, squares / count - mean * mean)), 1.0)
          << "beside the tall send-party panel the game shows as cut pieces";
    }
    EXPECT_LE(sheet.width, static_cast<float>(screen.x));
    EXPECT_LT(std::abs(mounts.Right() - sendButton.Right()), 0.05F * sheet.width)
        << "the mounts stand at the panel's right: " << mounts.Right() << " and " << sendButton.Right();
    auto* cost = cards._applyButton->OwnerNode().GetComponentInChildren<platform::Label>();
    ASSERT_NE(cost, nullptr);
    EXPECT_TRUE(captionBeside(cards.OwnerNode(), "Send the party for", *cost)) << "the send button";
    // Back returns to the outpost.
    Press(One(ViewNode(ViewType::Castles), "_back"));
    ASSERT_TRUE(
        Await([&] { return Castles()->CurrentState.state == features::realms::CastlesState::Avanpost; }, 10));
  }
};

TEST_F(RealmPlay, TheMapsCastleLeadsToAnOutpostAndItsSendPanel) {
  PlayTheCastles(Landscape, "realm_landscape");
}

TEST_F(RealmPlay, TheMapsCastleLeadsToAnOutpostAndItsSendPanelInPortrait) {
  PlayTheCastles(Portrait, "realm_portrait");
}

// The castles' overview and their rules are laid out for the wide screen as a castle's panel is: twice
// as wide as the tall layout's column, the Dark Castle beside its three outposts, level with them, where
// the tall column keeps it over them; the rules' text runs across the wide panel.
void RealmPlay::ExpectTheOverviewAcrossTheWideScreen(glm::ivec2 screen, const std::string& name) {
  ASSERT_NO_FATAL_FAILURE(LaunchInClan(screen));
  ASSERT_NO_FATAL_FAILURE(OpenTheOverview());
  Save(name + "_overview");
  const bool wide = screen.x > screen.y;
  const auto bounds = [](platform::Node& node) { return platform::RectTransform::Of(node).WorldBounds(); };
  auto& main = *Castles()->_mainRoot;
  const platform::Rect panel = bounds(main.OwnerNode());
  const platform::Rect castle = bounds(main._castles[0]->OwnerNode());
  EXPECT_LE(panel.width, static_cast<float>(screen.x));
  for (std::size_t i = 1; i < main._castles.size(); ++i) {
    const platform::Rect outpost = bounds(main._castles[i]->OwnerNode());
    if (wide) {
      EXPECT_LE(castle.Right(), outpost.x + 1) << "the Dark Castle stands left of outpost " << i;
      EXPECT_LT(outpost.y, castle.Top()) << "outpost " << i << " is level with the Dark Castle";
      EXPECT_GT(outpost.Top(), castle.y) << "outpost " << i << " is level with the Dark Castle";
      EXPECT_NEAR(outpost.Top(), castle.Top(), 1) << "outpost " << i << "'s frame tops the Dark Castle's";
      EXPECT_NEAR(outpost.y, castle.y, 1) << "outpost " << i << "'s frame ends with the Dark Castle's";
    } else {
      EXPECT_GE(castle.y, outpost.Top() - 1) << "the Dark Castle stands over outpost " << i;
    }
  }
  {
    platform::Node* hint = testing::NodeNamed(main.OwnerNode(), "_mainHint");
    ASSERT_NE(hint, nullptr);
    for (std::size_t i = 0; i < main._castles.size(); ++i) {
      platform::Node* named = testing::NodeNamed(main._castles[i]->OwnerNode(), "_name");
      ASSERT_NE(named, nullptr);
      const auto& name = *named->GetComponent<platform::Label>();
      if (i == 0)
        ExpectDrawnAtTheTallScreensSize(panel, name, *hint->GetComponent<platform::Label>(), screen,
                                        "the overview");
      else
        EXPECT_GE(DrawnFontSize(name), 19.0F) << "the overview: \"" << name.Text() << "\" is drawn small";
    }
  }
  if (wide) {
    EXPECT_GE(panel.width, 0.6F * static_cast<float>(screen.x)) << "a phone column on the wide screen";
    // The Dark Castle's cell is a little wider than an outpost's and its castle fills much of it, the four
    // cells one row in the panel's middle, where a cell of half the panel held a small castle.
    const platform::Rect west = bounds(main._castles[1]->OwnerNode());
    const platform::Rect south = bounds(main._castles[3]->OwnerNode());
    EXPECT_LT(castle.width, 2.0F * west.width) << "the Dark Castle's cell is a large box";
    platform::Node* picture = testing::NodeNamed(main._castles[0]->OwnerNode(), "_intact");
    if (picture && !picture->ActiveInHierarchy())
      picture = testing::NodeNamed(main._castles[0]->OwnerNode(), "_ruined");
    ASSERT_TRUE(picture && picture->ActiveInHierarchy()) << "the Dark Castle is pictured";
    EXPECT_GE(bounds(*picture).width, 0.4F * castle.width) << "a small castle in a large box";
    const float left = castle.x - panel.x, right = panel.Right() - south.Right();
    EXPECT_NEAR(left, right, 0.03F * panel.width) << "the castles' row stands off the panel's middle";
  }
  // The castles opened from the map stand over the game, dimmed, in both layouts, where the tall one laid
  // them on a black screen: the game's screen is open under them and shows in the band under the overview.
  EXPECT_TRUE(ViewActive(ViewType::GameHUDView)) << "the game's screen stands under the castles";
  ASSERT_NO_FATAL_FAILURE(ExpectTheGameDimmedUnder(panel, "the overview"));
  // The overview is as tall as its castles and buttons, where it stood as a dialog of the screen's height
  // over an empty lower half.
  const platform::Rect place = bounds(ViewNode(ViewType::Castles));
  platform::Node* list = testing::NodeNamed(main.OwnerNode(), "_mainList");
  ASSERT_NE(list, nullptr);
  ASSERT_NO_FATAL_FAILURE(testing::ExpectAsTallAsItsContent(main.OwnerNode(), *list, place, "the overview"));
  // The player is no leader of the king's clan: the shield row shows him a running shield's time or
  // nothing, never a shield on an empty bar.
  if (auto* shield = main._shield.Get(); shield && shield->OwnerNode().ActiveInHierarchy()) {
    const bool says = (shield->_activeRoot && shield->_activeRoot->ActiveInHierarchy()) ||
                      (shield->_lockedRoot && shield->_lockedRoot->ActiveInHierarchy()) ||
                      (shield->_setupRoot && shield->_setupRoot->ActiveInHierarchy());
    EXPECT_TRUE(says) << "the shield row stands empty";
  }

  // The chronicle of a realm whose castle no clan has held yet says so in a panel as tall as what it
  // shows, under a picture of its own, as every empty list does.
  {
    using features::realms::CastlesState;
    Press(*main._chroniclesButtons);
    ASSERT_TRUE(Await(
        [&] {
          if (Castles()->CurrentState.state != CastlesState::History) return false;
          auto* list = Castles()->_historyRoot->List();
          return list != nullptr && !list->Datas().empty();
        },
        10))
        << "the chronicle opens";
    ASSERT_TRUE(Settled());
    Save(name + "_chronicle_empty");
    platform::Node& chronicle = Castles()->_historyRoot->OwnerNode();
    platform::Node* rows = testing::NodeNamed(chronicle, "_historyContent");
    ASSERT_NE(rows, nullptr);
    ASSERT_NO_FATAL_FAILURE(
        testing::ExpectAsTallAsItsContent(chronicle, *rows, place, "the empty chronicle"));
    testing::ExpectItSays(chronicle, "No clan has held the throne yet. Every king will be written here.",
                          "the empty chronicle");
    ASSERT_NO_FATAL_FAILURE(
        testing::ExpectAnEmptyListFilled(chronicle, "_historyList", "_emptyPicture", "_emptyText"));
    Press(One(chronicle, "_historyBack"));
    ASSERT_TRUE(Await([&] { return Castles()->CurrentState.state == CastlesState::Main; }, 10));
    ASSERT_TRUE(Settled());
  }

  Press(*main._rulesButton);
  auto& rules = *Castles()->_rulesRoot;
  ASSERT_TRUE(Await([&] { return rules._root && rules._root->ActiveInHierarchy(); }, 10)) << "the rules open";
  ASSERT_TRUE(Settled());
  Save(name + "_rules");
  const platform::Rect shown = bounds(*rules._root);
  EXPECT_LE(shown.width, static_cast<float>(screen.x));
  if (wide) EXPECT_GE(shown.width, 0.6F * static_cast<float>(screen.x)) << "the rules are a phone column";
  const platform::Rect text = bounds(rules._text->OwnerNode());
  EXPECT_GE(text.width, 0.85F * shown.width) << "the rules' text runs across";
  EXPECT_LT(text.Top(), shown.Top()) << "the rules' text begins inside the panel, under its title";
  EXPECT_GE(
      rules._text->FontSize() * text.width / platform::RectTransform::Of(rules._text->OwnerNode()).Size().x,
      16.0F)
      << "the rules' text is drawn small";
  // It begins at the panel's top, right under the title, in a panel that ends under its few lines.
  const platform::Rect title = bounds(rules._title->OwnerNode());
  EXPECT_LE(text.Top(), title.y + 1) << "the rules' text begins under their title";
  EXPECT_GT(text.Top(), title.y - title.height) << "the rules' text begins at the panel's top";
  // The rules' few lines stand in a panel as tall as they are.
  platform::Node* written = testing::NodeNamed(*rules._root, "_rulesContent");
  ASSERT_NE(written, nullptr);
  ASSERT_NO_FATAL_FAILURE(testing::ExpectAsTallAsItsContent(*rules._root, *written, place, "the rules"));
}

TEST_F(RealmPlay, TheCastlesOverviewAndItsRulesStandAcrossTheWideScreen) {
  ExpectTheOverviewAcrossTheWideScreen(Landscape, "realm_landscape");
}

TEST_F(RealmPlay, TheCastlesOverviewAndItsRulesStandInAColumnOnTheTallScreen) {
  ExpectTheOverviewAcrossTheWideScreen(Portrait, "realm_portrait");
}

// A party of units sent from the outpost's panel: the server books a horseshoe and the units, the
// party waits on its way, and after a restart the parties' list recalls it and the units come home.
TEST_F(RealmPlay, ASentPartyCostsAHorseshoeAndItsUnitsAndARecallAfterARestartBringsThemHome) {
  ASSERT_NO_FATAL_FAILURE(LaunchInClan(Landscape, kHeld));
  ASSERT_NO_FATAL_FAILURE(OpenTheOutpost("realm_landscape_party_sent"));
  std::map<std::int32_t, std::int64_t> taken;
  ASSERT_NO_FATAL_FAILURE(SendTheUnits(taken, "realm_party_to_send"));
  ASSERT_TRUE(Await([&] { return PartiesOnTheWay() == 1; }, 10));
  EXPECT_EQ(Held(model::client_consts::loot::DarkCastleItem.ID), 2) << "one horseshoe";
  for (const Unit& unit : kUnits) {
    EXPECT_GT(taken[unit.loot], 0);
    EXPECT_EQ(Held(unit.loot), kHeld - taken[unit.loot]) << "the units went with the party";
  }

  // A restart later the party is listed among the allies, and recalled from there.
  ASSERT_NO_FATAL_FAILURE(Stop());
  AwayFor(generic::TimeSpan::FromSeconds(5));
  ASSERT_NO_FATAL_FAILURE(Launch(Landscape));
  ASSERT_NO_FATAL_FAILURE(OpenTheOutpost("realm_landscape_party_recalled"));
  auto* status = Castles()->_castleRoot->_statuses.Get();
  ASSERT_NE(status, nullptr);
  platform::Button* allies = nullptr;
  ASSERT_TRUE(Await(
      [&] {
        for (const auto& button : status->_allyPartiesButtons)
          if (button && button->OwnerNode().ActiveInHierarchy()) allies = button.Get();
        return allies != nullptr;
      },
      10));
  {
    // The siege's bar weighs the two sides' power, and says so between the figures at its ends.
    auto* bar = status->_powerSlider.Get();
    ASSERT_NE(bar, nullptr);
    const platform::Rect at = platform::RectTransform::Of(bar->OwnerNode()).WorldBounds();
    bool captioned = false;
    for (auto* label : bar->OwnerNode().GetComponentsInChildren<platform::Label>()) {
      if (label->Text() != "Power" || !label->OwnerNode().ActiveInHierarchy()) continue;
      const platform::Rect caption = platform::RectTransform::Of(label->OwnerNode()).WorldBounds();
      captioned = caption.x > at.x + 0.2F * at.width && caption.Right() < at.Right() - 0.2F * at.width;
    }
    EXPECT_TRUE(captioned) << "the siege's bar of the two sides' power is captioned in its middle";
  }
  Press(*allies);
  auto* parties = Castles()->_partiesRoot.Get();
  ASSERT_NE(parties, nullptr);
  platform::Button* recall = nullptr;
  ASSERT_TRUE(Await(
      [&] {
        for (const auto& item : parties->Items)
          if (item && item->_recallButton && item->_recallButton->OwnerNode().ActiveInHierarchy())
            recall = item->_recallButton.Get();
        return recall != nullptr;
      },
      10))
      << "the player's own party offers its recall";
  ASSERT_TRUE(Settled());
  Save("realm_own_party");
  ExpectItSpansTheWideScreen(parties->OwnerNode(), "the parties");
  {
    // One party does not stand at the top of a full-height panel: the plate ends under its row and
    // stands in the middle of the panel's place.
    const auto bounds = [](platform::Node& node) { return platform::RectTransform::Of(node).WorldBounds(); };
    platform::Node* plate = parties->_title->OwnerNode().Parent();
    ASSERT_NE(plate, nullptr);
    const platform::Rect ground = bounds(*plate), rows = bounds(*parties->_partiesRoot);
    const platform::Rect title = bounds(parties->_title->OwnerNode()), whole = bounds(parties->OwnerNode());
    const bool up = title.y > rows.y;
    const float under = up ? rows.y - ground.y : ground.Top() - rows.Top();
    EXPECT_LT(under, 60) << "the parties' plate stands " << under << " px under its one row";
    EXPECT_NEAR(ground.Center().y, whole.Center().y, 2) << "the plate stands in the middle of its place";
    // Across the wide screen the plate is drawn larger, the party's name on its bar at the size the
    // tall screen reads it, where the bar and its recall stood squeezed at two thirds of it.
    platform::Label* named = nullptr;
    for (auto* label : parties->_partiesRoot->GetComponentsInChildren<platform::Label>())
      if (label->OwnerNode().Name() == "_title" && label->OwnerNode().ActiveInHierarchy()) named = label;
    ASSERT_NE(named, nullptr);
    const platform::RectTransform& at = platform::RectTransform::Of(named->OwnerNode());
    EXPECT_GE(named->FontSize() * at.WorldBounds().width / at.Size().x, 19.0F)
        << "the party's name \"" << named->Text() << "\" is drawn small";
  }
  Press(*recall);
  ASSERT_TRUE(Await([&] { return PartiesOnTheWay() == 0; }, 10));
  for (const Unit& unit : kUnits) EXPECT_EQ(Held(unit.loot), kHeld) << "the units came home";
  // With the party recalled no party stands on the side, and the plate says so under a picture of its
  // own, as every empty list does, where a bare line stood over an empty plate.
  ASSERT_TRUE(Await([&] { return parties->_empty && parties->_empty->ActiveInHierarchy(); }, 10))
      << "the side says it has no party";
  ASSERT_TRUE(Settled());
  Save("realm_parties_none");
  testing::ExpectItSays(parties->OwnerNode(), "No party stands on this side.", "the empty side");
  ASSERT_NO_FATAL_FAILURE(
      testing::ExpectAnEmptyListFilled(parties->OwnerNode(), "_emptyPlace", "_emptyPicture", "_empty"));
}

// The same party sent from the outpost's panel in the tall layout, where the panel is a column over the
// screens' ground: a card's details dim it once under their veil.
TEST_F(RealmPlay, APartySentFromTheOutpostInTheTallLayoutTakesItsUnits) {
  ASSERT_NO_FATAL_FAILURE(LaunchInClan(Portrait, kHeld));
  ASSERT_NO_FATAL_FAILURE(OpenTheOutpost("realm_portrait_party_sent"));
  std::map<std::int32_t, std::int64_t> taken;
  ASSERT_NO_FATAL_FAILURE(SendTheUnits(taken, "realm_portrait_party_to_send"));
  ASSERT_TRUE(Await([&] { return PartiesOnTheWay() == 1; }, 10));
  for (const Unit& unit : kUnits) {
    EXPECT_GT(taken[unit.loot], 0);
    EXPECT_EQ(Held(unit.loot), kHeld - taken[unit.loot]) << "the units went with the party";
  }
}

// A clanmate's hero lent to the army camp who has fallen is taken from the send-party panel's camp tab
// into a party with three kinds of units: the send brings him back first, for a horseshoe and the
// bottles of the hours he had left, and the party leaves with him. He stands alive in the camp, still
// his lender's and lent; the party's mount and his revival are all that was spent.
TEST_F(RealmPlay, AClanmatesFallenCampHeroIsRevivedAndSentInAPartyFromTheSendPanel) {
  ASSERT_NO_FATAL_FAILURE(LaunchInClan(Landscape, kHeld));
  const auto* battler = container->Resolve<config::IBattlerConfig>();
  std::int32_t heroId = 0;
  for (std::int32_t id = 2; id < 40 && heroId == 0; ++id)
    if (battler->FindByHeroId(id)) heroId = id;
  ASSERT_NE(heroId, 0);
  const std::int32_t cardId = battler->FindByHeroId(heroId)->ID;
  ASSERT_NO_FATAL_FAILURE(Stop());
  const std::string share = "5ca3e1d0-0000-4000-8000-000000000001";
  {
    auto db = Server();
    testing::StorePlayer(db, kAllyId, "Brannoch");
    model::HeroData fallen;
    fallen.ConfigId = heroId;
    fallen.Level = 50;
    fallen.State = model::HeroState::Dead;
    fallen.DeadUntil = serverNow + generic::TimeSpan::FromHours(5) + generic::TimeSpan::FromMinutes(30);
    fallen.Shared = true;
    db.Prepare("INSERT INTO game_heroes (account_uid, config_id, record) VALUES (?, ?, ?)")
        .Bind(1, kAllyId)
        .Bind(2, static_cast<std::int64_t>(heroId))
        .Bind(3, generic::WriteJson(fallen.ToJson()))
        .Run();
    db.Prepare("INSERT INTO clan_hero_shares (id, clan, owner, hero, created_at) VALUES (?, ?, ?, ?, ?)")
        .Bind(1, share)
        .Bind(2, kClanId)
        .Bind(3, kAllyId)
        .Bind(4, static_cast<std::int64_t>(heroId))
        .Bind(5, serverNow.Ticks())
        .Run();
  }
  ASSERT_NO_FATAL_FAILURE(PutClanMember(kClanId, kAllyId, model::ClanRank::Warrior));
  constexpr std::int32_t kBottles = 10;
  ASSERT_NO_FATAL_FAILURE(GrantItem(kBottles, 100));
  ASSERT_NO_FATAL_FAILURE(Launch(Landscape));
  ASSERT_NO_FATAL_FAILURE(OpenTheOutpost("realm_camp_party"));

  Press(One(ViewNode(ViewType::Castles), "_send"));
  auto* panel = Castles()->_sendPartyRoot.Get();
  ASSERT_NE(panel, nullptr);
  ASSERT_TRUE(Await([&] { return panel->IsActive(); }, 10));
  auto& cards = *panel->_partyPanel;
  auto& add = *panel->_addCardPanel;
  for (int slot = 3; slot >= 0; --slot) cards.SelectedCardClicked.Dispatch(slot);
  ASSERT_TRUE(Settled());
  // Takes the card of that id from the list's shown tab into the party, `count` of it.
  const auto take = [&](std::int32_t id, bool all) {
    const model::BattlerRowCardData* listed = nullptr;
    ASSERT_TRUE(Await(
        [&] {
          for (const auto& row : cards.Rows())
            for (const auto& card : row.Cards)
              if (card.Data.Entry && card.Data.Entry->ID == id) listed = &card;
          return listed != nullptr;
        },
        10))
        << "card " << id << " is offered; the camp holds "
        << container->Resolve<features::realms::ICampController>()->Cards().size();
    const model::BattlerHeroUIInfo info = *listed->Data.Info;
    cards.CardClicked.Dispatch(info);
    ASSERT_TRUE(Await([&] { return add.IsVisible(); }, 5));
    if (all) {
      auto* slider = add.CountSlider();
      ASSERT_NE(slider, nullptr);
      slider->Set(slider->Max(), slider->Max(), slider->Min(), slider->FirstStep());
    }
    ASSERT_TRUE(Await([&] { return add._applyButton->Interactable(); }, 5))
        << "card " << id << " may be taken";
    TapOn(add._applyButton->OwnerNode());
    ASSERT_TRUE(Await([&] { return !add.IsVisible(); }, 5)) << "card " << id << " goes into the party";
  };
  Press(One(ViewNode(ViewType::Castles), "_sharedTab"));
  ASSERT_NO_FATAL_FAILURE(take(cardId, false));
  Press(One(ViewNode(ViewType::Castles), "_ownTab"));
  for (std::size_t unit = 0; unit < 3; ++unit) ASSERT_NO_FATAL_FAILURE(take(kUnits[unit].config, true));
  ASSERT_TRUE(Await([&] { return cards._applyButton->Interactable(); }, 5)) << "a party to send";
  auto* cost = cards._applyButton->OwnerNode().GetComponentInChildren<platform::Label>();
  ASSERT_NE(cost, nullptr);
  const std::string price = std::string(cost->Text());
  EXPECT_NE(price.find('2'), std::string::npos) << "the mount and the fallen hero's horseshoe: " << price;
  ASSERT_TRUE(Settled());
  Save("realm_camp_party_to_send");
  TapOn(cards._applyButton->OwnerNode());
  ASSERT_TRUE(Await([&] { return PartiesOnTheWay() == 1; }, 15)) << "the party left";

  ASSERT_TRUE(Answered());
  auto db = Server();
  auto read = db.Prepare("SELECT record FROM game_heroes WHERE account_uid = ? AND config_id = ?");
  read.Bind(1, kAllyId).Bind(2, static_cast<std::int64_t>(heroId));
  ASSERT_TRUE(read.Step());
  const auto revived = model::HeroData::Parse(generic::ParseJson(read.Text(0)));
  ASSERT_TRUE(revived);
  EXPECT_EQ(revived->State, model::HeroState::Active) << "he came back";
  EXPECT_TRUE(revived->Shared) << "still lent to the camp";
  auto party = db.Prepare("SELECT cards FROM realm_parties WHERE account = ?");
  party.Bind(1, AccountUid());
  ASSERT_TRUE(party.Step());
  EXPECT_NE(party.Text(0).find(kAllyId), std::string::npos) << "the party holds the lent hero";
  const std::int64_t bottles = 100 - Held(kBottles);
  EXPECT_GT(bottles, 0) << "five hours and a half of his death cost bottles";
  EXPECT_EQ(Held(model::client_consts::loot::DarkCastleItem.ID), 1) << "the mount and his horseshoe";
  EXPECT_EQ(model::loot_helper::Count(*container->Resolve<model::ILootHelper>(), kBottles),
            generic::Quad(static_cast<double>(100 - bottles)))
      << "the game holds what the server does";
  EXPECT_EQ(model::loot_helper::Count(*container->Resolve<model::ILootHelper>(),
                                      model::client_consts::loot::DarkCastleItem.ID),
            generic::Quad(1));
}

// The main castle taken by the player's clan: the overview counts the pretender's claim down; once the
// claim has run, the chronicle holds the crowning and the clan's leader is offered the shield.
TEST_F(RealmPlay, AClaimedThroneShowsThePretenderThenTheChronicleAndTheLeadersShield) {
  ASSERT_NO_FATAL_FAILURE(LaunchInClan(Landscape));
  // The realm's castles are made by the first look at them.
  ASSERT_NO_FATAL_FAILURE(OpenTheOverview());
  ASSERT_NO_FATAL_FAILURE(Stop());
  ASSERT_NO_FATAL_FAILURE(PutClaimOnTheThrone(kClanId, generic::TimeSpan::FromHours(2)));
  ASSERT_NO_FATAL_FAILURE(Launch(Landscape));
  ASSERT_NO_FATAL_FAILURE(OpenTheOverview());
  auto* main = Castles()->_mainRoot.Get();
  auto* pretender = main->_pretendent.Get();
  ASSERT_NE(pretender, nullptr);
  ASSERT_TRUE(Await([&] { return pretender->_root && pretender->_root->ActiveInHierarchy(); }, 10))
      << "the claim shows";
  const std::string counted(pretender->_pretendentTimer->Text());
  EXPECT_FALSE(counted.empty());
  ASSERT_TRUE(Settled());
  Save("realm_pretender");

  // Past the claim the clan rules: no pretender, a crowning in the chronicle, the leader's shield.
  ASSERT_NO_FATAL_FAILURE(Stop());
  AwayFor(generic::TimeSpan::FromHours(3));
  ASSERT_NO_FATAL_FAILURE(Launch(Landscape));
  ASSERT_NO_FATAL_FAILURE(OpenTheOverview());
  main = Castles()->_mainRoot.Get();
  auto* shield = main->_shield.Get();
  ASSERT_NE(shield, nullptr);
  ASSERT_TRUE(Await([&] { return shield->_setupRoot && shield->_setupRoot->ActiveInHierarchy(); }, 10))
      << "the king's leader may raise the shield";
  EXPECT_FALSE(main->_pretendent->_root->ActiveInHierarchy());
  ASSERT_TRUE(Settled());
  Save("realm_king_shield");
  // The raise button stands under what the shield does.
  bool told = false;
  for (auto* label : shield->_setupRoot->GetComponentsInChildren<platform::Label>())
    told = told || label->Text() == "While the shield is up nobody can attack the Dark Castle.";
  EXPECT_TRUE(told) << "the shield's row says what the shield does";
  // Each outpost is its own fort: named and pictured apart from the others and from the Dark Castle.
  std::set<std::string> names;
  std::set<std::string> pictures;
  for (std::size_t slot = 0; slot < 4; ++slot) {
    auto* item = main->_castles[slot].Get();
    ASSERT_NE(item, nullptr);
    for (auto* label : item->OwnerNode().GetComponentsInChildren<platform::Label>())
      if (label->OwnerNode().Name() == "_name") names.insert(std::string(label->Text()));
    auto* picture = item->_intactObject ? item->_intactObject->GetComponent<gui::ImageBind>() : nullptr;
    ASSERT_NE(picture, nullptr);
    pictures.insert(picture->SpriteName());
  }
  EXPECT_EQ(names.size(), 4u) << "the castle and each outpost have names of their own";
  EXPECT_EQ(pictures.size(), 4u) << "the castle and each outpost have pictures of their own";
  Press(*main->_chroniclesButtons);
  ASSERT_TRUE(Await(
      [&] {
        auto* list = Castles()->_historyRoot->List();
        if (list == nullptr) return false;
        for (const auto& row : list->Datas())
          if (auto* hold = dynamic_cast<const features::realms::CastleHistoryInfo*>(row.get());
              hold && hold->Data && hold->Data->Clan.ID == kClanId)
            return true;
        return false;
      },
      10))
      << "the chronicle names the clan";
  ASSERT_TRUE(Settled());
  Save("realm_chronicle");
  ExpectItSpansTheWideScreen(Castles()->_historyRoot->OwnerNode(), "the chronicle");
  {
    // A hold's length says what it counts, "Reigned" before its time.
    int held = 0;
    for (auto* row : Castles()
                         ->_historyRoot->OwnerNode()
                         .GetComponentsInChildren<features::realms::CastleOwnerHistoryUIItem>()) {
      platform::Label* time = row->_timeText.Get();
      if (!row->OwnerNode().ActiveInHierarchy() || time == nullptr || row->_capturedText.Get() == nullptr)
        continue;
      ++held;
      EXPECT_TRUE(testing::CaptionedBeside(row->OwnerNode(), "Reigned", time->OwnerNode(), 24))
          << "the hold's " << time->Text() << " is captioned";
    }
    EXPECT_GT(held, 0) << "the chronicle shows the clan's hold";
  }
  // A chronicle of one crowning is a panel as tall as its rows.
  ASSERT_NO_FATAL_FAILURE(ExpectAsTallAsItsRows(Castles()->_historyRoot->OwnerNode(), "_historyContent",
                                                ViewType::Castles, "the chronicle"));
}

// A clan mine the player's clan held for 36 of its hours before an NPC clan took it back: the
// missions list leads to the mine, whose panel shows the clan's share of the shipped day's reward
// of 500 green shards for a day's hold, and once the mine has closed the server has paid that share
// by letter.
TEST_F(RealmPlay, AMineHeldThirtySixHoursShowsAndPaysADayAndAHalfOfItsReward) {
  ASSERT_NO_FATAL_FAILURE(LaunchInClan(Landscape));
  // The day's mines are made by the first look at the realm.
  ASSERT_NO_FATAL_FAILURE(OpenTheOverview());
  ASSERT_NO_FATAL_FAILURE(Stop());
  generic::DateTime created;
  {
    auto db = Server();
    auto first = db.Prepare("SELECT id, owner, created_at FROM realm_mines ORDER BY number LIMIT 1");
    ASSERT_TRUE(first.Step()) << "the realm has its mines";
    const std::string id = first.Text(0), owner = first.Text(1);
    created = generic::DateTime(first.Int(2));
    constexpr std::int64_t kHeldTicks = 36LL * 3600 * 10'000'000;
    const std::string sides = R"([{"clan":")" + owner + R"(","held":0},{"clan":")" + std::string(kClanId) +
                              R"(","held":)" + std::to_string(kHeldTicks) + "}]";
    auto mine = db.Prepare("UPDATE realm_mines SET captured_at = ?, sides = ? WHERE id = ?");
    mine.Bind(1, (created + generic::TimeSpan::FromHours(36)).Ticks()).Bind(2, sides).Bind(3, id);
    mine.Step();
    ASSERT_EQ(db.Changes(), 1);
  }
  AwayFor(created + generic::TimeSpan::FromHours(40) - serverNow);
  ASSERT_NO_FATAL_FAILURE(Launch(Landscape));

  Press(One(UiRoot(), "_mapButton"));
  ASSERT_TRUE(Await([&] { return ViewActive(ViewType::WorldMapUIView); }, 10));
  ASSERT_TRUE(Settled());
  Press(One(ViewNode(ViewType::WorldMapUIView), "_minesButton"));
  features::world_map::ClanMineListItem* row = nullptr;
  ASSERT_TRUE(Await(
      [&] {
        for (auto* item : UiRoot().GetComponentsInChildren<features::world_map::ClanMineListItem>())
          if (item->OwnerNode().ActiveInHierarchy() && item->_infoButton &&
              item->_infoButton->OwnerNode().ActiveInHierarchy())
            row = item;
        return row != nullptr;
      },
      10))
      << "the clan's mine is listed";
  ASSERT_TRUE(Settled());
  // The saved list's checks hold that the sides' names read: the opponent's "Torchbearers of the Silent
  // Stair" was shrunk to 10 pixels beside its emblem.
  Save("realm_missions_wide");
  {
    // Across the wide screen the missions stand two a line: the clan's mine at a mine's height beside
    // the first mine, its emblems, names and button within its row.
    auto bounds = [](platform::Node& node) { return platform::RectTransform::Of(node).WorldBounds(); };
    const platform::Rect cell = bounds(row->OwnerNode());
    features::world_map::MineListItem* beside = nullptr;
    for (auto* mine : UiRoot().GetComponentsInChildren<features::world_map::MineListItem>())
      if (mine->OwnerNode().ActiveInHierarchy() && beside == nullptr) beside = mine;
    ASSERT_NE(beside, nullptr);
    const platform::Rect mine = bounds(beside->OwnerNode());
    EXPECT_NEAR(cell.Top(), mine.Top(), 1) << "the clan's mine and the first mine share a line";
    EXPECT_NEAR(cell.height, mine.height, 1) << "the clan's mine is a mine's height";
    EXPECT_GE(mine.x, cell.Right() - 1) << "the first mine stands beside the clan's";
    for (const char* part : {"_ownLogo", "_opponentLogo", "_ownName", "_opponentName", "_ownReward",
                             "_opponentReward", "_infoButton"}) {
      platform::Node* node = testing::NodeNamed(row->OwnerNode(), part);
      ASSERT_NE(node, nullptr) << part;
      const platform::Rect at = bounds(*node);
      EXPECT_TRUE(at.x >= cell.x - 1 && at.Right() <= cell.Right() + 1 && at.y >= cell.y - 1 &&
                  at.Top() <= cell.Top() + 1)
          << part << " stands within the clan mine's row";
    }
  }
  Press(*row->_infoButton);
  auto* view = dynamic_cast<features::realms::ClanMineView*>(screens->GetView(ViewType::ClanMine));
  ASSERT_TRUE(Await([&] { return ViewActive(ViewType::ClanMine) && view != nullptr; }, 10));
  ASSERT_TRUE(Await([&] { return !std::string(view->_allyReward->Text()).empty(); }, 10));
  ASSERT_TRUE(Settled());
  const std::string share(view->_allyReward->Text());
  EXPECT_EQ(share.rfind("Your share so far: 750 ", 0), 0u) << share;
  Save("realm_mine_share");
  ASSERT_NO_FATAL_FAILURE(ExpectTheGameDimmedUnder(
      platform::RectTransform::Of(view->_clanMineRoot->OwnerNode()).WorldBounds(), "the mine's panel"));
  ExpectDrawnAtTheTallScreensSize(platform::RectTransform::Of(view->_clanMineRoot->OwnerNode()).WorldBounds(),
                                  *view->_clanMineRoot->_ownerName, *view->_clanMineRoot->_description,
                                  Landscape, "the mine's panel");
  // The mine's siege history, of no siege yet, is a short panel in the middle of the screen rather than
  // an empty one of the screen's height.
  Press(One(ViewNode(ViewType::ClanMine), "_log"));
  auto* sieges = view->_battlesRoot.Get();
  ASSERT_NE(sieges, nullptr);
  ASSERT_TRUE(Await([&] { return sieges->IsShown(); }, 10)) << "the mine's siege history opens";
  ASSERT_TRUE(Settled());
  Save("realm_mine_history");
  // Drawn larger across the wide screen, as the castles' histories are, its lines at the tall screen's size.
  ExpectItSpansTheWideScreen(sieges->OwnerNode(), "the mine's siege history");
  EXPECT_GE(DrawnFontSize(*sieges->_description), 16.0F)
      << "the mine's siege history's \"" << sieges->_description->Text() << "\" is drawn small";
  ASSERT_NO_FATAL_FAILURE(ExpectAsTallAsItsRows(sieges->OwnerNode(), "battlesContent", ViewType::ClanMine,
                                                "the mine's siege history"));
  testing::ExpectItSays(sieges->OwnerNode(), kNoSiegeYet, "the mine's empty siege history");
  ASSERT_NO_FATAL_FAILURE(
      testing::ExpectAnEmptyListFilled(sieges->OwnerNode(), "_battlesList", "_emptyPicture", "_emptyText"));

  // Past the mine's close the player's letter holds the same share.
  ASSERT_NO_FATAL_FAILURE(Stop());
  AwayFor(generic::TimeSpan::FromHours(9));
  ASSERT_NO_FATAL_FAILURE(Launch(Landscape));
  ASSERT_NO_FATAL_FAILURE(OpenTheOverview());
  auto db = Server();
  auto letters = db.Prepare("SELECT items FROM world_letters WHERE recipient = ? AND type = 'clan_mine'");
  letters.Bind(1, AccountUid());
  ASSERT_TRUE(letters.Step()) << "the mine's reward came by letter";
  const generic::Json items = generic::ParseJson(letters.Text(0));
  ASSERT_TRUE(items.IsObject()) << letters.Text(0);
  ASSERT_EQ(items.AsObject().size(), 1u) << letters.Text(0);
  EXPECT_EQ(items.AsObject().begin()->second.AsInt(), 750) << letters.Text(0);
  EXPECT_FALSE(letters.Step()) << "paid once";
}

// A party of units standing guard at the clan's mine comes home when the mine closes: the server posts
// the realm's letter with the units, the mail shows it as the army's return with the first unit's
// picture and the units as its attachments, and its button gives them back.
TEST_F(RealmPlay, AClosedMinesUnitsComeHomeByALetterThatGivesThemBack) {
  ASSERT_NO_FATAL_FAILURE(LaunchInClan(Landscape));
  // The day's mines are made by the first look at the realm.
  ASSERT_NO_FATAL_FAILURE(OpenTheOverview());
  ASSERT_NO_FATAL_FAILURE(Stop());
  generic::DateTime expires;
  {
    auto db = Server();
    auto first = db.Prepare("SELECT id, expires_at FROM realm_mines ORDER BY number LIMIT 1");
    ASSERT_TRUE(first.Step()) << "the realm has its mines";
    const std::string mine = first.Text(0);
    expires = generic::DateTime(first.Int(1));
    auto owner = db.Prepare("UPDATE realm_mines SET owner = ?, captured_at = ? WHERE id = ?");
    owner.Bind(1, kClanId).Bind(2, serverNow.Ticks()).Bind(3, mine);
    owner.Step();
    ASSERT_EQ(db.Changes(), 1);
    const std::string cards = R"([{"loot_id":80,"card":{"config_id":2001,"count":12,"unit_id":900001}},)"
                              R"({"loot_id":81,"card":{"config_id":2002,"count":7,"unit_id":900002}}])";
    ASSERT_NO_FATAL_FAILURE(PutRealmParty(db, {.id = "900000",
                                               .entity = mine,
                                               .account = AccountUid(),
                                               .clan = kClanId,
                                               .side = 1,
                                               .cards = cards,
                                               .arrives = serverNow,
                                               .joined = true,
                                               .sequence = 900}));
  }
  const std::int64_t skeletons = Held(80), wolves = Held(81);
  AwayFor(expires - serverNow + generic::TimeSpan::FromHours(1));
  ASSERT_NO_FATAL_FAILURE(Launch(Landscape));
  // The look at the realm brings it up to the present, and the mine closes.
  ASSERT_NO_FATAL_FAILURE(OpenTheOverview());

  std::shared_ptr<model::LetterInfo> letter;
  ASSERT_NO_FATAL_FAILURE(OpenTheMailFor(model::MailType::Realm, letter))
      << "the units' letter came with the mail";
  EXPECT_EQ(letter->Subtype, static_cast<std::int32_t>(model::RealmSubtype::UnitsReturned));
  ASSERT_NE(letter->GetTextByKey(model::LetterInfo::OpenedTitle), nullptr);
  EXPECT_EQ(*letter->GetTextByKey(model::LetterInfo::OpenedTitle), "Your army is back");
  EXPECT_EQ(*letter->GetTextByKey(model::LetterInfo::OpenedMessage),
            "The units you sent into the realm are home again.");
  EXPECT_EQ(letter->IconID, "monster_skeleton") << "the first unit's picture";
  const auto* units = letter->GetAddition<model::UnitsLetterAddition>();
  ASSERT_NE(units, nullptr);
  ASSERT_EQ(units->Loot.size(), 2u);
  EXPECT_EQ(units->Loot[0].Id, 80);
  EXPECT_EQ(units->Loot[0].Count, generic::Quad(12));
  EXPECT_EQ(units->Loot[1].Id, 81);
  EXPECT_EQ(units->Loot[1].Count, generic::Quad(7));

  ASSERT_NO_FATAL_FAILURE(OpenLetter(*letter));
  Save("realm_units_letter");
  ASSERT_NO_FATAL_FAILURE(TakeLetter());
  ASSERT_NO_FATAL_FAILURE(Stop());
  EXPECT_EQ(Held(80), skeletons + 12);
  EXPECT_EQ(Held(81), wolves + 7);
}

// A party sent by taps to an outpost that nobody stands at takes it once it has marched and the
// siege's steps have run: the outpost names the player's clan as its owner and its siege history holds
// the won siege with the clan as the attacker.
TEST_F(RealmPlay, AWonSiegeHandsTheOutpostToThePlayersClanWithARowInItsHistory) {
  ASSERT_NO_FATAL_FAILURE(LaunchInClan(Landscape, kHeld));
  // The realm's castles are made by the first look at them.
  ASSERT_NO_FATAL_FAILURE(OpenTheOverview());
  ASSERT_NO_FATAL_FAILURE(Stop());
  ASSERT_NO_FATAL_FAILURE(HandTheOutpostToARival());
  ASSERT_NO_FATAL_FAILURE(Launch(Landscape));
  ASSERT_NO_FATAL_FAILURE(OpenTheOutpostFromTheOverview());
  auto* castle = Castles()->_castleRoot.Get();
  ASSERT_TRUE(Await([&] { return std::string(castle->_ownerName->Text()) == "Rivals [RIV]"; }, 10))
      << castle->_ownerName->Text();
  std::map<std::int32_t, std::int64_t> taken;
  ASSERT_NO_FATAL_FAILURE(SendTheUnits(taken));
  ASSERT_TRUE(Await([&] { return PartiesOnTheWay() == 1; }, 10));

  // The march and a few steps later.
  ASSERT_NO_FATAL_FAILURE(Stop());
  AwayFor(generic::TimeSpan::FromMinutes(5));
  ASSERT_NO_FATAL_FAILURE(Launch(Landscape));
  ASSERT_NO_FATAL_FAILURE(OpenTheOutpostFromTheOverview());
  castle = Castles()->_castleRoot.Get();
  ASSERT_TRUE(Await([&] { return std::string(castle->_ownerName->Text()) == "Delvers [DLV]"; }, 10))
      << castle->_ownerName->Text() << ": the outpost changed hands";
  ASSERT_TRUE(Settled());
  Save("realm_outpost_taken");

  Press(*castle->_logButton);
  ASSERT_TRUE(Await(
      [&] {
        if (Castles()->CurrentState.state != features::realms::CastlesState::Battles) return false;
        auto* list = Castles()->_battlesRoot->_list.Get();
        if (list == nullptr) return false;
        for (const auto& row : list->Datas())
          if (auto* siege = dynamic_cast<const features::realms::EntityBattleHistoryInfo*>(row.get());
              siege && siege->Data.Success && siege->Data.Attacker && siege->Data.Attacker->ID == kClanId)
            return true;
        return false;
      },
      10))
      << "the history holds the won siege";
  ASSERT_TRUE(Settled());
  Save("realm_outpost_history");
  ExpectItSpansTheWideScreen(Castles()->_battlesRoot->OwnerNode(), "the siege history");
  {
    // Drawn larger across the wide screen, its lines at the size the tall screen reads them.
    const platform::Label& said = *Castles()->_battlesRoot->_description;
    EXPECT_GE(DrawnFontSize(said), 16.0F) << "the siege history's \"" << said.Text() << "\" is drawn small";
  }
  // A history of one siege is a panel as tall as its row.
  ASSERT_NO_FATAL_FAILURE(ExpectAsTallAsItsRows(Castles()->_battlesRoot->OwnerNode(), "battlesContent",
                                                ViewType::Castles, "the siege history"));
}

// A live siege entered seven seconds after its first round: that round's past is played at once, so
// that the battle soon waits for the next round with what is left of its ten seconds on the countdown;
// once the server's clock has reached the next round, it is shown and played at its own speed, with
// its effects and its rest, before the battle waits again.
TEST_F(RealmPlay, ASiegeEnteredSevenSecondsLateCatchesUpAtOnceThenPlaysAtItsOwnSpeed) {
  ASSERT_NO_FATAL_FAILURE(LaunchInClan(Landscape, kHeld));
  ASSERT_NO_FATAL_FAILURE(OpenTheOutpostFromTheOverview());
  std::map<std::int32_t, std::int64_t> taken;
  ASSERT_NO_FATAL_FAILURE(SendTheUnits(taken));
  ASSERT_TRUE(Await([&] { return PartiesOnTheWay() == 1; }, 10));
  // The party marches a minute; its siege's first round is fought as it arrives.
  ASSERT_NO_FATAL_FAILURE(Stop());
  AwayFor(generic::TimeSpan::FromSeconds(60 + 7));
  ASSERT_NO_FATAL_FAILURE(Launch(Landscape));
  // The battle shows that it waits once the game's clock has gone a while past the last step: that
  // clock moves on with the frames here, so that the catching up is counted in the game's seconds
  // however fast the machine plays the frames.
  ASSERT_NO_FATAL_FAILURE(RunTheGameClockOnFrames());
  ASSERT_NO_FATAL_FAILURE(OpenTheOutpostFromTheOverview());
  features::realms::ClanBattleStatus* status = nullptr;
  ASSERT_NO_FATAL_FAILURE(AwaitAWatchableSiege(status));
  {
    bool captioned = false;
    for (auto* label : status->_battleButton->OwnerNode().GetComponentsInChildren<platform::Label>())
      captioned = captioned || (label->Text() == "Watch" && label->OwnerNode().ActiveInHierarchy());
    EXPECT_TRUE(captioned) << "the button into the live battle says what it does";
  }
  Press(*status->_battleButton);
  ASSERT_TRUE(Await([&] { return ShownRound() == 1; }, 20)) << "the battle opens on its first round";

  const double caughtUp = GameSecondsUntil([&] { return !WaitingText().empty(); });
  ASSERT_GE(caughtUp, 0) << "the first round ends and the battle waits for the next";
  // Its countdown has at most the three seconds left of the round's ten, or says the round is near.
  const std::string waiting = WaitingText();
  if (const auto lineBreak = waiting.rfind('\n'); lineBreak != std::string::npos) {
    const std::string count = waiting.substr(lineBreak + 1);
    ASSERT_FALSE(count.empty() || count.find_first_not_of("0123456789") != std::string::npos) << waiting;
    EXPECT_LE(std::stoi(count), 3) << waiting;
  }
  ASSERT_TRUE(Settled());
  Save("realm_battle_waiting");

  // The server's clock reaches the next round.
  game->ServerClock().Advance(generic::TimeSpan::FromSeconds(5));
  ASSERT_TRUE(Await([&] { return ShownRound() == 2 && WaitingText().empty(); }, 20))
      << "the next round comes and the waiting message goes";
  const double played = GameSecondsUntil([&] { return !WaitingText().empty(); });
  ASSERT_GE(played, 0) << "the second round ends";
  EXPECT_LT(caughtUp, played) << caughtUp << " s against " << played
                              << " s: the late round's past went at once, the next round at its own speed";
  EXPECT_GE(played, 1.0) << "a round played at its own speed rests half a second after its effects";
  // The game ends in the middle of the watch, which must let go of the battle's panels in time.
}

// A live siege of an ally of the player's clan, watched from its start: the attackers' queue offers
// to send help, the battle's own panel takes a party chosen by taps, the server takes it, and once it
// has marched the party's cards stand on the field on a later step, in the places the battle had free.
void RealmPlay::Reinforce(glm::ivec2 screen, const std::string& name) {
  ASSERT_NO_FATAL_FAILURE(WatchALiveSiege(screen, kHeld));
  SaveTheBattle(name + "_field");
  const std::int64_t sentAt = ShownRound();

  // The attackers' queue offers help, and its button opens the battle's own send panel.
  auto* ui = BattleScene()->BattlerUI();
  auto* attackers = ui->_attackerQueue.Get();
  ASSERT_NE(attackers, nullptr);
  ASSERT_TRUE(Await(
      [&] { return attackers->_addButton && attackers->_addButton->OwnerNode().ActiveInHierarchy(); }, 10))
      << "the attackers' queue offers to send help";
  Press(*attackers->_addButton);
  platform::Node* place = ui->SendParty();
  ASSERT_NE(place, nullptr);
  auto* battlePanel = place->GetComponentInChildren<features::realms::BattleSendParty>();
  ASSERT_NE(battlePanel, nullptr);
  ASSERT_TRUE(Await([&] { return battlePanel->IsActive() && battlePanel->SendParty(); }, 10))
      << "the battle's send panel opens";
  ASSERT_TRUE(Settled());
  {
    // It is drawn at the size of the panel the outposts open, in the units of the game's screens,
    // not in the battle overlay's own: a column in the tall layout, across the wide screen in the wide one.
    const auto* screens =
        ::orvik::ui::ScreenManager::Instance()->OwnerNode().GetComponent<platform::Canvas>();
    ASSERT_NE(screens, nullptr);
    const platform::Rect drawn =
        platform::RectTransform::Of(battlePanel->SendParty()->OwnerNode()).WorldBounds();
    const float width = screen.x > screen.y ? 1440.0F : 660.0F;
    EXPECT_NEAR(drawn.width, width * screens->ScaleFactor(), 1);
  }
  std::map<std::int32_t, std::int64_t> taken;
  ASSERT_NO_FATAL_FAILURE(SendFrom(*battlePanel->SendParty(), taken, name + "_send_party"));
  ASSERT_TRUE(Await([&] { return PartiesOnTheWay() == 1; }, 10))
      << "the server takes the party: " << PartiesOnTheWay() << " on the way";
  for (const auto& [loot, count] : taken) EXPECT_EQ(Held(loot), kHeld - count) << loot;
  // Sent, the panel offers an empty party, and its back button gives the battle back.
  auto& cards = *battlePanel->SendParty()->_partyPanel;
  ASSERT_TRUE(Await([&] { return !cards._applyButton->Interactable(); }, 10)) << "a new, empty party";
  TapOn(cards._backButton->OwnerNode());
  ASSERT_TRUE(Await([&] { return !battlePanel->IsActive(); }, 10)) << "the panel gives the battle back";
  const std::vector<std::int32_t> sent = OwnUnitIds();
  ASSERT_EQ(sent.size(), std::size(kUnits));

  // The party marches while the battle plays on; a later step brings its cards onto the attackers'
  // field, into the places the skeletons left free.
  const auto onTheField = [&] {
    const auto& cards = BattleScene()->Cards();
    for (std::size_t slot = 0; slot < cards.size(); ++slot)
      if (const auto& card = cards[slot];
          card && card->OwnerNode().ActiveInHierarchy() && card->Hp() > 0 &&
          std::ranges::find(sent, card->AnimatedSnapshot().CardID) != sent.end())
        return slot < static_cast<std::size_t>(BattleScene()->OwnersCount());
    return false;
  };
  ASSERT_GE(GameSecondsUntil(onTheField, 150), 0)
      << "the help comes onto the field; the battle shows round " << ShownRound() << ": " << FieldText();
  EXPECT_GT(ShownRound(), sentAt) << "on a later step than the one it was sent on";
  ASSERT_TRUE(Settled());
  SaveTheBattle(name + "_reinforced");
  ExpectTheSidesNamed(screen);
  // The tall field stands its sides one over the other: each half is named in the field, between the two.
  if (screen.y > screen.x)
    testing::ExpectTheHalvesNamed(testing::CardsOnTheField(*BattleScene(), screen),
                                  testing::HalvesOfTheField(*BattleScene(), screen, "Attackers", "Defenders"),
                                  screen, name);
  // The cards read at the tall field's size, 90 pixels wide with their hit points on bars 24 high, in
  // the wide layout too, whose field had room for cards of 55 pixels in its four rows; every card
  // stands on the screen, clear of the others and of the overlay's boxes.
  testing::ExpectTheFieldReadable(testing::CardsOnTheField(*BattleScene(), screen), screen, 85, 22, 0,
                                  static_cast<float>(screen.y),
                                  testing::OverlayBoxes(*BattleScene()->BattlerUI()), name);
  // The alliance boxes beside the castle's field read as the fight's other texts, in both layouts.
  testing::ExpectTheAlliancesRead(*BattleScene()->BattlerUI(), 13, name);
  // Each card of the help enters with the hit points of its stack: none stands on the field at 0.
  for (const auto& card : BattleScene()->Cards())
    if (card && card->OwnerNode().ActiveInHierarchy() &&
        std::ranges::find(sent, card->AnimatedSnapshot().CardID) != sent.end())
      EXPECT_GT(card->Hp(), 0) << "card " << card->AnimatedSnapshot().CardID << ": " << FieldText();
}

TEST_F(RealmPlay, AReinforcementSentDuringALiveSiegeTakesAFreePlaceOnTheFieldOnALaterStep) {
  Reinforce(Landscape, "realm_battle");
}

TEST_F(RealmPlay, AReinforcementTakesItsPlaceOnTheFieldInTheTallLayoutToo) {
  Reinforce(Portrait, "realm_battle_portrait");
}

}  // namespace
}  // namespace orvik::app
