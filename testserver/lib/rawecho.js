'use strict';

// A plain WebSocket echo on the main port, with no Engine.IO or Socket.IO on
// it: every message comes back as it came (text as text, binary as binary).
// It gives the benchmarks the floor a Socket.IO round trip cannot beat.

const { WebSocketServer } = require('ws');

const kPath = '/raw-echo';

function attachRawEcho(httpServer) {
  const wss = new WebSocketServer({ noServer: true, perMessageDeflate: false });
  wss.on('connection', (ws) => {
    ws.on('message', (data, isBinary) => ws.send(data, { binary: isBinary }));
  });
  // Engine.IO has its own upgrade listener; it leaves alone an upgrade that
  // was answered here.
  httpServer.on('upgrade', (req, socket, head) => {
    if (req.url.split('?')[0] !== kPath) return;
    wss.handleUpgrade(req, socket, head, (ws) => wss.emit('connection', ws, req));
  });
  return wss;
}

module.exports = { attachRawEcho, kRawEchoPath: kPath };
