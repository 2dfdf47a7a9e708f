'use strict';

// Bot play: arranging a hand into melds, choosing where to draw from, which
// card to discard and when to declare. The search is exact enough for a
// bot; the table judges every bot hand with the same rules as a player's.

const { rankOf, suitOf, isJoker, isPrinted, cardPoints } = require('./cards');
const { judgeGroup, judgeHand } = require('./melds');

const kMaxRun = 8;

// Candidate melds that hold `x` (a non-joker), built from the remaining
// non-jokers `rest` (x excluded) and the remaining jokers.
function meldsWith(x, rest, jokers, opts) {
  const out = [];
  const suit = suitOf(x);
  const rank = rankOf(x);
  const jokerCount = jokers.length;
  // Ranks on a line 1..14 where 14 is the ace again.
  const bySuitRank = new Map();
  const put = (r, name, fromJokers) => {
    if (!bySuitRank.has(r)) bySuitRank.set(r, { name, fromJokers });
  };
  for (const n of rest) {
    if (suitOf(n) !== suit) continue;
    const r = rankOf(n);
    put(r, n, false);
    if (r === 1) put(14, n, false);
  }
  // Cards of the wild rank may stand in their own place of a pure run.
  const wildInSuit = jokers.filter((j) => !isPrinted(j) && suitOf(j) === suit);
  const positions = rank === 1 ? [1, 14] : [rank];
  for (const pos of positions) {
    for (let a = Math.max(1, pos - kMaxRun + 1); a <= pos; a++) {
      for (let b = Math.max(pos, a + 2); b <= Math.min(14, a + kMaxRun - 1); b++) {
        const naturals = [];
        const wild = [];
        let missing = 0;
        let ok = true;
        for (let r = a; r <= b; r++) {
          if (r === pos) continue;
          const hit = bySuitRank.get(r);
          if (hit) {
            naturals.push(hit.name);
            continue;
          }
          const w = wildInSuit.find((j) => rankOf(j) === (r === 14 ? 1 : r) && !wild.includes(j));
          if (w) wild.push(w);
          else missing++;
          if (missing > jokerCount) { ok = false; break; }
        }
        if (!ok) continue;
        if (missing === 0) {
          out.push({ naturals: [x, ...naturals], jokers: wild, kind: 'pure' });
        }
        // The same window with ordinary jokers filling every gap.
        const gaps = missing + wild.length;
        if (gaps > 0 && gaps <= jokerCount) {
          out.push({ naturals: [x, ...naturals], jokerCount: gaps, kind: 'impure' });
        }
      }
    }
  }
  // A lone card with two jokers is a run as well.
  if (jokerCount >= 2) out.push({ naturals: [x], jokerCount: 2, kind: 'impure' });
  // Sets: other suits of the same rank, at most one joker.
  const others = [];
  for (const n of rest) {
    if (rankOf(n) === rank && suitOf(n) !== suit && !others.some((o) => suitOf(o) === suitOf(n))) {
      others.push(n);
    }
  }
  for (let m = 1; m < 1 << others.length; m++) {
    const pick = others.filter((_, i) => m & (1 << i));
    if (pick.length >= 2) out.push({ naturals: [x, ...pick], jokerCount: 0, kind: 'set' });
    if (jokerCount >= 1 && pick.length + 1 <= 4) {
      out.push({ naturals: [x, ...pick], jokerCount: 1, kind: 'set', jokerSet: true });
    }
  }
  return out;
}

function removeOnce(list, items) {
  const left = [...list];
  for (const it of items) {
    const i = left.indexOf(it);
    if (i < 0) return null;
    left.splice(i, 1);
  }
  return left;
}

// Takes `count` jokers for a run or set, printed ones first (they are good
// for nothing else).
function takeJokers(jokers, count) {
  const order = [...jokers].sort((a, b) => Number(isPrinted(b)) - Number(isPrinted(a)));
  return order.slice(0, count);
}

// Best arrangement of `names`: melds and leftover cards, at the least cost
// of the leftovers. mode.cost(name, hand) gives a leftover's cost;
// mode.requireLife asks for a pure run and a second run (Infinity without).
function arrange(names, opts, mode) {
  const jokersAll = names.filter((n) => isJoker(n, opts.wildRank));
  const naturalsAll = names.filter((n) => !isJoker(n, opts.wildRank)).sort();
  const memo = new Map();

  const solve = (naturals, jokers, pure, impure, plainSet) => {
    const key = `${naturals.join(',')}|${[...jokers].sort().join(',')}|${pure}${impure}${plainSet}`;
    if (memo.has(key)) return memo.get(key);
    let best;
    if (naturals.length === 0) {
      // Leftover jokers join a run with jokers, a set without one, or a
      // second pure run; else they stay unmatched.
      const placeable = jokers.length === 0 || impure || pure >= 2 ||
        (plainSet && jokers.length === 1);
      const lifeOk = pure >= 1 && pure + impure >= 2;
      let cost = placeable ? 0 : jokers.reduce((s, j) => s + mode.cost(j, names), 0);
      if (mode.requireLife && !lifeOk) cost = Infinity;
      best = { cost, melds: [], leftover: placeable ? [] : [...jokers], extraJokers: placeable ? [...jokers] : [] };
    } else {
      const [x, ...rest] = naturals;
      const skip = solve(rest, jokers, pure, impure, plainSet);
      best = { cost: skip.cost + mode.cost(x, names), melds: skip.melds,
               leftover: [x, ...skip.leftover], extraJokers: skip.extraJokers };
      for (const m of meldsWith(x, rest, jokers, opts)) {
        const left = removeOnce(rest, m.naturals.slice(1));
        if (!left) continue;
        const used = m.jokers || takeJokers(jokers, m.jokerCount);
        const jokersLeft = removeOnce(jokers, used);
        if (!jokersLeft) continue;
        const cards = [...m.naturals, ...used];
        const kind = judgeGroup(cards, opts).kind;
        if (kind === 'invalid') continue;
        const sub = solve(left, jokersLeft,
                          Math.min(2, pure + (kind === 'pure' ? 1 : 0)),
                          impure || kind === 'impure',
                          plainSet || (kind === 'set' && used.length === 0));
        if (sub.cost < best.cost) {
          best = { cost: sub.cost, melds: [cards, ...sub.melds], leftover: sub.leftover,
                   extraJokers: sub.extraJokers };
        }
      }
    }
    memo.set(key, best);
    return best;
  };

  const result = solve(naturalsAll, jokersAll, 0, false, false);
  return { cost: result.cost, groups: placeJokers(result.melds, result.extraJokers, opts),
           leftover: result.leftover };
}

