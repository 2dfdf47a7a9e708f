/*
 * Copies a login reply into the session record in three variants, and empties the record again at
 * logout. Each fill walks user_data, takes the shared fields through copy_common and then adds
 * what its own caller supplies or needs. Bank and document rows are looked up by the same index
 * through row_at. All rows write to the one record, so with several player rows the later ones
 * overwrite the earlier.
 */
#include "session_lobby/session_fill.h"

namespace Quorvanta {

namespace {

// The fields every fill copies from the player's row.
void copy_common(Manager& s, const Profile::UserDatum& row) {
  s.Name = row.name;
  s.Id = row.id;
  s.Wallet = row.wallet;
  s.winning_wallet = row.winning_wallet;
  s.unutilized_wallet = row.unutilized_wallet;
  s.Fcm = row.fcm;
  s.App_version = row.app_version;
  // One reply value feeds two session fields, here and again for profile_pic below; logout clears
  // both of each pair.
  s.bonus = row.bonus_wallet;
  s.Bonus_wallet = row.bonus_wallet;
  s.ImgId = row.profile_pic;
  s.profilepic = row.profile_pic;
}

template <class Row>
const Row* row_at(const std::vector<Row>& rows, std::size_t i) {
  // A reply may hold fewer bank or KYC rows than player rows; null then tells the caller to skip
  // the copy.
  return i < rows.size() ? &rows[i] : nullptr;
}

}  // namespace

void fill_from_login(Manager& session, const newLogInOutputs& reply,
                     const std::string& typed_mobile, const std::string& typed_password) {
  for (const Profile::UserDatum& row : reply.user_data) {
    copy_common(session, row);
    session.Token = row.token;
    session.Mobile = typed_mobile;
    session.Password = typed_password;
  }
}

void fill_from_automatic_login(Manager& session, const newLogInOutputs& reply,
                               const std::string& stored_mobile,
                               const std::string& stored_token) {
  for (std::size_t i = 0; i < reply.user_data.size(); ++i) {
    copy_common(session, reply.user_data[i]);
    session.Token = stored_token;
    session.Mobile = stored_mobile;
    if (const auto* bank = row_at(reply.user_bank_details, i))
      session.passbook_img = bank->passbook_img;
    if (const auto* kyc = row_at(reply.user_kyc, i)) {
      session.adhar_card_img = kyc->aadhar_img;
      session.Pan_img = kyc->pan_img;
    }
    session.avatarimg = reply.avatar;
  }
}

void fill_from_home(Manager& session, const newLogInOutputs& reply,
                    const std::string& stored_mobile, const std::string& stored_token) {
  for (std::size_t i = 0; i < reply.user_data.size(); ++i) {
    const Profile::UserDatum& row = reply.user_data[i];
    copy_common(session, row);
    session.Token = stored_token;
    session.Mobile = stored_mobile;
    session.referral_code = row.referral_code;
    if (const auto* bank = row_at(reply.user_bank_details, i)) {
      session.bank_name = bank->bank_name;
      session.ifsc_code = bank->ifsc_code;
      session.acc_holder_name = bank->acc_holder_name;
      session.acc_no = bank->acc_no;
    }
    if (const auto* kyc = row_at(reply.user_kyc, i)) {
      session.Pan_img = kyc->pan_img;
      session.adhar_card_no = kyc->aadhar_no;
      session.Pan_no = kyc->pan_no;
      // The UPI id comes from the player's row, yet it is copied only when that player also has a
      // KYC row.
      session.upi_id = row.upi;
    }
    session.notification_banner = reply.notification_image;
    session.share_text = reply.setting.share_text;
    session.referral_link = reply.setting.referral_link;
  }
}

void empty_for_logout(Manager& s) {
  s.dailyrewardcollected = false;
  // The list of pointers lets one loop clear every text. A new player field in Manager has to be
  // added here, or it survives into the next login.
  for (std::string* field :
       {&s.Name, &s.Id, &s.bonus, &s.Bonus_wallet, &s.winning_wallet, &s.unutilized_wallet,
        &s.Token, &s.profilepic, &s.Wallet, &s.ImgId, &s.Fcm, &s.App_version, &s.Password,
        &s.Mobile, &s.Avatar_Img, &s.bank_name, &s.ifsc_code, &s.acc_holder_name, &s.acc_no,
        &s.passbook_img, &s.bank_detail_field, &s.adhar_card_no, &s.Pan_no, &s.upi_id,
        &s.Pan_img, &s.Pan_imOutput, &s.adhar_card_img, &s.adhar_card_outputimg,
        &s.lastcollectedrewarddate}) {
    field->clear();
  }
}

}  // namespace Quorvanta
