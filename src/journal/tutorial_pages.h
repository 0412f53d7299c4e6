// The tutorial pages: per topic and page a heading, a body (a format text) and the phrases for the controls.
#pragma once

constexpr int kGlyphFamilies = 3;  // keyboard and mouse, Xbox-style pad, PlayStation-style pad

struct TutorialPageText {
    const char* heading;
    const char* body;                     // "%s" marks the phrase; "|" breaks the line
    const char* phrase[kGlyphFamilies];   // all null: the page names no controls
    const char* phrase2[kGlyphFamilies];  // the second placeholder, when the body has one
};

// The English and the Slovenian entry of a page; null outside the topics' pages.
const TutorialPageText* GetTutorialPageText(int topic, int page, bool slovenian);
// The body is passed as the phrase of "%s" (it may hold a percent sign of its own).
bool IsTutorialBodyAPhrase(int topic, int page);

// The formatted body of a page for a glyph family, cut to size - 1 characters. Returns the length.
int FormatTutorialPageBody(int topic, int page, int family, bool slovenian, char* out, int size);
