'use strict';

const { describe, test, before, after, beforeEach } = require('node:test');
const assert = require('node:assert/strict');
const http = require('http');
const { startServer } = require('../lib/child');

// A request with a raw target, so no client library can tidy the path.
function rawRequest(base, method, target, { body = '', headers = {} } = {}) {
  const url = new URL(base);
  return new Promise((resolve, reject) => {
    const req = http.request({ host: url.hostname, port: url.port, method, path: target,
                               headers: { 'Content-Length': Buffer.byteLength(body), ...headers },
                               timeout: 5000 }, (res) => {
      const chunks = [];
      res.on('data', (c) => chunks.push(c));
      res.on('end', () => resolve({ status: res.statusCode, headers: res.headers,
                                    body: Buffer.concat(chunks) }));
    });
    req.on('timeout', () => req.destroy(new Error('request timed out')));
    req.on('error', reject);
    req.end(body);
  });
}

const kForm = { 'Content-Type': 'application/x-www-form-urlencoded' };

describe('REST reply table', () => {
  let server;
  before(async () => { server = await startServer(); });
  after(() => server.stop());
  beforeEach(() => server.post('/reset'));

  test('form fields keep their order and exact decoding', async () => {
    const cases = [
      { body: 'user_id=7&token=t&id=3', fields: [['user_id', '7'], ['token', 't'], ['id', '3']] },
      { body: 'b=2&a=1&b=3', fields: [['b', '2'], ['a', '1'], ['b', '3']] },
      { body: 'name=a+b%2Bc', fields: [['name', 'a b+c']] },
      { body: 'city=M%C3%BCnchen&r=%E2%82%B9', fields: [['city', 'München'], ['r', '₹']] },
      { body: 'x=&y&&z=%3D%26', fields: [['x', ''], ['y', ''], ['z', '=&']] },
      { body: 'bad=%zz%4', fields: [['bad', '%zz%4']] },
    ];
    for (const c of cases) {
      await server.post('/reset');
      await rawRequest(server.urls.listening, 'POST', '/api/form', { body: c.body, headers: kForm });
      const { requests } = await server.get('/requests');
      assert.equal(requests.length, 1, c.body);
      assert.deepEqual(requests[0].fields, c.fields, c.body);
      assert.equal(requests[0].rawBody, c.body);
    }
  });

  test('paths match exactly: case and doubled slashes count', async () => {
    await server.post('/reply', { path: '/api/Plan', body: { code: 200, message: 'upper' } });
    // A path that no game module answers by default, so that only the script can match.
    await server.post('/reply', { path: '/api//Nobody/here', body: { code: 200, message: 'double' } });
    const cases = [
      ['/api/Plan', 200, 'upper'],
      ['/api/Plan?x=1', 200, 'upper'],
      ['/api/plan', 404, 'not scripted'],
      ['/api//Nobody/here', 200, 'double'],
      ['/api/Nobody/here', 404, 'not scripted'],
      ['/api/Plan/', 404, 'not scripted'],
    ];
    for (const [target, status, message] of cases) {
      const res = await rawRequest(server.urls.listening, 'POST', target);
      assert.equal(res.status, status, target);
      assert.equal(JSON.parse(res.body).message, message, target);
    }
    const { requests } = await server.get('/requests?path=' + encodeURIComponent('/api//Nobody/here'));
    assert.equal(requests.length, 1);
    assert.equal(requests[0].path, '/api//Nobody/here');
  });

  test('the record holds method, query and lower-case headers', async () => {
    await rawRequest(server.urls.listening, 'POST', '/api/User/login?a=1&b=%20',
                     { body: 'mobile=9', headers: { ...kForm, Token: 'T0k' } });
    const [r] = (await server.get('/requests')).requests;
    assert.equal(r.method, 'POST');
    assert.equal(r.path, '/api/User/login');
    assert.equal(r.query, 'a=1&b=%20');
    assert.equal(r.headers.token, 'T0k');
    assert.deepEqual(r.fields, [['mobile', '9']]);
  });

  test('scripted replies: status, bodies, content type, times and fallback', async () => {
    const png = Buffer.from([0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a, 0x00, 0xff]);
    await server.post('/reply', { path: '/data/post/x.png', bodyBase64: png.toString('base64'),
                                  contentType: 'image/png' });
    await server.post('/reply', { path: '/api/a', body: { code: 200, list: [1] } });
    await server.post('/reply', { path: '/api/a', status: 500, body: 'down', times: 2 });
    await server.post('/reply', { path: '/api/a', body: '{"code":411', times: 1 });
    await server.post('/reply', { path: '/api/once', status: 201, body: null, times: 1 });

    const picture = await rawRequest(server.urls.listening, 'GET', '/data/post/x.png');
    assert.equal(picture.status, 200);
    assert.equal(picture.headers['content-type'], 'image/png');
    assert.deepEqual(picture.body, png);

    const seen = [];
    for (let i = 0; i < 5; i++) {
      const res = await rawRequest(server.urls.listening, 'POST', '/api/a');
      seen.push([res.status, res.body.toString()]);
    }
    assert.deepEqual(seen, [
      [500, 'down'], [500, 'down'], [200, '{"code":411'],
      [200, '{"code":200,"list":[1]}'], [200, '{"code":200,"list":[1]}'],
    ]);

    const once = await rawRequest(server.urls.listening, 'POST', '/api/once');
    assert.equal(once.status, 201);
    assert.equal(once.body.toString(), 'null');
    assert.match(once.headers['content-type'], /^application\/json/);
    const after = await rawRequest(server.urls.listening, 'POST', '/api/once');
    assert.equal(after.status, 404);
    assert.deepEqual(JSON.parse(after.body), { code: 404, message: 'not scripted' });
  });

  test('a delayed reply is recorded at once and answered later', async () => {
    await server.post('/reply', { path: '/api/slow', body: { code: 200 }, delayMs: 300 });
    const began = Date.now();
    const pending = rawRequest(server.urls.listening, 'POST', '/api/slow');
    await new Promise((r) => setTimeout(r, 100));
    assert.equal((await server.get('/requests')).requests.length, 1);
    const res = await pending;
    assert.equal(res.status, 200);
    assert.ok(Date.now() - began >= 290, 'answered too early');
  });

  test('reset clears scripts and records; bad control input is refused', async () => {
    await server.post('/reply', { path: '/api/x', body: { code: 200 } });
    await rawRequest(server.urls.listening, 'POST', '/api/x');
    await server.post('/reset');
    assert.equal((await server.get('/requests')).requests.length, 0);
    assert.equal((await rawRequest(server.urls.listening, 'POST', '/api/x')).status, 404);
    await assert.rejects(server.post('/reply', { body: {} }), /400/);
    await assert.rejects(server.post('/reply', { path: '/a', times: 0 }), /400/);
  });
});
