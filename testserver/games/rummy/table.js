'use strict';

// One rummy table: seats, games, turns, the clock and the rules of its
// variant ('point', 'pool', 'deal'). It knows nothing of sockets: moves come
// in as calls that return the reply record, and hooks.changed() /
// hooks.timer() tell the owner when to send "trigger" and "rummy_timer".

const { makeShoe, makeRandom, shuffle, normalise, rankOf, isJoker } = require('./cards');
const { judgeHand, parseHandJson, sameCards, kPointsCap } = require('./melds');
const bot = require('./bot');
const { money } = require('./status');

const kFirstDrop = 20;
const kMiddleDrop = 40;
const kWrongShow = kPointsCap;
const kPoolLimit = 100;

function ok(message, extra = {}) {
  return { message, code: 200, ...extra };
}

function refused(message, extra = {}) {
  return { message, code: 406, ...extra };
}

function flat(groups) {
  return groups.flat();
}

// Takes one `name` out of the groups (the discarded or finish card).
function withoutCard(groups, name) {
  let done = false;
  return groups.map((g) => g.filter((c) => {
    if (!done && c === name) { done = true; return false; }
    return true;
  })).filter((g) => g.length > 0);
}

class Table {
  // opts: {id, variant, noOfPlayers, bootValue (text), seed, settings, ids, hooks, botOnly}
  // ids.nextGame() hands out game ids; hooks: {changed(table, text), timer(table, seconds), log}
  constructor(opts) {
    Object.assign(this, {
      id: opts.id, variant: opts.variant, noOfPlayers: opts.noOfPlayers,
      bootValue: opts.bootValue, seed: opts.seed >>> 0, settings: opts.settings,
      ids: opts.ids, hooks: opts.hooks, botOnly: Boolean(opts.botOnly),
    });
    this.created = Date.now();
    this.seats = new Array(this.noOfPlayers).fill(null);
    this.status = 0;
    this.round = 0;
    this.game = null;
    this.points = [];
    this.tableWinnerId = '0';
    this.over = false;
    this.countdown = null;   // seconds left of the start or restart wait
    this.nextGameId = this.ids.nextGame();
    this.seatIds = 0;
    this.clock = null;
    this.botTimer = null;
    this.closed = false;
    this.history = [];       // every game's log, for replays in tests
    this.changes = 0;
  }

  // Grows with every change that the status reply shows.
  version() {
    return this.changes;
  }

  // --- seats -------------------------------------------------------------

  seatOf(userId) {
    return this.seats.find((s) => s && s.user_id === userId) || null;
  }

  humans() {
    return this.seats.filter((s) => s && !s.bot);
  }

  freeSeats() {
    return this.seats.filter((s) => s === null).length;
  }

  // Whether a new player may sit down now.
  open() {
    if (this.closed || this.over || this.freeSeats() === 0) return false;
    return this.status === 0 || this.variant === 'point';
  }

  sit(player, isBot = false) {
    const index = this.seats.indexOf(null);
    const seat = {
      seatId: ++this.seatIds + this.id * 100,
      user_id: player.user_id,
      name: player.name || `Player ${player.user_id}`,
      mobile: player.mobile || '',
      profile_pic: player.profile_pic || '',
      wallet: Number(player.wallet) || 0,
      bot: isBot,
      seat_position: index + 1,
      added: Date.now(),
      total: 0,
      eliminated: false,
      ready: isBot,
    };
    this.seats[index] = seat;
    this.changes += 1;
    this.hooks.log(`table ${this.id}: ${isBot ? 'bot' : 'player'} ${seat.user_id} sits at ${index + 1}`);
    if (this.status === 0 && !isBot) {
      if (this.freeSeats() === 0) this.startGame();
      else if (this.countdown === null) this.countdown = this.settings.startSeconds;
    }
    this.startClock();
    return seat;
  }

  fillWithBots() {
    for (let i = 0; i < this.seats.length; i++) {
      if (this.seats[i]) continue;
      const userId = String(900000 + this.id * 10 + i);
      this.sit({ user_id: userId, name: `Bot ${i + 1}`, wallet: '100000' }, true);
    }
  }

