#pragma once
// The two stores that outlive a run.
//
// PreferenceStore: small settings (the sound switch "Audio", the chosen avatar picture) as
// text and integer values. In the app it is a JSON file in the user's configuration folder,
// written by save() and, for changes not yet saved, when the store is destroyed at exit.
// Without a file (tests, headless runs) it lives in memory and counts its saves.
//
// ProtectedStore: the signed-in identity ("Mymobile", "Myid", "Mytoken"), never in the
// preference store. Its file is readable only by its owner (mode 0600) and every change is
// written at once, atomically: a new file beside it, then a rename over the old one, so a
// crash leaves either the old identity or the new one, never half of one.
//
//   auto folder = user_config_folder();          // $XDG_CONFIG_HOME or ~/.config, + "rummy-client"
//   PreferenceStore prefs(*folder / kPreferenceFileName);
//   prefs.set_int("Audio", 1);
//   prefs.save();
//
// Values are never logged. A file that cannot be read as a JSON object of text and integer
// values starts the store empty (logged without its content).

#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

namespace engine {

inline constexpr std::string_view kConfigFolderName = "rummy-client";
inline constexpr std::string_view kPreferenceFileName = "preferences.json";
inline constexpr std::string_view kProtectedFileName = "identity.json";

// "rummy-client" under $XDG_CONFIG_HOME (when set to an absolute path) or under ~/.config
// ($HOME); none when neither is known. `getenv` is injectable for tests.
std::optional<std::filesystem::path> user_config_folder(
    const std::function<const char*(const char*)>& getenv = nullptr);

// Writes `bytes` to a new file with `mode` beside `file` and renames it over `file`; makes the
// folder (mode 0700) when missing. False when any step fails; the old file is then untouched.
bool write_file_atomically(const std::filesystem::path& file, std::string_view bytes,
                           unsigned mode = 0600);

class PreferenceStore {
 public:
  PreferenceStore() = default;
  explicit PreferenceStore(std::filesystem::path file);
  ~PreferenceStore();
  PreferenceStore(const PreferenceStore&) = delete;
  PreferenceStore& operator=(const PreferenceStore&) = delete;

  // A key that holds the other kind of value reads as the fallback.
  std::string get_string(std::string_view key, std::string_view fallback = {}) const;
  int get_int(std::string_view key, int fallback = 0) const;
  void set_string(std::string_view key, std::string value);
  void set_int(std::string_view key, int value);
  bool has_key(std::string_view key) const;
  void delete_key(std::string_view key);
  void delete_all();

  // Writes the file (a memory store just counts). False when the write failed.
  bool save();
  int save_count() const { return save_count_; }
  bool unsaved_changes() const { return dirty_; }
  const std::optional<std::filesystem::path>& file() const { return file_; }

 private:
  std::optional<std::filesystem::path> file_;
  std::map<std::string, std::variant<int, std::string>, std::less<>> values_;
  bool dirty_ = false;
  int save_count_ = 0;
};

class ProtectedStore {
 public:
  ProtectedStore() = default;
  explicit ProtectedStore(std::filesystem::path file);
  ProtectedStore(const ProtectedStore&) = delete;
  ProtectedStore& operator=(const ProtectedStore&) = delete;

  std::string get_string(std::string_view key, std::string_view fallback = {}) const;
  bool has_key(std::string_view key) const;
  // Each returns false when the file could not be written; the value is then kept in memory
  // for this run only.
  bool set_string(std::string_view key, std::string value);
  bool delete_key(std::string_view key);
  // Removes the file itself.
  bool delete_all();

  int write_count() const { return write_count_; }
  const std::optional<std::filesystem::path>& file() const { return file_; }

 private:
  bool write();

  std::optional<std::filesystem::path> file_;
  std::map<std::string, std::string, std::less<>> values_;
  int write_count_ = 0;
};

}  // namespace engine
