'use strict';

const express = require('express');
const { parseForm } = require('./form');

// The reply table: per raw path, a queue of replies limited by `times`
// (used first, in the order they were scripted) and one standing reply.
// Game modules may add handlers that answer a path when nothing is scripted
// for it, so scripted replies always win in a test.
class ReplyTable {
  constructor() {
    this.scripts = new Map();
    this.handlers = new Map();
  }

  reset() {
    this.scripts.clear();
  }

  script(reply) {
    let entry = this.scripts.get(reply.path);
    if (!entry) {
      entry = { limited: [], standing: null };
      this.scripts.set(reply.path, entry);
    }
    if (reply.times === undefined || reply.times === null) {
      entry.standing = reply;
    } else {
      entry.limited.push({ ...reply, left: reply.times });
    }
  }

  // handler(request) returns a reply object or undefined to decline.
  addHandler(path, handler) {
    this.handlers.set(path, handler);
  }

  take(request) {
    const entry = this.scripts.get(request.path);
    if (entry) {
      while (entry.limited.length > 0 && entry.limited[0].left <= 0) entry.limited.shift();
      if (entry.limited.length > 0) {
        const reply = entry.limited[0];
        reply.left -= 1;
        if (reply.left <= 0) entry.limited.shift();
        return reply;
      }
      if (entry.standing) return entry.standing;
    }
    const handler = this.handlers.get(request.path);
    if (handler) {
      const reply = handler(request);
      if (reply) return reply;
    }
    return null;
  }
}

const kNotScripted = { status: 404, body: { code: 404, message: 'not scripted' } };

function rawPath(url) {
  const q = url.indexOf('?');
  return q < 0 ? url : url.slice(0, q);
}

function rawQuery(url) {
  const q = url.indexOf('?');
  return q < 0 ? '' : url.slice(q + 1);
}

function isForm(headers) {
  const type = (headers['content-type'] || '').toLowerCase();
  return type.split(';')[0].trim() === 'application/x-www-form-urlencoded';
}

function sendReply(res, reply) {
  const status = reply.status === undefined ? 200 : reply.status;
  let payload;
  let type;
  if (reply.bodyBase64 !== undefined) {
    payload = Buffer.from(reply.bodyBase64, 'base64');
    type = 'application/octet-stream';
  } else if (reply.body === undefined) {
    payload = Buffer.alloc(0);
    type = null;
  } else if (typeof reply.body === 'string') {
    payload = Buffer.from(reply.body, 'utf8');
    type = 'text/plain; charset=utf-8';
  } else {
    payload = Buffer.from(JSON.stringify(reply.body), 'utf8');
    type = 'application/json; charset=utf-8';
  }
  if (reply.contentType) type = reply.contentType;
  const headers = { 'Content-Length': payload.length };
  if (type) headers['Content-Type'] = type;
  res.writeHead(status, headers);
  res.end(payload);
}

// Express is only the front door: a single catch-all reads the raw request
// target itself, because routing would decode and match paths loosely and
// the tests must see "/api/Plan" and "//" exactly as the client sent them.
function createApp({ replies, requests, log }) {
  const app = express();
  app.disable('x-powered-by');
  app.disable('etag');
  app.use((req, res) => {
    const chunks = [];
    req.on('data', (c) => chunks.push(c));
    req.on('error', () => {});
    req.on('end', () => {
      const rawBody = Buffer.concat(chunks).toString('utf8');
      const url = req.originalUrl;
      const record = {
        method: req.method,
        path: rawPath(url),
        query: rawQuery(url),
        headers: { ...req.headers },
        fields: isForm(req.headers) ? parseForm(rawBody) : [],
        rawBody,
      };
      requests.push(record);
      const reply = replies.take(record) || kNotScripted;
      log(`rest ${record.method} ${record.path} -> ${reply.status === undefined ? 200 : reply.status}`);
      const send = () => {
        if (!res.destroyed) sendReply(res, reply);
      };
      if (reply.delayMs > 0) setTimeout(send, reply.delayMs);
      else send();
    });
  });
  return app;
}

module.exports = { ReplyTable, createApp, rawPath };
