// Transcription of words into phoneme strings with stress: the letter-to-sound rules and
// the stress and reduction pass of both builds, the dictionary's words over the rules,
// the German endings and compounds, and every headword of the shipped data set.

#include "speech/LetterToSound.h"
#include "speech/Transcription.h"
#include "speech/tests/ShippedSet.h"
#include "speech/tests/Transcriptions.h"

#include <gtest/gtest.h>

namespace {

using namespace text_test;

struct Case {
    const char* word;
    const char* expected;
};

void Check(bool german, std::initializer_list<Case> cases)
{
    Transcriber t(german);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.word);
        EXPECT_EQ(t(c.word), c.expected);
    }
}

TEST(TranscriptionTest, RussianDevoicingAssimilationAndSoftConsonants)
{
    Check(false, {
                     // Final devoicing, also of a soft consonant and of ж.
                     {"хлеб", "x lj e ' p"},
                     {"город", "g o ' r = t"},
                     {"глаз", "g l a ' s"},
                     {"дрожь", "d r o ' sh"},
                     {"день", "dj e ' nj"},
                     // с and з are soft before a soft т д н, not before other soft consonants.
                     {"стена", "sj tj I n a '"},
                     {"песня", "pj e ' sj nj ="},
                     {"гвоздь", "g v o ' sj tj"},
                     {"казнить", "k ^ zj nj i ' tj"},
                     {"смерть", "s mj e ' r tj"},
                     {"праздник", "p r a ' zj nj I k"},
                     // Final -сть keeps its с hard; a doubled consonant before a front vowel
                     // is soft as a whole.
                     {"гость", "g o ' s tj"},
                     {"радость", "r a ' d = s tj"},
                     {"комиссия", "k ^ mj i ' sj sj I j ^"},
                     {"ранний", "r a ' nj nj I j"},
                     // Voiced before voiceless, voiceless before a voiced stop; в does not voice.
                     {"лодка", "l o ' t k ^"},
                     {"сделать", "zj dj e ' l = tj"},
                     {"всё", "f sj o '"},
                     {"свет", "s vj e ' t"},
                     // Clusters with a silent letter or one sound.
                     {"солнце", "s o ' n c y"},
                     {"честный", "ch e ' s n y j"},
                     {"счастье", "Sj a ' sj tj j E"},
                     {"учиться", "u ch i ' c ^"},
                     // е ю я after a vowel and after ь begin with й.
                     {"станция", "s t a ' n c y j ^"},
                     // The first в of -вств- is silent only in чувство and здравствуй; т before
                     // a soft д is a soft д.
                     {"королевство", "k = r ^ lj e ' f s t v ="},
                     {"чувство", "ch u ' s t v ="},
                     {"здравствуйте", "z d r a ' s t v u j tj E"},
                     {"отделение", "^ dj I lj e ' nj I j E"},
                     {"друзья", "d r u ' zj j ^"},
                 });
}

TEST(TranscriptionTest, RussianStressAndVowelReduction)
{
    Check(false, {
                     // о directly before the stress is ^, two before it (after a consonant) =,
                     // at the word's start ^.
                     {"молоток", "m = l ^ t o ' k"},
                     {"голова", "g = l ^ v a '"},
                     {"окно", "^ k n o '"},
                     // Default stress: three vowels the second-to-last, five the third-to-last.
                     {"колено", "k ^ lj e ' n ="},
                     {"барабанщица", "b = r ^ b a ' n Sj I c ^"},
                     // Unstressed а after a soft consonant before the stress is I.
                     {"читать", "ch I t a ' tj"},
                     {"смеяться", "s mj I j a ' c ^"},
                     // After the always hard ж ш ц an unstressed е or и is y, also at the
                     // word's end; stressed it keeps its sound.
                     {"жена", "zh y n a '"},
                     {"шестой", "sh y s t o ' j"},
                     {"цена", "c y n a '"},
                     {"жираф", "zh y r a ' f"},
                     {"больше", "b o ' lj sh y"},
                     {"целый", "c e ' l y j"},
                     {"жест", "zh e ' s t"},
                     // Suffix classes: -ывать/-ивать stresses the vowel before, -ой its о.
                     {"спрашивать", "s p r a ' sh y v = tj"},
                     {"молодой", "m = l ^ d o ' j"},
                     {"показывать", "p ^ k a ' z y v = tj"},
                     {"отсасывание", "^ t s a ' s y v = nj I j E"},
                     // Roots in ы и before -вать (крыть, бить) stress -ать.
                     {"накрывать", "n = k r y v a ' tj"},
                     {"сбивать", "z bj I v a ' tj"},
                     // -еский/-ическая: one stress, on the syllable before -еск-, never two.
                     {"ахроматический", "^ x r = m ^ tj i ' ch I s kj I j"},
                     {"историческая", "i s t ^ rj i ' ch I s k = j ^"},
                     {"человеческий", "ch I l ^ vj e ' ch I s kj I j"},
                     {"русский", "r u ' s s kj I j"},
                     // A word ending in a consonant stresses its last vowel, -ник and -ий do not.
                     {"залив", "z ^ lj i ' f"},
                     {"союз", "s ^ j u ' s"},
                     {"продукт", "p r ^ d u ' k t"},
                     {"велосипед", "vj I l = sj I pj e ' t"},
                     {"чайник", "ch a ' j nj I k"},
                     // -олог names stress the о before -лог.
                     {"биолог", "bj I o ' l = k"},
                     // One vowel is stressed; ы is y.
                     {"мы", "m y '"},
                     {"быть", "b y ' tj"},
                 });
}

