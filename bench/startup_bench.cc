// Start-up to the login panel, headless: the app is made (network, engine, every scene
// registered), the loader loads the home scene, the state check is answered and the first-visit
// bar runs until the login form shows. The REST server answers at once (a scripted client) and
// the clock is stepped frame by frame, so the figure is the client's own work without the
// network's waits or the bar's two seconds. The goal is under 100 ms.

#include <benchmark/benchmark.h>

#include <memory>

#include "app/app.h"
#include "common/backend.h"
#include "engine/engine.h"
#include "net/fake_http_client.h"
#include "support/offline_settings.h"

namespace {

common::DeploymentSettings local_settings() {
  return test_support::offline_settings(std::string(128, 'a'));
}

void BM_StartUpToLoginPanel(benchmark::State& state) {
  const common::DeploymentSettings settings = local_settings();
  int frames = 0;
  for (auto _ : state) {
    app::App app(settings);
    auto http = std::make_shared<net::FakeHttpClient>(app.net());
    http->reply("/api/User/profile", net::FakeHttpClient::success(R"({"code":200,"message":"ok"})"));
    app.engine().shared<common::Backend>().http = http;
    app.engine().load_scene("SampleScene");
    engine::GameObject* form = nullptr;
    for (frames = 0; frames < 600; ++frames) {
      app.engine().frame(1.0 / 60);
      if (!form) form = app.engine().find_any("LogInPnl");
      if (form && form->active_in_hierarchy()) break;
    }
    if (!form || !form->active_in_hierarchy()) {
      state.SkipWithError("the login panel did not show");
      break;
    }
  }
  state.counters["frames"] = frames;
}
BENCHMARK(BM_StartUpToLoginPanel)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

}  // namespace

BENCHMARK_MAIN();
