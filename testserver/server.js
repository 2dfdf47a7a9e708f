'use strict';

const fs = require('fs');
const http = require('http');
const https = require('https');
const { Server } = require('socket.io');
const { ReplyTable, createApp } = require('./lib/rest');
const { SocketSide } = require('./lib/sockets');
const { Listeners, listen } = require('./lib/listeners');
const { Relay } = require('./lib/relay');
const { createControl } = require('./lib/control');
const { attachRawEcho } = require('./lib/rawecho');
const { registerGames } = require('./games');

function log(line) {
  process.stderr.write(`[testserver] ${line}\n`);
}

function parseArgs(argv) {
  const opts = { port: 0, controlPort: 0, relayPort: 0, pingInterval: 25000, pingTimeout: 20000 };
  const numbers = {
    '--port': 'port', '--control-port': 'controlPort', '--relay-port': 'relayPort',
    '--ping-interval': 'pingInterval', '--ping-timeout': 'pingTimeout',
  };
  const files = { '--tls-cert': 'tlsCert', '--tls-key': 'tlsKey' };
  for (let i = 0; i < argv.length; i++) {
    const flag = argv[i];
    const value = argv[i + 1];
    if (value === undefined) throw new Error(`${flag} needs a value`);
    if (numbers[flag]) {
      const n = Number(value);
      if (!Number.isInteger(n) || n < 0) throw new Error(`${flag}: not a number: ${value}`);
      opts[numbers[flag]] = n;
    } else if (files[flag]) {
      opts[files[flag]] = value;
    } else {
      throw new Error(`unknown option ${flag}`);
    }
    i++;
  }
  if (Boolean(opts.tlsCert) !== Boolean(opts.tlsKey)) {
    throw new Error('--tls-cert and --tls-key go together');
  }
  return opts;
}

// Heartbeat settings: /config changes what new Engine.IO sessions get; each
// session keeps the values of its handshake, as a real server's clients do.
class Config {
  constructor(engine, io, start) {
    this.engine = engine;
    this.io = io;
    this.start = { ...start };
    this.set(this.start);
  }

  set({ pingInterval, pingTimeout, connectTimeout }) {
    if (pingInterval !== undefined) this.engine.opts.pingInterval = pingInterval;
    if (pingTimeout !== undefined) this.engine.opts.pingTimeout = pingTimeout;
    if (connectTimeout !== undefined) this.io.connectTimeout(connectTimeout);
  }

  reset() {
    this.set(this.start);
  }

  current() {
    return {
      pingInterval: this.engine.opts.pingInterval,
      pingTimeout: this.engine.opts.pingTimeout,
      connectTimeout: this.io.connectTimeout(),
    };
  }
}

async function main() {
  const opts = parseArgs(process.argv.slice(2));
  const replies = new ReplyTable();
  const requests = [];
  const app = createApp({ replies, requests, log });

  const httpServer = http.createServer(app);
  const io = new Server(httpServer, {
    serveClient: false,
    pingInterval: opts.pingInterval,
    pingTimeout: opts.pingTimeout,
    connectTimeout: 45000,
  });
  attachRawEcho(httpServer);
  const engine = io.engine;
  engine.on('connection', (conn) => {
    conn.server = Object.create(engine, { opts: { value: { ...engine.opts } } });
  });

  const listeners = new Listeners(log);
  const main = listeners.add('http', httpServer, opts.port);
  let tls = null;
  if (opts.tlsCert) {
    const httpsServer = https.createServer(
      { cert: fs.readFileSync(opts.tlsCert), key: fs.readFileSync(opts.tlsKey) }, app);
    engine.attach(httpsServer, { path: '/socket.io' });
    tls = listeners.add('tls', httpsServer, 0);
  }

  const sockets = new SocketSide({ io, log });
  sockets.install();
  const config = new Config(engine, io, {
    pingInterval: opts.pingInterval, pingTimeout: opts.pingTimeout, connectTimeout: 45000,
  });

  await listeners.start();
  const relay = new Relay({ targetPort: main.port, log });
  const relayPort = await relay.listen(opts.relayPort);

  const resetHooks = [];
  const reset = async () => {
    replies.reset();
    requests.length = 0;
    sockets.reset();
    config.reset();
    relay.setSilent(false);
    if (!listeners.listening) await listeners.start();
    for (const hook of resetHooks) hook();
  };
  const extra = { get: {}, post: {} };
  const addControl = (method, route, fn) => { extra[method.toLowerCase()][route] = fn; };
  registerGames({ replies, sockets, io, listeners, log, onReset: (hook) => resetHooks.push(hook), addControl });

  const control = createControl({ replies, requests, sockets, listeners, relay, config, reset, log,
                                  extra });
  const controlPort = await listen(control, opts.controlPort);

  process.stdout.write(`listening http://127.0.0.1:${main.port}\n`);
  if (tls) process.stdout.write(`tls https://127.0.0.1:${tls.port}\n`);
  process.stdout.write(`relay http://127.0.0.1:${relayPort}\n`);
  process.stdout.write(`control http://127.0.0.1:${controlPort}\n`);
}

process.on('SIGTERM', () => process.exit(0));
process.on('SIGINT', () => process.exit(0));
main().catch((err) => {
  log(`fatal: ${err.stack || err.message}`);
  process.exit(1);
});
