'use strict';

// Rummy tables for the three variants: the Socket.IO table protocol on one
// namespace per variant, the REST status endpoints answered from the live
// table, bot opponents, and the control routes that make a game replayable
// (seed, think time, timer speed) and script its faults. README.md lists
// every event, endpoint and rule.

const players = require('./players');
const { BadRequest } = require('../lib/control');
const { Table } = require('./rummy/table');
const { statusReply, seatRecord } = require('./rummy/status');
const { rankOf } = require('./rummy/cards');

const kVariants = {
  point: { nsp: '/rummy', status: '/api/rummy/status' },
  pool: { nsp: '/rummy_pool', status: '/api/RummyPool/status' },
  deal: { nsp: '/rummy_deal', status: '/api/RummyDeal/status' },
};
const kByNsp = new Map(Object.entries(kVariants).map(([v, d]) => [d.nsp, v]));

const kDefaults = {
  seed: null, thinkMs: 1500, timerSpeed: 1, startSeconds: 10, turnSeconds: 30,
  showSeconds: 30, restartSeconds: 20, deals: 2, declareGraceMs: 1500, pointRounds: 1,
  maxDraws: 400,
};

// Reply records of each event when the move cannot be made at all, so that
// the client's reader finds every list it expects.
const kEmpty = {
  'get-table': { table_data: [] },
  'leave-table': { table_data: [] },
  'my-card': { cards: [] },
  'get-card': { card: [] },
  'get-drop-card': { card: [] },
  'start-game': { game_id: 0, table_amount: '0' },
};

class Faults {
  constructor() {
    this.list = [];
  }

  add(f) {
    this.list.push({ ...f, left: f.times });
  }

  // The first fault scripted for this event, used up after `times` events.
  take(nsp, event) {
    const f = this.list.find((x) => x.event === event && (x.nsp === undefined || x.nsp === nsp) &&
                                    (x.left === undefined || x.left > 0));
    if (!f) return null;
    if (f.left !== undefined) f.left -= 1;
    return f;
  }
}

