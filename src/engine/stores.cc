/*
 * Loads two key/value maps from JSON files on construction, answers reads from memory, and writes
 * a whole map back at a time. Both stores share the same helpers: load_object on the way in, dump
 * and write_file_atomically on the way out. They differ in when they write: PreferenceStore sets
 * dirty_ and waits for save() or its destructor, while ProtectedStore writes within the call that
 * changes a value. A default-constructed store has no file_, and its writes then succeed without
 * touching the disk.
 */
#include "engine/stores.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "engine/log.h"

namespace engine {
namespace {

namespace fs = std::filesystem;
using Json = nlohmann::json;

std::optional<std::string> read_file(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  if (!in) return std::nullopt;
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

// The file's top-level object, or none (missing file: an empty object).
std::optional<Json> load_object(const fs::path& file, const char* what) {
  std::error_code ec;
  if (!fs::exists(file, ec)) return Json::object();
  auto text = read_file(file);
  if (!text) {
    log::warning(std::string(what) + ": cannot read its file; starting empty");
    return std::nullopt;
  }
  // The false argument turns parse exceptions off, so malformed text, an empty file included,
  // comes back as a discarded value for the next test to catch.
  Json j = Json::parse(*text, nullptr, false);
  if (j.is_discarded() || !j.is_object()) {
    log::warning(std::string(what) + ": its file is not a JSON object; starting empty");
    return std::nullopt;
  }
  return j;
}

std::string dump(const Json& j) {
  // Invalid UTF-8 in a value is replaced rather than thrown over.
  return j.dump(2, ' ', false, Json::error_handler_t::replace);
}

// write() may take fewer bytes than asked, so the loop drops what was taken and goes on with the
// rest: 4 of 10 bytes written leaves 6. EINTR means a signal came before anything was written, so
// the same bytes are tried again.
bool write_all(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    ssize_t n = ::write(fd, bytes.data(), bytes.size());
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    bytes.remove_prefix(static_cast<std::size_t>(n));
  }
  return true;
}

}  // namespace

// A variable set to empty text counts as unset. With XDG_CONFIG_HOME "conf" (relative) and HOME
// "/home/u", the result is "/home/u/.config/rummy-client".
std::optional<fs::path> user_config_folder(const std::function<const char*(const char*)>& getenv) {
  auto env = [&](const char* name) -> const char* {
    return getenv ? getenv(name) : std::getenv(name);
  };
  // Relative XDG values are to be ignored, as the base-directory rules say.
  if (const char* xdg = env("XDG_CONFIG_HOME"); xdg && *xdg && fs::path(xdg).is_absolute())
    return fs::path(xdg) / kConfigFolderName;
  if (const char* home = env("HOME"); home && *home)
    return fs::path(home) / ".config" / kConfigFolderName;
  return std::nullopt;
}

bool write_file_atomically(const fs::path& file, std::string_view bytes, unsigned mode) {
  fs::path folder = file.parent_path();
  if (!folder.empty()) {
    std::error_code ec;
    if (!fs::exists(folder, ec)) {
      fs::create_directories(folder, ec);
      if (ec) return false;
      ::chmod(folder.c_str(), 0700);
    }
  }
  // mkstemp overwrites the six X's in place, so the name must sit in a writable buffer; tmp then
  // holds the real name for the rename or unlink below.
  std::string tmp = file.string() + ".XXXXXX";
  int fd = ::mkstemp(tmp.data());  // mode 0600, in the same folder, so rename stays atomic
  if (fd < 0) return false;
  // The mode is set before any byte goes in, and fsync comes before the rename, so the final name
  // is not given to contents still waiting to reach the disk.
  bool ok =
      ::fchmod(fd, static_cast<mode_t>(mode)) == 0 && write_all(fd, bytes) && ::fsync(fd) == 0;
  // close() stands first in the expression so that the descriptor is released even when an earlier
  // step failed; its own failure also prevents the rename.
  ok = ::close(fd) == 0 && ok;
  if (ok) ok = ::rename(tmp.c_str(), file.c_str()) == 0;
  if (!ok) ::unlink(tmp.c_str());
  return ok;
}

// --- PreferenceStore ---

PreferenceStore::PreferenceStore(fs::path file) : file_(std::move(file)) {
  auto j = load_object(*file_, "preferences");
  if (!j) return;
  // Entries of other kinds are skipped one by one without giving up the rest: true, 1.5 or
  // 3000000000 (above INT_MAX) is left out, while 1 and "1" load as an int and a string.
  for (auto& [key, value] : j->items()) {
    if (value.is_string()) {
      values_[key] = value.get<std::string>();
    } else if (value.is_number_integer() && value.get<long long>() >= INT_MIN &&
               value.get<long long>() <= INT_MAX) {
      values_[key] = static_cast<int>(value.get<long long>());
    }
  }
}

PreferenceStore::~PreferenceStore() {
  // The end of the run saves what was left unsaved, as leaving the app would.
  if (dirty_ && file_) save();
}

std::string PreferenceStore::get_string(std::string_view key, std::string_view fallback) const {
  auto it = values_.find(key);
  if (it != values_.end())
    if (auto* s = std::get_if<std::string>(&it->second)) return *s;
  return std::string(fallback);
}

int PreferenceStore::get_int(std::string_view key, int fallback) const {
  auto it = values_.find(key);
  if (it != values_.end())
    if (auto* i = std::get_if<int>(&it->second)) return *i;
  return fallback;
}

// Replaces the value whatever kind it held, so a key that was an integer becomes text. The store
// turns dirty even when the new value equals the old.
void PreferenceStore::set_string(std::string_view key, std::string value) {
  values_.insert_or_assign(std::string(key), std::move(value));
  dirty_ = true;
}

void PreferenceStore::set_int(std::string_view key, int value) {
  values_.insert_or_assign(std::string(key), value);
  dirty_ = true;
}

bool PreferenceStore::has_key(std::string_view key) const {
  return values_.find(key) != values_.end();
}

void PreferenceStore::delete_key(std::string_view key) {
  auto it = values_.find(key);
  if (it == values_.end()) return;
  values_.erase(it);
  dirty_ = true;
}

// Only memory is cleared here; the file keeps its old contents until the next save writes an empty
// object over it.
void PreferenceStore::delete_all() {
  values_.clear();
  dirty_ = true;
}

// save_count_ counts attempts, failed ones included. After a failure dirty_ stays as it was, so
// unsaved changes are tried again by a later save() or by the destructor.
bool PreferenceStore::save() {
  ++save_count_;
  if (!file_) {
    dirty_ = false;
    return true;
  }
  Json j = Json::object();
  for (auto& [key, value] : values_) {
    if (auto* s = std::get_if<std::string>(&value))
      j[key] = *s;
    else
      j[key] = std::get<int>(value);
  }
  if (!write_file_atomically(*file_, dump(j), 0600)) {
    log::warning("preferences: cannot write the file");
    return false;
  }
  dirty_ = false;
  return true;
}

// --- ProtectedStore ---

ProtectedStore::ProtectedStore(fs::path file) : file_(std::move(file)) {
  auto j = load_object(*file_, "protected store");
  if (!j) return;
  for (auto& [key, value] : j->items())
    if (value.is_string()) values_[key] = value.get<std::string>();
}

std::string ProtectedStore::get_string(std::string_view key, std::string_view fallback) const {
  auto it = values_.find(key);
  return it != values_.end() ? it->second : std::string(fallback);
}

bool ProtectedStore::has_key(std::string_view key) const {
  return values_.find(key) != values_.end();
}

bool ProtectedStore::set_string(std::string_view key, std::string value) {
  values_.insert_or_assign(std::string(key), std::move(value));
  return write();
}

// An absent key is already in the wanted state, so it succeeds without a write and leaves
// write_count_ alone.
bool ProtectedStore::delete_key(std::string_view key) {
  auto it = values_.find(key);
  if (it == values_.end()) return true;
  values_.erase(it);
  return write();
}

// Does not go through write(), which would leave a file holding an empty object, so it raises
// write_count_ itself. Removing a file that does not exist sets no error and counts as success.
bool ProtectedStore::delete_all() {
  values_.clear();
  ++write_count_;
  if (!file_) return true;
  std::error_code ec;
  fs::remove(*file_, ec);
  if (ec) {
    log::warning("protected store: cannot remove the file");
    return false;
  }
  return true;
}

bool ProtectedStore::write() {
  ++write_count_;
  if (!file_) return true;
  Json j = Json::object();
  for (auto& [key, value] : values_) j[key] = value;
  if (!write_file_atomically(*file_, dump(j), 0600)) {
    log::warning("protected store: cannot write the file");
    return false;
  }
  return true;
}

}  // namespace engine
