#pragma once
// The device services the client asks for, gathered in one Platform reachable from the
// engine:
//
//   Platform& p = engine.shared<Platform>();   // headless defaults on first use
//   p.url_opener->open_url(address);
//   p.preferences->set_int("Audio", 1);
//
// Each service is an interface held by shared_ptr, so a test installs a fake and keeps its own
// handle to look at afterwards:
//
//   auto urls = std::make_shared<RecordingUrlOpener>();
//   engine.shared<Platform>().url_opener = urls;
//   ...
//   EXPECT_EQ(urls->opened().back(), "mailto:?subject=...");
//
// The headless defaults keep the stores in memory (a test never writes into the user's home)
// and record what was asked. The app installs the file-backed stores with use_config_folder().

#include <cstdint>
#include <deque>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/audio.h"
#include "engine/picture.h"
#include "engine/stores.h"
#include "engine/task.h"

namespace engine {

// --- addresses and intents ---

// What became of an address handed to the device.
struct UrlOpenResult {
  enum class Kind {
    kOpened,
    kRefused,    // the address is not one the client may hand on (scheme, blanks, no host)
    kNoHandler,  // nothing on the device opens this kind of address
    kFailed,     // the device's opener failed; `message` says how
  };
  Kind kind = Kind::kOpened;
  std::string message;

  explicit operator bool() const { return kind == Kind::kOpened; }
};

class UrlOpener {
 public:
  virtual ~UrlOpener() = default;
  // Hands a web page, share link, mail, SMS or payment address to the device.
  virtual UrlOpenResult open_url(const std::string& url) = 0;
};

// Records every address; answers kOpened unless a test scripts the next answers.
class RecordingUrlOpener : public UrlOpener {
 public:
  UrlOpenResult open_url(const std::string& url) override {
    opened_.push_back(url);
    if (answers_.empty()) return {};
    auto answer = std::move(answers_.front());
    answers_.pop_front();
    return answer;
  }
  const std::vector<std::string>& opened() const { return opened_; }
  void script(UrlOpenResult answer) { answers_.push_back(std::move(answer)); }

 private:
  std::vector<std::string> opened_;
  std::deque<UrlOpenResult> answers_;
};

inline constexpr std::string_view kActionView = "android.intent.action.VIEW";

// An activity request as an Android app makes one: an action and a data address.
struct Intent {
  std::string action;
  std::string data;
};

// What start_activity did. The two failures are told apart as an Android app tells them: no
// activity takes the intent (for the client: nothing may or can open the address), or the
// launch itself failed with a message.
struct ActivityResult {
  enum class Kind { kStarted, kNoActivity, kFailed };
  Kind kind = Kind::kStarted;
  std::string message;  // kFailed: why

  explicit operator bool() const { return kind == Kind::kStarted; }
};

// --- runtime permissions ---

enum class Permission { kCamera, kReadExternalStorage, kWriteExternalStorage };

// The Android name ("android.permission.CAMERA", ...).
std::string_view permission_name(Permission p);

class Permissions {
 public:
  virtual ~Permissions() = default;
  virtual bool has(Permission p) const = 0;
  // Asks the player; the answer (granted or not) resolves the completion on the main thread.
  // A step may await it or drop it (ask without waiting).
  virtual Completion<bool> request(Permission p) = 0;
};

// Answers at once from a script: a permission is granted when asked unless the test says
// otherwise (a desktop has no permission dialogue). Records every request.
class ScriptedPermissions : public Permissions {
 public:
  bool has(Permission p) const override;
  Completion<bool> request(Permission p) override;

  void set_held(Permission p, bool held) { held_[p] = held; }
  void set_answer(Permission p, bool grant) { answers_[p] = grant; }
  const std::vector<Permission>& requests() const { return requests_; }

 private:
  std::map<Permission, bool> held_;
  std::map<Permission, bool> answers_;
  std::vector<Permission> requests_;
};

// --- gallery and camera picker ---

enum class PictureSource { kGallery, kCamera };

struct PickRequest {
  PictureSource source = PictureSource::kGallery;
  std::string title;      // "Select an image"
  std::string mime_type;  // "image/*"
};

struct PickResult {
  enum class Status { kPicked, kCancelled, kPermissionShouldBeAsked, kDenied };
  Status status = Status::kCancelled;
  std::string path;  // kPicked only: the chosen file
};

class PicturePicker {
 public:
  virtual ~PicturePicker() = default;
  // Opens the picker; `done` gets the answer on the main thread (a thrown error is logged).
  virtual void pick(const PickRequest& request, std::function<void(PickResult)> done) = 0;
};

// Answers at once: the next scripted result if any, else the first picture file (.png, .jpg,
// .jpeg, by name) of the folder setting, else cancelled. Records every request.
class HeadlessPicturePicker : public PicturePicker {
 public:
  void pick(const PickRequest& request, std::function<void(PickResult)> done) override;

