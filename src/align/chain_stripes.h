// The chain values of whole passes of word pairs, as fast as a core allows:
// the grids of up to two pairs filled at once (one in each half of an AVX2
// vector), each row striped over the lanes of a vector so that a row needs
// no shuffle across lanes, and only what the trace reads kept. The compact
// rows of align/chain_kernels.h, which hold every cell's chain value, stay
// for the browser and are the plain form these are checked against.
//
// A row of m columns is cut into `vectors` = ceil(m / lanes) vectors of a
// pair's `lanes` lanes: column j lies in vector j % vectors, lane
// j / vectors. For each cell the stored value is its chain value when it
// qualifies (its score reaches minimumMatch) and 0 when it does not; a
// non-qualifying cell holds less than minimumMatch in the chain grid, so
// every search of the trace, which looks only for values of at least
// minimumMatch, finds the same cells in both. Behind each row stand two
// vectors: each lane's largest value, and the largest of the lanes after it.
#pragma once
#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "stats/table.h"

namespace varlune {

// The most pairs one call fills.
constexpr int maxStripedPairs = 2;
// A pair's lanes per vector (one on the plain instruction set).
constexpr int stripeLanes = 8;
// The most vectors a row takes: the longest word a list stores over the lanes.
constexpr int maxStripeVectors = 32;

// Where a pair's cells lie in the stored rows. Pair p of a call takes lanes
// p * lanes to p * lanes + lanes - 1 of every stored vector.
struct StripeLayout {
  int lanes = stripeLanes;
  int vectors = 1;             // per row
  int vectorWidth = stripeLanes;  // entries per stored vector
  std::size_t rowStride = 0;   // entries per stored row
};

// One pair's letters, in table codes; letters without a place score 0.
struct StripedPair {
  std::span<const Letter> first;
  std::span<const Letter> second;
};

// The work space of one caller or thread, reused from call to call, and
// what the last call left in it.
struct StripedChains {
  StripeLayout layout;
  int pairCount = 0;
  int rows = 0;  // the rows filled: the longest first word of the call
  // The largest chain value of each pair's grid, where its trace begins.
  std::uint16_t largest[maxStripedPairs] = {};
  // The stored rows and the pairs' score rows; aligned inside.
  std::vector<std::uint16_t> rowStorage;
  std::vector<std::uint16_t> profileStorage;
  // Which score row each row of each pair reads, and the slots of letters.
  std::vector<const std::uint16_t*> rowProfiles;
  std::vector<std::uint8_t> letterSlots;
};

// How many pairs one call of fillStripedChains fills on this processor.
int stripedPairsPerCall();

// The vectors a row of `columns` columns takes where a pair has eight
// lanes: enough for them, and one of the counts the kernel is built for
// (every count up to 12, then 16, 24 and 32), the others' columns left as
// zeros past the word. Pairs whose rows take as many can share a call.
int stripeVectorsFor(int columns);

// Fills the stored rows of the pairs over the table's scores.
// REQUIRES: 1 <= pairs.size() <= stripedPairsPerCall(); every word of 1 to
// maxWordLetters letters.
void fillStripedChains(const CorrespondenceTable& table, int minimumMatch,
                       std::span<const StripedPair> pairs, StripedChains& chains);

// The first stored row; row r starts r * layout.rowStride entries on.
const std::uint16_t* stripedRows(const StripedChains& chains);
// The score rows of pair `pair`, one per row, each in the striped order of
// a pair's lanes (column l * vectors + v at place v * lanes + l): a cell's
// score, with stripedQualifyingBit set where it qualifies under a minimum
// match above 0.
const std::uint16_t* const* stripedScoreRows(const StripedChains& chains, int pair);
constexpr std::uint16_t stripedQualifyingBit = 0x8000;

// The stored value of a cell of pair `pair` (rows and columns from 0): its
// chain value where it qualifies, 0 elsewhere. For tests.
std::uint16_t stripedValueAt(const StripedChains& chains, int pair, int row, int column);

}  // namespace varlune
