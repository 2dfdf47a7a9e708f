#pragma once
// The wallet's panels as the home scene holds them, each hidden until its menu button opens it:
// the chip shop, the QR deposit, the withdrawal screen and the account statement, with a
// close button on each. The same builder serves the home scene and the tests.
//
//   WalletPanels wallet = build_wallet_panels(*home.home_page);
//   wallet.open(wallet.shop);   // the shop lists its plans as it shows

#include <functional>
#include <string>

#include "account_wallet/add_cash_manager.h"
#include "account_wallet/add_chips.h"
#include "account_wallet/statement_controller.h"
#include "account_wallet/withdrawal_logs.h"
#include "engine/object.h"
#include "engine/ref.h"
#include "engine/ui_button.h"

namespace account_wallet {

struct WalletPanels {
  engine::Ref<engine::GameObject> shop, deposit, withdrawal, statement;
  engine::Ref<AddChips> chips;
  engine::Ref<AddCashManager> cash;
  engine::Ref<WithDrawalLogs> withdrawals;
  engine::Ref<StatementController> statements;
  // The row of buttons that opens them.
  engine::Ref<engine::GameObject> menu;
};

WalletPanels build_wallet_panels(engine::GameObject& parent);

// A button in the next slot of the row `menu` that opens `panel`, then runs `then`.
engine::Button& add_menu_entry(engine::GameObject& menu, std::string name, std::string caption,
                               engine::Ref<engine::GameObject> panel,
                               std::function<void()> then = {});

}  // namespace account_wallet
