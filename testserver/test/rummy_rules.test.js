'use strict';

const { describe, test } = require('node:test');
const assert = require('node:assert/strict');
const { makeShoe, rankOf } = require('../games/rummy/cards');
const { judgeGroup, judgeHand, parseHandJson } = require('../games/rummy/melds');
const { bestGroups, findDeclare } = require('../games/rummy/bot');
const { Table } = require('../games/rummy/table');

const quietHooks = { changed() {}, timer() {}, log() {} };

function dealtTable(seed, n) {
  let ids = 0;
  const settings = { thinkMs: 60000, timerSpeed: 1, startSeconds: 10, turnSeconds: 30,
                     showSeconds: 30, restartSeconds: 20, deals: 2, declareGraceMs: 0,
                     pointRounds: 1, maxDraws: 400 };
  const t = new Table({ id: 1, variant: 'point', noOfPlayers: n, bootValue: '80', seed, settings,
                        ids: { nextGame: () => ++ids }, hooks: quietHooks, botOnly: true });
  t.fillWithBots();
  t.startGame();
  t.close();
  return t;
}

describe('the shoe and the deal', () => {
  test('a dealt shoe holds every card exactly once', () => {
    for (const [seed, n] of [[1, 2], [99, 6], [123456, 4]]) {
      const t = dealtTable(seed, n);
      const g = t.game;
      const hands = [...g.hands.values()];
      for (const h of hands) assert.equal(h.length, 13, `seed ${seed}`);
      const all = [...hands.flat(), ...g.closed, ...g.open, g.wild];
      assert.equal(all.length, 106, `seed ${seed}`);
      assert.deepEqual(all.map((c) => c.id).sort((a, b) => a - b),
                       makeShoe().map((c) => c.id), `seed ${seed}: every card once`);
      const counts = new Map();
      for (const c of all) counts.set(c.name, (counts.get(c.name) || 0) + 1);
      assert.equal(counts.size, 54, 'two decks of 52 names and two printed jokers');
      for (const [name, k] of counts) {
        assert.equal(k, name.startsWith('JKR') ? 1 : 2, `${name} in seed ${seed}`);
      }
      assert.equal(g.open.length, 1, 'the open pile starts with one card');
      assert.equal(g.wildRank, rankOf(g.wild.name));
    }
  });

  test('the seed decides the deal', () => {
    const names = (t) => [...t.game.hands.values()].map((h) => h.map((c) => c.name).join(' '));
    assert.deepEqual(names(dealtTable(5, 3)), names(dealtTable(5, 3)));
    assert.notDeepEqual(names(dealtTable(5, 3)), names(dealtTable(6, 3)));
  });
});

