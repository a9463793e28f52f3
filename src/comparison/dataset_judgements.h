// Every two chosen languages of a dataset judged by a model: each pair's run
// prepared once (comparison/language_pair.h), its word pairs judged by the
// model (models/model.h), and each word pair aligned for the cognate sets'
// alignments: by their sounds and the pair's learnt correspondences under
// the sounds model, as it aligns them; else by the program over the pair's
// second pass under the model's minimum match. The pairs are shared out among threads, each with work spaces
// of its own, and each result goes to the pair's own place: the same for any
// number of threads.
#pragma once
#include <atomic>
#include <cstdint>
#include <string>
#include <thread>
#include <vector>

#include "cldf/dataset.h"
#include "comparison/language_pair.h"
#include "comparison/pair_judgements.h"
#include "models/model.h"

namespace varlune {

struct DatasetJudgementJob {
  const Dataset* dataset = nullptr;
  std::vector<ComparedLanguage> languages;
  ModelSettings model;
  int threadsPerPair = 1;
  std::vector<std::pair<std::uint32_t, std::uint32_t>> pairs;  // (0,1), (0,2), ...
  DatasetJudgements judgements;
  std::vector<std::string> errors;  // per pair; empty: judged
  std::atomic<std::size_t> nextPair{0};
  std::atomic<std::size_t> pairsDone{0};
  std::vector<std::thread> workers;
};

// Chooses the languages' words and their letters, then starts `threads`
// threads (at least 1) on the pairs. False, with the reason, when a
// language's words cannot make a list. The dataset must outlive the job.
// REQUIRES: every language < dataset.languages.size(), none twice.
bool startDatasetJudgements(DatasetJudgementJob& job, const Dataset& dataset,
                            const std::vector<std::uint32_t>& languages, FormColumn column,
                            const ModelSettings& model, int threads, std::string* err);
std::size_t datasetPairsDone(const DatasetJudgementJob& job);
// Waits for the threads, then gives the judgements, or false with the first
// pair that could not be judged.
bool finishDatasetJudgements(DatasetJudgementJob& job, DatasetJudgements& judgements,
                             std::string* err);

// Both of the above, without progress.
bool judgeDataset(const Dataset& dataset, const std::vector<std::uint32_t>& languages,
                  FormColumn column, const ModelSettings& model, int threads,
                  DatasetJudgements& judgements, std::string* err);

}  // namespace varlune
