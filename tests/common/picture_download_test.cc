/*
 * Runs the picture download coroutines against scripted HTTP replies and checks the sprite, the
 * request sent, the log lines and the garbage collections asked for. A small coroutine stores the
 * awaited result in an optional, and the fixture starts it on the step host and runs two frames,
 * so a test can treat a download as a plain call. Replies have to be scripted before that call.
 * The request list, the memory object and the log outlive a single download, so tests take a mark,
 * clear the list or swap the memory before they count again.
 */
#include "common/picture_download.h"

#include <gtest/gtest.h>

#include "common/log_scan.h"
#include "common/net_fixture.h"
#include "engine/platform.h"
#include "engine/png_codec.h"
#include "support/test_pictures.h"

namespace {

using common::PictureOptions;
using common::PictureResult;

// Encodes a picture of one flat colour, since the tests that use it look at size and pivot and not
// at pixels. The bytes go into a string because that is what a scripted reply takes as its body.
std::string png_bytes(int w, int h) {
  auto png = engine::encode_png(engine::Texture::filled(w, h, 10, 20, 30, 255));
  return std::string(png.value->begin(), png.value->end());
}

// The address is taken by value: a coroutine keeps its own copy of such a parameter, while a
// reference could dangle once the step waits for the reply. `out` is a plain pointer, so what it
// points at has to live until the step ends.
engine::Task<> fetch_at(engine::Engine* e, std::string url, PictureOptions options,
                        std::optional<PictureResult>* out) {
  *out = co_await common::download_picture_at(e, std::move(url), options);
}

// Same pattern for a folder and a file name, which the download itself joins to the backend's base
// address.
engine::Task<> fetch(engine::Engine* e, std::string folder, std::string name,
                     PictureOptions options, std::optional<PictureResult>* out) {
  *out = co_await common::download_picture(e, std::move(folder), std::move(name), options);
}

class PictureDownloadTest : public test_support::NetAppTest {
 protected:
  PictureDownloadTest() {
    // 100u << 20 is 104,857,600 bytes (100 MiB). Tests that want the memory rule to act raise the
    // figure or install another object.
    memory = std::make_shared<engine::FixedMemory>(100u << 20);
    engine.shared<engine::Platform>().memory = memory;
  }
  // Starts the download and returns its result. If the step has not finished, the expectation
  // fails and a default result is returned, so the caller never reads an empty optional.
  PictureResult download(std::string folder, std::string name, PictureOptions options = {}) {
    std::optional<PictureResult> out;
    host().start_step(fetch(&engine, std::move(folder), std::move(name), options, &out));
    // The request goes out on one frame and its reply arrives on the next, so a single frame would
    // leave `out` empty.
    run_frames(2);
    EXPECT_TRUE(out.has_value());
    return out.value_or(PictureResult{});
  }
  // The same for a complete address, which is not joined to the base address.
  PictureResult download_at(std::string url, PictureOptions options = {}) {
    std::optional<PictureResult> out;
    host().start_step(fetch_at(&engine, std::move(url), options, &out));
    run_frames(2);
    EXPECT_TRUE(out.has_value());
    return out.value_or(PictureResult{});
  }
  std::shared_ptr<engine::FixedMemory> memory;
};

TEST_F(PictureDownloadTest, GetsFolderPlusEncodedNameWithoutHeader) {
  // The reply is keyed by path with a leading slash. The base address ends in a slash and the
  // folder starts without one, so joining them gives exactly one. In the name, the blank becomes
  // %20 and the plus sign %2B.
  http->reply("/data/post/my%20pic%2B1.png", net::FakeHttpClient::success(png_bytes(4, 2)));
  PictureResult pic = download("data/post/", "my pic+1.png");
  // Has to be an ASSERT: the lines below dereference the sprite, which a failed download does not
  // have.
  ASSERT_TRUE(pic.ok()) << pic.error;
  ASSERT_EQ(http->requests().size(), 1u);
  const auto& req = http->requests()[0];
  EXPECT_EQ(req.method, "GET");
  EXPECT_EQ(req.url, std::string(kApiBase) + "data/post/my%20pic%2B1.png");
  EXPECT_TRUE(req.headers.empty());
  ASSERT_TRUE(pic.sprite->texture);
  EXPECT_EQ(pic.sprite->texture->width, 4);
  EXPECT_EQ(pic.sprite->rect, (engine::Rect{0, 0, 4, 2}));
  EXPECT_EQ(pic.sprite->pivot.x, 0);
  EXPECT_EQ(pic.sprite->pivot.y, 0);

  // The pivot is passed through from the options without scaling by the size: for this 2 by 2
  // picture x stays 0.5 and does not become 1.
  PictureOptions centred;
  centred.pivot = {0.5f, 0.5f};
  http->reply("/uploads/banner/b.png", net::FakeHttpClient::success(png_bytes(2, 2)));
  PictureResult banner = download("uploads/banner/", "b.png", centred);
  ASSERT_TRUE(banner.ok());
  EXPECT_EQ(banner.sprite->pivot.x, 0.5f);
}

TEST_F(PictureDownloadTest, RefusesNamesThatAreNotOnePathSegment) {
  // Names that would change the address beyond its last segment: separators and dot segments move
  // to another folder, '?' and '#' start a query or a fragment, and a colon, a newline or the
  // control character 0x7f are refused as well.
  const char* names[] = {"../secret.png", "a/b.png",    "a\\b.png", "..",       "x.png?y=1",
                         "x.png#frag",    "http:x.png", "a\nb.png", "a\x7f.png", "."};
  for (const char* name : names) {
    // PrintToString escapes the newline and 0x7f, which keeps the trace readable on one line.
    SCOPED_TRACE(testing::PrintToString(std::string(name)));
    // Marked anew for each name, so that the log line of an earlier refusal cannot satisfy this
    // check.
    const std::size_t mark = test_log::capture().lines().size();
    PictureResult pic = download("data/post/", name);
    EXPECT_FALSE(pic.ok());
    EXPECT_TRUE(test_log::any_contains(test_log::lines_since(mark), "not fetched"));
  }
  // Counts over the whole loop: a refusal happens before a request is made. The names below show
  // that dots inside a name and letters outside ASCII are still accepted.
  EXPECT_TRUE(http->requests().empty());
  for (const char* fine : {"a.b.png", "user_12-x~.jpg", "ñ.png"})
    EXPECT_TRUE(common::is_safe_file_name(fine)) << fine;
}

TEST_F(PictureDownloadTest, AnEmptyNameIsNoPictureNotARefusedOne) {
  // Seats and profiles without a picture come with an empty name on every status reply.
  const std::size_t mark = test_log::capture().lines().size();
  PictureResult none = download("data/post/", "");
  EXPECT_FALSE(none.ok());
  // Callers tell the two cases apart by this flag: ok() is false for both, but a missing picture
  // has an empty error and writes no log line.
  EXPECT_TRUE(none.no_picture);
  EXPECT_TRUE(none.error.empty());
  EXPECT_TRUE(test_log::lines_since(mark).empty());
  EXPECT_TRUE(http->requests().empty());
  EXPECT_EQ(memory->gc_requests(), 0);

  // A name that is there but refused is still refused, and said so.
  PictureResult refused = download("data/post/", "../x.png");
  EXPECT_FALSE(refused.no_picture);
  EXPECT_EQ(refused.error, "refused picture name");
  // The mark from the top of the test still serves, because the check above found nothing logged
  // after it.
  EXPECT_TRUE(test_log::any_contains(test_log::lines_since(mark), "not fetched"));
}

TEST_F(PictureDownloadTest, FailedTransferOrNotAPictureGivesNoSprite) {
  http->reply("/data/post/gone.png",
              net::FakeHttpClient::failure(net::HttpOutcome::kProtocolError, 404));
  // Here the transfer succeeds and the body is what fails, so the error has to come from decoding
  // the bytes.
  http->reply("/data/post/text.png", net::FakeHttpClient::success("<html>not a picture</html>"));
  EXPECT_FALSE(download("data/post/", "gone.png").ok());
  PictureResult text = download("data/post/", "text.png");
  EXPECT_FALSE(text.ok());
  EXPECT_FALSE(text.error.empty());
}

TEST_F(PictureDownloadTest, MemoryRuleAboveOneGibibyte) {
  // Scripted once, and it answers the downloads of all three cases.
  http->reply("/data/post/p.png", net::FakeHttpClient::success(png_bytes(1, 1)));
  struct Case {
    std::uint64_t bytes;
    bool rule;
    int gc;
  } cases[] = {
      {common::kPictureMemoryLimit, true, 0},      // at the limit: not above it
      {common::kPictureMemoryLimit + 1, true, 1},
      {common::kPictureMemoryLimit * 2, false, 0},  // banner, QR code, avatar grid
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.bytes);
    // A new memory object per case starts its count at zero, so `c.gc` is the number for this
    // download alone. The platform no longer uses the fixture's `memory` after this.
    auto fresh = std::make_shared<engine::FixedMemory>(c.bytes);
    engine.shared<engine::Platform>().memory = fresh;
    PictureOptions options;
    options.memory_rule = c.rule;
    EXPECT_TRUE(download("data/post/", "p.png", options).ok());
    EXPECT_EQ(fresh->gc_requests(), c.gc);
  }
}