  // A player leaves: out of the running game (as a drop) and off the seat.
  leave(userId) {
    const seat = this.seatOf(userId);
    if (!seat) return;
    const g = this.game;
    if (this.status === 1 && g && this.active(userId)) {
      if (g.show) this.recordShow(userId, null);
      else this.dropOut(userId, this.dropPoints(userId), 'Left');
    }
    this.seats[seat.seat_position - 1] = null;
    this.changes += 1;
    this.hooks.log(`table ${this.id}: ${userId} leaves`);
    if (this.humans().length === 0 && !this.botOnly) this.close();
  }

  close() {
    this.closed = true;
    if (this.clock) clearInterval(this.clock);
    if (this.botTimer) clearTimeout(this.botTimer);
    this.clock = null;
    this.botTimer = null;
  }

  // --- the clock ---------------------------------------------------------

  startClock() {
    if (this.clock || this.closed || this.over) return;
    const ms = Math.max(1, Math.round(1000 / this.settings.timerSpeed));
    this.clock = setInterval(() => this.guarded('tick', () => this.tick()), ms);
  }

  // A fault in a timed step is logged and ends this table, not the server
  // that every other test is using.
  guarded(what, fn) {
    try {
      fn();
    } catch (err) {
      this.hooks.log(`table ${this.id}: ${what} failed, table closed: ${err.stack || err.message}`);
      this.close();
    }
  }

  tick() {
    if (this.closed) return;
    const g = this.game;
    if (this.status === 0 || this.status === 2) {
      if (this.countdown === null || this.over) return;
      this.countdown -= 1;
      this.hooks.timer(this, this.countdown);
      if (this.countdown <= 0) {
        this.countdown = null;
        if (this.status === 0) this.fillWithBots();
        this.startGame();
      }
      return;
    }
    if (g.show) {
      g.showSeconds -= 1;
      this.hooks.timer(this, g.showSeconds);
      if (g.showSeconds <= 0) {
        for (const u of this.showPending()) this.recordShow(u, null);
        this.changed();
      }
      return;
    }
    g.turnSeconds -= 1;
    this.hooks.timer(this, g.turnSeconds);
    if (g.turnSeconds <= 0) this.timeOut();
  }

  changed(text = 'call_status') {
    this.hooks.changed(this, text);
    this.scheduleBot();
  }

  // --- games -------------------------------------------------------------

  startGame() {
    if (this.closed || this.over) return;
    if (this.variant === 'point' && this.round > 0) this.fillWithBots();
    const players = this.seats.filter((s) => s && !s.eliminated);
    if (players.length < 2) {
      this.status = 0;
      this.countdown = null;
      return;
    }
    this.round += 1;
    const random = makeRandom((this.seed + Math.imul(this.round, 0x9e3779b1)) >>> 0);
    const shoe = shuffle(makeShoe(), random);
    const hands = new Map(players.map((s) => [s.user_id, []]));
    for (let k = 0; k < 13; k++) {
      for (const s of players) hands.get(s.user_id).push(shoe.pop());
    }
    const wild = shoe.pop();
    const open = [shoe.pop()];
    const first = players[(this.round - 1) % players.length].user_id;
    this.game = {
      id: this.nextGameId, random, players: players.map((s) => s.user_id), hands,
      closed: shoe, open, wild, wildRank: rankOf(wild.name), turn: first,
      turnSeconds: this.settings.turnSeconds, drew: false, drawn: null, drawnFromOpen: false,
      played: new Set(), out: new Map(), lastGroups: new Map(), lastDiscard: null,
      draws: 0, lastCard: null, show: null, showSeconds: 0, shows: new Map(),
      log: [], result: null, started: Date.now(),
    };
    this.nextGameId = null;
    this.status = 1;
    this.countdown = null;
    for (const s of this.seats) if (s) s.ready = s.bot;
    if (this.round === 1 && this.variant !== 'point') {
      for (const s of players) s.wallet -= Number(this.bootValue) || 0;
    }
    if (this.hooks.dealt) this.hooks.dealt(this);
    this.addLog(first, 'start', '');
    this.history.push(this.game.log);
    this.hooks.log(`table ${this.id}: game ${this.game.id} round ${this.round} dealt`);
    this.changed(String(this.game.id));
  }

