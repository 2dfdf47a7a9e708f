'use strict';

const { describe, test, before, after, beforeEach } = require('node:test');
const assert = require('node:assert/strict');
const { startServer } = require('../lib/child');
const { DEMO_PLAYER, DEMO_OTP } = require('../games/demo_session');

async function form(base, path, fields) {
  const res = await fetch(base + path, {
    method: 'POST',
    headers: { 'Content-Type': 'application/x-www-form-urlencoded' },
    body: new URLSearchParams(fields).toString(),
  });
  return { status: res.status, body: await res.json() };
}

describe('demo session replies', () => {
  let server;
  let base;
  before(async () => {
    server = await startServer();
    base = server.urls.listening;
  });
  after(() => server.stop());
  beforeEach(() => server.post('/reset'));

  test('the demo player logs in and the stored identity signs in again', async () => {
    const cases = [
      { mobile: DEMO_PLAYER.mobile, password: DEMO_PLAYER.password, code: 200 },
      { mobile: DEMO_PLAYER.mobile, password: 'wrong-pass', code: 406 },
      { mobile: '9000000999', password: DEMO_PLAYER.password, code: 406 },
    ];
    for (const c of cases) {
      const { body } = await form(base, '/api/User/login', [['mobile', c.mobile], ['password', c.password]]);
      assert.equal(body.code, c.code, JSON.stringify(c));
      if (c.code === 200) {
        assert.equal(body.user_data[0].id, DEMO_PLAYER.user_id);
        assert.equal(body.user_data[0].token, DEMO_PLAYER.token);
      }
    }
    const profile = (id, token) => form(base, '/api/User/profile',
      [['fcm', ''], ['app_version', '1'], ['id', id], ['token', token]]);
    assert.equal((await profile('', '')).body.code, 200);  // the state check
    assert.equal((await profile('', '')).body.user_data.length, 0);
    const again = (await profile(DEMO_PLAYER.user_id, DEMO_PLAYER.token)).body;
    assert.equal(again.code, 200);
    assert.equal(again.user_data[0].name, DEMO_PLAYER.name);
    assert.equal((await profile(DEMO_PLAYER.user_id, 'stale')).body.code, 411);
  });

  test('sign-up with the code, then login with the new account', async () => {
    const taken = await form(base, '/api/User/send_otp', [['mobile', DEMO_PLAYER.mobile], ['type', 'register']]);
    assert.equal(taken.body.code, 406);
    assert.equal(typeof taken.body.otp_id, 'number');

    const mobile = '9111111111';
    const sent = (await form(base, '/api/User/send_otp', [['mobile', mobile], ['type', 'register']])).body;
    assert.equal(sent.code, 200);
    const signUp = (otp) => form(base, '/api/User/register', [
      ['name', 'Asha'], ['mobile', mobile], ['password', 'pass12345'], ['type', 'register'],
      ['otp_id', String(sent.otp_id)], ['otp', otp], ['gender', 'm']]);
    assert.equal((await signUp('9999')).body.code, 406);
    assert.equal((await signUp(DEMO_OTP)).body.code, 200);
    assert.equal((await signUp(DEMO_OTP)).body.code, 406);  // the code is used up
    const login = await form(base, '/api/User/login', [['mobile', mobile], ['password', 'pass12345']]);
    assert.equal(login.body.code, 200);
    assert.equal(login.body.user_data[0].name, 'Asha');

    await server.post('/reset');  // sign-ups go, the demo player stays
    assert.equal((await form(base, '/api/User/login', [['mobile', mobile], ['password', 'pass12345']])).body.code, 406);
    assert.equal((await form(base, '/api/User/forgot_password', [['mobile', DEMO_PLAYER.mobile]])).body.code, 200);
  });

  test('scripted replies win over the demo defaults', async () => {
    await server.post('/reply', { path: '/api/User/profile', body: { code: 100, message: 'restricted' } });
    const { body } = await form(base, '/api/User/profile', [['id', ''], ['token', '']]);
    assert.equal(body.code, 100);
  });
});