TEST(TranscriptionTest, RussianStemStressClasses)
{
    Check(false, {
                     // -енный -анный -ованный stress the syllable before the suffix; after
                     // в г ц п м, -ированный and странный the suffix's own vowel.
                     {"изношенный", "i z n o ' sh y n y j"},
                     {"мгновенный", "m g n ^ vj e ' n n y j"},
                     {"современный", "s = v rj I mj e ' n n y j"},
                     {"ответственный", "^ t vj e ' t s t vj I n y j"},
                     {"запутанный", "z ^ p u ' t = n y j"},
                     {"организованный", "^ r g = nj I z o ' v = n y j"},
                     {"гарантированный", "g = r ^ n tj i ' r = v = n y j"},
                     {"странный", "s t r a ' n n y j"},
                     // -остный and -очный stress the syllable before them, not in восточный.
                     {"радостный", "r a ' d = s n y j"},
                     {"загадочный", "z ^ g a ' d = ch n y j"},
                     {"восточный", "v ^ s t o ' ch n y j"},
                     // -ствовать, -едовать, -ьзовать stress the stem; -надцать its на.
                     {"чувствовать", "ch u ' s t v = v = tj"},
                     {"следовать", "s lj e ' d = v = tj"},
                     {"использовать", "i s p o ' lj z = v = tj"},
                     {"пятнадцать", "pj I t n a ' t c = tj"},
                     // -ить after ж is stressed; after -нч- -ав- -ер- and a vowel the stem
                     // is, not in давить.
                     {"сложить", "s l ^ zh y ' tj"},
                     {"закончить", "z ^ k o ' n ch I tj"},
                     {"поставить", "p ^ s t a ' vj I tj"},
                     {"давить", "d ^ vj i ' tj"},
                     {"поверить", "p ^ vj e ' rj I tj"},
                     {"строить", "s t r o ' i tj"},
                     // -ница stresses the syllable before it, -ьница the one before that,
                     // граница its и.
                     {"работница", "r ^ b o ' t nj I c ^"},
                     {"пепельница", "pj e ' pj I lj nj I c ^"},
                     {"граница", "g r ^ nj i ' c ^"},
                     // -тик -лик and -ометр stress the syllable before; километр its е.
                     {"романтик", "r ^ m a ' n tj I k"},
                     {"кролик", "k r o ' lj I k"},
                     {"барометр", "b ^ r o ' mj E t r"},
                     {"километр", "kj I l ^ mj e ' t r"},
                     // Adjective endings stress the syllable before them, also in long
                     // words; -ого -его are read with в.
                     {"нормальная", "n ^ r m a ' lj n = j ^"},
                     {"автомобильный", "^ f t = m ^ bj i ' lj n y j"},
                     {"железнодорожная", "zh y lj I z n = d ^ r o ' zh n = j ^"},
                     {"красное", "k r a ' s n = j E"},
                     {"старого", "s t a ' r = v ="},
                     {"синего", "sj i ' nj I v ="},
                     {"зимние", "zj i ' m nj I j E"},
                     {"синяя", "sj i ' nj = j ^"},
                     {"вечернее", "vj I ch e ' r nj I j E"},
                     {"британские", "b rj I t a ' n s kj I j E"},
                     // Suffix classes hold for every adjective ending; -емый -ащий -ющий
                     // and -чество stress the syllable before the suffix, -ущий -ящий not.
                     {"нормального", "n ^ r m a ' lj n = v ="},
                     {"ответственная", "^ t vj e ' t s t vj I n = j ^"},
                     {"загадочных", "z ^ g a ' d = ch n y x"},
                     {"желаемый", "zh y l a ' j I m y j"},
                     {"желающий", "zh y l a ' j u Sj I j"},
                     {"будущее", "b u ' d u Sj I j E"},
                     {"ведущий", "vj I d u ' Sj I j"},
                     {"кипящий", "kj I pj a ' Sj I j"},
                     {"количество", "k ^ lj i ' ch I s t v ="},
                     {"мошенничество", "m ^ sh e ' nj nj I ch I s t v ="},
                     // Loans in -ер stress the stem, except after н м ц.
                     {"принтер", "p rj i ' n tj E r"},
                     {"характер", "x ^ r a ' k tj E r"},
                     {"инженер", "i n zh y nj e ' r"},
                     {"размер", "r ^ z mj e ' r"},
                     {"офицер", "^ fj I c e ' r"},
                     // лить keeps -ать stressed only after a prefix; -игрывать -ламывать
                     // and -пливать stress the stem.
                     {"наливать", "n = lj I v a ' tj"},
                     {"отбеливать", "^ d bj e ' lj I v = tj"},
                     {"накапливать", "n ^ k a ' p lj I v = tj"},
                     {"заигрывать", "z ^ i ' g r y v = tj"},
                     {"отламывать", "^ t l a ' m y v = tj"},
                     {"открывать", "^ t k r y v a ' tj"},
                     // After a prefix, звать шить пить keep -ать stressed; -ость keeps the
                     // stress of its adjective's suffix; существовать stresses -ать.
                     {"вызывать", "v y z y v a ' tj"},
                     {"нашивать", "n = sh y v a ' tj"},
                     {"выпивать", "v y pj I v a ' tj"},
                     {"показывать", "p ^ k a ' z y v = tj"},
                     {"внимательность", "v nj I m a ' tj I lj n = s tj"},
                     {"вежливость", "vj e ' zh lj I v = s tj"},
                     {"функциональность", "f u n k c y ^ n a ' lj n = s tj"},
                     {"существовать", "s u Sj I s t v ^ v a ' tj"},
                     {"исполнить", "i s p o ' l nj I tj"},
                     // -ировать stresses its и, also with -ся and -ние; older loans such as
                     // формировать stress -ать (not информировать).
                     {"регистрировать", "rj I gj I s t rj i ' r = v = tj"},
                     {"ориентироваться", "^ rj I j I n tj i ' r = v = c ^"},
                     {"дистанцироваться", "dj I s t ^ n c y ' r = v = c ^"},
                     {"формировать", "f = r mj I r ^ v a ' tj"},
                     {"формирование", "f = r mj I r ^ v a ' nj I j E"},
                     {"информировать", "i n f ^ r mj i ' r = v = tj"},
                     // -ельствовать and -чествовать stress the syllable before -ель- -еч-,
                     // чествовать its е; -ствование keeps the stress of its verb.
                     {"покровительствовать", "p = k r ^ vj i ' tj I lj s t v = v = tj"},
                     {"пророчествовать", "p r ^ r o ' ch I s t v = v = tj"},
                     {"чествовать", "ch e ' s t v = v = tj"},
                     {"путешествовать", "p u tj I sh e ' s t v = v = tj"},
                     {"существование", "s u Sj I s t v ^ v a ' nj I j E"},
                     {"чередоваться", "ch I rj I d ^ v a ' c ^"},
                     {"жаловаться", "zh a ' l = v = c ^"},
                     // -истка stresses the и; -щенный its е (not -чищенный); -угольник its о.
                     {"авантюристка", "^ v = n tj u rj i ' s t k ^"},
                     {"священный", "s vj I Sj e ' n n y j"},
                     {"очищенный", "^ ch i ' Sj I n y j"},
                     {"семиугольник", "sj I mj I u g o ' lj nj I k"},
                     // Participles keep the stress of their verb: -ывающий -ивающий (not
                     // открывающий), -ющийся, -дающий, работающий; -одящий -стоящий
                     // and -авший stress their я or а.
                     {"показывающий", "p ^ k a ' z y v = j u Sj I j"},
                     {"открывающий", "^ t k r y v a ' j u Sj I j"},
                     {"извиняющийся", "i z vj I nj a ' j u Sj I j sj ="},
                     {"выдающийся", "v y d ^ j u ' Sj I j sj ="},
                     {"работающий", "r ^ b o ' t = j u Sj I j"},
                     {"проводящий", "p r = v ^ dj a ' Sj I j"},
                     {"вышестоящий", "v y sh y s t ^ j a ' Sj I j"},
                     {"оставшийся", "^ s t a ' f sh y j sj ="},
                     {"опосредованный", "^ p ^ s rj e ' d = v = n y j"},
                     {"последовательный", "p ^ s lj e ' d = v = tj I lj n y j"},
                     // Adverbs keep the stress of their adjective; -чественный stresses
                     // the syllable before -еч-.
                     {"решительно", "rj I sh y ' tj I lj n ="},
                     {"существенно", "s u Sj e ' s t vj I n ="},
                     {"количественно", "k ^ lj i ' ch I s t vj I n ="},
                     {"качественный", "k a ' ch I s t vj I n y j"},
                     {"загадочно", "z ^ g a ' d = ch n ="},
                     {"срочно", "s r o ' ch n ="},
                     // светиться stresses -иться; -ятина the я; -ник -щик the syllable
                     // before them also in long words.
                     {"светиться", "s vj I tj i ' c ^"},
                     {"курятина", "k u rj a ' tj I n ^"},
                     {"железнодорожник", "zh y lj I z n = d ^ r o ' zh nj I k"},
                     {"ученик", "u ch I nj i ' k"},
                     // -иновый -иловый -ановый keep the stress of their noun; other -овый
                     // adjectives stress -ов- (лиловый).
                     {"резиновый", "rj I zj i ' n = v y j"},
                     {"акриловая", "^ k rj i ' l = v = j ^"},
                     {"банановый", "b ^ n a ' n = v y j"},
                     {"дубовый", "d u b o ' v y j"},
                     {"лиловый", "lj I l o ' v y j"},
                     // -ианство stresses its а.
                     {"вегетарианство", "vj I gj I t = rj I a ' n s t v ="},
                     // Perfective verbs stress their prefix вы-, also in their participles;
                     // the imperfectives выходить and выбирать do not.
                     {"выучить", "v y ' u ch I tj"},
                     {"выбросить", "v y ' b r = sj I tj"},
                     {"вытащить", "v y ' t = Sj I tj"},
                     {"выглянуть", "v y ' g lj = n u tj"},
                     {"вылететь", "v y ' lj I tj E tj"},
                     {"выбрать", "v y ' b r = tj"},
                     {"выспаться", "v y ' s p = c ^"},
                     {"выполненный", "v y ' p = l nj I n y j"},
                     {"выходить", "v y x ^ dj i ' tj"},
                     {"выбирать", "v y bj I r a ' tj"},
                 });
}

TEST(TranscriptionTest, RussianYoIsStressedWhereverItIsKnown)
{
    // A written ё reaches the rules as the stressed ё, with or without the stress mark: it
    // is o, stressed, softens the consonant before it and begins with й after a vowel, ь
    // and ъ; words the dictionary knows with ё are found written with е too.
    Check(false, {
                     {"ёлка", "j o ' l k ^"},
                     {"`ёлка", "j o ' l k ^"},
                     {"ЁЛКА", "j o ' l k ^"},
                     {"мёд", "mj o ' t"},
                     {"тётя", "tj o ' tj ="},
                     {"м`ама", "m a ' m ^"},
                     {"пьёт", "pj j o ' t"},
                     {"её", "j I j o '"},
                     {"подъёмный", "p ^ d j o ' m n y j"},
                     {"печёночница", "pj I ch o ' n = ch nj I c ^"},
                     {"жёлтый", "zh o ' l t y j"},
                     {"взлёт", "v z lj o ' t"},
                     // ё in the first part of a compound carries no main stress.
                     {"трёхмерный", "t rj ^ x mj e ' r n y j"},
                     {"четырёхугольник", "ch I t y rj ^ x u g o ' lj nj I k"},
                     {"трёх", "t rj o ' x"},
                     // Participles and nouns with ё; the dictionary's words also as the
                     // text gives them, with е.
                     {"котёнок", "k ^ tj o ' n = k"},
                     {"котенок", "k ^ tj o ' n = k"},
                     {"заключённый", "z = k lj u ch o ' n n y j"},
                     {"договорённость", "d = g = v ^ rj o ' n n = s tj"},
                     {"договоренность", "d = g = v ^ rj o ' n n = s tj"},
                 });
}

