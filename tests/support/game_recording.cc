/*
 * Records what reaches a client (socket events, HTTP results, pointer input) with the frame it
 * came in, and plays it back into another run. The recorder wraps the backend's HTTP client and
 * socket maker; the replayer replaces both with fakes. Requests and links are known only by their
 * order of creation, so both must be installed before the client makes its first one. The wrappers
 * and fakes share ownership of one state object with the recorder or replayer. During a replay,
 * differences are collected as problems and the run goes on.
 */
#include "support/game_recording.h"

#include <boost/asio/post.hpp>
#include <deque>
#include <map>
#include <utility>

#include "common/backend.h"
#include "engine/ui_graphics.h"
#include "rummy_hand/card_names.h"
#include "rummy_hand/hand_manager.h"
#include "rummy_table/table_connection.h"
#include "engine/base64.h"
#include "engine/engine.h"

namespace testing_support {

namespace {

using nlohmann::json;
using Kind = RecordedItem::Kind;

// These names are the file format, and kind_of() reads them back through this same function, so
// changing one makes older recordings load differently.
const char* kind_name(Kind k) {
  switch (k) {
    case Kind::kEvent: return "event";
    case Kind::kConnect: return "connect";
    case Kind::kDisconnect: return "disconnect";
    case Kind::kConnectError: return "connect_error";
    case Kind::kHttp: return "http";
    case Kind::kPointer: return "pointer";
  }
  return "?";
}

Kind kind_of(const std::string& s) {
  for (Kind k : {Kind::kEvent, Kind::kConnect, Kind::kDisconnect, Kind::kConnectError,
                 Kind::kHttp, Kind::kPointer})
    if (s == kind_name(k)) return k;
  // An unknown name falls back to an event. If the item has no link either, deliver() holds it
  // under link -1 and run() reports it at the end.
  return Kind::kEvent;
}

bool is_utf8(const std::string& s) {
  // The JSON library refuses invalid UTF-8 on output: try it.
  try {
    (void)json(s).dump();
    return true;
  } catch (const json::exception&) {
    return false;
  }
}

std::string path_of(const std::string& url) {
  std::size_t at = url.find("://");
  at = at == std::string::npos ? 0 : url.find('/', at + 3);
  if (at == std::string::npos) return "/";
  return url.substr(at, url.find('?', at) - at);
}

}  // namespace

// ---------------------------------------------------------------- the file

json GameRecording::to_json() const {
  json items_out = json::array();
  for (const RecordedItem& i : items) {
    json j{{"frame", i.frame}, {"kind", kind_name(i.kind)}};
    // Written only when true; from_json() takes a missing key as false.
    if (i.in_frame) j["in_frame"] = true;
    switch (i.kind) {
      case Kind::kEvent:
        j["link"] = i.link;
        j["event"] = i.name;
        j["text"] = i.text;
        break;
      case Kind::kConnect:
      case Kind::kDisconnect:
      case Kind::kConnectError:
        j["link"] = i.link;
        j["text"] = i.text;
        break;
      case Kind::kHttp:
        j["request"] = i.request;
        j["outcome"] = i.outcome;
        j["status"] = i.status;
        // Dumping a string that is not valid UTF-8 throws, so such a body goes out as base64 under
        // another key. from_json() tells the two forms apart by which key is there.
        if (is_utf8(i.text))
          j["body"] = i.text;
        else
          j["body64"] = engine::base64_encode(std::string_view(i.text));
        if (!i.error.empty()) j["error"] = i.error;
        break;
      case Kind::kPointer:
        j["phase"] = i.name;
        j["x"] = i.x;
        j["y"] = i.y;
        break;
    }
    items_out.push_back(std::move(j));
  }
  return {{"links", links}, {"requests", requests}, {"emits", emits}, {"frames", frames},
          {"end", end}, {"items", items_out}};
}

std::string GameRecording::to_text() const {
  json j = to_json();
  // The items are taken out and their key erased, so the loop below writes only the header fields.
  // Each item then gets a line of its own, with no comma after the last, and the whole is still
  // one JSON object that from_json() can take once parsed.
  const json items_out = std::move(j["items"]);
  j.erase("items");
  std::string out = "{\n";
  for (const auto& [key, value] : j.items()) out += "\"" + key + "\": " + value.dump() + ",\n";
  out += "\"items\": [\n";
  for (std::size_t k = 0; k < items_out.size(); ++k)
    out += items_out[k].dump() + (k + 1 < items_out.size() ? ",\n" : "\n");
  out += "]}\n";
  return out;
}

// Missing keys take defaults, so a short hand-written recording loads too. A key with a value of
// the wrong type throws from the JSON library.
GameRecording GameRecording::from_json(const json& j) {
  GameRecording r;
  r.links = j.value("links", std::vector<std::string>{});
  r.requests = j.value("requests", std::vector<std::string>{});
  r.emits = j.value("emits", std::vector<std::string>{});
  r.frames = j.value("frames", std::uint64_t{0});
  r.end = j.value("end", json::object());
  for (const json& e : j.value("items", json::array())) {
    RecordedItem i;
    i.frame = e.value("frame", std::uint64_t{0});
    i.kind = kind_of(e.value("kind", ""));
    i.in_frame = e.value("in_frame", false);
    // -1 stands for no link, and likewise for no request below; real numbers start at 0.
    i.link = e.value("link", -1);
    i.request = e.value("request", -1);
    // One field serves two kinds: the event name for socket events, the phase for pointer items.
    i.name = e.contains("event") ? e.value("event", "") : e.value("phase", "");
    i.text = e.value("text", "");
    if (e.contains("body")) i.text = e.value("body", "");
    if (e.contains("body64")) {
      auto bytes = engine::base64_decode(e.value("body64", ""));
      // When decoding yields no value, the text stays as it was set above.
      if (bytes.value) i.text.assign(bytes.value->begin(), bytes.value->end());
    }
    i.outcome = e.value("outcome", 0);
    i.status = e.value("status", 0);
    i.error = e.value("error", "");
    i.x = e.value("x", 0.0f);
    i.y = e.value("y", 0.0f);
    r.items.push_back(std::move(i));
  }
  return r;
}

// Each phase is queued both as mouse and as touch input, so code that reads either one sees it. A
// press moves the mouse to the spot first. Any other phase name queues nothing.
void queue_pointer(engine::Input& input, const std::string& phase, engine::Vec2 at) {
  if (phase == "down") {
    input.queue_mouse_move(at);
    input.queue_mouse_down(at, 0);
    input.queue_touch(engine::TouchPhase::kBegan, at);
  } else if (phase == "move") {
    input.queue_mouse_move(at);
    input.queue_touch(engine::TouchPhase::kMoved, at);
  } else if (phase == "up") {
    input.queue_mouse_up(at, 0);
    input.queue_touch(engine::TouchPhase::kEnded, at);
  }
}

// ---------------------------------------------------------------- recording

struct GameRecorder::Shared {
  // Both functions are called for items as they are added, so what they refer to must stay alive
  // until finish() has been called.
  std::function<std::uint64_t()> frame;
  std::function<bool()> in_frame;
  GameRecording recording;
  bool finished = false;  // what the client's tear-down still reports is not part of the game

