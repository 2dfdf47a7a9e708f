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
// Header only, for the few .cc files that include Beast anyway. Works on any stream with
// async_read_some (TCP, TLS, a test stream that cuts its bytes into small reads).

#include <algorithm>
#include <boost/asio/awaitable.hpp>
#include <boost/asio/error.hpp>
#include <boost/asio/redirect_error.hpp>
#include <boost/asio/use_awaitable.hpp>
#include <boost/beast/core/error.hpp>
#include <boost/beast/core/flat_buffer.hpp>
#include <boost/beast/http/error.hpp>
#include <cstddef>

namespace net {

// The shortest rest of a chunked body, from any chunk header on.
inline constexpr std::size_t kChunkedRestMinimum = 5;
inline constexpr std::size_t kHttpReadSize = 16 * 1024;

template <class Stream, class Parser>
boost::asio::awaitable<boost::beast::error_code> read_http_reply(
    Stream& stream, boost::beast::flat_buffer& buffer, Parser& parser) {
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

}  // namespace net
