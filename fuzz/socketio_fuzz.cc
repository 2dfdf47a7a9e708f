// libFuzzer target for the Socket.IO client's parsing: the Engine.IO payload and packets, the
// Socket.IO packets, the handshake, base64, and the state machine fed with arbitrary poll
// replies and WebSocket frames. Build and run it with scripts/fuzz socketio.
#include <cstddef>
#include <cstdint>
#include <nlohmann/json.hpp>
#include <string_view>

#include "engine/log.h"
#include "fuzz_seeds.h"
#include "net/engineio_codec.h"
#include "net/socketio_codec.h"
#include "net/socketio_machine.h"

namespace {

class NullTransport : public net::EngineIoTransport {
 public:
  void poll_get(std::uint64_t, const std::string&) override {}
  void poll_post(std::uint64_t, const std::string&, std::string) override {}
  void close_polling(std::uint64_t, bool) override {}
  void ws_open(std::uint64_t, const std::string&) override {}
  void ws_send(std::uint64_t, std::string) override {}
  void ws_close(std::uint64_t, bool) override {}
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  engine::log::Capture quiet;  // the lines of one input, kept out of the fuzzer's output

  if (auto packets = net::decode_payload(text)) {
    // What decodes must encode back to the same bytes.
    std::vector<std::string> encoded;
    for (const auto& p : *packets) encoded.push_back(net::encode_polling_packet(p));
    const auto again = net::decode_payload(net::encode_payload(encoded));
    fuzz::check(again && *again == *packets);
  }
  if (auto p = net::decode_socket_packet(text)) {
    try {
      const auto round = net::decode_socket_packet(net::encode_socket_packet(*p));
      fuzz::check(round && round->type == p->type && round->nsp == p->nsp && round->data == p->data);
    } catch (const nlohmann::json::exception&) {
      // Parsed text is valid UTF-8, so encoding never throws.
      fuzz::check(false);
    }
    if (p->data.is_array()) {
      net::handler_text(p->data);
      net::event_name(p->data);
    }
    // An emit's own writer gives what the general encoding gives for its array.
    if (p->type == net::SioType::kEvent && p->data.size() == 2 && p->data[0].is_string()) {
      net::SioPacket event;
      event.nsp = p->nsp;
      event.data = p->data;
      fuzz::check(net::encode_event_packet(p->nsp, p->data[0].get<std::string>(), p->data[1]) ==
                  net::encode_socket_packet(event));
    }
  }
  // Whatever the in-place event reader takes, the full decoder reads as the same event.
  if (const auto e = net::read_plain_event(text)) {
    const auto p = net::decode_socket_packet(text);
    fuzz::check(p && p->type == net::SioType::kEvent && p->nsp == e->nsp && !p->ack_id &&
                net::event_name(p->data) == e->name);
    if (p->data.size() < 2 || p->data[1].is_string()) {
      fuzz::check(net::handler_text(p->data) == e->text);
    } else {
      fuzz::check(nlohmann::json::accept(e->text) && nlohmann::json::parse(e->text) == p->data[1]);
    }
  }
  net::parse_handshake(text);
  // Non-canonical padding bits decode too; the bytes must survive a round trip.
  if (auto bytes = net::base64_decode(text)) fuzz::check(net::base64_decode(net::base64_encode(*bytes)) == bytes);

  // The machine, opened and then fed the input as a sequence of frames split on newlines.
  NullTransport transport;
  std::chrono::milliseconds now{0};
  net::SocketIoOptions options;
  options.random = [] { return 0.5; };
  net::SocketIoMachine machine(options, transport, [&] { return now; });
  machine.join("/table");
  machine.on_get_reply(machine.generation(),
                       200, R"(0{"sid":"s","upgrades":["websocket"],"pingInterval":300,"pingTimeout":200})");
  std::string_view rest = text;
  int step = 0;
  while (!rest.empty()) {
    const auto end = rest.find('\n');
    const auto frame = rest.substr(0, end);
    const auto gen = machine.generation();
    switch (step++ % 4) {
      case 0: machine.on_get_reply(gen, 200, frame); break;
      case 1: machine.on_ws_open(gen); machine.on_ws_text(gen, frame); break;
      case 2: machine.emit("/table", "x", {{"v", std::string(frame.substr(0, 8))}}); break;
      case 3: now += std::chrono::milliseconds(frame.size() * 37); machine.tick(); break;
    }
    machine.take_events();
    if (end == std::string_view::npos) break;
    rest.remove_prefix(end + 1);
  }
  return 0;
}

std::vector<fuzz::Seed> fuzz::seeds() {
  const std::string deep = repeated("[", 75000) + repeated("]", 75000);
  return {
      {"open", R"(0{"sid":"a","upgrades":["websocket"],"pingInterval":300,"pingTimeout":200})"},
      {"payload", "40/table,{\"sid\":\"x\"}\x1e" "42/table,[\"rummy_timer\",\"25\"]\x1e" "2\x1e" "6"},
      {"refusal", R"(44/table,{"message":"not allowed","data":{"why":"test"}})"},
      {"binary", "451-/table,[\"x\",{\"_placeholder\":true,\"num\":0}]\nbAQID\n3probe\n41/table,"},
      // Dropped, its attachments skipped, and the event after it read.
      {"binary-then-event",
       "40/table,{\"sid\":\"x\"}\x1e" "452-/table,[\"x\",{\"_placeholder\":true,\"num\":0},"
       "{\"_placeholder\":true,\"num\":1}]\x1e" "bAQID\x1e" "bBAUG\x1e" "42/table,[\"y\",1]"},
      // Halves of UTF-16 pairs, alone or in the wrong order, next to a whole pair.
      {"lone-surrogates", R"(42/table,["x",{"a\ud83d":"\udc00b\ud800","c":"\ud83d\ude00"}])"},
      // An event nested far deeper than the stack holds, in a frame far below the size limit.
      {"deep-event", "42/table,[\"status\"," + deep + "]"},
      {"deep-event-frames", "40/table,\n42/table,[\"x\"," + deep + "]\n\n42/table,[\"y\",1]"},
      {"long-event", "42/table,[\"x\",[" + repeated("0,", 200000) + "0]]"},
  };
}
