// The readers of the number states: plain, decimal and grouped numbers, times, digit
// groups with hyphens, number lists such as dates, money, area codes; and the spoken
// names of single characters.

#include "speech/NormaliserSteps.h"

#include <array>
#include <cstring>
#include <string>

using namespace norm;

namespace {

bool German(const SynthContext& c)
{
    return Pack(c).german;
}

bool IsGroupSeparator(const SynthContext& c, int ch)
{
    switch (Option(c, option::kNumberConventions)) {
    case 1: return ch == ',' || ch == '\'';
    case 2: return ch == ' ' || ch == '.' || ch == '\'';
    default: return ch == '.';
    }
}

bool IsTimeSeparator(const SynthContext& c, int ch)
{
    return ch == ':' || (Option(c, option::kNumberConventions) != 1 && ch == '.');
}

// The unit as the number readers see it: the character read after it is pushed back.
struct UnitView {
    const BYTE* p;
    int n;
    int At(int i) const { return i < n ? p[i] : -1; }
    int DigitRun(int from) const
    {
        int i = from;
        while (i < n && IsDigit(p[i]))
            ++i;
        return i - from;
    }
    bool DigitsFrom(int from) const
    {
        for (int i = from; i < n; ++i)
            if (IsDigit(p[i]))
                return true;
        return false;
    }
};

UnitView TakeUnit(SynthContext& c)
{
    PushBack(c, 1);
    return {UnitText(c), UnitLength(c)};
}

// Leaves the first `used` characters of the unit consumed and the rest to be read again.
void Consume(SynthContext& c, const UnitView& u, int used)
{
    PushBack(c, u.n - used);
}

// A reader that does not apply reads the character after the unit again.
bool Decline(SynthContext& c)
{
    ReadChar(c);
    return false;
}

void SayTeen(SynthContext& c, int units)
{
    Say(c, strings::kTeenWords + units);
}

// Two digits; `beforeGroup` is the group whose word follows (for the forms of one and
// two that agree with it).
void SayTwoDigits(SynthContext& c, int x, int y, int group = 0)
{
    auto units = [&](int d) {
        if (d == 1 && group == 1)
            Say(c, strings::kOneBeforeGroup);
        else if (d == 1 && group >= 2)
            Say(c, strings::kOneBeforeMillion);
        else if (d == 2 && group == 1)
            Say(c, strings::kTwoBeforeGroup);
        else
            SayDigit(c, d);
    };
    if (x == 0) {
        units(y);
    } else if (x == 1) {
        SayTeen(c, y);
    } else if (German(c)) {
        // German speaks the units first: "einundzwanzig".
        if (y != 0) {
            if (y == 1)
                Say(c, strings::kOneCompound);
            else
                SayDigit(c, y);
            Say(c, Word::Joiner);
        }
        Say(c, strings::kTensWords + x);
    } else {
        if (x == 2 && y != 0)
            Say(c, Word::TwentyCompound);
        else
            Say(c, strings::kTensWords + x);
        if (y != 0)
            units(y);
    }
}

// The form of a group word after a number whose last two digits are `last2`.
int GroupWord(const SynthContext& c, int group, int last2)
{
    if (!German(c)) {
        int units = last2 % 10;
        bool teen = last2 / 10 == 1;
        if (!teen && units == 1)
            return strings::kGroupWords + group;
        if (!teen && units >= 2 && units <= 4)
            return strings::kGroupWordsFew + group;
        return strings::kGroupWordsMany + group;
    }
    return last2 == 1 ? strings::kGroupWords + group : strings::kGroupWordsMany + group;
}

// Groups of three digits, highest first; `digits` holds groupCount * 3 digits.
void SayGroups(SynthContext& c, const BYTE* digits, int groupCount, bool fourDigits)
{
    bool allZero = true;
    for (int g = 0; g < groupCount; ++g) {
        const BYTE* d = digits + 3 * g;
        const int group = groupCount - 1 - g;
        const int h = d[0] - '0', t = d[1] - '0', u = d[2] - '0';
        const bool zero = h == 0 && t == 0 && u == 0;
        if (g > 0 && !zero && !(fourDigits && g == 1))
            WriteText(c, ',');
        if (zero)
            continue;
        allZero = false;
        if (h != 0) {
            if (h == 1 && t == 0 && u == 0)
                Say(c, Word::OneHundred);
            else
                Say(c, strings::kHundredsWords + h);
        }
        if (t != 0 || u != 0) {
            // "1000" is "tausend", not "eintausend", in German; Russian says "тысяча".
            bool bareGroup = h == 0 && t == 0 && u == 1 && group == 1;
            if (!bareGroup)
                SayTwoDigits(c, t, u, group);
        }
        if (group > 0)
            Say(c, GroupWord(c, group, t * 10 + u));
        c.normaliser.digitOne = h == 0 && t == 0 && u == 1 && group == 0;
    }
    if (allZero)
        Say(c, Word::Zero);
}

void SayDigitsOneByOne(SynthContext& c, const BYTE* d, int n)
{
    SetKind(c, unitkind::kDigits);
    for (int i = 0; i < n; ++i) {
        SayDigit(c, d[i] - '0');
        int fromEnd = n - 1 - i;
        if (n > 7 && fromEnd > 0 && fromEnd % 5 == 0)
            WriteText(c, ',');
    }
    LookAhead la(c);
    int ch = la.Read();
    bool blanks = false;
    while (ch == ' ') {
        blanks = true;
        ch = la.Read();
    }
    la.Restore();
    if (blanks && IsDigit(ch))
        WriteText(c, ',');
}

void SayNumber(SynthContext& c, const BYTE* d, int n)
{
    if (n <= 0)
        return;
    if (Option(c, option::kDigits) || n >= 7 || (German(c) && (n >= 5 || (n > 1 && d[0] == '0')))) {
        SayDigitsOneByOne(c, d, n);
        return;
    }
    if (German(c) && n == 4 && d[0] == '1' && d[1] >= '1' && !Option(c, option::kNoYears) &&
        !c.normaliser.pendingCurrency) {
        // A year: "neunzehnhundertvierundachtzig".
        SayTwoDigits(c, d[0] - '0', d[1] - '0');
        Say(c, Word::HundredAfterDigit);
        if (d[2] != '0' || d[3] != '0')
            SayTwoDigits(c, d[2] - '0', d[3] - '0');
        return;
    }
    switch (n) {
    case 1: SayDigit(c, d[0] - '0'); return;
    case 2: SayTwoDigits(c, d[0] - '0', d[1] - '0'); return;
    default: break;
    }
    std::array<BYTE, 6> groups{};
    groups.fill('0');
    std::memcpy(groups.data() + 6 - n, d, static_cast<size_t>(n));
    if (n == 3)
        SayGroups(c, groups.data() + 3, 1, false);
    else
        SayGroups(c, groups.data(), 2, n == 4);
}

// Three or four digits with at least two trailing zeros: "twelve hundred", "five hundred".
bool SayRoundHundreds(SynthContext& c, const BYTE* d, int n)
{
    if ((n != 3 && n != 4) || d[n - 1] != '0' || d[n - 2] != '0')
        return false;
    if (n == 4 && d[1] != '0') {
        SayTwoDigits(c, d[0] - '0', d[1] - '0');
        Say(c, Word::HundredAfterDigit);
        return true;
    }
    SayDigit(c, d[0] - '0');
    Say(c, n == 4 ? Word::ThousandAfterDigit : Word::HundredAfterDigit);
    return true;
}

void SayCurrency(SynthContext& c, bool singular, int last2 = 0)
{
    BYTE cur = c.normaliser.pendingCurrency;
    if (cur == '$') {
        if (singular)
            SayCurrencyWord(c, currency::kDollar);
        else if (!German(c) && last2 / 10 != 1 && last2 % 10 >= 2 && last2 % 10 <= 4)
            SayCurrencyWord(c, currency::kDollarsFew);
        else
            SayCurrencyWord(c, currency::kDollars);
    } else if (cur == 0x9C || (German(c) && cur == 0xA3)) {
        SayCurrencyWord(c, singular ? currency::kPound : currency::kPounds);
    } else {
        SayCurrencyWord(c, currency::kOther);
    }
}

int LastTwo(const BYTE* d, int n)
{
    if (n <= 0)
        return 0;
    return n == 1 ? d[0] - '0' : (d[n - 2] - '0') * 10 + (d[n - 1] - '0');
}

// Scale words after an amount, then the currency.
// A scale word after an amount ("$5 million"): "hundred", "thousand", a word ending in
// "illion", or one beginning with a capital "K"; written as text.
bool ScaleWord(SynthContext& c)
{
    LookAhead la(c);
    int ch = la.Read();
    int blanks = 0;
    for (; ch == ' '; ch = la.Read())
        ++blanks;
    std::array<BYTE, 32> word{};
    int n = 0;
    while (IsLetter(c, ch) && n < static_cast<int>(word.size())) {
        word[static_cast<size_t>(n++)] = static_cast<BYTE>(ch);
        ch = la.Read();
    }
    std::string lower;
    for (int i = 0; i < n; ++i)
        lower += static_cast<char>(Lower(c, word[static_cast<size_t>(i)]));
    const bool scale = n > 0 && (lower == "hundred" || lower == "thousand" ||
                                 (lower.size() >= 6 && lower.compare(lower.size() - 6, 6, "illion") == 0) ||
                                 word[0] == 'K');
    if (!scale || IsLetter(c, ch)) {
        la.Restore();
        return false;
    }
    la.Keep(blanks + n);
    WriteText(c, ' ');
    for (int i = 0; i < n; ++i)
        WriteText(c, Lower(c, word[static_cast<size_t>(i)]));
    WriteText(c, ' ');
    return true;
}

void ScaleAndCurrency(SynthContext& c, bool one, int last2)
{
    bool scaled = false;
    while (ScaleWord(c))
        scaled = true;
    SetKind(c, unitkind::kScaledNumber);
    SayCurrency(c, one && !scaled, scaled ? 0 : last2);
    c.normaliser.pendingCurrency = 0;
}

void SayDecimalPart(SynthContext& c, const BYTE* d, int n)
{
    SetKind(c, unitkind::kDecimal);
    Say(c, Word::DecimalPoint);
    SayNumber(c, d, n);
}

// Money with a decimal part, after the integer part has been spoken (`spoken`: it was
// not empty or zero; `one`: it was one; `last2`: its last two digits).
void Money(SynthContext& c, bool spoken, bool one, int last2, const BYTE* frac, int fn)
{
    const BYTE cur = c.normaliser.pendingCurrency;
    const bool dollar = cur == '$';
    if (fn == 2 && cur != 0xBE) {
        if (spoken) {
            SayCurrency(c, one, last2);
            Say(c, Word::Joiner);
        }
        if (frac[0] == '0' && frac[1] == '0') {
            SayCurrencyWord(c, dollar ? currency::kDollarCents00 : currency::kOther00);
        } else if (dollar && frac[0] == '0' && frac[1] == '1') {
            SayCurrencyWord(c, currency::kOneCent);
        } else {
            SayNumber(c, frac, 2);
            int cents = LastTwo(frac, 2);
            if (dollar && !German(c) && cents / 10 != 1 && cents % 10 >= 2 && cents % 10 <= 4)
                SayCurrencyWord(c, currency::kCentsFew);
            else
                SayCurrencyWord(c, dollar ? currency::kCents : currency::kOtherCents);
        }
        SetKind(c, unitkind::kScaledNumber);
    } else {
        Say(c, Word::DecimalPoint);
        SayNumber(c, frac, fn);
        SayCurrency(c, false);
        SetKind(c, unitkind::kScaledNumber);
    }
    c.normaliser.pendingCurrency = 0;
}

// A currency sign after an amount ("5 €"): blanks and the sign, and no digit after it,
// make the sign the pending currency; they are consumed.
void TakeTrailingCurrency(SynthContext& c)
{
    if (c.normaliser.pendingCurrency)
        return;
    LookAhead la(c);
    int ch = la.Read();
    int blanks = 0;
    for (; ch == ' '; ch = la.Read())
        ++blanks;
    bool sign = ch == '$' || (German(c) && (ch == 0x80 || ch == 0xA3 || ch == 0x9C));
    int after = sign ? la.Read() : -1;
    while (after == ' ')
        after = la.Read();
    if (sign && !IsDigit(after)) {
        la.Keep(blanks + 1);
        c.normaliser.pendingCurrency = static_cast<BYTE>(ch);
        return;
    }
    la.Restore();
}

} // namespace

