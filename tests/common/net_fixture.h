#pragma once
// An app on the manual clock with a scripted HTTP client behind common::Backend, and a host
// object whose component runs the timed steps under test.
//   http->reply("/api/User/login", net::FakeHttpClient::success(R"({"code":200})"));
//   host().start_step(some_step());
//   run_frames(2);   // the reply arrives on the frame after the request

#include <gtest/gtest.h>

#include <memory>

#include "common/backend.h"
#include "engine/engine.h"
#include "engine/ref.h"
#include "net/fake_http_client.h"
#include "net/net_context.h"

namespace test_support {

class StepHost : public engine::ComponentOf<StepHost> {};

class NetAppTest : public ::testing::Test {
 protected:
  static constexpr const char* kApiBase = "https://api.test.invalid/";

  NetAppTest() : http(std::make_shared<net::FakeHttpClient>(net)) {
    engine.add_poller([this] { net.poll(); });
    auto& backend = engine.shared<common::Backend>();
    backend.settings.api_base = kApiBase;
    backend.http = http;
    // Kept across scene loads, so a step that sends the player home keeps its host.
    auto& host_object = engine.create_object("StepHost");
    engine.dont_destroy_on_load(host_object);
    host_ = &host_object.add_component<StepHost>();
  }

  void run_frames(int n) {
    for (int i = 0; i < n; ++i) engine.frame(1.0 / 60);
  }
  void run_for(double seconds) { run_frames(static_cast<int>(seconds * 60 + 0.5)); }
  StepHost& host() {
    EXPECT_TRUE(host_) << "the step host is gone";
    return *host_;
  }

  // Declared in this order so that the engine (and every step in it) goes before the
  // network context its replies run on.
  net::NetContext net;
  engine::Engine engine;
  std::shared_ptr<net::FakeHttpClient> http;

 private:
  engine::Ref<StepHost> host_;
};

}  // namespace test_support