// Servers name JPEG files ".png" and the other way round; the bytes decide.
TEST_F(PictureDownloadTest, JpegAndPngComeThroughTheSameDownload) {
  struct Case {
    const char* name;
    std::string bytes;
    int width, height;
  };
  // Width and height differ in the first four rows, so swapping them would show. The last name has
  // no extension at all, which leaves just the bytes to go by.
  const Case cases[] = {
      {"a.png", test_pictures::png(5, 3, {255, 0, 0}), 5, 3},
      {"b.jpg", test_pictures::jpeg(7, 4, {0, 255, 0}), 7, 4},
      {"c.png", test_pictures::jpeg(9, 2, {0, 0, 255}), 9, 2},
      {"d.jpeg", test_pictures::png(2, 6, {9, 9, 9}), 2, 6},
      {"e", test_pictures::jpeg(3, 3, {1, 1, 1}, {true, true, 80}), 3, 3},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    http->reply(std::string("/data/post/") + c.name, net::FakeHttpClient::success(c.bytes));
    PictureResult pic = download("data/post/", c.name);
    ASSERT_TRUE(pic.ok()) << pic.error;
    ASSERT_TRUE(pic.sprite->texture);
    EXPECT_EQ(pic.sprite->texture->width, c.width);
    EXPECT_EQ(pic.sprite->texture->height, c.height);
    // The sprite covers the whole picture. The explicit float casts are needed because braces do
    // not allow an int variable to narrow to float.
    EXPECT_EQ(pic.sprite->rect, (engine::Rect{0, 0, float(c.width), float(c.height)}));
  }
}