// The vowels of a phrase's words in order, each with "'" when it carries the stress.
std::string SpokenVowels(TextSide& side, const std::string& text)
{
    std::string out;
    for (const auto& phrase : side.Phrases(text))
        for (const Spoken& s : SpokenPhonemes(side.Pack(), phrase))
            if (side.Pack().IsVowel(s.code))
                out += std::string(side.Pack().names[s.code]) +
                       (s.mark == side.Pack().Code(58) || s.mark == side.Pack().Code(59) ? "' " : " ");
    return out;
}

struct Phrase {
    const char* text;
    const char* vowels;
};

// Every phrase's spoken vowels.
void CheckPhrases(bool german, std::initializer_list<Phrase> phrases)
{
    TextSide side(german);
    for (const Phrase& p : phrases) {
        SCOPED_TRACE(p.text);
        EXPECT_EQ(SpokenVowels(side, p.text), p.vowels);
    }
}

TEST(TranscriptionTest, RussianFunctionWordsLeanOnTheStressedWord)
{
    // Prepositions, the negation and conjunctions of one vowel stay unstressed and
    // reduced inside a phrase; the word after them keeps its stress. Alone, or only with
    // other leaning words, they carry the stress themselves.
    CheckPhrases(false, {
        {"на работе", "^ ^ o' E "},
        {"не знаю", "E a' u "},
        {"ключ от машины", "u' = ^ y' y "},
        {"что не так", "= E a' "},
        // The stressed word before a leaning word holds the phrase's stress too.
        {"вот для", "o' = "},
        {"на", "a' "},
        {"не", "e' "},
        {"для", "a' "},
        {"от", "o' "},
        {"но", "o' "},
        {"что", "o' "},
        {"не на", "e' a' "},
        // A comma ends the phrase: the leaning word after it has nothing to lean on.
        {"работа, на", "^ o' ^ a' "},
        // A word without a vowel gives no stress to lean on.
        {"к на", "a' "},
    });
    // As a word, before its phrase is known, the dictionary leaves it unstressed.
    Check(false, {{"на", "n ^"}, {"не", "nj E"}});
    // Other one-vowel words are stressed.
    Check(false, {{"дом", "d o ' m"}, {"сын", "s y ' n"}});
}

TEST(TranscriptionTest, RussianPrepositionVJoinedToTheNextWordKeepsThatWordsEntry)
{
    // The front end writes «в» and the next word as one word; the dictionary's entry of
    // that word still holds (кино, окно and городе stress other syllables than the rules
    // would), the в is voiceless before a voiceless consonant and an initial и is ы.
    Check(false, {
                     {"в кино", "f kj I n o '"},
                     {"в окно", "v ^ k n o '"},
                     {"в пальто", "f p ^ lj t o '"},
                     {"в городе", "v g o ' r = dj E"},
                     {"в игре", "v y g rj e '"},
                     // A word that is itself in the dictionary is not split, nor one whose
                     // rest is a leaning word.
                     {"вода", "v ^ d a '"},
                     {"вот", "v o ' t"},
                 });
}

TEST(TranscriptionTest, WithoutReductionTheStressIsStillPlaced)
{
    Transcriber t(false);
    // "~o3,2]" sets the no-reduction bit of the output flags.
    EXPECT_EQ(t.Names(t.Written("колено", 0, 0x02)), "k o lj e ' n o");
    TextSide side(false);
    const auto reduced = side.Phrases("колено");
    const auto plain = side.Phrases("~o3,2]колено");
    ASSERT_FALSE(reduced.empty());
    ASSERT_FALSE(plain.empty());
    EXPECT_NE(reduced[0], plain[0]);
}

// The word as the rules alone give it, stressed and reduced.
std::string RulesOnly(Transcriber& t, const std::string& utf8)
{
    const std::vector<BYTE> letters = t.Letters(utf8);
    RuleWord w;
    w.Set(letters.data(), static_cast<int>(letters.size()));
    PhonemeWord out;
    ApplyRules(t.pack, *t.pack.transcription, w, false, out);
    t.context->tokens.emphasis = 0;
    StressAndReduce(*t.context, out);
    return t.Names(out);
}

TEST(TranscriptionTest, TheDictionarysWordsOverrideTheRules)
{
    struct Override {
        bool german;
        const char* word;
        const char* rules;
        const char* dictionary;
    };
    const Override cases[] = {
        {false, "вода", "v o ' d ^", "v ^ d a '"},       // stress only
        {false, "что", "ch t o '", "sh t ="},             // a sound, and no stress
        {false, "его", "j e ' v =", "j I v o '"},         // another stress
        {false, "кислота", "kj I s l o ' t ^", "kj I s l ^ t a '"}, // end stress
        {false, "правило", "p r ^ vj i ' l =", "p r a ' vj I l ="}, // stem stress
        {false, "черная", "ch e ' r n = j ^", "ch o ' r n = j ^"}, // ё written as е
        {true, "was", "v aa ' s", "v a ' s"},             // vowel length
        {true, "hotel", "h o ' t = l", "h o t E ' l"},    // stress and vowel quality
        {true, "darauf", "d aa ' r aw f", "d a r aw ' f"},   // adverbs stress their second part
        {true, "weißer", "v aj ' z =R", "v aj ' s =R"},   // ß read as s stays voiceless
        {true, "zurzeit", "t s u ' r t s aj t", "t s u r t s aj ' t"}, // an adverb stressed on its second part
        {true, "moderne", "m o ' d E r n =", "m o d E ' r n ="}, // the adjective, found without its ending
    };
    for (const Override& c : cases) {
        SCOPED_TRACE(c.word);
        Transcriber t(c.german);
        EXPECT_EQ(RulesOnly(t, c.word), c.rules);
        EXPECT_EQ(t(c.word), c.dictionary);
    }
}