// Puts leftover jokers into the melds without breaking them.
function placeJokers(melds, jokers, opts) {
  const groups = melds.map((g) => [...g]);
  for (const j of jokers) {
    const kinds = groups.map((g) => judgeGroup(g, opts).kind);
    const pureCount = kinds.filter((k) => k === 'pure').length;
    let target = kinds.indexOf('impure');
    if (target < 0) target = groups.findIndex((g, i) => kinds[i] === 'set' &&
                                              judgeGroup([...g, j], opts).kind === 'set');
    if (target < 0 && pureCount >= 2) target = kinds.indexOf('pure');
    if (target < 0) groups.push([j]);
    else groups[target].push(j);
  }
  return groups;
}

// A leftover card costs its points, less when a neighbour in the hand could
// still make it a meld.
function botCost(name, hand, opts) {
  const p = cardPoints(name, opts.wildRank) + 1;
  const s = suitOf(name);
  const r = rankOf(name);
  const near = hand.some((o) => o !== name && !isJoker(o, opts.wildRank) &&
    ((suitOf(o) === s && Math.abs(rankOf(o) - r) <= 2 && rankOf(o) !== r) ||
     (rankOf(o) === r && suitOf(o) !== s)));
  return near ? p / 2 : p;
}

// How bad a hand is for the bot (lower is better).
function handValue(names, opts) {
  const cost = (n, hand) => botCost(n, hand, opts);
  const withLife = arrange(names, opts, { cost, requireLife: true });
  if (withLife.cost !== Infinity) return withLife.cost;
  return arrange(names, opts, { cost, requireLife: false }).cost + 40;
}

// The grouping of a hand for a show: valid melds where the hand has its
// life, leftovers in one group. For a declare check, `declarable` tells
// whether every card is matched.
function bestGroups(names, opts) {
  const exact = arrange(names, opts, { cost: () => 1, requireLife: true });
  const scored = arrange(names, opts, { cost: (n) => cardPoints(n, opts.wildRank),
                                       requireLife: true });
  const pick = scored.cost !== Infinity ? scored : exact;
  if (pick.cost === Infinity) {
    const loose = arrange(names, opts, { cost: (n) => cardPoints(n, opts.wildRank),
                                         requireLife: false });
    return withLeftover(loose);
  }
  return withLeftover(pick);
}

function withLeftover(a) {
  const groups = a.groups.filter((g) => g.length > 0);
  if (a.leftover.length > 0) groups.push(a.leftover);
  return groups;
}

// The card to give away from 14: the one whose loss leaves the best hand;
// a joker only when nothing else is left. `keep` (the card just taken from
// the open pile) is kept when there is another choice.
function chooseDiscard(hand, opts, keep) {
  let best = null;
  const tried = new Set();
  for (const c of hand) {
    if (tried.has(c)) continue;
    tried.add(c);
    if (isJoker(c, opts.wildRank) || c === keep) continue;
    const rest = removeOnce(hand, [c]);
    const v = handValue(rest, opts) - cardPoints(c, opts.wildRank) / 100;
    if (!best || v < best.value) best = { card: c, value: v };
  }
  if (!best) best = { card: hand[hand.length - 1] };
  return best.card;
}

// A declare from 14 cards: the card to finish with and the 13 it leaves,
// when some card leaves a valid hand.
function findDeclare(hand, opts) {
  const tried = new Set();
  for (const c of hand) {
    if (tried.has(c) || isPrinted(c)) continue;
    tried.add(c);
    const rest = removeOnce(hand, [c]);
    const a = arrange(rest, opts, { cost: () => 1, requireLife: true });
    if (a.cost === 0) {
      const groups = withLeftover(a);
      if (judgeHand(groups, opts).valid) return { card: c, groups };
    }
  }
  return null;
}

// Whether the open pile's top card improves the hand enough to take it.
function wantsPileCard(hand, top, opts) {
  if (!top || isJoker(top, opts.wildRank)) return false;
  const now = handValue(hand, opts);
  const withTop = [...hand, top];
  const out = chooseDiscard(withTop, opts, top);
  const after = handValue(removeOnce(withTop, [out]), opts);
  return after < now - 1;
}

module.exports = { arrange, bestGroups, chooseDiscard, findDeclare, wantsPileCard, handValue };