void norm::Say(SynthContext& c, int index)
{
    if (index >= 0)
        WritePhonemes(c, Pack(c).strings.Indexed(index));
}

void norm::Say(SynthContext& c, Word w)
{
    WritePhonemes(c, Pack(c).strings.Of(w));
}

void norm::SayCurrencyWord(SynthContext& c, int index)
{
    WritePhonemes(c, Pack(c).strings.Currency(index));
}

void norm::SayDigit(SynthContext& c, int d)
{
    Say(c, strings::kDigitWords + d);
    if (d == 1)
        c.normaliser.digitOne = true;
}

bool norm::DecimalNumber(SynthContext& c)
{
    UnitView u = TakeUnit(c);
    int in = u.DigitRun(0);
    int used = in;
    int fn = 0;
    if (u.At(used) == DecimalSign(c) && IsDigit(u.At(used + 1))) {
        fn = u.DigitRun(used + 1);
        used += 1 + fn;
    }
    if (u.DigitsFrom(used) || (in == 0 && fn == 0))
        return Decline(c);
    Consume(c, u, used);
    const BYTE* integer = u.p;
    const BYTE* frac = u.p + in + 1;
    TakeTrailingCurrency(c);
    SayNumber(c, integer, in);
    if (fn == 0) {
        SetKind(c, unitkind::kNumber);
        if (c.normaliser.pendingCurrency)
            ScaleAndCurrency(c, in == 1 && integer[0] == '1', LastTwo(integer, in));
    } else if (c.normaliser.pendingCurrency) {
        const bool spoken = in > 0 && !(in == 1 && integer[0] == '0');
        Money(c, spoken, in == 1 && integer[0] == '1', LastTwo(integer, in), frac, fn);
    } else {
        SayDecimalPart(c, frac, fn);
    }
    return true;
}

