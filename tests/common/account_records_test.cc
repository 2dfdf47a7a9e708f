#include "common/account_records.h"

#include <gtest/gtest.h>

#include "net/json_record.h"

namespace {

// The three form replies share their shape; each must read message and code, and a missing
// key must leave the empty value rather than fail the read.
template <class T>
void expect_message_and_code() {
  struct Case {
    const char* body;
    bool ok;
    const char* message;
    int code;
  };
  const Case cases[] = {
      {R"({"message":"Profile updated","code":200})", true, "Profile updated", 200},
      {R"({"code":411,"extra":[1,2]})", true, "", 411},
      {R"({"message":null})", true, "", 0},
      {R"({"message":"x","code":"200"})", false, "", 0},  // plain reader: no quoted numbers
      {R"([1])", false, "", 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.body);
    const auto r = net::json_read<T>(c.body);
    EXPECT_EQ(r.ok(), c.ok);
    EXPECT_EQ(r.value.message, c.message);
    EXPECT_EQ(r.value.code, c.code);
  }
}

TEST(AccountRecordsTest, FormRepliesReadMessageAndCode) {
  expect_message_and_code<common::UpdateProfileOutputs>();
  expect_message_and_code<common::BankOutputs>();
  expect_message_and_code<common::Update_kycOutputs>();
}

TEST(AccountRecordsTest, PlanListReadsEveryPlanInOrder) {
  const auto r = net::json_read<common::PlanOutPuts>(R"({
    "code": 200, "message": "Success",
    "PlanDetails": [
      {"id":"3","coin":"1000","price":"99","title":"Starter","added_date":"2024-01-02 10:00:00",
       "updated_date":"2024-01-03 10:00:00","isDeleted":"0"},
      {"id":"7","coin":"5000","title":"Big"}
    ]})");
  ASSERT_TRUE(r) << r.error;
  EXPECT_EQ(r.value.code, 200);
  EXPECT_EQ(r.value.message, "Success");
  ASSERT_EQ(r.value.PlanDetails.size(), 2u);
  const auto& first = r.value.PlanDetails[0];
  EXPECT_EQ(first.id, "3");
  EXPECT_EQ(first.coin, "1000");
  EXPECT_EQ(first.price, "99");
  EXPECT_EQ(first.title, "Starter");
  EXPECT_EQ(first.added_date, "2024-01-02 10:00:00");
  EXPECT_EQ(first.updated_date, "2024-01-03 10:00:00");
  EXPECT_EQ(first.isDeleted, "0");
  EXPECT_EQ(r.value.PlanDetails[1].id, "7");
  EXPECT_EQ(r.value.PlanDetails[1].price, "");

  // A number where the plan's text goes fails the plain read and hands back nothing.
  const auto bad = net::json_read<common::PlanOutPuts>(
      R"({"code":200,"PlanDetails":[{"id":3}]})");
  EXPECT_FALSE(bad);
  EXPECT_TRUE(bad.value.PlanDetails.empty());
}

TEST(AccountRecordsTest, PictureStateStartsReadyForTheFirstPicture) {
  const common::ProfilePictureState state;
  EXPECT_TRUE(state.IsProfileImage);
  EXPECT_EQ(state.CountImage, 0);
  EXPECT_FALSE(state.sSprite);
  EXPECT_FALSE(state.ProfilePic);
}

}  // namespace
