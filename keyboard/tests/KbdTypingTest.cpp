// Typing through the input-panel host: taps on the shown panel type every character key
// of each layout, on every page of modifiers, into the focused edit control.

#include "KeyboardFixture.h"

namespace {

class KbdTypingTest : public KeyboardTest {
protected:
    // Types the keys on the current page and returns what arrived, clearing the edit.
    std::u16string TypePage(const std::vector<int>& keys, const StdPanelShape& shape)
    {
        ClearText();
        TapAll(keys, shape);
        const std::u16string typed = Text();
        ClearText();
        return typed;
    }
    void DoubleTap(int key, const StdPanelShape& shape)
    {
        const POINT p = KeyPoint(key, shape);
        InjectDoubleTap(p.x, p.y);
        Pump();
    }
};

TEST_F(KbdTypingTest, TheRussianKeyboardTypesEveryPageOfBothArrangements)
{
    Open(kRussian);
    const StdPanelShape& ru = kRussian.shape;
    EXPECT_EQ(TypePage(kCharacterKeys, ru), u"ё1234567890-=йцукенгшщзхъфывапролджэячсмитьбю.\\");
    DoubleTap(kShiftKey, ru);  // locked: every key of the page comes out shifted
    EXPECT_EQ(TypePage(kCharacterKeys, ru), u"Ё!\"№;%:?*()_+ЙЦУКЕНГШЩЗХЪФЫВАПРОЛДЖЭЯЧСМИТЬБЮ,/");
    Tap(kCapsKey, ru);  // caps and the locked shift
    EXPECT_EQ(TypePage(kCharacterKeys, ru), u"ё!\"№;%:?*()_+йцукенгшщзхъфывапролджэячсмитьбю,/");
    Tap(kShiftKey, ru);  // shift off and unlocked; caps alone
    EXPECT_EQ(TypePage(kCharacterKeys, ru), u"Ё1234567890-=ЙЦУКЕНГШЩЗХЪФЫВАПРОЛДЖЭЯЧСМИТЬБЮ.\\");
    Tap(kCapsKey, ru);

    // Key 56 switches to the phonetic arrangement; the key itself types nothing visible.
    Tap(56, ru);
    EXPECT_EQ(Text(), u"");
    EXPECT_EQ(TypePage(kCharacterKeys, ru), u"ё1234567890-=яшертуиопющэасдфгчйкльжзхцвбнм,./\\");
    DoubleTap(kShiftKey, ru);
    EXPECT_EQ(TypePage(kCharacterKeys, ru), u"Ё!\"№;%:?*()_+ЯШЕРТУИОПЮЩЭАСДФГЧЙКЛЬЖЗХЦВБНМ<>?/");
    Tap(kCapsKey, ru);
    EXPECT_EQ(TypePage(kCharacterKeys, ru), u"ё!\"№;%:?*()_+яшертуиопющэасдфгчйкльжзхцвбнм,.//");
    Tap(kShiftKey, ru);
    EXPECT_EQ(TypePage(kCharacterKeys, ru), u"Ё1234567890-=ЯШЕРТУИОПЮЩЭАСДФГЧЙКЛЬЖЗХЦВБНМ<>?\\");
}

TEST_F(KbdTypingTest, DeleteAndTheArrowsReachTheEditAsKeys)
{
    Open(kRussian);
    const StdPanelShape& ru = kRussian.shape;
    SetWindowTextW(edit_, u"дом");
    SendMessageW(edit_, EM_SETSEL, 0, 0);
    TapAll({kShiftKey, 13}, ru);  // Shift with Backspace is Delete: the first letter goes
    EXPECT_EQ(Text(), u"ом");
    SendMessageW(edit_, EM_SETSEL, 2, 2);
    Tap(59, ru);  // Left: the next letter goes before the last one
    Tap(31, ru);
    EXPECT_EQ(Text(), u"оам");
}

TEST_F(KbdTypingTest, TheEnglishLayoutOfEachKeyboardTypesItsFourPagesAndSwitchesBack)
{
    for (const KeyboardLibrary* k : {&kRussian, &kGerman}) {
        SCOPED_TRACE(std::string(k == &kRussian ? "Russian" : "German"));
        Open(*k);
        Tap(53);  // the layout switch: English
        EXPECT_EQ(TypePage(kCharacterKeys, kEnglishShape), u"`1234567890-=qwertyuiop[]asdfghjkl;'zxcvbnm,./\\");
        DoubleTap(kShiftKey, kEnglishShape);
        EXPECT_EQ(TypePage(kCharacterKeys, kEnglishShape), u"~!@#$%^&*()_+QWERTYUIOP{}ASDFGHJKL:\"ZXCVBNM<>?|");
        Tap(kCapsKey, kEnglishShape);
        EXPECT_EQ(TypePage(kCharacterKeys, kEnglishShape), u"~!@#$%^&*()_+qwertyuiop{}asdfghjkl:\"zxcvbnm<>?|");
        Tap(kShiftKey, kEnglishShape);
        EXPECT_EQ(TypePage(kCharacterKeys, kEnglishShape), u"`1234567890-=QWERTYUIOP[]ASDFGHJKL;'ZXCVBNM,./\\");
        Tap(kCapsKey, kEnglishShape);
        // A tap where key 56 stands on the other panels is Space here.
        const RECT r = StdKeyRect(56, kRussian.shape);
        InjectTap(panel_.left + (r.left + r.right) / 2, panel_.top + (r.top + r.bottom) / 2);
        Pump();
        EXPECT_EQ(Text(), u" ");
        ClearText();
        Tap(53, kEnglishShape);  // back to the native layout
        Tap(k == &kRussian ? 15 : 20);
        EXPECT_EQ(Text(), k == &kRussian ? u"й" : u"z");
        DestroyWindow(top_);
        ResetInputPanel();
    }
}

TEST_F(KbdTypingTest, TheGermanKeyboardTypesEveryPageWithUmlautsSharpSAndAltGr)
{
    Open(kGerman);
    const StdPanelShape& de = kGerman.shape;
    // Keys 0 and 12 are dead keys on the plain and caps pages; key 39 is a character key.
    std::vector<int> keys;
    for (int k : kCharacterKeys)
        if (k != 0 && k != 12)
            keys.push_back(k);
    keys.push_back(39);
    EXPECT_EQ(TypePage(keys, de), u"1234567890ßqwertzuiopü+asdfghjklöäyxcvbnm,.-<#");
    DoubleTap(kShiftKey, de);
    EXPECT_EQ(TypePage(keys, de), u"!\"§$%&/()=?QWERTZUIOPÜ*ASDFGHJKLÖÄYXCVBNM;:_>'");
    DoubleTap(kAltKey, de);  // AltGr and shift together type nothing on character keys
    EXPECT_EQ(TypePage(keys, de), u"");
    Tap(kShiftKey, de);
    EXPECT_EQ(TypePage(keys, de), u"²³{[]}\\@€~µ|");
    Tap(kCapsKey, de);
    EXPECT_EQ(TypePage(keys, de), u"²³{[]}\\@€~µ|");
    Tap(kAltKey, de);  // AltGr off; caps alone gives the shifted digit row and capitals
    EXPECT_EQ(TypePage(keys, de), u"!\"§$%&/()=?QWERTZUIOPÜ*ASDFGHJKLÖÄYXCVBNM;:-<'");
    DoubleTap(kShiftKey, de);
    EXPECT_EQ(TypePage(keys, de), u"1234567890ßqwertzuiopü+asdfghjklöäyxcvbnm,._>#");
    // A single tap on AltGr lasts for one character.
    Tap(kShiftKey, de);
    Tap(kCapsKey, de);
    Tap(kAltKey, de);
    TapAll({17, 17}, de);
    EXPECT_EQ(Text(), u"€e");
}

TEST_F(KbdTypingTest, GermanDeadKeysCombineOrFallBackToTheirOwnCharacter)
{
    Open(kGerman);
    struct Case {
        std::vector<int> keys;
        const char16_t* typed;
    };
    const Case cases[] = {
        {{0, 28}, u"â"},                 // ^ a
        {{12, 17}, u"é"},                // ´ e
        {{kShiftKey, 12, 28}, u"à"},     // ` a: the shift of the dead key is spent on it
        {{12, kShiftKey, 41}, u"Ý"},     // ´ Y
        {{0, 42}, u"^x"},                // ^ x: not in the base list
        {{0, 55}, u"^"},                 // ^ Space: only the dead character
        {{0, 0, 28}, u"a"},              // pressed twice: cancelled
        {{0, 12, 17}, u"é"},             // a second dead key replaces the first
        {{0, 13, 28}, u"â"},             // Backspace keeps the dead key pending
        {{12, 11}, u"´ß"},
    };
    for (const Case& c : cases) {
        ClearText();
        TapAll(c.keys, kGerman.shape);
        EXPECT_EQ(Text(), c.typed) << "keys starting " << c.keys[0] << ", " << c.keys[1];
    }
}

TEST_F(KbdTypingTest, StrokesGiveSpaceBackspaceReturnAndTheShiftedCharacter)
{
    Open(kRussian, ES_MULTILINE);
    const int s = Scale();
    Tap(31);  // а
    const POINT k = KeyPoint(45);  // и, in the fourth row
    Stroke(k, POINT{k.x + 40 * s, k.y});   // right past the key: Space
    Tap(45);
    Stroke(k, POINT{k.x - 40 * s, k.y});   // left: Backspace
    Stroke(POINT{k.x, KeyPoint(31).y}, POINT{k.x, KeyPoint(31).y + 40 * s});  // down past the key: Return
    Tap(kCapsKey);
    Stroke(KeyPoint(46), POINT{KeyPoint(46).x, KeyPoint(46).y - 30 * s});  // up on т with caps on: shifted
    Tap(46);
    EXPECT_EQ(Text(), u"а \r\nТТ");

    // Moving 17 pixels right from a key's right edge: off the key but no stroke.
    ClearText();
    const RECT r = StdKeyRect(46, kRussian.shape);
    const POINT edge{panel_.left + s * (r.right - 1), panel_.top + s * (r.top + r.bottom) / 2};
    Stroke(edge, POINT{edge.x + 17 * s, edge.y});
    EXPECT_EQ(Text(), s == 1 ? u"" : u" ");  // at scale 2 the 34 pixels make a stroke
}

TEST_F(KbdTypingTest, StickyShiftLastsOneCharacterAndADoubleTapLocksIt)
{
    Open(kRussian);
    TapAll({kShiftKey, 31, 31}, kRussian.shape);
    EXPECT_EQ(Text(), u"Аа");
    ClearText();
    DoubleTap(kShiftKey, kRussian.shape);
    TapAll({31, 31, 31, kShiftKey, 31}, kRussian.shape);
    EXPECT_EQ(Text(), u"АААа");
}

} // namespace
