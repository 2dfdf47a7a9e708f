/*
 * Holds the constant settings that make the shared table connection behave as one of its three
 * variants. Each constant ties a table scene to its hand rules and sets the switches for seating,
 * disconnects, leaving and messages. The initialisers name their fields, and C++ requires them in
 * declaration order, so moving a field in the struct means moving it here too.
 */
#include "rummy_table/table_variant.h"

namespace rummy_table {

// Leaving is gated here: the request waits for a permission, so both kPermitThenLeave and
// leave_on_disable grant it first. A failed connect counts as a disconnect.
const TableVariant kPointTable{
    .name = "CachetaConnection",
    .scene = "Rummy_13",
    .hand = &rummy_hand::kPointRummy,
    .two_seat_layout = true,
    .join_banner_at_setup = false,
    .connect_error_is_disconnect = true,
    .disconnect_stops_steps = false,
    .leave_needs_permission = true,
    .leave_on_disable = true,
    .message_through_hand = false,
    .not_on_table = NotOnTable::kPermitThenLeave,
    .animated_info_panel = true,
    .countdown_seconds = 5,
    .wrong_declare_reply = WrongDeclareReply::kOwnLog,
    .start_game_sets_game_id = true,
    .timer_writes_banner = true,
};

// No leave permission is involved, so a player found off the table goes directly to the leave
// step. A disconnect stops the timed steps first.
const TableVariant kPoolTable{
    .name = "PoolRummyConnection",
    .scene = "Pool_Rummy",
    .hand = &rummy_hand::kPoolRummy,
    .two_seat_layout = true,
    .join_banner_at_setup = true,
    .connect_error_is_disconnect = false,
    .disconnect_stops_steps = true,
    .leave_needs_permission = false,
    .leave_on_disable = false,
    .message_through_hand = true,
    .not_on_table = NotOnTable::kLeaveStep,
    .animated_info_panel = false,
    .countdown_seconds = 5,
    .wrong_declare_reply = WrongDeclareReply::kDeclareLog,
    .start_game_sets_game_id = true,
    .timer_writes_banner = false,
};

// Shares the ungated leave of the pool table but calls leave() directly, keeps the full seat
// layout and counts down from 14 instead of 5.
const TableVariant kDealsTable{
    .name = "DRummyConnection",
    .scene = "DealRummy",
    .hand = &rummy_hand::kDealsRummy,
    .two_seat_layout = false,
    .join_banner_at_setup = true,
    .connect_error_is_disconnect = false,
    .disconnect_stops_steps = true,
    .leave_needs_permission = false,
    .leave_on_disable = false,
    .message_through_hand = true,
    .not_on_table = NotOnTable::kLeave,
    .animated_info_panel = true,
    .countdown_seconds = 14,
    .wrong_declare_reply = WrongDeclareReply::kNone,
    .start_game_sets_game_id = false,
    .timer_writes_banner = false,
};

}  // namespace rummy_table
