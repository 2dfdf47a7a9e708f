#include "net/socketio_machine.h"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "engine/log.h"
#include "net/socketio_codec.h"

namespace net {

namespace {

using std::chrono::milliseconds;

constexpr std::string_view kProbe = "probe";
// The longest a poll is held back for a probe in progress (the server's own upgrade check
// runs every 100 ms); never more than half the ping time-out, so pings are still answered.
constexpr milliseconds kPollHold{100};

std::string to_base36(std::uint64_t n) {
  static constexpr char kDigits[] = "0123456789abcdefghijklmnopqrstuvwxyz";
  std::string out;
  do {
    out.insert(out.begin(), kDigits[n % 36]);
    n /= 36;
  } while (n);
  return out;
}

// The main namespace joins with "0"; any other with "0/name,".
std::string socket_packet_text(SioType type, const std::string& nsp) {
  SioPacket p;
  p.type = type;
  p.nsp = nsp;
  return encode_socket_packet(p);
}

std::string message(std::string sio_text) {
  sio_text.insert(sio_text.begin(), '4');
  return sio_text;
}

// A namespace's DISCONNECT, as an Engine.IO message.
bool is_leave_packet(const std::string& packet) {
  return packet.size() >= 2 && packet[0] == '4' && packet[1] == '1';
}

bool is_close_packet(const std::string& packet) {
  return packet.size() == 1 && packet[0] == static_cast<char>(EioType::kClose);
}

// Sessions left whose last requests are still out, at most; the oldest is forgotten beyond
// it (its transport drops it after a few seconds anyway).
constexpr std::size_t kMaxLeaving = 8;

}  // namespace

SocketIoMachine::SocketIoMachine(SocketIoOptions options, EngineIoTransport& transport,
                                 Clock clock)
    : options_(std::move(options)),
      transport_(transport),
      clock_(std::move(clock)),
      backoff_(options_.backoff, options_.random) {}

SocketIoMachine::~SocketIoMachine() = default;

// --- user side -------------------------------------------------------------------------------

void SocketIoMachine::open() {
  if (state_ == State::kClosed) start_attempt();
}

void SocketIoMachine::close() {
  for (auto& [name, ns] : namespaces_) {
    if (ns.connected) {
      queue_for_close(message(socket_packet_text(SioType::kDisconnect, name)));
      push(SocketIoEvent::Kind::kDisconnect, name, "", "io client disconnect");
    }
    ns.active = ns.connected = ns.connect_sent = false;
    ns.sid.clear();
  }
  if (state_ == State::kOpen) {
    end_session(/*graceful=*/true);
  } else if (state_ == State::kOpening) {
    abandon_attempt();
  }
  state_ = State::kClosed;
  ++gen_;
}

void SocketIoMachine::join(const std::string& nsp) {
  auto& ns = namespaces_[nsp];
  if (ns.active) return;
  ns.active = true;
  if (state_ == State::kOpen) {
    send_connect(nsp, ns);
  } else {
    open();
  }
}

void SocketIoMachine::leave(const std::string& nsp) {
  const auto it = namespaces_.find(nsp);
  if (it == namespaces_.end() || !it->second.active) return;
  auto& ns = it->second;
  if (ns.connected) {
    queue_for_close(message(socket_packet_text(SioType::kDisconnect, nsp)));
    push(SocketIoEvent::Kind::kDisconnect, nsp, "", "io client disconnect");
  }
  ns.active = ns.connected = ns.connect_sent = false;
  ns.sid.clear();
  close_if_unused();
  flush_polling();  // other namespaces stay: the leave packet goes out on its own
}

void SocketIoMachine::queue_for_close(std::string packet) {
  // On polling, queued behind what is waiting, so that a close that follows at once sends
  // it first; it goes in a POST of its own (see take_batch).
  if (state_ == State::kOpen && !websocket_) {
    out_.push_back(std::move(packet));
  } else {
    send(std::move(packet));
  }
}

bool SocketIoMachine::emit(const std::string& nsp, const std::string& event,
                           const nlohmann::json& arg) {
  if (is_reserved_event(event)) {
    engine::log::error("Socket.IO: \"" + event + "\" is a reserved event name; not sent");
    return false;
  }
  std::string packet;
  try {
    packet = message(encode_event_packet(nsp, event, arg));
  } catch (const std::exception& e) {
    engine::log::error("Socket.IO: emit \"" + event + "\" could not be encoded: " + e.what());
    return false;
  }
  // The server drops the whole link on a packet larger than it accepts, and says nothing.
  if (static_cast<std::int64_t>(packet.size()) > max_payload_) {
    engine::log::error("Socket.IO: emit \"" + event + "\" is " + std::to_string(packet.size()) +
                       " bytes, more than the server accepts; not sent");
    return false;
  }
  // A link whose ping deadline has passed is dead even if no timer has fired yet (the process
  // may have been suspended): end it now so that this emit waits for the reconnection.
  tick();
  auto& ns = namespaces_[nsp];
  if (ns.connected && state_ == State::kOpen) {
    send(std::move(packet));
  } else {
    ns.buffer.push_back(std::move(packet));
  }
  return true;
}

bool SocketIoMachine::connected(const std::string& nsp) const {
  const auto it = namespaces_.find(nsp);
  return it != namespaces_.end() && it->second.connected;
}

std::string SocketIoMachine::socket_id(const std::string& nsp) const {
  const auto it = namespaces_.find(nsp);
  return it != namespaces_.end() && it->second.connected ? it->second.sid : std::string();
}

std::vector<SocketIoEvent> SocketIoMachine::take_events() { return std::exchange(events_, {}); }

void SocketIoMachine::push(SocketIoEvent::Kind kind, const std::string& nsp, std::string name,
                           std::string text) {
  events_.push_back({kind, nsp, std::move(name), std::move(text)});
}

// --- session life cycle ----------------------------------------------------------------------

std::string SocketIoMachine::polling_target(const std::string& sid) {
  std::string t = options_.path + "?EIO=4&transport=polling&t=" + to_base36(++cache_buster_);
  if (!sid.empty()) t += "&sid=" + sid;
  return t;
}

std::string SocketIoMachine::websocket_target() const {
  return options_.path + "?EIO=4&transport=websocket&sid=" + sid_;
}

void SocketIoMachine::start_attempt() {
  ++gen_;
  state_ = State::kOpening;
  sid_.clear();
  websocket_ = get_in_flight_ = post_in_flight_ = paused_ = poll_held_ = false;
  probe_ = Probe::kNone;
  out_.clear();
  attachments_missing_ = 0;
  connect_deadline_ = clock_() + options_.connect_timeout;
  get_in_flight_ = true;
  transport_.poll_get(gen_, polling_target({}));
}

void SocketIoMachine::attempt_failed(const std::string& message_text) {
  transport_.close_polling(gen_, false);
  ++gen_;
  for (auto& [name, ns] : namespaces_) {
    if (ns.active && !ns.connected) push(SocketIoEvent::Kind::kConnectError, name, "", message_text);
  }
  schedule_reconnect();
}

void SocketIoMachine::schedule_reconnect() {
  if (!options_.reconnection) {
    state_ = State::kClosed;
    return;
  }
  state_ = State::kWaitingToReconnect;
  reconnect_at_ = clock_() + milliseconds(backoff_.next_delay_ms());
}

void SocketIoMachine::handle_open(const EioPacket& packet) {
  const auto hs = parse_handshake(packet.data);
  if (!hs) {
    attempt_failed("xhr poll error");
    return;
  }
  state_ = State::kOpen;
  sid_ = hs->sid;
  ping_window_ms_ = hs->ping_interval_ms + hs->ping_timeout_ms;
  max_payload_ = hs->max_payload;
  websocket_allowed_ = hs->websocket_upgrade && options_.upgrade;
  backoff_.reset();
  ping_deadline_ = clock_() + milliseconds(ping_window_ms_);
  poll_hold_ = std::min(kPollHold, milliseconds(hs->ping_timeout_ms / 2));

  if (websocket_allowed_) {
    probe_ = Probe::kOpening;
    probe_deadline_ = clock_() + options_.probe_timeout;
    transport_.ws_open(gen_, websocket_target());
  }
  for (auto& [name, ns] : namespaces_) {
    if (ns.active) send_connect(name, ns);
  }
}

void SocketIoMachine::end_session(bool graceful) {
  if (websocket_) {
    transport_.ws_close(gen_, graceful);
  } else {
    if (graceful) {
      // What was queued still goes out, and a close packet ends the session on the server at
      // once, instead of at its time-out. A POST in flight is waited for: a second one at
      // the same time would make the server drop the session, and what it carries with it.
      out_.push_back(encode_packet({EioType::kClose, "", false}));
      Leaving l{gen_, sid_, std::exchange(out_, {}), post_in_flight_};
      if (!l.post_in_flight) post_leaving(l);
      if (l.post_in_flight && !l.out.empty()) remember_leaving(std::move(l));
    }
    transport_.close_polling(gen_, graceful);
    if (probing()) transport_.ws_close(gen_, false);
  }
  out_.clear();
  ++gen_;
}

void SocketIoMachine::abandon_attempt() {
  // The server may have made the session already, and its reply be on the way: the reply is
  // waited for, and the session it names closed (else it stays open until its ping time-out).
  remember_leaving({gen_, {}, {}, false});
  transport_.close_polling(gen_, true);
}

void SocketIoMachine::remember_leaving(Leaving l) {
  if (leaving_.size() >= kMaxLeaving) leaving_.erase(leaving_.begin());
  leaving_.push_back(std::move(l));
}

void SocketIoMachine::forget_leaving(std::uint64_t gen) {
  std::erase_if(leaving_, [gen](const Leaving& e) { return e.gen == gen; });
}

SocketIoMachine::Leaving* SocketIoMachine::find_leaving(std::uint64_t gen) {
  for (auto& l : leaving_) {
    if (l.gen == gen) return &l;
  }
  return nullptr;
}

void SocketIoMachine::post_leaving(Leaving& l) {
  l.post_in_flight = true;
  transport_.poll_post(l.gen, polling_target(l.sid), take_batch(l.out));
}

void SocketIoMachine::leaving_get_reply(Leaving& l, int status, std::string_view body) {
  if (!l.sid.empty()) return;  // the session's last long poll, released by its close
  const auto gen = l.gen;
  std::optional<EioHandshake> hs;
  if (status == 200) {
    const auto packets = decode_payload(body);
    if (packets && !packets->empty() && (*packets)[0].type == EioType::kOpen) {
      hs = parse_handshake((*packets)[0].data);
    }
  }
  if (!hs) {
    forget_leaving(gen);
    return;
  }
  l.sid = hs->sid;
  l.out = {encode_packet({EioType::kClose, "", false})};
  post_leaving(l);
}

void SocketIoMachine::leaving_post_reply(std::uint64_t gen, int status) {
  Leaving* l = find_leaving(gen);
  if (!l || !l->post_in_flight) return;
  l->post_in_flight = false;
  // A failed POST means the session is gone on the server too: nothing more to say to it.
  if (status == 200 && !l->out.empty()) post_leaving(*l);
  if (!l->post_in_flight) forget_leaving(gen);
}

void SocketIoMachine::lost(const std::string& reason) {
  end_session(/*graceful=*/false);
  for (auto& [name, ns] : namespaces_) {
    if (!ns.active) continue;
    ns.connected = ns.connect_sent = false;
    ns.sid.clear();
    push(SocketIoEvent::Kind::kDisconnect, name, "", reason);
  }
  backoff_.reset();
  schedule_reconnect();
}

void SocketIoMachine::close_if_unused() {
  const bool any = std::any_of(namespaces_.begin(), namespaces_.end(),
                               [](const auto& entry) { return entry.second.active; });
  if (any || state_ == State::kClosed) return;
  if (state_ == State::kOpen) end_session(/*graceful=*/true);
  if (state_ == State::kOpening) abandon_attempt();
  state_ = State::kClosed;
  ++gen_;
}

// --- timers ----------------------------------------------------------------------------------

void SocketIoMachine::tick() {
  const auto now = clock_();
  switch (state_) {
    case State::kOpening:
      if (now >= connect_deadline_) attempt_failed("timeout");
      break;
    case State::kOpen:
      if (now >= ping_deadline_) {
        lost("ping timeout");
        break;
      }
      if (probing() && now >= probe_deadline_) probe_failed();
      if (poll_held_ && now >= poll_hold_until_) release_poll();
      break;
    case State::kWaitingToReconnect:
      if (now >= reconnect_at_) start_attempt();
      break;
    case State::kClosed:
      break;
  }
}

std::optional<milliseconds> SocketIoMachine::next_deadline() const {
  switch (state_) {
    case State::kOpening:
      return connect_deadline_;
    case State::kOpen: {
      auto next = ping_deadline_;
      if (probing()) next = std::min(next, probe_deadline_);
      if (poll_held_) next = std::min(next, poll_hold_until_);
      return next;
    }
    case State::kWaitingToReconnect:
      return reconnect_at_;
    case State::kClosed:
      break;
  }
  return std::nullopt;
}

// --- polling ---------------------------------------------------------------------------------

bool SocketIoMachine::expired_on_input() {
  // After the process stood still past the deadline (stopped, or the machine suspended),
  // whatever waits in the socket is stale: the server has ended the session meanwhile. The
  // deadline is judged before reading it, so that the server's last ping cannot re-arm the
  // watchdog and let the next emit into the dead session.
  if (state_ != State::kOpen || clock_() < ping_deadline_) return false;
  lost("ping timeout");
  return true;
}

void SocketIoMachine::on_get_reply(std::uint64_t gen, int status, std::string_view body) {
  if (!current(gen)) {
    if (Leaving* l = find_leaving(gen)) leaving_get_reply(*l, status, body);
    return;
  }
  if (!get_in_flight_ || expired_on_input()) return;
  get_in_flight_ = false;
  if (status != 200) {
    if (state_ == State::kOpening) {
      attempt_failed("xhr poll error");
    } else {
      lost("transport error");
    }
    return;
  }
  auto packets = decode_payload(body);
  if (!packets || packets->empty()) {
    if (state_ == State::kOpening) {
      attempt_failed("xhr poll error");
    } else {
      lost("parse error");
    }
    return;
  }
  std::size_t first = 0;
  const bool handshake = state_ == State::kOpening;
  if (state_ == State::kOpening) {
    if ((*packets)[0].type != EioType::kOpen) {
      attempt_failed("xhr poll error");
      return;
    }
    handle_open((*packets)[0]);
    if (!current(gen)) return;
    first = 1;
  }
  for (std::size_t i = first; i < packets->size(); ++i) {
    handle_packet((*packets)[i]);
    if (!current(gen)) return;
  }
  if (state_ != State::kOpen || websocket_) return;
  if (paused_) {
    finish_upgrade_if_ready();
  } else if (!handshake && probing()) {
    // A poll sent now would still be pending when the probe answers, and the server releases
    // it only at its next 100 ms upgrade check: the switch would wait for that. Held back a
    // moment instead, the switch follows the probe at once (what the server has meanwhile
    // comes over the WebSocket).
    poll_held_ = true;
    poll_hold_until_ = clock_() + poll_hold_;
  } else {
    next_get();
  }
}

bool SocketIoMachine::probing() const {
  return probe_ == Probe::kOpening || probe_ == Probe::kProbing || probe_ == Probe::kPausing;
}

void SocketIoMachine::release_poll() {
  poll_held_ = false;
  next_get();
}

void SocketIoMachine::on_post_reply(std::uint64_t gen, int status) {
  if (!current(gen)) {
    leaving_post_reply(gen, status);
    return;
  }
  if (!post_in_flight_ || expired_on_input()) return;
  post_in_flight_ = false;
  if (status != 200) {
    lost("transport error");
    return;
  }
  if (paused_) {
    finish_upgrade_if_ready();
  } else {
    flush_polling();
  }
}

void SocketIoMachine::next_get() {
  if (get_in_flight_ || paused_ || websocket_ || state_ != State::kOpen) return;
  get_in_flight_ = true;
  transport_.poll_get(gen_, polling_target(sid_));
}

void SocketIoMachine::send(std::string packet) {
  if (state_ != State::kOpen) return;
  if (websocket_) {
    transport_.ws_send(gen_, std::move(packet));
    return;
  }
  out_.push_back(std::move(packet));
  flush_polling();
}

void SocketIoMachine::send_all(std::vector<std::string> packets) {
  if (state_ != State::kOpen) return;
  for (auto& packet : packets) {
    if (websocket_) {
      transport_.ws_send(gen_, std::move(packet));
    } else {
      out_.push_back(std::move(packet));  // one POST for all of them
    }
  }
  flush_polling();
}

std::string SocketIoMachine::take_batch(std::vector<std::string>& out) const {
  // As many whole packets as fit in the server's limit, and always at least one. A
  // namespace's leave starts a POST of its own, and so does the close packet: the server
  // handles the packets of one POST all at once and what they ask only afterwards, so an
  // event that shares the leave's POST would find the namespace gone and be dropped, and a
  // leave sharing the close's would count as a dropped link.
  std::size_t count = 0;
  std::int64_t bytes = 0;
  for (; count < out.size(); ++count) {
    const std::string& packet = out[count];
    if (count && ((is_leave_packet(packet) && !is_leave_packet(out[count - 1])) ||
                  is_close_packet(packet))) {
      break;
    }
    const auto add = static_cast<std::int64_t>(packet.size()) + (count ? 1 : 0);
    if (count && bytes + add > max_payload_) break;
    bytes += add;
  }
  std::string body;
  if (count == 1) {
    body = std::move(out.front());
  } else {
    std::vector<std::string> batch(std::make_move_iterator(out.begin()),
                                   std::make_move_iterator(out.begin() + count));
    body = encode_payload(batch);
  }
  out.erase(out.begin(), out.begin() + count);
  return body;
}

void SocketIoMachine::flush_polling() {
  if (post_in_flight_ || paused_ || websocket_ || out_.empty() || state_ != State::kOpen) return;
  post_in_flight_ = true;
  transport_.poll_post(gen_, polling_target(sid_), take_batch(out_));
}

// --- packets ---------------------------------------------------------------------------------

void SocketIoMachine::handle_packet(const EioPacket& packet) {
  if (packet.binary) {
    if (attachments_missing_ == 0) {
      engine::log::warning("Socket.IO: binary message without an event; ignored");
      return;
    }
    --attachments_missing_;
    return;
  }
  switch (packet.type) {
    case EioType::kPing:
      ping_deadline_ = clock_() + milliseconds(ping_window_ms_);
      send(encode_packet({EioType::kPong, packet.data, false}));
      break;
    case EioType::kClose:
      lost("transport close");
      break;
    case EioType::kMessage:
      handle_message(packet.data);
      break;
    case EioType::kOpen:  // a second open inside a session is nonsense
      lost("parse error");
      break;
    case EioType::kPong:
    case EioType::kUpgrade:
    case EioType::kNoop:
      break;
  }
}

void SocketIoMachine::handle_message(std::string_view text) {
  if (attachments_missing_ > 0) {
    lost("parse error");
    return;
  }
  // Nearly every message is a plain event: its argument goes to the handler as the server's
  // own text, without a tree built and written out again only to be read once more there.
  if (const auto e = read_plain_event(text)) {
    const auto it = namespaces_.find(std::string(e->nsp));
    if (it != namespaces_.end() && it->second.active && it->second.connected) {
      push(SocketIoEvent::Kind::kEvent, it->first, std::string(e->name), std::string(e->text));
    }
    return;
  }
  std::string why;
  auto packet = decode_socket_packet(text, &why);
  if (!packet) {
    // Only the reason: the text is the server's.
    engine::log::warning("Socket.IO: unreadable message (" + why + "); the link starts again");
    lost("parse error");
    return;
  }
  handle_socket_packet(*packet);
}

void SocketIoMachine::handle_socket_packet(SioPacket& p) {
  const auto it = namespaces_.find(p.nsp);
  const bool ours = it != namespaces_.end() && it->second.active;
  if (p.type == SioType::kBinaryEvent || p.type == SioType::kBinaryAck) {
    // Binary data is not supported: a handler would get the placeholder in place of the data.
    // The attachments are skipped, so the stream stays in step.
    attachments_missing_ = p.attachments;
    if (p.type == SioType::kBinaryEvent && ours && it->second.connected) {
      // The name only: the data is the server's.
      engine::log::warning("Socket.IO: binary event \"" + event_name(p.data) +
                           "\" dropped; binary data is not supported");
    }
    return;
  }
  if (!ours) return;
  auto& ns = it->second;
  switch (p.type) {
    case SioType::kConnect: {
      const auto sid = p.data.is_object() ? p.data.find("sid") : p.data.end();
      if (!p.data.is_object() || sid == p.data.end() || !sid->is_string()) {
        // Only an older server answers without an id; retrying would not help.
        ns.active = ns.connect_sent = false;
        push(SocketIoEvent::Kind::kConnectError, p.nsp, "",
             "the server speaks an older Socket.IO protocol");
        close_if_unused();
        return;
      }
      if (ns.connected) return;
      ns.connected = true;
      ns.sid = sid->get<std::string>();
      // Emits made offline go out before the connect handlers run, as they would have been
      // sent first.
      send_all(std::exchange(ns.buffer, {}));
      push(SocketIoEvent::Kind::kConnect, p.nsp, "", ns.sid);
      break;
    }
    case SioType::kConnectError: {
      std::string text;
      if (p.data.is_string()) {
        text = p.data.get<std::string>();
      } else if (const auto m = p.data.find("message"); m != p.data.end() && m->is_string()) {
        text = m->get<std::string>();
      }
      ns.active = ns.connected = ns.connect_sent = false;
      push(SocketIoEvent::Kind::kConnectError, p.nsp, "", text);
      close_if_unused();
      break;
    }
    case SioType::kDisconnect:
      ns.active = ns.connected = ns.connect_sent = false;
      ns.sid.clear();
      push(SocketIoEvent::Kind::kDisconnect, p.nsp, "", "io server disconnect");
      close_if_unused();
      break;
    case SioType::kEvent:
      if (ns.connected) {
        push(SocketIoEvent::Kind::kEvent, p.nsp, event_name(p.data), handler_text(p.data));
      }
      break;
    case SioType::kAck:
    case SioType::kBinaryEvent:
    case SioType::kBinaryAck:
      break;
  }
}

void SocketIoMachine::send_connect(const std::string& nsp, Namespace& ns) {
  if (ns.connect_sent) return;  // a second CONNECT would end the connection
  ns.connect_sent = true;
  send(message(socket_packet_text(SioType::kConnect, nsp)));
}

// --- upgrade ---------------------------------------------------------------------------------

void SocketIoMachine::on_ws_open(std::uint64_t gen) {
  if (!current(gen) || probe_ != Probe::kOpening || expired_on_input()) return;
  probe_ = Probe::kProbing;
  transport_.ws_send(gen_, encode_packet({EioType::kPing, std::string(kProbe), false}));
}

void SocketIoMachine::on_ws_text(std::uint64_t gen, std::string_view text) {
  if (!current(gen) || expired_on_input()) return;
  if (websocket_) {
    // A message, by far the most frequent frame, is read in place.
    if (!text.empty() && text[0] == static_cast<char>(EioType::kMessage)) {
      handle_message(text.substr(1));
      return;
    }
    const auto packet = decode_text_frame(text);
    if (!packet) {
      lost("parse error");
      return;
    }
    handle_packet(*packet);
    return;
  }
  if (probe_ != Probe::kProbing) return;
  const auto packet = decode_text_frame(text);
  if (!packet || packet->type != EioType::kPong || packet->data != kProbe) {
    probe_failed();
    return;
  }
  // Polling stops here, but a GET or POST already sent is waited for, never aborted: the
  // server ends the session when a poll's connection drops.
  probe_ = Probe::kPausing;
  paused_ = true;
  finish_upgrade_if_ready();
}

void SocketIoMachine::on_ws_binary(std::uint64_t gen, std::string_view bytes) {
  if (!current(gen) || !websocket_ || expired_on_input()) return;
  handle_packet({EioType::kMessage, std::string(bytes), true});
}

void SocketIoMachine::on_ws_closed(std::uint64_t gen) {
  if (!current(gen) || expired_on_input()) return;
  if (websocket_) {
    lost("transport close");
  } else if (probe_ == Probe::kOpening || probe_ == Probe::kProbing ||
             probe_ == Probe::kPausing) {
    probe_failed();
  }
}

void SocketIoMachine::finish_upgrade_if_ready() {
  if (!paused_ || get_in_flight_ || post_in_flight_ || state_ != State::kOpen) return;
  transport_.ws_send(gen_, encode_packet({EioType::kUpgrade, "", false}));
  websocket_ = true;
  paused_ = poll_held_ = false;
  probe_ = Probe::kNone;
  transport_.close_polling(gen_, true);
  // Whatever was queued while paused goes out after the upgrade packet, in order.
  for (auto& packet : std::exchange(out_, {})) transport_.ws_send(gen_, std::move(packet));
}

void SocketIoMachine::probe_failed() {
  transport_.ws_close(gen_, false);
  probe_ = Probe::kFailed;
  if (poll_held_) release_poll();
  if (paused_) {
    paused_ = false;
    next_get();
    flush_polling();
  }
}

}  // namespace net
