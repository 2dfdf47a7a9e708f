'use strict';

const { describe, test, before, after, beforeEach, afterEach } = require('node:test');
const assert = require('node:assert/strict');
const { execFileSync } = require('child_process');
const fs = require('fs');
const https = require('https');
const os = require('os');
const path = require('path');
const { io } = require('socket.io-client');
const { startServer, waitFor, until } = require('../lib/child');

function clientFactory(clients) {
  return (url, opts = {}) => {
    const socket = io(url, {
      forceNew: true, reconnectionDelay: 50, reconnectionDelayMax: 100, timeout: 1000, ...opts,
    });
    clients.push(socket);
    return socket;
  };
}

function closeAll(clients) {
  while (clients.length) clients.pop().close();
}

describe('links that drop, go silent or restart', () => {
  let server;
  const clients = [];
  const connect = clientFactory(clients);

  before(async () => {
    server = await startServer(['--ping-interval', '300', '--ping-timeout', '200']);
  });
  after(() => server.stop());
  beforeEach(() => server.post('/reset'));
  afterEach(() => closeAll(clients));

  test('silence makes the client time out its pings, then it reconnects', async () => {
    for (const transports of [['polling'], ['polling', 'websocket']]) {
      const what = transports.join('+');
      const socket = connect(server.urls.relay + '/table', { transports });
      await waitFor(socket, 'connect');
      await until(() => socket.io.engine.transport.name === transports.at(-1), 2000, 'transport');
      // Two heartbeats pass while the relay forwards.
      await new Promise((r) => setTimeout(r, 700));
      assert.equal(socket.connected, true, what);

      const gone = waitFor(socket, 'disconnect', 2000);
      const began = Date.now();
      await server.post('/silence', { on: true });
      assert.equal((await gone)[0], 'ping timeout', what);
      const waited = Date.now() - began;
      assert.ok(waited <= 900, `${what}: timed out after ${waited} ms`);

      await server.post('/silence', { on: false });
      await waitFor(socket, 'connect', 4000);
      const echoed = waitFor(socket, 'echo');
      socket.emit('echo', what);
      assert.deepEqual(await echoed, [what]);
      socket.close();
    }
  });

  test('restart cuts every link and listens again on the same port', async () => {
    for (const transports of [['polling'], ['websocket']]) {
      const what = transports.join('+');
      const socket = connect(server.urls.listening + '/table', { transports });
      await waitFor(socket, 'connect');
      const gone = waitFor(socket, 'disconnect');
      const failed = waitFor(socket, 'connect_error', 2000);
      await server.post('/restart', { downMs: 300 });
      assert.match((await gone)[0], /^transport (close|error)$/, what);
      await failed;
      await assert.rejects(fetch(server.urls.listening + '/api/x'), what);
      await waitFor(socket, 'connect', 3000);
      const res = await fetch(server.urls.listening + '/api/x');
      assert.equal(res.status, 404);
      socket.close();
    }
  });

  test('a client started while the server is stopped connects after start', async () => {
    await server.post('/stop');
    const socket = connect(server.urls.listening + '/table');
    await waitFor(socket, 'connect_error');
    assert.equal((await server.get('/status')).listening, false);
    await server.post('/start');
    await waitFor(socket, 'connect', 3000);
  });

  test('config changes heartbeats of new sessions only', async () => {
    await server.post('/config', { pingInterval: 150, pingTimeout: 1000 });
    const old = connect(server.urls.listening + '/');
    await waitFor(old, 'connect');
    // A zero ping time-out would kill the old session at its next ping.
    await server.post('/config', { pingInterval: 1000, pingTimeout: 0 });
    const fresh = connect(server.urls.listening + '/');
    await waitFor(fresh, 'connect');
    let oldPings = 0;
    let freshPings = 0;
    old.io.engine.on('ping', () => { oldPings++; });
    fresh.io.engine.on('ping', () => { freshPings++; });
    await new Promise((r) => setTimeout(r, 700));
    assert.ok(oldPings >= 3, `old session pinged ${oldPings} times`);
    assert.equal(old.connected, true);
    assert.equal(freshPings, 0);
    assert.deepEqual((await server.get('/status')).config,
                     { pingInterval: 1000, pingTimeout: 0, connectTimeout: 45000 });
    await server.post('/reset');
    assert.deepEqual((await server.get('/status')).config,
                     { pingInterval: 300, pingTimeout: 200, connectTimeout: 45000 });
  });

  test('a hanging namespace is closed by the connect time-out', async () => {
    await server.post('/config', { connectTimeout: 300 });
    await server.post('/refuse', { nsp: '/slow', hang: true });
    const socket = connect(server.urls.listening + '/slow');
    let connected = false;
    socket.on('connect', () => { connected = true; });
    const [reason] = await waitFor(socket, 'disconnect', 2000);
    assert.equal(reason, 'transport close');
    assert.equal(connected, false);
  });
});

describe('TLS listener', () => {
  let dir;
  let server;
  const clients = [];
  const connect = clientFactory(clients);
  let haveOpenssl = true;

  before(async () => {
    dir = fs.mkdtempSync(path.join(os.tmpdir(), 'testserver-tls-'));
    try {
      execFileSync('openssl', ['req', '-x509', '-newkey', 'rsa:2048', '-nodes', '-days', '1',
                               '-subj', '/CN=127.0.0.1', '-keyout', path.join(dir, 'key.pem'),
                               '-out', path.join(dir, 'cert.pem')], { stdio: 'ignore' });
    } catch {
      haveOpenssl = false;
      return;
    }
    server = await startServer(['--tls-cert', path.join(dir, 'cert.pem'),
                                '--tls-key', path.join(dir, 'key.pem')]);
  });
  after(async () => {
    closeAll(clients);
    if (server) await server.stop();
    fs.rmSync(dir, { recursive: true, force: true });
  });

  test('REST and Socket.IO over https share the plain listener\'s state', async (t) => {
    if (!haveOpenssl) return t.skip('openssl not available');
    assert.match(server.urls.tls, /^https:\/\/127\.0\.0\.1:\d+$/);
    await server.post('/reply', { path: '/api/secure', body: { code: 200 } });
    const body = await new Promise((resolve, reject) => {
      const req = https.request(server.urls.tls + '/api/secure',
                                { method: 'POST', rejectUnauthorized: false, timeout: 3000 },
                                (res) => {
                                  let text = '';
                                  res.on('data', (c) => { text += c; });
                                  res.on('end', () => resolve(text));
                                });
      req.on('error', reject);
      req.on('timeout', () => req.destroy(new Error('timed out')));
      req.end();
    });
    assert.deepEqual(JSON.parse(body), { code: 200 });

    const socket = connect(server.urls.tls + '/table', { rejectUnauthorized: false });
    await waitFor(socket, 'connect');
    await until(() => socket.io.engine.transport.name === 'websocket', 3000, 'upgrade');
    assert.equal(await socket.timeout(2000).emitWithAck('echo-ack', 'tls'), 'tls');
    const { clients: list } = await server.get('/clients?nsp=/table');
    assert.equal(list.length, 1);
    return undefined;
  });
});
