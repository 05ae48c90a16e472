#pragma once
// The scanning operations over a closed phrase that the three prosody passes share: the
// nearest phoneme, vowel, stress mark and boundary before or after an offset, with
// command records stepped over as a whole. A "phoneme" is any code of the inventory
// (the silence unit and the gap included).
//
// Invariant: every scan stays inside 0 .. end - 1, where end is the phrase length (the
// phrase-end code included). Threading: the speaking thread only.

#include "speech/TextPack.h"
#include "speech/VoicePack.h"

#include "platform/kernel/BaseTypes.h"

struct SynthContext;

// A position found by a scan; at < 0 means none.
struct Found {
    int at = -1;
    BYTE code = 0;
    explicit operator bool() const { return at >= 0; }
};

class PhraseScan {
public:
    explicit PhraseScan(SynthContext& context);

    int End() const { return end_; }
    BYTE At(int pos) const { return bytes_[pos]; }
    bool IsCommand(int pos) const { return bytes_[pos] == command_; }
    bool IsPhoneme(int pos) const;
    bool IsVowel(int pos) const { return IsPhoneme(pos) && (voice_.Features(bytes_[pos]) & feature::kVowel); }
    bool IsBoundary(int pos) const;
    BYTE Features(BYTE code) const { return voice_.Features(code); }

    Found PrevPhoneme(int pos) const;
    Found NextPhoneme(int pos) const;
    Found NextVowel(int pos) const;
    // The next stress mark after pos; code holds its number 1..8.
    Found NextMark(int pos) const;
    Found NextBoundary(int pos) const;
    Found PrevBoundary(int pos) const;
    bool IsFirstOfGroup(int pos) const;
    // True when the phoneme at pos has no phoneme between it and the previous boundary.
    bool FirstOfGroup(int pos) const;
    // True when the next boundary after pos comes before the next phoneme.
    bool LastOfGroup(int pos) const;
    // The phoneme code of a name of the build.
    BYTE Code(const char* name) const;

    // German allophones: shift the bytes from pos up by one and write code there.
    void InsertCode(BYTE code, int pos);
    void ClearCode(int pos) { bytes_[pos] = 0; }
    void Write(int pos, BYTE code) { bytes_[pos] = code; }

    // The offset after the record or code at pos (a command record is 7 bytes).
    int Step(int pos) const { return IsCommand(pos) ? pos + 7 : pos + 1; }
    // The offset before pos, stepping back over a whole command record.
    int StepBack(int pos) const;

    const TextPack& text;
    const VoicePack& voice_;

private:
    SynthContext& context_;
    BYTE* bytes_;
    int end_;
    BYTE command_;
    BYTE minor_, major_;
};
