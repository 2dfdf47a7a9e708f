'use strict';

const { describe, test, before, after, beforeEach } = require('node:test');
const assert = require('node:assert/strict');
const { startServer } = require('../lib/child');

async function postForm(base, path, form) {
  const res = await fetch(base + path, {
    method: 'POST',
    headers: { 'Content-Type': 'application/x-www-form-urlencoded' },
    body: new URLSearchParams(form).toString(),
  });
  return { status: res.status, body: await res.json() };
}

const kForm = [['user_id', '1'], ['no_of_players', '6'], ['token', 't']];

describe('demo lobby replies', () => {
  let server;
  before(async () => { server = await startServer(); });
  after(() => server.stop());
  beforeEach(() => server.post('/reset'));

  test('every table list answers 200 with text values only', async () => {
    const cases = [
      { path: '/api/rummy/get_table_master', rows: 3, keys: ['point_value', 'boot_value', 'online_members'] },
      { path: '/api/RummyPool/get_table_master', rows: 2, keys: ['pool_point', 'boot_value', 'online_members'] },
      { path: '/api/ludo/get_table_master', rows: 2, keys: ['boot_value', 'online_members'] },
      { path: '/api/RummyDeal/get_table_master', rows: 0, keys: [] },
    ];
    for (const c of cases) {
      const { status, body } = await postForm(server.urls.listening, c.path, kForm);
      assert.equal(status, 200, c.path);
      assert.equal(body.code, 200, c.path);
      assert.equal(body.table_data.length, c.rows, c.path);
      for (const row of body.table_data) {
        for (const key of c.keys) assert.ok(row[key], `${c.path} ${key}`);
        for (const [key, value] of Object.entries(row))
          assert.equal(typeof value, 'string', `${c.path} ${key}`);
        assert.equal(row.no_of_players, '6', c.path);
      }
    }
  });

  test('a scripted seated reply wins over the list until reset', async () => {
    const path = '/api/RummyPool/get_table_master';
    await server.post('/reply', {
      path, body: { code: 205, message: '', no_of_players: '2', table_data: [{ boot_value: '10.00' }] },
    });
    assert.equal((await postForm(server.urls.listening, path, kForm)).body.code, 205);
    await server.post('/reset');
    assert.equal((await postForm(server.urls.listening, path, kForm)).body.code, 200);
  });
});