  void add(RecordedItem item) {
    if (finished) return;
    item.frame = frame();
    // Pointer items are never marked as in-frame, so a replay queues them before the frame runs,
    // unless an earlier in-frame item is still waiting ahead of them.
    item.in_frame = item.kind != Kind::kPointer && in_frame();
    recording.items.push_back(std::move(item));
  }
  // What a socket handler received on link `link`.
  void add_socket(Kind kind, int link, std::string text, std::string event = {}) {
    RecordedItem item;
    item.kind = kind;
    item.link = link;
    item.name = std::move(event);
    item.text = std::move(text);
    add(std::move(item));
  }
};

namespace {

// The app's socket with every handler's input noted first. One inner handler per event name,
// so an event handled twice is still recorded once.
class RecordingSocket final : public net::SocketIo {
 public:
  RecordingSocket(std::unique_ptr<net::SocketIo> inner, std::shared_ptr<GameRecorder::Shared> rec,
                  int link)
      : inner_(std::move(inner)), rec_(std::move(rec)), link_(link) {}

  // The first handler for a name registers one inner handler that walks a shared list; later ones
  // only join the list. Registering each with the inner socket would record one event several
  // times, and the replay would then deliver it that often.
  void on(const std::string& event, Handler handler) override {
    auto& list = handlers_[event];
    const bool first = !list;
    if (first) list = std::make_shared<std::vector<Handler>>();
    list->push_back(std::move(handler));
    if (!first) return;
    inner_->on(event, [rec = rec_, link = link_, event, list](const std::string& text) {
      rec->add_socket(Kind::kEvent, link, text, event);
      // With the copy, a handler added during the walk is first called for the next event, and the
      // growing vector cannot invalidate the loop.
      const auto handlers = *list;  // a handler may register more
      for (const Handler& h : handlers) h(text);
    });
  }
  void on_connect(std::function<void()> handler) override {
    inner_->on_connect([rec = rec_, link = link_, this, handler = std::move(handler)] {
      // The id is stored as the item's text because the replay hands it to deliver_connect(),
      // which gives the client the same id again.
      rec->add_socket(Kind::kConnect, link, inner_->id());
      handler();
    });
  }
  void on_disconnect(std::function<void(const std::string&)> handler) override {
    inner_->on_disconnect([rec = rec_, link = link_, handler = std::move(handler)](
                              const std::string& reason) {
      rec->add_socket(Kind::kDisconnect, link, reason);
      handler(reason);
    });
  }
  void on_connect_error(std::function<void(const std::string&)> handler) override {
    inner_->on_connect_error([rec = rec_, link = link_, handler = std::move(handler)](
                                 const std::string& message) {
      rec->add_socket(Kind::kConnectError, link, message);
      handler(message);
    });
  }
  void emit(const std::string& event, const nlohmann::json& object) override {
    // Only the link number and the event name are kept, such as "0 ready", not the payload; a
    // replay therefore checks which emits were made and in what order. This does not pass through
    // add(), so it tests for the end itself.
    if (!rec_->finished) rec_->recording.emits.push_back(std::to_string(link_) + " " + event);
    inner_->emit(event, object);
  }
  void open() override { inner_->open(); }
  void close() override { inner_->close(); }
  bool connected() const override { return inner_->connected(); }
  std::string id() const override { return inner_->id(); }

