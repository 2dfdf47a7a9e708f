// The pictures the client paints from card names: what a name reads as, which names it paints,
// and that every card of the deck comes out as a face in its own colour.

#include <gtest/gtest.h>

#include "pixels.h"
#include "rummy_hand/hand_scene.h"
#include "window/card_art.h"

namespace {

TEST(CardArt, CardNamesReadAsSuitRankAndColour) {
  struct Case {
    const char* name;
    bool card;
    window::Suit suit;
    const char* rank;
    bool red;
  };
  const Case cases[] = {
      {"rp7", true, window::Suit::kHearts, "7", true},
      {"bl_10", true, window::Suit::kSpades, "10", false},
      {"RSA", true, window::Suit::kDiamonds, "A", true},
      {"bpk", true, window::Suit::kClubs, "K", false},
      {"rpq", true, window::Suit::kHearts, "Q", true},
      {"rp1", false, {}, "", false},
      {"rp11", false, {}, "", false},
      {"xx5", false, {}, "", false},
      {"rp", false, {}, "", false},
      {"", false, {}, "", false},
      {"backcard", false, {}, "", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const auto face = window::parse_card_name(c.name);
    ASSERT_EQ(face.has_value(), c.card);
    if (!face) continue;
    EXPECT_FALSE(face->printed_joker);
    EXPECT_EQ(face->suit, c.suit);
    EXPECT_EQ(face->rank_text, c.rank);
    EXPECT_EQ(face->red, c.red);
  }
  const auto red_joker = window::parse_card_name("jkr1");
  const auto black_joker = window::parse_card_name("JKR2");
  ASSERT_TRUE(red_joker && black_joker);
  EXPECT_TRUE(red_joker->printed_joker && red_joker->red);
  EXPECT_TRUE(black_joker->printed_joker && !black_joker->red);
}

TEST(CardArt, EveryCardOfTheDeckIsPaintedInItsColourAndUnknownNamesAreNot) {
  window::Fonts fonts;
  for (const std::string& name : rummy_hand::full_card_set()) {
    SCOPED_TRACE(name);
    window::SurfacePtr s = window::paint_art(name, 108, 152, fonts);
    ASSERT_TRUE(s);
    ASSERT_EQ(s->format->format, SDL_PIXELFORMAT_RGBA32);
    int red = 0, black = 0;
    const auto* px = static_cast<const Uint8*>(s->pixels);
    for (int y = 0; y < s->h; ++y) {
      for (int x = 0; x < s->w; ++x) {
        const Uint8* p = px + y * s->pitch + x * 4;
        const window_testing::Rgb c{p[0], p[1], p[2]};
        red += window_testing::near(c, window::kRedSuit, 30) ? 1 : 0;
        black += window_testing::near(c, window::kBlackSuit, 30) ? 1 : 0;
      }
    }
    const bool is_red = name[0] == 'r' || name == "jkr1";
    EXPECT_GT(is_red ? red : black, 200);
    EXPECT_EQ(is_red ? black : red, 0);
  }
  for (const char* name : {"backcard", "joker_badge", "new_group", "panel_green", "panel_red",
                           "app_logo", "circle", "mask", "sound", "turn_ring", "card_glow",
                           "deck_stack"})
    EXPECT_TRUE(window::paint_art(name, 108, 152, fonts)) << name;
  for (const char* name : {"logo", "rp0", ""}) EXPECT_FALSE(window::paint_art(name, 108, 152, fonts)) << name;
  EXPECT_FALSE(window::paint_art("rp5", 0, 152, fonts));
  EXPECT_FALSE(window::paint_art("rp5", 100000, 152, fonts));
}

// A joker of the hand carries its badge on the card's lower left (a 0.35-unit square centred
// 0.3 left of and 0.35 under the middle of a card 1 x 1.41): the printed joker's word and star
// stay out of that corner, so the badge cuts nothing, and the word is all there above it.
TEST(CardArt, ThePrintedJokersWordLiesClearOfTheBadgeCorner) {
  window::Fonts fonts;
  for (const int height : {152, 101, 220}) {
    const int width = static_cast<int>(height / 1.41f);
    SCOPED_TRACE(height);
    for (const char* name : {"jkr1", "jkr2"}) {
      SCOPED_TRACE(name);
      window::SurfacePtr s = window::paint_art(name, width, height, fonts);
      ASSERT_TRUE(s);
      const SDL_Color ink = name[3] == '1' ? window::kRedSuit : window::kBlackSuit;
      auto ink_in = [&](float x0, float y0, float x1, float y1) {
        int n = 0;
        const auto* px = static_cast<const Uint8*>(s->pixels);
        for (int y = static_cast<int>(y0 * s->h); y < static_cast<int>(y1 * s->h); ++y)
          for (int x = static_cast<int>(x0 * s->w); x < static_cast<int>(x1 * s->w); ++x) {
            const Uint8* p = px + y * s->pitch + x * 4;
            n += window_testing::near({p[0], p[1], p[2]}, ink, 90) ? 1 : 0;
          }
        return n;
      };
      const float badge_top = 0.5f + (0.35f - 0.175f) / 1.41f;
      EXPECT_EQ(ink_in(0.025f, badge_top, 0.375f, badge_top + 0.35f / 1.41f), 0)
          << "ink under the badge";
      // Five letters down the left column above the corner, each in its own band.
      for (int letter = 0; letter < 5; ++letter) {
        const float top = 0.08f + 0.104f * static_cast<float>(letter);
        EXPECT_GT(ink_in(0.02f, top, 0.34f, top + 0.104f), 0) << "letter " << letter;
      }
    }
  }
}

}  // namespace
