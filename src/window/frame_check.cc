/*
 * Judges one drawn frame from the renderer's lists of drawn items and texts plus the finished
 * picture, and returns what it finds as a list of findings. A checker object made for a single
 * call first works out for the items what can be seen of them, then runs an element pass and a
 * text pass that both read that state. Draw order is the backbone: an item's index says what lies
 * over it, so covers, plates and veils are looked for only at later indexes. Findings pass through
 * one exemption table before they are kept. Boxes are held in window pixels and divided by the
 * letterbox scale only for the reported figures.
 */
#include "window/frame_check.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <string_view>
#include <unordered_map>

#include "engine/ui_layout.h"

namespace window {

namespace {

// --- the exception table: the only shapes a finding is not given for ---

enum class Match {
  kScreenCover,  // an element that covers the whole design screen
  kObjectName,   // an object of this name (a clone's "(Clone)" ignored)
  kCoveredBy,    // covered by an object under one of this name
};

// An entry applies when its kind equals the finding's and its match rule holds. The name is
// compared by the two name rules and ignored by the screen-cover rule; the last two texts are only
// handed out by frame_check_exceptions().
struct Exception {
  FindingKind kind;
  Match match;
  const char* name;  // for kObjectName
  const char* what;
  const char* reason;
};

constexpr Exception kExceptions[] = {
    {FindingKind::kOffScreen, Match::kScreenCover, "", "an element covering the whole screen",
     "a backdrop or a dimming veil as large as the screen or larger: its edges are not content, "
     "and what is on it is judged on its own"},
    {FindingKind::kButtonCovered, Match::kCoveredBy, "PopupLayer",
     "a button under a pop-up message",
     "a pop-up message is drawn over everything for its few seconds and lets the taps through; "
     "the message itself is judged, and the screen under it in its own pictures"},
};

// --- rectangles in window pixels, y down ---

struct Box {
  float x0 = 0, y0 = 0, x1 = 0, y1 = 0;
  float width() const { return std::max(0.0f, x1 - x0); }
  float height() const { return std::max(0.0f, y1 - y0); }
  float area() const { return width() * height(); }
  bool empty() const { return width() <= 0 || height() <= 0; }
};

Box box_of(const WindowRect& r) { return {r.x, r.y, r.x + r.width, r.y + r.height}; }
// The shared part of two boxes. For x ranges 0 to 10 and 20 to 30 it gives x0 = 20 and x1 = 10,
// which width() reads as 0.
Box meet(const Box& a, const Box& b) {
  return {std::max(a.x0, b.x0), std::max(a.y0, b.y0), std::min(a.x1, b.x1), std::min(a.y1, b.y1)};
}

// The arguments reach snprintf as doubles, so a format may use only floating-point conversions,
// even for a count of lines ("%.0f"). Conversions a format lacks leave the spare arguments
// ignored, and a result past 159 characters is cut.
std::string fmt(const char* format, double a, double b = 0, double c = 0, double d = 0) {
  char buf[160];
  std::snprintf(buf, sizeof buf, format, a, b, c, d);
  return buf;
}

// The mask keeps two digits to a channel, so the text fits the 8 bytes with its end mark: 200, 24,
// 40 gives "#C81828".
std::string hex(int r, int g, int b) {
  char buf[8];
  std::snprintf(buf, sizeof buf, "#%02X%02X%02X", r & 255, g & 255, b & 255);
  return buf;
}

// WCAG 2 relative luminance of an sRGB colour.
double luminance(int r, int g, int b) {
  auto lin = [](int v) {
    const double c = v / 255.0;
    return c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
  };
  return 0.2126 * lin(r) + 0.7152 * lin(g) + 0.0722 * lin(b);
}

// The lighter value goes on top, so the order of the arguments does not matter and the result is
// at least 1. White on black gives 1.05 / 0.05 = 21; #777777 on white gives about 4.48, just short
// of the 4.5 that smaller text needs.
double contrast(double la, double lb) {
  return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// "PopupLayer(Clone)" gives "PopupLayer", so an instantiated copy matches the same table entry as
// the object it was named after.
std::string base_name(const engine::GameObject& o) {
  std::string n = o.name();
  if (const auto at = n.find("(Clone)"); at != std::string::npos) n.erase(at);
  return n;
}

}  // namespace

// The walk stops before the object without a parent, so the root's own name is left out and the
// root itself gives an empty path.
std::string object_path(const engine::GameObject& o) {
  std::vector<const engine::GameObject*> chain;
  for (const engine::GameObject* p = &o; p && p->parent(); p = p->parent()) chain.push_back(p);
  std::string out;
  for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
    const engine::GameObject& self = **it;
    if (!out.empty()) out += '/';
    out += self.name();
    const engine::GameObject& parent = *self.parent();
    // `same` counts the siblings of this name met so far, and `place` is that count when the
    // object itself comes by. Among Row, Title, Row, Row the last one gets "[2]", while Title
    // stays bare because its final count is 1.
    int same = 0, place = 0;
    for (std::size_t i = 0; i < parent.child_count(); ++i) {
      const engine::GameObject* sibling = parent.child(i);
      if (sibling == &self) place = same;
      if (sibling->name() == self.name()) ++same;
    }
    if (same > 1) out += "[" + std::to_string(place) + "]";
  }
  return out;
}

std::vector<FrameCheckException> frame_check_exceptions() {
  std::vector<FrameCheckException> out;
  for (const Exception& e : kExceptions) out.push_back({e.kind, e.what, e.reason});
  return out;
}

namespace {

// Design pixels of the output.
constexpr float kTolerance = 2;  // a box may be missed by this much
constexpr float kSmallText = 24;
constexpr float kLargeText = 40;  // from here 3 : 1 is enough
constexpr double kContrast = 4.5, kLargeContrast = 3.0;
constexpr float kCoveredShare = 0.25f;  // of a button's area under one later element
constexpr float kHiddenShare = 0.9f;    // of an element's area: it is not seen at all
constexpr float kVeilShare = 0.9f;      // of the design screen: a veil over all before it
constexpr float kVeilAlpha = 0.3f;
constexpr float kSeen = 0.05f;   // alpha below which nothing is seen
constexpr float kShrunk = 0.9f;  // a caption made smaller than this share of its size

// Serves one run: it keeps references to the renderer, picture and scene name, which must outlive
// it, and run() moves the findings out.
class Checker {
 public:
  Checker(const SceneRenderer& renderer, const engine::Texture& pixels, const std::string& scene)
      : r_(renderer),
        px_(pixels),
        scene_(scene),
        items_(renderer.drawn()),
        scale_(renderer.letterbox().scale > 0 ? renderer.letterbox().scale : 1),
        screen_(box_of(renderer.letterbox().design_area())) {}