  void script(PickResult result) { scripted_.push_back(std::move(result)); }
  void set_folder(std::optional<std::filesystem::path> folder) { folder_ = std::move(folder); }
  const std::vector<PickRequest>& requests() const { return requests_; }

 private:
  std::deque<PickResult> scripted_;
  std::optional<std::filesystem::path> folder_;
  std::vector<PickRequest> requests_;
};

// --- live camera (preview and snapshot) ---

class CameraDevice {
 public:
  virtual ~CameraDevice() = default;
  virtual std::size_t device_count() const = 0;
  // Opens the first camera at about this size and starts it; false without a camera.
  virtual bool start(int width, int height) = 0;
  virtual void pause() = 0;
  virtual bool running() const = 0;
  // The current picture; none before the camera has been started.
  virtual std::optional<Texture> frame() const = 0;
};

// No camera unless a test gives it a frame; then one camera that shows that frame.
class HeadlessCamera : public CameraDevice {
 public:
  std::size_t device_count() const override { return frame_ ? 1 : 0; }
  bool start(int width, int height) override;
  void pause() override { running_ = false; }
  bool running() const override { return running_; }
  std::optional<Texture> frame() const override;

  void set_frame(std::optional<Texture> frame) { frame_ = std::move(frame); }
  int starts() const { return starts_; }

 private:
  std::optional<Texture> frame_;
  bool running_ = false;
  bool started_ = false;
  int starts_ = 0;
};

// --- process memory ---

class ProcessMemory {
 public:
  virtual ~ProcessMemory() = default;
  // The memory the process holds in bytes; none when it cannot be read.
  virtual std::optional<std::uint64_t> paged_memory_bytes() const = 0;
  // Asks for a garbage collection; here only counted (C++ frees memory as it goes).
  void request_gc() { ++gc_requests_; }
  int gc_requests() const { return gc_requests_; }

 private:
  int gc_requests_ = 0;
};

// Reads the resident set from a statm file ("/proc/self/statm"; another path in tests).
class StatmMemory : public ProcessMemory {
 public:
  explicit StatmMemory(std::filesystem::path statm = "/proc/self/statm");
  std::optional<std::uint64_t> paged_memory_bytes() const override;

 private:
  std::filesystem::path statm_;
  std::uint64_t page_size_;
};

class FixedMemory : public ProcessMemory {
 public:
  explicit FixedMemory(std::optional<std::uint64_t> bytes = std::nullopt) : bytes_(bytes) {}
  std::optional<std::uint64_t> paged_memory_bytes() const override { return bytes_; }
  void set_bytes(std::optional<std::uint64_t> bytes) { bytes_ = bytes; }

 private:
  std::optional<std::uint64_t> bytes_;
};

// The resident pages (second field) of statm text times the page size; none when malformed.
std::optional<std::uint64_t> parse_statm_resident(std::string_view text, std::uint64_t page_size);

// --- device settings ---

enum class ScreenOrientation {
  kPortrait,
  kPortraitUpsideDown,
  kLandscapeLeft,  // landscape with the home button to the right
  kLandscapeRight,
  kAutoRotation,
};

inline constexpr int kSleepNever = -1;
inline constexpr int kSleepSystemSetting = -2;

struct DeviceSettings {
  std::string app_version = "1.0";
  ScreenOrientation orientation = ScreenOrientation::kLandscapeLeft;
  int sleep_timeout = kSleepSystemSetting;  // seconds, or kSleepNever / kSleepSystemSetting
};

// --- the whole ---

struct Platform {
  std::shared_ptr<PreferenceStore> preferences = std::make_shared<PreferenceStore>();
  std::shared_ptr<ProtectedStore> protected_store = std::make_shared<ProtectedStore>();
  std::shared_ptr<UrlOpener> url_opener = std::make_shared<RecordingUrlOpener>();
  std::shared_ptr<Permissions> permissions = std::make_shared<ScriptedPermissions>();
  std::shared_ptr<PicturePicker> picker = std::make_shared<HeadlessPicturePicker>();
  std::shared_ptr<CameraDevice> camera = std::make_shared<HeadlessCamera>();
  std::shared_ptr<ProcessMemory> memory = std::make_shared<StatmMemory>();
  std::shared_ptr<AudioOutput> audio = std::make_shared<RecordingAudio>();
  DeviceSettings device;

  // Starts an activity. A VIEW intent opens its data address through url_opener: an address
  // that is refused or that nothing opens gives kNoActivity, a failing opener kFailed. Other
  // actions fail (kFailed) and a VIEW without an address finds no activity; both are logged.
  ActivityResult start_activity(const Intent& intent);

  // Puts both stores in files under `folder` (preferences.json, identity.json).
  void use_config_folder(const std::filesystem::path& folder);
};

}  // namespace engine
