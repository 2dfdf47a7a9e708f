'use strict';

// The table status reply and the seat records, as the client's table-state
// records read them. Ids travel as JSON strings (the table state compares
// them as text); counts, flags and `card_group` of the final hands as JSON
// numbers and booleans. Nobody sees another player's cards before the round
// is over.

const { judgeHand } = require('./melds');

function dateText(ms) {
  return new Date(ms).toISOString().slice(0, 19).replace('T', ' ');
}

function money(x) {
  const r = Math.round(x * 100) / 100;
  return Number.isInteger(r) ? String(r) : r.toFixed(2);
}

const kEmptySeat = (table, i) => ({
  id: '0', table_id: String(table.id), user_id: '0', seat_position: String(i + 1),
  added_date: '', updated_date: '', isDeleted: '0', name: '', mobile: '', profile_pic: '',
  wallet: '0', user_type: '', no_of_players: String(table.noOfPlayers),
});

// One seat as the "get-table" reply and `table_users` give it; the mobile
// number only on the viewer's own seat.
function seatRecord(table, seat, i, viewerId) {
  if (!seat) return kEmptySeat(table, i);
  return {
    id: String(seat.seatId), table_id: String(table.id), user_id: seat.user_id,
    seat_position: String(seat.seat_position), added_date: dateText(seat.added),
    updated_date: dateText(seat.added), isDeleted: '0', name: seat.name,
    mobile: seat.user_id === viewerId ? seat.mobile : '', profile_pic: seat.profile_pic,
    wallet: money(seat.wallet), user_type: seat.bot ? '1' : '0',
    no_of_players: String(table.noOfPlayers),
  };
}

function tableDetail(table) {
  const date = dateText(table.created);
  return {
    id: String(table.id), boot_value: table.bootValue, no_of_players: String(table.noOfPlayers),
    maximum_blind: '0', chaal_limit: '0', pot_limit: '0', private_value: '0', Private: '0',
    code: '', added_date: date, updated_date: date, isDeleted: '0',
  };
}

const kNoLastCard = {
  id: '', game_id: '', user_id: '', card: '', packed: '0', is_drop_card: '0',
  added_date: '', updated_date: '', isDeleted: '1',
};

function lastCard(g) {
  if (!g || !g.lastCard) return { ...kNoLastCard };
  const l = g.lastCard;
  return {
    id: String(g.draws), game_id: String(g.id), user_id: l.user_id, card: l.card,
    packed: g.out.has(l.user_id) ? '1' : '0', is_drop_card: l.fromOpen ? '1' : '0',
    added_date: dateText(l.at), updated_date: dateText(l.at), isDeleted: '0',
  };
}

function gameLog(g) {
  if (!g) return [];
  return g.log.map((e) => ({
    id: String(e.n), game_id: String(g.id), user_id: e.user_id, action: e.action,
    json: '', seen: '0', amount: '0', points: '0', timeout: e.action.startsWith('timeout') ? '1' : '0',
    added_date: dateText(g.started),
  }));
}

function cardGroups(groups, opts) {
  if (groups.length === 0) return [];
  const judged = judgeHand(groups, opts).groups;
  return judged.map((g) => ({ card_group: Number(g.code), cards: g.cards }));
}

// The status reply for `viewerId`. A player who asked for the next game sees
// the table waiting for it rather than the round that is over.
function statusReply(table, viewerId) {
  const viewer = table.seatOf(viewerId);
  const waitingNext = table.status === 2 && viewer && viewer.ready && !table.over;
  const g = waitingNext ? null : table.game;
  const status = waitingNext ? 0 : table.status;
  const users = table.seats.map((s, i) => seatRecord(table, s, i, viewerId));
  const over = status === 2 && g && g.result;
  const opts = { wildRank: g ? g.wildRank : 0, variant: table.variant };

  let gameUsers = [];
  let gameUsersCards = [];
  if (g && status !== 0) {
    const rows = over ? new Map(g.result.rows.map((r) => [r.user_id, r])) : null;
    for (const u of g.players) {
      const seat = table.seatOf(u);
      const row = rows && rows.get(u);
      const groups = row ? cardGroups(row.groups, opts) : [];
      const base = {
        user_id: u, packed: g.out.has(u) ? '1' : '0', name: seat ? seat.name : (row ? row.name : ''),
        win: row ? row.win : '', result: row ? row.result : '', score: row ? String(row.points) : '',
      };
      gameUsers.push({ ...base, cards: { cards: groups } });
      if (over) gameUsersCards.push({ user: { ...base, cards: groups } });
    }
  }

  return {
    table_users: users,
    table_detail: tableDetail(table),
    active_game_id: g ? String(g.id) : '',
    game_status: status,
    table_amount: table.tableAmount(),
    points: table.points,
    game_log: gameLog(g),
    all_users: users.filter((u) => u.user_id !== '0'),
    declare: Boolean(g && g.show),
    declare_user_id: g && g.show ? g.show.user_id : '0',
    game_users: gameUsers,
    chaal: g && status === 1 ? g.turn : '0',
    game_amount: table.tableAmount(),
    last_card: lastCard(g),
    cut_point: 0,
    round: table.round,
    drop_card: g ? [...g.open].reverse().map((c) => ({ card: c.name })) : [],
    joker: g ? g.wild.name : '',
    message: 'Success',
    table_winner_id: table.tableWinnerId,
    game_users_cards: gameUsersCards,
    winner_user_id: over ? g.result.winner : '0',
    code: 200,
  };
}

module.exports = { statusReply, seatRecord, money, dateText };
