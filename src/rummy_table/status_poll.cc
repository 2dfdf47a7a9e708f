// The table status poll (one REST request per "trigger", its reply applied in order), and the
// table views it redraws: the seats, the opponents' draws and the open pile.
#include <algorithm>
#include <utility>

#include "common/format_number.h"
#include "common/picture_download.h"
#include "engine/animation.h"
#include "engine/collider.h"
#include "engine/engine.h"
#include "engine/log.h"
#include "engine/sprite_renderer.h"
#include "rummy_hand/card_names.h"
#include "rummy_table/chaal_slider.h"
#include "rummy_table/seat_layout.h"
#include "rummy_table/status_reader.h"
#include "rummy_table/table_connection.h"
#include "session_lobby/internet_check.h"
#include "session_lobby/rest_request.h"

namespace rummy_table {

namespace {

constexpr int kNotOnTableCode = 403;
constexpr char kEmptySeat[] = "0";
constexpr char kPacked[] = "1";
constexpr char kCurrentRecord[] = "0";
constexpr char kFromDeck[] = "0";
constexpr char kPictureFolder[] = "data/post/";
constexpr char kDeckObject[] = "placeholderCard";
constexpr char kPileObject[] = "Discard_Area";
constexpr char kPileGlow[] = "Glow";
constexpr double kFlightSeconds = 0.5;
constexpr float kBannerWaitingFont = 150;
constexpr float kBannerPlayingFont = 40;
constexpr engine::Vec3 kFlyingScale{1.4f, 1.2f, 0};
constexpr int kFlyingOrder = 20;
constexpr engine::Vec3 kPileScale{1.5f, 1.2f, 0};
constexpr int kPileOrder = 19;

ChaalSlider* slider_of(const engine::Ref<engine::GameObject>& seat) {
  return seat ? seat->get_component<ChaalSlider>() : nullptr;
}

}  // namespace

// ---------------------------------------------------------------- the request

void TableConnection::API_CALL_status(std::string gamedata) {
  engine::log::debug("RES_Check + status " + gamedata);
  start_step(Request(std::move(gamedata)));
}

engine::Task<> TableConnection::Request(std::string) {
  // The request names the table of the last seat reply; before one there is nothing to ask.
  if (socketResponse.table_data.empty()) {
    engine::log::debug("RES_Check + status: no table yet");
    co_return;
  }
  Quorvanta::RestRequest request{std::string(variant_->status_path)};
  request.form.add_user_id()
      .add("table_id", socketResponse.table_data.front().table_id)
      .add("game_id", gameID)
      .add_token();
  request.failure_line = "Error: ";
  request.failure_level = engine::log::Level::kError;
  net::HttpResult transfer = co_await Quorvanta::send_rest(&engine(), std::move(request));
  if (!transfer.ok()) co_return;
  co_await apply_status(std::move(transfer.body));
}

bool TableConnection::not_on_table() {
  engine::log::debug("RES_Check + not on table");
  if (auto* check = Quorvanta::InternetCheck::Instance(engine())) check->timeoutfromgame = true;
  switch (variant_->not_on_table) {
    case NotOnTable::kPermitThenLeave:
      isexitonplaying_ = true;
      start_step(disconn());
      break;
    case NotOnTable::kLeaveStep:
      start_step(disconn());
      break;
    case NotOnTable::kLeave:
      leave();
      break;
  }
  return variant_->not_on_table_still_applied;
}

void TableConnection::show_banner(bool show) {
  if (join) {
    join->game_object().set_active(show);
    join->set_font_size(show ? kBannerWaitingFont : kBannerPlayingFont);
    if (auto* animation = join->game_object().get_component<engine::Animation>())
      animation->set_enabled(show);
    if (show) join->set_text(std::to_string(chaaltimer));
  }
  if (join2) join2->set_active(show);
}

engine::Task<> TableConnection::apply_status(std::string body) {
  const engine::Ref<TableConnection> self(this);
  const Quorvanta::Manager& s = session();

  // 1. Still at the table?
  if (variant_->not_on_table_still_applied) gameDataList.clear();
  std::string why;
  const std::optional<MyJSONObject> head = read_each_field<MyJSONObject>(body, &why);
  if (!head) {
    engine::log::error("RES_Check + status reply unreadable: " + why);
    co_return;
  }
  if (head->code == kNotOnTableCode && !not_on_table()) co_return;

  // 2. The table state and the game-over view.
  CachetaGameData state = read_each_field<CachetaGameData>(body).value_or(CachetaGameData{});
  RootObject2 final_view = read_each_field<RootObject2>(body).value_or(RootObject2{});
  gameDataList.clear();
  gameDataList.push_back(std::move(state));
  CachetaGameData& now = gameDataList.front();

  // 3. The waiting banner.
  if (variant_->status_banner) {
    if (now.game_status == 0) {
      isgamestarted = false;
      show_banner(true);
    } else if (now.game_status == 1) {
      isgamestarted = true;
      show_banner(false);
    } else {
      show_banner(!isgamestarted);
    }
  }

  // 4. to 6. The game id and the table's labels.
  if (!now.active_game_id.empty()) gameID = now.active_game_id;
  if (gameidtext) gameidtext->set_text("Game_ID: " + now.active_game_id);
  Quorvanta::check_reply_code(engine(), now.code);
  if (!self) co_return;
  if (info) {
    info->set_text("#" + now.active_game_id + std::string(variant_->info_words) +
                   now.table_detail.boot_value);
  }

  // 7. and 8. The last draw and the seats.
  ChaalSlider* own_slider = profiles.empty() ? nullptr : slider_of(profiles.front());
  if (own_slider && own_slider->start && now.last_card.isDeleted == kCurrentRecord)
    show_last_draw();
  showTableUsers();

  // 9. Fewer than two players: nothing of the game applies.
  if (now.game_users.size() < 2) co_return;

  // 10. to 12. Badges, the player's part in the game, another player's declare.
  if (!variant_->status_banner) show_banner(false);
  show_badges();
  for (const GameUser& user : now.game_users)
    if (user.user_id == s.Id) iamagameuser = true;
  rummy_hand::HandManager* gm = hand();
  if (now.declare && !declared && now.declare_user_id != s.Id && gm) {
    if (gm->declareback) gm->declareback->set_active(true);
    if (gm->drop) gm->drop->set_active(variant_->declare_back_keeps_drop);
  }

  // 13. The end of the round, once per game.
  if (now.game_status == 2 && !Done) end_of_round(std::move(final_view), body);

  // 14. The turn.
  const std::string chaal = now.chaal;
  for (const auto& seat_object : profiles)
    if (ChaalSlider* slider = slider_of(seat_object)) slider->ischaal = slider->id == chaal;
  if (chaal == s.Id) {
    if (variant_->own_turn_delay > 0) {
      co_await engine::seconds(variant_->own_turn_delay);
      if (!self) co_return;
      gm = hand();
    }
    // A later reply may have moved the turn on meanwhile: only the latest state hands it out.
    const bool still_mine = !gameDataList.empty() && gameDataList.front().chaal == s.Id;
    if (gm && still_mine) {
      gm->ischaal = true;
      gm->getcard = true;
    }
  } else if (gm) {
    gm->ischaal = false;
  }
  if (gameDataList.empty()) co_return;

  // A reply that ended late may still show the game whose round is over as running. After the
  // reset neither its cards nor its pile belong to the next game: asking for them, or starting
  // the deal on them, would leave the next game without a hand.
  const bool finished_game = is_finished_game(gameDataList.front());

  // 15. The dealt cards, once per game.
  if (!gamestarted && gameDataList.front().game_status == 1 && !finished_game) {
    API_CALL_getCardList();
    gamestarted = true;
  }

  // 16. The open pile, unless the player has just tapped the closed deck.
  gm = hand();
  if (gm && gm->placeholderclicked) co_return;
  if (!finished_game) record_top_card();
  displaylatestdropcardtrigger();
}

void TableConnection::record_top_card() {
  const CachetaGameData& now = gameDataList.front();
  if (now.drop_card.empty()) return;
  const std::string& top = now.drop_card.front().card;
  if (!cardsdropped.empty() && cardsdropped.back() == top) return;
  cardsdropped.push_back(top);
  if (!drawcards && iamagameuser) {
    if (rummymanager) rummymanager->set_active(true);
    drawcards = true;
  }
}

// ---------------------------------------------------------------- seats

void TableConnection::showTableUsers() {
  if (gameDataList.empty()) return;
  std::vector<TableUser>& users = gameDataList.front().table_users;
  const std::string& me = session().Id;
  const auto own = std::find_if(users.begin(), users.end(),
                                [&](const TableUser& u) { return u.user_id == me; });
  if (own == users.end()) {
    if (variant_->home_without_own_seat) engine().load_scene(kHomeScene);
  } else if (own != users.begin()) {
    std::rotate(users.begin(), own, own + 1);
  }
  placementdata = users;

  // More players than seats: the places without a seat are not shown.
  const std::size_t shown = std::min(users.size(), profiles.size());
  if (users.size() > profiles.size())
    engine::log::warning("RES_Check + more table users than seats");
  for (std::size_t i = 0; i < shown; ++i) {
    engine::GameObject* place = profiles[i].get();
    if (!place) continue;
    const TableUser& user = users[i];
    ChaalSlider* slider = place->get_component<ChaalSlider>();
    engine::GameObject* occupied = place->child(0);
    engine::GameObject* empty = place->child(1);
    if (user.user_id == kEmptySeat) {
      if (occupied) occupied->set_active(false);
      if (empty) empty->set_active(true);
      if (slider) slider->set_enabled(false);
      continue;
    }
    if (slider) {
      slider->set_enabled(true);
      slider->id = user.user_id;
    }
    if (occupied) occupied->set_active(true);
    if (empty) empty->set_active(false);
    if (auto* name = seat::component_at<engine::Text>(place, seat::kName)) name->set_text(user.name);
    if (auto* coins = seat::component_at<engine::Text>(place, seat::kCoins))
      coins->set_text(common::FormatNumber(user.wallet));
    if (auto* picture = seat::component_at<engine::Image>(place, seat::kPicture))
      start_step(DownloadImage(user.profile_pic, picture, place->get_component<SeatProfile>()));
    if (auto* frame = seat::component_at<engine::Image>(place, seat::kFrame))
      frame->set_sprite(circle);
  }
}

engine::Task<> TableConnection::DownloadImage(std::string ProfileAvatar,
                                              engine::Ref<engine::Image> img,
                                              engine::Ref<SeatProfile> det) {
  common::PictureResult picture =
      co_await common::download_picture(&engine(), kPictureFolder, std::move(ProfileAvatar));
  if (!picture.ok()) {
    // A player without a picture keeps the seat's own; only a failure is worth a line.
    if (!picture.no_picture) engine::log::error("Error: " + picture.error);
    co_return;
  }
  // Every seat keeps showing its player's latest picture; the counter only counts them.
  if (!det || det->IsProfileImage) {
    if (img) img->set_sprite(*picture.sprite);
    if (det) {
      det->sSprite = picture.sprite;
      if (auto* frame = seat::component_at<engine::Image>(&det->game_object(), seat::kFrame))
        frame->set_sprite(*picture.sprite);
    }
    CountImage -= 1;
  }
  co_await engine::next_frame();
}

void TableConnection::show_badges() {
  const CachetaGameData& now = gameDataList.front();
  for (const GameUser& user : now.game_users) {
    for (const auto& place : profiles) {
      const ChaalSlider* slider = slider_of(place);
      if (!slider || slider->id != user.user_id) continue;
      if (user.packed == kPacked)
        if (auto* dropped = seat::child_at(place.get(), seat::kDropped)) dropped->set_active(true);
      if (auto* waiting = seat::child_at(place.get(), seat::kWaiting)) waiting->set_active(false);
    }
  }
}

// ---------------------------------------------------------------- the last draw

void TableConnection::show_last_draw() {
  const LastCard& last = gameDataList.front().last_card;
  if (last.user_id == currentchaalid) return;
  currentchaalid = last.user_id;
  if (last.user_id == session().Id) return;
  engine::GameObject* source =
      engine().find(last.is_drop_card == kFromDeck ? kDeckObject : kPileObject);
  if (!source || !backcard) return;
  for (const auto& place : profiles) {
    const ChaalSlider* slider = slider_of(place);
    if (!slider || slider->id != last.user_id) continue;
    start_step(movecardafterchaal(backcard, kFlightSeconds, source->position(), place->position(),
                                  engine::Ref<engine::GameObject>(source)));
  }
}

engine::Task<> TableConnection::movecardafterchaal(engine::Ref<engine::GameObject> card,
                                                   double duration, engine::Vec3 startPosition,
                                                   engine::Vec3 targetPosition,
                                                   engine::Ref<engine::GameObject> parent) {
  if (!card || !parent) co_return;
  engine::GameObject& flying = engine().instantiate(*card, parent.get());
  flying.set_active(true);
  flying.set_local_scale(kFlyingScale);
  flying.set_position({0, 0, 0});
  flying.set_local_position({0, 0, 0});
  if (auto* renderer = flying.get_component<engine::SpriteRenderer>())
    renderer->set_sorting_order(kFlyingOrder);
  const engine::Ref<engine::GameObject> clone(&flying);
  startPosition = flying.position();
  double elapsed = 0;
  while (elapsed < duration) {
    if (!clone) co_return;
    const double t = std::clamp(elapsed / duration, 0.0, 1.0);
    clone->set_position(startPosition + (targetPosition - startPosition) * static_cast<float>(t));
    elapsed += engine().delta_time();
    co_await engine::next_frame();
  }
  if (!clone) co_return;
  clone->set_position(targetPosition);
  clone->destroy();
}

// ---------------------------------------------------------------- the open pile

engine::GameObject* TableConnection::FindGameObjectByName(const std::string& nameToFind) const {
  for (const auto& card : deck)
    if (card && rummy_hand::lower_case(card->name()) == nameToFind) return card.get();
  return nullptr;
}

void TableConnection::displaylatestdropcardtrigger() {
  engine::GameObject* pile = engine().find(kPileObject);
  if (!pile) return;
  // The old card leaves the pile at once, so the new one is child 1 in this frame already. A
  // card back flying off the pile to an opponent stays: it is not the pile's card.
  const std::string flying = backcard ? backcard->name() + "(Clone)" : std::string();
  std::vector<engine::GameObject*> old;
  for (std::size_t i = 0; i < pile->child_count(); ++i) {
    engine::GameObject* c = pile->child(i);
    if (c && c->name() != kPileGlow && c->name() != flying) old.push_back(c);
  }
  for (engine::GameObject* c : old) {
    c->set_parent(nullptr);
    c->destroy();
  }
  if (gameDataList.empty() || gameDataList.front().drop_card.empty()) return;
  const std::string top = rummy_hand::lower_case(gameDataList.front().drop_card.front().card);
  engine::log::debug("RES_Value + displaylatestdropcardtrigger + " + top);
  engine::GameObject* card = FindGameObjectByName(top);
  if (!card) {
    engine::log::debug("RES_Check + displaylatestdropcardtrigger Card isnull");
    return;
  }
  engine::GameObject& shown = engine().instantiate(*card, pile);
  // Right after the highlight: the hand reads the top card as child 1, flights or not.
  shown.set_sibling_index(1);
  shown.set_active(true);
  if (auto* animation = shown.get_component<engine::Animation>()) animation->set_enabled(false);
  shown.set_local_scale(kPileScale);
  shown.set_local_position({0, 0, 0});
  if (auto* collider = shown.get_component<engine::BoxCollider2D>()) collider->set_enabled(false);
  if (auto* renderer = shown.get_component<engine::SpriteRenderer>())
    renderer->set_sorting_order(kPileOrder);
}

}  // namespace rummy_table
