#pragma once
// The article of one headword as the user interface shows it: the translations grouped by
// the dictionary they come from and, within each dictionary, by part of speech, with the
// headword's comment, the phrases built on the headword and the English explanatory lines.
// The model is a plain record filled from the engine in one pass (Build); the same class
// lays it out and draws it into a device context (Draw), line by line, with the layout
// primitives of ArticleLayout.h.
//
// Invariants: in every ArticlePosGroup translations, genders and transcriptions have the
// same length (CheckInvariants; the Debug build checks it after every Build).
// Threads: user-interface thread only; Build moves the engine's selection and restores it.

#include "appcore/settings/AppSettings.h"
#include "dictengine/engine/DictEngine.h"
#include "platform/gdi/GdiTypes.h"

#include <string>
#include <vector>

// A text and its extent in the font the renderer selected last.
struct MeasuredText {
    std::u16string text;
    LONG width = 0;
    LONG height = 0;
};

struct ArticlePosGroup {
    std::u16string pos;            // the grouping key: a part-of-speech text or empty
    std::u16string headwordGender; // of the group's first translation
    std::vector<std::u16string> translations;
    std::vector<std::u16string> genders;
    std::vector<std::u16string> transcriptions;
};

struct ArticleSource {
    std::u16string sourceName; // the user dictionary's name; empty for the main dictionary
    std::vector<ArticlePosGroup> groups;
    std::u16string comment;
};

struct ArticleExplanation {
    std::u16string pos;
    std::vector<std::u16string> lines;
};

// Everything one Draw shares between its steps.
struct ArticleDrawState;

class CArticle {
public:
    CArticle();
    virtual ~CArticle();

    // ---- The model ----
    void Build(LONG index, BOOL allSources, const std::u16string& word);
    void Clear();
    const std::vector<std::u16string>* GetPhrases() const { return &phrases; }
    const std::vector<ArticleExplanation>* GetExplanations() const { return &explanations; }
    void AddPhrases(LONG index, const std::u16string& word, std::vector<std::u16string>& out);
    void AddExplanations(std::vector<ArticleExplanation>& out);
    // Null when every group's three vectors have the same length, else what is broken.
    const char* CheckInvariants() const;

    // ---- Layout primitives (ArticleLayout.cpp) ----
    static std::u16string TrimBlanks(std::u16string& text);
    void TextAfterColon(std::u16string& head, std::u16string& text) const;
    void WrapText(RECT& rect, RECT& lastRect, std::u16string& text, std::vector<std::u16string>& lines,
                  std::vector<RECT>& lineRects, int left, int right, HDC dc, int lineStep, int& retry) const;
    void WrapTextRtl(RECT& rect, RECT& lastRect, std::u16string& text, std::vector<std::u16string>& lines,
                     std::vector<RECT>& lineRects, int left, int right, HDC dc, int lineStep, int& retry,
                     BOOL hebrew) const;
    void ComposeTranslationLine(const ArticlePosGroup& group, std::u16string& genderText,
                                std::u16string& transcriptionText, RECT& genderRect, RECT& transcriptionRect,
                                RECT& rect, HDC dc, int index, BOOL rtl, BOOL& truncate, int left, int right) const;

    // ---- Drawing (ArticleDraw.cpp) ----
    // Lays out and draws the whole model; firstLine is the scroll position in lines + 1.
    // selectedWord and selectedRect are written only when the tap hits a selectable text.
    void Draw(HDC dc, int left, int top, int right, int bottom, int h, int firstLine, int tapX, int tapY,
              std::u16string& selectedWord, RECT& selectedRect, DWORD& explanationsExpanded, int& totalHeight,
              BOOL concise, DWORD& phrasesExpanded, BOOL showExplanation);

    // The fields, in their declared order; the owner sets settings, engine and
    // explanationsOpen after construction, the article view sets phrasesTitle.
    std::vector<ArticleSource> sources;
    std::vector<std::u16string> phrases;
    std::vector<ArticleExplanation> explanations;
    CAppSettings* settings = nullptr;
    CDictEngine* engine = nullptr;
    DWORD explanationsOpen = 0;
    MeasuredText space;
    MeasuredText twoSpaces;
    MeasuredText threeSpaces;
    MeasuredText commaSpace;
    std::u16string phrasesTitle;

private:
    // The side whose translations the article shows (2 in direction 1) and its settings.
    int TranslationSide() const;
    BOOL TranslationSideRtl() const;
    LanguageId TranslationLanguage() const;
    void BuildSource(LONG pair, ArticleSource& source);
    void CheckInDebug() const;

    // The steps of Draw.
    void MeasureSeparators(HDC dc);
    void DrawExplanationBlock(ArticleDrawState& s);
    void DrawExplanationHeading(ArticleDrawState& s, const ArticleExplanation& explanation);
    void DrawExplanationText(ArticleDrawState& s, const std::u16string& line);
    void DrawBlockHeader(ArticleDrawState& s, const ArticleSource& source);
    void DrawGroupHeader(ArticleDrawState& s, const ArticlePosGroup& group);
    void DrawTranslations(ArticleDrawState& s, const ArticlePosGroup& group);
    void DrawTranslationsRtl(ArticleDrawState& s, const ArticlePosGroup& group);
    void DrawSourceComment(ArticleDrawState& s, const ArticleSource& source);
    void DrawSourceCommentRtl(ArticleDrawState& s, const ArticleSource& source);
    void DrawPhrases(ArticleDrawState& s);
    void DrawPhraseLines(ArticleDrawState& s);
    // The heading of a collapsible block (box with plus or minus, heading text while
    // closed); toggles the flag on a tap. Returns whether the block is open.
    bool DrawBlockHeading(ArticleDrawState& s, int lineHeight, const std::u16string& heading, COLORREF colour,
                          DWORD& flag, int& boxTop, int& box);
    void DrawBlockConnector(ArticleDrawState& s, int boxTop, int box, COLORREF colour);
};