bool norm::GroupedNumber(SynthContext& c)
{
    UnitView u = TakeUnit(c);
    int first = u.DigitRun(0);
    if (first < 1 || first > 3)
        return Decline(c);
    int used = first;
    int groups = 0;
    while (IsGroupSeparator(c, u.At(used)) && u.DigitRun(used + 1) == 3 && !IsDigit(u.At(used + 4))) {
        used += 4;
        ++groups;
    }
    if (groups == 0)
        return Decline(c);
    int fn = 0;
    if (u.At(used) == DecimalSign(c) && IsDigit(u.At(used + 1))) {
        fn = u.DigitRun(used + 1);
        used += 1 + fn;
    }
    if (u.DigitsFrom(used))
        return Decline(c);
    Consume(c, u, used);
    std::array<BYTE, 24> digits{};
    int total = (groups + 1) * 3;
    int pad = 3 - first;
    std::fill_n(digits.begin(), pad, '0');
    int k = pad;
    for (int i = 0; i < first + groups * 4; ++i)
        if (IsDigit(u.p[i]))
            digits[static_cast<size_t>(k++)] = u.p[i];
    TakeTrailingCurrency(c);
    if (first + groups * 4 > 19) {
        for (int i = 0; i < first + groups * 4; ++i) {
            if (IsDigit(u.p[i]))
                SayDigit(c, u.p[i] - '0');
            else
                WriteText(c, ',');
        }
    } else {
        SayGroups(c, digits.data(), total / 3, false);
    }
    const int last2 = LastTwo(digits.data(), total);
    if (fn) {
        if (c.normaliser.pendingCurrency)
            Money(c, true, false, last2, u.p + first + groups * 4 + 1, fn);
        else
            SayDecimalPart(c, u.p + first + groups * 4 + 1, fn);
    } else {
        SetKind(c, unitkind::kNumber);
        if (c.normaliser.pendingCurrency)
            ScaleAndCurrency(c, false, last2);
    }
    return true;
}