TEST(TranscriptionTest, GermanVowelLengthConsonantsAndEndings)
{
    Check(true, {
                    // Long before one consonant and a vowel, doubled or with h; short before two.
                    {"Rose", "r o ' z ="},
                    {"Bahn", "b aa ' n"},
                    {"Boot", "b o ' t"},
                    {"Mann", "m a ' n"},
                    {"Hütte", "h Y ' t ="},
                    {"Tür", "t y ' r"},
                    // ich and ach sounds.
                    {"Licht", "l I ' c t"},
                    {"Milch", "m I ' l c"},
                    {"Nacht", "n a ' x t"},
                    {"Buch", "b u ' x"},
                    // Final devoicing; -ig; st and sp at the word's start.
                    {"Tag", "t aa ' k"},
                    {"Hund", "h U ' n t"},
                    {"wichtig", "v I ' c t I c"},
                    {"König", "k oe ' n I c"},
                    {"Stein", "sh t aj ' n"},
                    {"sprechen", "sh p r E ' c = n"},
                    // -er and the stressed suffixes.
                    {"Bäcker", "b E ' k =R"},
                    {"Nation", "n aa t s j o ' n"},
                    {"studieren", "sh t u d i ' r = n"},
                    {"Automatisierung", "aw t o m aa t i z i ' r U ng"},
                    {"Akkusativ", "a k u z aa t i ' f"},
                    {"Benzin", "b E n t s i ' n"},
                    // -isch stresses the syllable before it.
                    {"Albanisch", "a l b aa ' n I sh"},
                    {"Englisch", "E ' ng l I sh"},
                    // -stik -tor -ium stress the syllable before, -enz -ell their own.
                    {"Akustik", "aa k U ' s t I k"},
                    {"Motor", "m o ' t o r"},
                    {"Aluminium", "aa l u m i ' n i u m"},
                    {"Konferenz", "k O n f e r E ' n t s"},
                    {"Aquarell", "aa k v aa r E ' l"},
                    // Loan words stress their last syllable: -al -an -at -id -it -il -ur -eur
                    // -är -ät -om -ol -ett -ei; the native -sal and the stem of Feier do not.
                    {"Kanal", "k aa n aa ' l"},
                    {"Vulkan", "v U l k aa ' n"},
                    {"Salat", "z aa l aa ' t"},
                    {"Chlorid", "k l o r i ' t"},
                    {"Granit", "g r aa n i ' t"},
                    {"Fossil", "f O s i ' l"},
                    {"Figur", "f i g u ' r"},
                    {"Friseur", "f r i z oe ' r"},
                    {"Militär", "m i l i t EE ' r"},
                    {"Atom", "aa t o ' m"},
                    {"Benzol", "b E n t s o ' l"},
                    {"Ballett", "b a l E ' t"},
                    {"Datei", "d aa t aj '"},
                    {"Schicksal", "sh I ' k s a l"},
                    // -iz is long and stressed; -äum is a stressed long ä and u, not the
                    // diphthong of a stem; anti- leaves the stress to the stem after it.
                    {"Notiz", "n o t i ' t s"},
                    {"Jubiläum", "j u b i l EE ' U m"},
                    {"säumen", "z oj ' m = n"},
                    {"Antilope", "a n t i l o ' p ="},
                    {"Antimon", "a n t i m o ' n"},
                    {"Antigen", "a n t i g e ' n"},
                    {"Feier", "f aj ' = r"},
                    // Greek and Latin endings: -gramm -skop -log -graf -fon -meter -thek -ular.
                    {"Kilogramm", "k i l O g r a ' m"},
                    {"Mikroskop", "m I k r O s k o ' p"},
                    {"Katalog", "k aa t aa l o ' k"},
                    {"Telefon", "t e l e f o ' n"},
                    {"Thermometer", "t E r m o m e ' t = r"},
                    {"Bibliothek", "b I b l I O t e ' k"},
                    {"Formular", "f O r m u l aa ' r"},
                    // -o stresses the syllable before it; zusammen its sam.
                    {"Tornado", "t O r n aa ' d o"},
                    {"Radio", "r aa ' d I o"},
                    {"gegnerisch", "g e ' g n = r I sh"},
                    {"zusammen", "t s u z a ' m = n"},
                    // Schwa in -erin, -erung and the linking -ens- of compounds.
                    {"Afrikanerin", "a ' f r i k aa n = r I n"},
                    {"Bewunderung", "b = v U ' n d = r U ng"},
                    {"Lebenslauf", "l e ' b = n s l aw f"},
                    {"Wissenschaft", "v I ' s = n sh a f t"},
                    // -er inside a word after two consonants is the vocalic r, not at the start.
                    {"Meisterschaft", "m aj ' s t =R sh a f t"},
                    {"Hundert", "h U ' n d =R t"},
                    {"Übersetzung", "y b =R z E ' t s U ng"},
                    {"Stern", "sh t E ' r n"},
                    {"Bern", "b E ' r n"},
                    // A stem's er after ent- and ver- is not the vocalic r.
                    {"Entfernung", "E n t f E ' r n U ng"},
                    // The prefix ab- before a consonant is short and voiceless.
                    {"Abfahrt", "a ' p f aa r t"},
                    // Unstressed prefixes: the stress falls after them.
                    {"bekommen", "b = k O ' m = n"},
                    {"verstehen", "f E r sh t e ' = n"},
                    {"aufstehen", "aw ' f sh t e = n"},
                    // be- and ge- before a stem's cluster or vowel, with the stem's h;
                    // the stems best- and gestern are not prefixed.
                    {"Gespräch", "g = sh p r E ' c"},
                    {"Bestand", "b = sh t a ' n t"},
                    {"Beobachtung", "b = o ' b a x t U ng"},
                    {"Gehalt", "g = h a ' l t"},
                    {"gestern", "g E ' s t =R n"},
                    // -ien and -ierin: i and schwa after the stressed syllable.
                    {"Italien", "i t aa ' l i = n"},
                    {"Algerierin", "a l g e ' r i = r I n"},
                    // Schwa in the linking -en- and -el-, not in a stem after a prefix.
                    {"Blumentopf", "b l u ' m = n t O p f"},
                    {"Apfelbaum", "a ' p f = l b aw m"},
                    {"Geschenk", "g = sh E ' ng k"},
                    {"Umwelt", "U ' m v E l t"},
                    // v in loan words, with a voiceless d before it (Advent); the linking s
                    // after -ung stays voiceless.
                    {"Advent", "a t v E ' n t"},
                    {"Virus", "v i ' r U s"},
                    {"vier", "f i ' r"},
                    {"Ordnungsamt", "O ' r d n U ng s a m t"},
                    // n before k and g after an- ein- un- is n, not in Anker and Angst; ge-
                    // after another prefix is unstressed.
                    {"Ankunft", "a ' n k U n f t"},
                    {"Angebot", "a ' n g = b o t"},
                    {"Anker", "a ' ng k = r"},
                    {"Angst", "a ' ng s t"},
                    {"ungleich", "U ' n g l aj c"},
                    // So is be- after another prefix before the cluster that begins a stem.
                    {"unbefristet", "U ' n b = f r I s t = t"},
                    {"Vorbesprechung", "f o ' r b = sh p r E c U ng"},
                    // Besen is no prefix be-.
                    {"Besen", "b e ' z = n"},
                    // The stem's e after ver- is full; -er after one consonant in a word of
                    // one vowel is a long e and r, never a stressed vocalic r.
                    {"verwenden", "f E r v E ' n d = n"},
                    {"verschwenden", "f E r sh v E ' n d = n"},
                    {"wer", "v e ' r"},
                    {"verschmelzen", "f E r sh m E ' l t s = n"},
                    {"beenden", "b = E ' n d = n"},
                    // A word's only e at its end is long; the er of a loan stem after kon-
                    // is full.
                    {"je", "j e '"},
                    {"Konzern", "k O n t s E ' r n"},
                    // So is a word's only e before -ns, unlike the genitive -ens.
                    {"Flensburg", "f l E ' n s b U r k"},
                    {"Herzens", "h E ' r t s = n s"},
                    // x closes the syllable; b d g before another consonant are voiceless;
                    // -igkeit has the ich sound; -er- after a diphthong is the vocalic r.
                    {"boxen", "b O ' k s = n"},
                    {"Halbzeit", "h a ' l p t s aj t"},
                    {"Blindheit", "b l I ' n t h aj t"},
                    {"Feigheit", "f aj ' k h aj t"},
                    {"Einigkeit", "aj ' n I c k aj t"},
                    {"Feuerwehr", "f oj ' =R v e r"},
                    // A stem's e before one consonant and an ending is long; Chemie has the
                    // ich sound, Chef the sh; the h of -heit and of enthalten is spoken.
                    {"Leben", "l e ' b = n"},
                    // So is a vowel before one consonant and a suffix; -sion is s j.
                    {"Bosheit", "b o ' s h aj t"},
                    {"Ladung", "l aa ' d U ng"},
                    {"Version", "v E r z j o ' n"},
                    {"Chemie", "c e m i '"},
                    {"Chef", "sh E ' f"},
                    {"Freiheit", "f r aj ' h aj t"},
                    {"enthalten", "E n t h a ' l t = n"},
                    // ch after eu and äu is the ich sound; ssch is s and sch, but s and
                    // ch in the diminutive; aus- before st sp keeps its s; zz is one ts.
                    {"Leuchte", "l oj ' c t ="},
                    {"Kriegsschiff", "k r i ' k s sh I f"},
                    {"bisschen", "b I ' s c = n"},
                    {"Ausstellung", "aw ' s sh t E l U ng"},
                    {"Pizza", "p I ' t s a"},
                    // d and g before a voiceless consonant and -lich are voiceless; initial
                    // rh is r; hoch- and vor- are long, schwer has its e.
                    {"freundlich", "f r oj ' n t l I c"},
                    {"möglich", "m oe ' k l I c"},
                    {"Rhein", "r aj ' n"},
                    {"Hochhaus", "h o ' x h aw s"},
                    {"Vorteil", "f o ' r t aj l"},
                    {"Schwert", "sh v e ' r t"},
                    // ab- aus- auf- ein- keep the stress before a stressed suffix, not in
                    // loans; -tik stresses the syllable before it, -iell its e.
                    {"aussortieren", "aw ' s z O r t i r = n"},
                    {"Abstraktion", "a p sh t r a k t s j o ' n"},
                    {"Informatik", "I n f O r m aa ' t I k"},
                    {"finanziell", "f i n a n t s j E ' l"},
                    // -in after l m s of loans is stressed; French ou is u; long u in Besuch.
                    {"Termin", "t E r m i ' n"},
                    {"Boulevard", "b u ' l e v a r t"},
                    {"Besuch", "b = z u ' x"},
                    // The loan prefixes kon- kom- are unstressed.
                    {"Kontakt", "k O n t a ' k t"},
                    {"Computer", "k O m p u ' t = r"},
                    {"Konzert", "k O n t s E ' r t"},
                    // -ine of loans is stressed and long.
                    {"Kabine", "k aa b i ' n ="},
                    {"Maschine", "m a sh i ' n ="},
                    {"Gardine", "g a r d i ' n ="},
                    // -er- before a consonant after b d f g p t is the vocalic r, not in a
                    // stem after a prefix nor after an-; -en- and -el- before a second part's
                    // vowel are schwa, not in Arsenal.
                    {"Federball", "f e ' d =R b a l"},
                    {"Jägermeister", "j EE ' g =R m aj s t = r"},
                    {"Gewerbe", "g = v E ' r b ="},
                    {"anerkennen", "a ' n E r k E n = n"},
                    {"Gartenarbeit", "g a ' r t = n a r b aj t"},
                    {"Bügeleisen", "b y ' g = l aj z = n"},
                    {"Arsenal", "a r z E n aa ' l"},
                    // ng keeps its g before o and u of loans, not in -ung; French ch- is sh;
                    // v of loans before e.
                    {"Tango", "t a ' ng g o"},
                    {"Bedingung", "b = d I ' ng U ng"},
                    {"Charme", "sh a ' r m ="},
                    {"Veteran", "v e t e r aa ' n"},
                    // erst and ernst are no prefix er-, and t and the h of -haft are two
                    // sounds; -mal after a consonant is the native
                    // noun; kommen is no prefix kom-; ab- before the stems of brechen and
                    // ducken is the stressed prefix; schmerz keeps its e before r.
                    {"ernsthaft", "E ' r n s t h a f t"},
                    {"manchmal", "m a ' n c m aa l"},
                    {"normal", "n O r m aa ' l"},
                    {"kommend", "k O ' m = n t"},
                    {"abbrechen", "a ' p b r E c = n"},
                    {"abducken", "a ' p d U k = n"},
                    {"Schmerz", "sh m E ' r t s"},
                    {"Hering", "h e ' r I ng"},
                    // A word's only e before nd is full; the stems -berg -werk keep their
                    // er; y is short before two consonants; c before e i y is ts; the -ow
                    // of Slavic names is f.
                    {"Wende", "v E ' n d ="},
                    {"Bamberg", "b a ' m b E r k"},
                    {"Kunstwerk", "k U ' n s t v E r k"},
                    {"Rhythmus", "r Y ' t m U s"},
                    {"Celsius", "t s E ' l z I U s"},
                    {"Charkow", "k a ' r k O f"},
                    // The n of a linking -en- before k and g is n, not in a stem after a
                    // prefix; a vowel before another vowel is long; -ael has a full e; st
                    // after a linking -en- begins a second part, not in a stem after a
                    // prefix.
                    {"Bienenkönigin", "b i ' n = n k oe n i g I n"},
                    {"Tränengas", "t r EE ' n = n g aa s"},
                    {"Geschenk", "g = sh E ' ng k"},
                    {"ablenken", "a ' p l E ng k = n"},
                    {"Theater", "t e aa ' t = r"},
                    {"Israel", "I ' s r a e l"},
                    {"Sonnenstrahl", "z O ' n = n sh t r aa l"},
                    {"Gespenster", "g = sh p E ' n s t = r"},
                    // Erde and erste have a long e, and d before g ends a part; -unst is no
                    // prefix un-; ver- after
                    // another prefix; a stem's er after a prefix keeps its e, not in Auster;
                    // -terie after a vowel is i and schwa.
                    {"Erdgas", "e ' r t g aa s"},
                    {"Kunst", "k U ' n s t"},
                    {"abverlangen", "a ' p f E r l a ng = n"},
                    {"ausmerzen", "aw ' s m E r t s = n"},
                    {"Austernpilz", "aw ' s t =R n p I l t s"},
                    {"Materie", "m aa t e ' r i ="},
                    // er- before a stem's vowel is the prefix; her- hin- vor- leave the stress
                    // to the prefix or her after them; Person stresses its o.
                    {"Ereignis", "E r aj ' g n I s"},
                    {"herankommen", "h E r a ' n k O m = n"},
                    {"hinzufügen", "h I n t s u ' f y g = n"},
                    {"vorhersagen", "f o r h e ' r z aa g = n"},
                    {"Person", "p E r z o ' n"},
                    // -od of loans stresses its o; -ländisch keeps the first part's stress.
                    {"Episode", "e p i z o ' d ="},
                    {"holländisch", "h O ' l E n d I sh"},
                });
}

