// The bounds that keep a command, the derivation step by step and the check within
// the time and memory a desktop program may take. What each costs where it bites, and
// the benchmark or run that measures it, is in doc/LEISTUNG.md ("The bounds").
#pragma once

#include <cstddef>

// The most nodes the terms of one command may hold at a time: about 0.25 GB of 32-byte
// node records, which leaves room for the texts written from them. Filling fresh
// memory is the dearest part of a command near the limit; the largest scaling family
// at n = 1000 holds half as many nodes (4 million). Armed by TKnotenGrenze
// (Knotengrenze.h).
inline constexpr std::ptrdiff_t KnotenGrenze = 8000000;

// The most steps one command may take (nodes made, nodes the simplifier visits,
// fingerprints and comparisons, each weighed by its cost in nodes made): five times
// what the largest of the scaling families at n = 1000 needs (about 15 million), and
// nine times the largest shapes of a thousand characters. A step is not a node: this
// bounds the work of a command whose terms stay small.
inline constexpr std::ptrdiff_t SchrittGrenze = 80000000;

// The most levels the reader nests a term: sin(sin(…)) a million deep is a text of
// 5 MB. Every later step walks such a term, most of them by recursion on the large
// stack, which holds several times this depth; without the bound the reader itself
// ran out of stack on a line of 9 million nested sines before the node limit fired.
inline constexpr std::ptrdiff_t LeseTiefe = 1000000;

// The derivation step by step builds about as many levels as this many nodes of the
// simplified derivative allow (its levels times the derivative's nodes), 2 at least and
// 100 at most. Every level costs about one simplified derivative, so the whole costs a
// small multiple of the command. Nodes, not steps: SchrittGrenze still bounds it.
inline constexpr std::size_t RechenwegStufenKnoten = std::size_t{1} << 21;

// The school form is for terms a learner reads; in the derivation, a larger result
// keeps the simplifier's form, which costs less for terms of many thousand nodes.
inline constexpr std::size_t SchulformGrenze = 4000;

// The most nodes the check judges, the term and the answer together: each node gives
// about one step of the programs evaluated at every point in three precisions, so
// that this bounds the check's time.
inline constexpr std::size_t PruefKnoten = 72000;

// The node limit under which the check reads its term and answer, and its hints read
// them: twice the nodes it judges at most, so that an answer of many megabytes is not
// read whole; the room to spare is for what the reader holds on the way. Beyond what
// it judges the verdict is "Nicht entscheidbar: Term zu groß".
inline constexpr std::ptrdiff_t PruefLeseKnoten = static_cast<std::ptrdiff_t>(2 * PruefKnoten);

// The precisions in bits the check's balls take (Ballwert.h): doubling from BallAnfang up
// to BallVerdopplung; beyond it only as far as a ball's radius says the digits it lacks
// are to be had, up to the bound BallGrenze, where two balls around 0 go at once. A
// value the balls have not decided then stays open.
inline constexpr long BallAnfang = 64;
inline constexpr long BallVerdopplung = 1024;
inline constexpr long BallGrenze = 16384;

// The most work the balls of one check may take, in program steps at 64 bits, a step at
// p bits counted (p/64)^1.5 times: a point whose next precision would go beyond what is
// left stays open, so that a long term that cancels completely ends in time.
inline constexpr double BallArbeit = 1e7;
