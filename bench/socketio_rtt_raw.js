'use strict';

// The floor for bench/socketio-rtt: the same small text message echoed over a plain WebSocket
// (testserver's /raw-echo, `ws` client), one at a time, after the same warm-up. Alone:
//   NODE_PATH=testserver/node_modules node bench/socketio_rtt_raw.js URL [round_trips]
// Output: one "name value" line per figure, in microseconds.

const { WebSocket } = require('ws');
const { median, p99, micros } = require('./socketio_rtt_stats');

const kWarmUp = 200;

async function main() {
  const count = Number(process.argv[3] || 2000);
  const ws = new WebSocket(process.argv[2].replace(/^http/, 'ws') + '/raw-echo',
                           { perMessageDeflate: false });
  await new Promise((resolve, reject) => {
    ws.once('open', resolve);
    ws.once('error', reject);
  });
  const samples = [];
  for (let i = 0; i < kWarmUp + count; i++) {
    // What an "echo" emit on /table looks like on the wire.
    const text = `42/table,["echo",${JSON.stringify({ user_id: '7', token: 't0k3n', n: i })}]`;
    const start = process.hrtime.bigint();
    const back = new Promise((resolve) => ws.once('message', resolve));
    ws.send(text);
    await back;
    if (i >= kWarmUp) samples.push(micros(start));
  }
  ws.close();
  console.log(`rtt_median_us ${median(samples).toFixed(1)}`);
  console.log(`rtt_p99_us ${p99(samples).toFixed(1)}`);
}

main().then(() => process.exit(0), (err) => {
  console.error(`socketio_rtt_raw: ${err.message}`);
  process.exit(1);
});
