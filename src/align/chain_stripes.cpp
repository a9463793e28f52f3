// Compiled once per instruction set through Highway's foreach_target, as
// align/chain_kernels.cpp is: the part between the guards is included again
// for each of them.
#include <algorithm>
#include <array>
#include <cstring>
#include <utility>

#include "align/alignment.h"
#include "align/chain_stripes.h"

#ifndef HWY_DISABLED_TARGETS
#define HWY_DISABLED_TARGETS (HWY_AVX3 | HWY_AVX3_DL)
#endif

// What every instruction set shares, compiled once.
#ifndef VARLUNE_ALIGN_CHAIN_STRIPES_SHARED
#define VARLUNE_ALIGN_CHAIN_STRIPES_SHARED
namespace varlune::stripes {

// A score row entry: the score where every cell qualifies (minimumMatch 0);
// otherwise the score with the top bit set where it qualifies and 0 where
// it does not, so that one add and one saturating subtract give a cell's
// value: its score plus its best successor, or 0.
constexpr std::uint16_t qualifyingBit = stripedQualifyingBit;

inline std::uint16_t rowEntry(std::uint8_t score, int minimumMatch) {
  if (minimumMatch == 0) return score;
  return score >= minimumMatch ? static_cast<std::uint16_t>(score | qualifyingBit) : 0;
}

// Entries of a score row are read sixteen at a time.
constexpr std::size_t profileMultiple = 16;
constexpr std::size_t alignment = 32 / sizeof(std::uint16_t);

template <typename Entry>
Entry* aligned(Entry* data) {
  const auto address = reinterpret_cast<std::uintptr_t>(data);
  const std::uintptr_t bytes = alignment * sizeof(std::uint16_t);
  return data + ((bytes - address % bytes) % bytes) / sizeof(std::uint16_t);
}

inline void ensureEntries(std::vector<std::uint16_t>& storage, std::size_t entries) {
  if (storage.size() < entries + alignment) storage.resize(entries + alignment);
}

// The second word's distinct letters, each a slot of a small table: its
// letters by table index, where every letter without a place shares one
// index past the table's letters (which scores 0 like them), and one more
// slot, after the letters', for the places past the word, which score 0.
constexpr int lookupSlots = 32;
constexpr std::uint8_t noSlot = 0xFF;

struct ColumnSlots {
  std::uint8_t ofColumn[maxWordLetters];
  Letter letters[lookupSlots];
  // Where each slot's score stands in a row of scores, and the slot of the
  // letters without a place (whose score is 0), or -1.
  Letter readColumns[lookupSlots];
  int unplacedSlot = -1;
  int count = 0;  // the slot of the places past the word
  bool fit = true;
};

// Once the slots' letters are known.
inline void findReadColumns(const CorrespondenceTable& table, ColumnSlots& slots) {
  slots.unplacedSlot = -1;
  for (int s = 0; s < slots.count; ++s) {
    const bool placed = slots.letters[s] < table.letterCount;
    slots.readColumns[s] = placed ? slots.letters[s] : Letter{0};
    if (!placed) slots.unplacedSlot = s;
  }
}

inline std::size_t tableIndex(const CorrespondenceTable& table, Letter letter) {
  const auto letters = static_cast<std::size_t>(table.letterCount);
  return letter < letters ? letter : letters;
}

inline void findColumnSlots(const CorrespondenceTable& table, std::span<const Letter> second,
                            std::uint8_t* slotOfLetter, ColumnSlots& slots) {
  slots.count = 0;
  slots.fit = true;
  for (Letter letter : second) slotOfLetter[tableIndex(table, letter)] = noSlot;
  for (std::size_t j = 0; j < second.size(); ++j) {
    const std::size_t index = tableIndex(table, second[j]);
    std::uint8_t slot = slotOfLetter[index];
    if (slot == noSlot) {
      if (slots.count == lookupSlots - 1) {
        slots.fit = false;
        return;
      }
      slot = static_cast<std::uint8_t>(slots.count);
      slotOfLetter[index] = slot;
      slots.letters[slots.count++] = static_cast<Letter>(index);
    }
    slots.ofColumn[j] = slot;
  }
}

// Most words hold only letters of the first 128 codes (plain ASCII): their
// distinct letters are then a bitmap, found without a table to clear, and
// each letter's slot (its rank among them) goes into a small table of its
// own. False when some letter lies past those codes or has no place.
struct SmallLetterSet {
  std::uint8_t slotOf[128];
  Letter letters[128];
  int count = 0;
};

inline bool smallLetterSet(const CorrespondenceTable& table, std::span<const Letter> word,
                           SmallLetterSet& set) {
  if (table.letterCount < 128) return false;
  // Four of each, so that no letter waits for the one before it.
  std::uint64_t low[4] = {};
  std::uint64_t high[4] = {};
  unsigned any[4] = {};
  auto note = [&](int k, Letter letter) {
    const std::uint64_t bit = std::uint64_t{1} << (letter & 63);
    const std::uint64_t inHigh = std::uint64_t{0} - ((letter >> 6) & 1u);
    high[k] |= bit & inHigh;
    low[k] |= bit & ~inHigh;
    any[k] |= letter;
  };
  const std::size_t length = word.size();
  std::size_t i = 0;
  for (; i + 4 <= length; i += 4) {
    note(0, word[i]);
    note(1, word[i + 1]);
    note(2, word[i + 2]);
    note(3, word[i + 3]);
  }
  for (; i < length; ++i) note(0, word[i]);
  if (((any[0] | any[1] | any[2] | any[3]) >> 7) != 0) return false;
  set.count = 0;
  const std::uint64_t halves[2] = {low[0] | low[1] | low[2] | low[3],
                                   high[0] | high[1] | high[2] | high[3]};
  for (int half = 0; half < 2; ++half) {
    for (std::uint64_t bits = halves[half]; bits != 0; bits &= bits - 1) {
      const int code = half * 64 + __builtin_ctzll(bits);
      set.slotOf[code] = static_cast<std::uint8_t>(set.count);
      set.letters[set.count++] = static_cast<Letter>(code);
    }
  }
  return true;
}

// The vector counts the kernel is built for, unrolled whole.
constexpr int builtVectorCounts[] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 16, 24, 32};

