'use strict';

// The main (and TLS) listeners, which can go down and come back on the same
// port, like a server process that is restarted.

function listen(server, port) {
  return new Promise((resolve, reject) => {
    const onError = (err) => reject(err);
    server.once('error', onError);
    server.listen(port, '127.0.0.1', () => {
      server.off('error', onError);
      resolve(server.address().port);
    });
  });
}

class Listener {
  constructor(name, server, port) {
    this.name = name;
    this.server = server;
    this.port = port;
    this.sockets = new Set();
    // Upgraded (WebSocket) connections leave the HTTP server's own tracking,
    // so every TCP connection is tracked here to be able to cut all of them.
    server.on('connection', (socket) => {
      this.sockets.add(socket);
      socket.on('close', () => this.sockets.delete(socket));
    });
  }

  get listening() {
    return this.server.listening;
  }

  async up() {
    if (this.server.listening) return;
    this.port = await listen(this.server, this.port);
  }

  // Resolves once the server has fully closed: only then may it listen
  // again, or its late "close" would tear down sessions of the new run.
  down() {
    if (!this.server.listening) return Promise.resolve();
    const closed = new Promise((resolve) => this.server.close(() => resolve()));
    for (const socket of this.sockets) socket.destroy();
    return closed;
  }
}

class Listeners {
  constructor(log) {
    this.log = log;
    this.list = [];
    this.restartTimer = null;
  }

  add(name, server, port) {
    const l = new Listener(name, server, port);
    this.list.push(l);
    return l;
  }

  get listening() {
    return this.list.every((l) => l.listening);
  }

  cancelRestart() {
    if (this.restartTimer) clearTimeout(this.restartTimer);
    this.restartTimer = null;
  }

  async start() {
    this.cancelRestart();
    for (const l of this.list) await l.up();
    this.log('listeners up');
  }

  async stop() {
    this.cancelRestart();
    await Promise.all(this.list.map((l) => l.down()));
    this.log('listeners down');
  }

  // Goes down now and comes back downMs after the call (or as soon as the
  // close has completed, if that takes longer).
  async restart(downMs) {
    const began = Date.now();
    await this.stop();
    const wait = Math.max(0, downMs - (Date.now() - began));
    this.restartTimer = setTimeout(() => {
      this.restartTimer = null;
      this.start().catch((err) => this.log(`restart failed: ${err.message}`));
    }, wait);
  }
}

module.exports = { Listeners, listen };
