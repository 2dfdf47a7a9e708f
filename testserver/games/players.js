'use strict';

// The players the server knows, shared by the REST modules (login, profile)
// and the game tables. A player is known by `user_id` and the per-user
// `token`, both texts compared exactly.
//
//   const players = require('./players');
//   players.addPlayer({ user_id: '7', token: 't7', name: 'Asha', wallet: '1000' });
//   players.findPlayer('7', 't7')   // the record, or null for an unknown pair
//   players.addSource((id, token) => record | null)   // players kept elsewhere
//
// Records added by modules stay for the run; those added through the control
// port (POST /players) go with POST /reset.

const { BadRequest } = require('../lib/control');

const known = new Map();       // user_id -> record
const fromControl = new Set(); // user_ids added by tests

// Adds or replaces the player `user_id`; other fields are kept as given
// (`name`, `mobile`, `wallet`, `profile_pic` are the ones the tables read).
function addPlayer(record) {
  if (!record || typeof record.user_id !== 'string' || record.user_id === '' ||
      typeof record.token !== 'string' || record.token === '') {
    throw new Error('a player needs a user_id and a token (non-empty texts)');
  }
  const player = { name: '', mobile: '', wallet: '0', profile_pic: '', ...record };
  known.set(player.user_id, player);
  return player;
}

// Other modules that keep players of their own (sign-ups, a demo login) add
// a lookup: fn(userId, token) -> record | null, asked after the known ones.
const sources = [];

function addSource(fn) {
  sources.push(fn);
}

function findPlayer(userId, token) {
  if (typeof userId !== 'string' || typeof token !== 'string' || userId === '' || token === '') {
    return null;
  }
  const player = known.get(userId);
  if (player) return player.token === token ? player : null;
  for (const fn of sources) {
    const found = fn(userId, token);
    if (found && found.user_id === userId && found.token === token) {
      return { name: '', mobile: '', wallet: '0', profile_pic: '', ...found };
    }
  }
  return null;
}

function getPlayer(userId) {
  return known.get(userId) || null;
}

function removePlayer(userId) {
  fromControl.delete(userId);
  return known.delete(userId);
}

function register(ctx) {
  ctx.addControl('POST', '/players', (body) => {
    const list = Array.isArray(body.players) ? body.players : [body];
    const added = [];
    for (const p of list) {
      try {
        added.push(addPlayer({ ...p }).user_id);
      } catch (err) {
        throw new BadRequest(err.message);
      }
      fromControl.add(p.user_id);
    }
    return { ok: true, added };
  });
  ctx.addControl('GET', '/players', () => ({
    players: [...known.values()].map(({ token, ...rest }) => rest),
  }));
  ctx.onReset(() => {
    for (const id of fromControl) known.delete(id);
    fromControl.clear();
  });
}

module.exports = { register, addPlayer, addSource, findPlayer, getPlayer, removePlayer };
