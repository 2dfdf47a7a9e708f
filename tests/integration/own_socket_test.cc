// A component's own Socket.IO link, opened through the app's back-end services, against the
// real socket.io server in testserver/ over loopback: it connects on its namespace, carries
// events, and is gone from the server once the component is destroyed.
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <memory>
#include <nlohmann/json.hpp>

#include "app/app.h"
#include "common/backend.h"
#include "support/testserver_control.h"

namespace {

using namespace std::chrono_literals;
using nlohmann::json;

class OwnLink : public engine::ComponentOf<OwnLink> {
 public:
  int connects = 0;
  std::vector<std::string> echoes;

 protected:
  void on_enable() override {
    socket_ = common::open_socket(engine(), "/own-link");
    if (!socket_) return;
    socket_->on_connect([this] {
      ++connects;
      socket_->emit("echo", {{"hello", "table"}});
    });
    socket_->on("echo", [this](const std::string& text) { echoes.push_back(text); });
    socket_->open();
  }
  void on_destroy() override { socket_.reset(); }

 private:
  std::unique_ptr<net::SocketIo> socket_;
};

class OwnSocketTest : public ::testing::Test {
 protected:
  void SetUp() override {
    server_ = testing_support::TestServer::from_env();
    if (!server_) GTEST_SKIP() << "testserver not configured";
    app_ = std::make_unique<app::App>(server_->app_settings());
  }

  // Frames on a fixed step while the network gets its share of real time in between.
  bool run_until(const std::function<bool()>& done, std::chrono::milliseconds limit = 5s) {
    const auto deadline = std::chrono::steady_clock::now() + limit;
    while (!done() && std::chrono::steady_clock::now() < deadline) {
      app_->net().run_until(done, 10ms);
      app_->engine().frame(1.0 / 60);
    }
    return done();
  }

  std::size_t clients_on(const std::string& nsp) {
    const auto reply = server_->get("/clients?nsp=" + nsp);
    const auto body = json::parse(reply.body, nullptr, false);
    return body.is_object() ? body["clients"].size() : 99;
  }

  std::optional<testing_support::TestServer> server_;
  std::unique_ptr<app::App> app_;
};

TEST_F(OwnSocketTest, ComponentOpensItsLinkAndClosesItWithItself) {
  auto& obj = app_->engine().create_object("Link");
  auto& link = obj.add_component<OwnLink>();
  engine::Ref<OwnLink> ref(&link);

  ASSERT_TRUE(run_until([&] { return link.echoes.size() == 1; }));
  EXPECT_EQ(link.connects, 1);
  EXPECT_EQ(json::parse(link.echoes[0]), (json{{"hello", "table"}}));
  EXPECT_EQ(clients_on("/own-link"), 1u);

  obj.destroy();
  app_->engine().frame(1.0 / 60);
  EXPECT_FALSE(ref);
  std::size_t left = 1;
  run_until([&] {
    left = clients_on("/own-link");
    return left == 0;
  });
  EXPECT_EQ(left, 0u);
}

TEST_F(OwnSocketTest, NoSocketServerConfiguredGivesNoSocket) {
  common::DeploymentSettings settings;
  settings.api_base = server_->url() + "/";
  settings.allow_plain_http = true;
  app::App app(settings);
  EXPECT_EQ(common::open_socket(app.engine(), "/own-link"), nullptr);
}

}  // namespace