  std::vector<Finding> run() {
    // Must come first: both passes read the state_ and index_ that it fills.
    prepare();
    check_elements();
    check_texts();
    return std::move(out_);
  }

 private:
  // state_[i] belongs to items_[i]; the two lists run in step.
  struct ItemState {
    Box box;              // what of it can be seen (inside its clip)
    bool shown = false;   // not behind a veil, not all clipped away
    bool hidden = false;  // under a later opaque element
    bool screen_cover = false;
  };

  float design(float window_px) const { return window_px / scale_; }

  // Same object, ancestor or descendant. A button's own caption or the plate it sits on must not
  // count as something covering it. An item without an object is related to nothing.
  bool related(std::size_t a, std::size_t b) const {
    const engine::GameObject* oa = items_[a].object.get();
    const engine::GameObject* ob = items_[b].object.get();
    if (!oa || !ob) return false;
    return oa == ob || oa->is_descendant_of(*ob) || ob->is_descendant_of(*oa);
  }

  // One window pixel of slack on a side, so rounding in the letterbox does not make a full-screen
  // backdrop look smaller than the screen.
  bool covers_screen(const Box& b) const {
    return b.x0 <= screen_.x0 + 1 && b.y0 <= screen_.y0 + 1 && b.x1 >= screen_.x1 - 1 &&
           b.y1 >= screen_.y1 - 1;
  }

