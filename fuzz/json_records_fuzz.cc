// libFuzzer target for the JSON record readers, plain and lenient, on the records that real
// replies and events are read into, and for the tree reader. The first byte picks the record
// (and the reader, by its lowest bit); the rest is the JSON text. A read either fails with a
// reason or gives a record that writes back to text that reads the same again; nothing throws,
// and nothing from a deep or long text costs more than the bounds allow.
#include <nlohmann/json.hpp>
#include <string_view>

#include "common/account_records.h"
#include "fuzz_seeds.h"
#include "net/json_record.h"
#include "rummy_table/status_records.h"
#include "rummy_table/table_records.h"
#include "session_lobby/login_records.h"
#include "session_lobby/setting_records.h"

namespace {

template <class Record>
void read_record(std::string_view text, net::JsonReader reader) {
  const net::JsonRead<Record> first = net::json_read<Record>(text, reader);
  if (!first) {
    fuzz::check(!first.error.empty());
    return;
  }
  const std::string written = net::json_write(first.value);
  // A record filled up to its bounds may write back longer than a text may be read.
  if (written.size() > net::kJsonMaxText) return;
  const net::JsonRead<Record> again = net::json_read<Record>(written);
  fuzz::check(again.ok());
  fuzz::check(net::json_write(again.value) == written);
}

using Reader = void (*)(std::string_view, net::JsonReader);

constexpr Reader kRecords[] = {
    read_record<Quorvanta::newLogInOutputs>,     read_record<Quorvanta::newSignUpOutputs>,
    read_record<Quorvanta::OtpOutputs>,          read_record<Quorvanta::messageprint>,
    read_record<Quorvanta::UserSettingOutPuts>,  read_record<common::UpdateProfileOutputs>,
    read_record<common::PlanOutPuts>,            read_record<rummy_table::SocketResponse>,
    read_record<rummy_table::JsonCardData>,      read_record<rummy_table::OneCard>,
    read_record<rummy_table::DropCardResponse>,  read_record<rummy_table::GameResponse>,
    read_record<rummy_table::CachetaGameData>,
};
constexpr std::size_t kRecordCount = std::size(kRecords);

enum Record : unsigned char {
  kLogin = 0, kSignUp, kOtp, kMessage, kSetting, kProfileForm, kPlans, kTable, kMyCard,
  kDrawnCard, kPileCard, kStartGame, kGameData
};

fuzz::Seed seed(std::string name, Record record, bool lenient, std::string text) {
  const char pick = static_cast<char>((record << 1) | (lenient ? 1 : 0));
  return {std::move(name), pick + std::move(text)};
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  const std::string_view text(reinterpret_cast<const char*>(data) + 1, size - 1);
  const net::JsonReader reader = (data[0] & 1) ? net::JsonReader::kLenient : net::JsonReader::kPlain;
  kRecords[(data[0] >> 1) % kRecordCount](text, reader);

  const net::JsonRead<nlohmann::json> tree = net::json_tree(text);
  if (tree) {
    if (tree.value.is_array()) fuzz::check(tree.value.size() <= net::kJsonMaxListLength);
    tree.value.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
  } else {
    fuzz::check(!tree.error.empty());
  }
  return 0;
}

std::vector<fuzz::Seed> fuzz::seeds() {
  const std::string row =
      R"({"id":"7","name":"Player","mobile":"9000000001","wallet":"120.50","winning_wallet":3,)"
      R"("bonus_wallet":"0","profile_pic":"p.png","game_played":12,"user_category":null})";
  const std::string deep = repeated("[", 75000) + repeated("]", 75000);
  const std::string empty_rows = "[" + repeated("{},", 1 << 18) + "{}]";  // 1 MB
  std::vector<Seed> out = {
      seed("login", kLogin, true,
           R"({"message":"Success","user_data":[)" + row +
               R"(],"user_kyc":[{"id":"1","status":"0"}],"user_bank_details":[],)"
               R"("avatar":["a1.png","a2.png"],"setting":{"min_redeem":"100","referral_amount":50},)"
               R"("notification_image":"n.png","code":"200"})"),
      seed("login-plain-wrong-type", kLogin, false, R"({"user_data":[)" + row + R"(],"code":200})"),
      seed("login-null-rows", kLogin, true, R"({"user_data":[null,null,{}],"code":200})"),
      seed("signup", kSignUp, false,
           R"({"message":"ok","user":[{"user_id":"1","cards":[{"card_group":5,"cards":["RP1"]}]}],)"
           R"("token":"x","code":200})"),
      seed("otp", kOtp, false, R"({"message":"sent","otp_id":41,"code":200})"),
      seed("otp-out-of-range", kOtp, true, R"({"otp_id":"99999999999","code":1e400})"),
      seed("message", kMessage, true, R"({"message":"Invalid token","code":"411"})"),
      seed("setting", kSetting, false, R"({"message":"ok","setting":{"id":"1","mobile":"1"},"code":200})"),
      seed("profile-form", kProfileForm, false, R"({"message":"Updated","code":200})"),
      seed("plans", kPlans, false,
           R"({"code":200,"message":"ok","PlanDetails":[{"id":"3","coin":"500","price":"49"}]})"),
      seed("table", kTable, false,
           R"({"message":"ok","table_data":[{"id":"1","seat_position":"2","wallet":"10"}],"code":200})"),
      seed("my-card", kMyCard, false,
           R"({"cards":[{"id":"1","card":"RP10","card_group":"0"},{"id":"2","card":"JKR1"}],"code":200})"),
      seed("get-card", kDrawnCard, false, R"({"message":"ok","code":200,"card":[{"cards":"BL5"}]})"),
      seed("get-drop-card", kPileCard, false, R"({"code":200,"card":[{"id":"9","card":"RS2"}]})"),
      seed("start-game", kStartGame, true, R"({"message":"ok","game_id":"17","table_amount":40,"code":200})"),
      seed("game-data", kGameData, false, R"({"active_game_id":"5","game_status":1,"declare":false,"joker":"RP3"})"),
      seed("unicode-and-escapes", kMessage, false, R"({"message":"\u00e9\ud83d\ude00\"\\\/","code":0})"),
      seed("bad-utf8", kMessage, false, "{\"message\":\"\xff\xfe\",\"code\":0}"),
      // The faults: a nesting far past what the stack holds, and small text of many rows.
      seed("deep-array", kLogin, true, deep),
      seed("deep-in-a-field", kLogin, true, R"({"user_data":)" + deep + "}"),
      seed("deep-objects", kMessage, false, repeated(R"({"a":)", 75000) + "1" + repeated("}", 75000)),
      seed("megabyte-of-empty-rows", kLogin, true, R"({"user_data":)" + empty_rows + "}"),
      seed("megabyte-of-null-rows", kSignUp, false,
           R"({"user":[)" + repeated("null,", 200000) + "null]}"),
      seed("rows-within-the-list-bound", kLogin, true,
           R"({"user_data":[)" + repeated("{},", 9999) + "{}]}"),
  };
  return out;
}
