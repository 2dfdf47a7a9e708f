'use strict';

// Socket.IO side: every namespace is accepted unless refused, echoes, plays
// scripted replies and records what arrives. One io instance serves every
// listener (plain and TLS), so the records and controls cover both.

function emitArgs(socket, event, item) {
  if (item.noArg || item.data === undefined) socket.emit(event);
  else socket.emit(event, item.data);
}

class SocketSide {
  constructor({ io, log }) {
    this.io = io;
    this.log = log;
    this.events = [];
    this.connections = [];
    this.scripts = new Map();   // nsp -> Map(event -> replies)
    this.refusals = new Map();  // nsp -> {message, data, hang}
    this.live = new Map();      // socket id -> {socket, record}
    this.connectionHooks = [];
    // Engine.IO sessions, whether or not they ever joined a namespace: a client that opens
    // and closes at once must not leave one behind until the ping time-out.
    this.sessions = [];
    this.sessionCount = 0;
    this.sessionOf = new WeakMap();  // Engine.IO connection -> its record
  }

  reset() {
    this.events = [];
    this.connections = [];
    // Open sessions stay listed: they are still there.
    this.sessions = this.sessions.filter((s) => s.open);
    this.scripts.clear();
    this.refusals.clear();
  }

  // Game modules hook here to add their own handlers on each new socket.
  onConnection(hook) {
    this.connectionHooks.push(hook);
  }

  install() {
    this.io.engine.on('connection', (conn) => this.trackSession(conn));
    const middleware = (socket, next) => {
      const refusal = this.refusals.get(socket.nsp.name);
      if (!refusal) return next();
      this.log(`refusing ${socket.nsp.name}`);
      if (refusal.hang) return undefined;
      const err = new Error(refusal.message);
      if (refusal.data !== undefined) err.data = refusal.data;
      return next(err);
    };
    const onConnection = (socket) => this.attach(socket);
    // The main namespace always exists, so the pattern below never sees it.
    this.io.of('/').use(middleware).on('connection', onConnection);
    this.io.of(/^\/.*$/).use(middleware).on('connection', onConnection);
  }

  trackSession(conn) {
    const record = { n: this.sessionCount++, transport: conn.transport.name,
                     upgraded: false, open: true, nsps: [] };
    this.sessions.push(record);
    this.sessionOf.set(conn, record);
    conn.on('upgrade', () => { record.upgraded = true; });
    conn.on('close', (reason) => {
      record.open = false;
      record.reason = reason;
      record.transport = conn.transport ? conn.transport.name : record.transport;
    });
  }

  // Sessions numbered from `since` on (every one when absent), and how many are open now.
  sessionRecord(since) {
    return {
      sessions: this.sessions.filter((s) => since === undefined || s.n >= since),
      open: Object.keys(this.io.engine.clients).length,
      next: this.sessionCount,
    };
  }

  attach(socket) {
    const nsp = socket.nsp.name;
    const record = {
      nsp,
      socketId: socket.id,
      transport: socket.conn.transport.name,
      connected: true,
    };
    this.connections.push(record);
    this.live.set(socket.id, { socket, record });
    const session = this.sessionOf.get(socket.conn);
    if (session) session.nsps.push(nsp);
    this.log(`connect ${nsp} ${socket.id} (${record.transport})`);

    socket.onAny((event, ...args) => {
      const ack = typeof args[args.length - 1] === 'function' ? args.pop() : null;
      this.events.push({
        nsp,
        socketId: socket.id,
        event,
        args,
        transport: socket.conn.transport.name,
        ack: ack !== null,
      });
      if (event === 'echo') socket.emit('echo', args[0]);
      if (event === 'echo-ack' && ack) ack(args[0]);
      const replies = (this.scripts.get(nsp) || new Map()).get(event) || [];
      for (const item of replies) emitArgs(socket, item.event, item);
    });
    socket.on('disconnect', (reason) => {
      record.connected = false;
      record.reason = reason;
      this.live.delete(socket.id);
      this.log(`disconnect ${nsp} ${socket.id}: ${reason}`);
    });
    for (const hook of this.connectionHooks) hook(socket);
  }

  scriptReplies(nsp, event, replies) {
    if (!this.scripts.has(nsp)) this.scripts.set(nsp, new Map());
    this.scripts.get(nsp).set(event, replies);
  }

  // Game modules stay silent on an event that a test has scripted.
  hasScript(nsp, event) {
    const replies = (this.scripts.get(nsp) || new Map()).get(event);
    return Boolean(replies && replies.length > 0);
  }

  refuse(nsp, refusal) {
    if (refusal.allow) this.refusals.delete(nsp);
    else this.refusals.set(nsp, refusal);
  }

  // Sockets selected by namespace and/or socket id (both optional).
  select(nsp, socketId) {
    const out = [];
    for (const { socket } of this.live.values()) {
      if (nsp !== undefined && socket.nsp.name !== nsp) continue;
      if (socketId !== undefined && socket.id !== socketId) continue;
      out.push(socket);
    }
    return out;
  }

  emit({ nsp, event, data, noArg, socketId }) {
    const sockets = this.select(nsp, socketId);
    for (const socket of sockets) emitArgs(socket, event, { data, noArg });
    return sockets.length;
  }

  kick({ nsp, socketId }) {
    const sockets = this.select(nsp, socketId);
    for (const socket of sockets) socket.disconnect(true);
    return sockets.length;
  }

  // Transport close: the client sees "transport close" and reconnects.
  drop({ nsp, socketId }) {
    const conns = new Set(this.select(nsp, socketId).map((s) => s.conn));
    if (nsp === undefined && socketId === undefined) {
      for (const conn of Object.values(this.io.engine.clients)) conns.add(conn);
    }
    for (const conn of conns) conn.close();
    return conns.size;
  }

  clients(nsp) {
    return this.select(nsp, undefined).map((socket) => ({
      nsp: socket.nsp.name,
      socketId: socket.id,
      transport: socket.conn.transport.name,
      connected: socket.connected,
    }));
  }

  eventRecord(nsp, event) {
    return {
      events: this.events.filter((e) => (nsp === undefined || e.nsp === nsp) &&
                                        (event === undefined || e.event === event)),
      connections: this.connections.filter((c) => nsp === undefined || c.nsp === nsp),
    };
  }
}

module.exports = { SocketSide };