TEST(TranscriptionTest, GermanSharpSAndSingleSFromTheFrontEnd)
{
    Check(true, {
                    // The front end writes ß as s: the stems spelled with it stay voiceless
                    // between vowels and keep their long vowel; a single s stays voiced.
                    {"heißen", "h aj ' s = n"},
                    {"Meißel", "m aj ' s = l"},
                    {"schließen", "sh l i ' s = n"},
                    {"draußen", "d r aw ' s = n"},
                    {"Straße", "sh t r aa ' s ="},
                    {"Preußen", "p r oj ' s = n"},
                    {"Füßchen", "f y ' s c = n"},
                    {"Straßen", "sh t r aa ' s = n"},
                    {"großen", "g r o ' s = n"},
                    {"großer", "g r o ' s =R"},
                    {"außen", "? aw ' s = n"},
                    {"außer", "? aw ' s =R"},
                    {"beißen", "b aj ' s = n"},
                    {"gießen", "g i ' s = n"},
                    {"vergießen", "f E r g i ' s = n"},
                    {"Füße", "f y ' s ="},
                    {"Soße", "z o ' s ="},
                    {"Blöße", "b l oe ' s ="},
                    {"Scheiße", "sh aj ' s ="},
                    {"Begrüßung", "b = g r y ' s U ng"},
                    {"Reise", "r aj ' z ="},
                    {"Schneise", "sh n aj ' z ="},
                    {"heiser", "h aj ' z =R"},
                    // An initial s before aus and ein is voiced.
                    {"seine", "z aj ' n ="},
                    {"sausen", "z aw ' z = n"},
                    // An s stripped with its ending after a voiceless consonant stays so.
                    {"Sachsen", "z a ' k s = n"},
                    {"Erbsen", "E ' r p s = n"},
                    {"Kekse", "k E ' k s ="},
                });
}

TEST(TranscriptionTest, GermanStemsThatLookLikePrefixesOrEndings)
{
    Check(true, {
                    // A word's only e before a final n l m t is full.
                    {"Gen", "g e ' n"},
                    {"Gel", "g e ' l"},
                    {"Creme", "k r e ' m ="},
                    {"Bremen", "b r e ' m = n"},
                    {"Segel", "z e ' g = l"},
                    // hun- and mit- are no prefixes; inter- keeps the loan's v; the -er of
                    // Panzer and Unwetter is an ending, their e before it short.
                    {"hundert", "h U ' n d =R t"},
                    {"Mitternacht", "m I ' t =R n a x t"},
                    {"Panzer", "p a ' n t s = r"},
                    {"Intervention", "I n t =R v E n t s j o ' n"},
                    {"Unwetter", "U ' n v E t = r"},
                    // Peoples in -ier and Latin agent nouns in -ator.
                    {"Spanier", "sh p aa ' n i =R"},
                    {"Kanadier", "k aa n aa ' d i =R"},
                    {"Moderator", "m o d e r aa ' t o r"},
                    // Verbs in über- and unter- stress their stem, also in -chen, and so
                    // do their nouns in -ung; other nouns stress the prefix.
                    {"überwinden", "y b =R v I ' n d = n"},
                    {"unterhalten", "U n t =R h a ' l t = n"},
                    {"überraschen", "y b =R r a ' sh = n"},
                    {"untersuchen", "U n t =R z u ' x = n"},
                    {"Überraschung", "y b =R r a ' sh U ng"},
                    {"Unterbrechung", "U n t =R b r E ' c U ng"},
                    {"Überblick", "y ' b =R b l I k"},
                    {"Unterricht", "U ' n t =R r I c t"},
                    // Schauspiel is schau- and spiel; Jagd has a long a.
                    {"Schauspieler", "sh aw ' sh p i l = r"},
                    {"Jagd", "j aa ' k t"},
                    // Tiger's i and g belong to its stem, lustiger's to -ig; schwer keeps its
                    // long e after a prefix too.
                    {"Tiger", "t i ' g =R"},
                    {"lustiger", "l U ' s t I g =R"},
                    {"beschwerlich", "b = sh v e ' r l I c"},
                    // -sam begins with a voiced s, also after a consonant, and a vowel before
                    // one consonant and -sam is long, as before -lich; not in Balsam nor
                    // before -samm-.
                    {"Beredsamkeit", "b = r e ' t z aa m k aj t"},
                    {"ratsam", "r aa ' t z aa m"},
                    {"Balsam", "b a ' l z aa m"},
                    {"Ansammlung", "a ' n z a m l U ng"},
                    // A linking s after a consonant leaves st to begin the next part as sh t;
                    // after a vowel ss is one s (misstrauen, wusste).
                    {"Adelsstand", "aa ' d = l s sh t a n t"},
                    {"Rechtsstaat", "r E ' c t s sh t aa t"},
                    {"misstrauen", "m I ' s t r aw = n"},
                    {"wusste", "v U ' s t ="},
                });
}

