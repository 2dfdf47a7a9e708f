'use strict';

const net = require('net');

// A loopback TCP relay in front of the main port. While silenced it stops
// reading on both sides: bytes, and even a close, wait in the kernel buffers,
// so each end sees a link that has gone dead rather than one that failed.
// Client ping time-outs fire for real; once forwarding resumes, whatever was
// held is delivered and closes propagate.

class Relay {
  constructor({ targetPort, log }) {
    this.targetPort = targetPort;
    this.log = log;
    this.silent = false;
    this.pairs = new Set();
    this.server = net.createServer((client) => this.accept(client));
  }

  listen(port) {
    return new Promise((resolve, reject) => {
      this.server.once('error', reject);
      this.server.listen(port, '127.0.0.1', () => {
        this.server.off('error', reject);
        resolve(this.server.address().port);
      });
    });
  }

  accept(client) {
    const upstream = net.connect(this.targetPort, '127.0.0.1');
    const pair = { client, upstream };
    this.pairs.add(pair);
    const forward = (from, to) => {
      from.on('data', (chunk) => {
        if (!to.write(chunk)) {
          from.pause();
          to.once('drain', () => {
            if (!this.silent) from.resume();
          });
        }
      });
      from.on('end', () => to.end());
    };
    forward(client, upstream);
    forward(upstream, client);
    const teardown = () => {
      this.pairs.delete(pair);
      client.destroy();
      upstream.destroy();
    };
    client.on('error', teardown);
    upstream.on('error', teardown);
    client.on('close', teardown);
    upstream.on('close', teardown);
    if (this.silent) {
      client.pause();
      upstream.pause();
    }
  }

  setSilent(on) {
    if (on === this.silent) return;
    this.silent = on;
    for (const { client, upstream } of this.pairs) {
      if (on) {
        client.pause();
        upstream.pause();
      } else {
        client.resume();
        upstream.resume();
      }
    }
    this.log(`relay ${on ? 'silent' : 'forwarding'}`);
  }
}

module.exports = { Relay };
