/*
 * Lists the plans of the server as buttons and records the pressed one. OnPlan clears the old
 * buttons and starts list_plans, which hands a reply with code 200 to build; build puts a Payment
 * on each button, and its press writes plan_id into the shared session record.
 */
#include "account_wallet/plan_api.h"

#include <exception>

#include "account_wallet/row_list.h"
#include "common/backend.h"
#include "engine/engine.h"
#include "engine/log.h"
#include "engine/ui_button.h"
#include "session_lobby/rest_request.h"

namespace account_wallet {

void PlanAPI::OnPlan() {
  engine::log::debug("plan");
  if (PlanDetail.IsPlan)
    for (auto& button : PlanDetail.Planlist)
      if (button) button->destroy();
  PlanDetail.Planlist.clear();
  UrlPlan = engine().shared<common::Backend>().settings.api_base + "api/Plan";
  start_step(list_plans());
}

engine::Task<> PlanAPI::list_plans() {
  // attempt runs from 0 to 3, so a refusing server gets four requests with three 2 s waits between
  // them. A failed request, unlike a refusal, ends the step at once.
  for (int attempt = 0;; ++attempt) {
    Quorvanta::RestRequest request{"api/Plan"};
    request.form.add_user_id().add_token();
    auto result =
        co_await Quorvanta::post_rest<common::PlanOutPuts>(&engine(), std::move(request));
    if (!result.ok()) co_return;
    PlanOutPut = std::move(*result.reply);
    if (PlanOutPut.code == 200) {
      build(PlanOutPut);
      co_return;
    }
    // A refusal is asked again a few times, not at once and without end.
    if (attempt >= kRetries) co_return;
    engine::log::debug("plz back ");
    co_await engine::seconds(kRetrySeconds);
  }
}

void PlanAPI::build(const common::PlanOutPuts& reply) {
  if (AddChipPanel) AddChipPanel->set_active(true);
  try {
    for (const common::PlanDetail& plan : reply.PlanDetails) {
      // Checked inside the loop, so an empty plan list needs no template.
      if (!PlanDetail.Prefab) throw std::runtime_error("no button template");
      engine::GameObject& button = engine().instantiate(*PlanDetail.Prefab, PlanDetail.Parent.get());
      button.set_active(true);
      button.set_name(plan.id);
      PlanDetail.go = engine::Ref<engine::GameObject>(&button);
      PlanDetail.Planlist.emplace_back(&button);
      set_row_label(button, 0, plan.title);
      set_row_label(button, 1, "$ " + plan.price);
      engine::GameObject* face = button.child(0);
      if (!face) throw std::runtime_error("button template without child 0");
      // Payment reads plan_id at the press, so setting it after the component is added is in time.
      face->add_component<Payment>().plan_id = plan.id;
    }
    PlanDetail.IsPlan = true;
  } catch (const std::exception& e) {
    engine::log::debug(std::string("plan list: ") + e.what());
  }
}

void Payment::on_enable() {
  // Enabling the object again must not connect a second handler, or one press would run OnClick
  // twice.
  if (listening_) return;
  auto* button = game_object().get_component<engine::Button>();
  if (!button) return;
  listening_ = true;
  engine::Ref<Payment> self(this);
  button->on_click().connect([self] {
    if (self) self->OnClick();
  });
}

void Payment::OnClick() {
  engine::log::debug("On Click ");
  engine().shared<Quorvanta::Manager>().plan_id = plan_id;
}

}  // namespace account_wallet
