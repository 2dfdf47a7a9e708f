'use strict';

const { test } = require('node:test');
const assert = require('node:assert/strict');
const players = require('../games/players');

test('players are found by user_id and token, also through other modules\' lookups', () => {
  players.addPlayer({ user_id: '71', token: 'tok-71', name: 'Mira' });
  players.addSource((id, token) => (id === '72' && token === 'tok-72'
    ? { user_id: '72', token: 'tok-72', name: 'Demo' } : null));
  // A lookup that answers for anybody must not let a wrong pair in.
  players.addSource((id) => ({ user_id: id, token: 'other' }));
  const cases = [
    ['71', 'tok-71', 'Mira'],
    ['71', 'tok-72', null],
    ['72', 'tok-72', 'Demo'],
    ['72', 'tok-71', null],
    ['73', 'tok-73', null],
    ['', '', null],
    [undefined, 'tok-71', null],
  ];
  for (const [id, token, name] of cases) {
    const found = players.findPlayer(id, token);
    assert.equal(found ? found.name : null, name, `${id} ${token}`);
  }
  assert.equal(players.findPlayer('72', 'tok-72').wallet, '0', 'missing fields get defaults');
  players.removePlayer('71');
});