  opts() {
    return { wildRank: this.game ? this.game.wildRank : 0, variant: this.variant };
  }

  handNames(userId) {
    return this.game.hands.get(userId).map((c) => c.name);
  }

  inGame(userId) {
    return Boolean(this.game && this.game.players.includes(userId));
  }

  active(userId) {
    return this.inGame(userId) && !this.game.out.has(userId);
  }

  activePlayers() {
    return this.game.players.filter((u) => !this.game.out.has(u));
  }

  addLog(userId, action, card) {
    const g = this.game;
    const seat = this.seatOf(userId);
    this.changes += 1;
    g.log.push({ n: g.log.length + 1, user_id: userId, seat: seat ? seat.seat_position : 0,
                 action, card });
  }

  nextTurn() {
    const g = this.game;
    const order = g.players;
    let i = order.indexOf(g.turn);
    for (let k = 0; k < order.length; k++) {
      i = (i + 1) % order.length;
      if (!g.out.has(order[i])) break;
    }
    g.turn = order[i];
    g.turnSeconds = this.settings.turnSeconds;
    g.drew = false;
    g.drawn = null;
    g.drawnFromOpen = false;
    if (g.draws > this.settings.maxDraws) this.endRound(this.leastPoints());
  }

  // Common checks of a move in the running game by `userId`.
  moveError(userId, { turn = true } = {}) {
    const g = this.game;
    if (this.status !== 1 || !g) return refused('The game has not started');
    if (!this.inGame(userId)) return refused('You are not playing this game');
    if (g.out.has(userId)) return refused('You are out of this game');
    if (g.show) return refused('A player has declared');
    if (turn && g.turn !== userId) return refused('It is not your turn');
    return null;
  }

  draw(userId, fromOpen) {
    const err = this.moveError(userId);
    const none = { card: [] };
    if (err) return { ...err, ...none };
    const g = this.game;
    if (g.drew) return refused('You already have 14 cards, discard a card', none);
    let card;
    if (fromOpen) {
      const top = g.open[g.open.length - 1];
      if (!top) return refused('The open pile is empty', none);
      if (isJoker(top.name, g.wildRank)) return refused('You cannot pick joker card', none);
      card = g.open.pop();
    } else {
      if (g.closed.length === 0) this.reshuffle();
      if (g.closed.length === 0) return refused('No cards left in the deck', none);
      card = g.closed.pop();
    }
    g.hands.get(userId).push(card);
    g.drew = true;
    g.drawn = card;
    g.drawnFromOpen = fromOpen;
    g.draws += 1;
    g.played.add(userId);
    g.lastCard = { user_id: userId, card: fromOpen ? card.name : '', fromOpen, at: Date.now() };
    this.addLog(userId, fromOpen ? 'pick' : 'draw', card.name);
    return fromOpen
      ? ok('Card picked', { card: [{ id: String(card.id), card: card.name }] })
      : ok('Card drawn', { card: [{ cards: card.name }] });
  }

  // An empty closed deck takes the open pile but its top card, shuffled.
  reshuffle() {
    const g = this.game;
    const top = g.open.pop();
    g.closed = shuffle(g.open, g.random);
    g.open = top ? [top] : [];
    this.addLog('0', 'reshuffle', '');
  }

  discard(userId, cardName, json) {
    const err = this.moveError(userId);
    if (err) return err;
    const g = this.game;
    if (!g.drew) return refused('Draw a card first');
    const groups = parseHandJson(json);
    if (!groups) return refused('Invalid card data');
    const name = normalise(cardName);
    const hand = g.hands.get(userId);
    const index = name === null ? -1 : hand.findIndex((c) => c.name === name);
    if (index < 0) return refused('Card not in your hand');
    const names = hand.map((c) => c.name);
    const left = [...names];
    left.splice(names.indexOf(name), 1);
    const listed = flat(groups);
    let rest;
    if (sameCards(listed, names)) rest = withoutCard(groups, name);
    else if (sameCards(listed, left)) rest = groups;
    else return refused('Your cards do not match the hand');
    const [card] = hand.splice(index, 1);
    g.open.push(card);
    g.lastGroups.set(userId, rest);
    g.lastDiscard = { user_id: userId, draws: g.draws, at: Date.now() };
    this.addLog(userId, 'discard', card.name);
    this.nextTurn();
    return ok('Card discarded');
  }