inline int builtVectorCount(int vectors) {
  for (int count : builtVectorCounts)
    if (count >= vectors) return count;
  return maxStripeVectors;
}

// The column at striped place k of a row: lane k % lanes, vector k / lanes.
inline int columnAtPlace(int place, int lanes, int vectors) {
  return (place % lanes) * vectors + place / lanes;
}

// What one pair of a call needs while its score rows are built.
struct PairRows {
  std::span<const Letter> first;
  std::span<const Letter> second;
  std::uint16_t* profiles = nullptr;  // profile 0 is all zeros
  std::size_t profileStride = 0;
  const std::uint16_t** rowProfiles = nullptr;
};

}  // namespace varlune::stripes
#endif  // VARLUNE_ALIGN_CHAIN_STRIPES_SHARED

#include "stats/simd_dispatch.h"

#undef HWY_TARGET_INCLUDE
#define HWY_TARGET_INCLUDE "align/chain_stripes.cpp"
#include <hwy/foreach_target.h>  // IWYU pragma: keep
#include <hwy/highway.h>

HWY_BEFORE_NAMESPACE();
namespace varlune {
namespace HWY_NAMESPACE {
namespace hn = hwy::HWY_NAMESPACE;
using namespace stripes;

#if HWY_TARGET == HWY_SCALAR
constexpr int lanesPerPair = 1;
constexpr int pairsPerVector = 1;
#else
constexpr int lanesPerPair = stripeLanes;
#if HWY_TARGET <= HWY_AVX2
using StripeTag = hn::Full256<std::uint16_t>;
constexpr int pairsPerVector = 2;
#else
using StripeTag = hn::Full128<std::uint16_t>;
constexpr int pairsPerVector = 1;
#endif
#endif

int StripedPairsPerCall() { return pairsPerVector; }

// A score row in striped order for the letter `row` of the first word,
// entry by entry; for any number of distinct letters in the second word.
void GatherProfile(const CorrespondenceTable& table, int minimumMatch, Letter row,
                   std::span<const Letter> second, int vectors, std::uint16_t* profile,
                   std::size_t width) {
  const int columns = static_cast<int>(second.size());
  for (std::size_t place = 0; place < width; ++place) {
    const int column = columnAtPlace(static_cast<int>(place), lanesPerPair, vectors);
    profile[place] = column < columns
                         ? rowEntry(matchScore(table, row, second[static_cast<std::size_t>(column)]),
                                    minimumMatch)
                         : 0;
  }
}

#if HWY_TARGET != HWY_SCALAR
// The same by byte shuffles when the second word's letters fit the slots:
// the entries of the letter's slots split into low and high bytes, each
// looked up sixteen places at a time and zipped back into entries.
void LookUpProfile(const CorrespondenceTable& table, int minimumMatch, Letter row,
                   const ColumnSlots& slots, const std::uint8_t* placeSlots,
                   std::uint16_t* profile, std::size_t width) {
  // The slots' scores, read straight from the letter's row of scores (the
  // letter has a place); the slot of the letters without one reads 0.
  alignas(16) std::uint8_t scores[lookupSlots] = {};
  const std::uint8_t* scoresOfRow =
      table.matchScores.data() + static_cast<std::size_t>(row) * static_cast<std::size_t>(table.letterCount);
  for (int s = 0; s < slots.count; ++s) scores[s] = scoresOfRow[slots.readColumns[s]];
  if (slots.unplacedSlot >= 0) scores[slots.unplacedSlot] = 0;
  // Scores lie below 128, so their signed comparison serves.
  const hn::Full128<std::uint8_t> bytes;
  const hn::Full128<std::int8_t> signedBytes;
  const hn::Full128<std::uint16_t> entries;
  auto lowOf = [&](hn::Vec<hn::Full128<std::uint8_t>> score) {
    if (minimumMatch == 0) return score;
    const auto qualifies = hn::Gt(hn::BitCast(signedBytes, score),
                                  hn::Set(signedBytes, static_cast<std::int8_t>(minimumMatch - 1)));
    return hn::IfThenElseZero(hn::RebindMask(bytes, qualifies), score);
  };
  auto highOf = [&](hn::Vec<hn::Full128<std::uint8_t>> score) {
    if (minimumMatch == 0) return hn::Zero(bytes);
    const auto qualifies = hn::Gt(hn::BitCast(signedBytes, score),
                                  hn::Set(signedBytes, static_cast<std::int8_t>(minimumMatch - 1)));
    return hn::IfThenElseZero(hn::RebindMask(bytes, qualifies),
                              hn::Set(bytes, static_cast<std::uint8_t>(qualifyingBit >> 8)));
  };
  const auto scoresA = hn::Load(bytes, scores);
  const auto scoresB = hn::Load(bytes, scores + 16);
  const auto lowA = lowOf(scoresA);
  const auto lowB = lowOf(scoresB);
  const auto highA = highOf(scoresA);
  const auto highB = highOf(scoresB);
  // Most words have fewer than sixteen distinct letters: one table serves.
  if (slots.count < 16) {
    for (std::size_t place = 0; place < width; place += 16) {
      const auto slot = hn::LoadU(bytes, placeSlots + place);
      const auto l = hn::TableLookupBytes(lowA, slot);
      const auto h = hn::TableLookupBytes(highA, slot);
      hn::Store(hn::ZipLower(entries, l, h), entries, profile + place);
      hn::Store(hn::ZipUpper(entries, l, h), entries, profile + place + 8);
    }
    return;
  }
  const auto within = hn::Set(bytes, 15);
  const auto half = hn::Set(signedBytes, 16);
  for (std::size_t place = 0; place < width; place += 16) {
    const auto slot = hn::LoadU(bytes, placeSlots + place);
    const auto inFirst = hn::RebindMask(bytes, hn::Lt(hn::BitCast(signedBytes, slot), half));
    const auto index = hn::And(slot, within);
    const auto l = hn::IfThenElse(inFirst, hn::TableLookupBytes(lowA, index),
                                  hn::TableLookupBytes(lowB, index));
    const auto h = hn::IfThenElse(inFirst, hn::TableLookupBytes(highA, index),
                                  hn::TableLookupBytes(highB, index));
    hn::Store(hn::ZipLower(entries, l, h), entries, profile + place);
    hn::Store(hn::ZipUpper(entries, l, h), entries, profile + place + 8);
  }
}
#endif

// The slots of the second word in striped order: column l * vectors + v
// stands at place v * lanes + l; the places past the word take slot `past`.
template <typename SlotOf>
void placeColumnSlots(SlotOf slotOfColumn, int columns, int vectors, std::uint8_t past,
                      std::size_t places, std::uint8_t* placeSlots) {
  for (int lane = 0; lane < lanesPerPair; ++lane) {
    const int first = lane * vectors;
    const int end = std::min(first + vectors, columns);
    std::uint8_t* place = placeSlots + lane;
    int column = first;
    for (; column < end; ++column, place += lanesPerPair) *place = slotOfColumn(column);
    for (; column < first + vectors; ++column, place += lanesPerPair) *place = past;
  }
  std::fill(placeSlots + static_cast<std::size_t>(vectors) * lanesPerPair, placeSlots + places,
            past);
}

// The score row of one letter of the first word, by shuffles of the slots'
// scores where the second word's letters fit the slots, else entry by entry.
struct ColumnLookup {
  bool bySlots = false;
  ColumnSlots slots;
  alignas(16) std::uint8_t placeSlots[maxStripeVectors * stripeLanes + profileMultiple];
};

void BuildProfile(const CorrespondenceTable& table, int minimumMatch, Letter letter,
                  const ColumnLookup& lookup, const PairRows& pair, int vectors,
                  std::uint16_t* profile) {
#if HWY_TARGET != HWY_SCALAR
  if (lookup.bySlots) {
    LookUpProfile(table, minimumMatch, letter, lookup.slots, lookup.placeSlots, profile,
                  pair.profileStride);
    return;
  }
#else
  (void)lookup;
#endif
  GatherProfile(table, minimumMatch, letter, pair.second, vectors, profile, pair.profileStride);
}

// The second word's slots: from its small letter set, or by marking its
// letters in the table-wide slots.
void FindColumnLookup(const CorrespondenceTable& table, std::span<const Letter> second,
                      int vectors, std::size_t places, std::uint8_t* slotOfLetter,
                      ColumnLookup& lookup) {
#if HWY_TARGET == HWY_SCALAR
  (void)table;
  (void)second;
  (void)vectors;
  (void)places;
  (void)slotOfLetter;
  lookup.bySlots = false;
#else
  SmallLetterSet set;
  ColumnSlots& slots = lookup.slots;
  const int columns = static_cast<int>(second.size());
  lookup.bySlots = true;
  if (smallLetterSet(table, second, set) && set.count < lookupSlots) {
    slots.count = set.count;
    std::copy(set.letters, set.letters + set.count, slots.letters);
    findReadColumns(table, slots);
    placeColumnSlots([&](int column) { return set.slotOf[second[static_cast<std::size_t>(column)]]; },
                     columns, vectors, static_cast<std::uint8_t>(slots.count), places,
                     lookup.placeSlots);
    return;
  }
  findColumnSlots(table, second, slotOfLetter, slots);
  lookup.bySlots = slots.fit;
  if (slots.fit) findReadColumns(table, slots);
  if (slots.fit)
    placeColumnSlots([&](int column) { return slots.ofColumn[column]; }, columns, vectors,
                     static_cast<std::uint8_t>(slots.count), places, lookup.placeSlots);
#endif
}

// The score rows of one pair: one per distinct letter of the first word
// with a place in the table, and the row of zeros for the others and for
// the rows past the word (up to `rows`).
void BuildPairRows(const CorrespondenceTable& table, int minimumMatch, int vectors, int rows,
                   std::uint8_t* slotOfLetter, std::uint8_t* profileOfLetter, PairRows& pair) {
  std::fill(pair.profiles, pair.profiles + pair.profileStride, std::uint16_t{0});
  ColumnLookup lookup;
  FindColumnLookup(table, pair.second, vectors, pair.profileStride, slotOfLetter, lookup);
  const int firstLength = static_cast<int>(pair.first.size());
  SmallLetterSet set;
  if (smallLetterSet(table, pair.first, set)) {
    for (int s = 0; s < set.count; ++s)
      BuildProfile(table, minimumMatch, set.letters[s], lookup, pair, vectors,
                   pair.profiles + pair.profileStride * static_cast<std::size_t>(s + 1));
    for (int i = 0; i < firstLength; ++i)
      pair.rowProfiles[i] =
          pair.profiles + pair.profileStride * (set.slotOf[pair.first[static_cast<std::size_t>(i)]] + 1u);
  } else {
    for (Letter letter : pair.first) profileOfLetter[tableIndex(table, letter)] = 0;
    const std::size_t sink = static_cast<std::size_t>(table.letterCount);
    int profileCount = 1;
    for (int i = 0; i < firstLength; ++i) {
      const std::size_t index = tableIndex(table, pair.first[static_cast<std::size_t>(i)]);
      if (index == sink) {
        pair.rowProfiles[i] = pair.profiles;
        continue;
      }
      if (profileOfLetter[index] == 0) {
        profileOfLetter[index] = static_cast<std::uint8_t>(profileCount);
        BuildProfile(table, minimumMatch, static_cast<Letter>(index), lookup, pair, vectors,
                     pair.profiles + pair.profileStride * static_cast<std::size_t>(profileCount++));
      }
      pair.rowProfiles[i] = pair.profiles + pair.profileStride * profileOfLetter[index];
    }
  }
  for (int i = firstLength; i < rows; ++i) pair.rowProfiles[i] = pair.profiles;
}

#if HWY_TARGET == HWY_SCALAR
// One lane: the row is plain, and its running maximum from the right is
// the whole of what the striped form spreads over lanes.
void FillRows(int /*vectors*/, bool everyCell, const std::uint16_t* const* first,
              const std::uint16_t* const* /*second*/, int rows, int columns,
              std::uint16_t* stored, std::uint16_t* largest) {
  std::uint16_t maxima[maxWordLetters + 1] = {};
  std::uint16_t next[maxWordLetters + 1];
  const std::size_t stride = static_cast<std::size_t>(columns) + 2;
  for (int r = rows - 1; r >= 0; --r) {
    const std::uint16_t* profile = first[r];
    std::uint16_t* out = stored + static_cast<std::size_t>(r) * stride;
    std::uint16_t run = 0;
    for (int j = columns - 1; j >= 0; --j) {
      const int sum = profile[j] + maxima[j + 1];
      const auto value = static_cast<std::uint16_t>(
          everyCell ? sum : std::max(sum - static_cast<int>(qualifyingBit), 0));
      out[j] = value;
      run = std::max(run, value);
      next[j] = std::max(run, maxima[j]);
    }
    out[columns] = run;
    out[columns + 1] = 0;
    std::copy(next, next + columns, maxima);
  }
  largest[0] = maxima[0];
}
#else
using StripeVector = hn::Vec<StripeTag>;

HWY_INLINE StripeVector LoadRows(const std::uint16_t* first, const std::uint16_t* second) {
#if HWY_TARGET <= HWY_AVX2
  const hn::Full128<std::uint16_t> half;
  return hn::Combine(StripeTag(), hn::Load(half, second), hn::Load(half, first));
#else
  (void)second;
  return hn::Load(StripeTag(), first);
#endif
}

// Chain values are below 2^15, so the signed maximum, which every
// instruction set has, serves.
HWY_INLINE StripeVector MaxOf(StripeVector a, StripeVector b) {
  const hn::RebindToSigned<StripeTag> s;
  return hn::BitCast(StripeTag(), hn::Max(hn::BitCast(s, a), hn::BitCast(s, b)));
}

// Row by row from the last. A cell's best successor is the running maximum
// of the rows below at the next column: the next vector of its lane, or
// for the last vector the first vector one lane on. The row's own running
// maximum from the right is the lanes' maxima from the right within each
// lane, then across the lanes after it by three shifts.
template <int kVectors, bool kEveryCell>
void FillStripes(const std::uint16_t* const* first, const std::uint16_t* const* second,
                 int rows, std::uint16_t* stored, std::uint16_t* largest) {
  const StripeTag d;
  constexpr std::size_t width = hn::MaxLanes(StripeTag());
  const auto qualifying = hn::Set(d, qualifyingBit);
  // Unrolled whole, so that the running maxima stay in registers.
  StripeVector maxima[kVectors];
#pragma GCC unroll 32
  for (int v = 0; v < kVectors; ++v) maxima[v] = hn::Zero(d);
  constexpr std::size_t stride = (kVectors + 2) * width;
  for (int r = rows - 1; r >= 0; --r) {
    const std::uint16_t* a = first[r];
    const std::uint16_t* b = second[r];
    std::uint16_t* out = stored + static_cast<std::size_t>(r) * stride;
    const StripeVector lastSuccessor = hn::ShiftRightLanes<1>(d, maxima[0]);
    StripeVector run = hn::Zero(d);
    StripeVector next[kVectors];
#pragma GCC unroll 32
    for (int v = kVectors - 1; v >= 0; --v) {
      const StripeVector entry = LoadRows(a + stripeLanes * v, b + stripeLanes * v);
      const StripeVector successor = v == kVectors - 1 ? lastSuccessor : maxima[v + 1];
      const StripeVector sum = hn::Add(entry, successor);
      const StripeVector value = kEveryCell ? sum : hn::SaturatedSub(sum, qualifying);
      hn::Store(value, d, out + width * v);
      run = MaxOf(run, value);
      next[v] = MaxOf(run, maxima[v]);
    }
    StripeVector after = hn::ShiftRightLanes<1>(d, run);
    after = MaxOf(after, hn::ShiftRightLanes<1>(d, after));
    after = MaxOf(after, hn::ShiftRightLanes<2>(d, after));
    after = MaxOf(after, hn::ShiftRightLanes<4>(d, after));
    hn::Store(run, d, out + width * kVectors);
    hn::Store(after, d, out + width * (kVectors + 1));
#pragma GCC unroll 32
    for (int v = 0; v < kVectors; ++v) maxima[v] = MaxOf(next[v], after);
  }
  largest[0] = hn::GetLane(maxima[0]);
  if constexpr (pairsPerVector == 2) largest[1] = hn::ExtractLane(maxima[0], stripeLanes);
}

using FillFunction = void (*)(const std::uint16_t* const*, const std::uint16_t* const*, int,
                              std::uint16_t*, std::uint16_t*);

template <bool kEveryCell, std::size_t... kPlace>
constexpr auto fillFunctions(std::index_sequence<kPlace...>) {
  return std::array<FillFunction, sizeof...(kPlace)>{
      &FillStripes<builtVectorCounts[kPlace], kEveryCell>...};
}

// REQUIRES: `vectors` one of builtVectorCounts.
void FillRows(int vectors, bool everyCell, const std::uint16_t* const* first,
              const std::uint16_t* const* second, int rows, int /*columns*/,
              std::uint16_t* stored, std::uint16_t* largest) {
  constexpr auto places = std::make_index_sequence<std::size(builtVectorCounts)>{};
  static constexpr auto some = fillFunctions<false>(places);
  static constexpr auto every = fillFunctions<true>(places);
  std::size_t place = 0;
  while (builtVectorCounts[place] != vectors) ++place;
  (everyCell ? every : some)[place](first, second, rows, stored, largest);
}
#endif

void FillStripedChains(const CorrespondenceTable& table, int minimumMatch,
                       std::span<const StripedPair> pairs, StripedChains& chains) {
  const int pairCount = static_cast<int>(pairs.size());
  int rows = 0;
  int columns = 0;
  for (const StripedPair& pair : pairs) {
    rows = std::max(rows, static_cast<int>(pair.first.size()));
    columns = std::max(columns, static_cast<int>(pair.second.size()));
  }
  StripeLayout& layout = chains.layout;
  layout.lanes = lanesPerPair;
  layout.vectors = lanesPerPair == 1 ? columns : builtVectorCount((columns + stripeLanes - 1) / stripeLanes);
  layout.vectorWidth = lanesPerPair * pairsPerVector;
  layout.rowStride = static_cast<std::size_t>(layout.vectors + 2) * layout.vectorWidth;
  chains.pairCount = pairCount;
  chains.rows = rows;

  const std::size_t width = static_cast<std::size_t>(layout.vectors) * lanesPerPair;
  const std::size_t profileStride = (width + profileMultiple - 1) / profileMultiple * profileMultiple;
  // Room for a profile per row of every pair and the row of zeros.
  const std::size_t perPair = profileStride * (static_cast<std::size_t>(rows) + 1);
  ensureEntries(chains.profileStorage, perPair * pairsPerVector);
  ensureEntries(chains.rowStorage, layout.rowStride * static_cast<std::size_t>(rows));
  chains.rowProfiles.resize(static_cast<std::size_t>(maxWordLetters) * pairsPerVector);
  // A slot per table index and one for the letters without a place.
  const auto letters = static_cast<std::size_t>(table.letterCount) + 1;
  if (chains.letterSlots.size() < 2 * letters) chains.letterSlots.resize(2 * letters);

  std::uint16_t* profiles = aligned(chains.profileStorage.data());
  for (int p = 0; p < pairsPerVector; ++p) {
    PairRows pair;
    pair.profiles = profiles + perPair * static_cast<std::size_t>(p);
    pair.profileStride = profileStride;
    pair.rowProfiles = chains.rowProfiles.data() + static_cast<std::size_t>(maxWordLetters) * p;
    if (p < pairCount) {
      pair.first = pairs[static_cast<std::size_t>(p)].first;
      pair.second = pairs[static_cast<std::size_t>(p)].second;
    }
    BuildPairRows(table, minimumMatch, layout.vectors, rows, chains.letterSlots.data(),
                  chains.letterSlots.data() + letters, pair);
  }
  const std::uint16_t* const* second =
      chains.rowProfiles.data() + static_cast<std::size_t>(maxWordLetters) * (pairsPerVector - 1);
  FillRows(layout.vectors, minimumMatch == 0, chains.rowProfiles.data(), second, rows, columns,
           aligned(chains.rowStorage.data()), chains.largest);
  if (pairCount < maxStripedPairs) chains.largest[pairCount] = 0;
}

}  // namespace HWY_NAMESPACE
}  // namespace varlune
HWY_AFTER_NAMESPACE();

