'use strict';

const { describe, test, before, after, beforeEach, afterEach } = require('node:test');
const assert = require('node:assert/strict');
const { io } = require('socket.io-client');
const { startServer, waitFor, until } = require('../lib/child');

describe('Socket.IO namespaces, echo and scripts', () => {
  let server;
  const clients = [];
  const connect = (nsp, opts = {}) => {
    const socket = io(server.urls.listening + nsp, {
      forceNew: true, reconnectionDelay: 50, reconnectionDelayMax: 100, timeout: 2000, ...opts,
    });
    clients.push(socket);
    return socket;
  };

  before(async () => { server = await startServer(); });
  after(() => server.stop());
  beforeEach(() => server.post('/reset'));
  afterEach(async () => {
    while (clients.length) clients.pop().close();
    await until(async () => (await server.get('/clients')).clients.length === 0, 2000,
                'all clients gone');
  });

  test('echo and echo-ack on any namespace, both transports', async () => {
    const cases = [
      { nsp: '/', transports: ['polling'] },
      { nsp: '/table', transports: ['polling'] },
      { nsp: '/table', transports: ['polling', 'websocket'] },
      { nsp: '/Any/deep', transports: ['websocket'] },
    ];
    for (const c of cases) {
      const what = `${c.nsp} over ${c.transports.join('+')}`;
      const socket = connect(c.nsp, { transports: c.transports });
      await waitFor(socket, 'connect');
      if (c.transports.length > 1) {
        await until(() => socket.io.engine.transport.name === 'websocket', 3000, 'upgrade');
      }
      const payload = { user_id: '7', n: [1, 2], s: 'é' };
      const echoed = waitFor(socket, 'echo');
      socket.emit('echo', payload, 'ignored');
      assert.deepEqual(await echoed, [payload], what);
      const acked = await socket.timeout(2000).emitWithAck('echo-ack', 'ping me');
      assert.equal(acked, 'ping me', what);
      socket.close();
    }
  });

  test('scripted replies go to the sender with each kind of argument', async () => {
    await server.post('/socket-reply', { nsp: '/table', event: 'get-table', replies: [
      { event: 'obj', data: { table: 1 } },
      { event: 'str', data: '25' },
      { event: 'num', data: 3 },
      { event: 'nul', data: null },
      { event: 'none', noArg: true },
    ] });
    const socket = connect('/table');
    const other = connect('/other');
    await Promise.all([waitFor(socket, 'connect'), waitFor(other, 'connect')]);
    const got = [];
    socket.onAny((event, ...args) => got.push([event, args]));
    let otherGot = 0;
    other.onAny(() => { otherGot++; });
    other.emit('get-table', {});
    socket.emit('get-table', { user_id: '7', token: 't' });
    await until(() => got.length === 5, 2000, 'five replies');
    assert.deepEqual(got, [
      ['obj', [{ table: 1 }]], ['str', ['25']], ['num', [3]], ['nul', [null]], ['none', []],
    ]);
    assert.equal(otherGot, 0, 'script is per namespace');
  });

  test('events and connections are recorded with their transport', async () => {
    const socket = connect('/table', { transports: ['polling'] });
    await waitFor(socket, 'connect');
    socket.emit('drop-card', { card: 'H5' });
    socket.emit('bare');
    await socket.timeout(2000).emitWithAck('echo-ack', 1);
    const record = await until(async () => {
      const r = await server.get('/events?nsp=/table');
      return r.events.length === 3 && r;
    }, 2000, 'three events');
    assert.deepEqual(record.events.map((e) => [e.event, e.args, e.transport, e.ack]), [
      ['drop-card', [{ card: 'H5' }], 'polling', false],
      ['bare', [], 'polling', false],
      ['echo-ack', [1], 'polling', true],
    ]);
    assert.equal(record.events[0].socketId, socket.id);
    assert.deepEqual(record.connections,
                     [{ nsp: '/table', socketId: socket.id, transport: 'polling', connected: true }]);
    const filtered = await server.get('/events?nsp=/table&event=bare');
    assert.equal(filtered.events.length, 1);
    assert.equal((await server.get('/events?nsp=/nothing')).connections.length, 0);
  });

  test('emit to a namespace or one socket; clients lists live sockets', async () => {
    const a = connect('/table', { transports: ['websocket'] });
    const b = connect('/table', { transports: ['polling'] });
    await Promise.all([waitFor(a, 'connect'), waitFor(b, 'connect')]);
    const { clients: list } = await server.get('/clients?nsp=/table');
    assert.deepEqual(list.map((c) => [c.socketId, c.transport]).sort(),
                     [[a.id, 'websocket'], [b.id, 'polling']].sort());

    const both = Promise.all([waitFor(a, 'rummy_timer'), waitFor(b, 'rummy_timer')]);
    assert.deepEqual(await server.post('/emit', { nsp: '/table', event: 'rummy_timer', data: '25' }),
                     { sent: 2 });
    assert.deepEqual(await both, [['25'], ['25']]);

    const onlyB = waitFor(b, 'trigger');
    let aGot = false;
    a.on('trigger', () => { aGot = true; });
    await server.post('/emit', { nsp: '/table', event: 'trigger', noArg: true, socketId: b.id });
    assert.deepEqual(await onlyB, []);
    assert.equal(aGot, false);
  });

  test('refused namespace gives connect_error with message and data, no retry', async () => {
    await server.post('/refuse', { nsp: '/locked', message: 'not allowed', data: { why: 'test' } });
    const socket = connect('/locked');
    const [err] = await waitFor(socket, 'connect_error');
    assert.equal(err.message, 'not allowed');
    assert.deepEqual(err.data, { why: 'test' });
    assert.equal(socket.active, false, 'client must not retry after a refusal');
    const open = connect('/table');
    await waitFor(open, 'connect');

    await server.post('/refuse', { nsp: '/locked', allow: true });
    const again = connect('/locked');
    await waitFor(again, 'connect');
  });

  test('kick is a server disconnect: the client stays away', async () => {
    const socket = connect('/table');
    await waitFor(socket, 'connect');
    const gone = waitFor(socket, 'disconnect');
    assert.deepEqual(await server.post('/kick', { nsp: '/table' }), { kicked: 1 });
    assert.equal((await gone)[0], 'io server disconnect');
    assert.equal(socket.active, false);
    const { connections } = await server.get('/events?nsp=/table');
    assert.equal(connections[0].connected, false);
    assert.equal((await server.get('/clients')).clients.length, 0);
  });

  test('sessions: every Engine.IO session, joined or not, with how it ended', async () => {
    const { next: mark } = await server.get('/sessions');
    const joined = connect('/table', { transports: ['polling'] });
    await waitFor(joined, 'connect');
    // A session that never joins a namespace is still a session.
    const bare = connect('/', { autoConnect: false });
    bare.io.open();
    await until(async () => (await server.get(`/sessions?since=${mark}`)).sessions.length === 2,
                2000, 'two sessions');
    let record = await server.get(`/sessions?since=${mark}`);
    assert.equal(record.open, 2);
    assert.deepEqual(record.sessions.map((s) => [s.n - mark, s.transport, s.open, s.nsps]),
                     [[0, 'polling', true, ['/table']], [1, 'polling', true, []]]);

    joined.close();
    bare.io.engine.close();
    record = await until(async () => {
      const r = await server.get(`/sessions?since=${mark}`);
      return r.sessions.every((s) => !s.open) && r;
    }, 2000, 'both closed');
    assert.deepEqual(record.sessions.map((s) => s.reason), ['transport close', 'transport close']);
    assert.equal(record.open, 0);
    // The record of closed sessions goes with a reset; the numbering goes on.
    await server.post('/reset');
    record = await server.get('/sessions');
    assert.deepEqual(record.sessions, []);
    assert.equal(record.next, mark + 2);
    await assert.rejects(server.get('/sessions?since=x'), /400/);
  });

  test('drop is a transport close: the client reconnects', async () => {
    const socket = connect('/table', { transports: ['websocket'] });
    await waitFor(socket, 'connect');
    const gone = waitFor(socket, 'disconnect');
    assert.deepEqual(await server.post('/drop', { nsp: '/table' }), { dropped: 1 });
    assert.equal((await gone)[0], 'transport close');
    await waitFor(socket, 'connect');
    assert.equal((await server.get('/events?nsp=/table')).connections.length, 2);
  });
});