bool norm::Time(SynthContext& c)
{
    if (Option(c, option::kNoTimes) || Option(c, option::kDigits) || c.normaliser.pendingCurrency)
        return false;
    UnitView u = TakeUnit(c);
    int hn = u.DigitRun(0);
    bool hourOk = hn == 1 || (hn == 2 && (u.p[0] == '0' || u.p[0] == '1' || (u.p[0] == '2' && u.p[1] <= '3')));
    int sep = u.At(hn);
    if (!hourOk || !IsTimeSeparator(c, sep) || u.DigitRun(hn + 1) != 2 || u.p[hn + 1] > '5')
        return Decline(c);
    int used = hn + 3;
    int sn = 0;
    if (u.At(used) == sep && u.DigitRun(used + 1) == 2 && u.p[used + 1] <= '5') {
        sn = 2;
        used += 3;
    }
    int fn = 0;
    if (u.At(used) == DecimalSign(c) && IsDigit(u.At(used + 1))) {
        fn = u.DigitRun(used + 1);
        used += 1 + fn;
    }
    // A separator right after the time makes it a list, such as the date "21.06.".
    if (u.DigitsFrom(used) || u.At(used) == sep)
        return Decline(c);
    Consume(c, u, used);
    const BYTE* m = u.p + hn + 1;
    const BYTE* s = u.p + hn + 4;
    if (hn == 1)
        SayDigit(c, u.p[0] - '0');
    else
        SayTwoDigits(c, u.p[0] - '0', u.p[1] - '0');
    bool clock = false;
    if (German(c)) {
        // "12:30 Uhr" is spoken "zwölf Uhr dreißig".
        LookAhead la(c);
        int ch = la.Read();
        int blanks = 0;
        while (ch == ' ') {
            ch = la.Read();
            ++blanks;
        }
        int h = la.Read();
        int r = la.Read();
        int after = la.Read();
        clock = (ch == 'u' || ch == 'U') && (h == 'h' || h == 'H') && (r == 'r' || r == 'R') && !IsLetter(c, after);
        if (clock) {
            la.Keep(blanks + 3);
            Say(c, Word::Clock);
        } else {
            la.Restore();
        }
    }
    if (m[0] == '0' && m[1] == '0') {
        if (!German(c) || !clock)
            Say(c, Word::FullHour);
    } else {
        SayTwoDigits(c, m[0] - '0', m[1] - '0');
    }
    if (sn) {
        Say(c, Word::Joiner);
        c.normaliser.digitOne = false;
        if (s[0] == '0' && s[1] == '0')
            Say(c, fn ? Word::Zero : Word::ZeroSecond);
        else if (s[0] == '0')
            SayDigit(c, s[1] - '0');
        else
            SayTwoDigits(c, s[0] - '0', s[1] - '0');
        if (fn)
            SayDecimalPart(c, u.p + used - fn, fn);
        Say(c, !fn && s[1] == '1' && s[0] != '1' ? Word::Second : Word::Seconds);
    }
    SetKind(c, unitkind::kNumber);
    return true;
}

