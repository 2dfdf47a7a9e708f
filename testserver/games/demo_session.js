'use strict';

// Start-up, login, sign-up and settings replies for one demo player, so that the client
// signs in against this server without any scripting: the state check, the login, the
// automatic login (the profile request with the stored id and token), the one-time code and
// the sign-up, the forgotten password and the server settings. Players who sign up are kept
// until the next reset; the demo player is always there.
//
// DEMO_PLAYER is exported so that other modules (the game tables) accept the same identity.

const { addSource } = require('./players');

const DEMO_PLAYER = Object.freeze({
  user_id: '1001',
  token: 'demo-user-token-1001',
  mobile: '9000000001',
  password: 'demo12345',
  name: 'Demo Player',
  wallet: '1500.00',
});

// Every code this server sends for a sign-up is this one.
const DEMO_OTP = '1234';

const kSetting = {
  min_redeem: '100', referral_amount: '50', contact_us: '<p>Write to the support desk.</p>',
  terms: '<p>Play fair.</p>', privacy_policy: '<p>Your data stays here.</p>',
  help_support: '<p>Ask us anything.</p>', app_version: '1', share_text: 'Play rummy with me',
  referral_link: 'http://127.0.0.1/ref', referral_id: '',
};

function field(request, name) {
  const hit = request.fields.find(([key]) => key === name);
  return hit ? hit[1] : '';
}

function json(body) {
  return { status: 200, body };
}

class Players {
  constructor() { this.reset(); }

  reset() {
    this.byMobile = new Map([[DEMO_PLAYER.mobile, { ...DEMO_PLAYER }]]);
    this.codes = new Map();
    this.nextId = 2001;
    this.nextOtpId = 1;
  }

  byIdentity(userId, token) {
    if (!userId || !token) return null;
    for (const p of this.byMobile.values()) if (p.user_id === userId && p.token === token) return p;
    return null;
  }
}

function row(p) {
  return {
    id: p.user_id, name: p.name, mobile: p.mobile, profile_pic: '', referral_code: `REF${p.user_id}`,
    wallet: p.wallet, unutilized_wallet: '0', winning_wallet: '0', bonus_wallet: '0', fcm: '',
    token: p.token, status: '1', app_version: '1', upi: '',
  };
}

function signedIn(p, message) {
  return json({
    message, user_data: [row(p)], user_kyc: [], user_bank_details: [], avatar: [],
    setting: kSetting, notification_image: '', code: 200,
  });
}

const kSessionGone = json({ code: 411, message: 'Session expired, please log in again' });

// The players of the running server, for the other modules of this area.
let current = null;

// The player with this id and token, or null.
function findPlayer(userId, token) {
  return current ? current.byIdentity(userId, token) : null;
}

function register(ctx) {
  const players = new Players();
  current = players;
  ctx.onReset(() => players.reset());
  // The game tables seat the same players.
  addSource((id, token) => {
    const p = players.byIdentity(id, token);
    return p && { user_id: p.user_id, token: p.token, name: p.name, mobile: p.mobile,
                  wallet: p.wallet };
  });
  const on = (path, handler) => ctx.replies.addHandler(path, handler);

  on('/api/User/profile', (request) => {
    const id = field(request, 'id');
    const token = field(request, 'token');
    // The state check asks with no identity: the app may run.
    if (!id && !token) {
      return json({ message: 'ok', user_data: [], user_kyc: [], user_bank_details: [],
                    avatar: [], setting: kSetting, notification_image: '', code: 200 });
    }
    const p = players.byIdentity(id, token);
    return p ? signedIn(p, 'Profile') : kSessionGone;
  });

  on('/api/User/login', (request) => {
    const p = players.byMobile.get(field(request, 'mobile'));
    if (!p || p.password !== field(request, 'password')) {
      return json({ code: 406, message: 'Invalid mobile number or password' });
    }
    return signedIn(p, 'Login successful');
  });

  on('/api/User/send_otp', (request) => {
    const mobile = field(request, 'mobile');
    const otpId = players.nextOtpId++;
    if (players.byMobile.has(mobile)) {
      return json({ message: 'Mobile already registered', otp_id: otpId, code: 406 });
    }
    players.codes.set(String(otpId), { mobile, otp: DEMO_OTP });
    return json({ message: 'OTP sent', otp_id: otpId, code: 200 });
  });

  on('/api/User/register', (request) => {
    const mobile = field(request, 'mobile');
    const pending = players.codes.get(field(request, 'otp_id'));
    if (!pending || pending.mobile !== mobile || pending.otp !== field(request, 'otp')) {
      return json({ message: 'Invalid OTP', user: [], token: '', code: 406 });
    }
    if (players.byMobile.has(mobile)) {
      return json({ message: 'Mobile already registered', user: [], token: '', code: 406 });
    }
    players.codes.delete(field(request, 'otp_id'));
    const userId = String(players.nextId++);
    const p = {
      user_id: userId, token: `user-token-${userId}`, mobile, password: field(request, 'password'),
      name: field(request, 'name'), wallet: '0',
    };
    players.byMobile.set(mobile, p);
    return json({ message: 'Registered, please log in', user: [], token: p.token, code: 200 });
  });

  on('/api/User/forgot_password', (request) => {
    if (!players.byMobile.has(field(request, 'mobile'))) {
      return json({ message: 'Mobile number not registered', code: 406 });
    }
    return json({ message: 'Your password has been sent to your mobile number', code: 200 });
  });

  on('/api/user/setting', (request) => {
    if (!players.byIdentity(field(request, 'user_id'), field(request, 'token'))) return kSessionGone;
    return json({
      message: 'ok', code: 200,
      setting: { logo: '', copyright_project_name: 'Rummy', copyright_company_name: 'Demo Games' },
    });
  });
}

module.exports = { register, findPlayer, DEMO_PLAYER, DEMO_OTP };
