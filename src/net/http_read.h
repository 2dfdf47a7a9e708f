#pragma once
// Reading one HTTP reply: Beast's parser, fed by a loop of our own instead of http::async_read.
//
//   beast::flat_buffer buffer(kBufferLimit);
//   http::response_parser<http::string_body> parser;
//   beast::error_code ec = co_await read_http_reply(stream, buffer, parser);
//
// Why a loop of our own: Beast 1.81's chunk parser asserts that it is handed at least 5 bytes
// once it has seen the last chunk's "0\r\n" (fixed upstream later), while a legal split of a
// chunked body ("0\r\n", then "\r", then "\n") hands it 4. Debug and sanitizer builds would
// abort on input from the network. The rest of a chunked body is never shorter than 5 bytes
// ("0\r\n\r\n"), so holding back fewer than 5 unparsed bytes of it until more arrive never
// delays a complete reply, and the assertion's precondition always holds.
//
// receive_http_reply() is the whole receiving half of a request: the reply read and turned into
// the client's result. Header only, for the few .cc files that include Beast anyway. Works on
// any stream with async_read_some (TCP, TLS, a test stream that cuts its bytes into small
// reads), so the tests and the fuzz target run the client's own code.

#include <algorithm>
#include <boost/asio/awaitable.hpp>
#include <boost/asio/error.hpp>
#include <boost/asio/redirect_error.hpp>
#include <boost/asio/ssl/error.hpp>
#include <boost/asio/use_awaitable.hpp>
#include <boost/beast/core/error.hpp>
#include <boost/beast/core/flat_buffer.hpp>
#include <boost/beast/http/error.hpp>
#include <boost/beast/http/parser.hpp>
#include <boost/beast/http/string_body.hpp>
#include <cstddef>
#include <functional>
#include <string>

#include "net/http_client.h"

namespace net {

// The shortest rest of a chunked body, from any chunk header on.
inline constexpr std::size_t kChunkedRestMinimum = 5;
inline constexpr std::size_t kHttpReadSize = 16 * 1024;
// Unparsed bytes of a reply held at once: the parser takes the header (at most 8 KB) and the
// body as they come.
inline constexpr std::size_t kHttpBufferLimit = 1 << 20;

// `before_read`, when set, runs before every read from the stream (the client arms its idle
// time-out there).
template <class Stream, class Parser>
boost::asio::awaitable<boost::beast::error_code> read_http_reply(
    Stream& stream, boost::beast::flat_buffer& buffer, Parser& parser,
    std::function<void()> before_read = {}) {
  namespace asio = boost::asio;
  namespace http = boost::beast::http;
  boost::beast::error_code ec;
  parser.eager(true);
  const auto held_back = [&] {
    return parser.is_header_done() && parser.chunked() && buffer.size() < kChunkedRestMinimum;
  };
  // Hands the parser what is buffered; false on a parse error (in `ec`).
  const auto parse = [&] {
    while (buffer.size() > 0 && !parser.is_done() && !held_back()) {
      const std::size_t used = parser.put(buffer.data(), ec);
      buffer.consume(used);
      if (ec == http::error::need_more) {
        ec = {};
        if (used == 0) break;
        continue;
      }
      if (ec) return false;
    }
    return true;
  };

  for (;;) {
    if (!parse()) co_return ec;
    if (parser.is_done()) co_return ec;
    const std::size_t room = std::min(kHttpReadSize, buffer.max_size() - buffer.size());
    if (room == 0) co_return http::error::buffer_overflow;
    if (before_read) before_read();
    const std::size_t n = co_await stream.async_read_some(
        buffer.prepare(room), asio::redirect_error(asio::use_awaitable, ec));
    buffer.commit(n);
    if (ec == asio::error::eof) {
      ec = {};
      if (!parser.got_some()) co_return http::error::end_of_stream;
      // What is left can only complete a reply that ends with the connection; a held-back
      // rest of a chunked body is cut short.
      if (!held_back() && !parse()) co_return ec;
      if (parser.is_done()) co_return ec;
      parser.put_eof(ec);
      co_return ec;
    }
    if (ec) co_return ec;
  }
}

inline HttpResult http_failure(HttpOutcome outcome, std::string error) {
  HttpResult r;
  r.outcome = outcome;
  r.error = std::move(error);
  return r;
}

inline HttpResult http_failure(HttpOutcome outcome, const char* stage,
                               const boost::beast::error_code& ec) {
  if (ec == boost::beast::error::timeout) {
    return http_failure(outcome, std::string(stage) + ": timed out");
  }
  return http_failure(outcome, std::string(stage) + ": " + ec.message());
}

// A reply that starts but cannot be parsed, or ends early, is a data fault; a connection that
// closes or resets before any reply is a connection fault.
inline HttpOutcome http_read_failure_kind(const boost::beast::error_code& ec) {
  namespace http = boost::beast::http;
  static const auto& http_category = http::make_error_code(http::error::end_of_stream).category();
  if (ec.category() == http_category && ec != http::error::end_of_stream) {
    return HttpOutcome::kDataProcessingError;
  }
  return HttpOutcome::kConnectionError;
}

template <class Stream>
boost::asio::awaitable<HttpResult> receive_http_reply(Stream& stream,
                                                      std::function<void()> before_read = {}) {
  namespace http = boost::beast::http;
  boost::beast::flat_buffer buffer(kHttpBufferLimit);
  http::response_parser<http::string_body> parser;
  boost::beast::error_code ec =
      co_await read_http_reply(stream, buffer, parser, std::move(before_read));
  // Servers often drop a TLS link without the closing alert; a complete reply still counts.
  if (ec == boost::asio::ssl::error::stream_truncated && parser.is_done()) ec = {};
  if (ec) co_return http_failure(http_read_failure_kind(ec), "receive", ec);

  http::response<http::string_body>& reply = parser.get();
  HttpResult r;
  r.status = static_cast<int>(reply.result_int());
  r.body = std::move(reply.body());
  if (r.status >= 200 && r.status <= 299) {
    r.outcome = HttpOutcome::kSuccess;
  } else {
    r.outcome = HttpOutcome::kProtocolError;
    // The status code only: the reason phrase is the server's text.
    r.error = "HTTP " + std::to_string(r.status);
  }
  co_return r;
}

}  // namespace net