TEST(TranscriptionTest, GermanLoanEndingsPlaceTheStress)
{
    Check(true, {
                    // -ient -ienz -iell with ts before the glide; -tien stresses the vowel
                    // before it.
                    {"Patient", "p a t s j E ' n t"},
                    {"Audienz", "aw d i E ' n t s"},
                    {"potentiell", "p o t = n t s j E ' l"},
                    {"Dalmatien", "d a l m aa ' t s i = n"},
                    // -kt and -pt are stressed; so is -ik of Physik and Fabrik.
                    {"Effekt", "E f E ' k t"},
                    {"Konflikt", "k O n f l I ' k t"},
                    {"Rezept", "r e t s E ' p t"},
                    {"Physik", "f y z i ' k"},
                    {"Fabrik", "f a b r i ' k"},
                    // Final -a stresses a closed syllable before it, -ina its i; final -i
                    // the syllable before it.
                    {"Agenda", "aa g E ' n d a"},
                    {"Gorilla", "g o r I ' l a"},
                    {"Marina", "m aa r i ' n aa"},
                    {"Tsunami", "t s u n aa ' m i"},
                    // -ose -yse stress their vowel; a native stem such as -lose does not.
                    {"Diagnose", "d I a g n o ' z ="},
                    {"Analyse", "a n aa l y ' z ="},
                    {"Arbeitslose", "a ' r b aj t s l o z ="},
                    // Loans in ab- leave it unstressed; -tar and -olut are stressed, not
                    // Nektar.
                    {"Abduktion", "a p d U k t s j o ' n"},
                    {"absolut", "a p z o l u ' t"},
                    {"Altar", "a l t aa ' r"},
                    // A final -ie after l n d r of these stems is i and schwa, the stress
                    // before it; elsewhere -ie is stressed.
                    {"Linie", "l i ' n i ="},
                    {"Lilie", "l i ' l i ="},
                    {"Studie", "sh t u ' d i ="},
                    {"Harmonie", "h a r m o n i '"},
                    {"Leukämie", "l oj k EE m i '"},
                    {"Nektar", "n E ' k t a r"},
                    {"Heirat", "h aj ' r aa t"},
                    {"Familienname", "f aa m i ' l i = n aa m ="},
                    // A final -et after one consonant or a vowel is a stressed long e
                    // (also before an ending); after t or d, or a consonant before n or m,
                    // it is the schwa of a verb's form.
                    {"Gebet", "g = b e ' t"},
                    {"Alphabet", "a l f aa b e ' t"},
                    {"Planeten", "p l aa n e ' t = n"},
                    {"Prophet", "p r o f e ' t"},
                    {"verheiratet", "f E r h aj ' r aa t = t"},
                    {"vollendet", "f O ' l = n d = t"},
                    {"geöffnet", "g = OE ' f n = t"},
                    {"gewidmet", "g = v I ' d m = t"},
                    {"kneten", "k n e ' t = n"},
                    // gen- and ger- of loans are no prefix ge-; after a diphthong -one is a
                    // compound's unstressed second part.
                    {"Generator", "g e n e r aa ' t o r"},
                    {"Geranie", "g e r aa ' n i ="},
                    {"Zeitzone", "t s aj ' t s o n ="},
                    {"Melone", "m e l o ' n ="},
                    // elektr- stresses its lek unless a later syllable takes the stress.
                    {"elektrisch", "e l E ' k t r I sh"},
                    {"Elektrizität", "e l E k t r i t s i t EE ' t"},
                });
}

TEST(TranscriptionTest, GermanEndingsAreStrippedForTheLookUpAndAddedBack)
{
    Transcriber t(true);
    // «Tage» is «Tag» with -e: it ends in $D, =, $oo before the stress pass.
    const PhonemeWord tage = t.Raw("Tage");
    ASSERT_GE(tage.Length(), 8);
    const BYTE* end = tage.Phonemes() + tage.Length() - 8;
    EXPECT_EQ(end[0], t.pack.Code(77));
    EXPECT_EQ(end[4], 47);
    EXPECT_EQ(end[5], t.pack.Code(122));
    Check(true, {
                    // The stem's devoiced final consonant is voiced again before the ending.
                    {"Tage", "t aa ' g ="},
                    // Endings kept: after -ig, -en after ch, after a vowel and s.
                    {"lustige", "l U ' s t I g ="},
                    {"Kuchen", "k u ' x = n"},
                    {"Dose", "d o ' z ="},
                    // The dictionary knows the stem of «Wasser»; a doubled s stays voiceless.
                    {"Wasser", "v a ' s = r"},
                    {"Vater", "f aa ' t = r"},
                    // Loans and words of irregular stress from the dictionary, their stems
                    // with the endings added.
                    {"Büro", "b y r o '"},
                    {"lebendig", "l e b E ' n d I c"},
                    {"Forelle", "f o r E ' l ="},
                    {"Tomaten", "t o m aa ' t = n"},
                    {"Jahrhundert", "j aa r h U ' n d =R t"},
                    // The noun Weg and its forms are long; Problem keeps its -em.
                    {"Weg", "v e ' k"},
                    {"Wege", "v e ' g ="},
                    {"System", "z Y s t e ' m"},
                    // A stem in -er keeps a schwa and a consonantal r before the ending's
                    // vowel.
                    {"Wanderer", "v a ' n d = r = r"},
                    {"andere", "a ' n d = r ="},
                    {"Förderer", "f OE ' r d = r = r"},
                    {"Lehrer", "l e ' r = r"},
                    // Loans in -ine and -inen stress their long i; the feminine -in stays
                    // short and unstressed.
                    {"Kantine", "k a n t i ' n ="},
                    {"Maschinen", "m a sh i ' n = n"},
                    {"Mine", "m i ' n ="},
                    {"Protestantin", "p r o t E ' s t a n t I n"},
                    {"Lehrerinnen", "l e ' r = r I n = n"},
                    {"Schweine", "sh v aj ' n ="},
                    {"Melone", "m e l o ' n ="},
                    {"Stationen", "sh t aa t s j o ' n = n"},
                });
}

