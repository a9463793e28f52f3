/*
 * Judges every two of the chosen languages by running their words through the program's two
 * passes. The words and letters of each language are prepared first, on the calling thread, and
 * are only read after that. The language pairs are then shared out among worker threads through an
 * atomic counter, each worker writing to the result and error slots of the pair it drew. Errors
 * are looked at once all workers have been joined.
 */
#include "comparison/program_judgements.h"

#include <algorithm>
#include <atomic>
#include <thread>
#include <utility>

#include "align/verdict.h"
#include "passes/passes.h"
#include "passes/prepared_run.h"
#include "text/letter.h"
#include "wordlists/builder.h"

namespace varlune {

namespace {

// A word as one line of a list: control bytes become blanks (which cleaning
// removes).
std::string wordLine(const std::string& word) {
  std::string line = word;
  for (char& byte : line) {
    // Without the cast, bytes of 128 and above would be negative where char is signed, and letters
    // outside ASCII would turn into blanks.
    if (static_cast<unsigned char>(byte) < 32) byte = ' ';
  }
  return line;
}

// Lines keep the order of `concepts`, so word k + 1 of the list belongs to concepts[k]; both
// callers map results back by that.
bool buildList(const LanguageWords& words, const std::vector<std::uint32_t>& concepts,
               WordList& list, Stop* stop) {
  std::vector<std::string> lines;
  lines.reserve(concepts.size());
  for (std::uint32_t conceptIndex : concepts) lines.push_back(wordLine(words.words[conceptIndex]));
  return buildWordList("list", "", lines, &list, stop);
}

std::vector<std::uint32_t> conceptsWithWord(const LanguageWords& words) {
  std::vector<std::uint32_t> concepts;
  for (std::uint32_t c = 0; c < words.chosenForm.size(); ++c)
    if (words.chosenForm[c] != noForm) concepts.push_back(c);
  return concepts;
}

// Per concept the word's letters as written, as a run of the language's
// list alone splits them (a list's letters do not depend on its partner).
bool lettersOfLanguage(const LanguageWords& words,
                       std::vector<std::vector<std::string>>& letters, Stop* stop) {
  const std::vector<std::uint32_t> concepts = conceptsWithWord(words);
  // A concept without a word keeps an empty letter vector, so the outer index stays the concept
  // index.
  letters.assign(words.chosenForm.size(), {});
  WordList list;
  if (!buildList(words, concepts, list, stop)) return false;
  Alphabet alphabet;
  ListLetters decoded;
  learnListLetters(alphabet, list, &decoded);
  std::vector<std::string_view> spelling;
  for (std::size_t k = 0; k < concepts.size(); ++k) {
    // Words of a list are counted from 1, the concepts here from 0.
    spellingOfWord(list, decoded, static_cast<int>(k + 1), spelling);
    // The views in `spelling` own no text, so the letters are copied into strings that outlive
    // this function's list.
    letters[concepts[k]].assign(spelling.begin(), spelling.end());
  }
  return true;
}

// Walks the columns while counting the letters passed in each word. With x y gap z over x gap w z,
// the first column gives (0, 0), the next two advance one count each, and the last gives (2, 2).
void addMatches(const Alignment& alignment, LanguagePairJudgements& pair) {
  std::uint16_t first = 0;
  std::uint16_t second = 0;
  for (std::size_t k = 0; k < alignment.alignedFirst.size(); ++k) {
    const bool inFirst = alignment.alignedFirst[k] != gapLetter;
    const bool inSecond = alignment.alignedSecond[k] != gapLetter;
    if (inFirst && inSecond) pair.matches.emplace_back(first, second);
    first = static_cast<std::uint16_t>(first + inFirst);
    second = static_cast<std::uint16_t>(second + inSecond);
  }
  // Pushed even when nothing matched: the word pair then has an empty run, and the places of later
  // ones stay right.
  pair.matchStarts.push_back(static_cast<std::uint32_t>(pair.matches.size()));
}

// One worker's working storage, reused from pair to pair and not shared between threads.
struct PairWork {
  PreparedRun run;
  AlignmentWork alignment = newAlignmentWork();
  PairJudgement judgement;
};

bool judgePair(const LanguageWords& first, const LanguageWords& second, PairWork& work,
               LanguagePairJudgements& pair, Stop* stop) {
  pair = LanguagePairJudgements{};
  pair.concepts = pairedConcepts(first, second, ConceptSelection::shared);
  // Two languages without a shared concept are no error: the record stays empty and no run is
  // prepared.
  if (pair.concepts.empty()) return true;
  WordList firstList;
  WordList secondList;
  if (!buildList(first, pair.concepts, firstList, stop) ||
      !buildList(second, pair.concepts, secondList, stop) ||
      !prepareRunFromLists(std::move(firstList), std::move(secondList), &work.run, stop))
    return false;
  // The judging below reads pass 2, so both passes have to be finished before the loop starts.
  computeFirstPassOn(&work.run, 1);
  computeSecondPassOn(&work.run, initialMinimumMatch, 1);
  // Each round adds one distance, one verdict and one match run, in list order, which keeps them
  // parallel to pair.concepts.
  for (int index = 1; index <= work.run.wordPairCount; ++index) {
    judgeRunPair(work.run, 2, index, initialMinimumMatch, &work.alignment, &work.judgement);
    const int relatedness = work.judgement.relatedness;
    // Relatedness 100 gives 0, 10 gives 0.45 and -100 gives 1. The cast comes before the division,
    // which would otherwise be done in whole numbers.
    pair.distances.push_back(static_cast<float>(100 - relatedness) / 200);
    pair.related.push_back(verdictKindOf(relatedness) == VerdictKind::related ? 1 : 0);
    addMatches(work.judgement.alignment, pair);
  }
  return true;
}

// pairs, results and errors share one index. An index is handed out once, so the slots need no
// lock.
struct JudgementJob {
  const DatasetJudgements* judgements = nullptr;
  std::vector<std::pair<std::size_t, std::size_t>> pairs;
  std::vector<LanguagePairJudgements>* results = nullptr;
  std::vector<std::string> errors;
  std::atomic<std::size_t> next{0};
};

void judgePairsWhileAny(JudgementJob& job) {
  PairWork work;
  for (;;) {
    // Relaxed order is enough, since the counter only has to give out distinct numbers; starting
    // and joining the threads orders the rest of the data.
    const std::size_t index = job.next.fetch_add(1, std::memory_order_relaxed);
    if (index >= job.pairs.size()) return;
    const auto [first, second] = job.pairs[index];
    // A new Stop for each pair, so that one pair's failure is not carried into the next; the
    // worker goes on after an error.
    Stop stop;
    if (!judgePair(job.judgements->words[first], job.judgements->words[second], work,
                   (*job.results)[index], &stop))
      job.errors[index] = "error " + std::to_string(stop.errorNumber) + " at " + stop.place;
  }
}

}  // namespace

bool judgeByProgram(const Dataset& dataset, const std::vector<std::uint32_t>& languages,
                    FormColumn column, int threads, DatasetJudgements& judgements,
                    std::string* err) {
  judgements = DatasetJudgements{};
  judgements.languages = languages;
  for (std::uint32_t language : languages) {
    judgements.words.push_back(chooseLanguageWords(dataset, language, column));
    judgements.letters.emplace_back();
    Stop stop;
    if (!lettersOfLanguage(judgements.words.back(), judgements.letters.back(), &stop)) {
      if (err != nullptr) *err = dataset.languages[language].id + ": " + stop.place;
      return false;
    }
  }
  JudgementJob job;
  job.judgements = &judgements;
  // This order, (0, 1), (0, 2), (1, 2) for three languages, must be the one itemPairIndex numbers,
  // because pairJudgements finds the results through it.
  for (std::size_t i = 0; i < languages.size(); ++i)
    for (std::size_t j = i + 1; j < languages.size(); ++j) job.pairs.emplace_back(i, j);
  // Sized before a thread starts: growing the vector later would move records that workers are
  // writing.
  judgements.pairs.resize(job.pairs.size());
  job.results = &judgements.pairs;
  job.errors.resize(job.pairs.size());
  std::vector<std::thread> workers;
  // Eight threads for three pairs become three, and zero or fewer become one. The inner maximum
  // keeps the upper bound at 1 when there are no pairs, as std::clamp needs bounds in order.
  const int count = std::clamp(threads, 1, static_cast<int>(std::max<std::size_t>(job.pairs.size(), 1)));
  // Counts from 1 because the calling thread works as well. std::ref is needed since a thread
  // copies its arguments and the job's atomic cannot be copied.
  for (int t = 1; t < count; ++t) workers.emplace_back(judgePairsWhileAny, std::ref(job));
  judgePairsWhileAny(job);
  for (std::thread& worker : workers) worker.join();
  // Going through the pairs in order reports the same failing pair whichever worker finished
  // first.
  for (std::size_t index = 0; index < job.pairs.size(); ++index) {
    if (job.errors[index].empty()) continue;
    const auto [first, second] = job.pairs[index];
    if (err != nullptr)
      *err = dataset.languages[languages[first]].id + " and " +
             dataset.languages[languages[second]].id + " cannot be compared: " + job.errors[index];
    return false;
  }
  return true;
}

}  // namespace varlune
