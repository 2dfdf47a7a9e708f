/*
 * Links one player's table screen to the game server: player actions become socket events, and the
 * replies change the table's state or drive the hand manager on `rummymanager`. Enabling the
 * component fills the player's own seat and opens the link; each connection then starts by asking
 * for a seat. Requests pass through `send`, and those that carry the hand first rebuild it from
 * the hand manager's groups. A link counter silences the handlers of a closed link, and a few
 * flags carry a reconnection from one reply to the next. The variant record and the three small
 * subclasses supply what differs between the games.
 */
#include "rummy_table/table_connection.h"

#include <exception>
#include <utility>

#include "common/backend.h"
#include "common/format_number.h"
#include "common/picture_download.h"
#include "common/popup_message.h"
#include "engine/engine.h"
#include "engine/log.h"
#include "engine/tween.h"
#include "rummy_hand/card_names.h"
#include "rummy_table/seat_layout.h"

namespace rummy_table {

namespace {

constexpr double kRefusedSeatLeaveDelay = 1.5;
constexpr double kLeaveStepSeconds = 1.0;
constexpr double kGlideBackSeconds = 0.5;
constexpr double kPanelSeconds = 0.5;
constexpr char kTwoSeats[] = "2";
constexpr engine::Vec3 kTwoSeatSecondSeat{-0.15f, 3.99f, 0};
constexpr char kDeck[] = "placeholderCard";
// Same object name as `kPileArea`, but another role: this one is where a drawn card comes from,
// the other is where an accepted discard goes.
constexpr char kPile[] = "Discard_Area";
constexpr char kPileArea[] = "Discard_Area";
constexpr char kFinishDesk[] = "FinishDesk";

void log_failure(const char* what, const std::exception& e) {
  engine::log::error(std::string(what) + " failed: " + e.what());
}

}  // namespace

// Keeps a pointer to `variant`, not a copy, so the variant has to outlive the connection.
TableConnection::TableConnection(const TableVariant& variant) : variant_(&variant) {
  countdownTime = static_cast<float>(variant.countdown_seconds);
}

TableConnection::~TableConnection() = default;

// Looked up anew on each call and null while `rummymanager` is unset, so callers test the result
// before using it.
rummy_hand::HandManager* TableConnection::hand() const {
  return rummymanager ? rummymanager->get_component<rummy_hand::HandManager>() : nullptr;
}

// The session set in `data` takes precedence; the engine's shared one is the fallback.
Quorvanta::Manager& TableConnection::session() const {
  return data ? *data : engine().shared<Quorvanta::Manager>();
}

// Built from the session at the moment of each request, so a changed id or token is picked up by
// the next one.
Identity TableConnection::identity() const {
  const Quorvanta::Manager& s = session();
  return {s.Id, s.Token};
}

// No value means that no table state is held yet, which differs from a state whose joker is an
// empty text.
std::optional<std::string> TableConnection::table_joker() const {
  if (gameDataList.empty()) return std::nullopt;
  return gameDataList.front().joker;
}

std::optional<bool> TableConnection::table_declare() const {
  if (gameDataList.empty()) return std::nullopt;
  return gameDataList.front().declare;
}

// ---------------------------------------------------------------- life cycle

void TableConnection::start() {
  for (const auto& image : profileimage)
    if (image) image->set_sprite(maskimage);
}

void TableConnection::on_enable() {
  // A set-up replaces the link of any earlier one.
  close_link();

  // 1. The sound toggle mirrors the session's sound flag (the toggle mutes).
  audiomanager_ = engine().find_component<Quorvanta::NewAudioManager>();
  // The toggle is the inverse of the flag: `isSound` true shows it off. Setting it without
  // notification keeps this set-up from counting as a press.
  if (audiomanager_ && toggle) toggle->set_is_on_without_notify(!session().isSound);
  if (toggle) {
    toggle_link_ = toggle->on_value_changed().connect_scoped(
        [self = engine::Ref<TableConnection>(this)](bool) {
          if (self && self->toggle) self->adioplaypause(*self->toggle);
        });
  }

  // 2. Two-seat tables.
  if (variant_->two_seat_layout) {
    // A null answer means the variant cannot tell the number of players; the seats then stay as
    // the scene has them.
    const std::string* players = seat_layout_players();
    if (players && *players == kTwoSeats) {
      // With four profiles, seats 2 and 3 are hidden and seat 1 moves to the two-seat position;
      // seat 0 is the player's own and stays put.
      for (std::size_t i = 2; i < profiles.size(); ++i)
        if (profiles[i]) profiles[i]->set_active(false);
      if (profiles.size() > 1 && profiles[1]) profiles[1]->set_position(kTwoSeatSecondSeat);
    }
  }

  // 3. The player's own seat.
  fill_own_seat();

  // 4. to 6. The link.
  const std::string& url = engine().shared<common::Backend>().settings.socket_url;
  engine::log::debug("URL+ " + url);
  if (variant_->join_banner_at_setup) {
    if (join) join->game_object().set_active(true);
    if (join2) join2->set_active(true);
  }
  open_link();
}

void TableConnection::on_disable() {
  // The leave request has to go out before `close_link`, which empties `socket_`: after it, `send`
  // would find no link. The flag is set first because `CALL_Leave_table` tests it.
  if (variant_->leave_on_disable) {
    isexitonplaying_ = true;
    CALL_Leave_table();
    engine::log::debug("RES_Check + Disconnected");
  }
  close_link();
}

void TableConnection::on_destroy() { close_link(); }

// Child 0 of a seat is its occupied look and child 1 its empty look, so one is shown and the other
// hidden. The texts and images are looked up one by one, and a missing one is skipped.
void TableConnection::fill_own_seat() {
  engine::GameObject* own = profiles.empty() ? nullptr : profiles.front().get();
  if (!own) return;
  if (engine::GameObject* occupied = own->child(0)) occupied->set_active(true);
  if (engine::GameObject* empty = own->child(1)) empty->set_active(false);
  const Quorvanta::Manager& s = session();
  if (auto* name = seat::component_at<engine::Text>(own, seat::kName)) name->set_text(s.Name);
  if (auto* coins = seat::component_at<engine::Text>(own, seat::kCoins))
    coins->set_text(common::FormatNumber(s.Wallet));
  if (auto* picture = seat::component_at<engine::Image>(own, seat::kPicture))
    start_step(DownloadImage(s.profilepic, picture, own->get_component<SeatProfile>()));
  if (auto* frame = seat::component_at<engine::Image>(own, seat::kFrame)) frame->set_sprite(circle);
}

// ---------------------------------------------------------------- the link

net::SocketIo::Handler TableConnection::bind(
    void (TableConnection::*handler)(const std::string&)) {
  // The handler remembers the generation current when it is bound, so `bind` has to run after
  // `open_link` has raised the counter. If it was bound at 3 and `close_link` has since made it 4,
  // the call returns without touching the table.
  return [self = engine::Ref<TableConnection>(this), generation = link_generation_,
          handler](const std::string& text) {
    if (!self || self->link_generation_ != generation) return;
    // An exception from one reply is logged here, so it does not travel on into the socket's
    // dispatch.
    try {
      ((*self).*handler)(text);
    } catch (const std::exception& e) {
      log_failure("table handler", e);
    }
  };
}

void TableConnection::open_link() {
  socket_ = common::open_socket(engine(), ControllerDetail.CustomNamespace);
  if (!socket_) {
    engine::log::error(std::string(variant_->name) + ": no socket server is configured");
    return;
  }
  // Raised before any handler is bound, so all handlers of this link share the new number. The
  // flags below are cleared because a reconnection means the same link connecting again, not a
  // newly opened one.
  ++link_generation_;
  connected_before_ = false;
  resync_hand_ = false;
  status_after_seat_ = false;
  net::SocketIo& socket = *socket_;
  socket.on_connect([self = engine::Ref<TableConnection>(this), generation = link_generation_] {
    if (!self || self->link_generation_ != generation) return;
    try {
      self->OnConnected();
    } catch (const std::exception& e) {
      log_failure("table connect handler", e);
    }
  });
  socket.open();
  socket.on_disconnect(bind(&TableConnection::OnDisconnected));
  if (variant_->connect_error_is_disconnect)
    socket.on_connect_error(bind(&TableConnection::OnDisconnected));
  // An event name left empty in `ControllerDetail` gets no handler; the same holds for the status
  // event below.
  if (!ControllerDetail.Counter.empty())
    socket.on(ControllerDetail.Counter, bind(&TableConnection::OnNumber));
  if (!ControllerDetail.Status.empty())
    socket.on(ControllerDetail.Status, bind(&TableConnection::onStatus));
  socket.on("get-table", bind(&TableConnection::OnGetTableResponse));
  socket.on("my-card", bind(&TableConnection::OnGetCardResponse));
  socket.on("get-card", bind(&TableConnection::OnGetOneCardResponse));
  socket.on("drop-card", bind(&TableConnection::OnDropResponse));
  socket.on("get-drop-card", bind(&TableConnection::OnGetDropCardResponse));
  socket.on("pack-game", bind(&TableConnection::OnGetDropGameResponse));
  socket.on("declare-back", bind(&TableConnection::OnGetDeclareBackGameResponse));
  socket.on("declare", bind(&TableConnection::OnGetDeclareGameResponse));
  // The event name is spelled the way `API_CALL_Wrongdeclare` sends it; the two have to stay the
  // same.
  switch (variant_->wrong_declare_reply) {
    case WrongDeclareReply::kOwnLog:
      socket.on("wrong-delclare", bind(&TableConnection::OnGetWrongDeclareGameResponse));
      break;
    case WrongDeclareReply::kDeclareLog:
      socket.on("wrong-delclare", bind(&TableConnection::OnGetDeclareGameResponse));
      break;
    case WrongDeclareReply::kNone:
      break;
  }
  socket.on("leave-table", bind(&TableConnection::OnLeaveTableResponse));
  socket.on("trigger", bind(&TableConnection::OnTriggerResponse));
  socket.on("start-game", bind(&TableConnection::OnStartGameResponse));
  socket.on("rummy_timer", bind(&TableConnection::OnRummyTimerResponse));
}

// May be called repeatedly: set-up, disable and destroy all come here. Without a socket it just
// raises the counter and drops the toggle link.
void TableConnection::close_link() {
  ++link_generation_;  // handlers of the link that goes stay silent from now on
  toggle_link_.reset();
  if (!socket_) return;
  // Moved out of the member first, so `socket_` is already null while the socket closes.
  std::unique_ptr<net::SocketIo> socket = std::move(socket_);
  socket->close();
  // Dropped after the current frame's socket events: a handler of this link may be the one
  // that is running now. The leave request and the close still go out.
  std::shared_ptr<net::SocketIo> held(std::move(socket));
  // The empty lambda holds the last reference, and the socket is destroyed with it. A `shared_ptr`
  // is used because a lambda that captured a `unique_ptr` could not be copied.
  engine().invoke(0, [held] {});
}

// A request made without a link is logged and dropped, not queued for later. Exceptions stop here
// too, so the API calls need no handling of their own.
void TableConnection::send(const char* event, const nlohmann::json& object) {
  try {
    engine::log::debug(emit_log_line(event, object));
    if (!socket_) {
      engine::log::error(std::string(variant_->name) + ": \"" + event + "\" not sent: no link");
      return;
    }
    socket_->emit(event, object);
  } catch (const std::exception& e) {
    log_failure(event, e);
  }
}

void TableConnection::show_message(const std::string& text) {
  // A variant that shows messages through the hand still falls back to the popup while there is no
  // hand manager.
  rummy_hand::HandManager* gm = variant_->message_through_hand ? hand() : nullptr;
  if (gm) {
    gm->showtoastmessage(text);
  } else {
    common::show_popup(engine(), text);
  }
}

// ---------------------------------------------------------------- emits

void TableConnection::API_CALL_get_table() {
  // The player count and boot value come from the subclass; they are empty when its table object
  // is unset.
  send("get-table", emit_object(seat_request(identity(), get_table_values())));
}

void TableConnection::StartGame() { send("start-game", emit_object(basic_request(identity()))); }

void TableConnection::API_CALL_get_card() {
  send("get-card", emit_object(basic_request(identity())));
}

void TableConnection::API_CALL_get_drop_card() {
  send("get-drop-card", emit_object(pile_request(identity())));
}

void TableConnection::API_CALL_getCardList() {
  // The request names the running game, and that id is known only from a table state, so without
  // one nothing is sent.
  if (gameDataList.empty()) {
    engine::log::error(std::string(variant_->name) + ": \"my-card\" not sent: no table state");
    return;
  }
  send("my-card", emit_object(dealt_cards_request(identity(), gameDataList.front().active_game_id)));
}

void TableConnection::API_CALL_drop_card(std::string card) {
  // The hand sent along is the one in the groups at this moment, as `cardswithme` reads them anew.
  send("drop-card", emit_object(drop_request(identity(), card, cardswithme())));
}

void TableConnection::API_CALL_pack_game() {
  send("pack-game", emit_object(hand_request(identity(), cardswithme())));
}

void TableConnection::API_CALL_declare() {
  // Set as the request goes out, without waiting for an answer: the declare reply handler only
  // writes to the log.
  declared = true;
  send("declare", emit_object(hand_request(identity(), cardswithme())));
}

void TableConnection::API_CALL_Wrongdeclare() {
  declared = true;
  send("wrong-delclare", emit_object(hand_request(identity(), cardswithme())));
}

void TableConnection::API_CALL_declareBack() {
  send("declare-back", emit_object(hand_request(identity(), cardswithme())));
}

void TableConnection::CALL_Leave_table() {
  // The variant and the exit flag decide together whether the player may leave now; a refusal
  // sends nothing.
  if (!may_send_leave(*variant_, isexitonplaying_)) {
    engine::log::warning("User cannot exit the table currently.");
    return;
  }
  send("leave-table", emit_object(leave_request(identity())));
  engine::log::debug("Leave Table");
}

// Builds the JSON of the hand and, on the way, rewrites `list1` to `list6`, `groupcount` and
// `finalCardsList`. Empty groups are left out, so positions close up: with group sizes 3, 4, 0, 0,
// 3, 3 `groupcount` is 4, and the third entry of `finalCardsList` is group 4.
std::string TableConnection::cardswithme() {
  finalCardsList.clear();
  groupcount = 0;
  rummy_hand::HandManager* gm = hand();
  rummy_hand::CardList* mine[] = {&list1, &list2, &list3, &list4, &list5, &list6};
  // Without a hand manager the six lists are emptied, so no cards of an earlier call remain in
  // them.
  for (int k = 0; k < 6; ++k) *mine[k] = gm ? *gm->group(k) : rummy_hand::CardList{};
  for (rummy_hand::CardList* group : mine)
    if (!group->empty()) ++groupcount;
  if (!gm) return hand_json(finalCardsList);

  for (int k = 0; k < 6; ++k) {
    const rummy_hand::CardList& group = *mine[k];
    if (group.empty()) continue;
    std::vector<std::string> names;
    for (const rummy_hand::CardRef& card : group)
      names.push_back(rummy_hand::upper_case(rummy_hand::identity_of(card.get())));
    const rummy_hand::LabelTarget label(gm->label_panel_object(k));
    // The sequence test comes first and the same-rank test runs only when it fails, so
    // `group_code` gets at most one true flag.
    const bool sequence = gm->IsSequence(group, label);
    const bool set = !sequence && gm->AreAllCardsSameRank(group, label);
    // Written for groups that hold cards; an empty group was skipped above and its check keeps the
    // value it had.
    gm->check(k) = sequence || set;
    finalCardsList.emplace_back(group_code(sequence, set), std::move(names));
  }
  return hand_json(finalCardsList);
}

// ---------------------------------------------------------------- leaving, controls

void TableConnection::leave() {
  // Has to be set before the step starts, since `CALL_Leave_table` inside it checks this
  // permission.
  if (variant_->leave_needs_permission) isexitonplaying_ = true;
  // If the step cannot be started, the request is sent directly, so leaving does not depend on it.
  if (!start_step(disconn())) CALL_Leave_table();
}

// Sends the request, then stays alive for one second. The change of scene is not made here but in
// `OnLeaveTableResponse`, when the reply arrives.
engine::Task<> TableConnection::disconn() {
  CALL_Leave_table();
  co_await engine::seconds(kLeaveStepSeconds);
}

void TableConnection::adioplaypause(const engine::Toggle& t) {
  if (audiomanager_) audiomanager_->togglemusic(t);
}

// `object` matters to the plain variants alone; the animated ones work on `backPanel` and
// `targetPanel` and ignore it.
void TableConnection::openclosepanel(engine::GameObject* object) {
  if (!variant_->animated_info_panel) {
    if (object) object->set_active(!object->active_self());
    return;
  }
  // One visible panel is enough to close both, which brings them back in step. A closing panel
  // stays active until its shrinking ends, so a press during that time counts as showing and
  // closes again.
  const bool showing = (backPanel && backPanel->active_self()) ||
                       (targetPanel && targetPanel->active_self());
  animate_panel(!showing);
}

void TableConnection::animate_panel(bool open) {
  engine::TweenRunner& tweens = engine().tweens();
  struct Panel {
    engine::Ref<engine::GameObject> object;
    engine::Vec2 position, size;
  };
  const Panel panels[] = {{backPanel, backPanelPosition_, backPanelSize},
                          {targetPanel, targetPanelPosition, targetPanelSize}};
  for (const Panel& p : panels) {
    if (!p.object) continue;
    engine::GameObject& object = *p.object;
    // A press while the panel still moves starts over from where it is.
    tweens.cancel_all(object);
    if (!open) {
      // The panel is switched off in the completion callback, not at once, as a hidden object
      // would not show the shrinking.
      tweens.scale_to(object, {0, 0, 0}, kPanelSeconds, engine::Ease::kLinear,
                      [panel = p.object] {
                        if (panel) panel->set_active(false);
                      });
      continue;
    }
    object.set_active(true);
    // Opening starts again from zero scale, while position and size run from their present values
    // to the stored ones.
    object.set_local_scale({0, 0, 0});
    tweens.move_anchored(object, p.position, kPanelSeconds);
    tweens.resize(object, p.size, kPanelSeconds);
    tweens.scale_to(object, {1, 1, 1}, kPanelSeconds);
  }
}

// ---------------------------------------------------------------- handlers

void TableConnection::OnConnected() {
  engine::log::debug("Connected + " + (socket_ ? socket_->id() : std::string()));
  const bool reconnection = connected_before_;
  connected_before_ = true;
  // Set before the seat request, so that its reply finds the flag and asks for the status, which
  // may have changed while the link was down.
  status_after_seat_ = reconnection;
  API_CALL_get_table();
  if (reconnection) resync_after_reconnection();
}

// Brings the hand up to date after a lost link, and does nothing unless a round is running. No
// dealt names means the deal is still owed, so the reply is handled as a deal; a hand already in
// play is compared instead; a deal in progress is left alone.
void TableConnection::resync_after_reconnection() {
  if (!gamestarted || gameDataList.empty() || gameDataList.front().game_status != 1) return;
  rummy_hand::HandManager* gm = hand();
  if (cardNames.empty()) {
    // The dealt cards never came: ask for them as the deal does.
    API_CALL_getCardList();
    return;
  }
  if (!gm || !gm->canplay) return;  // still dealing: the dealt names are complete
  // Decides how the next `my-card` reply is taken, so it is set before the request goes out.
  resync_hand_ = true;
  API_CALL_getCardList();
}

void TableConnection::OnDisconnected(const std::string& reason) {
  // Has to come before the glide back at the end: that is a step as well, and stopping the steps
  // afterwards would halt it.
  if (variant_->disconnect_stops_steps) stop_all_steps();
  engine::log::debug("RES_Check + Disconnected " + reason);
  ControllerDetail.IsConnection = false;
  if (connectiontext) connectiontext->set_text(kDisconnectedText);
  // A reply lost with the link never comes: the card waiting for it goes back to the hand.
  glide_back_awaited_card();
}

void TableConnection::OnNumber(const std::string& text) {
  engine::log::debug("Socket 2 " + text);
}

// The text is only logged; the table state is not taken from it here.
void TableConnection::onStatus(const std::string& text) { engine::log::debug("Socket " + text); }

void TableConnection::OnGetTableResponse(const std::string& text) {
  for (const auto& image : profileimage)
    if (image) image->set_sprite(maskimage);
  SeatReply seat = read_seat_reply(text);
  if (!seat.reply) {
    engine::log::error("RES_Check + get-table reply unreadable: " + seat.error);
    return;
  }
  socketResponse = std::move(*seat.reply);
  engine::log::debug("RES_Check + get-table code " + std::to_string(socketResponse.code));
  // The exchange stands first in the condition, so any readable reply clears the flag, whatever
  // its code. After a reconnection a reply with code 200 thus asks for the status once, and later
  // seat replies do not.
  if (std::exchange(status_after_seat_, false) && socketResponse.code == 200)
    API_CALL_status(gameID);
  // Past this line is the refused seat alone: the message is shown, and the table is left 1.5
  // seconds later so that it can be read.
  if (socketResponse.code != kRefusedCode) return;
  show_message(socketResponse.message);
  engine::log::debug("RES_Check + you dont have minimum coins");
  engine().invoke(
      kRefusedSeatLeaveDelay,
      [self = engine::Ref<TableConnection>(this)] {
        if (self) self->leave();
      },
      this);
}

// Serves two requests: the deal, which stores the names and switches the hand manager on, and the
// check after a reconnection, which corrects a hand already in play.
void TableConnection::OnGetCardResponse(const std::string& text) {
  DealtCards dealt = read_dealt_cards(text);
  if (resync_hand_) {
    // The answer to the question after a reconnection: the hand is made equal to it, and the
    // deal is not repeated.
    resync_hand_ = false;
    // The flag is already cleared, so even an unusable answer ends the check and the next
    // `my-card` counts as a deal.
    rummy_hand::HandManager* gm = hand();
    if (dealt.record && dealt.record->code == 200 && gm && gm->canplay) {
      if (gm->match_hand(dealt.names))
        engine::log::warning("RES_Check + the hand was made equal to the server's");
    } else {
      engine::log::debug("RES_Check + my-card after reconnection not used");
    }
    return;
  }
  if (dealt.record) {
    mycarddata.push_back(std::move(*dealt.record));
    // A filled `cardNames` is also what tells `resync_after_reconnection` that the deal has
    // arrived.
    cardNames.insert(cardNames.end(), dealt.names.begin(), dealt.names.end());
    engine::log::debug("RES_Check + my-card " + std::to_string(dealt.names.size()) + " cards");
  } else {
    engine::log::error("RES_Check + my-card reply unreadable: " + dealt.error);
  }
  // The hand manager deals when it is switched on; an active one does not deal again.
  if (rummymanager) rummymanager->set_active(true);
}

void TableConnection::OnGetOneCardResponse(const std::string& text) {
  std::string why;
  const std::optional<std::string> card = read_deck_card(text, &why);
  if (!card) {
    engine::log::error("RES_Check + get-card: " + why);
    return;
  }
  // Stored before the step starts, so the drawn card is in place when the hand manager begins to
  // create it; a reply without a card leaves the earlier value.
  askedCard = *card;
  engine::log::debug("RES_Check + get-card " + askedCard);
  if (rummy_hand::HandManager* gm = hand()) start_step(gm->InatntiateSingleCard(kDeck));
}

void TableConnection::OnGetDropCardResponse(const std::string& text) {
  std::string why;
  const std::optional<std::string> card = read_pile_card(text, &why);
  if (!card) {
    engine::log::error("RES_Check + get-drop-card: " + why);
    return;
  }
  askedCard = *card;
  engine::log::debug("RES_Check + get-drop-card " + askedCard);
  if (rummy_hand::HandManager* gm = hand()) start_step(gm->InatntiateSingleCard(kPile));
}

void TableConnection::OnDropResponse(const std::string& text) {
  rummy_hand::HandManager* gm = hand();
  if (!gm) {
    engine::log::error("RES_Check + drop-card reply without a hand");
    return;
  }
  // Set for any reply that finds a hand, also a refused, late or unreadable one: it says that an
  // answer came, not that the card was accepted.
  gm->dropcardresponse = true;
  const DropReply reply = read_drop_reply(text);
  if (!gm->drop_awaiting_) {
    // The card it answers is no longer waiting (it went back when the link dropped): acting
    // on the reply now would take another card out of the hand.
    engine::log::warning("RES_Check + drop-card reply with no card waiting for it");
    return;
  }
  switch (reply.outcome) {
    case DropOutcome::kAccepted:
      engine::log::debug("RES_Check + drop-card accepted");
      // A discard made while declaring goes to the finish desk with its own card; an ordinary one
      // goes to the open pile.
      if (gm->isdeclared) {
        gm->DiscardAfterONResponse(gm->finishdeskcard, kFinishDesk);
      } else {
        gm->DiscardAfterONResponse(gm->discardCard, kPileArea);
      }
      return;
    case DropOutcome::kRefused:
      engine::log::debug("RES_Check + drop-card refused");
      glide_back_awaited_card();
      show_message(reply.message);
      return;
    case DropOutcome::kUnreadable:
      engine::log::error("RES_Check + drop-card reply unreadable: " + reply.error);
      glide_back_awaited_card();
      return;
  }
}

// Shared by the lost link, the refusal and the unreadable reply. With no card waiting it does
// nothing, so calling it on each disconnect does no harm to the hand.
void TableConnection::glide_back_awaited_card() {
  rummy_hand::HandManager* gm = hand();
  if (!gm || !gm->drop_awaiting_ || !gm->discardCard) return;
  start_step(gm->MoveCardBack(gm->discardCard, gm->draggedCardOriginalPosition, kGlideBackSeconds));
}

void TableConnection::OnGetDropGameResponse(const std::string&) {
  engine::log::debug("RES_Check + pack-game reply");
}

void TableConnection::OnGetDeclareBackGameResponse(const std::string&) {
  engine::log::debug("RES_Check + declare-back reply");
}

// Also receives the `wrong-delclare` event in variants set to `kDeclareLog`.
void TableConnection::OnGetDeclareGameResponse(const std::string&) {
  engine::log::debug("RES_Check + declare reply");
}

void TableConnection::OnGetWrongDeclareGameResponse(const std::string&) {
  engine::log::debug("RES_Check + wrong-delclare reply");
}

void TableConnection::OnLeaveTableResponse(const std::string& text) {
  // Cleared first, so an unreadable reply leaves an empty response and not that of an earlier
  // request.
  socketResponse = {};
  std::string error;
  std::optional<SocketResponse> reply = read_leave_reply(text, &error);
  if (!reply) {
    engine::log::error("RES_Check + leave-table reply unreadable: " + error);
    return;
  }
  socketResponse = std::move(*reply);
  engine::log::debug("RES_Check + leave-table code " + std::to_string(socketResponse.code));
  // Any readable reply leads home; its code is logged but not tested.
  engine().load_scene(kHomeScene);
}

// The stored game id changes when the trigger brings a new one, but the status is asked for on
// each trigger, as the same game may have moved on.
void TableConnection::OnTriggerResponse(const std::string& text) {
  const Trigger trigger = read_trigger(text, gameID);
  if (trigger.new_game_id) gameID = trigger.game_id;
  API_CALL_status(trigger.game_id);
}

void TableConnection::OnStartGameResponse(const std::string& text) {
  const std::optional<std::string> id = read_started_game(text);
  if (!id) {
    engine::log::error("RES_Check + start-game reply unreadable");
    return;
  }
  engine::log::debug("RES_Check + start-game " + *id);
  // Variants without this setting keep their game id until a trigger brings a new one.
  if (variant_->start_game_sets_game_id) gameID = *id;
}

// The label is written even when the text holds no seconds; `chaaltimer` and the banner then keep
// their last values.
void TableConnection::OnRummyTimerResponse(const std::string& text) {
  const TimerTick tick = read_rummy_timer(text, variant_->timer_writes_banner);
  if (sockettimertext) sockettimertext->set_text(tick.label);
  if (!tick.seconds) return;
  chaaltimer = *tick.seconds;
  if (tick.banner && join) join->set_text(*tick.banner);
}

// ---------------------------------------------------------------- variants

HandOff CachetaConnection::get_table_values() const {
  if (!rummyobject) return {};
  return {rummyobject->no_of_players, rummyobject->boot_value};
}

// The layout reads `rummyMainData`, while the seat request above reads `rummyobject`; either may
// be unset without the other.
const std::string* CachetaConnection::seat_layout_players() const {
  return rummyMainData ? &rummyMainData->no_of_players : nullptr;
}

HandOff PoolRummyConnection::get_table_values() const {
  if (!poolrummyobject) return {};
  return {poolrummyobject->no_of_players, poolrummyobject->boot_value};
}

// Points into `poolrummyobject`, so the result is meant to be read at once, as `on_enable` does,
// and not kept.
const std::string* PoolRummyConnection::seat_layout_players() const {
  return poolrummyobject ? &poolrummyobject->no_of_players : nullptr;
}

HandOff DRummyConnection::get_table_values() const {
  if (!Dealrummyobject) return {};
  return {Dealrummyobject->no_of_players, Dealrummyobject->boot_value};
}

// Null makes `on_enable` skip the two-seat arrangement, whatever the number of players.
const std::string* DRummyConnection::seat_layout_players() const { return nullptr; }

}  // namespace rummy_table
