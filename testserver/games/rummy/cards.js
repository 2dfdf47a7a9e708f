'use strict';

// Card names as they travel on the wire: suit code + rank text, upper case
// ("RP7", "BL10", "RSQ", "BPA"), printed jokers "JKR1" and "JKR2".

const kSuits = ['RP', 'BL', 'RS', 'BP'];
const kRankTexts = ['A', '2', '3', '4', '5', '6', '7', '8', '9', '10', 'J', 'Q', 'K'];
const kPrinted = ['JKR1', 'JKR2'];

// Rank 1..13 of a name; 0 for printed jokers and anything unreadable.
// An "_" between the parts is ignored, as the client does.
function rankOf(name) {
  const bare = String(name).replace(/_/g, '').toUpperCase();
  const i = kRankTexts.indexOf(bare.slice(2));
  return i < 0 ? 0 : i + 1;
}

function suitOf(name) {
  return String(name).replace(/_/g, '').toUpperCase().slice(0, 2);
}

function isPrinted(name) {
  return kPrinted.includes(String(name).toUpperCase());
}

// A well-formed card name in upper case, or null.
function normalise(name) {
  if (typeof name !== 'string') return null;
  const up = name.replace(/_/g, '').toUpperCase();
  if (kPrinted.includes(up)) return up;
  return kSuits.includes(up.slice(0, 2)) && kRankTexts.includes(up.slice(2)) ? up : null;
}

// Points of an unmatched card: ace and 10 to K count 10, 2 to 9 their face
// value, jokers 0.
function cardPoints(name, wildRank) {
  if (isJoker(name, wildRank)) return 0;
  const r = rankOf(name);
  if (r === 1 || r >= 10) return 10;
  return r;
}

// A joker of the game: a printed joker, or any card of the wild rank
// (a printed joker as the wild card makes the wild rank 0: only the printed
// jokers are then jokers).
function isJoker(name, wildRank) {
  if (isPrinted(name)) return true;
  return wildRank > 0 && rankOf(name) === wildRank;
}

// Two decks and the two printed jokers: 106 cards, each with its own id so
// that a test can see every physical card exactly once.
function makeShoe() {
  const cards = [];
  for (let deck = 0; deck < 2; deck++) {
    for (const s of kSuits) {
      for (const r of kRankTexts) cards.push({ id: cards.length + 1, name: s + r });
    }
  }
  for (const j of kPrinted) cards.push({ id: cards.length + 1, name: j });
  return cards;
}

// A small seeded generator (mulberry32): the same seed deals the same game.
function makeRandom(seed) {
  let a = (Number(seed) >>> 0) || 0x9e3779b9;
  return () => {
    a = (a + 0x6d2b79f5) >>> 0;
    let t = a;
    t = Math.imul(t ^ (t >>> 15), t | 1);
    t ^= t + Math.imul(t ^ (t >>> 7), t | 61);
    return ((t ^ (t >>> 14)) >>> 0) / 4294967296;
  };
}

function shuffle(list, random) {
  for (let i = list.length - 1; i > 0; i--) {
    const j = Math.floor(random() * (i + 1));
    [list[i], list[j]] = [list[j], list[i]];
  }
  return list;
}

module.exports = {
  kSuits, kRankTexts, kPrinted, rankOf, suitOf, isPrinted, isJoker, normalise, cardPoints,
  makeShoe, makeRandom, shuffle,
};