TEST(TranscriptionTest, GermanPrefixesAndLoansOfOwnReading)
{
    Check(true, {
                    // un- is short, not the Latin uni-; zu- is long, not in Zucker or Zunge.
                    {"Unordnung", "U ' n O r d n U ng"},
                    {"unten", "U ' n t = n"},
                    {"Union", "u n j o ' n"},
                    {"Zuschauer", "t s u ' sh aw = r"},
                    {"Zucker", "t s U ' k = r"},
                    {"Zunge", "t s U ' ng ="},
                    {"zurren", "t s U ' r = n"},
                    // -ig before a linking s or -st is read as at the word's end.
                    {"Königsberg", "k oe ' n I c s b E r k"},
                    {"zwanzigste", "t s v a ' n t s I c s t ="},
                    // ä before a vowel is long.
                    {"europäisch", "oj r o p EE ' I sh"},
                    // The linking -es- after nd is schwa, not in Abendessen.
                    {"Bundeskanzler", "b U ' n d = s k a n t s l = r"},
                    // erst and Gerste are no er- before st; erstaunen is.
                    {"erstens", "e ' r s t = n s"},
                    {"Gerste", "g E ' r s t ="},
                    {"erstaunen", "E r sh t aw ' n = n"},
                    // -sam begins with a voiced s.
                    {"seltsam", "z E ' l t z aa m"},
                    // French and Italian words.
                    {"Chance", "sh an ' s ="},
                    {"Chancen", "sh an ' s = n"},
                    {"Restaurant", "r E s t o r an '"},
                    {"italienisch", "i t aa l i e ' n I sh"},
                    {"Komma", "k O ' m a"},
                    {"Barriere", "b a r i e ' r ="},
                    {"Artikel", "a r t i ' k = l"},
                    // v after be- is voiceless; dsch begins a word as one voiced sound
                    // and is t and sch after a consonant; Objekt begins with p.
                    {"Bevölkerung", "b = f OE ' l k = r U ng"},
                    {"Dschungel", "d zh U ' ng = l"},
                    {"Landschaft", "l a ' n t sh a f t"},
                    {"Objekt", "O p j E ' k t"},
                    // Vowel length: Igel, quälen and Pferd are long, kurz and Klatsch
                    // short; s after m before a vowel is voiced.
                    {"Igel", "i ' g = l"},
                    {"quälen", "k v EE ' l = n"},
                    {"Pferde", "p f e ' r d ="},
                    {"kurz", "k U ' r t s"},
                    {"Amsel", "a ' m z = l"},
                    // ch before the s of a second part or of -st keeps its sound.
                    {"durchsuchen", "d U ' r c z u x = n"},
                    {"nächste", "n E ' c s t ="},
                    {"Wachs", "v a ' k s"},
                    // Plus is short; st after gegen- begins a second part.
                    {"Plus", "p l U ' s"},
                    {"Gegenstand", "g e ' g = n sh t a n t"},
                    // Atom keeps its stress before a second part; Antike from the
                    // dictionary's antik with -e.
                    {"Atombombe", "aa t o ' m b O m b ="},
                    {"Antike", "? a n t i ' k ="},
                    // um- is short, ur- long (not in Urne); Österreich and Schere are long.
                    {"Umwelt", "U ' m v E l t"},
                    {"Urlaub", "u ' r l aw p"},
                    {"Urne", "U ' r n ="},
                    {"Österreich", "oe ' s t =R r aj c"},
                    {"Schere", "sh e ' r ="},
                    // Initial y before a vowel is j; hundert keeps its h; st after st
                    // begins a part.
                    {"Yacht", "j a ' x t"},
                    {"dreihundert", "d r aj ' h U n d =R t"},
                    {"Dienststelle", "d i ' n s t sh t E l ="},
                    // English and French spellings: final y after a consonant is i, wh and
                    // gh at the start are v and g, a final tch is t and sch; Cent begins
                    // with s, not ts (Celsius does).
                    {"Handy", "h a ' n d i"},
                    {"Whisky", "v I ' s k i"},
                    {"Ghana", "g aa ' n aa"},
                    {"Match", "m a ' t sh"},
                    {"Clip", "k l I ' p"},
                    {"Cent", "s E ' n t"},
                    {"Celsius", "t s E ' l z I U s"},
                    // -servieren keeps e, r and a voiced v; vervielfachen is ver- and viel.
                    {"servieren", "z E r v i ' r = n"},
                    {"asservieren", "a s E r v i ' r = n"},
                    {"vervielfachen", "f E r f i ' l f a x = n"},
                    // gegen after a prefix keeps its schwa and n.
                    {"entgegenkommend", "E n t g = g = n k O ' m = n t"},
                    // sph at the start is s and f; b before -lich is voiceless; the h after
                    // au begins a second part.
                    {"Sphäre", "s f EE ' r ="},
                    {"üblich", "y ' p l I c"},
                    {"Bauherrin", "b aw ' h E r I n"},
                    // The stems of treten, quer and bequem keep their long e, un- before
                    // end- the stem's short e; the linking -en- before a second part's e
                    // and a schwa before -los are schwa.
                    {"betreten", "b = t r e ' t = n"},
                    {"queren", "k v e ' r = n"},
                    {"unbequem", "U ' n b = k v e m"},
                    {"unendlich", "U ' n E n t l I c"},
                    {"Siebeneck", "z i ' b = n E k"},
                    {"mühelos", "m y ' = l o s"},
                    // oben and Ober are no forms of the conjunction ob.
                    {"oben", "o ' b = n"},
                    {"Ober", "o ' b =R"},
                    // i and ö before one final consonant are long, as a, o, u, ä and ü are.
                    {"schön", "sh oe ' n"},
                    {"Öl", "oe ' l"},
                    {"Stil", "sh t i ' l"},
                    {"Biber", "b i ' b = r"},
                    // The loan stem nerv- before a vowel keeps its v; Nerv has f.
                    {"Nervosität", "n E r v o z i t EE ' t"},
                    {"Nerv", "n E ' r f"},
                    // Loans in veh- and volt- begin with v; Volk keeps its f.
                    {"Vehikel", "v e i ' k = l"},
                    {"Volt", "v O ' l t"},
                    {"Volk", "f O ' l k"},
                    // The noun Wal after a first part is not the stressed -al of loans;
                    // gestrig is no ge- word.
                    {"Blauwal", "b l aw ' v aa l"},
                    {"gestrig", "g E ' s t r I c"},
                    // kon- before g keeps the ng sound.
                    {"Kongress", "k O ng g r E ' s"},
                });
    // nz, rz and lz before w close their stem: Grenz|wert, not Gren|zwert.
    TextSide side(true);
    EXPECT_EQ(side.Normalise("Grenzwert"), "grenz [{~ 28 0}] wert .");
    EXPECT_EQ(side.Normalise("Kurzwelle"), "kurz [{~ 28 0}] welle .");
    EXPECT_EQ(side.Normalise("Salzwasser"), "salz [{~ 28 0}] wasser .");
    // ng before gr closes its stem.
    EXPECT_EQ(side.Normalise("umfangreich"), "umfang [{~ 28 0}] reich .");
    // tsch closes its stem: Klatsch|mohn, Deutsch|land.
    EXPECT_EQ(side.Normalise("Klatschmohn"), "klatsch [{~ 28 0}] mohn .");
    EXPECT_EQ(side.Normalise("Deutschland"), "deutsch [{~ 28 0}] land .");
    // lg is never cut (folgen, Folgejahr).
    EXPECT_EQ(side.Normalise("folgend"), "folgend .");
}

TEST(TranscriptionTest, GermanEndingsComeOnlyOffRealStems)
{
    // A stem list standing in for the dictionary: "gut" a stem, "sich" and "oder" function
    // words.
    const KnownStems stems{nullptr, [](const void*, const BYTE* letters, int length) {
                               const std::string stem(reinterpret_cast<const char*>(letters), static_cast<size_t>(length));
                               return stem == "gut" ? StemKind::kStem
                                      : stem == "sich" || stem == "oder" ? StemKind::kFunctionWord
                                                                         : StemKind::kUnknown;
                           }};
    struct Ending {
        const char* word;
        BYTE cls;
    };
    const Ending cases[] = {
        // -em only off a known stem: the nouns Problem and System keep it.
        {"gutem", ending::kEm},
        {"problem", 0},
        {"system", 0},
        // The other endings come off unknown stems as before, not off a function word.
        {"gute", ending::kE},
        {"tage", ending::kE},
        {"vater", ending::kEr},
        {"sicher", 0},
        {"lustige", 0},
        // A word known whole keeps its ending.
        {"oder", 0},
        // A loan's -ine and -inen after a consonant stay whole; the feminine -innen, a
        // diphthong's -eine and a vowel before -in (Ruine) lose their ending.
        {"kantine", 0},
        {"maschinen", 0},
        {"mine", 0},
        {"lehrerinnen", ending::kEn},
        {"schweine", ending::kE},
        {"ruine", ending::kE},
        {"melone", 0},
        {"ikonen", 0},
        {"stationen", ending::kEn},
    };
    for (const Ending& c : cases) {
        SCOPED_TRACE(c.word);
        RuleWord w;
        const std::string text = c.word;
        w.Set(reinterpret_cast<const BYTE*>(text.data()), static_cast<int>(text.size()));
        EXPECT_EQ(StripEnding(w, stems), c.cls);
    }
    // Through the shipped dictionary: «sicher» is no «sich» with -er and keeps its stress.
    Check(true, {{"sicher", "z I ' c =R"}, {"Problem", "p r o b l e ' m"}});
}

TEST(TranscriptionTest, GermanFunctionWordsLeanOnTheStressedWord)
{
    // Articles, prepositions, conjunctions, personal pronouns and auxiliaries stay
    // unstressed inside a phrase; alone, or only with other leaning words, they carry the
    // stress.
    CheckPhrases(true, {
        {"die Katze", "i a' = "},
        {"in der Stadt", "I e a' "},
        {"an der Nadel hängen", "a e aa' = E' = "},
        {"Hund und Katze", "U' U a' = "},
        {"er hat Zeit", "e a aj' "},
        {"ob er kommt", "O e O' "},
        // sein leans too; the indefinite article before its noun carries no stress.
        {"auf Zack sein", "aw a' aj "},
        {"an einem Strang", "a aj = a' "},
        {"sein", "aj' "},
        {"der", "e' "},
        {"in", "I' "},
        {"in der", "I' e' "},
        // Two-vowel prepositions and conjunctions lean too: their schwa does not count.
        {"über den Berg", "y =R e E' "},
        {"unter vier Augen", "U =R i' aw' = "},
        {"Tee oder Kaffee", "e' o =R a' e "},
        {"aber ja", "aa =R aa' "},
        {"über", "y' =R "},
        {"unter", "U' =R "},
        // So does the article with its ending, stressed only alone.
        {"eine Katze", "aj = a' = "},
        {"eine", "aj' = "},
    });
    TextSide side(true);
    // A function word is no compound part and takes no ending: bislang, Fürwort, ahnden
    // stay whole and stressed.
    EXPECT_EQ(side.Normalise("bislang"), "bislang .");
    EXPECT_EQ(side.Normalise("Fürwort"), "fürwort .");
    EXPECT_EQ(side.Normalise("ahnden"), "ahnden .");
    EXPECT_EQ(SpokenVowels(side, "bislang"), "I' a ");
}

