#pragma once
// An app with a session record, an InternetCheck on a kept object, the home scene registered,
// and a scripted HTTP client.

#include "common/net_fixture.h"
#include "common/secret_values.h"
#include "session_lobby/internet_check.h"
#include "session_lobby/manager.h"
#include "session_lobby/rest_request.h"

namespace test_support {

class SessionTest : public NetAppTest {
 protected:
  SessionTest() {
    engine.register_scene("OPTHomePage", [](engine::Engine&, engine::GameObject&) {});
    engine.register_scene("Rummy_13", [](engine::Engine&, engine::GameObject&) {});
    session().TokenLogIn = test_values::kApiToken;
    session().Id = "77";
    session().Token = test_values::kUserToken;
  }

  Quorvanta::Manager& session() { return engine.shared<Quorvanta::Manager>(); }

  Quorvanta::InternetCheck& add_internet_check() {
    auto& check = engine.create_object("InternetCheck").add_component<Quorvanta::InternetCheck>();
    return check;
  }
};

template <class Reply>
engine::Task<> post_into(engine::Engine* e, Quorvanta::RestRequest request,
                         std::optional<Quorvanta::RestResult<Reply>>* out) {
  *out = co_await Quorvanta::post_rest<Reply>(e, std::move(request));
}

}  // namespace test_support
