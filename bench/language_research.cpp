// Research harness (not a product): the language-level rules of the
// calibrated models measured side by side on the development datasets.
// For every language pair it keeps the real pairs' scores and p and every
// shuffled pairing's scores, then computes each candidate language distance
// and each candidate statistic of Kessler's test from the same data.
//   build/language_research [--permutations N] [--seed S] [--detail]
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <chrono>
#include <functional>
#include <map>
#include <numeric>
#include <string>
#include <thread>
#include <vector>

#include "comparison/evaluation.h"
#include "models/false_discovery.h"
#include "models/language_test.h"
#include "models/shuffles.h"

namespace {

using namespace varlune;

// All that the rules and statistics need of one language pair. The per-word vectors hold n entries
// in the same order. The per-pairing vectors are flat: pairing k, position i stands at k * n + i,
// the layout also used for null.scores. Changing the order of one vector alone would break the
// match between them.
struct PairData {
  std::string first, second;
  int n = 0;
  std::vector<int> expert;  // -1 unknown, 0 no, 1 yes
  std::vector<std::string> words1, words2;
  std::vector<double> sim, p, q;
  PermutationNull null;
  // per pairing, per position: pooled p of the shuffled pair
  std::vector<double> nullP;
  // Letter counts of the first and second words, taken from the prepared run.
  std::vector<int> len1, len2;
  std::vector<int> nullLen2;  // per pairing, per position: the partner's length
  std::vector<int> nullPartner;  // per pairing, per position: the partner
  // Only words with a known expert verdict enter judged, and cognate counts the yes verdicts among
  // them. The expert distance stays NAN if nothing was judged, and correlate then leaves the pair
  // out.
  int judged = 0, cognate = 0;
  double expertDistance = NAN;
  double gate05 = NAN, gate01 = NAN;  // the length-conditioned test's p, count at 0.05 / 0.01
};

struct DataSet {
  std::string name;
  std::vector<PairData> pairs;
};

// Judges all language pairs of one dataset on several threads and copies out what the later rules
// need, so that no rule has to run the model again.
DataSet gather(const std::string& path, ModelKind kind, bool withoutLoans, int permutations,
               std::uint64_t seed) {
  Dataset dataset;
  DatasetError error;
  if (!readDataset(path, dataset, &error)) {
    std::fprintf(stderr, "%s\n", describeDatasetError(error).c_str());
    std::exit(1);
  }
  const FormColumn column = defaultFormColumn(dataset);
  std::vector<ComparedLanguage> languages;
  for (std::uint32_t l = 0; l < dataset.languages.size(); ++l)
    languages.push_back(comparedLanguageOf(dataset, l, column));
  DataSet out;
  // Later code recognises the dataset by the start of this name, so additions must go at the end,
  // as here and in the with... functions.
  out.name = std::filesystem::path(path).filename().string() + (withoutLoans ? " (no loans)" : "");
  std::vector<std::pair<int, int>> todo;
  // Takes each unordered pair once: 4 languages give 6 pairs, 19 give 171.
  for (int a = 0; a < (int)languages.size(); ++a)
    for (int b = a + 1; b < (int)languages.size(); ++b) todo.emplace_back(a, b);
  // Sized before the threads start. Each worker then writes only to the element it has drawn, and
  // the vector never moves under the others, so no lock is needed.
  out.pairs.resize(todo.size());
  std::atomic<std::size_t> next{0};
  auto worker = [&]() {
    // Each thread has its own run and work, reused from pair to pair. Results left in work must be
    // copied out before the next pair is judged.
    PreparedRun run;
    ModelWork work;
    for (;;) {
      // The atomic counter hands out each index once, and a thread ends when it draws one past the
      // list.
      const std::size_t index = next.fetch_add(1);
      if (index >= todo.size()) return;
      auto [a, b] = todo[index];
      PairData& pd = out.pairs[index];
      pd.first = dataset.languages[languages[a].language].id;
      pd.second = dataset.languages[languages[b].language].id;
      LanguagePairWords words = languagePairWords(dataset, languages[a], languages[b]);
      // Loans are taken out before the run is prepared, so the model, the expert verdicts and the
      // printed words all go by the same shortened list.
      if (withoutLoans) words = withoutBorrowings(words);
      Stop stop;
      if (!prepareLanguagePairRun(dataset, languages[a], languages[b], words, &run, &stop)) {
        std::fprintf(stderr, "cannot prepare %s %s\n", pd.first.c_str(), pd.second.c_str());
        std::exit(1);
      }
      ModelSettings settings;
      settings.model = kind;
      settings.permutations = permutations;
      settings.seed = seed;
      LanguagePairVerdicts verdicts;
      judgeWordPairs(&run, settings, &work, &verdicts);
      pd.n = run.wordPairCount;
      for (std::size_t k = 0; k < words.concepts.size(); ++k) {
        const ExpertPair& e = words.experts[k];
        pd.expert.push_back(e.verdict == CognateVerdict::unknown ? -1
                            : e.verdict == CognateVerdict::yes   ? 1
                                                                 : 0);
        pd.words1.push_back(languages[a].words.words[words.concepts[k]]);
        pd.words2.push_back(languages[b].words.words[words.concepts[k]]);
        if (e.verdict != CognateVerdict::unknown) {
          ++pd.judged;
          pd.cognate += e.verdict == CognateVerdict::yes;
        }
      }
      // The run numbers its words from 1, the vectors here from 0: word w lands at index w - 1.
      for (int w = 1; w <= pd.n; ++w) {
        pd.len1.push_back((int)lettersOfWord(run.firstLetters, w).size());
        pd.len2.push_back((int)lettersOfWord(run.secondLetters, w).size());
      }
      std::vector<int> order;
      for (int k = 0; k < work.null.permutations; ++k) {
        // Replays the pairings from the seed given to the model. The partners and lengths stored
        // here belong to null.scores only if the seed, the pairing number and n match those used
        // for judging.
        shuffledOrder(seed, (std::uint64_t)k, pd.n, order);
        // With n = 3 and the order 2, 0, 1, first word 0 is paired with second word 2, so the
        // length stored at position 0 is len2[2].
        for (int i = 0; i < pd.n; ++i) pd.nullLen2.push_back(pd.len2[order[i]]);
        for (int i = 0; i < pd.n; ++i) pd.nullPartner.push_back(order[i]);
      }
      // 10 cognates among 40 judged words give a distance of 0.75.
      pd.expertDistance = pd.judged ? 1 - (double)pd.cognate / pd.judged : NAN;
      pd.sim = work.scores;
      pd.p = work.pValues;
      pd.q = qValuesOf(pd.p);
      pd.null = work.null;
      pd.nullP.resize(pd.null.scores.size());
      // A shuffled pair gets its p from the same null as the real pairs, so a statistic can be
      // computed on a pairing just as on the real list.
      for (std::size_t k = 0; k < pd.null.scores.size(); ++k)
        pd.nullP[k] = nullPValue(pd.null, pd.null.scores[k]);
    }
  };
  std::vector<std::thread> threads;
  // The workers hold references to the locals of this function, so they must be joined before it
  // returns.
  for (int t = 0; t < 12; ++t) threads.emplace_back(worker);
  for (auto& t : threads) t.join();
  return out;
}

// Borrows the arrays of a PairData and owns nothing: it is valid only while that object lives and
// its vectors stay unchanged.
struct View {
  const double* p;
  const double* sim;
  int n;
};

// p of each real and null pair against the null pairs of its stratum of
// lengths: stratum = (min(la, cap), min(lb, cap)).
struct Stratified {
  // Laid out as PairData's p and nullP, so that they can replace them directly.
  std::vector<double> realP, nullP;
};
// cap >= 1000: the neighbourhood of at least cap - 1000 (or 1000 when that
// is 0) null pairs in lengths (L-infinity radius grown from exact);
// cap == -1: the shorter length alone; else exact lengths capped at cap.
Stratified stratifiedP(const PairData& pd, int cap) {
  // Groups the shuffled scores by the lengths of their two words, then ranks each real and
  // shuffled score within its own group. Long words can score differently from short ones by
  // chance, and a pooled p would mix the two.
  const int N = pd.null.permutations;
  std::map<std::pair<int, int>, std::vector<double>> cells;
  auto key = [cap](int a, int b) {
    // Lengths 5 and 3 fall in stratum (3, 0), as do 3 and 5.
    if (cap == -1) return std::pair<int, int>(std::min(a, b), 0);
    if (cap >= 1000) return std::pair<int, int>(a, b);
    // With a cap of 6, lengths 9 and 4 fall in stratum (6, 4).
    return std::pair<int, int>(std::min(a, cap), std::min(b, cap));
  };
  for (int k = 0; k < N; ++k)
    for (int i = 0; i < pd.n; ++i)
      cells[key(pd.len1[i], pd.nullLen2[(std::size_t)k * pd.n + i])].push_back(
          pd.null.scores[(std::size_t)k * pd.n + i]);
  // The counting in pOf uses binary search and needs sorted cells.
  for (auto& [k, v] : cells) std::sort(v.begin(), v.end());
  // A cap of 1000 asks for 1000 scores, 1100 for 100 and 1500 for 500.
  const std::size_t wanted = cap >= 1000 ? (cap == 1000 ? 1000 : (std::size_t)(cap - 1000)) : 0;
  std::map<std::pair<int, int>, std::vector<const std::vector<double>*>> regions;
  // Finds the cells to rank against and remembers them by lengths. The region holds pointers into
  // cells, so cells must not change from here on.
  auto regionOf = [&](int a, int b) -> const std::vector<const std::vector<double>*>& {
    const auto k = key(a, b);
    auto found = regions.find(k);
    if (found != regions.end()) return found->second;
    std::vector<const std::vector<double>*> region;
    // A stratum with no shuffled pairs leaves the region empty, and pOf then returns (1 + 0) / (1
    // + 0) = 1: no evidence at all.
    if (cap < 1000) {
      auto it = cells.find(k);
      if (it != cells.end()) region.push_back(&it->second);
    } else {
      // For lengths 5 and 4, radius 0 takes only that cell, and radius 1 takes first lengths 4 to
      // 6 with second lengths 3 to 5. The region is gathered afresh for each radius, or the inner
      // cells would count twice. If even radius 99 finds too few scores, that last region is used.
      for (int r = 0; r < 100; ++r) {
        region.clear();
        std::size_t size = 0;
        for (auto& [c, v] : cells)
          if (std::abs(c.first - a) <= r && std::abs(c.second - b) <= r) {
            region.push_back(&v);
            size += v.size();
          }
        if (size >= wanted) break;
      }
    }
    // Returns the copy stored in the map, not the local vector, so the reference outlives the
    // call.
    return regions[k] = region;
  };
  auto pOf = [&](int a, int b, double s) {
    double atLeast = 0, size = 0;
    for (const auto* v : regionOf(a, b)) {
      // lower_bound finds the first score not below s, so ties count as at least as good.
      atLeast += v->end() - std::lower_bound(v->begin(), v->end(), s);
      size += v->size();
    }
    // Counting the pair itself keeps p above 0: if 4 of 99 scores reach s, p is 5 / 100 = 0.05.
    return (1 + atLeast) / (1.0 + size);
  };
  Stratified out;
  for (int i = 0; i < pd.n; ++i) out.realP.push_back(pOf(pd.len1[i], pd.len2[i], pd.sim[i]));
  for (int k = 0; k < N; ++k)
    for (int i = 0; i < pd.n; ++i)
      out.nullP.push_back(pOf(pd.len1[i], pd.nullLen2[(std::size_t)k * pd.n + i],
                              pd.null.scores[(std::size_t)k * pd.n + i]));
  return out;
}

// p of every pair of every pairing (the real one included) by its rank among
// the scores its first word (rows), second word (columns) or both get in all
// pairings: mode 1 rows, 2 columns, 3 both.
Stratified wordRankP(const PairData& pd, int mode) {
  // Compares a score only with scores that share one of its words, so a word that scores high with
  // everything gets no small p from that.
  const int N = pd.null.permutations, n = pd.n;
  auto score = [&](int k, int i) {  // k = -1 real
    return k < 0 ? pd.sim[i] : pd.null.scores[(std::size_t)k * n + i];
  };
  // rows[i]: scores of first word i over pairings; cols[j]: of second word j.
  std::vector<std::vector<double>> rows(n), cols(n);
  for (int k = -1; k < N; ++k)
    for (int i = 0; i < n; ++i) {
      // In the real list word i meets its own partner i; in a pairing the stored partner says
      // which column the score belongs to.
      const int j = k < 0 ? i : pd.nullPartner[(std::size_t)k * n + i];
      rows[i].push_back(score(k, i));
      cols[j].push_back(score(k, i));
    }
  for (auto& v : rows) std::sort(v.begin(), v.end());
  for (auto& v : cols) std::sort(v.begin(), v.end());
  auto atLeast = [](const std::vector<double>& v, double s) {
    return (double)(v.end() - std::lower_bound(v.begin(), v.end(), s));
  };
  auto pOf = [&](int i, int j, double s) {
    double hits = 0, total = 0;
    // The mode is read as two bits, so 3 adds both counts. It must have at least one of them set,
    // since total would otherwise be 0. With 200 pairings each row has 201 scores, the real one
    // included, and the smallest p by rows is 1 / 201.
    if (mode & 1) { hits += atLeast(rows[i], s); total += rows[i].size(); }
    if (mode & 2) { hits += atLeast(cols[j], s); total += cols[j].size(); }
    return hits / total;  // includes itself
  };
  Stratified out;
  for (int i = 0; i < n; ++i) out.realP.push_back(pOf(i, i, pd.sim[i]));
  for (int k = 0; k < N; ++k)
    for (int i = 0; i < n; ++i)
      out.nullP.push_back(pOf(i, pd.nullPartner[(std::size_t)k * n + i], score(k, i)));
  return out;
}

// Works on a copy in which p, nullP and q are replaced together. The similarities, the null scores
// and the gates stay those of the original.
DataSet withWordRankP(const DataSet& ds, int mode) {
  DataSet out = ds;
  out.name += " word" + std::to_string(mode);
  for (PairData& pd : out.pairs) {
    Stratified s = wordRankP(pd, mode);
    pd.p = s.realP;
    pd.nullP = s.nullP;
    pd.q = qValuesOf(pd.p);
  }
  return out;
}

// Declared early because setGates needs them before the statistics are defined.
double testP(const PairData& pd, const std::function<double(const struct View&)>& s);
double countBelow(const struct View& v, double level);
void setGates(DataSet& ds) {
  for (PairData& pd : ds.pairs) {
    // Without pairings there is no test, and both gates stay NAN.
    if (pd.null.permutations == 0) continue;
    PairData copy = pd;
    // 1100 asks for a neighbourhood of at least 100 shuffled scores. The new p go into a copy, so
    // the pair's own p remain as they were.
    Stratified s = stratifiedP(pd, 1100);
    copy.p = s.realP;
    copy.nullP = s.nullP;
    pd.gate05 = testP(copy, [](const View& v) { return countBelow(v, 0.05); });
    pd.gate01 = testP(copy, [](const View& v) { return countBelow(v, 0.01); });
  }
}

// The cap is read as in stratifiedP. q is computed anew, as it depends on the whole list of p.
DataSet withStratifiedP(const DataSet& ds, int cap) {
  DataSet out = ds;
  out.name += " strat" + std::to_string(cap);
  for (PairData& pd : out.pairs) {
    Stratified s = stratifiedP(pd, cap);
    pd.p = s.realP;
    pd.nullP = s.nullP;
    pd.q = qValuesOf(pd.p);
  }
  return out;
}

// One "pairing" seen by a statistic (declared above): its per-position p and similarity.

View realView(const PairData& pd) { return {pd.p.data(), pd.sim.data(), pd.n}; }
// With n = 100, pairing 2 covers positions 200 to 299 of the flat vectors.
View nullView(const PairData& pd, int k) {
  return {pd.nullP.data() + (std::size_t)k * pd.n, pd.null.scores.data() + (std::size_t)k * pd.n,
          pd.n};
}

using Statistic = std::function<double(const View&)>;

// Strictly below: a p equal to the level is not counted.
double countBelow(const View& v, double level) {
  int c = 0;
  for (int i = 0; i < v.n; ++i) c += v.p[i] < level;
  return c;
}

// What the statistic gives by chance alone, which the corrected distances subtract.
double meanOverNull(const PairData& pd, const Statistic& s) {
  double sum = 0;
  for (int k = 0; k < pd.null.permutations; ++k) sum += s(nullView(pd, k));
  return sum / pd.null.permutations;
}

// Permutation test for a statistic that grows with relatedness: the share of pairings that reach
// the real value, the real list counted among them. The result can't fall below 1 / (1 +
// permutations): 200 pairings allow about 0.005, while 50 allow only 0.02, which could never pass
// a limit of 0.01.
double testP(const PairData& pd, const Statistic& s) {
  if (pd.null.permutations == 0) return NAN;
  const double real = s(realView(pd));
  int asMany = 0;
  // The small margin lets a pairing equal to the real list count as a tie despite rounding in the
  // sums.
  for (int k = 0; k < pd.null.permutations; ++k) asMany += s(nullView(pd, k)) >= real - 1e-12;
  return (1.0 + asMany) / (1.0 + pd.null.permutations);
}

// Distances.
using DistanceRule = std::function<double(const PairData&)>;

struct Correlations {
  double r, rho;
};

// A pair enters both lists or neither, so x and y stay aligned; pairs for which either distance is
// NAN are left out.
Correlations correlate(const DataSet& ds, const DistanceRule& rule) {
  std::vector<double> x, y;
  for (const PairData& pd : ds.pairs) {
    if (std::isnan(pd.expertDistance)) continue;
    const double d = rule(pd);
    if (std::isnan(d)) continue;
    x.push_back(d);
    y.push_back(pd.expertDistance);
  }
  return {pearsonOf(x, y), spearmanOf(x, y)};
}

// A pair with at least one of these three counts as unrelated, also when both are among them. The
// ids must match to the letter.
bool isRelatedKessler(const PairData& pd) {
  auto in = [](const std::string& s) {
    return s != "Hawaiian" && s != "Navajo" && s != "Turkish";
  };
  return in(pd.first) && in(pd.second);
}

}  // namespace

