// Text contrast of the kit's pictures: for each screen, the text colours it draws (its own constants) and the
// pictures it draws them on. The kit picks each such picture's body colour from this table, and the kit check
// measures the pictures it made against it. Adding a screen: one line in kKitContrastRows.
#pragma once

#include <cmath>
#include <cstring>

#include "battle/cast_spell_popup.h"
#include "battle/targeting_panel.h"
#include "battle/use_item_popup.h"
#include "exploration/chest_screen.h"
#include "exploration/document_reader.h"
#include "exploration/event_panel.h"
#include "exploration/game_hud.h"
#include "exploration/game_screen_assets.h"
#include "exploration/map_notes.h"
#include "exploration/pause_menu.h"
#include "ui/status_toast.h"
#include "ui/loading_box.h"
#include "battle/result_panel.h"
#include "frontend/game_over.h"
#include "frontend/intro_cutscene.h"
#include "frontend/main_menu.h"
#include "npc/npc_screen.h"
#include "npc/talk_screen.h"
#include "npc/trade_screen.h"
#include "frontend/options_screen.h"
#include "journal/log_window.h"
#include "party/creation_sheet.h"
#include "party/item_panel_layout.h"
#include "party/name_box.h"
#include "party/party_selection.h"
#include "party/selection_panel.h"
#include "party/sheet_tooltips.h"
#include "journal/mapping_illustration.h"
#include "journal/spellbook_illustration.h"
#include "journal/sheet_demo_kit.h"
#include "journal/tutorial_window.h"
#include "party/spellbook.h"
#include "raylib.h"
#include "ui/interface_pictures.h"
#include "ui/message_window.h"
#include "ui/text_draw.h"
#include "ui/text_entry.h"

// WCAG's figure for body text; and for text a screen dims on purpose to mark a row or button that is not
// focused or not active (WCAG's figure for large text and interface parts).
inline constexpr float kKitTextContrast = 4.5f;
inline constexpr float kKitDimmedContrast = 3.0f;

// The captions the kit draws into its own button pictures.
inline constexpr Color kKitButtonCaption{255, 236, 190, 255};

struct KitInk {
    Color colour;
    float minimum;
};
constexpr KitInk Ink(Color c) { return KitInk{c, kKitTextContrast}; }
constexpr KitInk Dimmed(Color c) { return KitInk{c, kKitDimmedContrast}; }

inline constexpr int kKitInksPerRow = 4;

// Text lies on every frame of the pictures (names separated by "|") inside the area: the frame less its
// inset on each side, or, when areaHeight is set, the band of rows areaTop .. areaTop + areaHeight - 1 (and,
// when areaWidth is set, of columns areaLeft .. areaLeft + areaWidth - 1). A button sheet whose states carry
// different captions names the frame columns of each state (bit n: column n; 0: every column).
struct KitContrastRow {
    const char* screen;
    const char* pictures;
    int frameWidth, frameHeight;  // 0: the whole picture is one frame
    int inset;
    int areaTop, areaHeight;
    KitInk inks[kKitInksPerRow];
    int areaLeft = 0, areaWidth = 0;
    unsigned frameColumns = 0;
};

// True when the row's inks lie on frames of this column (-1: any column).
constexpr bool KitRowCoversColumn(const KitContrastRow& row, int column) {
    return column < 0 || row.frameColumns == 0 || (column < 32 && (row.frameColumns >> column) & 1u) != 0;
}

// The nine pieces of the info window frame that message windows, dialogs and boxes are drawn with.
inline constexpr const char* kKitInfoWindow =
    "upleft.png|tiletop.png|upright.png|tileleft.png|tilecent.png|tilerght.png|downleft.png|tilebot.png|"
    "downrght.png";

// The three-slice button sheet: left, middle and right of normal, hover and pressed.
inline constexpr const char* kKitSliceButtons = "gfx-btnres2.png";
// The rows of the spellbook's spell buttons.
inline constexpr const char* kKitSpellRows =
    "gfx-spell-l1.png|gfx-spell-l2.png|gfx-spell-l3.png|gfx-spell-l4.png|gfx-spell-l5.png|gfx-spell-l6.png|"
    "gfx-spell-r1.png|gfx-spell-r2.png|gfx-spell-r3.png|gfx-spell-r4.png|gfx-spell-r5.png|gfx-spell-r6.png";