  // Whether a later opaque element (not of this object's family) hides most of `b`.
  bool hidden_after(std::size_t item, const Box& b) const {
    // An area of 0 would satisfy the share test against whatever comes later, so an empty box is
    // answered here.
    if (b.empty()) return false;
    for (std::size_t j = item + 1; j < items_.size(); ++j) {
      const DrawnItem& d = items_[j];
      if (!d.opaque || d.alpha < 0.9f || !state_[j].shown) continue;
      if (meet(state_[j].box, b).area() >= kHiddenShare * b.area() && !related(item, j))
        return true;
    }
    return false;
  }

  void prepare() {
    state_.resize(items_.size());
    std::size_t last_veil = 0;
    bool veil = false;
    for (std::size_t i = 0; i < items_.size(); ++i) {
      const DrawnItem& d = items_[i];
      ItemState& s = state_[i];
      s.box = box_of(d.rect);
      if (d.clip) s.box = meet(s.box, box_of(*d.clip));
      // An item wholly off the screen or wholly clipped away is not shown and gets no findings.
      // Later code relies on a shown item having an object.
      s.shown = d.object && !s.box.empty() && !meet(s.box, screen_).empty();
      // Taken from the whole rectangle, not the clipped box, so a clip cannot turn a backdrop into
      // an ordinary panel.
      s.screen_cover = covers_screen(box_of(d.rect));
      // If several items belong to one object, the one drawn last stays in the index.
      if (d.object) index_[d.object.get()] = i;
      if (d.painted && d.alpha >= kVeilAlpha &&
          meet(box_of(d.rect), screen_).area() >= kVeilShare * screen_.area()) {
        // Overwritten by later veils, so the last one decides. With veils at items 5 and 12, items
        // 0 to 11 are dropped and item 12 is still judged.
        last_veil = i;
        veil = true;
      }
    }
    // What a veil is drawn over is dimmed or hidden: it is not there to be read or pressed.
    if (veil)
      for (std::size_t i = 0; i < last_veil; ++i) state_[i].shown = false;
    // A separate loop, because hidden_after() reads the box and shown flag of later items, which
    // have to be filled in before.
    for (std::size_t i = 0; i < items_.size(); ++i)
      if (state_[i].shown) state_[i].hidden = hidden_after(i, state_[i].box);
  }

  // `by` is the covering item. Left at its default it is past the end of the list, so the
  // covered-by rule cannot match; check_cover() therefore asks with the cover's index before it
  // calls add().
  bool exempt(FindingKind kind, std::size_t item, std::size_t by = SIZE_MAX) const {
    for (const Exception& e : kExceptions) {
      if (e.kind != kind) continue;
      switch (e.match) {
        case Match::kCoveredBy:
          if (by < items_.size() && items_[by].object) {
            // Climbs from the covering object, so a plate deep inside a message is recognised by
            // the layer that holds it.
            for (const engine::GameObject* p = items_[by].object.get(); p; p = p->parent())
              if (base_name(*p) == e.name) return true;
          }
          break;
        case Match::kScreenCover:
          if (state_[item].screen_cover) return true;
          break;
        case Match::kObjectName:
          if (items_[item].object && base_name(*items_[item].object) == e.name) return true;
          break;
      }
    }
    return false;
  }

  // The one way into the list of findings, so the exemptions that need no covering item are
  // applied here for both passes.
  void add(FindingKind kind, std::size_t item, std::string figures, std::string other = {}) {
    if (exempt(kind, item)) return;
    const engine::GameObject* o = items_[item].object.get();
    out_.push_back({scene_, o ? object_path(*o) : "?", kind, std::move(figures), std::move(other)});
  }