bool norm::DigitGroups(SynthContext& c)
{
    if (Option(c, option::kDigits) || c.normaliser.pendingCurrency || Option(c, option::kFormula) == 1)
        return false;
    UnitView u = TakeUnit(c);
    struct Group {
        int start, n;
    };
    std::array<Group, 16> g{};
    int count = 0;
    int pos = 0;
    int longest = 0;
    for (;;) {
        int n = u.DigitRun(pos);
        if (n == 0 || count == static_cast<int>(g.size()))
            break;
        g[static_cast<size_t>(count++)] = {pos, n};
        longest = std::max(longest, n);
        pos += n;
        if (u.At(pos) != '-' || !IsDigit(u.At(pos + 1)))
            break;
        ++pos;
    }
    if (count < 2 || u.DigitsFrom(pos))
        return Decline(c);
    Consume(c, u, pos);
    bool telephone = longest > 3 && !(count == 2 && g[0].n == 4 && (g[1].n == 1 || g[1].n == 2 || g[1].n == 4));
    for (int i = 0; i < count; ++i) {
        const BYTE* d = u.p + g[static_cast<size_t>(i)].start;
        int n = g[static_cast<size_t>(i)].n;
        if (i > 0) {
            if (telephone)
                WriteText(c, ',');
            else
                Say(c, Word::Range);
        }
        if (!telephone)
            SayNumber(c, d, n);
        else if (!((n == 3 || n == 4) && d[0] != '0' && SayRoundHundreds(c, d, n)))
            SayDigitsOneByOne(c, d, n);
    }
    SetKind(c, unitkind::kNumber);
    return true;
}