  // A player who gives up the game: 20 points before the first draw, 40
  // after it.
  dropPoints(userId) {
    return this.game.played.has(userId) ? kMiddleDrop : kFirstDrop;
  }

  pack(userId, json) {
    const err = this.moveError(userId, { turn: false });
    if (err) return err;
    const groups = parseHandJson(json);
    if (groups && sameCards(flat(groups), this.handNames(userId))) {
      this.game.lastGroups.set(userId, groups);
    }
    this.dropOut(userId, this.dropPoints(userId), 'Dropped');
    return ok('You dropped out of the game');
  }

  // Takes a player out of the running game with fixed points.
  dropOut(userId, points, result) {
    const g = this.game;
    if (g.turn === userId && g.drew && g.drawn) {
      // The drawn card goes to the open pile, so no card leaves the game.
      const hand = g.hands.get(userId);
      const i = hand.indexOf(g.drawn);
      if (i >= 0) g.open.push(...hand.splice(i, 1));
    }
    g.out.set(userId, { points, result });
    this.addLog(userId, result === 'Wrong Show' ? 'wrong-show' : 'drop', '');
    const left = this.activePlayers();
    if (left.length <= 1) {
      this.endRound(left[0] || userId);
      return;
    }
    if (g.turn === userId) this.nextTurn();
  }

  // A declare right after the player's own finish card, before anybody drew.
  declare(userId, json) {
    const err = this.moveError(userId, { turn: false });
    if (err) return err;
    const g = this.game;
    if (!g.lastDiscard || g.lastDiscard.user_id !== userId || g.lastDiscard.draws !== g.draws) {
      return refused('You can declare only with your finish card');
    }
    const groups = parseHandJson(json);
    if (!groups) return refused('Invalid card data');
    if (!sameCards(flat(groups), this.handNames(userId))) {
      return refused('Your cards do not match the hand');
    }
    const judged = judgeHand(groups, this.opts());
    if (!judged.valid) {
      g.lastGroups.set(userId, groups);
      this.dropOut(userId, kWrongShow, 'Wrong Show');
      return { message: 'Wrong declare: your hand is not valid', code: 406 };
    }
    g.show = { user_id: userId };
    g.turn = '0';
    g.showSeconds = this.settings.showSeconds;
    g.shows.set(userId, groups);
    this.addLog(userId, 'declare', '');
    for (const u of this.showPending()) {
      const seat = this.seatOf(u);
      if (!seat || seat.bot) this.recordShow(u, null);
    }
    return ok('Declared');
  }

  // A declare that the player's own hand check found wrong: full points.
  wrongDeclare(userId, json) {
    const err = this.moveError(userId, { turn: false });
    if (err) return err;
    const groups = parseHandJson(json);
    if (groups && sameCards(flat(groups), this.handNames(userId))) {
      this.game.lastGroups.set(userId, groups);
    }
    this.dropOut(userId, kWrongShow, 'Wrong Show');
    return ok('Wrong declare');
  }

  showPending() {
    const g = this.game;
    if (!g || !g.show) return [];
    return this.activePlayers().filter((u) => !g.shows.has(u));
  }

  // After a declare: the others show their grouped hands.
  declareBack(userId, json) {
    const g = this.game;
    if (this.status !== 1 || !g || !g.show) return refused('Nobody has declared');
    if (!this.showPending().includes(userId)) return refused('You have nothing to show');
    const groups = parseHandJson(json);
    if (!groups) return refused('Invalid card data');
    if (!sameCards(flat(groups), this.handNames(userId))) {
      return refused('Your cards do not match the hand');
    }
    this.recordShow(userId, groups);
    return ok('Cards shown');
  }

  // groups null: the player's last grouping, or the bot's own.
  recordShow(userId, groups) {
    const g = this.game;
    const seat = this.seatOf(userId);
    let shown = groups;
    if (!shown && seat && seat.bot) shown = bot.bestGroups(this.handNames(userId), this.opts());
    if (!shown) shown = this.lastGrouping(userId);
    g.shows.set(userId, shown);
    this.addLog(userId, 'show', '');
    if (this.showPending().length === 0) this.endRound(g.show.user_id);
  }

