/*
 * Judges each pair of the chosen languages on worker threads and hands the results over together.
 * startDatasetJudgements picks words and letters on the calling thread, lays out a result slot and
 * an error slot per pair, and starts workers that claim pairs from a shared counter. The workers
 * write straight into the job, so it must stay in place until finishDatasetJudgements has joined
 * them and moved the judgements out.
 */
#include "comparison/dataset_judgements.h"

#include <algorithm>
#include <functional>
#include <new>
#include <system_error>

#include "models/pair_scores.h"
#include "models/sound_alignment.h"
#include "text/letter.h"

namespace varlune {

namespace {

std::string stopText(const Stop& stop) {
  return "error " + std::to_string(stop.errorNumber) + " at " + stop.place;
}

// Per concept the language's word's letters as written, as its runs take
// them: the run of the language with itself holds every word it has.
bool lettersOfLanguage(const Dataset& dataset, const ComparedLanguage& language,
                       std::vector<std::vector<std::string>>& letters, std::string* err) {
  // Sized for all concepts, so a concept the language has no word for keeps an empty list.
  letters.assign(language.words.chosenForm.size(), {});
  const LanguagePairWords words = languagePairWords(dataset, language, language);
  if (words.concepts.empty()) return true;
  PreparedRun run;
  Stop stop;
  if (!prepareLanguagePairRun(dataset, language, language, words, run, stop)) {
    if (err != nullptr) *err = dataset.languages[language.language].id + ": " + stopText(stop);
    return false;
  }
  std::vector<std::string_view> spelling;
  for (std::size_t k = 0; k < words.concepts.size(); ++k) {
    // A run numbers its words from 1, while `words.concepts` is indexed from 0.
    spellingOfWord(run.firstList, run.firstLetters, static_cast<int>(k + 1), spelling);
    // `spelling` holds views and `run` ends with this function, so the letters are copied into
    // strings.
    letters[words.concepts[k]].assign(spelling.begin(), spelling.end());
  }
  return true;
}

// The letters two aligned strings hold face to face, as positions in each word.
void addMatches(const std::vector<Letter>& alignedFirst, const std::vector<Letter>& alignedSecond,
                LanguagePairJudgements& pair) {
  // Positions count letters, not columns, so a gap leaves its word's position where it is: p a t
  // against p - t gives (0, 0) and (2, 1). Both strings must have the same number of columns.
  std::uint16_t first = 0;
  std::uint16_t second = 0;
  for (std::size_t k = 0; k < alignedFirst.size(); ++k) {
    const bool inFirst = alignedFirst[k] != gapLetter;
    const bool inSecond = alignedSecond[k] != gapLetter;
    if (inFirst && inSecond) pair.matches.emplace_back(first, second);
    first = static_cast<std::uint16_t>(first + inFirst);
    second = static_cast<std::uint16_t>(second + inSecond);
  }
  // Marks where this word pair's matches end. It is added even when there are none, so each call
  // adds exactly one entry and the entries stay in step with the word pairs.
  pair.matchStarts.push_back(static_cast<std::uint32_t>(pair.matches.size()));
}

// Each worker owns one and uses it again for pair after pair, so no two threads share these
// buffers.
struct PairWork {
  PreparedRun run;
  ModelWork model;
  LanguagePairVerdicts verdicts;
  AlignmentWork alignment = newAlignmentWork();
  PairJudgement judgement;
  LetterPairScores general;
  LetterPairScores mixed;
  std::vector<float> grid;
  std::vector<Letter> alignedFirst;
  std::vector<Letter> alignedSecond;
};

// Every word pair aligned as the model aligns it: by their sounds and what
// the pair's second pass learnt under the sounds model, else by the
// program's chains over the second pass. The passes are computed again, as
// the shuffled pairings of a chance model leave other tables behind (the
// program's own verdict over pass 2 leaves them as they are needed).
void alignWordPairs(const ModelSettings& model, PairWork& work, LanguagePairJudgements& pair) {
  if (model.model != ModelKind::program || model.passNumber != 2) {
    computeFirstPassOn(work.run, 1);
    computeSecondPassOn(work.run, model.minimumMatch, 1);
  }
  const bool bySound = model.model == ModelKind::sounds;
  if (bySound) {
    // The mixed scores come from the language pair's pass table and not from a single word pair,
    // so they are made once, after the passes above have been computed again.
    work.general = generalLetterScores(work.run);
    mixLearntScores(passTable(work.run, model.passNumber), work.general, work.mixed);
  }
  // addMatches appends, so the word pairs must be taken in order for the n-th entry to belong to
  // the n-th pair.
  for (int index = 1; index <= wordPairCount(work.run); ++index) {
    if (bySound) {
      alignBySound(work.mixed, lettersOfWord(work.run.firstLetters, index),
                   lettersOfWord(work.run.secondLetters, index), soundAlignmentSettings, work.grid,
                   work.alignedFirst, work.alignedSecond);
      addMatches(work.alignedFirst, work.alignedSecond, pair);
    } else {
      // Just the alignment is used from this judgement; the stored distance and verdict come from
      // judgeWordPairs.
      judgeRunPair(work.run, 2, index, model.minimumMatch, work.alignment, work.judgement);
      addMatches(work.judgement.alignment.alignedFirst, work.judgement.alignment.alignedSecond, pair);
    }
  }
}

bool judgePair(const DatasetJudgementJob& job, std::size_t index, PairWork& work,
               LanguagePairJudgements& pair, std::string& error) {
  const auto [first, second] = job.pairs[index];
  const ComparedLanguage& a = job.languages[first];
  const ComparedLanguage& b = job.languages[second];
  const LanguagePairWords words = languagePairWords(*job.dataset, a, b);
  pair = LanguagePairJudgements{};
  pair.concepts = words.concepts;
  // Two languages without a shared concept are no error: the pair counts as judged and its lists
  // stay empty.
  if (words.concepts.empty()) return true;
  Stop stop;
  if (!prepareLanguagePairRun(*job.dataset, a, b, words, work.run, stop)) {
    error = stopText(stop);
    return false;
  }
  // The language pairs share the threads out; a pair's shuffled pairings
  // take those left over when there are more threads than pairs.
  ModelSettings model = job.model;
  // Set on a copy, because all workers read `job.model`.
  model.threads = job.threadsPerPair;
  judgeWordPairs(work.run, model, work.model, work.verdicts);
  pair.languagePValue = work.verdicts.languagePValue;
  for (const WordPairVerdict& verdict : work.verdicts.pairs) {
    pair.distances.push_back(static_cast<float>(verdict.distance));
    pair.related.push_back(verdict.related ? 1 : 0);
  }
  // Comes after the verdicts are copied out, since it works on the same run and may compute its
  // passes anew.
  alignWordPairs(model, work, pair);
  return true;
}

void judgePairsWhileAny(DatasetJudgementJob& job) {
  PairWork work;
  for (;;) {
    const std::size_t index = job.nextPair.fetch_add(1, std::memory_order_relaxed);
    if (index >= job.pairs.size()) return;
    try {
      // The result can be ignored, as a failure has already left its reason in the pair's error
      // slot.
      judgePair(job, index, work, job.judgements.pairs[index], job.errors[index]);
    } catch (const std::bad_alloc&) {
      // Caught pair by pair, so the worker carries on with the others and finishDatasetJudgements
      // reports the reason.
      job.errors[index] = "the memory ran out while judging them";
    }
    // Failed pairs count as well, so the count reaches the number of pairs. The release goes with
    // the acquire in datasetPairsDone: whoever sees a pair counted also sees what was written for
    // it.
    job.pairsDone.fetch_add(1, std::memory_order_release);
  }
}

}  // namespace

bool startDatasetJudgements(DatasetJudgementJob& job, const Dataset& dataset,
                            const std::vector<std::uint32_t>& languages, FormColumn column,
                            const ModelSettings& model, int threads, std::string* err) {
  job.dataset = &dataset;
  job.model = model;
  job.judgements = DatasetJudgements{};
  job.judgements.languages = languages;
  job.languages.clear();
  for (std::uint32_t language : languages) {
    job.languages.push_back(comparedLanguageOf(dataset, language, column));
    job.judgements.words.push_back(job.languages.back().words);
    job.judgements.letters.emplace_back();
    if (!lettersOfLanguage(dataset, job.languages.back(), job.judgements.letters.back(), err))
      return false;
  }
  job.pairs.clear();
  // Takes each two languages once, the lower position first: 4 languages make 6 pairs, and a
  // single one makes none.
  for (std::uint32_t i = 0; i < languages.size(); ++i)
    for (std::uint32_t j = i + 1; j < languages.size(); ++j) job.pairs.emplace_back(i, j);
  // All slots must exist before the first worker starts, because growing these vectors later would
  // move memory that other threads write to.
  job.judgements.pairs.assign(job.pairs.size(), LanguagePairJudgements{});
  job.errors.assign(job.pairs.size(), std::string());
  job.nextPair.store(0);
  job.pairsDone.store(0);
  const std::size_t count = std::clamp<std::size_t>(static_cast<std::size_t>(std::max(threads, 1)), 1,
                                                    std::max<std::size_t>(job.pairs.size(), 1));
  // Threads beyond the number of pairs go to work inside the pairs: 8 threads for 3 pairs make 3
  // workers with 2 threads each. With 4 threads for 10 pairs the division gives 0, which is raised
  // to 1.
  job.threadsPerPair = std::max(1, threads / static_cast<int>(std::max<std::size_t>(job.pairs.size(), 1)));
  try {
    // Counts from 0 because the calling thread takes no share, which leaves it free to follow
    // datasetPairsDone.
    for (std::size_t t = 0; t < count; ++t) job.workers.emplace_back(judgePairsWhileAny, std::ref(job));
  } catch (const std::system_error&) {
    // The system gives no more threads: those started do all the work, or
    // the calling thread when none could be started.
    if (job.workers.empty()) judgePairsWhileAny(job);
  }
  return true;
}

std::size_t datasetPairsDone(const DatasetJudgementJob& job) {
  return job.pairsDone.load(std::memory_order_acquire);
}

bool finishDatasetJudgements(DatasetJudgementJob& job, DatasetJudgements& judgements,
                             std::string* err) {
  // After the joins the workers' writes are visible here, so the errors and judgements can be read
  // without a lock.
  for (std::thread& worker : job.workers) worker.join();
  job.workers.clear();
  // Goes by index, so the pair reported is the lowest one that failed, not the first to fail in
  // time.
  for (std::size_t index = 0; index < job.pairs.size(); ++index) {
    if (job.errors[index].empty()) continue;
    const auto [first, second] = job.pairs[index];
    if (err != nullptr)
      *err = job.dataset->languages[job.languages[first].language].id + " and " +
             job.dataset->languages[job.languages[second].language].id +
             " cannot be compared: " + job.errors[index];
    return false;
  }
  // Moving empties the job's own copy, so the results can be fetched once. On failure `judgements`
  // is left as it was.
  judgements = std::move(job.judgements);
  return true;
}

bool judgeDataset(const Dataset& dataset, const std::vector<std::uint32_t>& languages,
                  FormColumn column, const ModelSettings& model, int threads,
                  DatasetJudgements& judgements, std::string* err) {
  DatasetJudgementJob job;
  // A false return here comes before any worker is started, so the job can be destroyed without a
  // join.
  if (!startDatasetJudgements(job, dataset, languages, column, model, threads, err)) return false;
  return finishDatasetJudgements(job, judgements, err);
}

}  // namespace varlune
