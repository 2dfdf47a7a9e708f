'use strict';

const { describe, test, before, after, beforeEach } = require('node:test');
const assert = require('node:assert/strict');
const { startServer } = require('../lib/child');
const { DEMO_PLAYER } = require('../games/demo_session');
const { png, isPngBase64, AVATARS, BANNERS } = require('../games/account_profile');

async function form(base, path, fields) {
  const res = await fetch(base + path, {
    method: 'POST',
    headers: { 'Content-Type': 'application/x-www-form-urlencoded' },
    body: new URLSearchParams(fields).toString(),
  });
  return (await res.json());
}

const me = [['user_id', DEMO_PLAYER.user_id], ['token', DEMO_PLAYER.token]];
const refresh = (base, token = DEMO_PLAYER.token) => form(base, '/api//User/profile',
  [['fcm', ''], ['app_version', '1'], ['id', DEMO_PLAYER.user_id], ['token', token]]);

describe('demo account replies', () => {
  let server;
  let base;
  before(async () => {
    server = await startServer();
    base = server.urls.listening;
  });
  after(() => server.stop());
  beforeEach(() => server.post('/reset'));

  test('the refresh lists avatars and banners, and their pictures are served', async () => {
    const reply = await refresh(base);
    assert.equal(reply.code, 200);
    assert.deepEqual(reply.avatar, AVATARS);
    assert.deepEqual(reply.app_banner.map((b) => b.banner), BANNERS);
    assert.equal(reply.app_banner[0].updatedDate, null);
    assert.equal((await refresh(base, 'stale')).code, 411);
    for (const path of [`/data/post/${AVATARS[0]}`, `/uploads/banner/${BANNERS[2]}`]) {
      const res = await fetch(base + path);
      assert.equal(res.status, 200, path);
      assert.ok(isPngBase64(Buffer.from(await res.arrayBuffer()).toString('base64')), path);
    }
  });

  test('the avatar goes by name, and only a known one or a PNG picture is kept', async () => {
    const cases = [
      [[...me, ['name', 'Asha'], ['mobile', ''], ['avatar', 'nobody.png']], 406],
      [[...me, ['name', 'Asha'], ['mobile', ''], ['profile_pic', 'bm90IGEgcG5n']], 406],
      [[...me, ['name', 'Asha'], ['mobile', ''], ['avatar', AVATARS[1]]], 200],
      [[['user_id', DEMO_PLAYER.user_id], ['token', 'stale'], ['avatar', AVATARS[0]]], 411],
    ];
    for (const [fields, code] of cases) {
      assert.equal((await form(base, '/api/user/update_profile', fields)).code, code, JSON.stringify(fields));
    }
    assert.equal((await refresh(base)).user_data[0].profile_pic, AVATARS[1]);
    // The profile details still go to the home page's form.
    const details = await form(base, '/api/user/update_profile', [...me, ['name', 'Asha R'],
      ['adhar_card', '1234'], ['bank_detail', '5678'], ['upi', 'asha@upi'], ['mobile', '']]);
    assert.equal(details.code, 200);
    assert.equal((await refresh(base)).user_data[0].name, 'Asha R');
  });

  test('an uploaded profile picture is served under the name the refresh gives', async () => {
    const picture = png(3, 1, [9, 9, 9]);
    const sent = await form(base, '/api/user/update_profile', [...me, ['name', 'Asha'],
      ['mobile', ''], ['profile_pic', picture.toString('base64')]]);
    assert.equal(sent.code, 200);
    const name = (await refresh(base)).user_data[0].profile_pic;
    const res = await fetch(`${base}/data/post/${name}`);
    assert.equal(res.status, 200);
    assert.ok(Buffer.from(await res.arrayBuffer()).equals(picture));
    await server.post('/reset');
    assert.equal((await fetch(`${base}/data/post/${name}`)).status, 404);
  });
});
