'use strict';

const { describe, test, before, after, beforeEach, afterEach } = require('node:test');
const assert = require('node:assert/strict');
const { io } = require('socket.io-client');
const { startServer, waitFor, until } = require('../lib/child');
const { judgeHand } = require('../games/rummy/melds');
const { rankOf } = require('../games/rummy/cards');
const { DEMO_PLAYER } = require('../games/demo_session');

const kPlayer = { user_id: '501', token: 'tok-501', name: 'Asha', wallet: '5000',
                  profile_pic: 'asha.png', mobile: '9000000501' };
const kOther = { user_id: '502', token: 'tok-502', name: 'Ravi', wallet: '5000' };
const kVariantNsp = { point: '/rummy', pool: '/rummy_pool', deal: '/rummy_deal' };
const kStatusPath = { point: '/api/rummy/status', pool: '/api/RummyPool/status',
                      deal: '/api/RummyDeal/status' };

describe('rummy tables', () => {
  let server;
  const clients = [];

  const connect = (nsp) => {
    const socket = io(server.urls.listening + nsp, {
      forceNew: true, reconnectionDelay: 50, reconnectionDelayMax: 100, timeout: 2000,
      transports: ['websocket'],
    });
    // Every event in arrival order, to check that a reply comes before its trigger.
    socket.got = [];
    socket.onAny((event, ...args) => socket.got.push({ event, arg: args[0] }));
    clients.push(socket);
    return socket;
  };
  const ask = async (socket, event, payload) => {
    const reply = waitFor(socket, event, 3000);
    socket.emit(event, payload);
    return (await reply)[0];
  };
  const ident = (p) => ({ user_id: p.user_id, token: p.token });
  const status = async (variant, p, extra = {}) => {
    const form = new URLSearchParams({ user_id: p.user_id, table_id: extra.table_id ?? '',
                                       game_id: '', token: p.token });
    const res = await fetch(server.urls.listening + kStatusPath[variant], {
      method: 'POST', body: form, headers: { Token: 'api-token' },
    });
    assert.equal(res.status, 200);
    return res.json();
  };
  const tableDetail = async (id) => (await server.get(`/game/table?id=${id}`)).table;

  // Seats the player at a table of `variant` that starts at once with bots.
  const sitDown = async (variant, n = 2, boot = '80') => {
    const socket = connect(kVariantNsp[variant]);
    await waitFor(socket, 'connect');
    const reply = await ask(socket, 'get-table', { ...ident(kPlayer), no_of_players: String(n),
                                                   boot_value: boot });
    assert.equal(reply.code, 200, reply.message);
    const tableId = Number(reply.table_data[0].table_id);
    await until(async () => (await tableDetail(tableId)).status === 1, 3000, 'game running');
    return { socket, tableId };
  };

  before(async () => { server = await startServer(); });
  after(() => server.stop());
  beforeEach(async () => {
    await server.post('/reset');
    await server.post('/players', { players: [kPlayer, kOther] });
    // Turns of 600 s at 50x (12 s) leave a test stepping by hand time to spare.
    await server.post('/game/settings', { thinkMs: 0, timerSpeed: 50, startSeconds: 2, seed: 11,
                                          declareGraceMs: 0, turnSeconds: 600 });
  });
  afterEach(async () => {
    while (clients.length) clients.pop().close();
  });

  test('a bot-only round of each variant plays to its end by the rules', async () => {
    const cases = [
      { variant: 'point', n: 3 },
      { variant: 'pool', n: 3 },
      { variant: 'deal', n: 2 },
    ];
    for (const c of cases) {
      const { id } = await server.post('/game/table', { variant: c.variant, no_of_players: c.n,
                                                        seed: 3 });
      await until(async () => (await tableDetail(id)).over, 60000, `${c.variant} over`);
      const t = await tableDetail(id);
      const byRound = new Map();
      for (const p of t.points) {
        if (!byRound.has(p.game_id)) byRound.set(p.game_id, []);
        byRound.get(p.game_id).push(p);
      }
      assert.equal(byRound.size, t.round, `${c.variant}: one set of scores per round`);
      const totals = new Map();
      for (const [gameId, rows] of byRound) {
        assert.equal(rows.filter((r) => r.points === '0').length >= 1, true, `${gameId} winner`);
        for (const r of rows) {
          const pts = Number(r.points);
          assert.ok(pts >= 0 && pts <= 80, `${c.variant} ${gameId}: ${pts} within the cap`);
          const total = (totals.get(r.user_id) || 0) + pts;
          totals.set(r.user_id, total);
          assert.equal(Number(r.total_points), total, 'running total');
        }
      }
      const last = [...byRound.values()].pop();
      const winnerRow = t.game.result.rows.find((r) => r.user_id === t.game.result.winner);
      assert.equal(winnerRow.points, 0);
      // A loser's score is what the rules give for the hand it showed.
      for (const r of t.game.result.rows) {
        if (r.user_id === t.game.result.winner || r.packed === '1') continue;
        const expected = judgeHand(r.groups, { wildRank: rankOf(t.game.wild.name),
                                               variant: c.variant }).points;
        assert.equal(r.points, expected, `${c.variant}: ${r.user_id} scored by its groups`);
      }
      if (c.variant === 'point') {
        assert.equal(t.round, 1);
        assert.equal(t.table_winner_id, '0');
      } else if (c.variant === 'pool') {
        const left = [...totals].filter(([, total]) => total <= 100);
        assert.equal(left.length, 1, 'one player left at 100 or less');
        assert.equal(t.table_winner_id, left[0][0]);
        assert.ok(last.some((r) => Number(r.total_points) > 100), 'the last round put one out');
      } else {
        assert.ok(t.round >= 2, 'the set deals were played');
        const [a, b] = [...totals];
        assert.notEqual(a[1], b[1]);
        assert.equal(t.table_winner_id, a[1] < b[1] ? a[0] : b[0], 'lowest total wins');
      }
    }
  });

  test('the same seed gives the same round twice', async () => {
    const play = async () => {
      await server.post('/reset');
      await server.post('/game/settings', { thinkMs: 0, timerSpeed: 50 });
      const { id } = await server.post('/game/table', { variant: 'pool', no_of_players: 3,
                                                        seed: 77 });
      await until(async () => (await tableDetail(id)).over, 60000, 'pool over');
      const t = await tableDetail(id);
      return { history: t.history, points: t.points, winner: t.table_winner_id };
    };
    const first = await play();
    const second = await play();
    assert.ok(first.history.length >= 2, 'several rounds');
    assert.deepEqual(second, first);
  });

  test('seat, status reply, dealt cards and a reconnecting player', async () => {
    await server.post('/game/settings', { thinkMs: 60000 });
    const { socket, tableId } = await sitDown('point', 3);
    const st = await status('point', kPlayer);
    assert.equal(st.code, 200);
    for (const key of ['table_users', 'table_detail', 'active_game_id', 'game_status',
                       'table_amount', 'points', 'game_log', 'all_users', 'declare',
                       'declare_user_id', 'game_users', 'chaal', 'game_amount', 'last_card',
                       'cut_point', 'round', 'drop_card', 'joker', 'message', 'table_winner_id',
                       'game_users_cards', 'winner_user_id']) {
      assert.ok(key in st, `status key ${key}`);
    }
    assert.equal(st.game_status, 1);
    assert.equal(st.table_users.length, 3);
    assert.equal(st.table_users[0].user_id, kPlayer.user_id);
    assert.equal(st.table_users[1].user_type, '1', 'bots filled the seats');
    assert.equal(st.chaal, kPlayer.user_id, 'the first seat plays first');
    assert.equal(st.game_users.length, 3);
    assert.equal(st.drop_card.length, 1);
    assert.equal(typeof st.active_game_id, 'string');
    assert.ok(st.game_users.every((u) => u.cards.cards.length === 0), 'no cards shown in play');

    const mine = await ask(socket, 'my-card', { ...ident(kPlayer), gameid: st.active_game_id });
    assert.equal(mine.code, 200);
    assert.equal(mine.cards.length, 13);
    const stale = await ask(socket, 'my-card', { ...ident(kPlayer), gameid: '999' });
    assert.equal(stale.code, 406);
    assert.deepEqual(stale.cards, []);

    // Who may ask: 403 for a known player without a seat, 411 for a bad token.
    assert.equal((await status('point', kOther)).code, 403);
    assert.equal((await status('pool', kPlayer)).code, 403, 'no seat in that variant');
    assert.equal((await status('point', kPlayer, { table_id: '12345' })).code, 403);
    assert.equal((await status('point', { ...kPlayer, token: 'wrong' })).code, 411);

    const again = connect('/rummy');
    await waitFor(again, 'connect');
    const back = await ask(again, 'get-table', { ...ident(kPlayer), no_of_players: '2',
                                                 boot_value: '10' });
    assert.equal(back.code, 200);
    assert.equal(Number(back.table_data[0].table_id), tableId, 'the seat is given back');
    const timer = await waitFor(again, 'rummy_timer', 2000);
    assert.equal(typeof timer[0], 'number');
  });

  test('a reset ends the sockets of the table namespaces only', async () => {
    const table = connect('/rummy_deal');
    const other = connect('/table');
    await Promise.all([waitFor(table, 'connect'), waitFor(other, 'connect')]);
    const gone = waitFor(table, 'disconnect', 2000);
    await server.post('/reset');
    assert.equal((await gone)[0], 'io server disconnect');
    assert.equal(other.connected, true);
    const { clients } = await server.get('/clients?nsp=/rummy_deal');
    assert.deepEqual(clients, []);
  });

  test('get-table refusals', async () => {
    const socket = connect('/rummy_pool');
    await waitFor(socket, 'connect');
    const cases = [
      { payload: { ...ident(kPlayer), no_of_players: '2', boot_value: '999999' }, code: 406 },
      { payload: { ...ident(kPlayer), no_of_players: '9', boot_value: '10' }, code: 406 },
      { payload: { ...ident(kPlayer), no_of_players: null, boot_value: '10' }, code: 406 },
      { payload: { ...ident(kPlayer), no_of_players: '2', boot_value: 'abc' }, code: 406 },
      { payload: { ...kPlayer, token: 'wrong', no_of_players: '2', boot_value: '10' }, code: 411 },
    ];
    for (const c of cases) {
      const reply = await ask(socket, 'get-table', c.payload);
      assert.equal(reply.code, c.code, JSON.stringify(c.payload));
      assert.deepEqual(reply.table_data, []);
      assert.equal(typeof reply.message, 'string');
    }
    const left = await ask(socket, 'leave-table', { ...ident(kPlayer), no_of_players: null,
                                                    boot_value: null });
    assert.equal(left.code, 200);
    // The demo player of the login module is known to the tables as well.
    const demo = await ask(socket, 'get-table', { ...ident(DEMO_PLAYER), no_of_players: '2',
                                                  boot_value: '10' });
    assert.equal(demo.code, 200, demo.message);
    assert.equal(demo.table_data[0].user_id, DEMO_PLAYER.user_id);
  });

  test('a bad drop-card is refused; a good one is answered before its trigger', async () => {
    await server.post('/game/settings', { thinkMs: 60000 });
    const { socket, tableId } = await sitDown('point', 2);
    const hand = async () => (await tableDetail(tableId)).game.hands[kPlayer.user_id]
      .map((c) => c.name);
    const json = (names) => JSON.stringify([{ card_group: '0', cards: names }]);
    const drop = (card, j) => ask(socket, 'drop-card', { card, ...ident(kPlayer), json: j });

    let cards = await hand();
    let r = await drop(cards[0], json(cards));
    assert.deepEqual([r.code, r.message], [406, 'Draw a card first']);

    const drawn = await ask(socket, 'get-card', ident(kPlayer));
    assert.equal(drawn.code, 200);
    assert.equal(drawn.card.length, 1);
    cards = await hand();
    assert.equal(cards.length, 14);
    assert.equal(cards[13], drawn.card[0].cards);
    const twice = await ask(socket, 'get-card', ident(kPlayer));
    assert.equal(twice.code, 406);
    assert.deepEqual(twice.card, []);

    const notHeld = ['RP2', 'RP3', 'RP4', 'RP5', 'JKR1'].find((n) => !cards.includes(n)) ||
      'XX9';
    const bad = [
      { what: 'not JSON', card: cards[0], json: 'not json', message: 'Invalid card data' },
      { what: 'not the hand JSON', card: cards[0], json: '{"cards":[]}',
        message: 'Invalid card data' },
      { what: 'json missing', card: cards[0], json: undefined, message: 'Invalid card data' },
      { what: 'card not in hand', card: notHeld, json: json(cards),
        message: 'Card not in your hand' },
      { what: 'other cards listed', card: cards[0], json: json(cards.slice(2)),
        message: 'Your cards do not match the hand' },
    ];
    for (const b of bad) {
      r = await drop(b.card, b.json);
      assert.deepEqual([r.code, r.message], [406, b.message], b.what);
    }
    assert.equal((await hand()).length, 14, 'nothing was taken');

    socket.got.length = 0;
    r = await drop(cards[13], json(cards));
    assert.equal(r.code, 200);
    await until(() => socket.got.some((e) => e.event === 'trigger'), 2000, 'trigger');
    const order = socket.got.filter((e) => e.event === 'drop-card' || e.event === 'trigger')
      .map((e) => e.event);
    assert.deepEqual(order.slice(0, 2), ['drop-card', 'trigger']);
    const st = await status('point', kPlayer);
    assert.equal(st.drop_card[0].card, cards[13]);
    assert.notEqual(st.chaal, kPlayer.user_id);

    r = await drop(cards[0], json(cards.slice(0, 13)));
    assert.deepEqual([r.code, r.message], [406, 'It is not your turn']);
  });

  test('a bot waits for a declare on the table clock and still plays its turn', async () => {
    // The bot's turn gets 30 s at 50x, 600 ms; the 1500 ms wait for a declare is 30 ms then.
    await server.post('/game/settings', { declareGraceMs: 1500, thinkMs: 0 });
    const { socket, tableId } = await sitDown('point', 2);
    const drawn = await ask(socket, 'get-card', ident(kPlayer));
    const names = (await tableDetail(tableId)).game.hands[kPlayer.user_id].map((c) => c.name);
    const json = JSON.stringify([{ card_group: '0', cards: names }]);
    await server.post('/game/settings', { turnSeconds: 30 });
    const r = await ask(socket, 'drop-card', { card: drawn.card[0].cards, ...ident(kPlayer), json });
    assert.equal(r.code, 200);
    const log = await until(async () => {
      const h = (await tableDetail(tableId)).history[0];
      return h.length > 4 ? h : null;
    }, 3000, 'the bot moved');
    const bot = log.slice(3, 5).map((e) => e.action);
    assert.ok(['draw', 'pick'].includes(bot[0]), `the bot drew, not ${bot[0]}`);
    assert.equal(bot[1], 'discard');
  });

  test('a valid and an invalid declare', async () => {
    const valid = ['RP4', 'RP5', 'RP6', 'BL7', 'BL8', 'JKR1', 'BL10', 'RSK', 'BPK', 'BLK', 'RS2',
                   'RS3', 'RS4'];
    const invalid = ['RP4', 'RP5', 'RP6', 'BL7', 'BL8', 'BP2', 'BL10', 'RSK', 'BPK', 'BLK', 'RS2',
                     'RS3', 'RS4'];
    const cases = [
      { what: 'valid declare', variant: 'pool', hand: valid, event: 'declare', code: 200,
        winsRound: true },
      { what: 'invalid declare', variant: 'deal', hand: invalid, event: 'declare', code: 406,
        winsRound: false },
      { what: 'wrong declare', variant: 'point', hand: invalid, event: 'wrong-delclare',
        code: 200, winsRound: false },
    ];
    for (const c of cases) {
      await server.post('/reset');
      await server.post('/players', { players: [kPlayer, kOther] });
      await server.post('/game/settings', { thinkMs: 60000, timerSpeed: 50, startSeconds: 2,
                                            seed: 11, declareGraceMs: 0, turnSeconds: 600 });
      const { socket, tableId } = await sitDown(c.variant, 2);
      const drawn = await ask(socket, 'get-card', ident(kPlayer));
      assert.equal(drawn.code, 200, c.what);
      await server.post('/game/hand', { id: tableId, user_id: kPlayer.user_id,
                                        cards: [...c.hand, 'BPQ'], joker: 'JKR2' });
      const groups = [c.hand.slice(0, 3), c.hand.slice(3, 7), c.hand.slice(7, 10),
                      c.hand.slice(10)];
      const json = JSON.stringify(groups.map((g) => ({ card_group: '5', cards: g })));
      const dropped = await ask(socket, 'drop-card', { card: 'BPQ', ...ident(kPlayer), json });
      assert.equal(dropped.code, 200, c.what);
      const r = await ask(socket, c.event, { ...ident(kPlayer), json });
      assert.equal(r.code, c.code, `${c.what}: ${r.message}`);
      const st = await until(async () => {
        const s = await status(c.variant, kPlayer);
        return s.game_status === 2 ? s : null;
      }, 3000, `${c.what}: round over`);
      const me = st.points.find((p) => p.user_id === kPlayer.user_id);
      if (c.winsRound) {
        assert.equal(st.winner_user_id, kPlayer.user_id, c.what);
        assert.equal(me.points, '0');
        assert.equal(st.declare, true);
        assert.equal(st.declare_user_id, kPlayer.user_id);
        const shown = st.game_users_cards.find((u) => u.user.user_id === kPlayer.user_id);
        assert.deepEqual(shown.user.cards.map((g) => g.card_group), [5, 5, 6, 5]);
      } else {
        assert.notEqual(st.winner_user_id, kPlayer.user_id, c.what);
        assert.equal(me.points, '80', `${c.what}: full points`);
        const row = st.game_users.find((u) => u.user_id === kPlayer.user_id);
        assert.equal(row.packed, '1');
      }
      assert.equal(st.game_users_cards.length, 2);
      assert.equal(st.game_users.length, 2);
    }
  });

  test('a reply held back past a reset holds back no trigger of a new table', async () => {
    await server.post('/game/settings', { thinkMs: 60000 });
    const { socket } = await sitDown('point', 2);
    await server.post('/game/faults', { event: 'get-card', action: 'delay', delayMs: 2000,
                                        times: 1 });
    socket.emit('get-card', ident(kPlayer));
    await until(async () => (await server.get('/events?nsp=/rummy')).events
      .some((e) => e.event === 'get-card'), 2000, 'the move arrived');
    await server.post('/reset');
    await server.post('/players', { players: [kPlayer, kOther] });
    const fresh = connect('/rummy');
    await waitFor(fresh, 'connect');
    const trigger = waitFor(fresh, 'trigger', 1000);
    const reply = await ask(fresh, 'get-table', { ...ident(kPlayer), no_of_players: '2',
                                                  boot_value: '80' });
    assert.equal(reply.code, 200, reply.message);
    await trigger;
  });

  test('scripted faults on events and status replies', async () => {
    await server.post('/game/settings', { thinkMs: 60000 });
    const { socket, tableId } = await sitDown('point', 2);
    const count = async () => (await tableDetail(tableId)).game.hands[kPlayer.user_id].length;

    await server.post('/game/faults', { event: 'get-card', action: 'reply', code: 406,
                                        message: 'Try later', times: 1 });
    let r = await ask(socket, 'get-card', ident(kPlayer));
    assert.deepEqual([r.code, r.message, r.card], [406, 'Try later', []]);
    assert.equal(await count(), 13, 'a refused move changes nothing');

    await server.post('/game/faults', { event: 'get-card', action: 'unreadable', times: 1 });
    r = await ask(socket, 'get-card', ident(kPlayer));
    assert.equal(typeof r, 'string');
    assert.throws(() => JSON.parse(r));

    await server.post('/game/faults', { event: 'get-card', action: 'delay', delayMs: 300,
                                        times: 1 });
    const began = Date.now();
    socket.got.length = 0;
    r = await ask(socket, 'get-card', ident(kPlayer));
    assert.ok(Date.now() - began >= 280, 'held back');
    assert.equal(r.code, 200);
    assert.equal(await count(), 14, 'a delayed move is made');
    await until(() => socket.got.some((e) => e.event === 'trigger'), 2000, 'trigger');
    assert.equal(socket.got.findIndex((e) => e.event === 'get-card') <
                 socket.got.findIndex((e) => e.event === 'trigger'), true, 'reply first');

    for (const action of ['drop', 'kick']) {
      await server.post('/game/faults', { event: 'my-card', action, times: 1 });
      const s = connect('/rummy');
      await waitFor(s, 'connect');
      const gone = waitFor(s, 'disconnect', 2000);
      s.emit('my-card', { ...ident(kPlayer), gameid: '1' });
      const [reason] = await gone;
      assert.equal(reason, action === 'drop' ? 'transport close' : 'io server disconnect');
    }

    // Two polls whose replies arrive in the other order.
    await server.post('/game/status-delays', { delays: [400, 0] });
    const arrived = [];
    const first = status('point', kPlayer).then(() => arrived.push('first'));
    await new Promise((res) => setTimeout(res, 50));
    const second = status('point', kPlayer).then(() => arrived.push('second'));
    await Promise.all([first, second]);
    assert.deepEqual(arrived, ['second', 'first']);
  });

  test('a hand set for the deal is what the player is dealt, with its wild card', async () => {
    const hand = ['RP2', 'RP3', 'RP4', 'BL2', 'BL3', 'BL4', 'BL5', 'RS2', 'RS3', 'RS4',
                  'BP2', 'BP3', 'BP4'];
    await assert.rejects(server.post('/game/deal-hand', { user_id: kPlayer.user_id, cards: ['RP2'] }),
                         /400.*13 card names/);
    await server.post('/game/deal-hand', { user_id: kPlayer.user_id, cards: hand, joker: 'RS9' });
    const { socket, tableId } = await sitDown('point');
    const t = await tableDetail(tableId);
    const r = await ask(socket, 'my-card', { ...ident(kPlayer), gameid: String(t.game.id) });
    assert.deepEqual(r.cards.map((c) => c.card).sort(), [...hand].sort());
    assert.equal(t.game.joker, 'RS9');
    // Every card of the shoe is still there once.
    const all = [...Object.values(t.game.hands).flat(), ...t.game.closed, ...t.game.open, t.game.wild];
    assert.equal(all.length, 106);
    assert.equal(new Set(all.map((c) => c.id)).size, 106);
  });

  test('a restart closes every session, refuses connections, and keeps the tables', async () => {
    const { socket, tableId } = await sitDown('pool');
    const before = await tableDetail(tableId);
    const hand = before.game.hands[kPlayer.user_id].map((c) => c.name);
    socket.io.opts.reconnectionDelay = 400;
    const gone = waitFor(socket, 'disconnect', 2000);
    const reply = await server.post('/game/restart', { downMs: 300 });
    assert.equal(reply.ok, true);
    assert.equal(reply.closed >= 1, true);
    assert.equal(reply.restarts, 1);
    assert.equal((await gone)[0], 'transport close');
    // Down: a fresh connection is refused outright.
    const refused = await fetch(server.urls.listening + '/api/x').then(() => false, () => true);
    assert.equal(refused, true, 'nothing listens while down');
    await waitFor(socket, 'connect', 3000);
    const again = await ask(socket, 'get-table', { ...ident(kPlayer), no_of_players: '2',
                                                   boot_value: '80' });
    assert.equal(again.code, 200);
    assert.equal(again.table_data[0].table_id, String(tableId));
    const after = await tableDetail(tableId);
    assert.deepEqual(after.game.hands[kPlayer.user_id].map((c) => c.name), hand);
    assert.equal(after.game.id, before.game.id);
  });
});