  // "past the right edge by 35 design px" or empty when `inner` lies in `outer`.
  std::string sticks_out(const Box& inner, const Box& outer) const {
    // The tolerance is in design pixels and the boxes in window pixels: at scale 0.5 an edge may
    // be missed by 1 window pixel.
    const float tol = kTolerance * scale_;
    struct Side {
      const char* name;
      float by;
    };
    // A positive distance means that side sticks out. Several sides may be named in one finding,
    // joined by commas.
    const Side sides[] = {{"left", outer.x0 - inner.x0},
                          {"right", inner.x1 - outer.x1},
                          {"top", outer.y0 - inner.y0},
                          {"bottom", inner.y1 - outer.y1}};
    std::string out;
    for (const Side& s : sides) {
      if (s.by <= tol) continue;
      if (!out.empty()) out += ", ";
      out += fmt("%.0f design px past the ", design(s.by)) + s.name + " edge";
    }
    return out;
  }

  // The nearest ancestor that was drawn as a box (a plate or a picture) smaller than the screen.
  const std::size_t* panel_of(const engine::GameObject& o, bool self) const {
    for (const engine::GameObject* p = self ? &o : o.parent(); p && p->parent(); p = p->parent()) {
      auto it = index_.find(p);
      if (it == index_.end()) continue;
      const DrawnItem& d = items_[it->second];
      if (d.painted && d.alpha >= kSeen && d.kind == DrawnItem::Kind::kUi &&
          !state_[it->second].screen_cover)
        return &it->second;
    }
    return nullptr;
  }

  // `b` is the visible part, after clipping, while the panel is taken with its whole rectangle. A
  // list row cut off by its clip is thus judged by what still shows of it.
  void check_geometry(std::size_t i, const Box& b, bool self_panel) {
    if (const std::string s = sticks_out(b, screen_); !s.empty())
      add(FindingKind::kOffScreen, i, s);
    const engine::GameObject* o = items_[i].object.get();
    if (!o) return;
    if (const std::size_t* panel = panel_of(*o, self_panel)) {
      if (const std::string s = sticks_out(b, box_of(items_[*panel].rect)); !s.empty())
        add(FindingKind::kOutsidePanel, i, s, object_path(*items_[*panel].object));
    }
  }

  void check_elements() {
    for (std::size_t i = 0; i < items_.size(); ++i) {
      const DrawnItem& d = items_[i];
      const ItemState& s = state_[i];
      if (!s.shown || d.kind == DrawnItem::Kind::kTouchArea) continue;
      // A pressable item counts even if it paints nothing, since it can still be covered or lie
      // off the screen.
      const bool element = (d.painted && d.alpha >= kSeen) || d.pressable;
      if (!element) continue;
      // Comes before the hidden test: a button wholly under another element is hidden, yet that is
      // the very case to report.
      if (d.pressable) check_cover(i);
      if (s.hidden) continue;
      if (d.unplaced) {
        not_laid_out(i);
        continue;  // where it lies says nothing more
      }
      check_geometry(i, s.box, false);
    }
  }

  // Reached from the element pass and again from the text pass for the same item; the flag lets
  // the first one through.
  void not_laid_out(std::size_t i) {
    if (reported_unplaced_.size() < items_.size()) reported_unplaced_.resize(items_.size());
    if (reported_unplaced_[i]) return;  // its image and its text are one element
    reported_unplaced_[i] = true;
    add(FindingKind::kNotLaidOut, i,
        fmt("still %.0f x %.0f design px at its parent's centre, as made",
            engine::GameObject::kNewSize.x, engine::GameObject::kNewSize.y));
  }