function register(ctx) {
  const settings = { ...kDefaults };
  const tables = new Map();
  const faults = new Faults();
  const statusDelays = new Map(); // status path (or '*') -> [ms, ...]
  const dealHands = new Map(); // user_id -> {cards, joker}: given at every deal
  let restarts = 0;
  let tableIds = 0;
  let gameIds = 0;
  const ids = { nextGame: () => ++gameIds };
  let randomSeeds = Date.now() >>> 0;

  // Triggers raised while a move is handled go out after its reply. A reply held
  // back past a reset belongs to the tables that went: it no longer defers.
  let deferring = 0;
  let generation = 0;
  const pendingTriggers = new Map();
  const room = (table) => `table-${table.id}`;
  const nspOf = (table) => ctx.io.of(kVariants[table.variant].nsp);
  const emitTrigger = (table, text) => {
    if (table.closed) return;
    nspOf(table).to(room(table)).emit('trigger', text);
  };
  const flushTriggers = () => {
    const list = [...pendingTriggers];
    pendingTriggers.clear();
    for (const [table, text] of list) emitTrigger(table, text);
  };
  const hooks = {
    changed: (table, text) => {
      if (deferring > 0) {
        const prev = pendingTriggers.get(table);
        pendingTriggers.set(table, prev && prev !== 'call_status' ? prev : text);
      } else {
        emitTrigger(table, text);
      }
    },
    dealt: (table) => {
      for (const [userId, preset] of dealHands) {
        if (table.game.hands.has(userId)) giveHand(table, userId, preset.cards, preset.joker);
      }
    },
    timer: (table, seconds) => nspOf(table).to(room(table)).emit('rummy_timer', seconds),
    log: ctx.log,
  };

  const createTable = (variant, noOfPlayers, bootValue, botOnly, seed) => {
    const id = ++tableIds;
    if (seed === undefined || seed === null) {
      seed = settings.seed !== null ? settings.seed : (randomSeeds = (randomSeeds * 69069 + 1) >>> 0);
    }
    const table = new Table({ id, variant, noOfPlayers, bootValue, seed, settings, ids, hooks, botOnly });
    tables.set(id, table);
    ctx.log(`table ${id}: ${variant} for ${noOfPlayers} at ${bootValue}, seed ${table.seed}`);
    return table;
  };

  const seatedTable = (variant, userId) => {
    for (const t of tables.values()) {
      if (t.variant === variant && !t.closed && t.seatOf(userId)) return t;
    }
    return null;
  };

  const seatsReply = (table, userId) =>
    table.seats.map((s, i) => (s ? seatRecord(table, s, i, userId) : null)).filter(Boolean);

  // --- the socket events ---------------------------------------------------

  const handlers = {
    'get-table': (socket, variant, player, p) => {
      let table = seatedTable(variant, player.user_id);
      if (!table) {
        const n = String(p.no_of_players ?? '');
        if (!/^[2-6]$/.test(n)) return { message: 'Invalid number of players', code: 406 };
        const boot = String(p.boot_value ?? '');
        if (!/^\d+(\.\d+)?$/.test(boot) || !(Number(boot) > 0)) {
          return { message: 'Invalid boot value', code: 406 };
        }
        if (!(Number(player.wallet) >= Number(boot))) {
          return { message: "You don't have minimum coins to join this table", code: 406 };
        }
        table = [...tables.values()].find((t) => t.variant === variant && !t.botOnly &&
          t.noOfPlayers === Number(n) && Number(t.bootValue) === Number(boot) && t.open());
        if (!table) table = createTable(variant, Number(n), boot, false);
        socket.join(room(table));
        table.sit(player);
      } else {
        socket.join(room(table));
      }
      socket.data.tableId = table.id;
      return { message: 'Success', table_data: seatsReply(table, player.user_id), code: 200 };
    },
    'my-card': (socket, variant, player, p, table) => {
      const g = table.game;
      if (!g || !table.inGame(player.user_id)) return { message: 'You are not playing this game', code: 406 };
      if (String(p.gameid ?? '') !== String(g.id)) return { message: 'No such game', code: 406 };
      const cards = g.hands.get(player.user_id).map((c) => ({ id: String(c.id), card: c.name, card_group: '0' }));
      return { cards, message: 'Success', code: 200 };
    },
    'get-card': (socket, variant, player, p, table) => table.draw(player.user_id, false),
    'get-drop-card': (socket, variant, player, p, table) => table.draw(player.user_id, true),
    'drop-card': (socket, variant, player, p, table) => table.discard(player.user_id, p.card, p.json),
    'pack-game': (socket, variant, player, p, table) => table.pack(player.user_id, p.json),
    declare: (socket, variant, player, p, table) => table.declare(player.user_id, p.json),
    'wrong-delclare': (socket, variant, player, p, table) => table.wrongDeclare(player.user_id, p.json),
    'declare-back': (socket, variant, player, p, table) => table.declareBack(player.user_id, p.json),
    'start-game': (socket, variant, player, p, table) => table.ready(player.user_id),
    'leave-table': (socket, variant, player, p, table) => {
      if (table) {
        table.leave(player.user_id);
        socket.leave(room(table));
      }
      return { message: 'You left the table', table_data: [], code: 200 };
    },
  };

  const sendFault = (socket, event, f) => {
    if (f.action === 'drop') socket.conn.close();
    else if (f.action === 'kick') socket.disconnect(true);
    else if (f.action === 'unreadable') socket.emit(event, '{"code":200,"message":');
    else if (f.action === 'reply') {
      socket.emit(event, { ...kEmpty[event], message: f.message ?? '', code: f.code ?? 406 });
    }
    // 'none': nothing at all.
  };

  const onEvent = (socket, variant, event, payload) => {
    const nsp = socket.nsp.name;
    if (ctx.sockets.hasScript(nsp, event)) return;
    const fault = faults.take(nsp, event);
    const delayed = fault && fault.action === 'delay';
    if (fault && !delayed && !fault.apply) {
      ctx.log(`fault ${fault.action} on ${nsp} ${event}`);
      sendFault(socket, event, fault);
      return;
    }
    const p = payload && typeof payload === 'object' && !Array.isArray(payload) ? payload : {};
    let body;
    deferring += 1;
    const movedIn = generation;
    try {
      body = runMove(socket, variant, event, p);
    } catch (err) {
      ctx.log(`${nsp} ${event} failed: ${err.stack || err.message}`);
      body = { ...kEmpty[event], message: 'Server error', code: 500 };
    }
    // The reply first, then the triggers of the change it made.
    const finish = () => {
      if (fault && !delayed) sendFault(socket, event, fault);
      else socket.emit(event, body);
      if (movedIn !== generation) return;
      deferring -= 1;
      if (deferring === 0) flushTriggers();
    };
    if (delayed) {
      ctx.log(`fault delay ${fault.delayMs || 0} ms on ${nsp} ${event}`);
      setTimeout(finish, fault.delayMs || 0);
    } else {
      finish();
    }
  };

  const runMove = (socket, variant, event, p) => {
    const nsp = socket.nsp.name;
    const player = players.findPlayer(p.user_id, p.token);
    if (!player) return { ...kEmpty[event], message: 'Invalid session, please log in again', code: 411 };
    let table = seatedTable(variant, player.user_id);
    const before = table ? table.version() : null;
    let body;
    if (!table && event !== 'get-table' && event !== 'leave-table') {
      body = { ...kEmpty[event], message: 'You are not on the table', code: 403 };
    } else {
      body = { ...kEmpty[event], ...handlers[event](socket, variant, player, p, table) };
      if (event === 'get-table') table = seatedTable(variant, player.user_id);
      if (event === 'start-game' && table) table.maybeRestart();
    }
    if (table && !table.closed && table.version() !== before) table.changed();
    ctx.log(`${nsp} ${event} from ${player.user_id}: ${body.code} ${body.message}`);
    return body;
  };

  const live = new Set();
  ctx.sockets.onConnection((socket) => {
    const variant = kByNsp.get(socket.nsp.name);
    if (!variant) return;
    live.add(socket);
    socket.on('disconnect', () => live.delete(socket));
    for (const event of Object.keys(handlers)) {
      socket.on(event, (payload) => onEvent(socket, variant, event, payload));
    }
  });

  // --- the status endpoints ------------------------------------------------

  for (const [variant, d] of Object.entries(kVariants)) {
    ctx.replies.addHandler(d.status, (request) => {
      const field = (name) => {
        const f = request.fields.find(([k]) => k === name);
        return f ? f[1] : '';
      };
      const userId = field('user_id');
      const queue = statusDelays.get(d.status) || statusDelays.get('*') || [];
      const delayMs = queue.length > 0 ? queue.shift() : 0;
      let body;
      if (!players.findPlayer(userId, field('token'))) {
        body = { message: 'Invalid session, please log in again', code: 411 };
      } else {
        const table = seatedTable(variant, userId);
        const tableId = field('table_id');
        if (!table || (tableId !== '' && tableId !== String(table.id))) {
          body = { message: 'You are not on the table', code: 403 };
        } else {
          body = statusReply(table, userId);
        }
      }
      return { status: 200, body, delayMs };
    });
  }

  // --- control routes ------------------------------------------------------

  const int = (b, name, min) => {
    const v = b[name];
    if (v === undefined) return undefined;
    if (!Number.isInteger(v) || v < min) throw new BadRequest(`"${name}" must be an integer >= ${min}`);
    return v;
  };

  ctx.addControl('POST', '/game/settings', (b) => {
    const next = {};
    if (b.seed === null) next.seed = null;
    else if (b.seed !== undefined) next.seed = int(b, 'seed', 0);
    for (const k of ['thinkMs', 'startSeconds', 'turnSeconds', 'showSeconds', 'restartSeconds',
                     'declareGraceMs', 'maxDraws']) {
      const v = int(b, k, 0);
      if (v !== undefined) next[k] = v;
    }
    for (const k of ['deals', 'pointRounds']) {
      const v = int(b, k, 1);
      if (v !== undefined) next[k] = v;
    }
    if (b.timerSpeed !== undefined) {
      if (!(typeof b.timerSpeed === 'number' && b.timerSpeed > 0 && b.timerSpeed <= 1000)) {
        throw new BadRequest('"timerSpeed" must be a number in (0, 1000]');
      }
      next.timerSpeed = b.timerSpeed;
    }
    Object.assign(settings, next);
    if (next.timerSpeed !== undefined) {
      for (const t of tables.values()) {
        if (t.clock) clearInterval(t.clock);
        t.clock = null;
        t.startClock();
      }
    }
    return { ok: true, settings };
  });

  ctx.addControl('POST', '/game/table', (b) => {
    const variant = b.variant;
    if (!kVariants[variant]) throw new BadRequest('"variant" must be point, pool or deal');
    const n = int(b, 'no_of_players', 2) ?? 2;
    if (n > 6) throw new BadRequest('"no_of_players" must be 2 to 6');
    const boot = b.boot_value === undefined ? '80' : String(b.boot_value);
    const table = createTable(variant, n, boot, true, int(b, 'seed', 0));
    table.fillWithBots();
    table.startGame();
    return { id: table.id, seed: table.seed };
  });

  const summary = (t) => ({
    id: t.id, variant: t.variant, nsp: kVariants[t.variant].nsp, no_of_players: t.noOfPlayers,
    boot_value: t.bootValue, seed: t.seed, status: t.status, round: t.round, over: t.over,
    closed: t.closed, table_winner_id: t.tableWinnerId, bot_only: t.botOnly,
    seats: t.seats.map((s) => (s ? { user_id: s.user_id, bot: s.bot, total: s.total,
                                     eliminated: s.eliminated, wallet: s.wallet } : null)),
  });

  ctx.addControl('GET', '/game/tables', () => ({ tables: [...tables.values()].map(summary) }));

  ctx.addControl('GET', '/game/table', (q) => {
    const t = tables.get(Number(q.get('id')));
    if (!t) throw new BadRequest('no such table');
    const g = t.game;
    return {
      table: {
        ...summary(t),
        points: t.points,
        history: t.history,
        game: g && {
          id: g.id, turn: g.turn, wild: g.wild, joker: g.wild.name,
          hands: Object.fromEntries([...g.hands].map(([u, h]) => [u, h])),
          closed: g.closed, open: g.open, out: Object.fromEntries(g.out),
          declare: g.show, result: g.result,
        },
      },
    };
  });

  // Test hands: puts the named cards into a player's hand, each swapped with
  // a card of the hand that is not wanted, wherever the named card lies (the
  // closed deck first, then the other hands, then the open pile), so the shoe
  // still holds every card once. `joker` (optional) names the wild card.
  const giveHand = (t, userId, cards, joker) => {
    const g = t.game;
    const hand = g.hands.get(userId);
    if (!hand) throw new BadRequest('that player is not in the game');
    if (!Array.isArray(cards) || cards.length !== hand.length) {
      throw new BadRequest(`"cards" must list ${hand.length} card names`);
    }
    const places = [g.closed, ...[...g.hands].filter(([u]) => u !== userId).map(([, h]) => h),
                    g.open];
    if (joker !== undefined) {
      // The wild card of the game, swapped in the same way.
      const place = [...places, hand].find((list) => list.some((c) => c.name === joker));
      if (!place) throw new BadRequest(`no ${joker} left for the wild card`);
      const i = place.findIndex((c) => c.name === joker);
      [place[i], g.wild] = [g.wild, place[i]];
      g.wildRank = rankOf(g.wild.name);
    }
    const kept = [];
    const spare = [...hand];
    const missing = [];
    for (const name of cards) {
      const i = spare.findIndex((c) => c.name === name);
      if (i >= 0) kept.push(...spare.splice(i, 1));
      else missing.push(name);
    }
    for (const name of missing) {
      const place = places.find((list) => list.some((c) => c.name === name));
      if (!place) throw new BadRequest(`no ${name} left to give`);
      const i = place.findIndex((c) => c.name === name);
      const card = place[i];
      place[i] = spare.pop();
      kept.push(card);
    }
    hand.splice(0, hand.length, ...kept);
    if (g.drawn && !kept.includes(g.drawn)) g.drawn = kept[kept.length - 1];
    t.changes += 1;
  };

  ctx.addControl('POST', '/game/hand', (b) => {
    const t = tables.get(b.id);
    if (!t || !t.game || t.status !== 1) throw new BadRequest('no running game at that table');
    giveHand(t, b.user_id, b.cards, b.joker);
    return { ok: true };
  });

  // Hands given at every deal of a game the player is dealt into, before
  // anyone hears of the game, so a whole game through a client can be scripted.
  ctx.addControl('POST', '/game/deal-hand', (b) => {
    if (typeof b.user_id !== 'string') throw new BadRequest('"user_id" must be a string');
    if (b.clear === true) {
      dealHands.delete(b.user_id);
      return { ok: true };
    }
    if (!Array.isArray(b.cards) || b.cards.length !== 13 ||
        b.cards.some((c) => typeof c !== 'string')) {
      throw new BadRequest('"cards" must list 13 card names');
    }
    if (b.joker !== undefined && typeof b.joker !== 'string') {
      throw new BadRequest('"joker" must be a card name');
    }
    dealHands.set(b.user_id, { cards: [...b.cards], joker: b.joker });
    return { ok: true };
  });

  // A restart of the game server: every Engine.IO session is closed, the
  // listeners refuse connections for `downMs`, then listen again on the same
  // ports. The tables, seats and hands live on, as a server restoring its state
  // would have them; a reply still held back (a delay fault) goes nowhere.
  ctx.addControl('POST', '/game/restart', async (b) => {
    const downMs = b.downMs === undefined ? 500 : b.downMs;
    if (!(Number.isFinite(downMs) && downMs >= 0)) throw new BadRequest('"downMs" must be a number >= 0');
    const sessions = Object.values(ctx.io.engine.clients);
    for (const session of sessions) session.close(true);
    await ctx.listeners.restart(downMs);
    restarts += 1;
    ctx.log(`game server restart ${restarts}: ${sessions.length} sessions closed, down ${downMs} ms`);
    return { ok: true, closed: sessions.length, restarts };
  });

  ctx.addControl('POST', '/game/faults', (b) => {
    if (b.clear === true) {
      faults.list.length = 0;
      return { ok: true };
    }
    if (typeof b.event !== 'string') throw new BadRequest('"event" must be a string');
    const actions = ['reply', 'delay', 'unreadable', 'none', 'drop', 'kick'];
    if (!actions.includes(b.action)) throw new BadRequest(`"action" must be one of ${actions.join(', ')}`);
    const times = int(b, 'times', 1);
    faults.add({
      nsp: b.nsp, event: b.event, action: b.action, code: int(b, 'code', 0),
      message: typeof b.message === 'string' ? b.message : undefined,
      delayMs: int(b, 'delayMs', 0), times, apply: b.apply === true,
    });
    return { ok: true };
  });

  ctx.addControl('POST', '/game/status-delays', (b) => {
    if (!Array.isArray(b.delays) || b.delays.some((d) => !Number.isInteger(d) || d < 0)) {
      throw new BadRequest('"delays" must be a list of integers >= 0 (ms)');
    }
    const path = typeof b.path === 'string' ? b.path : '*';
    statusDelays.set(path, [...b.delays]);
    return { ok: true };
  });

  ctx.onReset(() => {
    // The tables go, and with them every socket on their namespaces: a client
    // that quit between two polls would otherwise count as connected until
    // its heartbeat runs out.
    for (const socket of [...live]) socket.disconnect(true);
    live.clear();
    for (const t of tables.values()) t.close();
    tables.clear();
    faults.list.length = 0;
    statusDelays.clear();
    dealHands.clear();
    restarts = 0;
    pendingTriggers.clear();
    deferring = 0;
    generation += 1;
    Object.assign(settings, kDefaults);
    tableIds = 0;
    gameIds = 0;
  });

  seatedAtImpl = (variant, userId) => {
    const t = seatedTable(variant, userId);
    if (!t) return null;
    return { table_id: String(t.id), no_of_players: String(t.noOfPlayers), boot_value: t.bootValue,
             seats: seatsReply(t, userId) };
  };
}

let seatedAtImpl = () => null;

// For the lobby module: where `userId` sits in `variant` ('point', 'pool',
// 'deal'): {table_id, no_of_players, boot_value, seats}, or null.
function seatedAt(variant, userId) {
  return seatedAtImpl(variant, userId);
}

module.exports = { register, seatedAt, kVariants };
