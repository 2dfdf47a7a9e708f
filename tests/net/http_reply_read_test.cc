// Reading an HTTP reply with the real read code from a stream cut into small reads: every cut
// of a reply reads the same, and a chunked body split before its last CRLF reads cleanly
// (Beast 1.81's chunk parser would assert on it in a debug build).

#include "net/http_read.h"

#include <gtest/gtest.h>

#include <boost/asio/co_spawn.hpp>
#include <boost/asio/detached.hpp>
#include <boost/asio/io_context.hpp>
#include <boost/beast/http/read.hpp>
#include <boost/beast/http/string_body.hpp>
#include <optional>

#include "support/cut_stream.h"

namespace net {
namespace {

namespace asio = boost::asio;
namespace beast = boost::beast;
namespace http = beast::http;

struct Read {
  beast::error_code ec;
  std::string body;
};

asio::awaitable<void> read_into(testing_support::CutStream* stream, beast::flat_buffer* buffer,
                                http::response_parser<http::string_body>* parser,
                                std::optional<beast::error_code>* ec) {
  *ec = co_await read_http_reply(*stream, *buffer, *parser);
}

Read read_cut(const std::string& bytes, std::size_t cut) {
  asio::io_context io;
  testing_support::CutStream stream(io.get_executor(), bytes, cut);
  beast::flat_buffer buffer(1 << 20);
  http::response_parser<http::string_body> parser;
  std::optional<beast::error_code> ec;
  asio::co_spawn(io, read_into(&stream, &buffer, &parser, &ec), asio::detached);
  io.run();
  Read r;
  r.ec = ec.value_or(asio::error::operation_aborted);
  if (!r.ec) r.body = parser.get().body();
  return r;
}

const std::string kHead = "HTTP/1.1 200 OK\r\n";

TEST(HttpReplyRead, EveryCutOfAReplyReadsTheSame) {
  struct Case {
    const char* name;
    std::string bytes;
    const char* body;  // nullptr: an error
  };
  const Case cases[] = {
      {"sized", kHead + "Content-Length: 3\r\n\r\nabc", "abc"},
      {"chunked", kHead + "Transfer-Encoding: chunked\r\n\r\n3\r\nabc\r\n2\r\nde\r\n0\r\n\r\n",
       "abcde"},
      {"empty chunked body", kHead + "Transfer-Encoding: chunked\r\n\r\n0\r\n\r\n", ""},
      {"chunk extension and trailer",
       kHead + "Transfer-Encoding: chunked\r\n\r\n3;x=1\r\nabc\r\n0\r\nX-T: 1\r\n\r\n", "abc"},
      {"body up to the end of the stream", kHead + "\r\nuntil the end", "until the end"},
      {"no body", "HTTP/1.1 204 No Content\r\n\r\n", ""},
      {"chunked, cut before its last CRLF",
       kHead + "Transfer-Encoding: chunked\r\n\r\n3\r\nabc\r\n0\r\n\r", nullptr},
      {"chunked, cut after the last chunk", kHead + "Transfer-Encoding: chunked\r\n\r\n0\r\n",
       nullptr},
      {"sized, cut short", kHead + "Content-Length: 9\r\n\r\nabc", nullptr},
      {"bad chunk size", kHead + "Transfer-Encoding: chunked\r\n\r\nzz\r\nabc\r\n0\r\n\r\n",
       nullptr},
      {"not HTTP", "HELLO THERE\r\n\r\n", nullptr},
      {"nothing at all", "", nullptr},
  };
  for (const Case& c : cases) {
    for (std::size_t cut : {std::size_t{1}, std::size_t{2}, std::size_t{3}, std::size_t{4},
                            std::size_t{7}, std::size_t{4096}}) {
      SCOPED_TRACE(std::string(c.name) + ", reads of " + std::to_string(cut));
      const Read r = read_cut(c.bytes, cut);
      if (c.body) {
        EXPECT_FALSE(r.ec) << r.ec.message();
        EXPECT_EQ(r.body, c.body);
      } else {
        EXPECT_TRUE(r.ec);
      }
    }
  }
}

TEST(HttpReplyRead, NothingBeyondTheBufferLimitIsHeld) {
  // A chunk extension that never ends: refused once the buffer is full, not grown for ever.
  const std::string endless =
      kHead + "Transfer-Encoding: chunked\r\n\r\n3;" + std::string(2 << 20, 'x');
  EXPECT_TRUE(read_cut(endless, 65536).ec);
}

}  // namespace
}  // namespace net