  lastGrouping(userId) {
    const names = this.handNames(userId);
    const last = this.game.lastGroups.get(userId);
    return last && sameCards(flat(last), names) ? last : [names];
  }

  leastPoints() {
    let best = null;
    for (const u of this.activePlayers()) {
      const p = judgeHand(this.lastGrouping(u), this.opts()).points;
      if (!best || p < best.p) best = { u, p };
    }
    return best.u;
  }

  // A turn that runs out: the drawn card goes to the open pile.
  timeOut() {
    const g = this.game;
    const userId = g.turn;
    if (g.drew) {
      const hand = g.hands.get(userId);
      let i = hand.indexOf(g.drawn);
      if (i < 0) i = hand.length - 1;
      const [card] = hand.splice(i, 1);
      g.open.push(card);
      g.lastDiscard = { user_id: userId, draws: g.draws, at: Date.now() };
      this.addLog(userId, 'timeout-discard', card.name);
    } else {
      this.addLog(userId, 'timeout', '');
    }
    this.nextTurn();
    this.changed();
  }

  // --- end of a round ----------------------------------------------------

  endRound(winnerId) {
    const g = this.game;
    if (g.result) return;
    const opts = this.opts();
    const rows = [];
    for (const u of g.players) {
      const seat = this.seatOf(u);
      const out = g.out.get(u);
      let points;
      let groups;
      let result;
      if (u === winnerId) {
        points = 0;
        groups = g.shows.get(u) || this.lastGrouping(u);
        result = 'Winner';
      } else if (out) {
        points = out.points;
        groups = [];
        result = out.result;
      } else {
        groups = g.shows.get(u) || this.lastGrouping(u);
        points = judgeHand(groups, opts).points;
        result = 'Lost';
      }
      const total = (seat ? seat.total : 0) + points;
      if (seat) seat.total = total;
      rows.push({ user_id: u, name: seat ? seat.name : '', points, total, groups, result,
                  packed: out ? '1' : '0', win: '0' });
    }
    if (this.variant === 'point') {
      const value = (Number(this.bootValue) || 0) / kPointsCap;
      let pot = 0;
      for (const r of rows) {
        if (r.user_id === winnerId) continue;
        const amount = r.points * value;
        pot += amount;
        r.win = `-${money(amount)}`;
        const seat = this.seatOf(r.user_id);
        if (seat) seat.wallet -= amount;
      }
      const w = rows.find((r) => r.user_id === winnerId);
      w.win = money(pot);
      const ws = this.seatOf(winnerId);
      if (ws) ws.wallet += pot;
    }
    for (const r of rows) {
      this.points.push({ game_id: String(g.id), user_id: r.user_id, points: String(r.points),
                         total_points: String(r.total), name: r.name });
    }
    g.result = { winner: winnerId, rows };
    g.turn = '0';
    this.addLog(winnerId, 'won', '');
    this.status = 2;
    this.decideTable(rows);
    if (this.over && this.clock) {
      // Nothing is timed at a table that is over.
      clearInterval(this.clock);
      this.clock = null;
    }
    if (!this.over) {
      this.nextGameId = this.ids.nextGame();
      this.countdown = this.settings.restartSeconds;
    }
    this.hooks.log(`table ${this.id}: game ${g.id} won by ${winnerId}`);
  }

  // Pool: out past 100 points, the last one left wins the table. Deals: the
  // lowest total after the set deals (another deal on a tie).
  decideTable(rows) {
    const seated = this.seats.filter(Boolean);
    let winner = null;
    if (this.variant === 'pool') {
      for (const s of seated) if (s.total > kPoolLimit) s.eliminated = true;
      const left = seated.filter((s) => !s.eliminated);
      if (left.length <= 1) winner = left[0] || this.seatOf(this.game.result.winner);
    } else if (this.variant === 'deal') {
      if (this.round >= this.settings.deals) {
        const playing = seated.filter((s) => this.game.players.includes(s.user_id));
        const low = Math.min(...playing.map((s) => s.total));
        const best = playing.filter((s) => s.total === low);
        if (best.length === 1) winner = best[0];
      }
    } else if (this.botOnly && this.round >= this.settings.pointRounds) {
      this.over = true;
    }
    if (winner) {
      this.over = true;
      this.tableWinnerId = winner.user_id;
      const prize = (Number(this.bootValue) || 0) * this.game.players.length;
      winner.wallet += prize;
      const row = rows.find((r) => r.user_id === winner.user_id);
      if (row) row.win = money(prize);
    }
  }

