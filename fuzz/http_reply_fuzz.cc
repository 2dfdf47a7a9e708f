// libFuzzer target for the HTTP client's receiving half: the client's own read code
// (receive_http_reply) on a stream that hands out the reply in small reads. The first byte
// picks the size of the reads; the rest is what the server sends before it closes. Whatever
// the bytes and the cuts: no abort (Beast's chunk parser asserts on some legal cuts unless the
// read loop keeps clear of it), the same result for every cut, success only for a 2xx reply,
// and a failure text that carries nothing the server sent.
#include <boost/asio/co_spawn.hpp>
#include <boost/asio/detached.hpp>
#include <boost/asio/io_context.hpp>
#include <optional>
#include <string>

#include "fuzz_seeds.h"
#include "net/http_read.h"
#include "support/cut_stream.h"

namespace {

namespace asio = boost::asio;

net::HttpResult receive(const std::string& bytes, std::size_t cut) {
  asio::io_context io;
  testing_support::CutStream stream(io.get_executor(), bytes, cut);
  std::optional<net::HttpResult> result;
  asio::co_spawn(
      io, [&]() -> asio::awaitable<void> { result = co_await net::receive_http_reply(stream); },
      asio::detached);
  io.run();
  fuzz::check(result.has_value());
  return *result;
}

bool plain_failure_text(const net::HttpResult& r) {
  if (r.ok()) return r.error.empty();
  if (r.outcome == net::HttpOutcome::kProtocolError) return r.error == "HTTP " + std::to_string(r.status);
  return r.error.rfind("receive: ", 0) == 0 && r.error.size() < 80;
}

std::size_t cut_of(std::uint8_t pick) {
  return pick < 128 ? 1 + pick % 8 : 1 + static_cast<std::size_t>(pick - 128) * 128;
}

fuzz::Seed seed(std::string name, std::uint8_t cut, std::string bytes) {
  return {std::move(name), static_cast<char>(cut) + std::move(bytes)};
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  const std::string bytes(reinterpret_cast<const char*>(data) + 1, size - 1);
  const net::HttpResult cut = receive(bytes, cut_of(data[0]));
  fuzz::check(plain_failure_text(cut));
  fuzz::check(!cut.ok() || (cut.status >= 200 && cut.status <= 299));

  const net::HttpResult whole = receive(bytes, bytes.size() + 1);
  fuzz::check(cut.outcome == whole.outcome);
  fuzz::check(cut.status == whole.status);
  fuzz::check(cut.body == whole.body);
  return 0;
}

std::vector<fuzz::Seed> fuzz::seeds() {
  const std::string ok = "HTTP/1.1 200 OK\r\n";
  const std::string chunked = ok + "Transfer-Encoding: chunked\r\n\r\n";
  const std::string rows = "[" + repeated("{},", 1 << 18) + "{}]";
  return {
      seed("sized", 0, ok + "Content-Type: application/json\r\nContent-Length: 13\r\n\r\n{\"code\":200}\n"),
      seed("chunked", 2, chunked + "3\r\nabc\r\n2\r\nde\r\n0\r\n\r\n"),
      // The last chunk's "0\r\n" arriving before its final CRLF: Beast 1.81 asserts on it.
      seed("last-chunk-split", 0, chunked + "3\r\nabc\r\n0\r\n\r\n"),
      seed("last-chunk-split-in-threes", 2, chunked + "0\r\n\r\n"),
      seed("chunked-cut-before-last-crlf", 0, chunked + "3\r\nabc\r\n0\r\n\r"),
      seed("trailer", 1, chunked + "3;x=1\r\nabc\r\n0\r\nX-T: 1\r\n\r\n"),
      seed("until-close", 3, ok + "\r\nthe body runs to the end"),
      seed("reason-phrase-secret", 0, "HTTP/1.1 500 pw-Secr3t&pass=1\r\nContent-Length: 2\r\n\r\n{}"),
      seed("no-reason", 5, "HTTP/1.1 404 \r\nContent-Length: 0\r\n\r\n"),
      seed("bad-chunk-size", 0, chunked + "zz\r\nabc\r\n0\r\n\r\n"),
      seed("huge-chunk-size", 0, chunked + "ffffffffffffffffff\r\nabc\r\n0\r\n\r\n"),
      seed("huge-length", 0, ok + "Content-Length: 99999999999999999999\r\n\r\nabc"),
      seed("two-lengths", 0, ok + "Content-Length: 3\r\nContent-Length: 4\r\n\r\nabcd"),
      seed("endless-chunk-extension", 255, chunked + "3;" + std::string(1 << 20, 'x')),
      seed("long-header", 200, ok + "X-Long: " + std::string(1 << 14, 'h') + "\r\n\r\n"),
      seed("megabyte-of-empty-rows", 255,
           ok + "Content-Length: " + std::to_string(rows.size()) + "\r\n\r\n" + rows),
      seed("not-http", 0, "HELLO THERE\r\n\r\n"),
      seed("nothing", 0, ""),
  };
}
