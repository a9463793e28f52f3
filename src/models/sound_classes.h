// What a letter sounds like, as far as the International Phonetic Alphabet
// tells it, and how alike two sounds are in general, before anything is
// learnt of a language pair. A sound is its main letter's features: for a
// consonant the place and manner of articulation and the voice, for a vowel
// its height, backness and rounding; a second consonant letter makes an
// affricate (`ts`, `tʃ`, `pf`), a second vowel a diphthong (kept as its
// first vowel), and the modifier letters and combining marks add length,
// aspiration, glottalization, labialization, palatalization or nasality.
// A letter of no known sound (a digit, a dot, a tone) is alike only to
// itself.
#pragma once
#include <cstdint>
#include <string_view>

namespace varlune {

enum class SoundKind : std::uint8_t { unknown, consonant, vowel };

// Places from the lips back: bilabial, labiodental, dental, alveolar,
// postalveolar, retroflex, palatal, velar, uvular, pharyngeal, glottal.
enum class Place : std::uint8_t {
  bilabial, labiodental, dental, alveolar, postalveolar, retroflex, palatal, velar, uvular,
  pharyngeal, glottal
};
enum class Manner : std::uint8_t {
  stop, affricate, fricative, nasal, trill, tap, lateral, approximant
};

struct Sound {
  SoundKind kind = SoundKind::unknown;
  Place place = Place::alveolar;
  Manner manner = Manner::stop;
  bool voiced = false;
  std::uint8_t height = 0;    // vowels: 0 close to 6 open
  std::uint8_t backness = 0;  // vowels: 0 front, 1 central, 2 back
  bool rounded = false;       // vowels, and labialized consonants
  bool nasalized = false;
  bool lengthened = false;
  bool secondary = false;     // aspirated, glottalized, palatalized, lateral release
};

// The sound of a letter as written (UTF-8, any normalization).
Sound soundOf(std::string_view letter);

// How alike two sounds are in general, from 10 (the same consonant) down to
// about -5: consonants by place, manner and voice; vowels alike among
// themselves, at most 5, since vowels change most; a vowel and a consonant
// unlike, but for the glides and their vowels (j and i, w and u).
// Two unknown sounds score 5 when they are the same letter, else -5.
double soundSimilarity(const Sound& first, const Sound& second, bool sameLetter);

}  // namespace varlune
