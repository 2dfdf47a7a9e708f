'use strict';

const fs = require('fs');
const path = require('path');

// Game behaviour lives in modules beside this file. Each exports
// register(ctx) and may use:
//   ctx.replies.addHandler(path, (request) => reply | undefined)
//       answers REST paths that no test has scripted;
//   ctx.sockets.onConnection((socket) => ...)
//       adds handlers on every new socket (check socket.nsp.name);
//   ctx.onReset(() => ...)
//       clears the module's state on POST /reset;
//   ctx.addControl('GET' | 'POST', route, (query | body) => reply)
//       adds a route to the control port (throw control's BadRequest for a 400);
//   ctx.io, ctx.listeners (the main and tls listeners: restart, stop, start),
//   ctx.log.
function registerGames(ctx) {
  const names = fs.readdirSync(__dirname)
    .filter((f) => f.endsWith('.js') && f !== 'index.js')
    .sort();
  for (const name of names) {
    require(path.join(__dirname, name)).register(ctx);
    ctx.log(`game module ${name} registered`);
  }
}

module.exports = { registerGames };
