#include "rummy_hand/hand_scene.h"

#include "engine/camera.h"
#include "engine/collider.h"
#include "engine/sprite_renderer.h"
#include "engine/ui_button.h"
#include "engine/ui_graphics.h"
#include "engine/ui_kit.h"
#include "rummy_hand/card.h"
#include "rummy_hand/label_panel.h"

namespace rummy_hand {

namespace {

constexpr int kDialogueOrder = 20;
// The buttons standing on the table (a caption of 24 px and more fits them).
constexpr engine::Vec2 kTableButton{220, 72};
// The row of the deck, the piles and the finish desk, and of the hand's buttons under them.
constexpr float kPilesY = 1.35f;
constexpr float kButtonsY = -0.38f;
constexpr float kWarningY = 0.22f;
constexpr engine::Vec2 kWarningBox{1320, 48};
constexpr engine::Vec2 kDialoguePlate{860, 330};
constexpr engine::Vec2 kAnswer{240, 80};
constexpr char kDeclareQuestion[] = "Declare your hand with this card?";

// Scene pictures carry no pixels in a headless run; the rect gives the size.
engine::Sprite picture(std::string name, float width_units, float height_units) {
  engine::Sprite s;
  s.name = std::move(name);
  s.rect = {0, 0, width_units * engine::Sprite::kPixelsPerUnit,
            height_units * engine::Sprite::kPixelsPerUnit};
  return s;
}

engine::GameObject& make_object(engine::GameObject& parent, std::string name, engine::Vec3 at = {},
                                bool active = true) {
  engine::GameObject& obj = parent.create_child(std::move(name));
  obj.set_position(at);
  obj.set_active(active);
  return obj;
}

engine::GameObject& make_card_template(engine::GameObject& deck, const std::string& name) {
  engine::GameObject& card = make_object(deck, name);
  // The card component first: the rules look it up on every card, and lookups go in order.
  card.add_component<Card>();
  card.add_component<engine::SpriteRenderer>().set_sprite(picture(name, kCardWidth, kCardHeight));
  card.add_component<engine::BoxCollider2D>().set_size({kCardWidth, kCardHeight, 0.2f});
  card.add_component<ActiveCard>();
  card.add_component<CardAnimation>();
  return card;
}

HandManager& add_manager(engine::GameObject& object, RummyVariant variant) {
  switch (variant) {
    case RummyVariant::kPool:
      return object.add_component<GameManager_Pool>();
    case RummyVariant::kDeals:
      return object.add_component<GameManager_Deal>();
    case RummyVariant::kPoint:
      break;
  }
  return object.add_component<GameManager>();
}

LabelPanel& add_label_panel(engine::GameObject& object, RummyVariant variant) {
  switch (variant) {
    case RummyVariant::kPool:
      return object.add_component<PoolPositioner>();
    case RummyVariant::kDeals:
      return object.add_component<Deal_positioner>();
    case RummyVariant::kPoint:
      break;
  }
  return object.add_component<PanelPositioner>();
}

engine::GameObject& make_label_panel_template(engine::GameObject& holder, RummyVariant variant) {
  engine::GameObject& canvas = make_object(holder, "TextOverCardCanvas");
  canvas.set_size({kCardWidth, LabelPanel::kPanelHeight});
  LabelPanel& panel = add_label_panel(canvas, variant);  // first: the meld check looks it up
  canvas.add_component<engine::Canvas>().set_world_space(true);
  canvas.add_component<engine::Image>();
  panel.panel = canvas;
  panel.red = picture("panel_red", 1, LabelPanel::kPanelHeight);
  panel.green = picture("panel_green", 1, LabelPanel::kPanelHeight);
  engine::GameObject& label = make_object(canvas, "Label");
  label.set_size({kCardWidth - 2 * LabelPanel::kTextInset,
                  LabelPanel::kPanelHeight - 2 * LabelPanel::kTextInset});
  auto& text = label.add_component<engine::Text>();
  text.set_font_size(LabelPanel::kFontSize);
  text.set_color(engine::kit::look::kText);
  text.set_alignment(engine::TextAnchor::kMiddleCenter);
  return canvas;
}

engine::GameObject& make_button(engine::GameObject& parent, std::string name, engine::Vec3 at) {
  engine::GameObject& obj = make_object(parent, std::move(name), at);
  obj.set_size(kTableButton);
  obj.add_component<engine::Button>();
  return obj;
}

// A button that calls `action` on the hand manager, as long as the manager exists.
engine::GameObject& make_hand_button(engine::GameObject& parent, std::string name,
                                     engine::Vec3 at, HandManager& gm,
                                     void (HandManager::*action)()) {
  engine::GameObject& obj = make_button(parent, std::move(name), at);
  obj.get_component<engine::Button>()->on_click().connect(
      [manager = engine::Ref<HandManager>(gm), action] {
        if (manager) (manager.get()->*action)();
      });
  return obj;
}

// A button of the declare dialogue, laid out by the caller.
engine::GameObject& make_dialogue_button(engine::GameObject& dialogue, std::string name,
                                         std::string caption, HandManager& gm,
                                         void (HandManager::*action)()) {
  engine::Button& button = engine::kit::button(dialogue, std::move(name), std::move(caption), {0, 0});
  button.on_click().connect([manager = engine::Ref<HandManager>(gm), action] {
    if (manager) (manager.get()->*action)();
  });
  return button.game_object();
}

}  // namespace

std::vector<std::string> full_card_set() {
  std::vector<std::string> names;
  for (const char* suit : {"rp", "bl", "rs", "bp"})
    for (const char* rank : {"a", "2", "3", "4", "5", "6", "7", "8", "9", "10", "j", "q", "k"})
      names.push_back(std::string(suit) + rank);
  names.push_back("jkr1");
  names.push_back("jkr2");
  return names;
}

HandObjects build_hand_objects(engine::GameObject& parent, RummyVariant variant) {
  HandObjects out;

  // The manager's object starts inactive; the table connection switches it on to deal.
  engine::GameObject& manager_object = make_object(parent, "GameManager", {}, false);
  HandManager& gm = add_manager(manager_object, variant);
  out.manager_object = manager_object;
  out.manager = gm;

  // Templates stay under inactive holders; their clones are active.
  engine::GameObject& deck = make_object(parent, "Deck", {}, false);
  for (const std::string& name : full_card_set())
    gm.deck.emplace_back(&make_card_template(deck, name));
  out.deck_holder = deck;

  engine::GameObject& templates = make_object(parent, "Templates", {}, false);
  engine::GameObject& badge = make_object(templates, "JokerBadge");
  badge.add_component<engine::SpriteRenderer>().set_sprite(picture("joker_badge", 0.35f, 0.35f));
  gm.wildjokerimage = badge;
  // Its clones are named "New_Group"; the template keeps a name of its own, so that nothing
  // looking for the drop target by name ever takes the template.
  engine::GameObject& new_group = make_object(templates, "NewGroupTemplate");
  new_group.add_component<engine::SpriteRenderer>().set_sprite(
      picture("new_group", 1, kCardHeight));
  new_group.add_component<engine::BoxCollider2D>().set_size({kCardWidth, kCardHeight, 0.2f});
  gm.GroupcardPrefab = new_group;
  gm.textovercardcanvas = make_label_panel_template(templates, variant);
  out.template_holder = templates;

  engine::GameObject& slots = make_object(parent, "CardPositions");
  for (int i = 0; i < kSlotCount; ++i) {
    gm.cardPositions.emplace_back(
        &make_object(slots, "CardPosition (" + std::to_string(i) + ")",
                     {kFirstSlotX + kSlotStep * static_cast<float>(i), kSlotY, 0}));
  }

  gm.spawnPoint = make_object(parent, "SpawnPoint", {-0.6f, kPilesY, 0});
  gm.backcard = picture("backcard", kCardWidth, kCardHeight);
  gm.wildcardlocation = make_object(parent, "WildCardLocation", {-1.9f, kPilesY, 0});

  // The deck, the open pile and the finish desk, each in its holder.
  engine::GameObject& deck_holder = make_object(parent, "PlaceHolder");
  engine::GameObject& closed_deck =
      make_object(deck_holder, "placeholderCard", {-0.6f, kPilesY, 0});
  closed_deck.add_component<engine::BoxCollider2D>().set_size({kCardWidth, kCardHeight, 0.2f});
  // The face-down stack the player draws from, shown while a game runs (the manager shows it).
  engine::GameObject& stack =
      make_object(closed_deck, "Stack", closed_deck.position() + engine::Vec3{0, 0.02f, 0}, false);
  stack.add_component<engine::SpriteRenderer>().set_sprite(
      picture("deck_stack", kCardWidth * 1.08f, kCardHeight * 1.06f));
  gm.deckstack = stack;
  gm.placeholder = deck_holder;
  engine::GameObject& discard_holder = make_object(parent, "DiscardHolder");
  engine::GameObject& discard_area =
      make_object(discard_holder, "Discard_Area", {0.8f, kPilesY, 0});
  // On from the start: the open pile is pressed to draw from it as well as dropped on.
  discard_area.add_component<engine::BoxCollider2D>().set_size({kCardWidth, kCardHeight, 0.2f});
  gm.discradarea = discard_area;
  gm.discardholder = discard_holder;
  engine::GameObject& finish_holder = make_object(parent, "FinishHolder");
  engine::GameObject& finish_desk =
      make_object(finish_holder, "FinishDesk", {2.2f, kPilesY, 0});
  finish_desk.add_component<engine::BoxCollider2D>().set_size({kCardWidth, kCardHeight, 0.2f});
  gm.finishholder = finish_holder;

  gm.puresequecetick = make_object(parent, "PureSequenceTick", {3.6f, 2.4f, 0}, false);
  gm.sequencetick = make_object(parent, "SequenceTick", {3.6f, 2.0f, 0}, false);
  gm.scoretick = make_object(parent, "ScoreTick", {3.6f, 1.6f, 0}, false);
  // The declare dialogue: a modal question over the dimmed table, on a canvas of its own.
  engine::GameObject& dialogue = engine::kit::dimmer(parent, "DeclareDialogue");
  dialogue.add_component<engine::Canvas>().set_sorting_order(kDialogueOrder);
  gm.declaredialogue = dialogue;
  engine::kit::plate(dialogue, kDialoguePlate);
  engine::kit::label(dialogue, "Question", kDeclareQuestion,
                     {0, kDialoguePlate.y / 2 - engine::kit::look::kMargin - 60},
                     {kDialoguePlate.x - 2 * engine::kit::look::kMargin, 120},
                     engine::kit::look::kHeading);
  std::vector<engine::GameObject*> answers;
  answers.push_back(&make_dialogue_button(dialogue, "YesButton", "Yes", gm, &HandManager::Finishyes));
  // Point Rummy's dialogue has a second confirm that sends the card without the joker check.
  if (variant == RummyVariant::kPoint)
    answers.push_back(&make_dialogue_button(dialogue, "WrongYesButton", "Wrong Yes", gm,
                                            &HandManager::Finishwrongyes));
  answers.push_back(&make_dialogue_button(dialogue, "NoButton", "No", gm, &HandManager::finishno));
  engine::kit::lay_row(answers,
                       {0, -kDialoguePlate.y / 2 + engine::kit::look::kMargin + kAnswer.y / 2},
                       kAnswer, engine::kit::look::kMargin);

  gm.groupButton =
      make_hand_button(parent, "GroupButton", {-2.2f, kButtonsY, 0}, gm, &HandManager::clickedgroupbutton);
  gm.groupButton->set_active(false);
  gm.dicardcardbutton =
      make_hand_button(parent, "DiscardButton", {0.0f, kButtonsY, 0}, gm, &HandManager::clickeddiscard);
  gm.dicardcardbutton->set_active(false);
  gm.declare = make_button(parent, "DeclareButton", {2.2f, kButtonsY, 0});
  gm.declare->set_active(false);
  gm.declareback = make_button(parent, "DeclareBackButton", {4.4f, kButtonsY, 0});
  gm.declareback->set_active(false);
  gm.drop = make_button(parent, "DropButton", {-4.4f, kButtonsY, 0});
  gm.drop->set_active(false);
  // Shown only while a message is up: light text on a dark plate, between the piles and the
  // buttons.
  engine::GameObject& warning = make_object(parent, "Warning", {0, kWarningY, 0}, false);
  warning.set_size(kWarningBox);
  warning.add_component<engine::Image>().set_color(engine::kit::look::kPanel);
  gm.warning = warning.add_component<engine::Text>();
  gm.warning->set_font_size(engine::kit::look::kBody);
  gm.warning->set_color(engine::kit::look::kText);
  gm.warning->set_alignment(engine::TextAnchor::kMiddleCenter);

  engine::GameObject& camera_object = make_object(parent, "Main Camera", {0, 0, kCameraZ});
  auto& camera = camera_object.add_component<engine::Camera>();
  camera.set_orthographic_size(kCameraHalfHeight);
  camera.set_screen_size(kScreenWidth, kScreenHeight);
  out.camera = camera;
  return out;
}

}  // namespace rummy_hand