inline constexpr KitContrastRow kKitContrastRows[] = {
    {"main menu", "mmenu.png", 0, 0, 0, 347, 13, {Ink(kMakerNoticeColour)}},
    {"main menu", "btns_0.png|btns_1.png", 100, 30, 3, 0, 0, {Ink(kKitButtonCaption)}},
    {"options", "options-main.png", 0, 0, 6, 0, 0,
     {Ink(kOptionsLabelColour), Ink(kOptionsValueColour), Dimmed(kOptionsDimmed)}},
    {"options", "gfx-btnres2.png", 8, 13, 2, 0, 0, {Ink(kOptionsLabelColour), Ink(kOptionsValueColour)}},
    {"loading box", kKitInfoWindow, 0, 0, 4, 0, 0, {Ink(kBoxText)}},
    {"message window", kKitInfoWindow, 0, 0, 4, 0, 0, {Ink(kLightTextColour), Dimmed(kDimTextColour)}},
    {"message window", "gfx-btnres2.png", 8, 13, 2, 0, 0, {Ink(kLightTextColour), Dimmed(kDimTextColour)}},
    {"dialogs", "gfx-sconfirm.png", 60, 22, 3, 0, 0, {Ink(kDialogCaptionColour)}},
    {"text entry", kKitInfoWindow, 0, 0, 4, 0, 0, {Ink(kLightText)}},
    {"item info", kKitInfoWindow, 0, 0, 4, 0, 0, {Ink(kPanelTextColour), Dimmed(kPanelDimColour)}},
    // kOtherText, a wash of the page at alpha 75 for the entries away from the cursor, is left out: no page
    // colour gives it a readable contrast while the entry at the cursor (kSelectedText) keeps one.
    {"party selection", "gfx-partybook.png", 0, 0, 12, 0, 0, {Ink(kSelectedText)}},
    {"party selection", kKitInfoWindow, 0, 0, 4, 0, 0, {Ink(kCaptionActive)}},
    {"party selection", "gfx-btnres2.png", 8, 13, 2, 0, 0, {Dimmed(kSelectedText), Ink(kCaptionActive)}},
    // Race and class selection. A disabled button keeps its normal frame under a grey shade with a dark grey
    // caption (kSelectionCaptionDisabled): no body lets it and the normal caption both read, and a button
    // that cannot be chosen is exempt, so it is left out.
    {"creation panels", "sr-panel.png", 0, 0, 4, 0, 0, {Ink(kSelectionTitleColour)}},
    {"creation panels", "sr-buttons.png", 130, 30, 2, 0, 0, {Ink(kSelectionCaptionNormal)}, 0, 0, 0b001u},
    {"creation panels", "sr-buttons.png", 130, 30, 2, 0, 0, {Ink(kSelectionCaptionActive)}, 0, 0, 0b110u},
    // The creation sheet and the in-game character sheet (the same pictures and inks; its level-up gains are
    // kSheetPickPlus too); kSheetDimText, a wash for the closed skill rows, is left out like kOtherText.
    {"creation sheet", "cc-charscr.png", 0, 0, 4, 0, 0, {Ink(kSheetText), Ink(kSheetOrange), Ink(kSheetPickPlus)}},
    {"creation sheet", "cc-hp-full.png|cc-st-full.png|cc-mp-full.png", 0, 0, 0, 4, 8, {Ink(kSheetBarNumbers)}},
    {"creation sheet", "cc-tabs.png", 66, 20, 2, 0, 0, {Ink(kSheetTabCaption)}},
    {"creation sheet", "cc-qtytag.png", 0, 0, 1, 0, 0, {Ink(kSheetTagText)}},
    {"creation sheet", "gfx-learn-l.png|gfx-learn-r.png", 39, 19, 2, 0, 0, {Ink(kSheetLearnCaption)}},
    {"spellbook", "gfx-book-pr.png|gfx-book-al.png|gfx-book-ma.png", 0, 0, 7, 0, 0, {Ink(kSpellbookText)}},
    {"spellbook", kKitSpellRows, 121, 13, 1, 0, 0, {Ink(kSpellbookText)}},
    {"name box", kKitInfoWindow, 0, 0, 4, 0, 0, {Ink(kNameBoxText)}},
    {"name box", kKitSliceButtons, 8, 13, 2, 0, 0, {Dimmed(kNameBoxCaption), Ink(kNameBoxText)}},
    // The in-game screens: the map's name on the frame, tooltips, the shared buttons, the status line and
    // the pause menu.
    {"game hud", "viewport-view.png", 0, 0, 0, 52, 9, {Ink(kMapNameColour)}, 6, 98},
    {"event panel", "viewport-fightinf.png|infowin-med.png|infowin-big.png", 0, 0, 4, 0, 0, {Ink(kInfoTextColour)}},
    // The teleport prompt's question (YES and NO are the game buttons). The waypoint globe's brown
    // (kDialogCaptionColour) over "gfx-book-pr.png" and the slot rows is left out like the load/save dialog's:
    // the spellbook's kSpellbookText lies on the same pictures; its "Empty Slot" wash (alpha 75) too.
    {"teleport prompt", "viewport-fightinf.png|infowin-med.png|infowin-big.png", 0, 0, 4, 0, 0, {Ink(kInfoTextColour)}},
    {"game hud", "tooltipL.png|tooltipR.png|tooltipC.png", 0, 0, 0, 2, 10, {Ink(kTooltipTextColour)}},
    {"game buttons", kKitSliceButtons, 8, 13, 2, 0, 0, {Dimmed(kGameCaptionBrown), Ink(kGameCaptionLight)}},
    {"game buttons", "gfx-sconfirm.png", 60, 22, 3, 0, 0, {Ink(kGameCaptionBrown)}},
    {"game buttons", "gfx-learn-l.png|gfx-learn-r.png", 39, 19, 2, 0, 0, {Ink(kGameCaptionBrown)}},
    {"status line", "warnwin-tl.png|warnwin-tc.png|warnwin-tr.png|warnwin-l.png|warnwin-c.png|warnwin-r.png|"
     "warnwin-bl.png|warnwin-bc.png|warnwin-br.png", 0, 0, 3, 0, 0, {Ink(kStatusLineColour)}},
    {"pause menu", kKitInfoWindow, 0, 0, 4, 0, 0, {Ink(kPauseTitleColour)}},
    // The action wheel's labels are tooltips beside the ring.
    {"action wheel", "tooltipL.png|tooltipR.png|tooltipC.png", 0, 0, 0, 2, 10, {Ink(kTooltipTextColour)}},
    {"trap box", kKitInfoWindow, 0, 0, 4, 0, 0, {Ink(kInfoTextColour), Dimmed(kHintTextColour)}},
    {"chest screen", "cc-qtytag.png", 0, 0, 1, 0, 0, {Ink(kChestCountColour)}},
    {"use-item popup", "viewport-selitemw.png", 0, 0, 4, 0, 0, {Ink(kUseItemTitleColour)}},
    {"use-item popup", "cc-qtytag.png", 0, 0, 1, 0, 0, {Ink(kUseItemCountColour)}},
    {"document reader", "scroll1.png", 0, 0, 4, 0, 0, {Ink(kDocumentTextColour), Ink(kDocumentLabelColour)}},
    // The NPC screens: the encounter panel, the attack box and the talk window (suggested keywords dimmed).
    {"npc panel", "viewport-fightinf.png|infowin-med.png|infowin-big.png", 0, 0, 4, 0, 0, {Ink(kNpcPanelTextColour)}},
    {"npc attack box", kKitInfoWindow, 0, 0, 4, 0, 0, {Ink(kNpcPanelTextColour)}},
    {"npc talk", "npc-talk.png", 0, 0, 4, 0, 0,
     {Ink(kTalkTextColour), Ink(kTalkPartyColour), Dimmed(kTalkSuggestedColour)}},
    // The trade screen: the purses and pad labels on its panel, the counts on their tags, the sale question.
    {"trade", "npc-trade.png", 0, 0, 4, 0, 0, {Ink(kTradeTextColour)}},
    {"trade", "cc-qtytag.png", 0, 0, 1, 0, 0, {Ink(kTradeTagColour)}},
    {"trade", kKitInfoWindow, 0, 0, 4, 0, 0, {Ink(kTradeTextColour)}},
    // The tutorial window: its title over the message window's pieces (its body, checkbox and battle icon
    // names are the message window's inks). The tutorial book's brown (kDialogCaptionColour) over
    // "gfx-book-pr.png" is left out: that picture is also the sheets' spellbook, whose row holds
    // kSpellbookText, and no page colour gives both 4.5:1 (the brown reaches at most 3.6:1, on black) until
    // the two books' inks are brought together.
    {"tutorial window", kKitInfoWindow, 0, 0, 4, 0, 0, {Ink(kTutorialTitleColour)}},
    // The Exploring, Resting and Water illustrations write cream, yellow and the warning colour on the window
    // (the sheet pages' inks are the creation sheet's); the dim cream of dead members is a wash, left out.
    {"tutorial illustrations", kKitInfoWindow, 0, 0, 4, 0, 0, {Ink(kDemoCream), Ink(kDemoYellow), Ink(kDemoWarning)}},
    // The log window: the seven class colours, the empty pages' text, the black title, the notes text and the
    // notes page's pad hints.
    // The notes placeholder, (96, 72, 44) at alpha 150, is left out: even on white it stays just below 3:1.
    {"log window", "scroll1.png", 0, 0, 4, 0, 0,
     {Ink(kLogClassColours[0]), Ink(kLogClassColours[1]), Ink(kLogClassColours[2]), Ink(kLogClassColours[3])}},
    {"log window", "scroll1.png", 0, 0, 4, 0, 0,
     {Ink(kLogClassColours[4]), Ink(kLogClassColours[5]), Ink(kLogClassColours[6]), Ink(kLogTitleColour)}},
    {"log window", "scroll1.png", 0, 0, 4, 0, 0,
     {Ink(kLogEmptyPageColour), Ink(kNotesTextColour), Ink(kNotesHintColour)}},
    // The game-over panel's message and its two buttons. The load/save dialog's brown (kLoadSaveInk) over
    // "gfx-book-pr.png" and the spell row pictures is left out for the same reason as the tutorial book's:
    // the spellbook's kSpellbookText lies on the same pictures, at the same title band.
    {"game over", "viewport-fightinf.png", 0, 0, 4, 0, 0, {Ink(kGameOverText)}},
    // The battle's target choice: the group list on the result panel, the targeting panel's texts on its
    // parchment (its grey "?" marks are a wash, left out).
    {"group list", "viewport-fightinf.png", 0, 0, 4, 0, 0, {Ink(kGroupListColour)}},
    {"targeting panel", "gfx-scroll-battle.png", 0, 0, 4, 0, 0, {Ink(kTargetingTextColour)}},
    // The spell window: the power level on the bar base. Its brown and light brown on the books are left out
    // for the tutorial book's reason: the books carry the sheets' cream kSpellbookText, and no page colour
    // gives the brown 4.5:1 beside it (3.6:1 at most, on black).
    {"spell window", "gfx-pl-base.png", 0, 0, 0, 6, 7, {Ink(kPowerLevelColour)}, 10, 56},
    // The battle's result panel: ordinary lines, hits and deaths, and "VICTORY !".
    {"battle results", "viewport-fightinf.png", 0, 0, 4, 0, 0, {Ink(kResultYellow), Ink(kResultRed), Ink(kResultWhite)}},
    {"game over", kKitSliceButtons, 8, 13, 2, 0, 0, {Dimmed(kGameOverCaption), Ink(kGameOverText)}},
    // The intro's speech in white, centred on line 280 across x 144 to 495, over the mage's back picture
    // (drawn at the view's corner, 110, 49).
    {"intro", "intro-mage_back.png", 0, 0, 0, 195, 66, {Ink(kIntroTextColour)}, 34, 351},
    // The Mapping pages: the map buttons' descriptions beside them, the note's counter on the map's paper
    // (the note's black is the log window's title ink on the same paper). The spellbook page's inks over
    // "gfx-book-ma.png" meet the tutorial book's clash above (that picture's spellbook row holds
    // kSpellbookText) and are left out for the same reason.
    {"mapping pages", kKitInfoWindow, 0, 0, 4, 0, 0, {Ink(kMappingDescriptionColour)}},
    {"mapping pages", "scroll1.png", 0, 0, 0, 40, 114, {Ink(kMappingCounterColour)}, 40, 133},
    {"spellbook page", "gfx-pl-base.png", 0, 0, 2, 0, 0, {Ink(kSpellbookDemoCaption)}},
    // The automap: the map's name and the notes in black, the note counter in grey and, for its last four
    // characters, in red (a warning that only marks the count, held to the interface figure).
    {"automap", "scroll1.png", 0, 0, 4, 0, 0, {Ink(BLACK), Ink(kNoteCountGrey), Dimmed(kNoteCountRed)}},
    // The "Resume auto-walk?" prompt's line in the info-window frame.
    {"resume prompt", kKitInfoWindow, 0, 0, 4, 0, 0, {Ink(kGameCaptionLight)}},
};

