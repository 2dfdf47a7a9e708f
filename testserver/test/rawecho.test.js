'use strict';

const { describe, test, before, after } = require('node:test');
const assert = require('node:assert/strict');
const { WebSocket } = require('ws');
const { startServer } = require('../lib/child');

function open(url) {
  return new Promise((resolve, reject) => {
    const ws = new WebSocket(url);
    ws.once('open', () => resolve(ws));
    ws.once('error', reject);
  });
}

function next(ws) {
  return new Promise((resolve) => ws.once('message', (data, isBinary) => resolve({ data, isBinary })));
}

describe('raw WebSocket echo', () => {
  let server;
  before(async () => { server = await startServer(); });
  after(() => server.stop());

  test('text and binary come back as sent, and the link outlives the Engine.IO upgrade check', async () => {
    const ws = await open(server.urls.listening.replace('http:', 'ws:') + '/raw-echo');
    const cases = [
      { send: '42["echo",{"n":1}]', binary: false },
      { send: Buffer.from([0, 1, 0xfe, 0xff]), binary: true },
    ];
    for (const c of cases) {
      const back = next(ws);
      ws.send(c.send, { binary: c.binary });
      const { data, isBinary } = await back;
      assert.equal(isBinary, c.binary);
      assert.deepEqual(Buffer.from(data), Buffer.from(c.send));
    }
    // Engine.IO ends upgrades it did not answer after 1 s unless bytes were written.
    await new Promise((r) => setTimeout(r, 1200));
    const back = next(ws);
    ws.send('still here');
    assert.equal((await back).data.toString(), 'still here');
    ws.close();
  });

  test('other paths are not upgraded', async () => {
    const url = server.urls.listening.replace('http:', 'ws:') + '/raw-echo-not';
    await assert.rejects(open(url));
  });
});
