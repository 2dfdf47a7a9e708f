/*
 * Builds the wallet's shop, deposit, withdrawal and statement panels in code, together with the
 * menu that opens them. A build function makes a panel, adds its controller component to the
 * panel's root, lays out the body and gives the controller references to the lists, templates and
 * fields it works with. Buttons call the controllers through on_click, which tolerates a target
 * that is gone. The results are collected in WalletPanels, and the menu comes last because its
 * entries copy the panel references stored there.
 */
#include "account_wallet/wallet_panels.h"

#include <functional>
#include <string>
#include <utility>

#include "account_wallet/screen_shapes.h"
#include "engine/engine.h"
#include "engine/ui_button.h"
#include "engine/ui_graphics.h"
#include "engine/ui_input_field.h"
#include "engine/ui_kit.h"
#include "engine/ui_scroll_list.h"

namespace account_wallet {

namespace {

namespace kit = engine::kit;
namespace look = engine::kit::look;
using engine::GameObject;
using engine::Ref;
using engine::Vec2;

constexpr Vec2 kPanelSize{1600, 900};

// A message box: hidden, with its label on child 0.
GameObject& box(GameObject& parent, std::string name, Vec2 at, Vec2 size = {1100, 60}) {
  // The label gets the box's full size, so text and box share one centre.
  GameObject& obj = kit::place(parent, std::move(name), at, size);
  kit::label(obj, "Text", "", {0, 0}, size);
  obj.set_active(false);
  return obj;
}

// The wallet's panels are modal: the object named `name` is the dimmer over the whole screen
// that carries the panel's components and is what opens and closes; its plate holds the title
// row and the body.
kit::Panel panel(GameObject& parent, std::string name, std::string title, Vec2 size = kPanelSize) {
  return kit::panel(parent, std::move(name), std::move(title), size);
}

// Connects a button to a call on a component. The handler keeps a Ref, so a click after the
// component is destroyed does nothing. Callers name T explicitly because it cannot be deduced from
// a lambda passed as a std::function.
template <class T>
void on_click(engine::Button& b, Ref<T> target, std::function<void(T&)> fn) {
  b.on_click().connect([target, fn = std::move(fn)] {
    if (target) fn(*target.get());
  });
}

// A field with its caption on its left, both centred on `at` as one line.
engine::InputField& field(GameObject& parent, std::string name, std::string caption, Vec2 at,
                          float width = 560) {
  constexpr float kCaption = 240;
  // Left edge of caption, margin and field taken as one block. For at.x 260 and width 560, with m
  // as the margin, the block is 800 + m wide and starts at -140 - m/2; the caption's centre is
  // then -20 - m/2 and the field's 380 + m/2.
  const float left = at.x - (kCaption + look::kMargin + width) / 2;
  // The caption's object name is derived from name here, before name is moved into the field's
  // object below.
  kit::label(parent, name + "Label", std::move(caption), {left + kCaption / 2, at.y},
             {kCaption, 64}, look::kBody, look::kText, engine::TextAnchor::kMiddleRight);
  GameObject& obj = kit::place(parent, std::move(name),
                               {left + kCaption + look::kMargin + width / 2, at.y}, {width, 72});
  return obj.add_component<engine::InputField>();
}

void build_shop(GameObject& root, WalletPanels& out) {
  kit::Panel p = panel(root, "AddChipPanel", "Add chips");
  auto& chips = p.root->add_component<AddChips>();
  GameObject& body = *p.body;
  const float top = body.size().y / 2;
  // Child 0 holds nothing the shop fills; child 1 the coins; child 2 the buy button with its
  // price.
  const kit::Column columns[] = {{"Plan", "", 60},
                                 {"Coins", "Coins", 360, kit::kRight},
                                 {"Buy", "Price (tap to buy)", 460, kit::kCenter}};
  // The indices 0 and 2 leave the Plan and Buy cells without the usual label; the buy cell gets
  // its own label further down, as its first child.
  ListShape list =
      list_shape(body, columns, top, 6, "No chip plans to show", kListRowHeight, {0, 2});
  GameObject& row = *list.row_template;
  // The price is the buy button's caption.
  GameObject& buy = *row.child(2);
  // Smaller than its cell of 460 by 72, so the plate keeps a gap to the neighbouring column and to
  // the rows above and below. The cell is centred on its place, so the button stays in the middle
  // of its column.
  buy.set_size({300, 64});
  buy.add_component<engine::Image>().set_color(look::kPlate);
  buy.add_component<engine::Button>();
  kit::label(buy, "Price", "", {0, 0}, {284, 56}, look::kBody, look::kInk);
  // The controller gets the list to put rows into and the inactive template to make them from; the
  // template lies beside the list and so is not one of its rows.
  chips.content = list.rows;
  chips.prefab = list.row_template;

  const float bottom = -body.size().y / 2;
  engine::Button& status =
      kit::button(body, "Status", "Order status", {0, bottom + look::kButton.y / 2}, {320, 72});
  chips.status = Ref<engine::Button>(status);
  on_click<AddChips>(status, Ref<AddChips>(chips), [](AddChips& c) { c.checkstatus(); });
  chips.statustext = Ref<GameObject>(box(body, "StatusText", {0, bottom + 120}));
  out.shop = Ref<GameObject>(*p.root);
  out.chips = Ref<AddChips>(chips);
}

void build_deposit(GameObject& root, WalletPanels& out) {
  kit::Panel p = panel(root, "AddCashPanel", "Deposit by UPI");
  auto& cash = p.root->add_component<AddCashManager>();
  GameObject& body = *p.body;
  kit::label(body, "Steps", "Pay by UPI to the QR code, then claim it with the transfer's UTR",
             {0, body.size().y / 2 - 30}, {body.size().x, 60}, look::kBody, look::kMuted);
  GameObject& qr = kit::place(body, "QRCode", {-520, -20}, {440, 440});
  cash.qrCodeImage = Ref<engine::Image>(qr.add_component<engine::Image>());
  // The fields and buttons keep clear of the middle of the screen, where pop-ups show.
  cash.UTRinputfield = Ref<engine::InputField>(field(body, "UTR", "UTR number", {260, 250}));
  auto& amount = field(body, "Amount", "Amount", {260, 150});
  amount.set_content_type(engine::ContentType::kDecimalNumber);
  cash.Amountinputfield = Ref<engine::InputField>(amount);
  // Both buttons are made at the origin, since lay_row gives them their places afterwards.
  GameObject* submit = &kit::button(body, "Submit", "Submit", {0, 0}).game_object();
  GameObject* history_button = &kit::button(body, "History", "My claims", {0, 0}).game_object();
  GameObject* pair[] = {submit, history_button};
  kit::lay_row(pair, {390, -150}, look::kButton, look::kMargin);
  // Submitting goes to the same component that holds the two input fields, so the handler needs to
  // pass no values.
  on_click<AddCashManager>(*submit->get_component<engine::Button>(), Ref<AddCashManager>(cash),
                           [](AddCashManager& c) { c.addcashbutton(); });

  // The claim history opens over the deposit panel, beside it in the tree so that a hidden
  // deposit panel does not hide it; closing it shows the deposit panel as it was.
  kit::Panel history = panel(root, "PurchaseHistory", "Deposit claims");
  GameObject& hb = *history.body;
  const kit::Column columns[] = {{"No", "#", 100, kit::kRight},
                                 {"Utr", "UTR", 380},
                                 {"Price", "Amount", 240, kit::kRight},
                                 {"Date", "Date", 380},
                                 {"Status", "Status", 260}};
  // Nine rows of 72 give a list 648 high; the panel is 900 high, and title and header need their
  // share of it too.
  ListShape list = list_shape(hb, columns, hb.size().y / 2, 9, "No deposit claims yet");
  cash.historypanel = Ref<GameObject>(*history.root);
  // The rows and their template belong to the history panel, although the component that uses them
  // sits on the deposit panel.
  cash.parent = list.rows;
  cash.purchaseinfoprefab = list.row_template;
  on_click<AddCashManager>(*history_button->get_component<engine::Button>(),
                           Ref<AddCashManager>(cash),
                           [](AddCashManager& c) { c.purchaehistorybutton(); });
  out.deposit = Ref<GameObject>(*p.root);
  out.cash = Ref<AddCashManager>(cash);
}

void build_withdrawal(GameObject& root, WalletPanels& out) {
  kit::Panel p = panel(root, "WithdrawalPanel", "Withdraw");
  auto& screen = p.root->add_component<WithDrawalLogs>();
  auto& d = screen.WithDrawalLogsDetial;
  d.Panel = Ref<GameObject>(*p.root);
  GameObject& body = *p.body;
  const float top = body.size().y / 2;

  // The four balances, each a caption over its box.
  const char* names[] = {"Total", "Bonus", "Winning", "Unutilized"};
  // Runs parallel to names: the box made for names[i] is stored through boxes[i], so both lists
  // must keep the same order and length.
  Ref<GameObject>* boxes[] = {&d.Total, &d.Bonus, &d.WinningWallet, &d.UnutilizedWallet};
  for (int i = 0; i < 4; ++i) {
    // Centres at -585, -195, 195 and 585, symmetric about the middle; boxes 360 wide leave 30
    // between neighbours.
    const float x = -585 + 390 * static_cast<float>(i);
    kit::label(body, std::string(names[i]) + "Caption", names[i], {x, top - 24}, {360, 44},
               look::kSmall, look::kMuted);
    GameObject& b = kit::place(body, names[i], {x, top - 76}, {360, 56});
    b.add_component<engine::Image>().set_color(look::kRow);
    kit::label(b, "Text", "", {0, 0}, {330, 50}, look::kHeading);
    *boxes[i] = Ref<GameObject>(b);
  }

  // Two views in one place, one shown at a time, chosen by the two tabs over them.
  GameObject& tabs = kit::place(body, "Views", {0, top - 164}, {body.size().x, 72});
  GameObject* options_tab = &kit::button(tabs, "Options", "Options", {0, 0}).game_object();
  GameObject* log_tab = &kit::button(tabs, "Log", "My withdrawals", {0, 0}).game_object();
  GameObject* pair[] = {options_tab, log_tab};
  kit::lay_row(pair, {0, 0}, {320, 72}, look::kMargin);
  const float views_top = top - 200 - look::kMargin;
  // The views start one margin below the tabs, whose lower edge is 200 under the top, and end 90
  // above the body's bottom. That strip is kept for the NoLogsFound box, which is centred 40 above
  // the bottom and 60 high, so it covers 10 to 70. Changing one of these numbers means checking
  // the others.
  const Vec2 views_size{body.size().x, views_top + body.size().y / 2 - 90};
  // Objects are placed by their centre, so the view's top edge is lowered by half its height.
  const float views_y = views_top - views_size.y / 2;

  GameObject& redeem = kit::place(body, "Redeem", {0, views_y}, views_size);
  d.Redeem = Ref<GameObject>(redeem);
  // Child 0 the option's picture, 1 its title, 2 the button with its Redeem, 3 its amount.
  const kit::Column option_columns[] = {{"Picture", "", 140},
                                        {"Title", "Option", 520},
                                        {"WithdrawButton", "", 300, kit::kCenter},
                                        {"Amount", "Amount", 300, kit::kRight}};
  // The list's parent is the view, not the body, so its top is half the view's height. The Picture
  // and WithdrawButton cells are bare because they get their own content below.
  ListShape options = list_shape(redeem, option_columns, views_size.y / 2, 4,
                                 "No withdrawal options to show", kListRowHeight, {0, 2});
  GameObject& option = *options.row_template;
  GameObject& picture = *option.child(0);
  picture.set_size({64, 64});
  // The Image has to be added before redeem_Image is set further down, as get_component looks it
  // up on this object.
  picture.add_component<engine::Image>();
  GameObject& pick = *option.child(2);
  pick.set_size({260, 64});
  pick.add_component<engine::Image>().set_color(look::kPlate);
  pick.add_component<engine::Button>();
  // The Redeem component sits on the same object as the button, inside the template, so a row
  // cloned from it brings its own.
  auto& redeem_component = pick.add_component<Redeem>();
  redeem_component.redeem_Image = Ref<engine::Image>(picture.get_component<engine::Image>());
  kit::label(pick, "Text", "Withdraw", {0, 0}, {244, 56}, look::kBody, look::kInk);
  screen.Redeem_Detail.HistroyDetail.Prefab = options.row_template;
  screen.Redeem_Detail.HistroyDetail.Parent = options.rows;

  GameObject& log = kit::place(body, "Withdraw", {0, views_y}, views_size);
  // Hidden from the start, so the options are the view shown first; both views take up the same
  // place.
  log.set_active(false);
  d.Withdraw = Ref<GameObject>(log);
  const kit::Column log_columns[] = {{"Id", "ID", 200},
                                     {"Coin", "Coins", 300, kit::kRight},
                                     {"Status", "Status", 300},
                                     {"Date", "Date", 460}};
  ListShape logs = list_shape(log, log_columns, views_size.y / 2, 4, "No withdrawals yet");
  d.Parent = logs.rows;
  d.Prefab = logs.row_template;
  // Made in the body and not in the log view, so hiding that view does not hide this box by
  // itself; its state has to be set separately.
  d.NoLogsFound = Ref<GameObject>(box(body, "NoLogsFound", {0, -body.size().y / 2 + 40}));
  // The marks ask the views whether they are active instead of remembering the last click, so they
  // also follow a view that was switched by code, such as the menu's call to OnRedeem.
  tabs.add_component<kit::ChosenMarks>().choices = {
      {Ref<GameObject>(*options_tab),
       [v = Ref<GameObject>(redeem)] { return v && v->active_self(); }},
      {Ref<GameObject>(*log_tab), [v = Ref<GameObject>(log)] { return v && v->active_self(); }}};

  // The server's answer to a withdrawal: a box over the screen, dimmed behind, left by OK.
  GameObject& message = kit::dimmer(*p.root, "MessagePanel");
  GameObject& holder = kit::place(message, "Box", {0, 0}, {1000, 400});
  holder.add_component<engine::Image>().set_color(look::kHeader);
  kit::label(holder, "Title", "Withdrawal", {0, 130}, {900, 64}, look::kTitle);
  kit::label(holder, "Text", "", {0, 20}, {900, 120});
  on_click<WithDrawalLogs>(kit::button(holder, "Ok", "OK", {0, -120}), Ref<WithDrawalLogs>(screen),
                           [](WithDrawalLogs& s) { s.OnOk(); });
  screen.Redeem_Detail.MessagePanel = Ref<GameObject>(message);

  // The tabs only call the controller; showing one view and hiding the other is not done here.
  on_click<WithDrawalLogs>(*options_tab->get_component<engine::Button>(),
                           Ref<WithDrawalLogs>(screen), [](WithDrawalLogs& s) { s.OnRedeem(); });
  on_click<WithDrawalLogs>(*log_tab->get_component<engine::Button>(), Ref<WithDrawalLogs>(screen),
                           [](WithDrawalLogs& s) { s.OnWithdrawalLog(); });
  out.withdrawal = Ref<GameObject>(*p.root);
  out.withdrawals = Ref<WithDrawalLogs>(screen);
}

void build_statement(GameObject& root, WalletPanels& out) {
  kit::Panel p = panel(root, "StatementPanel", "Account statement");
  auto& statement = p.root->add_component<StatementController>();
  GameObject& body = *p.body;
  // The balance after a movement and the signed change are one cell of the row (its labels 0
  // and 1), drawn in two columns of their own.
  const kit::Column columns[] = {{"No", "#", 90, kit::kRight},     {"Source", "Source", 330},
                                 {"SourceId", "Reference", 260},   {"Balance", "Balance", 250, kit::kRight},
                                 {"Change", "Change", 230, kit::kRight}, {"Date", "Date", 300}};
  // The header has six columns and the row five cells: Balance and Change, 250 and 230 wide,
  // become one cell of 480. Both sets add up to 1460, and they have to stay equal because the list
  // takes its width from the header's columns while the template takes its own from the cells.
  const kit::Column cells[] = {columns[0], columns[1], columns[2],
                               {"Balance", "", columns[3].width + columns[4].width}, columns[5]};
  // Lowers the header by a button's height and a margin to make room for Refresh in the upper left
  // corner.
  const float top = body.size().y / 2 - look::kButton.y - look::kMargin;
  // Cell 3 is bare, as an automatic label would become its first child and push the two labels
  // added below out of the positions add_row reads.
  ListShape list = list_shape(body, columns, top, 6, "No account movements yet", kTallRowHeight,
                              {3}, cells);
  GameObject& balance = *list.row_template->child(3);
  const float half = cells[3].width / 2;
  // The cell reaches from -240 to 240. The balance label is centred at -115 for the left 250
  // units, and the amount at 125 for the right 230, so each lies under its own header. Their order
  // matters: add_row reads the balance from child 0 and the amount from child 1.
  column_label(balance, "Text", columns[3], -half + columns[3].width / 2, kTallRowHeight);
  column_label(balance, "Amount", columns[4], half - columns[4].width / 2, kTallRowHeight);
  statement.statementDetail.Prefab = list.row_template;
  statement.statementDetail.Parent = list.rows;
  // Half a button in from the left and top edges puts the button flush in the corner.
  on_click<StatementController>(
      kit::button(body, "Refresh", "Refresh",
                  {-body.size().x / 2 + look::kButton.x / 2, body.size().y / 2 - look::kButton.y / 2}),
      Ref<StatementController>(statement), [](StatementController& s) { s.OnStatement(); });
  out.statement = Ref<GameObject>(*p.root);
  out.statements = Ref<StatementController>(statement);
}

}  // namespace

WalletPanels build_wallet_panels(GameObject& parent) {
  WalletPanels out;
  GameObject& root = kit::place(parent, "Wallet", {0, 0}, {1920, 1080});
  build_shop(root, out);
  build_deposit(root, out);
  build_withdrawal(root, out);
  build_statement(root, out);

  GameObject& menu = kit::place(parent, "WalletMenu", {0, -470}, {1400, 80});
  struct Entry {
    const char* name;
    const char* caption;
    Ref<GameObject> panel;
    // Optional work done after the panel has been opened; an empty function means there is none.
    std::function<void()> then;
  };
  const Entry entries[] = {
      {"AddChips", "Add chips", out.shop, {}},
      {"Deposit", "Deposit", out.deposit, {}},
      {"Withdraw", "Withdraw",
       out.withdrawal, [w = out.withdrawals] {
         // Makes the same call as the Options tab, so opening the panel from the menu does not
         // depend on the view used last.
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
  engine::Button& b = kit::button(menu, std::move(name), std::move(caption), {x, 0}, {280, 72});
  b.on_click().connect([p = std::move(panel), then = std::move(then)] {
    if (!p) return;
    // The panel is activated before the extra step runs, so that step finds it already open. With
    // the panel gone, neither happens.
    p->set_active(true);
    if (then) then();
  });
  return b;
}

}  // namespace account_wallet
