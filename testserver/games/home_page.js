'use strict';

// The home page's replies for the players of demo_session.js: the welcome-bonus days and
// their collection (one a day, seven days), and the four account forms of the page, which
// keep what they were sent until the next reset.

const { findPlayer } = require('./demo_session');
const { pictureUpdate } = require('./account_profile');

const kBonusCoins = ['10', '20', '30', '40', '50', '75', '100'];

function field(request, name) {
  const hit = request.fields.find(([key]) => key === name);
  return hit ? hit[1] : '';
}

function json(body) {
  return { status: 200, body };
}

const kSessionGone = json({ code: 411, message: 'Session expired, please log in again' });

function today() {
  return new Date().toISOString().slice(0, 10);
}

function register(ctx) {
  // user_id -> { collectedDays, lastCollected }
  let bonus = new Map();
  ctx.onReset(() => { bonus = new Map(); });
  const on = (path, handler) => ctx.replies.addHandler(path, handler);

  // The signed-in player of a request, by the field names the request uses.
  const player = (request) => findPlayer(field(request, 'user_id'), field(request, 'token'));
  const bonusOf = (p) => {
    if (!bonus.has(p.user_id)) bonus.set(p.user_id, { collectedDays: 0, lastCollected: '' });
    return bonus.get(p.user_id);
  };

  on('/api/User/welcome_bonus', (request) => {
    const p = player(request);
    if (!p) return kSessionGone;
    const days = kBonusCoins.map((coin, i) => ({
      id: String(i + 1), coin, game_played: '0', added_date: '', updated_date: '',
    }));
    return json({ message: 'ok', collected_days: bonusOf(p).collectedDays, welcome_bonus: days,
                  code: 200 });
  });

  on('/api/User/collect_welcome_bonus', (request) => {
    const p = player(request);
    if (!p) return kSessionGone;
    const b = bonusOf(p);
    if (b.lastCollected === today() || b.collectedDays >= kBonusCoins.length) {
      return json({ message: 'Bonus already collected today', coin: '0', code: 406 });
    }
    const coin = kBonusCoins[b.collectedDays];
    b.collectedDays += 1;
    b.lastCollected = today();
    p.wallet = (Number(p.wallet) + Number(coin)).toFixed(2);
    return json({ message: `${coin} coins added to your wallet`, coin, code: 200 });
  });

  const needsAll = (request, names) => names.every((n) => field(request, n) !== '');

  on('/api/user/update_profile', (request) => {
    const p = player(request);
    if (!p) return kSessionGone;
    // The avatar by name and the uploaded picture of the profile panel.
    const picture = pictureUpdate(p, request);
    if (picture) return picture;
    if (!needsAll(request, ['name', 'adhar_card', 'bank_detail', 'upi'])) {
      return json({ message: 'Please fill all the details', code: 406 });
    }
    p.name = field(request, 'name');
    return json({ message: 'Profile updated', code: 200 });
  });

  on('/api/user/update_bank_details', (request) => {
    const p = player(request);
    if (!p) return kSessionGone;
    if (!needsAll(request, ['ifsc_code', 'acc_holder_name', 'bank_name', 'acc_no', 'passbook_img'])) {
      return json({ message: 'Please fill all the details', code: 406 });
    }
    return json({ message: 'Bank details updated', code: 200 });
  });

  on('/api/user/update_kyc', (request) => {
    const p = player(request);
    if (!p) return kSessionGone;
    if (!needsAll(request, ['aadhar_no', 'aadhar_img', 'pan_img', 'pan_no'])) {
      return json({ message: 'Please fill all the details', code: 406 });
    }
    return json({ message: 'KYC submitted', code: 200 });
  });

  on('/api/user/change_password', (request) => {
    const p = player(request);
    if (!p) return kSessionGone;
    if (field(request, 'old_password') !== p.password) {
      return json({ message: 'Old password is wrong', code: 406 });
    }
    p.password = field(request, 'new_password');
    return json({ message: 'Password changed', code: 200 });
  });
}

module.exports = { register };
