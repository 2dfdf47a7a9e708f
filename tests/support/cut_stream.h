#pragma once
// A read-only stream over fixed bytes that hands them out at most `cut` bytes per read, then
// reports the end of the stream: the HTTP reply reader's tests and fuzz target feed it the
// exact cuts that a network could make.
//
//   CutStream stream(io.get_executor(), "HTTP/1.1 200 OK\r\n...", 1);

#include <algorithm>
#include <boost/asio/any_io_executor.hpp>
#include <boost/asio/async_result.hpp>
#include <boost/asio/buffer.hpp>
#include <boost/asio/error.hpp>
#include <boost/asio/post.hpp>
#include <boost/system/error_code.hpp>
#include <string>

namespace testing_support {

class CutStream {
 public:
  using executor_type = boost::asio::any_io_executor;

  CutStream(executor_type executor, std::string bytes, std::size_t cut)
      : executor_(std::move(executor)), bytes_(std::move(bytes)), cut_(std::max<std::size_t>(cut, 1)) {}

  executor_type get_executor() const { return executor_; }

  template <class MutableBuffers, class Token>
  auto async_read_some(const MutableBuffers& buffers, Token&& token) {
    return boost::asio::async_initiate<Token, void(boost::system::error_code, std::size_t)>(
        [this](auto handler, const MutableBuffers& into) {
          boost::system::error_code ec;
          std::size_t n = 0;
          if (at_ >= bytes_.size()) {
            ec = boost::asio::error::eof;
          } else {
            const std::size_t left = std::min(cut_, bytes_.size() - at_);
            n = boost::asio::buffer_copy(into, boost::asio::buffer(bytes_.data() + at_, left));
            at_ += n;
          }
          boost::asio::post(executor_, [h = std::move(handler), ec, n]() mutable { h(ec, n); });
        },
        token, buffers);
  }

 private:
  executor_type executor_;
  std::string bytes_;
  std::size_t cut_;
  std::size_t at_ = 0;
};

}  // namespace testing_support
