#pragma once
// The older plan list: the plans of "api/Plan" as buttons named after their plan, each
// recording its plan in the session when pressed. Nothing else follows from the choice here.
//
// A button template has the title label on child 0 / child 0 and the price label on child 1 /
// child 0; the Payment component goes on child 0.

#include <string>
#include <vector>

#include "common/account_records.h"
#include "engine/object.h"
#include "engine/ref.h"
#include "engine/task.h"
#include "engine/ui_graphics.h"
#include "session_lobby/manager.h"

namespace account_wallet {

// The scene's parts of the older list.
struct PlanDetails {
  engine::Ref<engine::GameObject> Prefab;
  engine::Ref<engine::GameObject> Parent;
  engine::Ref<engine::GameObject> go;
  std::vector<engine::Ref<engine::GameObject>> Planlist;
  bool IsPlan = false;
  std::vector<engine::Ref<engine::Image>> Coin;
};

class PlanAPI : public engine::ComponentOf<PlanAPI> {
 public:
  // A listing whose reply is not 200 is asked again this often at most, this far apart.
  static constexpr int kRetries = 3;
  static constexpr double kRetrySeconds = 2.0;

  common::PlanOutPuts PlanOutPut;
  PlanDetails PlanDetail;
  engine::Ref<engine::GameObject> AddChipPanel;
  Quorvanta::Manager* CurrentPackage = nullptr;  // not owned; unset: the app's record
  std::string UrlPlan;

  // Rebuilds the list (bound to a control).
  void OnPlan();

 private:
  engine::Task<> list_plans();
  void build(const common::PlanOutPuts& reply);
};

// On the button of one older plan: the press records the plan in the session.
class Payment : public engine::ComponentOf<Payment> {
 public:
  engine::Ref<engine::GameObject> Obj;  // its own object
  std::string currency;
  std::string plan_id;

  void OnClick();

 protected:
  void on_enable() override;

 private:
  bool listening_ = false;
};

}  // namespace account_wallet
