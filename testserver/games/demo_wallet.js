'use strict';

// Default replies of the wallet screens for the demo player: chip plans and orders, the QR
// deposit with its claims, the redeem options with withdrawals, the account statement and the
// profile panel's histories. Claims and withdrawals made against this server are kept until
// the next reset, so a player sees them in the histories. Tests script other answers (a 406,
// a 411, odd values) on the control port; scripts win over these. Values are text, as the
// client's plain reader expects.

const zlib = require('zlib');

const kDate = '2026-01-01 10:00:00';

function field(request, name) {
  const found = request.fields.find(([key]) => key === name);
  return found ? found[1] : '';
}

function ok(body) {
  return { body: { message: 'Success', ...body, code: 200 } };
}

// The server's own address as the client reached it.
function origin(request) {
  return `http://${request.headers.host || '127.0.0.1'}`;
}

const kPlans = [
  { id: '1', coin: '100', price: '100', title: 'Starter' },
  { id: '2', coin: '550', price: '500', title: 'Regular' },
  { id: '3', coin: '1200', price: '1000', title: 'Big' },
].map((p) => ({ ...p, added_date: kDate, updated_date: kDate, isDeleted: '0' }));

const kRedeemOptions = [
  { id: '1', img: '', title: 'UPI 100', coin: '100', amount: '100' },
  { id: '2', img: '', title: 'Bank 500', coin: '500', amount: '500' },
].map((o) => ({ ...o, isDeleted: '0', created_date: kDate, updated_date: kDate }));

// A small black-and-white checker PNG standing in for the QR code.
function qrPng() {
  const size = 21;
  const rows = [];
  for (let y = 0; y < size; y += 1) {
    const row = Buffer.alloc(1 + size * 3);
    for (let x = 0; x < size; x += 1) {
      const dark = ((x >> 1) + (y >> 1)) % 2 === 0 || x < 7 && y < 7;
      row.fill(dark ? 0 : 255, 1 + x * 3, 4 + x * 3);
    }
    rows.push(row);
  }
  const chunk = (type, data) => {
    const len = Buffer.alloc(4);
    len.writeUInt32BE(data.length);
    const body = Buffer.concat([Buffer.from(type, 'ascii'), data]);
    const crc = Buffer.alloc(4);
    crc.writeUInt32BE(crc32(body));
    return Buffer.concat([len, body, crc]);
  };
  const header = Buffer.alloc(13);
  header.writeUInt32BE(size, 0);
  header.writeUInt32BE(size, 4);
  header[8] = 8;  // bit depth
  header[9] = 2;  // RGB
  return Buffer.concat([
    Buffer.from([0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a]),
    chunk('IHDR', header),
    chunk('IDAT', zlib.deflateSync(Buffer.concat(rows))),
    chunk('IEND', Buffer.alloc(0)),
  ]);
}

function crc32(buf) {
  let c = ~0;
  for (const b of buf) {
    c ^= b;
    for (let k = 0; k < 8; k += 1) c = (c >>> 1) ^ (0xedb88320 & -(c & 1));
  }
  return ~c >>> 0;
}

