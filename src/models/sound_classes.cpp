/*
 * Turns the spelling of a letter into a set of sound features and scores two such sets against
 * each other. soundOf takes the spelling apart into code points, starts the sound from the first
 * one found in the consonant or vowel table and lets later ones modify it; a spelling it cannot
 * start on gives a default Sound. soundSimilarity then picks a rule by kind: consonants start from
 * 10 and vowels from 5, and both lose points for their differences. Swapping the two sounds does
 * not change the score, and nothing is kept between calls.
 */
#include "models/sound_classes.h"

#include <utf8proc.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <vector>

namespace varlune {

namespace {

// What the bare letter says of its sound; length, nasality and the like come later, from
// applyModifier. Clicks have no manner of their own and are entered as voiceless stops.
struct ConsonantLetter {
  char32_t codePoint;
  Place place;
  Manner manner;
  bool voiced;
};

// Height runs from 0 (i, u) to 6 (a, ɑ), backness from 0 at the front to 2 at the back.
// vowelSimilarity subtracts these numbers, so a new row has to keep to the same scale.
struct VowelLetter {
  char32_t codePoint;
  std::uint8_t height;
  std::uint8_t backness;
  bool rounded;
};

using P = Place;
using M = Manner;

// The consonant letters of the International Phonetic Alphabet (and the
// plain letters that write the same sounds).
constexpr std::array<ConsonantLetter, 76> consonants = {{
    {U'p', P::bilabial, M::stop, false},        {U'b', P::bilabial, M::stop, true},
    {U't', P::alveolar, M::stop, false},        {U'd', P::alveolar, M::stop, true},
    {U'ʈ', P::retroflex, M::stop, false},       {U'ɖ', P::retroflex, M::stop, true},
    {U'c', P::palatal, M::stop, false},         {U'ɟ', P::palatal, M::stop, true},
    {U'k', P::velar, M::stop, false},           {U'g', P::velar, M::stop, true},
    {U'ɡ', P::velar, M::stop, true},            {U'q', P::uvular, M::stop, false},
    {U'ɢ', P::uvular, M::stop, true},           {U'ʡ', P::pharyngeal, M::stop, false},
    {U'ʔ', P::glottal, M::stop, false},         {U'\'', P::glottal, M::stop, false},
    {U'm', P::bilabial, M::nasal, true},        {U'ɱ', P::labiodental, M::nasal, true},
    {U'n', P::alveolar, M::nasal, true},        {U'ɳ', P::retroflex, M::nasal, true},
    {U'ɲ', P::palatal, M::nasal, true},         {U'ŋ', P::velar, M::nasal, true},
    {U'ɴ', P::uvular, M::nasal, true},          {U'ʙ', P::bilabial, M::trill, true},
    {U'r', P::alveolar, M::trill, true},        {U'ʀ', P::uvular, M::trill, true},
    {U'ⱱ', P::labiodental, M::tap, true},       {U'ɾ', P::alveolar, M::tap, true},
    {U'ɽ', P::retroflex, M::tap, true},         {U'ɸ', P::bilabial, M::fricative, false},
    {U'β', P::bilabial, M::fricative, true},    {U'f', P::labiodental, M::fricative, false},
    {U'v', P::labiodental, M::fricative, true}, {U'θ', P::dental, M::fricative, false},
    {U'ð', P::dental, M::fricative, true},      {U's', P::alveolar, M::fricative, false},
    {U'z', P::alveolar, M::fricative, true},    {U'ʃ', P::postalveolar, M::fricative, false},
    {U'ʒ', P::postalveolar, M::fricative, true}, {U'ʂ', P::retroflex, M::fricative, false},
    {U'ʐ', P::retroflex, M::fricative, true},   {U'ɕ', P::postalveolar, M::fricative, false},
    {U'ʑ', P::postalveolar, M::fricative, true}, {U'ç', P::palatal, M::fricative, false},
    {U'ʝ', P::palatal, M::fricative, true},     {U'x', P::velar, M::fricative, false},
    {U'ɣ', P::velar, M::fricative, true},       {U'χ', P::uvular, M::fricative, false},
    {U'ʁ', P::uvular, M::fricative, true},      {U'ħ', P::pharyngeal, M::fricative, false},
    {U'ʕ', P::pharyngeal, M::fricative, true},  {U'h', P::glottal, M::fricative, false},
    {U'ɦ', P::glottal, M::fricative, true},     {U'ɧ', P::velar, M::fricative, false},
    {U'ɬ', P::alveolar, M::lateral, false},     {U'ɮ', P::alveolar, M::lateral, true},
    {U'ʋ', P::labiodental, M::approximant, true}, {U'ɹ', P::alveolar, M::approximant, true},
    {U'ɻ', P::retroflex, M::approximant, true}, {U'j', P::palatal, M::approximant, true},
    {U'ɰ', P::velar, M::approximant, true},     {U'l', P::alveolar, M::lateral, true},
    {U'ɭ', P::retroflex, M::lateral, true},     {U'ʎ', P::palatal, M::lateral, true},
    {U'ʟ', P::velar, M::lateral, true},         {U'ɫ', P::alveolar, M::lateral, true},
    {U'w', P::bilabial, M::approximant, true},  {U'ʍ', P::bilabial, M::approximant, false},
    {U'ɥ', P::palatal, M::approximant, true},   {U'ʜ', P::pharyngeal, M::fricative, false},
    {U'ʢ', P::pharyngeal, M::fricative, true},  {U'ǀ', P::dental, M::stop, false},
    {U'ǁ', P::alveolar, M::stop, false},        {U'ǃ', P::postalveolar, M::stop, false},
    {U'ǂ', P::palatal, M::stop, false},         {U'ʘ', P::bilabial, M::stop, false},
}};

// The schwa has height 3 to itself, between e at 2 and ɛ at 4, so height costs it half a point
// against either.
constexpr std::array<VowelLetter, 29> vowels = {{
    {U'i', 0, 0, false}, {U'y', 0, 0, true},  {U'ɨ', 0, 1, false}, {U'ʉ', 0, 1, true},
    {U'ɯ', 0, 2, false}, {U'u', 0, 2, true},  {U'ɪ', 1, 0, false}, {U'ʏ', 1, 0, true},
    {U'ʊ', 1, 2, true},  {U'e', 2, 0, false}, {U'ø', 2, 0, true},  {U'ɘ', 2, 1, false},
    {U'ɵ', 2, 1, true},  {U'ɤ', 2, 2, false}, {U'o', 2, 2, true},  {U'ə', 3, 1, false},
    {U'ɚ', 3, 1, false}, {U'ɛ', 4, 0, false}, {U'œ', 4, 0, true},  {U'ɜ', 4, 1, false},
    {U'ɞ', 4, 1, true},  {U'ʌ', 4, 2, false}, {U'ɔ', 4, 2, true},  {U'æ', 5, 0, false},
    {U'ɐ', 5, 1, false}, {U'a', 6, 0, false}, {U'ɶ', 6, 0, true},  {U'ɑ', 6, 2, false},
    {U'ɒ', 6, 2, true},
}};

// The letter's code points with every composed letter taken apart, so that
// a nasal vowel is its vowel and a combining tilde.
std::vector<char32_t> decomposedCodePoints(std::string_view letter) {
  std::vector<char32_t> codePoints;
  utf8proc_uint8_t* decomposed = nullptr;
  const utf8proc_ssize_t length = utf8proc_map(
      reinterpret_cast<const utf8proc_uint8_t*>(letter.data()),
      static_cast<utf8proc_ssize_t>(letter.size()), &decomposed, UTF8PROC_DECOMPOSE);
  // A negative length is an error and leaves nothing to free; the empty list makes soundOf return
  // a default Sound.
  if (length < 0) return codePoints;
  const utf8proc_uint8_t* at = decomposed;
  utf8proc_ssize_t left = length;
  while (left > 0) {
    utf8proc_int32_t codePoint = 0;
    const utf8proc_ssize_t taken = utf8proc_iterate(at, left, &codePoint);
    // Without this a step of 0 would repeat for ever, and a negative one, an error code, would
    // move the pointer backwards.
    if (taken <= 0) break;
    codePoints.push_back(static_cast<char32_t>(codePoint));
    at += taken;
    left -= taken;
  }
  // utf8proc_map allocates its result with malloc and leaves it to the caller, hence free and not
  // delete.
  std::free(decomposed);
  return codePoints;
}

char32_t lowerAscii(char32_t codePoint) {
  // Only A to Z are folded, so P reads as p, while phonetic small capitals such as ɢ and ʀ, which
  // are sounds of their own, stay as they are.
  return codePoint >= U'A' && codePoint <= U'Z' ? codePoint + (U'a' - U'A') : codePoint;
}

// The result points into the constant table, so it stays valid and is not to be freed; null means
// the code point is no listed consonant.
const ConsonantLetter* consonantLetter(char32_t codePoint) {
  for (const ConsonantLetter& letter : consonants) {
    if (letter.codePoint == codePoint) return &letter;
  }
  return nullptr;
}

const VowelLetter* vowelLetter(char32_t codePoint) {
  for (const VowelLetter& letter : vowels) {
    if (letter.codePoint == codePoint) return &letter;
  }
  return nullptr;
}

// A modifier letter or combining mark: what it adds to the sound; false for
// a code point that is none.
bool applyModifier(char32_t codePoint, Sound& sound) {
  switch (codePoint) {
    case U'ː': case U'ˑ': sound.lengthened = true; return true;
    case U'\u0303': case U'ⁿ': sound.nasalized = true; return true;
    case U'ʷ': sound.rounded = true; return true;
    // These marks share one flag: kʰ against k costs 0.5, but kʰ against kʲ costs nothing.
    case U'ʰ': case U'ˀ': case U'ʼ': case U'ʲ': case U'ˡ': case U'ˠ': case U'ˤ':
      sound.secondary = true;
      return true;
    // Overrides the voicing from the table, so d with this ring below scores against t as an
    // identical sound, 10.
    case U'\u0325': sound.voiced = false; return true;
    case U'\u032C': sound.voiced = true; return true;
    default: break;
  }
  // Any other combining mark (tone, stress, syllabicity, a tie bar).
  const utf8proc_category_t category = utf8proc_category(static_cast<utf8proc_int32_t>(codePoint));
  // A mark accepted here without setting anything is simply passed over; false sends the code
  // point on to the letter tables.
  return category == UTF8PROC_CATEGORY_MN || category == UTF8PROC_CATEGORY_ME;
}

// A consonant letter after the first: of a stop and a fricative or lateral,
// an affricate at the second's place.
void addConsonant(const ConsonantLetter& letter, Sound& sound) {
  if (sound.kind != SoundKind::consonant) return;
  // t followed by ʃ turns from an alveolar stop into a postalveolar affricate. Voicing stays that
  // of the stop, and since the manner is then no longer a stop, a third consonant changes nothing.
  // A nasal followed by a stop stays the nasal.
  if (sound.manner == Manner::stop &&
      (letter.manner == Manner::fricative || letter.manner == Manner::lateral)) {
    sound.manner = Manner::affricate;
    sound.place = letter.place;
  }
}

// The groups are numbered from the lips (0) to the throat (4), and placeCost reads the difference
// of two numbers as a distance, so they must keep this order.
int placeGroup(Place place) {
  switch (place) {
    case Place::bilabial: case Place::labiodental: return 0;
    case Place::dental: case Place::alveolar: case Place::postalveolar: case Place::retroflex:
      return 1;
    case Place::palatal: return 2;
    case Place::velar: case Place::uvular: return 3;
    case Place::pharyngeal: case Place::glottal: return 4;
  }
  return 1;
}

// Goes by group and manner alone, so the dental fricatives θ and ð count as well.
bool isSibilantLike(const Sound& sound) {
  return placeGroup(sound.place) == 1 &&
         (sound.manner == Manner::fricative || sound.manner == Manner::affricate);
}

// What a difference of place costs: within a group a little, between
// neighbours in the mouth more, and between far places most; the back of
// the tongue and the glottis (k and h), and a sibilant and h, stand nearer
// than their places, as they often change into each other.
double placeCost(const Sound& first, const Sound& second) {
  if (first.place == second.place) return 0;
  const int a = placeGroup(first.place);
  const int b = placeGroup(second.place);
  // Must come after the test for the same place, which costs nothing: p and b cost 0, p and f 1.5.
  if (a == b) return 1.5;
  const int apart = std::abs(a - b);
  // Being neighbours is not enough, one of the two has to be palatal: t and c cost 2.5, but p and
  // t, also one group apart, fall through to 6.
  if (apart == 1 && (a == 2 || b == 2)) return 2.5;  // palatal beside coronal or velar
  if ((a == 3 && b == 4) || (a == 4 && b == 3)) return 3;
  if ((a == 4 && isSibilantLike(second)) || (b == 4 && isSibilantLike(first))) return 4;
  return 6;
}

// The numbers only name the classes; unlike those of placeGroup they are no scale, and mannerCost
// lists the cost of each pairing itself.
int mannerClass(Manner manner) {
  switch (manner) {
    case Manner::stop: case Manner::affricate: case Manner::fricative: return 0;  // obstruents
    case Manner::nasal: return 1;
    case Manner::trill: case Manner::tap: case Manner::lateral: return 2;  // liquids
    case Manner::approximant: return 3;
  }
  return 0;
}

double mannerCost(Manner first, Manner second) {
  if (first == second) return 0;
  const int a = mannerClass(first);
  const int b = mannerClass(second);
  // An affricate stands halfway between its parts: stop to affricate and affricate to fricative
  // cost 1 each, stop to fricative 2. Two different liquids, such as r and l, cost 1.
  if (a == b) return a == 0 ? ((first == Manner::stop && second == Manner::fricative) ||
                                       (first == Manner::fricative && second == Manner::stop)
                                   ? 2
                                   : 1)
                            : 1;
  if ((a == 2 && b == 3) || (a == 3 && b == 2)) return 3;
  if ((a == 0 && b == 3) || (a == 3 && b == 0)) return 3.5;
  if ((a == 0 && b == 1) || (a == 1 && b == 0)) return 4;
  // What is left is a nasal against a liquid or an approximant.
  return 5;
}

double consonantSimilarity(const Sound& first, const Sound& second) {
  // The same place and manner keep the full 10. Worked through with the voicing below: p and b
  // give 10 - 1 = 9, t and s give 10 - 2 = 8, k and h give 10 - 3 - 2 = 5.
  double score = 10 - placeCost(first, second) - mannerCost(first.manner, second.manner);
  if (first.voiced != second.voiced) score -= 1;
  if (first.secondary != second.secondary) score -= 0.5;
  if (first.rounded != second.rounded) score -= 0.5;
  if (first.lengthened != second.lengthened) score -= 0.5;
  if (first.nasalized != second.nasalized) score -= 0.5;
  return std::max(score, -5.0);
}

double vowelSimilarity(const Sound& first, const Sound& second) {
  // For i and u this is 5 - 0 - 2 - 1 = 2. For i and ɒ it is 5 - 3 - 2 - 1 = -1, which the floor
  // below lifts to 0.5, so two vowels never count against a pair of words, however far apart they
  // are.
  double score = 5 - 0.5 * std::abs(first.height - second.height) -
                 std::abs(first.backness - second.backness) -
                 (first.rounded != second.rounded ? 1 : 0);
  if (first.lengthened != second.lengthened) score -= 0.5;
  if (first.nasalized != second.nasalized) score -= 0.5;
  return std::max(score, 0.5);
}

// A glide and the vowel it is made like: j and i, w and u, ɥ and y.
bool glideOfVowel(const Sound& glide, const Sound& vowel) {
  // Only heights 0 and 1 qualify, so j goes with i and ɪ but not with e.
  if (glide.manner != Manner::approximant || vowel.height > 1) return false;
  // Rounding tells the two palatal glides apart: ɥ goes with y, j with i.
  if (glide.place == Place::palatal) return vowel.backness == 0 && glide.rounded == vowel.rounded;
  if (glide.place == Place::bilabial || glide.place == Place::velar)
    return vowel.backness == 2 && vowel.rounded;
  return false;
}

}  // namespace

Sound soundOf(std::string_view letter) {
  Sound sound;
  bool started = false;
  for (char32_t raw : decomposedCodePoints(letter)) {
    const char32_t codePoint = lowerAscii(raw);
    // Marks are read only once a letter has started the sound; one that stands first finds no
    // table entry and ends in the default Sound below.
    if (started && applyModifier(codePoint, sound)) continue;
    if (const ConsonantLetter* consonant = consonantLetter(codePoint)) {
      // A vowel letter written as a consonant after a vowel: the diphthong
      // keeps its first vowel.
      if (!started) {
        sound.kind = SoundKind::consonant;
        sound.place = consonant->place;
        sound.manner = consonant->manner;
        sound.voiced = consonant->voiced;
        // The consonant table has no column for rounding, so the three rounded glides are picked
        // out here; glideOfVowel relies on it.
        sound.rounded = consonant->codePoint == U'w' || consonant->codePoint == U'ʍ' ||
                        consonant->codePoint == U'ɥ';
        started = true;
      } else {
        addConsonant(*consonant, sound);
      }
      continue;
    }
    if (const VowelLetter* vowel = vowelLetter(codePoint)) {
      // A vowel after the start changes nothing: ai is scored as a, and a vowel written after a
      // consonant is dropped.
      if (!started) {
        sound.kind = SoundKind::vowel;
        sound.voiced = true;
        sound.height = vowel->height;
        sound.backness = vowel->backness;
        sound.rounded = vowel->rounded;
        started = true;
      }
      continue;
    }
    // An unlisted code point gives up the letter only when it comes first; after the start it is
    // skipped.
    if (!started) return Sound{};
  }
  return sound;
}

double soundSimilarity(const Sound& first, const Sound& second, bool sameLetter) {
  // Without features only the identity of the letter is left to judge by. The 5 equals a vowel's
  // score against itself, half that of a consonant.
  if (first.kind == SoundKind::unknown || second.kind == SoundKind::unknown)
    return sameLetter ? 5 : -5;
  if (first.kind == SoundKind::consonant && second.kind == SoundKind::consonant)
    return consonantSimilarity(first, second);
  if (first.kind == SoundKind::vowel && second.kind == SoundKind::vowel)
    return vowelSimilarity(first, second);
  // One sound is a consonant and the other a vowel by now, in either order; these two lines sort
  // them out for glideOfVowel, which needs the glide first.
  const Sound& consonant = first.kind == SoundKind::consonant ? first : second;
  const Sound& vowel = first.kind == SoundKind::vowel ? first : second;
  return glideOfVowel(consonant, vowel) ? 3 : -5;
}

}  // namespace varlune
