/*
 * Implements the device services that run without a real device, plus the statm memory reader and
 * the activity launch. The scripted permissions and the picture picker record each request, then
 * answer before the call returns, so a caller's callback may run inside pick(). The activity
 * launch goes through whichever url_opener is installed and translates its outcome into an
 * activity result.
 */
#include "engine/platform.h"

#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <charconv>
#include <exception>
#include <fstream>
#include <sstream>

#include "engine/log.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

bool is_picture_file(const fs::path& p) {
  std::string ext = p.extension().string();
  // The lambda takes unsigned char because std::tolower is undefined for negative values, which a
  // plain char may hold.
  std::transform(ext.begin(), ext.end(), ext.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return ext == ".png" || ext == ".jpg" || ext == ".jpeg";
}

// An error on opening or advancing ends the loop without throwing, and pictures found until then
// still count. The paths are sorted because directory iteration has no specified order.
std::optional<std::string> first_picture_in(const fs::path& folder) {
  std::error_code ec;
  std::vector<fs::path> found;
  for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
    std::error_code type_ec;
    if (it->is_regular_file(type_ec) && is_picture_file(it->path())) found.push_back(it->path());
  }
  if (found.empty()) return std::nullopt;
  std::sort(found.begin(), found.end());
  return found.front().string();
}

}  // namespace

std::string_view permission_name(Permission p) {
  switch (p) {
    case Permission::kCamera:
      return "android.permission.CAMERA";
    case Permission::kReadExternalStorage:
      return "android.permission.READ_EXTERNAL_STORAGE";
    case Permission::kWriteExternalStorage:
      return "android.permission.WRITE_EXTERNAL_STORAGE";
  }
  return {};
}

// --- permissions ---

bool ScriptedPermissions::has(Permission p) const {
  auto it = held_.find(p);
  return it != held_.end() && it->second;
}

// A permission without a scripted answer is granted. A refusal leaves held_ untouched, so one
// already held stays held. The completion is resolved before it is returned.
Completion<bool> ScriptedPermissions::request(Permission p) {
  requests_.push_back(p);
  auto it = answers_.find(p);
  bool grant = it == answers_.end() || it->second;
  if (grant) held_[p] = true;
  auto [completion, resolver] = make_completion<bool>();
  resolver.resolve(grant);
  return std::move(completion);
}

// --- picker ---

void HeadlessPicturePicker::pick(const PickRequest& request, std::function<void(PickResult)> done) {
  requests_.push_back(request);
  PickResult result;
  if (!scripted_.empty()) {
    // The result leaves the queue before the callback runs, so a callback that picks again gets
    // the next one.
    result = std::move(scripted_.front());
    scripted_.pop_front();
  } else if (folder_) {
    if (auto path = first_picture_in(*folder_)) result = {PickResult::Status::kPicked, *path};
  }
  if (!done) return;
  try {
    done(std::move(result));
  } catch (const std::exception& e) {
    log::error(std::string("picture picker answer failed: ") + e.what());
  } catch (...) {
    log::error("picture picker answer failed");
  }
}

// --- camera ---

bool HeadlessCamera::start(int, int) {
  // The requested size is ignored; the frame keeps its own.
  if (!frame_) return false;
  ++starts_;
  running_ = true;
  started_ = true;
  return true;
}

std::optional<Texture> HeadlessCamera::frame() const {
  // Tests started_, not running_: pause() clears only running_, so a paused camera still shows its
  // picture.
  if (!started_) return std::nullopt;
  return frame_;
}

// --- memory ---

std::optional<std::uint64_t> parse_statm_resident(std::string_view text, std::uint64_t page_size) {
  // statm: size resident shared text lib data dt, in pages.
  auto skip_blanks = [&] {
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
  };
  std::uint64_t fields[2] = {};
  for (auto& field : fields) {
    skip_blanks();
    // from_chars does not skip leading blanks, hence the step above. It also reports a number too
    // large for 64 bits as an error, which ends in no value.
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), field);
    if (ec != std::errc() || end == text.data()) return std::nullopt;
    text.remove_prefix(static_cast<std::size_t>(end - text.data()));
  }
  // Dividing first detects overflow before the product is formed, and the zero test guards that
  // division. For example, "100 25" with 4096-byte pages gives 102400.
  if (page_size != 0 && fields[1] > UINT64_MAX / page_size) return std::nullopt;
  return fields[1] * page_size;
}

StatmMemory::StatmMemory(fs::path statm) : statm_(std::move(statm)) {
  long page = ::sysconf(_SC_PAGESIZE);
  // sysconf returns -1 on failure; 4096 then serves as the page size.
  page_size_ = page > 0 ? static_cast<std::uint64_t>(page) : 4096;
}

std::optional<std::uint64_t> StatmMemory::paged_memory_bytes() const {
  std::ifstream in(statm_);
  if (!in) return std::nullopt;
  std::string line;
  std::getline(in, line);
  return parse_statm_resident(line, page_size_);
}

// --- the whole ---

ActivityResult Platform::start_activity(const Intent& intent) {
  using Kind = ActivityResult::Kind;
  if (intent.action != kActionView) {
    log::warning("activity refused: unknown action " + intent.action);
    return {Kind::kFailed, "unsupported action"};
  }
  if (intent.data.empty()) {
    log::warning("activity refused: a view intent without an address");
    return {Kind::kNoActivity, {}};
  }
  // The pointer is a public field and may have been set to null, which counts as nothing to open
  // the address.
  if (!url_opener) return {Kind::kNoActivity, {}};
  const UrlOpenResult opened = url_opener->open_url(intent.data);
  switch (opened.kind) {
    case UrlOpenResult::Kind::kOpened:
      return {};
    case UrlOpenResult::Kind::kRefused:
    case UrlOpenResult::Kind::kNoHandler:
      return {Kind::kNoActivity, {}};
    case UrlOpenResult::Kind::kFailed:
      return {Kind::kFailed, opened.message};
  }
  return {Kind::kFailed, "unknown result"};
}

void Platform::use_config_folder(const fs::path& folder) {
  // Replaces the store objects, so code that kept a shared_ptr to an earlier store goes on using
  // that one.
  preferences = std::make_shared<PreferenceStore>(folder / kPreferenceFileName);
  protected_store = std::make_shared<ProtectedStore>(folder / kProtectedFileName);
}

}  // namespace engine