  // Finds the single later element that takes the largest share of the button. Shares are not
  // added up: two covers of 20 % each give no finding, one of 30 % does.
  void check_cover(std::size_t i) {
    const Box b = state_[i].box;
    if (b.empty()) return;
    float worst = 0;
    std::size_t by = 0;
    for (std::size_t j = i + 1; j < items_.size(); ++j) {
      const DrawnItem& d = items_[j];
      if (!d.opaque || d.alpha < 0.9f || !state_[j].shown || related(i, j)) continue;
      const float share = meet(state_[j].box, b).area() / b.area();
      if (share > worst) worst = share, by = j;
    }
    if (worst >= kCoveredShare && items_[by].object && !exempt(FindingKind::kButtonCovered, i, by))
      add(FindingKind::kButtonCovered, i,
          fmt("%.0f %% of it under an element drawn later (from %.0f %%)", worst * 100,
              kCoveredShare * 100),
          object_path(*items_[by].object));
  }

  struct TextState {
    Box ink;  // what can be seen of it
    // Only judged texts take part in the overlap pass.
    bool judged = false;
  };

  void check_texts() {
    const std::vector<DrawnText>& texts = r_.drawn_texts();
    std::vector<TextState> ts(texts.size());
    for (std::size_t k = 0; k < texts.size(); ++k) {
      const DrawnText& t = texts[k];
      // 13 of 255 is about 0.05, the same limit of visibility as kSeen. The index test must stay
      // in front, as it guards the state_ lookup.
      if (t.item >= items_.size() || !state_[t.item].shown || t.color.a < 13) continue;
      ts[k].ink = meet(box_of(t.ink), box_of(t.clip));
      // A text whose `drawn` flag is off skips the tests on its ink, but its size is still
      // checked.
      if (t.drawn && ts[k].ink.empty()) continue;
      if (t.drawn && hidden_after(t.item, ts[k].ink)) continue;
      ts[k].judged = true;
      check_text(t, ts[k]);
    }
    // Overlaps: pairs of texts a player would read one over the other.
    for (std::size_t a = 0; a < texts.size(); ++a) {
      if (!ts[a].judged || !texts[a].drawn) continue;
      for (std::size_t b = a + 1; b < texts.size(); ++b) {
        if (!ts[b].judged || !texts[b].drawn) continue;
        // Texts of one object are not set against each other.
        if (items_[texts[a].item].object.get() == items_[texts[b].item].object.get()) continue;
        const Box m = meet(ts[a].ink, ts[b].ink);
        if (m.width() < 2 || m.height() < 2) continue;
        // The finding goes to the text with the higher index and names the other one, so a pair is
        // reported once.
        if (plated_over(texts[a].item, texts[b].item, m)) continue;
        add(FindingKind::kTextsOverlap, texts[b].item,
            fmt("%.0f x %.0f design px over the other text", design(m.width()), design(m.height())),
            object_path(*items_[texts[a].item].object));
      }
    }
  }

  // Whether the later text lies on a plate drawn over the earlier one where they meet.
  bool plated_over(std::size_t earlier, std::size_t later, const Box& where) const {
    for (std::size_t j = earlier + 1; j <= later && j < items_.size(); ++j) {
      const DrawnItem& d = items_[j];
      if (d.opaque && d.alpha >= 0.9f && state_[j].shown && !related(earlier, j) &&
          meet(state_[j].box, where).area() >= kHiddenShare * where.area())
        return true;
    }
    return false;
  }

