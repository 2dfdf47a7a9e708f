// The end of a round: the result panel with every player's final hand, the variant's rule
// (Point always goes on; Pool ends the table past 100 points; Deals when the server names the
// table winner), the countdown, the new-game reset, and the points table of Pool and Deals.

#include <charconv>
#include <cmath>
#include <string>
#include <string_view>

#include "engine/engine.h"
#include "engine/log.h"
#include "engine/sprite_renderer.h"
#include "rummy_hand/scene_object_ops.h"
#include "rummy_table/chaal_slider.h"
#include "rummy_table/round_scene.h"
#include "rummy_table/status_reader.h"
#include "rummy_table/table_connection.h"

namespace rummy_table {

namespace {

// Gaps count against this limit as well as cards: 14 cards in six groups flatten to 14 + 5 = 19
// entries, which just fit. Entries past it are not drawn.
constexpr std::size_t kResultSlots = 19;
constexpr std::size_t kBackSlots = 10;
// Compared with a strict "greater than", so a total of exactly 100 stays in the game and 101 ends
// it.
constexpr int kPoolLimit = 100;
// end_of_round sets this for Pool and Deals just before it starts the countdown. Point sets no
// length of its own there and runs on whatever countdownTime holds, which after a reset is
// kFirstCountdown.
constexpr float kLongCountdown = 14;
constexpr float kFirstCountdown = 5;
constexpr double kAfterStartGame = 2;
constexpr char kNoRoundYet[] = "Please play atleast one round to see the points";

// Decides how a row that is not the winner's is labelled. With kWinnerDropped each such row reads
// "Dropped"; with kWinnerDroppedLooser only a player whose `packed` is "1" does, and the others
// read "Looser".
enum class Labels { kWinnerDroppedLooser, kWinnerDropped };

// Variants are told apart by address, not by content, so variant_ must point at the shared table
// objects themselves. A copy of kPointTable would not count as Point.
bool is_point(const TableVariant& v) { return &v == &kPointTable; }
bool is_pool(const TableVariant& v) { return &v == &kPoolTable; }

void show(const engine::Ref<engine::GameObject>& o, bool on) {
  if (o) o->set_active(on);
}
void show(engine::GameObject* o, bool on) {
  if (o) o->set_active(on);
}

void set_text(engine::GameObject* o, const std::string& text) {
  if (!o) return;
  if (auto* label = o->get_component<engine::Text>()) label->set_text(text);
}

std::string upper(std::string s) {
  for (char& ch : s)
    if (ch >= 'a' && ch <= 'z') ch = static_cast<char>(ch - 'a' + 'A');
  return s;
}

// A SpriteRenderer is preferred over an Image when the object has both. Nullopt means it has
// neither, which callers pass on as "no picture".
std::optional<engine::Sprite> sprite_of(const engine::GameObject& o) {
  if (auto* r = o.get_component<engine::SpriteRenderer>()) return r->sprite();
  if (auto* i = o.get_component<engine::Image>()) return i->sprite();
  return std::nullopt;
}

// A total of the points list as a number; one that is not a decimal integer counts as 0 (not
// over the limit), with a log line.
int total_of(const Pointss& entry) {
  // The end check rejects text that only starts with a number: "120" gives 120, while "12.5" stops
  // at the point and gives 0. Empty text and a number too large for int also give 0.
  int value = 0;
  const std::string& t = entry.total_points;
  const auto [end, err] = std::from_chars(t.data(), t.data() + t.size(), value);
  if (err != std::errc{} || end != t.data() + t.size()) {
    engine::log::warning("RES_Check + total_points of " + entry.user_id +
                         " is not a number; counted as 0");
    return 0;
  }
  return value;
}

// The total of the last points entry of `user` (or of anyone else with `others`), 0 if none.
int latest_total(const std::vector<Pointss>& points, const std::string& user, bool others) {
  // Keeps overwriting `last`, so the list must be in playing order. With entries A 40, B 70, A 95
  // and user A, the result is 95, and with `others` it is 70.
  const Pointss* last = nullptr;
  for (const Pointss& p : points)
    if ((p.user_id == user) != others) last = &p;
  return last ? total_of(*last) : 0;
}

// One player's final hand as one list: the groups in order, "Empty" between two groups.
FlattenedUserCards flatten(const User& user) {
  // The separators go by group index, not by content: groups {a, b}, {}, {c} give a, b, Empty,
  // Empty, c. A single group without cards gives an empty list, which fill_result_cards shows as
  // card backs.
  FlattenedUserCards out;
  out.user_id = user.user_id;
  for (std::size_t g = 0; g < user.cards.size(); ++g) {
    if (g > 0) out.all_cards.push_back("Empty");
    for (const std::string& card : user.cards[g].cards) out.all_cards.push_back(card);
  }
  return out;
}

}  // namespace

// Runs in one go without waiting: it marks the round as shown, chooses between another game and a
// closing message, then fills the panel. Another game follows only through StartCountdown, whose
// last tick starts resettostart; with a closing message no countdown is started here and the panel
// stays up.
void TableConnection::end_of_round(RootObject2 final_view, const std::string& body) {
  const std::string game_id = gameDataList.empty() ? std::string() : gameDataList.front().active_game_id;
  if (!gameDataList.empty() && is_finished_game(gameDataList.front())) {
    engine::log::debug("RES_Check + the round of game " + game_id + " was shown already");
    return;
  }
  // Marked before any row is built. The round number is kept beside the id because in Pool and
  // Deals the id stays the same from game to game and cannot tell two rounds apart.
  round_ended_game_id = game_id;
  round_ended_round = gameDataList.empty() ? 0 : gameDataList.front().round;
  const bool point = is_point(*variant_);
  if (point) {
    engine::log::debug("RES_Check + game completed");
    StartCountdown();
  }
  gameDataListFinal.push_back(std::move(final_view));
  // The same reply is read a second time into another shape: gameData supplies the joker, names,
  // scores and wins, while `result` supplies the points, the winner and the hands. If this reading
  // fails, an empty GameData is used and the rows are still built from the hands.
  gameData = read_each_field<GameData>(body).value_or(GameData{});
  // A reference into the list, valid until resettostart clears it. That clearing is also what lets
  // front() be the new round's view next time.
  const RootObject2& result = gameDataListFinal.front();
  const std::string& me = session().Id;
  rummy_hand::HandManager* gm = hand();

  // Which labels the rows get, and whether the table ends here with a closing message.
  Labels labels = Labels::kWinnerDroppedLooser;
  std::string closing;
  if (!point) {
    // Hidden here as well as in StartCountdown, because a round that ends with a closing message
    // does not go through StartCountdown.
    if (gm) show(gm->declareback, false);
    labels = Labels::kWinnerDropped;
    if (is_pool(*variant_)) {
      // The player's own total is tested first, so someone over the limit gets the losing message
      // even if the other player is over it too.
      if (latest_total(result.points, me, false) > kPoolLimit) {
        closing = "Better Luck Next Time!! You Exceeded 100 points";
      } else if (result.game_users.size() == 2) {
        // With two players "anyone else" is exactly the opponent, so their last total settles the
        // table. With three or more this test is skipped and the game goes on, with the label rule
        // left at kWinnerDropped.
        if (latest_total(result.points, me, true) > kPoolLimit)
          closing = "Congratulations!! You Won the Game";
        else
          labels = Labels::kWinnerDroppedLooser;
      }
    } else if (result.table_winner_id != "0") {
      // The id "0" stands for no table winner yet, and then the countdown branch below runs
      // instead.
      closing = result.table_winner_id == me ? "Congratulations!! You won!"
                                             : "Better Luck Next Time!! You Lost";
    }
    if (closing.empty()) {
      // Must be set before the ticks begin, since UpdateCountdown counts down from whatever value
      // it finds.
      countdownTime = kLongCountdown;
      StartCountdown();
    }
  }

  show(panel, true);
  if (!closing.empty() && panel) {
    show(panel->child(7), false);
    show(panel->child(8), true);
    if (countdownText) countdownText->set_text(closing);
  }

  // The joker of the round.
  jokername = gameData.joker;
  for (const engine::Ref<engine::GameObject>& card : jokercards) {
    if (!card) continue;
    // The new name stays on the card object. fill_result_cards later compares these names with the
    // hand entries exactly, case included, so this loop has to run before the rows are filled.
    card->set_name(upper(card->name()));
    if (card->name() == jokername) jokertoshow = sprite_of(*card);
  }
  if (engine::GameObject* holder = panel ? panel->child(5) : nullptr)
    if (engine::GameObject* image = holder->child(0))
      if (auto* picture = image->get_component<engine::Image>()) picture->set_sprite(jokertoshow);

  // The final hands, one row per player.
  gameData.flattened_user_cards.clear();
  for (const GameUserCard2& entry : result.game_users_cards)
    gameData.flattened_user_cards.push_back(flatten(entry.user));
  if (!resultprefab || !resultcontent) {
    engine::log::warning("RES_Check + the result panel has no row template or row parent");
    // Set on this early way out too, so Done becomes true whether or not the rows could be built.
    // resettostart clears it.
    Done = true;
    return;
  }
  for (std::size_t i = 0; i < gameData.flattened_user_cards.size(); ++i) {
    // Rows are matched by index across three lists: the hands from game_users_cards, the texts
    // from gameData.game_users and the label from result.game_users. Sorting or filtering one of
    // them alone would put a name beside another player's cards.
    engine::GameObject& row = engine().instantiate(*resultprefab, resultcontent.get());
    row.set_active(true);
    row.set_local_scale({1, 1, 1});
    // The reply lists the same players in the same order in its lists; a shorter list leaves
    // the row's texts empty rather than reading past its end.
    if (i < gameData.game_users.size()) {
      const GameUser3& user = gameData.game_users[i];
      set_text(row.child(0), user.name);
      set_text(row.child(2), user.score);
      set_text(row.child(3), user.win);
    } else {
      engine::log::warning("RES_Check + result row " + std::to_string(i) + " has no player entry");
    }
    set_text(row.child(4), "0");
    if (i < result.game_users.size()) {
      const GameUser2& user = result.game_users[i];
      std::string label = "Looser";
      // The winner test comes first, so the winner keeps "Winner" whatever `packed` or the label
      // rule says.
      if (user.user_id == result.winner_user_id)
        label = "Winner";
      else if (user.packed == "1" || labels == Labels::kWinnerDropped)
        label = "Dropped";
      set_text(row.child(1), label);
    }
    fill_result_cards(row, gameData.flattened_user_cards[i].all_cards);
  }
  Done = true;
}

// Slot k shows entry k, so a card's position follows from the flattened list alone. An entry that
// matches no card in jokercards leaves its slot as the row template has it.
void TableConnection::fill_result_cards(engine::GameObject& row,
                                        const std::vector<std::string>& all_cards) {
  engine::GameObject* slots = row.child(5);
  if (!slots) return;
  auto image_of = [](engine::GameObject* slot) {
    return slot ? slot->get_component<engine::Image>() : nullptr;
  };
  if (all_cards.empty()) {
    // No hand listed: card backs.
    for (std::size_t k = 0; k < kBackSlots; ++k) {
      engine::GameObject* slot = slots->child(k);
      if (!slot) break;
      slot->set_active(true);
      if (auto* image = image_of(slot)) {
        image->set_sprite(defaultsprite);
        image->set_enabled(true);
      }
    }
    lay_result_cards(*slots);
    return;
  }
  rummy_hand::HandManager* gm = hand();
  const bool point = is_point(*variant_);
  for (std::size_t k = 0; k < all_cards.size() && k < kResultSlots; ++k) {
    engine::GameObject* slot = slots->child(k);
    if (!slot) break;
    const std::string& entry = all_cards[k];
    if (entry.empty()) {
      if (auto* image = image_of(slot)) image->set_enabled(false);
      continue;
    }
    if (entry == "Empty") {
      // The gap between two groups.
      slot->set_active(true);
      // The slot stays active with only its picture off, so the gap keeps its place between the
      // groups instead of closing up.
      if (auto* image = image_of(slot)) image->set_enabled(false);
      continue;
    }
    for (const engine::Ref<engine::GameObject>& card : jokercards) {
      if (!card || card->name() != entry) continue;
      slot->set_active(true);
      card->set_name(upper(card->name()));
      if (auto* image = image_of(slot)) {
        image->set_sprite(sprite_of(*card));
        image->set_enabled(true);
      }
      // Needs the hand manager's joker of the finished round, so it has to run before resettostart
      // sets wildcardrank to 0. Without a hand manager the cards are still drawn, just without the
      // wild mark.
      const bool wild =
          gm && (point ? rummy_hand::HandManager::GetCardRankforresult(entry) == gm->wildcardrank
                       : gm->handlewildcardforresult(entry));
      if (wild) show(slot->child(0), true);
    }
  }
  lay_result_cards(*slots);
}

void TableConnection::StartCountdown() {
  if (rummy_hand::HandManager* gm = hand()) {
    show(gm->groupButton, false);
    show(gm->declare, false);
    show(gm->declareback, false);
  }
  // Cancels a countdown that is still running. Two at once would each take 1 off countdownTime
  // every second and halve the wait.
  engine().invoker().cancel(countdown_call);
  // The callback holds a Ref rather than a bare `this`, so a tick that comes after the connection
  // is gone does nothing.
  const engine::Ref<TableConnection> self(this);
  countdown_call = engine().invoker().invoke(
      engine().time(), 1,
      [self] {
        if (self) self->UpdateCountdown();
      },
      self, 1);
}

void TableConnection::UpdateCountdown() {
  // Takes off one second before writing, so a countdown from 14 first reads 13. The fourteenth
  // tick writes 0 and starts the reset in the same call.
  countdownTime -= 1;
  if (countdownText)
    countdownText->set_text("New game starts in " +
                            std::to_string(static_cast<long>(std::lround(countdownTime))) + "!");
  if (countdownTime <= 0) {
    // Stops the repeating call before the reset starts; another tick would find the time still at
    // or below 0, or newly refilled, and disturb the next game.
    engine().invoker().cancel(countdown_call);
    countdown_call = 0;
    start_step(resettostart());
  }
}

// Clears the seats, the hand, the panel and the table state in that order, and calls StartGame
// only when all of it is done, so the next game does not start on leftovers of the last one.
engine::Task<> TableConnection::resettostart() {
  const bool point = is_point(*variant_);
  // 1. The seats.
  if (!point && join) join->game_object().set_active(true);
  for (const engine::Ref<engine::GameObject>& seat : profiles) {
    if (!seat) continue;
    // A seat timer with `start` still true treats its next off-turn frame as the end of a turn: it
    // flies a card back or, on the player's own seat with 14 cards, makes the time-out discard.
    // Clearing it keeps that out of the new game.
    if (auto* timer = seat->get_component<ChaalSlider>()) timer->start = false;
    if (engine::GameObject* occupied = seat->child(0)) {
      show(occupied->child(3), true);
      show(occupied->child(4), false);
    }
  }

  // 2. The hand.
  if (rummy_hand::HandManager* gm = hand()) {
    for (int k = 0; k < 6; ++k) {
      rummy_hand::CardList* group = gm->group(k);
      for (const rummy_hand::CardRef& card : *group)
        if (card) card->destroy();
      group->clear();
    }
    // The same cards as the groups; a card between two lists is not left behind.
    for (const rummy_hand::CardRef& card : gm->spawnedCards)
      if (card) card->destroy();
    if (gm->finishdeskcard) {
      gm->finishdeskcard->destroy();
      gm->finishdeskcard.reset();
      gm->finishdeskcardogpos = {};
    }
    if (gm->wildcard) gm->wildcard->destroy();
    // `names` points at a list kept elsewhere, so the list is emptied in place and the pointer
    // stays usable.
    if (gm->names) gm->names->clear();
    gm->setFromAPI.clear();
    gm->spawnedCards.clear();
    for (int k = 0; k < 6; ++k) gm->check(k) = false;
    gm->canplay = false;
    gm->isdeclared = false;
    gm->numoflist = 0;
    gm->numofmatch = 0;
    gm->clicktime = 0;
    gm->uplist.clear();
    gm->wildcardrank = 0;
    gm->ischaal = false;
    gm->spawned = false;
    gm->gamestart = false;
    if (!point) show(gm->declareback, false);
    show(gm->drop, variant_ != &kDealsTable);
    // The meld check counts sequences from the texts of these labels, so they go together with the
    // groups they describe.
    for (const rummy_hand::CardRef& label : gm->textcavas)
      if (label) label->destroy();
    gm->textcavas.clear();
    gm->game_object().set_active(false);
  }

  // 3. and 4. The panel and the table.
  show(panel, false);
  gamestarted = false;
  for (rummy_hand::CardList* list : {&list1, &list2, &list3, &list4, &list5, &list6}) list->clear();
  cardsdropped.clear();
  mycarddata.clear();
  cardNames.clear();
  placementdata.clear();
  askedCard.clear();
  Done = false;
  jokertoshow.reset();
  groupcount = 0;
  jokername.clear();
  // Gives the next round its starting value. Pool and Deals replace it in end_of_round; Point
  // counts from it.
  countdownTime = kFirstCountdown;
  drawcards = false;
  declared = false;
  CountImage = 0;
  if (resultcontent)
    for (std::size_t i = 0; i < resultcontent->child_count(); ++i) resultcontent->child(i)->destroy();
  gameDataListFinal.clear();
  gameDataList.clear();
  // Pool and Deals keep the game id across games.
  if (point) gameID.clear();

  // 5. and 6. The next game.
  StartGame();
  co_await engine::seconds(kAfterStartGame);
}

// Fills the points table from the first entry of gameDataList, in one of two layouts: Deals pairs
// the entries in list order, Pool sorts them into columns by user id. If there is nothing to show
// or a scene object is absent, a message appears instead.
void TableConnection::showpoints() {
  rummy_hand::HandManager* gm = hand();
  auto toast = [&] {
    if (gm)
      gm->showtoastmessage(kNoRoundYet);
    else
      show_message(kNoRoundYet);
  };
  if (gameDataList.empty() || !showpointpanel || !pointshowprefab || !pointscontent) {
    toast();
    return;
  }
  const CachetaGameData& state = gameDataList.front();
  engine::GameObject* header = showpointpanel->child(3);

  if (variant_ == &kDealsTable) {
    if (state.points.empty()) {
      toast();
      return;
    }
    showpointpanel->set_active(true);
    if (header) {
      set_text(header->child(1), "Player 1 " + state.points[0].name);
      if (state.points.size() > 1) set_text(header->child(2), "Player 2 " + state.points[1].name);
    }
    // Entries k and k + 1 are one round of the two players; a lone last entry fills one cell.
    for (std::size_t k = 0; k < state.points.size(); k += 2) {
      engine::GameObject& row = engine().instantiate(*pointshowprefab, pointscontent.get());
      row.set_active(true);
      row.set_local_scale({1, 1, 1});
      // Three entries give k = 0 and k = 2, so rows 1 and 2, the second with only its first
      // player's cell filled.
      set_text(row.child(0), std::to_string(k / 2 + 1));
      for (std::size_t p = 0; p < 2 && k + p < state.points.size(); ++p) {
        const Pointss& entry = state.points[k + p];
        set_text(row.child(p + 1), entry.total_points + " (" + entry.points + ")");
      }
    }
    return;
  }

  // Pool: a row per round played, a column per player of the game.
  const std::size_t n = state.game_users.size();
  auto show_headers = [&] {
    if (header)
      for (std::size_t u = 1; u <= n; ++u) show(header->child(u), true);
  };
  show_headers();
  // The current round has no points yet, so the table needs round 2 or later: in round 3 it gets
  // rows 1 and 2.
  if (state.round <= 1) {
    toast();
    return;
  }
  showpointpanel->set_active(true);
  show_headers();
  // Row j is the j-th row of the list, as in a first opening.
  const std::size_t first_row = 0;
  for (int r = 1; r <= state.round - 1; ++r) {
    engine::GameObject& row = engine().instantiate(*pointshowprefab, pointscontent.get());
    // Child 0 holds the round number, so player u has column u counted from 1. Columns beyond the
    // number of players stay as the template has them.
    for (std::size_t u = 1; u <= n; ++u) show(row.child(u), true);
    row.set_active(true);
    row.set_local_scale({1, 1, 1});
    set_text(row.child(0), std::to_string(r));
  }
  const std::size_t rows = pointscontent->child_count();
  for (std::size_t u = 0; u < n; ++u) {
    // Counts this player's own entries, not all of them: the player's first entry goes to row 0,
    // the second to row 1. It relies on each player's entries being listed in round order.
    std::size_t j = 0;
    for (const Pointss& entry : state.points) {
      if (entry.user_id != state.game_users[u].user_id) continue;
      if (header)
        set_text(header->child(u + 1), "Player " + std::to_string(u + 1) + "\n" + entry.name);
      // More entries than rounds shown: the extra ones have no row.
      if (first_row + j < rows)
        set_text(pointscontent->child(first_row + j)->child(u + 1),
                 entry.total_points + " ( + " + entry.points + ")");
      ++j;
    }
  }
}

// The rows are destroyed, not just hidden with the panel, because showpoints adds new ones at each
// opening and Pool fills them by index from the first child.
void TableConnection::closeshowpoints() {
  if (pointscontent)
    for (std::size_t i = 0; i < pointscontent->child_count(); ++i) pointscontent->child(i)->destroy();
  show(showpointpanel, false);
}

}  // namespace rummy_table