 private:
  std::unique_ptr<net::SocketIo> inner_;
  std::shared_ptr<GameRecorder::Shared> rec_;
  int link_;
  std::map<std::string, std::shared_ptr<std::vector<Handler>>> handlers_;
};

class RecordingHttp final : public net::HttpClient {
 public:
  RecordingHttp(std::shared_ptr<net::HttpClient> inner, std::shared_ptr<GameRecorder::Shared> rec)
      : inner_(std::move(inner)), rec_(std::move(rec)) {}

  net::HttpHandle start_post_form(std::string url, net::FormFields fields,
                                  std::vector<net::Header> headers, Done done) override {
    // Noted before the URL is moved away, and at the start of the request, so numbers follow the
    // order of starting and not the order in which results arrive.
    const int id = note("POST", url);
    return inner_->start_post_form(std::move(url), std::move(fields), std::move(headers),
                                   wrap(id, std::move(done)));
  }
  net::HttpHandle start_get(std::string url, Done done) override {
    const int id = note("GET", url);
    return inner_->start_get(std::move(url), wrap(id, std::move(done)));
  }

 private:
  int note(const char* method, const std::string& url) {
    rec_->recording.requests.push_back(std::string(method) + " " + path_of(url));
    // The number is the index just filled: the first request is 0.
    return static_cast<int>(rec_->recording.requests.size()) - 1;
  }
  Done wrap(int id, Done done) {
    return [rec = rec_, id, done = std::move(done)](net::HttpResult r) {
      RecordedItem i;
      i.kind = Kind::kHttp;
      i.request = id;
      i.outcome = static_cast<int>(r.outcome);
      i.status = r.status;
      i.text = r.body;
      i.error = r.error;
      // Recorded before the client's callback runs, since that callback may cause further items
      // that must come after this one. The body is copied above because the result itself is still
      // to be passed on.
      rec->add(std::move(i));
      done(std::move(r));
    };
  }

