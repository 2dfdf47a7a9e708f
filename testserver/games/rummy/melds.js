'use strict';

// Judging groups and hands the way the client labels them, so that a hand the
// client finds valid is valid here too:
// - sequence: at least 3 cards; the non-jokers of one suit without a repeated
//   rank; pure when the cards' own ranks run without a gap in one suit (a card
//   of the wild rank in its own place keeps the run pure), otherwise impure
//   when the jokers fill the gaps between the non-jokers;
// - set: at least 3 cards of one rank in different suits, at most one joker;
// - a hand has its "life" with a pure sequence and a second sequence; it may
//   declare when it also has every card in a valid group.

const { rankOf, suitOf, isJoker, cardPoints } = require('./cards');

const kPointsCap = 80;

// The ace counts high in a run completed by jokers once the largest natural
// rank reaches this (Point Rummy 11, Pool and Deals 7); a pure run uses 7.
const kAceHigh = { point: 11, pool: 7, deal: 7 };

function aceAdjusted(ranks, threshold) {
  const sorted = [...ranks].sort((a, b) => a - b);
  if (sorted.length > 0 && sorted[0] === 1 && sorted[sorted.length - 1] >= threshold) {
    sorted[0] = 14;
    sorted.sort((a, b) => a - b);
  }
  return sorted;
}

function sequenceKind(names, wildRank, aceHigh) {
  if (names.length < 3) return null;
  const naturals = names.filter((n) => !isJoker(n, wildRank));
  if (naturals.length === 0) return null;
  if (new Set(naturals.map(suitOf)).size !== 1) return null;
  const naturalRanks = naturals.map(rankOf);
  if (new Set(naturalRanks).size !== naturalRanks.length) return null;

  const own = aceAdjusted(names.map(rankOf), 7);
  const runs = own.every((r, i) => i === 0 || r === own[i - 1] + 1);
  if (runs && new Set(names.map(suitOf)).size === 1) return 'pure';

  const jokers = names.length - naturals.length;
  if (jokers === 0) return null;
  const ranks = aceAdjusted(naturalRanks, aceHigh);
  let gaps = 0;
  for (let i = 1; i < ranks.length; i++) {
    gaps += ranks[i] - ranks[i - 1] - 1;
    if (gaps > jokers) return null;
  }
  return 'impure';
}

function isSet(names, wildRank) {
  const codes = names.map((n) => (isJoker(n, wildRank) ? 'JO' : suitOf(n)));
  if (new Set(codes).size !== codes.length) return false;
  if (names.length < 3) return false;
  const naturals = names.filter((n) => !isJoker(n, wildRank));
  return naturals.every((n) => rankOf(n) === rankOf(naturals[0]));
}

// kind: 'pure' | 'impure' (sequences) | 'set' | 'invalid'; code as the hand
// JSON writes it: "5" sequence, "6" set, "0" invalid.
function judgeGroup(names, { wildRank, variant }) {
  const seq = sequenceKind(names, wildRank, kAceHigh[variant] || 11);
  if (seq) return { kind: seq, code: '5' };
  if (isSet(names, wildRank)) return { kind: 'set', code: '6' };
  return { kind: 'invalid', code: '0' };
}

function groupPoints(names, wildRank) {
  return names.reduce((sum, n) => sum + cardPoints(n, wildRank), 0);
}

// A grouped hand: its groups judged, whether it may declare, and the points
// it scores as a loser (all cards without a life, the unmatched ones with
// one; capped at 80).
function judgeHand(groups, opts) {
  const judged = groups.map((cards) => ({ cards, ...judgeGroup(cards, opts) }));
  const pure = judged.filter((g) => g.kind === 'pure').length;
  const impure = judged.filter((g) => g.kind === 'impure').length;
  const life = pure >= 1 && pure + impure >= 2;
  const cardCount = groups.reduce((n, g) => n + g.length, 0);
  const counted = life ? judged.filter((g) => g.kind === 'invalid') : judged;
  const raw = counted.reduce((sum, g) => sum + groupPoints(g.cards, opts.wildRank), 0);
  const valid = life && cardCount === 13 && judged.every((g) => g.kind !== 'invalid');
  return { groups: judged, life, valid, points: Math.min(raw, kPointsCap) };
}

// The hand JSON of a move: a JSON text of [{card_group, cards}]; returns the
// groups as lists of upper-case names, or null when it is not that shape.
function parseHandJson(json) {
  if (typeof json !== 'string') return null;
  let value;
  try {
    value = JSON.parse(json);
  } catch {
    return null;
  }
  if (!Array.isArray(value)) return null;
  const groups = [];
  for (const g of value) {
    if (!g || typeof g !== 'object' || Array.isArray(g)) return null;
    if (!['5', '6', '0'].includes(g.card_group)) return null;
    if (!Array.isArray(g.cards) || g.cards.some((c) => typeof c !== 'string')) return null;
    groups.push(g.cards.map((c) => c.toUpperCase()));
  }
  return groups;
}

// Whether two lists hold the same card names, each as often.
function sameCards(a, b) {
  if (a.length !== b.length) return false;
  const x = [...a].sort();
  const y = [...b].sort();
  return x.every((n, i) => n === y[i]);
}

module.exports = { kPointsCap, judgeGroup, judgeHand, groupPoints, parseHandJson, sameCards };