bool norm::NumberList(SynthContext& c)
{
    if (Option(c, option::kNumberConventions) == 1)
        return false;
    UnitView u = TakeUnit(c);
    int pos = 0;
    int sep = -1;
    int count = 0;
    std::array<int, 16> starts{};
    std::array<int, 16> lengths{};
    for (;;) {
        int n = u.DigitRun(pos);
        if (n == 0 || n > 4 || count == 16)
            break;
        starts[static_cast<size_t>(count)] = pos;
        lengths[static_cast<size_t>(count++)] = n;
        pos += n;
        int s = u.At(pos);
        if (!(s == ' ' || s == '.' || s == '\'') || (sep >= 0 && s != sep) || !IsDigit(u.At(pos + 1)))
            break;
        sep = s;
        ++pos;
    }
    if (count < 2 || u.DigitsFrom(pos))
        return Decline(c);
    // The closing dot of a day and month ("21.06.") belongs to the list.
    if (sep == '.' && u.At(pos) == '.' && lengths[static_cast<size_t>(count - 1)] <= 2)
        ++pos;
    Consume(c, u, pos);
    for (int i = 0; i < count; ++i) {
        if (i > 0)
            WriteText(c, ',');
        const BYTE* d = u.p + starts[static_cast<size_t>(i)];
        int n = lengths[static_cast<size_t>(i)];
        // The German reading of a leading zero digit by digit does not apply to the day
        // and month of a date ("21.06.").
        if (German(c) && n == 2 && d[0] == '0') {
            ++d;
            --n;
        }
        SayNumber(c, d, n);
        if (i == 0 && c.normaliser.pendingCurrency) {
            SayCurrency(c, lengths[0] == 1 && u.p[0] == '1', LastTwo(u.p, lengths[0]));
            c.normaliser.pendingCurrency = 0;
        }
    }
    SetKind(c, unitkind::kNumber);
    return true;
}

void norm::PlainNumber(SynthContext& c)
{
    UnitView u = TakeUnit(c);
    int n = u.DigitRun(0);
    if (n == 0) {
        Consume(c, u, u.n > 0 ? 1 : 0);
        if (u.n > 0)
            SpeakChar(c, u.p[0]);
    } else {
        Consume(c, u, n);
        SayNumber(c, u.p, n);
        SetKind(c, unitkind::kDigits);
    }
    if (c.normaliser.pendingCurrency) {
        SayCurrency(c, n == 1 && u.p[0] == '1', LastTwo(u.p, n));
        c.normaliser.pendingCurrency = 0;
    }
}