  std::shared_ptr<net::HttpClient> inner_;
  std::shared_ptr<GameRecorder::Shared> rec_;
};

}  // namespace

GameRecorder::GameRecorder(app::App& app, std::function<std::uint64_t()> frame,
                           std::function<bool()> in_frame)
    : shared_(std::make_shared<Shared>()) {
  shared_->frame = std::move(frame);
  shared_->in_frame = std::move(in_frame);
  auto& backend = app.engine().shared<common::Backend>();
  // The client present now becomes the inner one, so it must be set before the recorder is built.
  // Code that already holds the old pointer goes unrecorded.
  backend.http = std::make_shared<RecordingHttp>(backend.http, shared_);
  // The capture copies the old maker before the assignment replaces it, so the new one calls the
  // old and not itself.
  backend.make_socket = [inner = backend.make_socket, rec = shared_](const std::string& nsp)
      -> std::unique_ptr<net::SocketIo> {
    std::unique_ptr<net::SocketIo> socket = inner ? inner(nsp) : nullptr;
    // A socket that could not be made takes no link number, which keeps the numbers in step with
    // the sockets the client really got.
    if (!socket) return nullptr;
    rec->recording.links.push_back(nsp);
    return std::make_unique<RecordingSocket>(std::move(socket), rec,
                                             static_cast<int>(rec->recording.links.size()) - 1);
  };
}

// The wrappers stay in the backend; they share ownership of the state, so a late callback still
// finds it.
GameRecorder::~GameRecorder() = default;

void GameRecorder::pointer(const std::string& phase, engine::Vec2 at) {
  RecordedItem i;
  i.kind = Kind::kPointer;
  i.name = phase;
  i.x = at.x;
  i.y = at.y;
  shared_->add(std::move(i));
}

void GameRecorder::finish(std::uint64_t frames, nlohmann::json end) {
  // From here add() returns before it asks for the frame, so late callbacks neither extend the
  // item list nor call the two functions given to the constructor.
  shared_->finished = true;
  shared_->recording.frames = frames;
  shared_->recording.end = std::move(end);
}

const GameRecording& GameRecorder::recording() const { return shared_->recording; }

// ---------------------------------------------------------------- replaying

struct GameReplayer::Shared {
  net::NetContext* net = nullptr;
  GameRecording recording;
  std::size_t next = 0;       // the next item to put in
  std::uint64_t frame = 0;    // the frame about to run
  std::vector<std::string> problems;
  std::vector<std::string> requests;  // as the replay makes them
  std::vector<std::string> emits;
  std::vector<net::FakeSocketIo*> links;  // null once the client dropped it
  std::map<int, net::HttpClient::Done> waiting;   // started, no result put in yet
  std::map<int, net::HttpResult> released;        // results whose frame came before the start
  std::map<int, std::deque<RecordedItem>> held;   // events for links not open yet

