#include "speech/PhraseScan.h"

#include "speech/CodeClasses.h"
#include "speech/PhonemeCodes.h"
#include "speech/SynthContext.h"
#include "speech/VoicePack.h"

PhraseScan::PhraseScan(SynthContext& context)
    : text(*context.text), voice_(*context.voice), context_(context), bytes_(context.tokens.phrase.data()),
      end_(context.tokens.phraseLength < 0 ? context.tokens.phraseCursor + 1 : context.tokens.phraseLength),
      command_(text.Code(phoneme::kCommand)), minor_(text.Code(phoneme::kMinorPhrase)),
      major_(text.Code(phoneme::kMajorPhrase))
{
    if (end_ > TokenState::kPhraseBytes)
        end_ = TokenState::kPhraseBytes;
    if (end_ < 0)
        end_ = 0;
}

bool PhraseScan::IsPhoneme(int pos) const
{
    return (CodeClasses(text, bytes_[pos]) & codeclass::kPhoneme) != 0;
}

bool PhraseScan::IsBoundary(int pos) const
{
    return (CodeClasses(text, bytes_[pos]) & codeclass::kBoundary) != 0;
}

int PhraseScan::StepBack(int pos) const
{
    const int p = pos - 1;
    // The closing delimiter of a command record: back to its opening one.
    if (p >= 6 && bytes_[p] == command_ && bytes_[p - 6] == command_)
        return p - 6;
    return p;
}

Found PhraseScan::PrevPhoneme(int pos) const
{
    for (int p = StepBack(pos); p > 0; p = StepBack(p)) {
        const BYTE b = bytes_[p];
        if (b == minor_ || b == major_)
            return {};
        if (!IsCommand(p) && IsPhoneme(p))
            return {p, b};
    }
    return {};
}

Found PhraseScan::NextPhoneme(int pos) const
{
    for (int p = Step(pos); p < end_ - 1; p = Step(p)) {
        const BYTE b = bytes_[p];
        if (b == minor_ || b == major_)
            return {};
        if (!IsCommand(p) && IsPhoneme(p))
            return {p, b};
    }
    return {};
}

Found PhraseScan::NextVowel(int pos) const
{
    for (Found f = NextPhoneme(pos); f; f = NextPhoneme(f.at))
        if (voice_.Features(f.code) & feature::kVowel)
            return f;
    return {};
}

Found PhraseScan::NextMark(int pos) const
{
    const int base = text.Code(phoneme::kStress1) - 1;
    for (int p = Step(pos); p < end_; p = Step(p))
        if (!IsCommand(p) && (CodeClasses(text, bytes_[p]) & codeclass::kMark))
            return {p, static_cast<BYTE>(bytes_[p] - base)};
    return {};
}

Found PhraseScan::NextBoundary(int pos) const
{
    for (int p = Step(pos); p < end_; p = Step(p))
        if (!IsCommand(p) && IsBoundary(p))
            return {p, bytes_[p]};
    return {};
}

Found PhraseScan::PrevBoundary(int pos) const
{
    for (int p = StepBack(pos); p >= 0; p = StepBack(p))
        if (!IsCommand(p) && IsBoundary(p))
            return {p, bytes_[p]};
    return {};
}

bool PhraseScan::IsFirstOfGroup(int pos) const
{
    return IsPhoneme(pos) && FirstOfGroup(pos);
}

bool PhraseScan::FirstOfGroup(int pos) const
{
    const Found prev = PrevPhoneme(pos);
    const Found boundary = PrevBoundary(pos);
    return !prev || (boundary && prev.at <= boundary.at);
}

bool PhraseScan::LastOfGroup(int pos) const
{
    const Found next = NextPhoneme(pos);
    const Found boundary = NextBoundary(pos);
    return boundary && (!next || boundary.at < next.at);
}

BYTE PhraseScan::Code(const char* name) const
{
    const int c = text.CodeOf(name);
    return c < 0 ? BYTE{0} : static_cast<BYTE>(c);
}

void PhraseScan::InsertCode(BYTE code, int pos)
{
    TokenState& t = context_.tokens;
    if (end_ >= TokenState::kPhraseBytes)
        return; // a full buffer takes no glottal stop
    for (int p = end_; p > pos; --p)
        bytes_[p] = bytes_[p - 1];
    bytes_[pos] = code;
    ++end_;
    ++t.phraseCursor;
    if (pos <= t.phraseLength)
        ++t.phraseLength;
    if (t.groupHeader >= pos)
        ++t.groupHeader;
}