TEST_F(PictureDownloadTest, OversizedPictureIsRefusedAndTheImageKeepsNothing) {
  // One byte above the limit, so the memory rule acts on the downloads below.
  memory->set_bytes(common::kPictureMemoryLimit + 1);
  // Each picture is 8193 long on one side and small on the other, so the width check and the
  // height check are tested apart, one with PNG and one with JPEG.
  http->reply("/uploads/banner/wide.png",
              net::FakeHttpClient::success(test_pictures::png(8193, 1, {0, 0, 0})));
  http->reply("/uploads/banner/tall.jpg",
              net::FakeHttpClient::success(test_pictures::jpeg(8, 8193, {0, 0, 0})));
  for (const char* name : {"wide.png", "tall.jpg"}) {
    SCOPED_TRACE(name);
    PictureResult pic = download("uploads/banner/", name);
    EXPECT_FALSE(pic.ok());
    EXPECT_NE(pic.error.find("picture too large"), std::string::npos) << pic.error;
  }
  // One request per refused picture, so the count is 2.
  EXPECT_EQ(memory->gc_requests(), 2);  // the memory rule follows a refused picture too
}

TEST_F(PictureDownloadTest, AbsoluteAddressIsFetchedUnchangedAndOnlyOverHttpOrHttps) {
  // Already encoded and carrying a query. Encoding it a second time would turn %20 into %2520 and
  // ask for another picture.
  const std::string qr = "https://cdn.example.test/qr/Code%201.png?user=7&size=300";
  http->reply(qr, net::FakeHttpClient::success(test_pictures::jpeg(30, 30, {0, 0, 0})));
  PictureOptions no_rule;
  no_rule.memory_rule = false;
  // Twice the limit, so the zero count checked below comes from switching the rule off and not
  // from low memory.
  memory->set_bytes(common::kPictureMemoryLimit * 2);
  PictureResult pic = download_at(qr, no_rule);
  ASSERT_TRUE(pic.ok()) << pic.error;
  ASSERT_EQ(http->requests().size(), 1u);
  EXPECT_EQ(http->requests()[0].method, "GET");
  EXPECT_EQ(http->requests()[0].url, qr);
  EXPECT_TRUE(http->requests()[0].headers.empty());
  EXPECT_EQ(pic.sprite->texture->width, 30);
  EXPECT_EQ(pic.sprite->pivot.x, 0);
  EXPECT_EQ(memory->gc_requests(), 0);
  // Empties the list so that the check after the loop covers the refused addresses alone.
  http->clear_requests();

  // Covers other schemes, addresses without a scheme or host, user information before the host,
  // and blanks or line breaks, which could end the request line early. The empty address is
  // refused and logged here, unlike an empty file name, which counts as no picture.
  const char* refused[] = {
      "file:///etc/passwd",
      "ftp://cdn.example.test/qr.png",
      "javascript:alert(1)",
      "data:image/png;base64,iVBORw0KGgo=",
      "content://media/external/images/1",
      "//cdn.example.test/qr.png",
      "data/post/qr.png",
      "https://",
      "https://user:pw@cdn.example.test/qr.png",
      "https://cdn.example.test/qr code.png",
      "https://cdn.example.test/qr.png\r\nHost: evil.test",
      "http://cdn.example.test/qr.png",  // plain http is not allowed in this deployment
      "",
  };
  for (const char* url : refused) {
    SCOPED_TRACE(url);
    const std::size_t mark = test_log::capture().lines().size();
    PictureResult bad = download_at(url);
    EXPECT_FALSE(bad.ok());
    EXPECT_TRUE(test_log::any_contains(test_log::lines_since(mark), "not fetched"));
  }
  EXPECT_TRUE(http->requests().empty());

  // Where the deployment allows plain http (the local test server), it is fetched.
  engine.shared<common::Backend>().settings.allow_plain_http = true;
  // The setting was changed on this fixture's own engine. GoogleTest builds a new fixture for each
  // test, so the others keep the default.
  const std::string plain = "http://127.0.0.1:8080/uploads/qr.png";
  http->reply(plain, net::FakeHttpClient::success(test_pictures::png(2, 2, {0, 0, 0})));
  EXPECT_TRUE(download_at(plain).ok());
}

}  // namespace