  void deliver(const RecordedItem& i) {
    // Null for three cases: a negative link, one not opened yet, and one the client has dropped.
    net::FakeSocketIo* s = i.link >= 0 && static_cast<std::size_t>(i.link) < links.size()
                               ? links[static_cast<std::size_t>(i.link)]
                               : nullptr;
    if (!s) {
      // A negative number turns into a huge one in the cast, so it is held like a link not opened
      // yet. A smaller number means the link existed and its socket was destroyed, which is a
      // difference worth reporting.
      if (static_cast<std::size_t>(i.link) >= links.size()) {
        held[i.link].push_back(i);
      } else {
        problems.push_back("frame " + std::to_string(frame) + ": link " + std::to_string(i.link) +
                           " is gone for " + i.name);
      }
      return;
    }
    switch (i.kind) {
      case Kind::kEvent: s->deliver_event(i.name, i.text); break;
      case Kind::kConnect: s->deliver_connect(i.text); break;
      case Kind::kDisconnect: s->deliver_disconnect(i.text); break;
      case Kind::kConnectError: s->deliver_connect_error(i.text); break;
      default: break;
    }
  }

  // Brings a recorded result and its request together, whichever comes first. A result without a
  // waiting request is put aside, and start() calls again when that number is started. After a
  // cancelled request the result just stays there, as numbers are not used twice.
  void complete(int id, net::HttpResult r) {
    auto it = waiting.find(id);
    if (it == waiting.end()) {
      released[id] = std::move(r);
      return;
    }
    // Taken out of the map before posting, so a request is completed at most once.
    net::HttpClient::Done done = std::move(it->second);
    waiting.erase(it);
    // Posted and not called here, because start() may be the caller: the client must have its
    // handle back before its callback runs.
    boost::asio::post(net->io(), [done = std::move(done), r = std::move(r)]() mutable {
      done(std::move(r));
    });
  }
};

namespace {

class ReplayHttp final : public net::HttpClient {
 public:
  explicit ReplayHttp(std::shared_ptr<GameReplayer::Shared> s) : s_(std::move(s)) {}
  net::HttpHandle start_post_form(std::string url, net::FormFields, std::vector<net::Header>,
                                  Done done) override {
    return start("POST " + path_of(url), std::move(done));
  }
  net::HttpHandle start_get(std::string url, Done done) override {
    return start("GET " + path_of(url), std::move(done));
  }

 private:
  // The n-th request made gets the n-th recorded result, whatever its path. If the client swaps
  // requests 2 and 3, both are reported as problems and each gets the other's result.
  net::HttpHandle start(std::string request, Done done) {
    const int id = static_cast<int>(s_->requests.size());
    s_->requests.push_back(request);
    const auto& recorded = s_->recording.requests;
    if (static_cast<std::size_t>(id) >= recorded.size() ||
        recorded[static_cast<std::size_t>(id)] != request) {
      s_->problems.push_back("frame " + std::to_string(s_->frame) + ": request " +
                             std::to_string(id) + " is " + request + ", recorded " +
                             (static_cast<std::size_t>(id) < recorded.size()
                                  ? recorded[static_cast<std::size_t>(id)]
                                  : "none"));
    }
    // Must be stored before the look at released results, since complete() searches this map and
    // would otherwise put the result aside again.
    s_->waiting[id] = std::move(done);
    if (auto it = s_->released.find(id); it != s_->released.end()) {
      net::HttpResult r = std::move(it->second);
      s_->released.erase(it);
      s_->complete(id, std::move(r));
    }
    // The weak pointer keeps a handle from holding the replay state alive; once that is gone,
    // there is nothing to erase.
    return net::HttpHandle([s = std::weak_ptr<GameReplayer::Shared>(s_), id] {
      if (auto shared = s.lock()) shared->waiting.erase(id);
    });
  }

