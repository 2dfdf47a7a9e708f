'use strict';

// Figures shared by the node halves of bench/socketio-rtt, computed as socketio_rtt_bench does.

function sorted(v) {
  return [...v].sort((a, b) => a - b);
}

function median(v) {
  const s = sorted(v);
  const n = s.length;
  return n % 2 ? s[(n - 1) / 2] : (s[n / 2 - 1] + s[n / 2]) / 2;
}

// The smallest sample that at least 99 % of the samples do not exceed.
function p99(v) {
  const s = sorted(v);
  return s[Math.ceil(s.length * 0.99) - 1];
}

function micros(start) {
  return Number(process.hrtime.bigint() - start) / 1000;
}

function sleep(ms) {
  return new Promise((resolve) => setTimeout(resolve, ms));
}

module.exports = { median, p99, micros, sleep };