TEST(TranscriptionTest, GermanCompoundsAreWrittenAsPartsWithSecondaryStress)
{
    TextSide side(true);
    EXPECT_EQ(side.Normalise("Bahnhof"), "bahn [{~ 28 0}] hof .");
    EXPECT_EQ(side.Normalise("Hausaufgabe"), "hausauf [{~ 28 0}] gabe .");
    EXPECT_EQ(side.Normalise("Straßenbahnhaltestelle"),
              "strasen [{~ 28 0}] bahn [{~ 28 0}] haltestelle .");
    // Clusters that begin a syllable (st, tr, kr) or close one inside a stem (nd, rt)
    // are never cut: the words stay whole.
    EXPECT_EQ(side.Normalise("Fenster"), "fenster .");
    EXPECT_EQ(side.Normalise("Demokratie"), "demokratie .");
    EXPECT_EQ(side.Normalise("Garten"), "garten .");
    EXPECT_EQ(side.Normalise("Kinder"), "kinder .");
    // Short words, and words whose only cluster is cut by an accepted prefix or suffix,
    // stay whole.
    EXPECT_EQ(side.Normalise("Tür"), "tür .");
    EXPECT_EQ(side.Normalise("aufstehen"), "aufstehen .");
    EXPECT_EQ(side.Normalise("verstehen"), "verstehen .");
    // Loan endings are not a compound's part.
    EXPECT_EQ(side.Normalise("Funktion"), "funktion .");
    EXPECT_EQ(side.Normalise("Emulsion"), "emulsion .");
    EXPECT_EQ(side.Normalise("filtrieren"), "filtrieren .");
    EXPECT_EQ(side.Normalise("Industrie"), "industrie .");
    // Nor are the loan endings that begin with their vowel and take the stem's last
    // consonant (Ärz-tin, Kon-junk-tiv, Alexan-drit, Ark-tis); chn and bbr are never cut.
    for (const Case& c : {Case{"Ärztin", "ärztin ."}, Case{"Konjunktiv", "konjunktiv ."},
                          Case{"Alexandrit", "alexandrit ."}, Case{"Arktis", "arktis ."},
                          Case{"Technologie", "technologie ."}, Case{"Gabbro", "gabbro ."},
                          Case{"Sextant", "sextant ."}})
        EXPECT_EQ(side.Normalise(c.word), c.expected) << c.word;
    // A linking s goes with the part before str; nstr of loans is never cut.
    EXPECT_EQ(side.Normalise("Todesstrafe"), "todes [{~ 28 0}] strafe .");
    EXPECT_EQ(side.Normalise("Instrument"), "instrument .");
    EXPECT_EQ(side.Normalise("Rekonstruktion"), "rekonstruktion .");
    // The cluster after a loan prefix is no seam.
    EXPECT_EQ(side.Normalise("Diskriminierung"), "diskriminierung .");
    EXPECT_EQ(side.Normalise("komplizieren"), "komplizieren .");
    EXPECT_EQ(side.Normalise("Kernreaktion"), "kern [{~ 28 0}] reaktion .");
    // A loan's short stem before a suffix that begins with a vowel is no part (the suffix
    // takes its consonant: Bul-ga-risch); a schwa syllable (-en -er -el) stays with the
    // part before it; a lengthening h before r is no seam; a word the dictionary knows,
    // whole or as a stem with its ending, stays whole. A prefix after a part stays a part.
    EXPECT_EQ(side.Normalise("Bulgarisch"), "bulgarisch .");
    EXPECT_EQ(side.Normalise("Norwegisch"), "norwegisch .");
    EXPECT_EQ(side.Normalise("galvanisch"), "galvanisch .");
    EXPECT_EQ(side.Normalise("Faszination"), "faszination .");
    // Before such a suffix only the consonants that close the stem need be a coda
    // (ser-vie-rung, the v begins the suffix's syllable).
    EXPECT_EQ(side.Normalise("Konservierung"), "konservierung .");
    EXPECT_EQ(side.Normalise("Denkmal"), "denk [{~ 28 0}] mal .");
    EXPECT_EQ(side.Normalise("Galgen"), "galgen .");
    EXPECT_EQ(side.Normalise("Felsenbirne"), "felsen [{~ 28 0}] birne .");
    EXPECT_EQ(side.Normalise("Führerschein"), "führerschein .");
    EXPECT_EQ(side.Normalise("Berlin"), "berlin .");
    EXPECT_EQ(side.Normalise("Wilhelm"), "wilhelm .");
    EXPECT_EQ(side.Normalise("Forellen"), "forellen .");
    EXPECT_EQ(side.Normalise("Eiszeit"), "eis [{~ 28 0}] zeit .");
    // Loan endings (-tur -ien -gie) and loan prefixes (inter-) bound the core; a stem's
    // coda mpf lets the next part begin with its st.
    EXPECT_EQ(side.Normalise("Tinktur"), "tinktur .");
    EXPECT_EQ(side.Normalise("Belgien"), "belgien .");
    EXPECT_EQ(side.Normalise("Nostalgie"), "nostalgie .");
    EXPECT_EQ(side.Normalise("interstellar"), "interstellar .");
    EXPECT_EQ(side.Normalise("Impfstoff"), "impf [{~ 28 0}] stoff .");
    EXPECT_EQ(side.Normalise("Luftverschmutzung"), "luft [{~ 28 0}] ver [{~ 28 0}] schmutzung .");
    // An adverb the dictionary knows with its stress is a verb's first part of its own; a
    // one-syllable prefix is not.
    EXPECT_EQ(side.Normalise("zurückgeben"), "zurück [{~ 28 0}] geben .");
    EXPECT_EQ(side.Normalise("hineingehen"), "hinein [{~ 28 0}] gehen .");
    EXPECT_EQ(side.Normalise("abfahren"), "abfahren .");

    // The later parts carry the secondary stress.
    Transcriber t(true);
    EXPECT_EQ(t("bahn") + " | " + t("hof", 1), "b aa ' n | h o \" f");
    auto spoken = [&](const char* word) {
        const auto phrases = side.Phrases(word);
        std::string out;
        for (const auto& phrase : phrases)
            for (const Spoken& s : SpokenPhonemes(t.pack, phrase))
                out += std::string(t.pack.names[s.code]) + (s.mark == t.pack.Code(58)   ? " '"
                                                             : s.mark == t.pack.Code(57) ? " \""
                                                                                         : "") + " ";
        return out;
    };
    EXPECT_EQ(spoken("Bahnhof"), "b aa ' n h o \" f ");
    // elektro- and elektronen- are first parts stressed on lek; elektr- words that the
    // dictionary does not know are not cut after it.
    EXPECT_EQ(spoken("Elektroauto"), "? e l E ' k t r o aw \" t o ");
    EXPECT_EQ(spoken("Elektron"), "e l E ' k t r o n ");
    EXPECT_EQ(side.Normalise("Elektronenmikroskop"), "elektronen [{~ 28 0}] mikroskop .");
    EXPECT_EQ(side.Normalise("Elektrizität"), "elektrizität .");
    EXPECT_EQ(side.Normalise("Delinquent"), "delinquent .");
    // str between vowels is no seam: Gastronomie and Katastrophe are loans, not gas|tronomie.
    EXPECT_EQ(side.Normalise("Gastronomie"), "gastronomie .");
    EXPECT_EQ(side.Normalise("Katastrophe"), "katastrophe .");
    EXPECT_EQ(SpokenVowels(side, "Gastronomie"), "a o o i' ");
    // ge- after a stem's long vowel and l begins an unsplit second part (schwa).
    EXPECT_EQ(t("Zielgerade"), "t s i ' l g = r aa d =");
}

#if defined(QX_GERMAN_RUSSIAN_SOURCE)
TEST(TranscriptionTest, EveryHeadwordOfTheShippedSetBecomesStressedPhonemes)
{
    for (int sideIndex : {0, 1}) {
        const bool german = sideIndex == 0;
        SCOPED_TRACE(german ? "German side" : "Russian side");
        const std::vector<std::string> words = ShippedHeadwords(sideIndex);
        ASSERT_GT(words.size(), 10000u);
        TextSide side(german);
        Transcriber t(german);
        size_t faults = 0;
        for (const std::string& w : words) {
            WorkText work;
            if (german)
                MapGermanText(reinterpret_cast<const BYTE*>(w.c_str()), work);
            else
                MapRussianText(reinterpret_cast<const BYTE*>(w.c_str()), work);
            std::vector<BYTE> engine(work.bytes.begin(), work.bytes.begin() + static_cast<long>(work.length) + 1);
            bool vowelLetter = false;
            for (size_t i = 0; i + 1 < engine.size(); ++i)
                vowelLetter = vowelLetter || t.pack.Is(engine[i], charclass::kVowel);
            const auto phrases = side.PhrasesOfEngineText(engine);
            bool stressed = false;
            for (const auto& ph : phrases)
                for (const Spoken& s : SpokenPhonemes(t.pack, ph))
                    stressed = stressed || s.mark == t.pack.Code(58) || s.mark == t.pack.Code(59);
            // Every letter run of the headword transcribes within the word's limit.
            bool failed = false;
            std::vector<BYTE> letters;
            for (size_t i = 0; i < engine.size(); ++i) {
                if (i + 1 < engine.size() && t.pack.Is(engine[i], charclass::kLetter)) {
                    letters.push_back(t.pack.lowerCase[engine[i]]);
                    continue;
                }
                if (!letters.empty()) {
                    PhonemeWord pw;
                    TranscribeWord(t.pack, letters.data(), static_cast<int>(letters.size()), pw);
                    failed = failed || pw.failed;
                    letters.clear();
                }
            }
            if ((vowelLetter && !stressed) || failed) {
                if (++faults <= 10)
                    ADD_FAILURE() << w << (failed ? ": a word failed" : ": no stressed vowel");
            }
        }
        EXPECT_EQ(faults, 0u);
    }
}
#endif

} // namespace