  std::shared_ptr<GameReplayer::Shared> s_;
};

// The socket the client owns: a fake the replay delivers into, and the client's emits noted.
class ReplaySocket final : public net::SocketIo {
 public:
  ReplaySocket(std::shared_ptr<GameReplayer::Shared> s, std::size_t link,
               std::unique_ptr<net::FakeSocketIo> fake)
      : s_(std::move(s)), link_(link), fake_(std::move(fake)) {}
  // The slot is nulled and not removed, so later links keep their numbers and deliver() can tell a
  // dropped link from one not opened.
  ~ReplaySocket() override { s_->links[link_] = nullptr; }
  void on(const std::string& event, Handler handler) override { fake_->on(event, std::move(handler)); }
  void on_connect(std::function<void()> h) override { fake_->on_connect(std::move(h)); }
  void on_disconnect(std::function<void(const std::string&)> h) override {
    fake_->on_disconnect(std::move(h));
  }
  void on_connect_error(std::function<void(const std::string&)> h) override {
    fake_->on_connect_error(std::move(h));
  }
  void emit(const std::string& event, const nlohmann::json& object) override {
    // Same form as in the recorder, link number then event name, because run() compares the two
    // lists as strings.
    s_->emits.push_back(std::to_string(link_) + " " + event);
    fake_->emit(event, object);
  }
  void open() override { fake_->open(); }
  void close() override { fake_->close(); }
  bool connected() const override { return fake_->connected(); }
  std::string id() const override { return fake_->id(); }