  // "start-game" after the new-game countdown of a client.
  ready(userId) {
    const seat = this.seatOf(userId);
    if (!seat) return { message: 'You are not on the table', code: 403, game_id: 0 };
    const amount = this.tableAmount();
    if (this.over) return refused('The table is over', { game_id: 0, table_amount: amount });
    if (this.status === 1) return ok('Game running', { game_id: this.game.id, table_amount: amount });
    seat.ready = true;
    return ok('Game starts soon', { game_id: this.nextGameId, table_amount: amount });
  }

  // Starts the next game once every seated player asked for it.
  maybeRestart() {
    if (this.status !== 2 || this.over) return;
    if (this.seats.every((s) => !s || s.ready || s.eliminated)) this.startGame();
  }

  tableAmount() {
    const boot = Number(this.bootValue) || 0;
    return money(this.variant === 'point' ? boot : boot * (this.game ? this.game.players.length
                                                                     : this.noOfPlayers));
  }

  // --- bots --------------------------------------------------------------

  scheduleBot() {
    if (this.closed || this.botTimer) return;
    if (this.status === 2 && !this.over && this.seats.every((s) => !s || s.ready || s.eliminated)) {
      // Nobody to wait for: the next game follows (a table of bots only).
      this.botTimer = setTimeout(() => {
        this.botTimer = null;
        this.guarded('restart', () => this.maybeRestart());
      }, this.settings.thinkMs);
      return;
    }
    if (this.status !== 1) return;
    const g = this.game;
    const seat = this.seatOf(g.turn);
    if (g.show || !seat || !seat.bot) return;
    let delay = this.settings.thinkMs;
    // A player's finish card is followed by the declare: the bot waits for it.
    // The wait runs on the table's clock, so a fast clock does not let the
    // bot's own turn run out while it waits.
    if (g.lastDiscard && !g.drew) {
      const last = this.seatOf(g.lastDiscard.user_id);
      if (last && !last.bot) {
        const grace = this.settings.declareGraceMs / this.settings.timerSpeed;
        delay = Math.max(delay, grace - (Date.now() - g.lastDiscard.at));
      }
    }
    this.botTimer = setTimeout(() => {
      this.botTimer = null;
      this.guarded('bot', () => this.botStep());
    }, Math.max(0, delay));
  }

  botStep() {
    if (this.closed || this.status !== 1) return;
    const g = this.game;
    const userId = g.turn;
    const seat = this.seatOf(userId);
    if (g.show || !seat || !seat.bot) return;
    const opts = this.opts();
    if (!g.drew) {
      const top = g.open[g.open.length - 1];
      const fromOpen = bot.wantsPileCard(this.handNames(userId), top && top.name, opts);
      this.draw(userId, fromOpen);
      this.changed();
      return;
    }
    const hand = this.handNames(userId);
    const finish = bot.findDeclare(hand, opts);
    if (finish) {
      const json = JSON.stringify(finish.groups.map((c) => ({ card_group: '0', cards: c })));
      this.discard(userId, finish.card, json);
      this.declare(userId, json);
      this.changed();
      return;
    }
    const keep = g.drawnFromOpen ? g.drawn.name : null;
    const card = bot.chooseDiscard(hand, opts, keep);
    const left = [...hand];
    left.splice(left.indexOf(card), 1);
    const groups = bot.bestGroups(left, opts);
    this.discard(userId, card, JSON.stringify(groups.map((c) => ({ card_group: '0', cards: c }))));
    this.changed();
  }
}

module.exports = { Table, kFirstDrop, kMiddleDrop, kWrongShow, kPoolLimit };
