'use strict';

// Starts the test server as a child process and reads the addresses it
// prints, plus small bounded waits. Used by the server's own tests.

const { spawn } = require('child_process');
const path = require('path');
const readline = require('readline');

const kServer = path.join(__dirname, '..', 'server.js');

function startServer(args = [], { timeoutMs = 5000 } = {}) {
  const proc = spawn(process.execPath, [kServer, '--port', '0', '--control-port', '0', ...args],
                     { stdio: ['ignore', 'pipe', 'pipe'] });
  const stderr = [];
  proc.stderr.on('data', (c) => stderr.push(c));
  return new Promise((resolve, reject) => {
    const urls = {};
    const timer = setTimeout(() => {
      proc.kill();
      reject(new Error(`server did not start: ${Buffer.concat(stderr)}`));
    }, timeoutMs);
    proc.on('exit', (code) => {
      clearTimeout(timer);
      reject(new Error(`server exited with ${code}: ${Buffer.concat(stderr)}`));
    });
    readline.createInterface({ input: proc.stdout }).on('line', (line) => {
      const m = /^(\w+) (\S+)$/.exec(line);
      if (!m) return;
      urls[m[1]] = m[2];
      if (m[1] !== 'control') return;
      clearTimeout(timer);
      proc.removeAllListeners('exit');
      resolve(new ServerProcess(proc, urls));
    });
  });
}

class ServerProcess {
  constructor(proc, urls) {
    this.proc = proc;
    this.urls = urls;
  }

  async control(method, route, body) {
    const res = await fetch(this.urls.control + route, {
      method,
      headers: body === undefined ? {} : { 'Content-Type': 'application/json' },
      body: body === undefined ? undefined : JSON.stringify(body),
      signal: AbortSignal.timeout(5000),
    });
    const value = await res.json();
    if (!res.ok) throw new Error(`control ${route}: ${res.status} ${JSON.stringify(value)}`);
    return value;
  }

  post(route, body = {}) {
    return this.control('POST', route, body);
  }

  get(route) {
    return this.control('GET', route);
  }

  stop() {
    return new Promise((resolve) => {
      if (this.proc.exitCode !== null) return resolve();
      this.proc.once('exit', () => resolve());
      this.proc.kill('SIGTERM');
    });
  }
}

// Resolves with the arguments of the next `event`, or rejects after ms.
function waitFor(emitter, event, ms = 3000) {
  return new Promise((resolve, reject) => {
    const timer = setTimeout(() => {
      emitter.off(event, handler);
      reject(new Error(`no "${event}" within ${ms} ms`));
    }, ms);
    function handler(...args) {
      clearTimeout(timer);
      resolve(args);
    }
    emitter.once(event, handler);
  });
}

// Polls check() until it returns a truthy value, or rejects after ms.
async function until(check, ms = 3000, what = 'condition') {
  const end = Date.now() + ms;
  for (;;) {
    const value = await check();
    if (value) return value;
    if (Date.now() > end) throw new Error(`${what} not met within ${ms} ms`);
    await new Promise((r) => setTimeout(r, 20));
  }
}

module.exports = { startServer, waitFor, until };