int main(int argc, char** argv) {
  int permutations = 200;
  std::uint64_t seed = 1;
  bool detail = false;
  std::string only;
  // Options with a value take the next argument. Those not known here are passed over, because
  // --list, --strat, --word, --words and --time are looked for further down.
  for (int k = 1; k < argc; ++k) {
    if (!std::strcmp(argv[k], "--permutations")) permutations = std::atoi(argv[++k]);
    else if (!std::strcmp(argv[k], "--seed")) seed = std::strtoull(argv[++k], nullptr, 10);
    else if (!std::strcmp(argv[k], "--detail")) detail = true;
    else if (!std::strcmp(argv[k], "--only")) only = argv[++k];
  }
  std::string shared = std::string(VARLUNE_SOURCE_DIR) + "/../../shared/data";
  if (const char* folder = std::getenv("VARLUNE_SHARED_DATA")) shared = folder;
  const double alpha = 0.05;

  struct Model {
    const char* name;
    ModelKind kind;
  };
  const Model models[] = {{"sounds", ModelKind::sounds}, {"calibrated", ModelKind::calibrated}};

  // The rules.
  auto share = [](double related, int n) { return n > 0 ? related / n : NAN; };
  // Each rule maps a language pair to a distance, small for close languages. The label is printed
  // in the table and is also what --list must match exactly.
  std::vector<std::pair<std::string, DistanceRule>> rules;
  rules.push_back({"count q<a", [&](const PairData& pd) {
                     int c = 0;
                     for (double q : pd.q) c += q < alpha;
                     return 1 - share(c, pd.n);
                   }});
  // The lambdas copy the level because they run long after this loop has ended; the label is
  // copied too, so the name buffer can be reused.
  for (double level : {0.05, 0.01, 0.005, 0.001}) {
    char name[64];
    std::snprintf(name, sizeof name, "count p<%.3f", level);
    rules.push_back({name, [=](const PairData& pd) {
                       return 1 - share(countBelow(realView(pd), level), pd.n);
                     }});
    // The two strictest levels get the plain count only.
    if (level < 0.01) continue;
    std::snprintf(name, sizeof name, "cc count p<%.2f (null mean)", level);
    rules.push_back({name, [=](const PairData& pd) {
                       const Statistic s = [=](const View& v) { return countBelow(v, level); };
                       const double m = meanOverNull(pd, s);
                       const double c = s(realView(pd));
                       // Takes the chance hits off both the count and the words left to explain:
                       // with 30 hits, 10 expected and 110 words, (30 - 10) / (110 - 10) = 0.2, a
                       // distance of 0.8. Fewer hits than expected give exactly 1.
                       return 1 - std::max(0.0, (c - m) / (pd.n - m));
                     }});
    std::snprintf(name, sizeof name, "cc count p<%.2f unclamped", level);
    rules.push_back({name, [=](const PairData& pd) {
                       const Statistic s = [=](const View& v) { return countBelow(v, level); };
                       const double m = meanOverNull(pd, s);
                       const double c = s(realView(pd));
                       // Here a count below chance goes past 1: 5 hits with 10 expected of 110
                       // words give 1.05, so such pairs keep their order.
                       return 1 - (c - m) / (pd.n - m);
                     }});
  }
  for (double level : {0.05, 0.01}) {
    char name[64];
    std::snprintf(name, sizeof name, "lower bound p<%.2f (null 95%%)", level);
    rules.push_back({name, [=](const PairData& pd) {
                       const Statistic s = [=](const View& v) { return countBelow(v, level); };
                       std::vector<double> counts;
                       for (int k = 0; k < pd.null.permutations; ++k) counts.push_back(s(nullView(pd, k)));
                       std::sort(counts.begin(), counts.end());
                       // The 95% point of the sorted counts: of 200, the 190th smallest, at index
                       // 189. Only hits beyond it count as related.
                       const double top = counts[(std::size_t)std::ceil(0.95 * counts.size()) - 1];
                       return 1 - std::max(0.0, s(realView(pd)) - top) / pd.n;
                     }});
    std::snprintf(name, sizeof name, "gated cc p<%.2f", level);
    rules.push_back({name, [=](const PairData& pd) {
                       const Statistic s = [=](const View& v) { return countBelow(v, level); };
                       // A pair that fails the test gets the full distance, however many hits it
                       // has over the mean.
                       if (testP(pd, s) >= 0.05) return 1.0;
                       const double m = meanOverNull(pd, s);
                       const double c = s(realView(pd));
                       return 1 - std::max(0.0, (c - m) / (pd.n - m));
                     }});
  }
  rules.push_back({"pi1 from mean(1-p) vs null", [&](const PairData& pd) {
                     const Statistic s = [](const View& v) {
                       double t = 0;
                       for (int i = 0; i < v.n; ++i) t += 1 - v.p[i];
                       return t / v.n;
                     };
                     const double m = meanOverNull(pd, s);
                     // A real mean of 0.7 against 0.5 by chance gives (0.7 - 0.5) / (1 - 0.5) =
                     // 0.4, a distance of 0.6. It uses all words, with no level to choose.
                     return 1 - std::max(0.0, (s(realView(pd)) - m) / (1 - m));
                   }});
  rules.push_back({"sim excess over null mean", [&](const PairData& pd) {
                     const Statistic s = [](const View& v) {
                       double t = 0;
                       for (int i = 0; i < v.n; ++i) t += v.sim[i];
                       return t / v.n;
                     };
                     const double m = meanOverNull(pd, s);
                     // Not held to 0 to 1. The correlations don't mind, since shifting or
                     // stretching all distances alike leaves them unchanged.
                     return 1 - (s(realView(pd)) - m);
                   }});
  rules.push_back({"gated sim excess (test count p<0.05)", [&](const PairData& pd) {
                     const Statistic c = [](const View& v) { return countBelow(v, 0.05); };
                     if (testP(pd, c) >= 0.05) return 1.0;
                     const Statistic s = [](const View& v) {
                       double t = 0;
                       for (int i = 0; i < v.n; ++i) t += v.sim[i];
                       return t / v.n;
                     };
                     const double m = meanOverNull(pd, s);
                     return 1 - std::max(0.0, s(realView(pd)) - m);
                   }});
  rules.push_back({"sim excess / (1 - null mean)", [&](const PairData& pd) {
                     const Statistic s = [](const View& v) {
                       double t = 0;
                       for (int i = 0; i < v.n; ++i) t += v.sim[i];
                       return t / v.n;
                     };
                     const double m = meanOverNull(pd, s);
                     return 1 - (s(realView(pd)) - m) / (1 - m);
                   }});
  auto simExcess = [](const PairData& pd) {
    const Statistic s = [](const View& v) {
      double t = 0;
      for (int i = 0; i < v.n; ++i) t += v.sim[i];
      return t / v.n;
    };
    return s(realView(pd)) - meanOverNull(pd, s);
  };
  // Returns the corrected share, not the distance, so callers subtract it from 1.
  auto ccCount = [](const PairData& pd, double level) {
    const Statistic s = [=](const View& v) { return countBelow(v, level); };
    const double m = meanOverNull(pd, s);
    return std::max(0.0, (s(realView(pd)) - m) / (pd.n - m));
  };
  // The gate comes from setGates and stays the length-conditioned one even in sets whose p were
  // replaced, whereas the count uses the set's own p.
  rules.push_back({"G1 lgate05 cc count", [=](const PairData& pd) {
                     return pd.gate05 >= 0.05 ? 1.0 : 1 - ccCount(pd, 0.05); }});
  // The 01 is the level at which words are counted for the gate; the test's own limit is still
  // 0.05.
  rules.push_back({"G4 lgate01 cc count", [=](const PairData& pd) {
                     return pd.gate01 >= 0.05 ? 1.0 : 1 - ccCount(pd, 0.05); }});
  rules.push_back({"G2 lgate05 sim excess", [=](const PairData& pd) {
                     return pd.gate05 >= 0.05 ? 1.0 : 1 - std::max(0.0, simExcess(pd)); }});
  rules.push_back({"G5 lgate01 sim excess", [=](const PairData& pd) {
                     return pd.gate01 >= 0.05 ? 1.0 : 1 - std::max(0.0, simExcess(pd)); }});
  rules.push_back({"G6 lgate01 sim excess norm", [=](const PairData& pd) {
                     const Statistic s = [](const View& v) {
                       double t = 0;
                       for (int i = 0; i < v.n; ++i) t += v.sim[i];
                       return t / v.n;
                     };
                     const double m = meanOverNull(pd, s);
                     // Tells the scale from the data: a best score above 2 means scores up to 100,
                     // otherwise up to 1.
                     const double top = pd.sim.empty() ? 1 : (*std::max_element(pd.sim.begin(), pd.sim.end()) > 2 ? 100 : 1);
                     // On the scale of 100, a mean of 40 against 25 by chance gives 15 / 75 = 0.2,
                     // a distance of 0.8.
                     return pd.gate01 >= 0.05 ? 1.0 : 1 - std::clamp((s(realView(pd)) - m) / (top - m), 0.0, 1.0); }});
  rules.push_back({"G7 lgate05 sim excess norm", [=](const PairData& pd) {
                     const Statistic s = [](const View& v) {
                       double t = 0;
                       for (int i = 0; i < v.n; ++i) t += v.sim[i];
                       return t / v.n;
                     };
                     const double m = meanOverNull(pd, s);
                     const double top = pd.sim.empty() ? 1 : (*std::max_element(pd.sim.begin(), pd.sim.end()) > 2 ? 100 : 1);
                     return pd.gate05 >= 0.05 ? 1.0 : 1 - std::clamp((s(realView(pd)) - m) / (top - m), 0.0, 1.0); }});
  rules.push_back({"G3 lgate05 sim excess/200", [=](const PairData& pd) {
                     return pd.gate05 >= 0.05 ? 1.0 : 1 - std::max(0.0, simExcess(pd)) / 200; }});
  rules.push_back({"storey pi0 (0.5)", [&](const PairData& pd) {
                     return chanceShareOf(pd.p);
                   }});

  // Test statistics.
  std::vector<std::pair<std::string, Statistic>> statistics;
  // testP counts pairings that reach the real value, so each statistic must be larger the more
  // related the lists are.
  statistics.push_back({"count p<0.05", [](const View& v) { return countBelow(v, 0.05); }});
  statistics.push_back({"count p<0.02", [](const View& v) { return countBelow(v, 0.02); }});
  statistics.push_back({"count p<0.01", [](const View& v) { return countBelow(v, 0.01); }});
  statistics.push_back({"count p<0.005", [](const View& v) { return countBelow(v, 0.005); }});
  statistics.push_back({"HC grid", [](const View& v) {
                          double best = -1e9;
                          for (double t : {0.001, 0.0025, 0.005, 0.01, 0.025, 0.05, 0.1}) {
                            const double c = countBelow(v, t);
                            // The excess of hits in standard deviations of a binomial count, the
                            // best level winning: 12 hits at 0.05 among 100 words give (12 - 5) /
                            // sqrt(4.75), about 3.2. The pairings choose their best level too, so
                            // the test allows for the choice.
                            best = std::max(best, (c - v.n * t) / std::sqrt(v.n * t * (1 - t)));
                          }
                          return best;
                        }});
  statistics.push_back({"HC grid 0.01-0.1", [](const View& v) {
                          double best = -1e9;
                          // Leaves out the strictest levels, where one hit weighs heavily: at
                          // 0.001 among 100 words a single hit already gives about 2.8.
                          for (double t : {0.01, 0.025, 0.05, 0.1}) {
                            const double c = countBelow(v, t);
                            best = std::max(best, (c - v.n * t) / std::sqrt(v.n * t * (1 - t)));
                          }
                          return best;
                        }});
  statistics.push_back({"TPM 0.05", [](const View& v) {
                          double t = 0;
                          for (int i = 0; i < v.n; ++i)
                            if (v.p[i] < 0.05) t += -std::log(v.p[i] / 0.05);
                          return t;
                        }});
  statistics.push_back({"sum 1-p", [](const View& v) {
                          double t = 0;
                          for (int i = 0; i < v.n; ++i) t += 1 - v.p[i];
                          return t;
                        }});
  statistics.push_back({"sum sim", [](const View& v) {
                          double t = 0;
                          for (int i = 0; i < v.n; ++i) t += v.sim[i];
                          return t;
                        }});

  std::vector<std::string> listRules;
  // May be given several times, each with one label.
  for (int k = 1; k < argc; ++k)
    if (!std::strcmp(argv[k], "--list")) listRules.push_back(argv[k + 1]);
  for (const Model& model : models) {
    if (!only.empty() && only != model.name) continue;
    std::vector<DataSet> sets;
    sets.push_back(gather(shared + "/leeainu", model.kind, false, permutations, seed));
    sets.push_back(gather(shared + "/kessler", model.kind, false, permutations, seed));
    sets.push_back(gather(shared + "/kessler", model.kind, true, permutations, seed));
    std::vector<int> caps;
    for (int k = 1; k < argc; ++k)
      if (!std::strcmp(argv[k], "--strat")) caps.push_back(std::atoi(argv[k + 1]));
    if (std::find_if(argv, argv + argc, [](const char* a) { return !std::strcmp(a, "--time"); }) != argv + argc) {
      for (const DataSet& ds : sets) {
        const auto start = std::chrono::steady_clock::now();
        double sum = 0;
        for (const PairData& pd : ds.pairs) {
          WordLengths lengths{pd.len1, pd.len2};
          // Copied once per language pair, within the timed span, for ten runs of the test.
          PermutationNull null = pd.null;
          for (int rep = 0; rep < 10; ++rep) sum += lengthConditionedLanguagePValue(null, pd.sim, lengths);
        }
        const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
        // Printing the sum also keeps the timed results in use.
        std::printf("%s: the test %.3f ms per language pair (%g)\n", ds.name.c_str(), ms / 10 / ds.pairs.size(), sum);
      }
    }
    // Must come before the derived sets below, which get their gates by being copied from these.
    for (DataSet& ds : sets) setGates(ds);
    for (const DataSet& ds : sets) {
      long small100 = 0, small1000 = 0, empty = 0, total = 0;
      for (const PairData& pd : ds.pairs) {
        std::map<std::pair<int,int>, int> sizes;
        for (int k = 0; k < pd.null.permutations; ++k)
          for (int i = 0; i < pd.n; ++i) ++sizes[{pd.len1[i], pd.nullLen2[(std::size_t)k * pd.n + i]}];
        for (int i = 0; i < pd.n; ++i) {
          // Shows how thin exact strata are: for each real pair, the number of shuffled pairs with
          // the same two lengths. An empty stratum also counts under both limits.
          const int s = sizes.count({pd.len1[i], pd.len2[i]}) ? sizes[{pd.len1[i], pd.len2[i]}] : 0;
          ++total; empty += s == 0; small100 += s < 100; small1000 += s < 1000;
        }
      }
      std::printf("%s: real pairs %ld, stratum empty %ld, <100 %ld, <1000 %ld\n", ds.name.c_str(), total, empty, small100, small1000);
    }
    // Fixed before more sets are added, so that strata and ranks are derived from the gathered
    // sets only, never from one another.
    const std::size_t plain = sets.size();
    for (int cap : caps)
      for (std::size_t d = 0; d < plain; ++d) sets.push_back(withStratifiedP(sets[d], cap));
    for (int k = 1; k < argc; ++k)
      if (!std::strcmp(argv[k], "--word"))
        for (std::size_t d = 0; d < plain; ++d)
          sets.push_back(withWordRankP(sets[d], std::atoi(argv[k + 1])));
    std::printf("== %s, %d permutations, seed %llu\n", model.name, permutations,
                (unsigned long long)seed);
    for (int k = 1; k < argc; ++k) {
      if (std::strcmp(argv[k], "--words")) continue;
      // Two language ids joined by a hyphen, in the order of the dataset; the reverse order finds
      // nothing.
      const std::string wanted = argv[k + 1];
      for (const DataSet& ds : sets)
        for (const PairData& pd : ds.pairs) {
          if (pd.first + "-" + pd.second != wanted) continue;
          std::vector<int> idx(pd.n);
          std::iota(idx.begin(), idx.end(), 0);
          // Sorts positions rather than words, because the vectors of the pair must keep their
          // common order.
          std::sort(idx.begin(), idx.end(), [&](int a, int b) { return pd.p[a] < pd.p[b]; });
          std::printf("-- %s %s\n", ds.name.c_str(), wanted.c_str());
          for (int j = 0; j < 25 && j < pd.n; ++j) {
            const int i = idx[j];
            std::printf("   %-16s %-16s sim %.3f p %.5f expert %d\n", pd.words1[i].c_str(),
                        pd.words2[i].c_str(), pd.sim[i], pd.p[i], pd.expert[i]);
          }
        }
    }
    std::printf("%-36s", "distance rule");
    for (const DataSet& ds : sets) std::printf(" %-17s", ds.name.substr(0, 17).c_str());
    std::printf("\n");
    for (const auto& [name, rule] : rules) {
      std::printf("%-36s", name.c_str());
      for (const DataSet& ds : sets) {
        const Correlations c = correlate(ds, rule);
        std::printf(" %.4f / %.3f ", c.r, c.rho);
      }
      std::printf("\n");
    }
    for (const std::string& wanted : listRules) {
      for (const DataSet& ds : sets) {
        std::printf("-- %s: %s\n", ds.name.c_str(), wanted.c_str());
        for (const auto& [name, rule] : rules) {
          if (name != wanted) continue;
          std::vector<std::pair<double, std::string>> rows;
          for (const PairData& pd : ds.pairs) {
            char line[200];
            std::snprintf(line, sizeof line, "  %-12s %-12s expert %.3f model %.4f n %d",
                          pd.first.c_str(), pd.second.c_str(), pd.expertDistance, rule(pd), pd.n);
            rows.push_back({pd.expertDistance, line});
          }
          std::sort(rows.begin(), rows.end());
          for (auto& row : rows) std::printf("%s\n", row.second.c_str());
        }
      }
    }
    std::printf("%-36s %-22s %-22s\n", "test statistic", "kessler rel<0.01 unrel<0.05",
                "no loans");
    for (const auto& [name, statistic] : statistics) {
      std::printf("%-36s", name.c_str());
      for (std::size_t d = 0; d < sets.size(); ++d) {
        // The prefix also matches the set without loans and the derived ones. The others have no
        // list of unrelated languages here, so only their pairs below 0.01 are counted.
        if (sets[d].name.rfind("kessler", 0) != 0) {
          int below = 0;
          for (const PairData& pd : sets[d].pairs) below += testP(pd, statistic) < 0.01;
          std::printf(" lee %3d/%3zu |", below, sets[d].pairs.size());
          continue;
        }
        int related = 0, relatedOk = 0, unrelated = 0, unrelatedBad = 0;
        std::string bad;
        for (const PairData& pd : sets[d].pairs) {
          const double p = testP(pd, statistic);
          if (isRelatedKessler(pd)) {
            ++related;
            relatedOk += p < 0.01;
            // A plus marks a related pair the test missed, a minus an unrelated pair it wrongly
            // found, each with p cut to three decimals.
            if (p >= 0.01) bad += " +" + pd.first + "-" + pd.second + std::to_string(p).substr(0, 5);
          } else {
            ++unrelated;
            unrelatedBad += p < 0.05;
            if (p < 0.05) bad += " -" + pd.first + "-" + pd.second + std::to_string(p).substr(0, 5);
          }
        }
        double zUnrelated = 0, zRelated = 0;
        for (const PairData& pd : sets[d].pairs) {
          const double m = meanOverNull(pd, statistic);
          double ss = 0;
          for (int k = 0; k < pd.null.permutations; ++k) {
            const double x = statistic(nullView(pd, k)) - m;
            ss += x * x;
          }
          // The real value in standard deviations of the null: 30 against a mean of 10 and a
          // deviation of 4 gives 5. Averaged by group, it still tells statistics apart when their
          // p have reached the smallest possible value.
          const double z = (statistic(realView(pd)) - m) / std::sqrt(ss / pd.null.permutations);
          (isRelatedKessler(pd) ? zRelated : zUnrelated) += z;
        }
        std::printf(" %2d/%2d %2d/%2d z %+.2f %+.1f%s |", relatedOk, related, unrelatedBad, unrelated,
                    zUnrelated / unrelated, zRelated / related, detail ? bad.c_str() : "");
      }
      std::printf("\n");
    }
  }
  return 0;
}
