'use strict';

// The demo player's account: the lobby's profile refresh with avatars and banners, the
// profile, bank, KYC and password forms, the avatar chosen by name and the uploaded pictures,
// and the pictures themselves (avatars under /data/post/, banners under /uploads/banner/,
// uploads under /data/post/ by the name the refresh then hands out). What the forms send is
// kept until the next reset, so a refresh shows it. A changed password holds for the next
// change only: the login keeps the demo password.

const zlib = require('zlib');
const { DEMO_PLAYER } = require('./demo_session');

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

class Account {
  constructor() { this.reset(); }

  reset() {
    this.name = DEMO_PLAYER.name;
    this.mobile = DEMO_PLAYER.mobile;
    this.password = DEMO_PLAYER.password;
    this.profile_pic = '';
    this.adhar_card = '';
    this.bank_detail = '';
    this.upi = '';
    this.bank = null;  // {ifsc_code, acc_holder_name, bank_name, acc_no, passbook_img}
    this.kyc = null;   // {aadhar_no, aadhar_img, pan_no, pan_img}
    this.uploads = new Map();  // picture name -> PNG bytes
    this.nextUpload = 1;
  }

  keepPicture(base64) {
    const name = `upload-${this.nextUpload++}.png`;
    this.uploads.set(name, Buffer.from(base64, 'base64'));
    return name;
  }
}

function register(ctx) {
  const account = new Account();
  ctx.onReset(() => account.reset());
  const on = (path, handler) => ctx.replies.addHandler(path, handler);
  const demo = (id, token) => id === DEMO_PLAYER.user_id && token === DEMO_PLAYER.token;
  const signedIn = (request) => demo(field(request, 'user_id'), field(request, 'token'));

  for (const name of kAvatars) {
    const bytes = png(4, 4, kColours[name]);
    on(`/data/post/${name}`, () => ({ bodyBase64: bytes.toString('base64'), contentType: 'image/png' }));
  }
  for (const name of kBanners) {
    const bytes = png(8, 3, kColours[name]);
    on(`/uploads/banner/${name}`, () => ({ bodyBase64: bytes.toString('base64'), contentType: 'image/png' }));
  }
  const servePicture = (name) => on(`/data/post/${name}`, () => {
    const bytes = account.uploads.get(name);
    return bytes ? { bodyBase64: bytes.toString('base64'), contentType: 'image/png' } : undefined;
  });

  // The lobby's profile refresh (the path keeps its double slash).
  on('/api//User/profile', (request) => {
    if (!demo(field(request, 'id'), field(request, 'token'))) return kSessionGone;
    const a = account;
    return json({
      message: 'Profile',
      user_data: [{
        id: DEMO_PLAYER.user_id, name: a.name, mobile: a.mobile, profile_pic: a.profile_pic,
        wallet: DEMO_PLAYER.wallet, winning_wallet: '0', bonus_wallet: '0', unutilized_wallet: '0',
        fcm: '', app_version: '1', adhar_card: a.adhar_card, bank_detail: a.bank_detail, upi: a.upi,
      }],
      user_kyc: a.kyc ? [{ ...a.kyc }] : [],
      user_bank_details: a.bank ? [{ ...a.bank }] : [],
      avatar: kAvatars,
      setting: { min_redeem: '100', app_version: '1', symbol: '₹' },
      app_banner: kBanners.map((banner, i) => ({
        id: String(i + 1), banner, createdDate: '2026-01-01 10:00:00', updatedDate: null,
        isDeleted: '0',
      })),
      code: 200,
    });
  });

  // The profile details, an avatar by name, or an uploaded profile picture.
  on('/api/user/update_profile', (request) => {
    if (!signedIn(request)) return kSessionGone;
    const avatar = field(request, 'avatar');
    const picture = field(request, 'profile_pic');
    if (avatar !== undefined) {
      if (!kAvatars.includes(avatar)) return json({ code: 406, message: 'Unknown avatar' });
      account.profile_pic = avatar;
      return json({ code: 200, message: 'Avatar updated' });
    }
    if (picture !== undefined) {
      if (!isPngBase64(picture)) return json({ code: 406, message: 'Picture is not a PNG' });
      account.profile_pic = account.keepPicture(picture);
      servePicture(account.profile_pic);
      return json({ code: 200, message: 'Picture updated' });
    }
    const name = field(request, 'name') || '';
    const adhar = field(request, 'adhar_card') || '';
    if (!name || !adhar || !field(request, 'bank_detail') || !field(request, 'upi')) {
      return json({ code: 406, message: 'Please fill the complete details' });
    }
    account.name = name;
    account.adhar_card = adhar;
    account.bank_detail = field(request, 'bank_detail');
    account.upi = field(request, 'upi');
    if (field(request, 'mobile')) account.mobile = field(request, 'mobile');
    return json({ code: 200, message: 'Profile updated' });
  });

  on('/api/user/update_bank_details', (request) => {
    if (!signedIn(request)) return kSessionGone;
    const bank = {};
    for (const key of ['ifsc_code', 'acc_holder_name', 'bank_name', 'acc_no']) {
      bank[key] = field(request, key) || '';
      if (!bank[key]) return json({ code: 406, message: 'Please fill the complete details' });
    }
    if (!isPngBase64(field(request, 'passbook_img'))) {
      return json({ code: 406, message: 'Passbook picture is not a PNG' });
    }
    account.bank = bank;
    return json({ code: 200, message: 'Bank details updated' });
  });

  on('/api/user/update_kyc', (request) => {
    if (!signedIn(request)) return kSessionGone;
    const aadhaar = field(request, 'aadhar_no') || '';
    const pan = field(request, 'pan_no') || '';
    if (!aadhaar || !pan) return json({ code: 406, message: 'Please fill the complete details' });
    if (!isPngBase64(field(request, 'aadhar_img')) || !isPngBase64(field(request, 'pan_img'))) {
      return json({ code: 406, message: 'Document pictures must be PNG' });
    }
    account.kyc = { aadhar_no: aadhaar, pan_no: pan };
    return json({ code: 200, message: 'KYC updated' });
  });

  on('/api/user/change_password', (request) => {
    if (!signedIn(request)) return kSessionGone;
    if (field(request, 'old_password') !== account.password) {
      return json({ code: 406, message: 'Old password does not match' });
    }
    const next = field(request, 'new_password') || '';
    if (next.length < 5) return json({ code: 406, message: 'Password too short' });
    account.password = next;
    return json({ code: 200, message: 'Password changed' });
  });
}

module.exports = { register, png, isPngBase64, AVATARS: kAvatars, BANNERS: kBanners };
