'use strict';

const { describe, test, before, after, beforeEach } = require('node:test');
const assert = require('node:assert/strict');
const { startServer } = require('../lib/child');
const { DEMO_PLAYER } = require('../games/demo_session');

async function form(base, path, fields) {
  const res = await fetch(base + path, {
    method: 'POST',
    headers: { 'Content-Type': 'application/x-www-form-urlencoded' },
    body: new URLSearchParams(fields).toString(),
  });
  return (await res.json());
}

const kDemo = [['user_id', DEMO_PLAYER.user_id], ['token', DEMO_PLAYER.token]];

describe('home page replies', () => {
  let server;
  let base;
  before(async () => {
    server = await startServer();
    base = server.urls.listening;
  });
  after(() => server.stop());
  beforeEach(() => server.post('/reset'));

  test('seven bonus days, one collection a day, and the wallet grows by it', async () => {
    const days = await form(base, '/api/User/welcome_bonus', kDemo);
    assert.equal(days.code, 200);
    assert.equal(days.welcome_bonus.length, 7);
    assert.equal(days.collected_days, 0);
    const first = await form(base, '/api/User/collect_welcome_bonus', kDemo);
    assert.equal(first.code, 200);
    assert.equal(first.coin, days.welcome_bonus[0].coin);
    assert.equal((await form(base, '/api/User/collect_welcome_bonus', kDemo)).code, 406);
    assert.equal((await form(base, '/api/User/welcome_bonus', kDemo)).collected_days, 1);
    const profile = await form(base, '/api/User/profile',
      [['fcm', ''], ['app_version', '1'], ['id', DEMO_PLAYER.user_id], ['token', DEMO_PLAYER.token]]);
    assert.equal(Number(profile.user_data[0].wallet), Number(DEMO_PLAYER.wallet) + Number(first.coin));
  });

  test('the account forms answer the signed-in player and refuse anyone else with 411', async () => {
    const cases = [
      ['/api/user/update_profile', [['name', 'Asha'], ['adhar_card', '1'], ['bank_detail', '2'], ['upi', 'a@b'], ['mobile', '9']]],
      ['/api/user/update_bank_details', [['ifsc_code', 'I'], ['acc_holder_name', 'A'], ['bank_name', 'B'], ['acc_no', '1'], ['passbook_img', 'p.png']]],
      ['/api/user/update_kyc', [['aadhar_no', '1'], ['aadhar_img', 'a.png'], ['pan_img', 'p.png'], ['pan_no', 'P']]],
    ];
    for (const [path, fields] of cases) {
      assert.equal((await form(base, path, [...kDemo, ...fields])).code, 200, path);
      assert.equal((await form(base, path, [['user_id', '1'], ['token', 'x'], ...fields])).code, 411, path);
    }
    const profile = await form(base, '/api/User/profile',
      [['fcm', ''], ['app_version', '1'], ['id', DEMO_PLAYER.user_id], ['token', DEMO_PLAYER.token]]);
    assert.equal(profile.user_data[0].name, 'Asha');
  });

  test('a password change needs the old password and then the new one logs in', async () => {
    const change = (oldPassword) => form(base, '/api/user/change_password',
      [['old_password', oldPassword], ['new_password', 'fresh123'], ...kDemo]);
    assert.equal((await change('wrong')).code, 406);
    assert.equal((await change(DEMO_PLAYER.password)).code, 200);
    const login = await form(base, '/api/User/login', [['mobile', DEMO_PLAYER.mobile], ['password', 'fresh123']]);
    assert.equal(login.code, 200);
  });
});
