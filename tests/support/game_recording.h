#pragma once
// A game recorded at the client's edges and played again without any server. The recorder
// wraps the app's HTTP client and socket factory and notes, with the frame it reached the
// client in, every socket event, connect and disconnect, every HTTP result, and the pointer
// input the test gives; the replayer puts the same things in at the same frames through
// in-process transports (net::FakeSocketIo and a scripted HTTP client), on the manual clock.
//
//   testing_support::GameRecorder recorder(app, [&] { return driver.frame_count(); },
//                                          [&] { return driver.in_frame(); });
//   ... play; driver.on_pointer = [&](auto phase, auto p) { recorder.pointer(phase, p); };
//   nlohmann::json saved = recorder.recording().to_json();
//
//   testing_support::GameReplayer replay(app2, GameRecording::from_json(saved));
//   replay.run();                      // every frame of the recording
//   EXPECT_EQ(replay.problems(), std::vector<std::string>{});
//
// Result bodies that are not UTF-8 text (pictures) are kept in Base64. Nothing the client
// sends is kept but the event names and request paths, which the replay checks.

#include <cstdint>
#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "app/app.h"
#include "engine/input.h"
#include "net/fake_socket_io.h"
#include "net/http_client.h"

namespace testing_support {

struct RecordedItem {
  enum class Kind { kEvent, kConnect, kDisconnect, kConnectError, kHttp, kPointer };
  std::uint64_t frame = 0;  // the frame before whose updates it reached the client
  bool in_frame = false;    // within that frame's own network poll (else before the frame)
  Kind kind = Kind::kEvent;
  int link = -1;            // sockets: the link's number in opening order
  int request = -1;         // HTTP: the request's number in start order
  std::string name;         // the event; the pointer's phase ("down", "move", "up")
  std::string text;         // the event's text, the socket id, the reason, the HTTP body
  int outcome = 0;          // HTTP: net::HttpOutcome
  int status = 0;           // HTTP status
  std::string error;        // HTTP error text
  float x = 0, y = 0;       // pointer position (design pixels)
};

struct GameRecording {
  std::vector<std::string> links;     // each socket's namespace, in opening order
  std::vector<std::string> requests;  // "POST /path" or "GET /path", in start order
  std::vector<std::string> emits;     // "link event", in order
  std::vector<RecordedItem> items;    // in arrival order
  std::uint64_t frames = 0;           // frames run in all
  nlohmann::json end;                 // the state the game ended in (the test's own record)

  nlohmann::json to_json() const;
  // The JSON as a file: one item a line, so that two recordings compare line by line.
  std::string to_text() const;
  static GameRecording from_json(const nlohmann::json& j);
};

// Records what reaches `app` from its servers; install before the first scene loads.
class GameRecorder {
 public:
  // `frame`: the number of the frame about to run; `in_frame`: whether the engine is inside
  // a frame now.
  GameRecorder(app::App& app, std::function<std::uint64_t()> frame,
               std::function<bool()> in_frame);
  ~GameRecorder();
  GameRecorder(const GameRecorder&) = delete;
  GameRecorder& operator=(const GameRecorder&) = delete;

  // Pointer input as it is queued: "down", "move" or "up".
  void pointer(const std::string& phase, engine::Vec2 at);
  // The game is over after `frames` frames, in the state `end`; nothing later is recorded.
  void finish(std::uint64_t frames, nlohmann::json end);
  const GameRecording& recording() const;

  struct Shared;

 private:
  std::shared_ptr<Shared> shared_;
};

// Plays a recording into `app` (whose HTTP client and sockets it replaces); `before_frame`
// runs before every frame, as the recording test's did.
class GameReplayer {
 public:
  GameReplayer(app::App& app, GameRecording recording);
  ~GameReplayer();
  GameReplayer(const GameReplayer&) = delete;
  GameReplayer& operator=(const GameReplayer&) = delete;

  // Runs the recording's frames; returns what did not go as recorded (requests or emits that
  // differ, results for requests never made, events for links never opened).
  void run();
  std::vector<std::string> problems() const;
  std::uint64_t frame() const;

  struct Shared;

 private:
  app::App& app_;
  std::shared_ptr<Shared> shared_;
};

// The hand, its groups and labels, and the table's state as the player sees them now.
nlohmann::json table_end_state(engine::Engine& engine);

// Queues a pointer phase the way the window does: the mouse and the first touch together.
void queue_pointer(engine::Input& input, const std::string& phase, engine::Vec2 at);

}  // namespace testing_support
