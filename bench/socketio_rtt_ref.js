'use strict';

// The reference client (socket.io-client from testserver/node_modules) on the same measurements
// as socketio_rtt_bench: connect (handshake, upgrade, namespace) and the "echo" round trip on
// the WebSocket, one at a time. Run by bench/socketio-rtt with NODE_PATH set; alone:
//   NODE_PATH=testserver/node_modules node bench/socketio_rtt_ref.js URL [connects] [round_trips]
// Output: one "name value" line per figure, in microseconds.

const { io } = require('socket.io-client');
const { median, p99, micros, sleep } = require('./socketio_rtt_stats');

const kNamespace = '/table';
const kWarmUp = 200;

// Resolves once the namespace is joined and the engine is on the WebSocket.
function connected(socket) {
  return new Promise((resolve, reject) => {
    let joined = false;
    const check = () => {
      if (joined && socket.io.engine && socket.io.engine.transport.name === 'websocket') resolve();
    };
    socket.once('connect', () => {
      joined = true;
      check();
      if (socket.io.engine.transport.name !== 'websocket') socket.io.engine.once('upgrade', check);
    });
    socket.once('connect_error', reject);
  });
}

function open() {
  return io(process.argv[2] + kNamespace, {
    forceNew: true, autoConnect: false, reconnection: false,
  });
}

async function connectOnce() {
  const socket = open();
  const start = process.hrtime.bigint();
  const done = connected(socket);
  socket.connect();
  await done;
  const took = micros(start);
  socket.disconnect();
  return took;
}

async function roundTrips(count) {
  const socket = open();
  const done = connected(socket);
  socket.connect();
  await done;
  const samples = [];
  for (let i = 0; i < kWarmUp + count; i++) {
    const record = { user_id: '7', token: 't0k3n', n: i };
    const start = process.hrtime.bigint();
    const back = new Promise((resolve) => socket.once('echo', resolve));
    socket.emit('echo', record);
    await back;
    if (i >= kWarmUp) samples.push(micros(start));
  }
  socket.disconnect();
  return samples;
}

async function main() {
  const connects = Number(process.argv[3] || 20);
  const count = Number(process.argv[4] || 2000);
  const times = [];
  for (let i = 0; i < connects + 1; i++) {
    const took = await connectOnce();
    await sleep(20);
    if (i > 0) times.push(took);  // the first one warms up
  }
  const rtt = await roundTrips(count);
  await sleep(20);
  console.log(`connect_median_us ${median(times).toFixed(1)}`);
  console.log(`rtt_median_us ${median(rtt).toFixed(1)}`);
  console.log(`rtt_p99_us ${p99(rtt).toFixed(1)}`);
}

main().then(() => process.exit(0), (err) => {
  console.error(`socketio_rtt_ref: ${err.message}`);
  process.exit(1);
});