#if HWY_ONCE
namespace varlune {

VARLUNE_SIMD_EXPORT(StripedPairsPerCall);
VARLUNE_SIMD_EXPORT(FillStripedChains);

int stripedPairsPerCall() { return VARLUNE_SIMD_DISPATCH(StripedPairsPerCall)(); }

int stripeVectorsFor(int columns) {
  return stripes::builtVectorCount((columns + stripeLanes - 1) / stripeLanes);
}

void fillStripedChains(const CorrespondenceTable& table, int minimumMatch,
                       std::span<const StripedPair> pairs, StripedChains& chains) {
  VARLUNE_SIMD_DISPATCH(FillStripedChains)(table, minimumMatch, pairs, chains);
}

const std::uint16_t* stripedRows(const StripedChains& chains) {
  return stripes::aligned(chains.rowStorage.data());
}

const std::uint16_t* const* stripedScoreRows(const StripedChains& chains, int pair) {
  return chains.rowProfiles.data() + static_cast<std::size_t>(maxWordLetters) * static_cast<std::size_t>(pair);
}

std::uint16_t stripedValueAt(const StripedChains& chains, int pair, int row, int column) {
  const StripeLayout& layout = chains.layout;
  const std::size_t place = static_cast<std::size_t>(column % layout.vectors) * layout.vectorWidth +
                            static_cast<std::size_t>(column / layout.vectors) +
                            static_cast<std::size_t>(pair * layout.lanes);
  return stripedRows(chains)[static_cast<std::size_t>(row) * layout.rowStride + place];
}

}  // namespace varlune
#endif  // HWY_ONCE