 private:
  std::shared_ptr<GameReplayer::Shared> s_;
  std::size_t link_;
  std::unique_ptr<net::FakeSocketIo> fake_;
};

}  // namespace

GameReplayer::GameReplayer(app::App& app, GameRecording recording)
    : app_(app), shared_(std::make_shared<Shared>()) {
  shared_->net = &app.net();
  shared_->recording = std::move(recording);
  auto& backend = app.engine().shared<common::Backend>();
  backend.http = std::make_shared<ReplayHttp>(shared_);
  backend.make_socket = [s = shared_](const std::string& nsp) -> std::unique_ptr<net::SocketIo> {
    const std::size_t link = s->links.size();
    const auto& recorded = s->recording.links;
    // A wrong namespace, or a link beyond the recorded ones, is only reported; the client still
    // gets a working fake, and events go to it by number.
    if (link >= recorded.size() || recorded[link] != nsp)
      s->problems.push_back("frame " + std::to_string(s->frame) + ": link " +
                            std::to_string(link) + " opened on " + nsp);
    auto fake = std::make_unique<net::FakeSocketIo>(*s->net);
    // Must come before the held items are delivered, because deliver() finds the fake through this
    // list.
    s->links.push_back(fake.get());
    auto socket = std::make_unique<ReplaySocket>(s, link, std::move(fake));
    // What arrived for it before the client opened it in this run.
    if (auto it = s->held.find(static_cast<int>(link)); it != s->held.end()) {
      std::deque<RecordedItem> items = std::move(it->second);
      // Removed once taken, so that run() finds only links that were never opened when it checks
      // at the end.
      s->held.erase(it);
      for (const RecordedItem& i : items) s->deliver(i);
    }
    return socket;
  };
}

GameReplayer::~GameReplayer() {
  // The client may still hold sockets that report back into the shared state.
  auto& backend = app_.engine().shared<common::Backend>();
  backend.make_socket = nullptr;
}

void GameReplayer::run() {
  Shared& s = *shared_;
  const auto& items = s.recording.items;
  engine::Engine& engine = app_.engine();
  // Puts in the items that are due, strictly in recorded order, and stops at the first that is
  // not. With items for frame 3 (before), 3 (in-frame), 3 (before) and 4, the first pass at frame
  // 3 puts in one item, the second pass the next two, and the last waits for frame 4. Skipping
  // ahead over an in-frame item would reorder what the client sees.
  const auto put_in = [&](bool in_frame) {
    while (s.next < items.size() && items[s.next].frame <= s.frame &&
           (in_frame || !items[s.next].in_frame)) {
      const RecordedItem& i = items[s.next++];
      switch (i.kind) {
        case Kind::kPointer:
          queue_pointer(engine.input(), i.name, {i.x, i.y});
          break;
        case Kind::kHttp: {
          net::HttpResult r;
          // The outcome was stored as its number, so reordering the enum changes what old
          // recordings mean.
          r.outcome = static_cast<net::HttpOutcome>(i.outcome);
          r.status = i.status;
          r.body = i.text;
          r.error = i.error;
          s.complete(i.request, std::move(r));
          break;
        }
        default:
          s.deliver(i);
          break;
      }
    }
  };
  // The count is exclusive: with 10 frames, 0 to 9 run, and an item stamped 10 is not put in.
  for (s.frame = 0; s.frame < s.recording.frames; ++s.frame) {
    // What came before the frame is handled before it; what came within the frame's own poll
    // waits for that poll.
    put_in(false);
    // Runs what the first pass posted before the second pass adds more, so the two groups are not
    // handled in one poll.
    app_.net().poll();
    put_in(true);
    engine.frame(1.0 / 60);
  }
  // Requests with a wrong path were reported as they started; this also catches a run that made
  // too few, say 4 matching ones out of 5.
  if (s.requests != s.recording.requests)
    s.problems.push_back("requests: " + std::to_string(s.requests.size()) + " made, " +
                         std::to_string(s.recording.requests.size()) + " recorded");
  if (s.emits != s.recording.emits) {
    std::size_t k = 0;
    // Finds the first difference. If one list is the beginning of the other, k ends at the shorter
    // length: "0 a", "0 b" against "0 a", "0 b", "0 c" gives number 2, "none" against "0 c".
    while (k < s.emits.size() && k < s.recording.emits.size() && s.emits[k] == s.recording.emits[k])
      ++k;
    s.problems.push_back("emits differ from number " + std::to_string(k) + ": " +
                         (k < s.emits.size() ? s.emits[k] : "none") + " against " +
                         (k < s.recording.emits.size() ? s.recording.emits[k] : "none"));
  }
  if (!s.held.empty()) s.problems.push_back("events for links never opened");
}

// Sums up what the player would see at the end as JSON that can be compared with a recording's
// end; run() itself does not compare it. Parts whose object is missing are left out, so without a
// table only the scene name remains.
json table_end_state(engine::Engine& engine) {
  json out{{"scene", engine.active_scene_name()}};
  engine::GameObject* obj = engine.find("TableConnection");
  auto* table = obj ? obj->get_component<rummy_table::TableConnection>() : nullptr;
  rummy_hand::HandManager* gm = table ? table->hand() : nullptr;
  if (gm) {
    json groups = json::array(), labels = json::array();
    for (int k = 0; k < 6; ++k) {
      // Empty groups are skipped, so positions in the output are not slot numbers: with only slots
      // 0 and 3 filled, slot 3 comes out as entry 1.
      if (gm->group(k)->empty()) continue;
      json g = json::array();
      for (const rummy_hand::CardRef& c : *gm->group(k))
        g.push_back(rummy_hand::upper_case(rummy_hand::identity_of(c.get())));
      groups.push_back(std::move(g));
      engine::GameObject* panel = gm->label_panel_object(k);
      engine::GameObject* child = panel ? panel->child(0) : nullptr;
      auto* text = child ? child->get_component<engine::Text>() : nullptr;
      // A missing label still adds an empty string, so that labels and groups have the same length
      // and match by position.
      labels.push_back(text ? text->text() : "");
    }
    out["groups"] = groups;
    out["labels"] = labels;
    out["cards"] = gm->spawnedCards.size();
    out["my_turn"] = gm->ischaal;
    out["wild"] = gm->wildcardname;
  }
  if (table && !table->gameDataList.empty()) {
    // Only the first entry is used, and it is there because the list was checked for being empty.
    const auto& t = table->gameDataList.front();
    json seats = json::array();
    for (const auto& u : t.table_users) seats.push_back(u.user_id);
    out["table"] = {{"game", t.active_game_id}, {"status", t.game_status}, {"turn", t.chaal},
                    {"round", t.round}, {"joker", t.joker}, {"seats", seats},
                    {"pile", t.drop_card.empty() ? "" : t.drop_card.front().card}};
    out["round_ended"] = table->round_ended_game_id;
  }
  return out;
}

std::vector<std::string> GameReplayer::problems() const { return shared_->problems; }
// During run() the frame being played; afterwards the recorded number of frames.
std::uint64_t GameReplayer::frame() const { return shared_->frame; }

}  // namespace testing_support