function register(ctx) {
  let orders = [];
  let claims = [];
  let withdrawals = [];
  ctx.onReset(() => {
    orders = [];
    claims = [];
    withdrawals = [];
  });
  const png = qrPng().toString('base64');

  const placeOrder = (request, upi) => {
    const plan = kPlans.find((p) => p.id === field(request, 'plan_id'));
    if (!plan) return { body: { message: 'Unknown plan', code: 406 } };
    const id = orders.length + 1;
    orders.push({ id, plan });
    const address = upi
      ? `upi://pay?pa=demo@upi&pn=Demo%20Rummy&am=${plan.price}&tr=${id}`
      : `${origin(request)}/pay/order?id=${id}`;
    return ok({
      order_id: id, Total_Amount: plan.price, [upi ? 'Intent' : 'intent_url']: address,
    });
  };

  ctx.replies.addHandler('/api/plan', () => ok({ PlanDetails: kPlans }));
  ctx.replies.addHandler('/api/Plan', () => ok({ PlanDetails: kPlans }));
  ctx.replies.addHandler('/api/plan/Place_Order_blinkpe', (r) => placeOrder(r, false));
  ctx.replies.addHandler('/api/plan/Place_Order_upi', (r) => placeOrder(r, true));
  ctx.replies.addHandler('/api/plan/check_status', (r) => {
    const id = Number(field(r, 'order_id'));
    const order = orders.find((o) => o.id === id);
    return ok({ message: order ? `Order ${id} is waiting for its payment` : 'No order found' });
  });
  // The demo payment page an order's address opens in a browser.
  ctx.replies.addHandler('/pay/order', () => ({
    contentType: 'text/html',
    body: '<html><body><h1>Demo payment page</h1><p>Nothing is charged here.</p></body></html>',
  }));

  ctx.replies.addHandler('/api/Plan/get_qr', (r) => ok({
    qr_image: `${origin(r)}/uploads/qr/demo.png`, upi_id: 'demo@upi',
  }));
  ctx.replies.addHandler('/uploads/qr/demo.png', () => ({
    bodyBase64: png, contentType: 'image/png',
  }));
  ctx.replies.addHandler('/api/Plan/addcash', (r) => {
    const utr = field(r, 'utr');
    const price = field(r, 'price');
    if (!/^[0-9]{12}$/.test(utr)) {
      return { body: { message: 'Enter the 12-digit UTR of your transfer', code: 406 } };
    }
    if (!/^[0-9]+(\.[0-9]+)?$/.test(price)) {
      return { body: { message: 'Enter the amount you paid', code: 406 } };
    }
    claims.push({ utr, price, added_date: kDate });
    return { body: { message: 'Request received', Utr: utr, code: 200 } };
  });
  ctx.replies.addHandler('/api/User/purchase_history', () => ok({
    purchase_history: claims.map((c, i) => ({
      id: String(i + 1), user_id: '1001', plan_id: '0', coin: c.price, price: c.price,
      payment: 'upi', transaction_id: '', transaction_type: 'UPI', photo: '', status: '0',
      utr: c.utr, extra: '', razor_payment_id: '', json_response: '', added_date: c.added_date,
      updated_date: c.added_date, isDeleted: '0',
    })),
  }));

  ctx.replies.addHandler('/api/Redeem/list', () => ok({ List: kRedeemOptions }));
  ctx.replies.addHandler('/api/Redeem/Withdraw', (r) => {
    const option = kRedeemOptions.find((o) => o.id === field(r, 'redeem_id'));
    if (!option) return { body: { message: 'Unknown option', code: 406 } };
    withdrawals.push({ option, mobile: field(r, 'mobile') });
    return { body: { message: 'Your withdrawal request has been sent', code: 200 } };
  });
  const withdrawalRows = () => withdrawals.map((w, i) => ({
    id: String(i + 1), user_id: '1001', redeem_id: w.option.id, coin: w.option.coin,
    mobile: w.mobile, status: '0', created_date: kDate, updated_date: kDate, isDeleted: '0',
    user_name: 'Demo Player', user_mobile: w.mobile, bank_detail: '', adhar_card: '', upi: '',
  }));
  ctx.replies.addHandler('/api/User/withdrawal_log', () => ok({ data: withdrawalRows() }));
  ctx.replies.addHandler('/api/Redeem/WithDrawal_log', () => ok({ List: withdrawalRows() }));

  ctx.replies.addHandler('/api/User/getStatement', () => ok({
    statement: [
      { source: 'Deposit', source_id: 'D-1', amount: '500', current_wallet: '1500.00',
        added_date: '2025-12-30 09:15:00' },
      { source: 'Point Rummy', source_id: 'T-12', amount: '-8', current_wallet: '1492.00',
        added_date: '2025-12-30 12:00:00' },
      { source: 'Point Rummy', source_id: 'T-13', amount: '15.50', current_wallet: '1507.50',
        added_date: '2025-12-30 18:42:10' },
    ].map((s, i) => ({ id: String(i + 1), user_id: '1001', admin_commission: '0', isDeleted: '0', ...s })),
  }));
  ctx.replies.addHandler('/api/User/winning_history', () => ok({
    AllPurchase: [
      { coin: '15.50', price: '15.50', updated_date: kDate, type: 'Point Rummy', user_id: '1001' },
    ],
  }));
  const gameLog = (key) => ok({
    MinRedeem: '100',
    GameLog: [
      { id: '1', [key]: '1', user_id: '1001', bet: 'Dragon', amount: '100', winning_amount: '200',
        user_amount: '190', comission_amount: '10', added_date: kDate, room_id: '1' },
    ],
  });
  ctx.replies.addHandler('/api/User/wallet_history_dragon', () => gameLog('dragon_tiger_id'));
  ctx.replies.addHandler('/api/User/wallet_history_roulette', () => gameLog('roulette_id'));
}

module.exports = { register, kPlans, kRedeemOptions };