  void check_text(const DrawnText& t, const TextState& s) {
    const std::size_t i = t.item;
    // The 0.05 absorbs rounding, so 23.97 px still passes as 24. The message mentions shrinking
    // only when more than half a pixel was lost.
    if (t.design_px < kSmallText - 0.05f)
      add(FindingKind::kSmallText, i,
          t.design_px < t.asked_px - 0.5f ? fmt("%.1f design px < %.0f (shrunk from %.1f to fit)",
                                                t.design_px, kSmallText, t.asked_px)
                                          : fmt("%.1f design px < %.0f", t.design_px, kSmallText));
    if (!t.drawn) return;
    // Fit: a caption made smaller to fit, or glyphs out of the box it was laid into.
    const Box ink = box_of(t.ink), box = box_of(t.box);
    // A caption asked at 30 px and drawn at 26 is reported (26 < 27), at 28 it is not. Shrinking
    // is reported instead of overflow, so a text gets one finding of this kind at most.
    if (t.design_px < kShrunk * t.asked_px) {
      add(FindingKind::kTextDoesNotFit, i,
          fmt("shrunk from %.1f to %.1f design px to fit %.0f design px", t.asked_px, t.design_px,
              design(t.box.width)));
    } else if (const std::string out = sticks_out(ink, box); !out.empty()) {
      std::string what =
          fmt("text %.0f x %.0f design px", design(ink.width()), design(ink.height()));
      if (t.lines > 1) what += fmt(" on %.0f lines", t.lines);
      add(FindingKind::kTextDoesNotFit, i,
          what + fmt(" in a %.0f x %.0f box: ", design(box.width()), design(box.height())) + out);
    }
    if (items_[i].unplaced) {
      not_laid_out(i);
    } else {
      // Uses the visible ink and lets the text's own object be the panel, as with a label on a
      // button's face.
      check_geometry(i, s.ink, true);
    }
    check_contrast(t, s);
  }

  void check_contrast(const DrawnText& t, const TextState& s) {
    // The pixels around and between the glyphs, at least one pixel away from any.
    const float margin = 2;
    // The range is cut to the picture here, which keeps the pixel index below inside the buffer.
    const int x0 = std::max(0, static_cast<int>(std::floor(s.ink.x0 - margin)));
    const int y0 = std::max(0, static_cast<int>(std::floor(s.ink.y0 - margin)));
    const int x1 = std::min(px_.width, static_cast<int>(std::ceil(s.ink.x1 + margin)));
    const int y1 = std::min(px_.height, static_cast<int>(std::ceil(s.ink.y1 + margin)));
    const Box area = meet(box_of(t.clip), screen_);
    // glyph_at() is asked in coordinates relative to the text's extent, so its corner is taken off
    // the window position.
    const int ex = static_cast<int>(t.extent.x), ey = static_cast<int>(t.extent.y);
    // What is drawn later over the text is not what it is read against.
    covers_.clear();
    for (std::size_t j = t.item + 1; j < items_.size(); ++j) {
      const DrawnItem& d = items_[j];
      if (d.opaque && d.alpha >= 0.9f && state_[j].shown && !related(t.item, j) &&
          !meet(state_[j].box, s.ink).empty())
        covers_.push_back(state_[j].box);
    }
    auto under_cover = [&](int x, int y) {
      const float cx = static_cast<float>(x) + 0.5f, cy = static_cast<float>(y) + 0.5f;
      return std::any_of(covers_.begin(), covers_.end(), [&](const Box& b) {
        return cx >= b.x0 && cx < b.x1 && cy >= b.y0 && cy < b.y1;
      });
    };
    samples_.clear();
    // Large areas are thinned to every second pixel both ways: 500 x 100 is sampled at a quarter
    // of its pixels, 400 x 100 in full.
    const int step = (x1 - x0) * (y1 - y0) > 40000 ? 2 : 1;
    for (int y = y0; y < y1; y += step) {
      if (y < area.y0 || y >= area.y1) continue;
      for (int x = x0; x < x1; x += step) {
        if (x < area.x0 || x >= area.x1) continue;
        const int gx = x - ex, gy = y - ey;
        bool near_glyph = false;
        // Looks at the pixel and its eight neighbours, so the soft edges of glyphs do not pass for
        // background.
        for (int dy = -1; dy <= 1 && !near_glyph; ++dy)
          for (int dx = -1; dx <= 1 && !near_glyph; ++dx) near_glyph = t.glyph_at(gx + dx, gy + dy);
        if (near_glyph || (!covers_.empty() && under_cover(x, y))) continue;
        const std::size_t at = (static_cast<std::size_t>(y) * px_.width + x) * 4;
        samples_.push_back({px_.pixels[at], px_.pixels[at + 1], px_.pixels[at + 2], 0});
      }
    }
    // Too few background pixels to judge by, so no verdict is given.
    if (samples_.size() < 8) return;
    for (Sample& p : samples_) p.luminance = luminance(p.r, p.g, p.b);
    // The text's own colour, over the middle of what lies behind it when it is see-through.
    auto mid = samples_.begin() + static_cast<std::ptrdiff_t>(samples_.size() / 2);
    auto darker = [](const Sample& p, const Sample& q) { return p.luminance < q.luminance; };
    std::nth_element(samples_.begin(), mid, samples_.end(), darker);
    const double alpha = t.color.a / 255.0;
    auto over = [&](int fg, int bg) {
      return static_cast<int>(std::lround(fg * alpha + bg * (1 - alpha)));
    };
    const int tr = over(t.color.r, mid->r), tg = over(t.color.g, mid->g),
              tb = over(t.color.b, mid->b);
    const double lt = luminance(tr, tg, tb);
    // Nine in ten of the pixels behind must reach the ratio.
    for (Sample& p : samples_) p.luminance = contrast(lt, p.luminance);
    // With 200 samples this is index 20: the 20 lowest ratios are disregarded and the next one
    // must reach the limit, so a few stray pixels do not fail a text.
    auto low = samples_.begin() + static_cast<std::ptrdiff_t>(samples_.size() / 10);
    std::nth_element(samples_.begin(), low, samples_.end(), darker);
    const double need = t.design_px >= kLargeText ? kLargeContrast : kContrast;
    if (low->luminance < need)
      add(FindingKind::kLowContrast, t.item,
          fmt("%.2f : 1 < %.1f", low->luminance, need) + " (text " + hex(tr, tg, tb) + " on " +
              hex(low->r, low->g, low->b) + ")");
  }

