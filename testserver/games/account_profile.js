'use strict';

// The lobby's profile refresh for the players of demo_session.js (with three avatars and three
// banners), the avatar by name and the uploaded profile picture, and the pictures themselves:
// avatars under /data/post/, banners under /uploads/banner/, uploads under /data/post/ by the
// name the refresh then hands out. The four account forms are answered by home_page.js, which
// hands the two picture kinds of "api/user/update_profile" to pictureUpdate() here.

const zlib = require('zlib');
const { findPlayer } = require('./demo_session');

const kAvatars = ['a1.png', 'a2.png', 'a3.png'];
const kBanners = ['b1.png', 'b2.png', 'b3.png'];
const kColours = {
  'a1.png': [220, 60, 60], 'a2.png': [60, 180, 60], 'a3.png': [60, 60, 220],
  'b1.png': [250, 200, 0], 'b2.png': [0, 200, 200], 'b3.png': [200, 0, 200],
};

const kCrcTable = (() => {
  const table = new Uint32Array(256);
  for (let n = 0; n < 256; n++) {
    let c = n;
    for (let k = 0; k < 8; k++) c = c & 1 ? 0xedb88320 ^ (c >>> 1) : c >>> 1;
    table[n] = c >>> 0;
  }
  return table;
})();

function crc32(bytes) {
  let c = 0xffffffff;
  for (const b of bytes) c = kCrcTable[(c ^ b) & 0xff] ^ (c >>> 8);
  return (c ^ 0xffffffff) >>> 0;
}

function chunk(type, data) {
  const length = Buffer.alloc(4);
  length.writeUInt32BE(data.length);
  const body = Buffer.concat([Buffer.from(type, 'ascii'), data]);
  const crc = Buffer.alloc(4);
  crc.writeUInt32BE(crc32(body));
  return Buffer.concat([length, body, crc]);
}

// A small one-colour RGB PNG.
function png(width, height, [r, g, b]) {
  const header = Buffer.alloc(13);
  header.writeUInt32BE(width, 0);
  header.writeUInt32BE(height, 4);
  header[8] = 8;  // bit depth
  header[9] = 2;  // RGB
  const rows = Buffer.alloc((width * 3 + 1) * height);
  for (let y = 0; y < height; y++) {
    const at = y * (width * 3 + 1);
    for (let x = 0; x < width; x++) rows.set([r, g, b], at + 1 + x * 3);
  }
  return Buffer.concat([
    Buffer.from([0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a]),
    chunk('IHDR', header), chunk('IDAT', zlib.deflateSync(rows)), chunk('IEND', Buffer.alloc(0)),
  ]);
}

// True when `text` is Base64 of a PNG (standard alphabet, padded).
function isPngBase64(text) {
  if (!text || !/^[A-Za-z0-9+/]+={0,2}$/.test(text) || text.length % 4 !== 0) return false;
  const bytes = Buffer.from(text, 'base64');
  return bytes.length > 8 && bytes.subarray(0, 8).equals(
    Buffer.from([0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a]));
}

function field(request, name) {
  const hit = request.fields.find(([key]) => key === name);
  return hit ? hit[1] : undefined;
}

function json(body) {
  return { status: 200, body };
}

const kSessionGone = json({ code: 411, message: 'Session expired, please log in again' });

// What this module keeps until the next reset: per player the profile picture's name, and the
// uploaded pictures by name. Set by register().
let state = null;
let serveUpload = () => {};

// The reply to an avatar by name or an uploaded picture for player `p`; undefined when the
// request is neither (the profile details form).
function pictureUpdate(p, request) {
  if (!state) return undefined;
  const avatar = field(request, 'avatar');
  const picture = field(request, 'profile_pic');
  if (avatar !== undefined) {
    if (!kAvatars.includes(avatar)) return json({ code: 406, message: 'Unknown avatar' });
    state.pictures.set(p.user_id, avatar);
    return json({ code: 200, message: 'Avatar updated' });
  }
  if (picture !== undefined) {
    if (!isPngBase64(picture)) return json({ code: 406, message: 'Picture is not a PNG' });
    const name = `upload-${state.nextUpload++}.png`;
    state.uploads.set(name, Buffer.from(picture, 'base64'));
    serveUpload(name);
    state.pictures.set(p.user_id, name);
    return json({ code: 200, message: 'Picture updated' });
  }
  return undefined;
}

function register(ctx) {
  const reset = () => { state = { pictures: new Map(), uploads: new Map(), nextUpload: 1 }; };
  reset();
  ctx.onReset(reset);
  const on = (path, handler) => ctx.replies.addHandler(path, handler);
  const served = (bytes) => ({ bodyBase64: bytes.toString('base64'), contentType: 'image/png' });

  for (const name of kAvatars) {
    const bytes = png(4, 4, kColours[name]);
    on(`/data/post/${name}`, () => served(bytes));
  }
  for (const name of kBanners) {
    const bytes = png(8, 3, kColours[name]);
    on(`/uploads/banner/${name}`, () => served(bytes));
  }
  // An upload answers under its name while it is kept (a reset forgets it).
  serveUpload = (name) => on(`/data/post/${name}`, () => {
    const bytes = state.uploads.get(name);
    return bytes ? served(bytes) : undefined;
  });

  // The lobby's profile refresh (the path keeps its double slash).
  on('/api//User/profile', (request) => {
    const p = findPlayer(field(request, 'id'), field(request, 'token'));
    if (!p) return kSessionGone;
    return json({
      message: 'Profile',
      user_data: [{
        id: p.user_id, name: p.name, mobile: p.mobile, profile_pic: state.pictures.get(p.user_id) || '',
        wallet: p.wallet, winning_wallet: '0', bonus_wallet: '0', unutilized_wallet: '0',
        fcm: '', app_version: '1', adhar_card: '', bank_detail: '', upi: '',
      }],
      user_kyc: [],
      user_bank_details: [],
      avatar: kAvatars,
      setting: { min_redeem: '100', app_version: '1', symbol: '₹' },
      app_banner: kBanners.map((banner, i) => ({
        id: String(i + 1), banner, createdDate: '2026-01-01 10:00:00', updatedDate: null,
        isDeleted: '0',
      })),
      code: 200,
    });
  });
}

module.exports = { register, pictureUpdate, png, isPngBase64, AVATARS: kAvatars, BANNERS: kBanners };