void norm::CurrencySign(SynthContext& c)
{
    const BYTE sign = UnitText(c)[UnitLength(c) - 1];
    if (Option(c, option::kDigits)) {
        SpeakChar(c, sign);
        WriteText(c, ' ');
        return;
    }
    LookAhead la(c);
    int ch = la.Read();
    while (ch == ' ')
        ch = la.Read();
    if (ch == DecimalSign(c))
        ch = la.Read();
    la.Restore();
    if (IsDigit(ch))
        c.normaliser.pendingCurrency = sign;
    else
        SpeakChar(c, sign);
}

bool norm::AreaCode(SynthContext& c, int ch)
{
    if (ch != '(')
        return false;
    LookAhead la(c);
    int d[3] = {la.Read(), la.Read(), la.Read()};
    int close = la.Read();
    if (!(d[0] >= '2' && d[0] <= '9' && IsDigit(d[1]) && IsDigit(d[2]) && close == ')')) {
        la.Restore();
        return false;
    }
    BYTE digits[3] = {static_cast<BYTE>(d[0]), static_cast<BYTE>(d[1]), static_cast<BYTE>(d[2])};
    if (!SayRoundHundreds(c, digits, 3))
        for (BYTE x : digits)
            SayDigit(c, x - '0');
    LookAhead after(c);
    int n = after.Read();
    while (n == ' ')
        n = after.Read();
    after.Restore();
    if (IsDigit(n))
        WriteText(c, ',');
    SetKind(c, unitkind::kAreaCode);
    return true;
}

void norm::SpeakChar(SynthContext& c, int ch)
{
    if (ch < 0)
        return;
    const StoredStrings& s = Pack(c).strings;
    if (ch == ' ') {
        Say(c, Word::Blank);
        return;
    }
    if (IsDigit(ch)) {
        SayDigit(c, ch - '0');
        return;
    }
    if (ch == '\t' || ch == '\n' || ch == '\r') {
        Say(c, ch == '\t' ? Word::Tab : ch == '\n' ? Word::LineFeed : Word::CarriageReturn);
        return;
    }
    BYTE b = static_cast<BYTE>(ch);
    if (IsCapital(c, b) && Option(c, option::kCapitalAnnouncement) < 2 &&
        !Option(c, option::kNoCapitalAnnouncement))
        Say(c, Option(c, option::kCapitalAnnouncement) == 0 ? Word::CapitalLong : Word::CapitalShort);
    b = Lower(c, b);
    int index = -1;
    if (b >= 0x01 && b <= 0x1A) {
        Say(c, Word::Control);
        index = 27 + b;
    } else if (b >= 0x1B && b <= 0x1F) {
        Say(c, Word::Control);
        index = 22 + b - 0x1B;
    } else {
        index = strings::CharNameIndex(b);
    }
    if (index >= 0 && !s.Indexed(index).empty()) {
        Say(c, index);
    } else if (Option(c, option::kControlNames)) {
        Say(c, Word::Control);
        SayDigit(c, b / 100);
        SayDigit(c, b / 10 % 10);
        SayDigit(c, b % 10);
    }
}

void norm::SpellWithNames(SynthContext& c, std::span<const BYTE> word)
{
    if (word.size() == 1)
        Say(c, Word::LeadIn);
    for (BYTE ch : word) {
        SpeakChar(c, ch);
        BYTE low = Lower(c, ch);
        if (low >= 'a' && low <= 'z' && !Pack(c).strings.Indexed(strings::kSpellingWords + low - 'a').empty()) {
            Say(c, Word::AsIn);
            Say(c, strings::kSpellingWords + low - 'a');
        }
        WriteText(c, ",,");
    }
    WriteText(c, "..,.");
}
