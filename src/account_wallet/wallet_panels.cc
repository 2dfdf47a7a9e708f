#include "account_wallet/wallet_panels.h"

#include <functional>
#include <string>
#include <utility>

#include "engine/engine.h"
#include "engine/ui_button.h"
#include "engine/ui_graphics.h"
#include "engine/ui_input_field.h"
#include "engine/ui_scroll_list.h"

namespace account_wallet {

namespace {

using engine::GameObject;
using engine::Ref;
using engine::Vec2;

constexpr Vec2 kPanelSize{1500, 900};
constexpr Vec2 kButtonSize{260, 70};
constexpr engine::Color kWhite{1, 1, 1, 1};
constexpr engine::Color kInk{0.05f, 0.05f, 0.1f, 1};

GameObject& place(GameObject& parent, std::string name, Vec2 at, Vec2 size) {
  GameObject& obj = parent.engine().create_object(std::move(name), &parent);
  obj.set_anchored_position(at);
  obj.set_size(size);
  return obj;
}

engine::Text& label(GameObject& parent, std::string name, std::string text, Vec2 at,
                    Vec2 size = {500, 50}) {
  auto& t = place(parent, std::move(name), at, size).add_component<engine::Text>();
  t.set_text(std::move(text));
  t.set_color(kWhite);
  t.set_font_size(28);
  return t;
}

engine::Button& button(GameObject& parent, std::string name, std::string caption, Vec2 at,
                       Vec2 size = kButtonSize) {
  GameObject& obj = place(parent, std::move(name), at, size);
  obj.add_component<engine::Image>();
  auto& b = obj.add_component<engine::Button>();
  // Dark on the button's white plate.
  label(obj, "Text", std::move(caption), {0, 0}, size).set_color(kInk);
  return b;
}

// A message box: hidden, with its label on child 0.
GameObject& box(GameObject& parent, std::string name, Vec2 at) {
  GameObject& obj = place(parent, std::move(name), at, {900, 60});
  label(obj, "Text", "", {0, 0}, {900, 60});
  obj.set_active(false);
  return obj;
}

// A cell of a row template: an object with a label on its first child.
GameObject& cell(GameObject& row, std::string name, Vec2 at, Vec2 size = {220, 50}) {
  GameObject& obj = place(row, std::move(name), at, size);
  label(obj, "Text", "", {0, 0}, size);
  return obj;
}

// An inactive row template of `cells` cells side by side.
GameObject& row_template(GameObject& parent, int cells, float width = 1300) {
  GameObject& row = place(parent, "RowTemplate", {0, 0}, {width, 60});
  const float step = width / static_cast<float>(cells);
  for (int k = 0; k < cells; ++k)
    cell(row, "Cell" + std::to_string(k), {-width / 2 + step * (k + 0.5f), 0}, {step - 10, 50});
  row.set_active(false);
  return row;
}

// The scrolling list the rows of a listing go into.
GameObject& list(GameObject& panel, Vec2 at, Vec2 size) {
  GameObject& obj = place(panel, "Rows", at, size);
  obj.add_component<engine::ScrollList>();
  return obj;
}

GameObject& panel(GameObject& parent, std::string name, const std::string& title) {
  GameObject& obj = place(parent, std::move(name), {0, 0}, kPanelSize);
  // Hidden before its components are added, so that none wakes or lists before it opens.
  obj.set_active(false);
  obj.add_component<engine::Image>().set_color({0.08f, 0.18f, 0.12f, 1});
  label(obj, "Title", title, {0, 400}, {800, 60}).set_font_size(40);
  button(obj, "Close", "Close", {620, 400}, {200, 60}).on_click().connect([p = Ref<GameObject>(obj)] {
    if (p) p->set_active(false);
  });
  return obj;
}

template <class T>
void on_click(engine::Button& b, Ref<T> target, std::function<void(T&)> fn) {
  b.on_click().connect([target, fn = std::move(fn)] {
    if (target) fn(*target.get());
  });
}

void build_shop(GameObject& root, WalletPanels& out) {
  GameObject& p = panel(root, "AddChipPanel", "Add chips");
  auto& chips = p.add_component<AddChips>();
  GameObject& rows = list(p, {0, 0}, {1300, 600});
  GameObject& row = place(p, "PlanTemplate", {0, 0}, {1300, 80});
  label(row, "Title", "", {-450, 0}, {300, 60});
  cell(row, "Coins", {-100, 0}, {300, 60});
  GameObject& buy = place(row, "Buy", {350, 0}, {240, 64});
  buy.add_component<engine::Image>();
  buy.add_component<engine::Button>();
  label(buy, "Price", "", {0, 0}, {240, 64}).set_color(kInk);
  row.set_active(false);
  chips.content = Ref<GameObject>(rows);
  chips.prefab = Ref<GameObject>(row);
  engine::Button& status = button(p, "Status", "Order status", {0, -380});
  chips.status = Ref<engine::Button>(status);
  on_click<AddChips>(status, Ref<AddChips>(chips), [](AddChips& c) { c.checkstatus(); });
  chips.statustext = Ref<GameObject>(box(p, "StatusText", {0, -310}));
  out.shop = Ref<GameObject>(p);
  out.chips = Ref<AddChips>(chips);
}

void build_deposit(GameObject& root, WalletPanels& out) {
  GameObject& p = panel(root, "AddCashPanel", "Deposit by UPI");
  auto& cash = p.add_component<AddCashManager>();
  GameObject& qr = place(p, "QRCode", {-400, 60}, {400, 400});
  cash.qrCodeImage = Ref<engine::Image>(qr.add_component<engine::Image>());
  label(p, "UTRLabel", "UTR", {150, 200}, {400, 50});
  GameObject& utr = place(p, "UTR", {250, 140}, {600, 70});
  cash.UTRinputfield = Ref<engine::InputField>(utr.add_component<engine::InputField>());
  label(p, "AmountLabel", "Amount", {150, 60}, {400, 50});
  GameObject& amount = place(p, "Amount", {250, 0}, {600, 70});
  auto& amount_field = amount.add_component<engine::InputField>();
  amount_field.set_content_type(engine::ContentType::kDecimalNumber);
  cash.Amountinputfield = Ref<engine::InputField>(amount_field);
  on_click<AddCashManager>(button(p, "Submit", "Submit", {250, -120}), Ref<AddCashManager>(cash),
                           [](AddCashManager& c) { c.addcashbutton(); });

  // The claim history opens over the deposit panel, beside it in the tree so that a hidden
  // deposit panel does not hide it.
  GameObject& history = panel(root, "PurchaseHistory", "Deposit claims");
  GameObject& rows = list(history, {0, -20}, {1300, 700});
  cash.historypanel = Ref<GameObject>(history);
  cash.parent = Ref<GameObject>(rows);
  cash.purchaseinfoprefab = Ref<GameObject>(row_template(history, 5));
  on_click<AddCashManager>(button(p, "History", "My claims", {250, -220}),
                           Ref<AddCashManager>(cash),
                           [](AddCashManager& c) { c.purchaehistorybutton(); });
  out.deposit = Ref<GameObject>(p);
  out.cash = Ref<AddCashManager>(cash);
}

void build_withdrawal(GameObject& root, WalletPanels& out) {
  GameObject& p = panel(root, "WithdrawalPanel", "Withdraw");
  auto& screen = p.add_component<WithDrawalLogs>();
  auto& d = screen.WithDrawalLogsDetial;
  d.Panel = Ref<GameObject>(p);
  const char* names[] = {"Total", "Bonus", "Winning", "Unutilized"};
  Ref<GameObject>* boxes[] = {&d.Total, &d.Bonus, &d.WinningWallet, &d.UnutilizedWallet};
  for (int i = 0; i < 4; ++i) {
    const float x = -540 + 360 * i;
    label(p, std::string(names[i]) + "Caption", names[i], {x, 320}, {340, 40});
    GameObject& b = place(p, names[i], {x, 270}, {340, 50});
    label(b, "Text", "", {0, 0}, {340, 50});
    *boxes[i] = Ref<GameObject>(b);
  }

  GameObject& redeem = place(p, "Redeem", {0, -80}, {1400, 600});
  d.Redeem = Ref<GameObject>(redeem);
  GameObject& options = list(redeem, {0, 0}, {1300, 560});
  GameObject& option = place(redeem, "OptionTemplate", {0, 0}, {1300, 80});
  place(option, "Picture", {-560, 0}, {70, 70}).add_component<engine::Image>();
  cell(option, "Title", {-250, 0}, {450, 60});
  GameObject& pick = place(option, "Withdraw", {350, 0}, {240, 64});
  pick.add_component<engine::Image>();
  pick.add_component<engine::Button>();
  auto& redeem_component = pick.add_component<Redeem>();
  redeem_component.redeem_Image = Ref<engine::Image>(option.child(0)->get_component<engine::Image>());
  label(pick, "Text", "Withdraw", {0, 0}, {240, 64}).set_color(kInk);
  cell(option, "Amount", {50, 0}, {200, 60});
  option.set_active(false);
  screen.Redeem_Detail.HistroyDetail.Prefab = Ref<GameObject>(option);
  screen.Redeem_Detail.HistroyDetail.Parent = Ref<GameObject>(options);

  GameObject& log = place(p, "Withdraw", {0, -80}, {1400, 600});
  log.set_active(false);
  d.Withdraw = Ref<GameObject>(log);
  d.Parent = Ref<GameObject>(list(log, {0, 0}, {1300, 560}));
  d.Prefab = Ref<GameObject>(row_template(log, 4));
  d.NoLogsFound = Ref<GameObject>(box(p, "NoLogsFound", {0, -400}));

  GameObject& message = place(p, "MessagePanel", {0, 0}, {900, 300});
  message.add_component<engine::Image>().set_color({0, 0, 0, 0.9f});
  GameObject& holder = place(message, "Box", {0, 40}, {900, 200});
  label(holder, "Title", "Withdrawal", {0, 60}, {800, 50});
  label(holder, "Text", "", {0, 0}, {800, 50});
  on_click<WithDrawalLogs>(button(message, "Ok", "OK", {0, -100}), Ref<WithDrawalLogs>(screen),
                           [](WithDrawalLogs& s) { s.OnOk(); });
  message.set_active(false);
  screen.Redeem_Detail.MessagePanel = Ref<GameObject>(message);

  // Left of the title.
  on_click<WithDrawalLogs>(button(p, "Options", "Options", {-600, 400}, {220, 60}),
                           Ref<WithDrawalLogs>(screen), [](WithDrawalLogs& s) { s.OnRedeem(); });
  on_click<WithDrawalLogs>(button(p, "Log", "My withdrawals", {-330, 400}, {280, 60}),
                           Ref<WithDrawalLogs>(screen),
                           [](WithDrawalLogs& s) { s.OnWithdrawalLog(); });
  out.withdrawal = Ref<GameObject>(p);
  out.withdrawals = Ref<WithDrawalLogs>(screen);
}

void build_statement(GameObject& root, WalletPanels& out) {
  GameObject& p = panel(root, "StatementPanel", "Account statement");
  auto& statement = p.add_component<StatementController>();
  GameObject& rows = list(p, {0, -40}, {1400, 700});
  GameObject& row = row_template(p, 5, 1400);
  // The balance cell holds the signed amount as a second label.
  label(*row.child(3), "Amount", "", {0, -20}, {260, 40});
  statement.statementDetail.Prefab = Ref<GameObject>(row);
  statement.statementDetail.Parent = Ref<GameObject>(rows);
  on_click<StatementController>(button(p, "Refresh", "Refresh", {-620, 400}, {200, 60}),
                                Ref<StatementController>(statement),
                                [](StatementController& s) { s.OnStatement(); });
  out.statement = Ref<GameObject>(p);
  out.statements = Ref<StatementController>(statement);
}

}  // namespace

WalletPanels build_wallet_panels(GameObject& parent) {
  WalletPanels out;
  GameObject& root = place(parent, "Wallet", {0, 0}, {1920, 1080});
  build_shop(root, out);
  build_deposit(root, out);
  build_withdrawal(root, out);
  build_statement(root, out);

  GameObject& menu = place(parent, "WalletMenu", {0, -470}, {1400, 80});
  struct Entry {
    const char* name;
    const char* caption;
    Ref<GameObject> panel;
    std::function<void()> then;
  };
  const Entry entries[] = {
      {"AddChips", "Add chips", out.shop, {}},
      {"Deposit", "Deposit", out.deposit, {}},
      {"Withdraw", "Withdraw",
       out.withdrawal, [w = out.withdrawals] {
         if (w) w->OnRedeem();
       }},
      {"Statement", "Statement", out.statement, {}},
  };
  for (const Entry& e : entries) add_menu_entry(menu, e.name, e.caption, e.panel, e.then);
  out.menu = Ref<GameObject>(menu);
  return out;
}

engine::Button& add_menu_entry(GameObject& menu, std::string name, std::string caption,
                               Ref<GameObject> panel, std::function<void()> then) {
  // From the left, one slot after the other.
  const float x = -640 + 320 * static_cast<float>(menu.child_count());
  engine::Button& b = button(menu, std::move(name), std::move(caption), {x, 0});
  b.on_click().connect([p = std::move(panel), then = std::move(then)] {
    if (!p) return;
    p->set_active(true);
    if (then) then();
  });
  return b;
}

}  // namespace account_wallet
