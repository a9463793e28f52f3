/*
 * Invents a family of related languages and writes it out as four CSV tables. A random
 * proto-lexicon is passed down from language to language with sound changes and replaced words,
 * and the cognate set numbers record which words still share an origin. One Random is handed by
 * reference through all the steps, so a draw added, dropped or moved changes everything generated
 * after it. generatedDatasetFolder ties generating and writing together and keeps the result for
 * later calls.
 */
#include "support/matrix/generated_dataset.h"

#include <cstdint>
#include <fstream>
#include <map>
#include <memory>

#include "support/temp_files.h"

namespace varlune::testing {

namespace {

// splitmix64: the same numbers on every machine and library.
struct Random {
  std::uint64_t state;
  std::uint64_t next() {
    std::uint64_t z = (state += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
  }
  // The bound must be above 0, as it is a divisor; below(1) gives 0 but still uses up a draw.
  int below(int bound) { return static_cast<int>(next() % static_cast<std::uint64_t>(bound)); }
  // below(100) gives 0 to 99, so chance(30) holds for the 30 values 0 to 29.
  bool chance(int percent) { return below(100) < percent; }
};

const std::vector<std::string> consonants = {"p", "t", "k", "b", "d", "g", "m", "n",
                                             "s", "l", "r", "w", "j", "h", "ʃ", "ŋ"};
const std::vector<std::string> vowels = {"a", "e", "i", "o", "u", "á", "ə", "ɨ"};

// A word as its sounds, so that a sound change replaces whole sounds.
using Sounds = std::vector<int>;  // consonant k as k, vowel k as 100 + k

Sounds randomWord(Random& random) {
  Sounds word;
  // One to three syllables of two or three sounds each, so a word has 2 to 9 sounds and is never
  // empty.
  const int syllables = 1 + random.below(3);
  for (int s = 0; s < syllables; ++s) {
    word.push_back(random.below(static_cast<int>(consonants.size())));
    word.push_back(100 + random.below(static_cast<int>(vowels.size())));
    if (random.chance(30)) word.push_back(random.below(static_cast<int>(consonants.size())));
  }
  return word;
}

std::string spelled(const Sounds& word) {
  std::string text;
  // The offset of 100 tells the kinds apart, so 107 is vowels[7]. It works while there are at most
  // 100 consonants.
  for (int sound : word) text += sound >= 100 ? vowels[sound - 100] : consonants[sound];
  return text;
}

struct Lexeme {
  Sounds sounds;
  int cognateSet = 0;
  bool missing = false;
  bool synonym = false;
};

// One sound becomes another everywhere in the language.
void changeSound(std::vector<Lexeme>& words, Random& random) {
  const bool vowel = random.chance(40);
  const int size = static_cast<int>(vowel ? vowels.size() : consonants.size());
  const int base = vowel ? 100 : 0;
  // Both sounds are drawn from the same kind, so a vowel never becomes a consonant. When `to`
  // already exists in the language the two sounds merge, and when both draws are equal nothing
  // changes.
  const int from = base + random.below(size);
  const int to = base + random.below(size);
  for (Lexeme& word : words) {
    for (int& sound : word.sounds) {
      if (sound == from) sound = to;
    }
  }
}

std::vector<Lexeme> descendant(const std::vector<Lexeme>& parent, Random& random,
                               int& nextCognateSet) {
  std::vector<Lexeme> words = parent;
  const int changes = 1 + random.below(2);
  // Sound changes come before replacements, so a word newly made below does not undergo them.
  for (int c = 0; c < changes; ++c) changeSound(words, random);
  for (Lexeme& word : words) {
    if (random.chance(8)) {
      word.sounds = randomWord(random);
      // A replaced word is no longer related to the parent's, so it gets a number not used before.
      // Languages descended from this one inherit that number.
      word.cognateSet = nextCognateSet++;
    }
    // Both flags are drawn afresh for each language, so a word missing in the parent can be
    // present here.
    word.missing = random.chance(2);
    word.synonym = random.chance(3);
  }
  return words;
}

std::string numbered(const std::string& stem, int number) {
  // Pads to three digits: 7 gives "c007" for the stem "c", while 1000 stays "c1000".
  std::string digits = std::to_string(number);
  return stem + std::string(digits.size() < 3 ? 3 - digits.size() : 0, '0') + digits;
}

void writeFile(const std::string& path, const std::string& text) {
  std::ofstream out(path, std::ios::binary);
  out << text;
}

}  // namespace

GeneratedDataset generateDataset(int languageCount, int conceptCount) {
  // The seed depends on the two sizes alone, so equal sizes give an equal dataset. The large
  // factor keeps swapped sizes, such as 2 and 3 against 3 and 2, on different seeds.
  Random random{0x5EEDull + static_cast<std::uint64_t>(languageCount) * 1000003u +
                static_cast<std::uint64_t>(conceptCount)};
  GeneratedDataset dataset;
  for (int c = 1; c <= conceptCount; ++c) dataset.concepts.push_back(numbered("c", c));
  int nextCognateSet = 1;
  std::vector<Lexeme> proto;
  for (int c = 0; c < conceptCount; ++c) proto.push_back({randomWord(random), nextCognateSet++});
  std::vector<std::vector<Lexeme>> lexicons;
  for (int l = 0; l < languageCount; ++l) {
    // The first language descends from the proto-lexicon, which is not itself written out, and
    // later ones from any language before them. The reference points into lexicons and is read
    // only before push_back, which may move the elements.
    const std::vector<Lexeme>& parent =
        l == 0 ? proto : lexicons[static_cast<std::size_t>(random.below(l))];
    lexicons.push_back(descendant(parent, random, nextCognateSet));
    dataset.languages.push_back(numbered("lang", l + 1));
  }
  for (int l = 0; l < languageCount; ++l) {
    for (int c = 0; c < conceptCount; ++c) {
      const Lexeme& word = lexicons[static_cast<std::size_t>(l)][static_cast<std::size_t>(c)];
      const std::string id = dataset.languages[static_cast<std::size_t>(l)] + "_" +
                             dataset.concepts[static_cast<std::size_t>(c)];
      // A missing word leaves no form at all, not even a synonym.
      if (word.missing) continue;
      const std::string set = dataset.concepts[static_cast<std::size_t>(c)] + "-" +
                              std::to_string(word.cognateSet);
      dataset.forms.push_back({id + "-1", dataset.languages[static_cast<std::size_t>(l)],
                               dataset.concepts[static_cast<std::size_t>(c)],
                               spelled(word.sounds), set});
      // The synonym is an unrelated random word, and its empty set keeps it out of the cognate
      // table.
      if (word.synonym)
        dataset.forms.push_back({id + "-2", dataset.languages[static_cast<std::size_t>(l)],
                                 dataset.concepts[static_cast<std::size_t>(c)],
                                 spelled(randomWord(random)), ""});
    }
  }
  return dataset;
}

void writeDatasetFolder(const GeneratedDataset& dataset, const std::string& folder) {
  std::string languages = "ID,Name\n";
  for (std::size_t l = 0; l < dataset.languages.size(); ++l)
    languages += dataset.languages[l] + ",Language " + std::to_string(l + 1) + "\n";
  std::string parameters = "ID,Name\n";
  for (std::size_t c = 0; c < dataset.concepts.size(); ++c)
    parameters += dataset.concepts[c] + ",concept " + std::to_string(c + 1) + "\n";
  std::string forms = "ID,Language_ID,Parameter_ID,Form\n";
  std::string cognates = "ID,Form_ID,Cognateset_ID\n";
  for (const GeneratedForm& form : dataset.forms) {
    // Fields are joined without quoting, which works because the generated names and sounds
    // contain no commas, quotes or line breaks.
    forms += form.id + "," + form.language + "," + form.parameter + "," + form.form + "\n";
    if (!form.cognateSet.empty())
      cognates += form.id + "-cog," + form.id + "," + form.cognateSet + "\n";
  }
  writeFile(folder + "/languages.csv", languages);
  writeFile(folder + "/parameters.csv", parameters);
  writeFile(folder + "/forms.csv", forms);
  writeFile(folder + "/cognates.csv", cognates);
}

const std::string& generatedDatasetFolder(int languageCount, int conceptCount) {
  // Static, so a dataset is built once per pair of sizes and its folder object is held until the
  // program ends. Adding to a map does not move its other entries, so references returned earlier
  // stay valid.
  static std::map<std::pair<int, int>, std::unique_ptr<TempDirectory>> folders;
  static std::map<std::pair<int, int>, std::string> paths;
  const std::pair<int, int> sizes{languageCount, conceptCount};
  if (!paths.count(sizes)) {
    folders[sizes] = std::make_unique<TempDirectory>();
    paths[sizes] = folders[sizes]->path.string();
    writeDatasetFolder(generateDataset(languageCount, conceptCount), paths[sizes]);
  }
  return paths[sizes];
}

}  // namespace varlune::testing