describe('meld rules', () => {
  test('groups are judged as the client labels them', () => {
    const cases = [
      // [cards, wild rank, variant, kind]
      [['RP4', 'RP5', 'RP9'], 9, 'point', 'impure'],
      [['RP4', 'RP5', 'RP6'], 5, 'point', 'pure'],
      [['RPA', 'RP2', 'RP3'], 0, 'point', 'pure'],
      [['RPQ', 'RPK', 'RPA'], 0, 'point', 'pure'],
      [['RPA', 'RP2', 'RP3', 'RP4', 'RP5', 'RP6', 'RP7'], 0, 'point', 'invalid'],
      [['RPA', 'RP10', 'JKR1', 'JKR2', 'BL9'], 9, 'point', 'invalid'],
      [['RPA', 'RP10', 'JKR1', 'JKR2', 'BL9'], 9, 'pool', 'impure'],
      [['RPA', 'RPQ', 'JKR1'], 0, 'deal', 'impure'],
      [['RP3', 'RP3', 'RP4'], 0, 'point', 'invalid'],
      [['RP3', 'JKR1', 'JKR2'], 0, 'point', 'impure'],
      [['JKR1', 'JKR2', 'BL9'], 9, 'point', 'invalid'],
      [['RP7', 'BL7', 'RS7'], 0, 'point', 'set'],
      [['RP7', 'BL7', 'JKR1'], 0, 'point', 'set'],
      [['RP7', 'BL7', 'RP7'], 0, 'point', 'invalid'],
      [['RP7', 'BL7', 'JKR1', 'JKR2'], 0, 'point', 'invalid'],
      [['RP7', 'BL7', 'RS7', 'BP7', 'JKR2'], 0, 'point', 'set'],
      [['RP5', 'BL5', 'RS5'], 5, 'point', 'invalid'],
      [['RP2', 'BL5', 'RS9'], 0, 'point', 'invalid'],
      [['RP5', 'RP6'], 0, 'point', 'invalid'],
    ];
    for (const [cards, wildRank, variant, kind] of cases) {
      assert.equal(judgeGroup(cards, { wildRank, variant }).kind, kind,
                   `${cards.join(' ')} wild ${wildRank} ${variant}`);
    }
  });

  test('hands: declare, life and the points of a loser', () => {
    const opts = { wildRank: 9, variant: 'point' };
    const cases = [
      { what: 'pure run, impure run and a set',
        groups: [['RP4', 'RP5', 'RP6'], ['BL7', 'BL8', 'RS9', 'BL10'], ['RSK', 'BPK', 'BLK'],
                 ['RS2', 'RS3', 'RS4']],
        valid: true, points: 0 },
      { what: 'one card short of the 13', groups: [['RP4', 'RP5', 'RP6'], ['BL7', 'BL8', 'RS9']],
        valid: false, points: 0 },
      { what: 'life: only the loose group counts',
        groups: [['RP4', 'RP5', 'RP6'], ['BL7', 'BL8', 'RS9'], ['RSK', 'BP2', 'BL3', 'RPA']],
        valid: false, points: 25 },
      { what: 'no second run: every card counts',
        groups: [['RP4', 'RP5', 'RP6'], ['RSK', 'BPK', 'BLK'], ['BP2', 'BL3']],
        valid: false, points: 50 },
      { what: 'capped at 80',
        groups: [['RPK', 'BLK', 'RSQ', 'BPQ', 'RPJ', 'BLJ', 'RSJ', 'BP10', 'RS10'],
                 ['RPA', 'BLA', 'BP8', 'RS8']],
        valid: false, points: 80 },
    ];
    for (const c of cases) {
      const r = judgeHand(c.groups, opts);
      assert.equal(r.valid, c.valid, c.what);
      assert.equal(r.points, c.points, c.what);
    }
  });

  test('the hand JSON of a move is read strictly', () => {
    const good = JSON.stringify([{ card_group: '5', cards: ['RP4', 'RP5', 'RP6'] },
                                 { card_group: '0', cards: ['bl7'] }]);
    assert.deepEqual(parseHandJson(good), [['RP4', 'RP5', 'RP6'], ['BL7']]);
    assert.deepEqual(parseHandJson('[]'), []);
    for (const bad of [undefined, null, 5, '', 'not json', '{"card_group":"5"}',
                       '[{"card_group":5,"cards":["RP4"]}]', '[{"card_group":"7","cards":[]}]',
                       '[{"card_group":"5","cards":"RP4"}]', '[{"card_group":"5","cards":[4]}]',
                       [{ card_group: '5', cards: [] }]]) {
      assert.equal(parseHandJson(bad), null, JSON.stringify(bad));
    }
  });
});

describe('bot hands', () => {
  test('a bot finds the declare in 14 cards and groups a hand for a show', () => {
    const opts = { wildRank: 9, variant: 'pool' };
    const hand = ['RS2', 'RP4', 'BLK', 'RP6', 'BL8', 'RS9', 'RSK', 'RS3', 'BL7', 'BPK', 'RP5',
                  'RS4', 'BL10', 'BPQ'];
    const d = findDeclare(hand, opts);
    assert.ok(d, 'a declare exists');
    assert.equal(d.card, 'BPQ');
    assert.equal(judgeHand(d.groups, opts).valid, true);
    assert.equal(findDeclare(['RP2', 'BL5', 'RS9', 'BPK', 'RPQ', 'BLJ', 'RS7', 'BP3', 'RP8',
                              'BLA', 'RS10', 'BP6', 'RPK', 'BL2'], opts), null);
    const show = bestGroups(['RP4', 'RP5', 'RP6', 'BL7', 'BL8', 'RS9', 'RSK', 'BPK', 'BLK',
                             'RS2', 'BPQ', 'RPJ', 'BL3'], opts);
    const judged = judgeHand(show, opts);
    assert.equal(judged.life, true);
    assert.equal(judged.points, 25, 'only BPQ, RPJ, RS2 and BL3 count');
  });
});
