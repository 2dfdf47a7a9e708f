'use strict';

const http = require('http');

class BadRequest extends Error {}

// JSON over plain HTTP on its own port, so it keeps answering while the main
// listeners are down or the relay is silent.

function readJson(req) {
  return new Promise((resolve, reject) => {
    const chunks = [];
    req.on('data', (c) => chunks.push(c));
    req.on('error', reject);
    req.on('end', () => {
      const text = Buffer.concat(chunks).toString('utf8').trim();
      if (text === '') return resolve({});
      try {
        const value = JSON.parse(text);
        if (value === null || typeof value !== 'object' || Array.isArray(value)) {
          return reject(new BadRequest('body must be a JSON object'));
        }
        return resolve(value);
      } catch (err) {
        return reject(new BadRequest(`bad JSON: ${err.message}`));
      }
    });
  });
}

function send(res, status, value) {
  const body = Buffer.from(JSON.stringify(value), 'utf8');
  res.writeHead(status, { 'Content-Type': 'application/json; charset=utf-8',
                          'Content-Length': body.length });
  res.end(body);
}

function need(body, name, type) {
  const value = body[name];
  if (typeof value !== type) throw new BadRequest(`"${name}" must be a ${type}`);
  return value;
}

function optional(body, name, type) {
  const value = body[name];
  if (value !== undefined && value !== null && typeof value !== type) {
    throw new BadRequest(`"${name}" must be a ${type}`);
  }
  return value === null ? undefined : value;
}

function optionalMs(body, name) {
  const value = optional(body, name, 'number');
  if (value !== undefined && !(Number.isFinite(value) && value >= 0)) {
    throw new BadRequest(`"${name}" must be a number >= 0`);
  }
  return value;
}

// ctx: {replies, requests, sockets, listeners, relay, config, reset, extra}
// extra: {get: {route: fn(query)}, post: {route: fn(body)}} added by game modules.
function createControl(ctx) {
  const get = {
    '/requests': (q) => ({
      requests: ctx.requests.filter((r) => !q.has('path') || r.path === q.get('path')),
    }),
    '/events': (q) => ctx.sockets.eventRecord(q.get('nsp') ?? undefined,
                                              q.get('event') ?? undefined),
    '/clients': (q) => ({ clients: ctx.sockets.clients(q.get('nsp') ?? undefined) }),
    '/sessions': (q) => {
      const since = q.has('since') ? Number(q.get('since')) : undefined;
      if (since !== undefined && !(Number.isInteger(since) && since >= 0)) {
        throw new BadRequest('"since" must be an integer >= 0');
      }
      return ctx.sockets.sessionRecord(since);
    },
    '/status': () => ({ listening: ctx.listeners.listening, silent: ctx.relay.silent,
                        config: ctx.config.current() }),
  };

  const post = {
    '/reset': async () => {
      await ctx.reset();
      return { ok: true };
    },
    '/reply': (b) => {
      const path = need(b, 'path', 'string');
      const times = optional(b, 'times', 'number');
      if (times !== undefined && !(Number.isInteger(times) && times > 0)) {
        throw new BadRequest('"times" must be an integer > 0');
      }
      const reply = {
        path,
        status: optional(b, 'status', 'number'),
        body: b.body,
        contentType: optional(b, 'contentType', 'string'),
        bodyBase64: optional(b, 'bodyBase64', 'string'),
        delayMs: optionalMs(b, 'delayMs'),
        times,
      };
      ctx.replies.script(reply);
      return { ok: true };
    },
    '/socket-reply': (b) => {
      const nsp = need(b, 'nsp', 'string');
      const event = need(b, 'event', 'string');
      if (!Array.isArray(b.replies)) throw new BadRequest('"replies" must be an array');
      for (const r of b.replies) {
        if (!r || typeof r.event !== 'string') throw new BadRequest('each reply needs an "event"');
      }
      ctx.sockets.scriptReplies(nsp, event, b.replies);
      return { ok: true };
    },
    '/emit': (b) => {
      const event = need(b, 'event', 'string');
      const sent = ctx.sockets.emit({
        nsp: optional(b, 'nsp', 'string'),
        socketId: optional(b, 'socketId', 'string'),
        event,
        data: b.data,
        noArg: b.noArg === true,
      });
      return { sent };
    },
    '/refuse': (b) => {
      const nsp = need(b, 'nsp', 'string');
      const allow = b.allow === true;
      const hang = b.hang === true;
      const message = allow || hang ? optional(b, 'message', 'string')
                                    : need(b, 'message', 'string');
      ctx.sockets.refuse(nsp, { message, data: b.data, hang, allow });
      return { ok: true };
    },
    '/kick': (b) => ({
      kicked: ctx.sockets.kick({ nsp: optional(b, 'nsp', 'string'),
                                 socketId: optional(b, 'socketId', 'string') }),
    }),
    '/drop': (b) => ({
      dropped: ctx.sockets.drop({ nsp: optional(b, 'nsp', 'string'),
                                  socketId: optional(b, 'socketId', 'string') }),
    }),
    '/config': (b) => {
      ctx.config.set({
        pingInterval: optionalMs(b, 'pingInterval'),
        pingTimeout: optionalMs(b, 'pingTimeout'),
        connectTimeout: optionalMs(b, 'connectTimeout'),
      });
      return { ok: true, config: ctx.config.current() };
    },
    '/silence': (b) => {
      ctx.relay.setSilent(need(b, 'on', 'boolean'));
      return { ok: true, silent: ctx.relay.silent };
    },
    '/restart': async (b) => {
      await ctx.listeners.restart(optionalMs(b, 'downMs') ?? 0);
      return { ok: true };
    },
    '/stop': async () => {
      await ctx.listeners.stop();
      return { ok: true };
    },
    '/start': async () => {
      await ctx.listeners.start();
      return { ok: true };
    },
  };

  const extra = ctx.extra || { get: {}, post: {} };
  return http.createServer(async (req, res) => {
    const url = new URL(req.url, 'http://control');
    try {
      let result;
      if (req.method === 'GET' && get[url.pathname]) {
        result = await get[url.pathname](url.searchParams);
      } else if (req.method === 'POST' && post[url.pathname]) {
        result = await post[url.pathname](await readJson(req));
      } else if (req.method === 'GET' && extra.get[url.pathname]) {
        result = await extra.get[url.pathname](url.searchParams);
      } else if (req.method === 'POST' && extra.post[url.pathname]) {
        result = await extra.post[url.pathname](await readJson(req));
      } else {
        return send(res, 404, { error: `no control ${req.method} ${url.pathname}` });
      }
      return send(res, 200, result);
    } catch (err) {
      const status = err instanceof BadRequest ? 400 : 500;
      ctx.log(`control ${req.method} ${url.pathname} failed: ${err.message}`);
      return send(res, status, { error: err.message });
    }
  });
}

module.exports = { createControl, BadRequest, need, optional, optionalMs };