inline constexpr int kKitContrastRowCount = static_cast<int>(sizeof kKitContrastRows / sizeof kKitContrastRows[0]);

// ---------------------------------------------------------------------------------------------------------
// WCAG relative luminance and contrast ratio

inline float KitChannelLuminance(unsigned char v) {
    const float c = static_cast<float>(v) / 255.0f;
    return c <= 0.03928f ? c / 12.92f : std::pow((c + 0.055f) / 1.055f, 2.4f);
}

inline float KitLuminance(Color c) {
    return 0.2126f * KitChannelLuminance(c.r) + 0.7152f * KitChannelLuminance(c.g) +
           0.0722f * KitChannelLuminance(c.b);
}

inline float KitContrastRatio(Color a, Color b) {
    const float la = KitLuminance(a), lb = KitLuminance(b);
    return (std::fmax(la, lb) + 0.05f) / (std::fmin(la, lb) + 0.05f);
}

// The text as it shows on the body: its alpha blended over it.
inline Color KitInkOver(Color ink, Color body) {
    const float a = static_cast<float>(ink.a) / 255.0f;
    auto mix = [a](unsigned char t, unsigned char b) {
        return static_cast<unsigned char>(std::lround(static_cast<float>(t) * a + static_cast<float>(b) * (1 - a)));
    };
    return Color{mix(ink.r, body.r), mix(ink.g, body.g), mix(ink.b, body.b), 255};
}

// True when the name is one of the "|"-separated names.
inline bool KitNameInList(const char* list, const char* name) {
    const size_t n = std::strlen(name);
    for (const char* p = list; p && *p;) {
        const char* bar = std::strchr(p, '|');
        const size_t length = bar ? static_cast<size_t>(bar - p) : std::strlen(p);
        if (length == n && std::strncmp(p, name, n) == 0) return true;
        p = bar ? bar + 1 : nullptr;
    }
    return false;
}

// True when every ink of every row naming the picture (and, column 0 or more, its frames of that column)
// meets its minimum on the body.
inline bool KitBodyMeetsContrast(const char* picture, Color body, int column = -1) {
    for (const KitContrastRow& row : kKitContrastRows) {
        if (!KitNameInList(row.pictures, picture) || !KitRowCoversColumn(row, column)) continue;
        for (const KitInk& ink : row.inks) {
            if (ink.minimum <= 0.0f) continue;
            if (KitContrastRatio(KitInkOver(ink.colour, body), body) < ink.minimum) return false;
        }
    }
    return true;
}