  struct Sample {
    int r, g, b;
    double luminance;
  };

  const SceneRenderer& r_;
  const engine::Texture& px_;
  const std::string& scene_;
  const std::vector<DrawnItem>& items_;
  float scale_;
  Box screen_;
  std::vector<ItemState> state_;
  std::unordered_map<const engine::GameObject*, std::size_t> index_;
  // This and covers_ are emptied for a new text but kept as members, so their storage is reused.
  std::vector<Sample> samples_;
  std::vector<Box> covers_;
  std::vector<bool> reported_unplaced_;
  std::vector<Finding> out_;
};

}  // namespace

const char* finding_name(FindingKind kind) {
  switch (kind) {
    case FindingKind::kSmallText:
      return "small text";
    case FindingKind::kTextDoesNotFit:
      return "text does not fit";
    case FindingKind::kTextsOverlap:
      return "texts overlap";
    case FindingKind::kOffScreen:
      return "off screen";
    case FindingKind::kOutsidePanel:
      return "outside its panel";
    case FindingKind::kLowContrast:
      return "low contrast";
    case FindingKind::kButtonCovered:
      return "button covered";
    case FindingKind::kNotLaidOut:
      return "not laid out";
  }
  // Reached only by a value outside the enumeration.
  return "?";
}

std::string to_string(const Finding& f) {
  std::string s = f.scene + ": " + f.path + ": " + finding_name(f.kind) + ": " + f.figures;
  if (!f.other.empty()) s += " (with " + f.other + ")";
  return s;
}

std::vector<Finding> check_frame(const SceneRenderer& renderer, const engine::Texture& pixels,
                                 const std::string& scene) {
  // The contrast check indexes the picture at four bytes a pixel without further tests, so a
  // buffer too short for its stated size is turned away with no findings. 1280 x 720 needs
  // 3,686,400 bytes.
  if (pixels.width <= 0 || pixels.height <= 0 ||
      pixels.pixels.size() < static_cast<std::size_t>(pixels.width) * pixels.height * 4)
    return {};
  return Checker(renderer, pixels, scene).run();
}

}  // namespace window
