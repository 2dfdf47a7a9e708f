'use strict';

// Default replies of the rummy lobbies and the Ludo table list: every request to a table
// list gets the same few tables with code 200, so a lobby lists something and a seated check
// finds the player free. The seated reply (205), a refusal (406) or an expired session (411)
// come only from a test that scripts them on the control port; scripts win over these.
// Every value is text, as the client's plain reader expects.

const kDate = '2026-01-01 10:00:00';

function field(request, name) {
  const found = request.fields.find(([key]) => key === name);
  return found ? found[1] : '';
}

// Point Rummy: point value and boot value (80 points at the point value).
const kPointTables = [
  { id: '1', point_value: '0.10', boot_value: '8.00', online_members: '12' },
  { id: '2', point_value: '0.50', boot_value: '40.00', online_members: '7' },
  { id: '3', point_value: '1.00', boot_value: '80.00', online_members: '3' },
];

const kPoolTables = [
  { id: '1', name: 'Pool 101', pool_point: '101', boot_value: '10.00', online_members: '9',
    winning_amount: '18.00' },
  { id: '2', name: 'Pool 201', pool_point: '201', boot_value: '50.00', online_members: '4',
    winning_amount: '90.00' },
];

const kLudoTables = [
  { id: '1', boot_value: '10.00', online_members: '5' },
  { id: '2', boot_value: '100.00', online_members: '2' },
];

function common(row, request) {
  return {
    ...row,
    added_date: kDate,
    updated_date: kDate,
    isDeleted: '0',
    // The seat count the player chose.
    no_of_players: field(request, 'no_of_players') || '2',
  };
}

function list(rows, request, extra = {}) {
  return {
    body: {
      message: 'Success',
      table_data: rows.map((t) => ({ ...extra, ...common(t, request) })),
      code: 200,
    },
  };
}

const kPoolExtra = {
  maximum_blind: '0', chaal_limit: '0', pot_limit: '0', founder_id: '0', max_player: '6',
  invitation_code: '', password: '', viewer_status: '0',
};

// The Deals lobby lists nothing; its check only asks whether the player is seated.
function dealCheck() {
  return { body: { message: 'Success', table_data: [], code: 200 } };
}

function register(ctx) {
  ctx.replies.addHandler('/api/rummy/get_table_master', (r) => list(kPointTables, r));
  ctx.replies.addHandler('/api/RummyPool/get_table_master', (r) => list(kPoolTables, r, kPoolExtra));
  ctx.replies.addHandler('/api/RummyDeal/get_table_master', dealCheck);
  ctx.replies.addHandler('/api/ludo/get_table_master', (r) => list(kLudoTables, r));
}

module.exports = { register, kPointTables, kPoolTables, kLudoTables };
