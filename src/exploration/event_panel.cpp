// The event panel: an event's pages typed out over the view, its item rewards and its closing battle.
#include "exploration/event_panel.h"

#include <cstdio>
#include <cstring>

#include "assets/fonts.h"
#include "assets/gfx_registry.h"
#include "content/item_accessors.h"
#include "content/item_defs.h"
#include "core/game_logs.h"
#include "core/settings.h"
#include "core/text_table.h"
#include "exploration/cell_triggers.h"
#include "exploration/exploration_state.h"
#include "exploration/game_screen_assets.h"
#include "party/give_items.h"
#include "party/party.h"
#include "party/party_queries.h"
#include "ui/screen_draw.h"
#include "ui/text_draw.h"
#include "ui/ui_button.h"
#include "world/encounters.h"
#include "world/events.h"
#include "world/floor_items.h"
#include "world/running_event.h"
#include "world/world_state.h"

// Plays the running event through as numbered pages: its texts first, then one page per reward
// item, then its battle if it has one. RunEventPanel does a frame's work in a fixed order: slide,
// count down, build the page once, cut it to the timer, log it and draw it, with the OK button
// once typing is over. The page and timer live in the event record, while gEventPanel remembers
// what was built and logged. Building a reward page also hands out the item, so the built event
// and page must stay set while that page is up.
EventPanelState gEventPanel{};

namespace {

constexpr int kGfxFireCircle = 4;
constexpr LogKind kLogEvent = 7;
constexpr LogKind kLogSearch = 2;
constexpr const char* kSearchedText[2] = {"Searched the area...", ""};

struct PanelRow {
    int gfx;
    int frameX;
    int restY;
    int textX;
    int widthPicture;
    const char* widthEntry;
    int okOffsetX;
    int okOffsetY;
    GameFontId font;
};
// Indexed by the info window font setting. Each row ties a frame picture to its resting height,
// text column, OK offsets and font, so these must be changed together.
constexpr PanelRow kPanelRows[3] = {
    {118, 173, 298, 190, GSP_INFO_FIGHT, "viewport-fightinf.png", 114, 43, FONT_3X6},
    {119, 153, 291, 170, GSP_INFO_MEDIUM, "infowin-med.png", 94, 50, FONT_5X7},
    {120, 123, 263, 140, GSP_INFO_BIG, "infowin-big.png", 64, 78, FONT_7X12},
};

const char* InLanguage(const char* const (&pair)[2]) { return pair[gLanguage == LANGUAGE_SLOVENIAN ? 1 : 0]; }

// A setting of 3 or more falls back to the first row.
const PanelRow& CurrentRow() { return kPanelRows[gSettings.infoWindowFont < 3 ? gSettings.infoWindowFont : 0]; }

// Stops at the first missing or empty text, so a text after a gap isn't shown and the rewards
// follow directly.
int32_t CountPages(const EventRecord& event) {
    int32_t pages = 0;
    while (pages < kEventTexts && event.texts[pages] && event.texts[pages][0] != '\0') ++pages;
    return pages;
}

// Text wrapping and the OK button's place depend on this width, so an unusable picture gives way
// to the nominal one.
int PictureWidth(const PanelRow& row) {
    const SpriteImage* picture = GetGameScreenPicture(row.widthPicture);
    if (picture && picture->texture.id != 0 && picture->texture.width > 0) return picture->texture.width;
    return NominalPictureWidth(row.widthEntry);
}

void DrawPanelFrame(const PanelRow& row, int32_t y) {
    if (IsGfxLoaded(row.gfx)) DrawGfxFrame(row.gfx, row.frameX, y, WHITE, 0, 0, 0, 0.0f, 1.0f);
}

void SlideIn(int32_t restY) {
    int32_t& y = gExploration.panelBackdropY;
    const int32_t d = y - restY;
    // The step shrinks near the end: from 30 away the distance goes 24, 21, 18, 15, 12, 9, 6, 4,
    // 2, 0. A panel less than 2 away, or already above its resting place, snaps to it.
    if (d >= 26) {
        y -= 6;
    } else if (d >= 9) {
        y -= 3;
    } else if (d >= 2) {
        y -= 2;
    } else {
        y = restY;
    }
}

// The reward page's text; the item goes into the backpack, or onto the party's cell, once: now.
void GrantReward(const EventRecord& event, int32_t reward, char* out, int32_t size) {
    const int32_t id = event.itemIds[reward];
    const int32_t count = event.itemCounts[reward];
    ItemDef* def = FindItemDefById(id);
    if (!def) return;  // the previous page's text stays
    char name[kEventTextSize];
    // Three of an item read "name (3x)"; a single one shows just its name.
    if (count >= 2) {
        std::snprintf(name, sizeof name, "%s (%dx)", def->name, count);
    } else {
        std::snprintf(name, sizeof name, "%s", def->name);
    }
    ItemSlot* slot = FindFreeBackpackSlot(&gParty);
    if (slot) {
        // The table's text serves as the format, so in each language it must take exactly one
        // string.
        std::snprintf(out, static_cast<size_t>(size), GetText(gLanguage, "foundItemTXT"), name);
        slot->item = def;
        slot->count = static_cast<uint8_t>(count);
        // An item with identify level 0 is known at once; one dropped on the floor below starts
        // unidentified.
        slot->identified = GetItemIdentifyLevel(def) == 0 ? 1 : 0;
        slot->charges = 1;
    } else {
        std::snprintf(out, static_cast<size_t>(size), GetText(gLanguage, "foundItemNoPlaceTXT"), def->name);
        ItemSlot dropped{};
        dropped.item = def;
        dropped.count = static_cast<uint8_t>(count);
        dropped.identified = 0;
        dropped.charges = 1;
        DropItemOnFloor(dropped, CurrentMapId(), gWorld.x, gWorld.y);
    }
}

void LogPage(EventRecord* event, int32_t page) {
    EventPanelState& p = gEventPanel;
    if (p.lastLoggedEvent == event && p.lastLoggedPage == page) return;
    // Must be worked out before the next line overwrites the remembered event. Later pages of the
    // same event are then logged as continuations.
    const bool sameEvent = p.lastLoggedEvent == event;
    p.lastLoggedEvent = event;
    p.lastLoggedPage = page;
    // The search prefix is used up by the first page logged after the search, and that line gets
    // the search kind. The whole text is logged even while it is still being typed.
    if (gSearchOpenedEvent) {
        gSearchOpenedEvent = 0;
        AddAdventureLogLine(kLogSearch, "%s %s", InLanguage(kSearchedText), p.fullText);
    } else {
        AddAdventureLogLine(sameEvent ? static_cast<LogKind>(kLogEvent | kLogKindContinuation) : kLogEvent, "%s",
                            p.fullText);
    }
}

void EndEvent(EventRecord* event) {
    // Runs before the record is reset; an encounter of 0 means no battle.
    if (event->encounter > 0) StartEncounterBattle(FindEncounterById(event->encounter));
    event->timer = 0;
    // The record is rewound to its first page. Forgetting the built page matters for a one-page
    // event: run again, it would otherwise match the old event and page and not be built.
    event->page = 1;
    event->done = 1;
    gRunningEvent = nullptr;
    gEventPanel.builtEvent = nullptr;
    gEventPanel.builtPage = 0;
}

void DrawText(const PanelRow& row, const char* text) {
    // DrawWrappedWords takes no text of its own: it draws the words split here, so this call must
    // come first.
    SplitWords(text);
    const Font font = UsableFont(GetGameFont(row.font));
    const int width = PictureWidth(row) - 30;
    DrawWrappedWords(font, row.textX, gExploration.panelBackdropY + 14, width > 0 ? width : 1,
                     GameFontSize(row.font), 1, kInfoTextColour);
}

// Only advances the number; the next RunEventPanel finds out whether that page is a text, a reward
// or past the end. Resetting the timer types the new page from its start.
void MoveOn(EventRecord* event) {
    event->timer = kEventStartTimer;
    ++event->page;
    gEventPanel.okHold = 0;
    if (UiButton* search = gGameButtons.sideButtons[SIDE_SEARCH]) search->state = BUTTON_NORMAL;
}

void RunOkButton(const PanelRow& row, EventRecord* event) {
    SpriteButton* ok = gGameButtons.ok;
    const int32_t width = PictureWidth(row);
    bool clicked = false;
    if (ok) {
        ok->x = width + row.okOffsetX;
        // Follows the panel's current height, so the button moves with it.
        ok->y = gExploration.panelBackdropY + row.okOffsetY;
        UpdateSpriteButton(ok);
        clicked = ok->state == BUTTON_CLICKED;
    }
    int32_t& hold = gEventPanel.okHold;
    const bool held = IsKeyDown(KEY_ENTER) || IsGamepadButtonDown(0, GAMEPAD_BUTTON_RIGHT_FACE_DOWN);
    // Counts frames held without a break, from 1 to 40; letting go starts again at 0. The pressed
    // look is set after the click was read, so holding isn't taken for a click.
    if (held && hold <= kOkHoldFrames - 1) {
        ++hold;
        if (ok) ok->state = BUTTON_PRESSED;
    } else {
        hold = 0;
    }
    if (ok) {
        DrawSpriteButton(ok, 255);
        if (hold > 0 && IsGfxLoaded(kGfxFireCircle)) {
            // The circle's frame advances every 4 held frames, from 0 up to 10 at the full 40.
            DrawGfxFrame(kGfxFireCircle, ok->x + ok->width - 10, ok->y - 2, WHITE, hold / 4, 0, 0, 0.0f, 1.0f);
        }
    }
    // With no OK button loaded, holding confirm still moves on.
    if (clicked || hold >= kOkHoldFrames) MoveOn(event);
}

}  // namespace

// Drops a pending search without logging it, whereas SettleEventPanel writes its line.
void ResetEventPanel() {
    const EventPanelState start{};
    gEventPanel.okHold = start.okHold;
    gEventPanel.lastLoggedEvent = nullptr;
    gEventPanel.lastLoggedPage = 0;
    gSearchOpenedEvent = 0;
    gEventPanel.builtEvent = nullptr;
    gEventPanel.builtPage = 0;
    gEventPanel.fullText[0] = '\0';
    gEventPanel.shownText[0] = '\0';
}

void SettleEventPanel() {
    if (gSearchOpenedEvent) {
        gSearchOpenedEvent = 0;
        AddAdventureLogLine(kLogSearch, "%s", InLanguage(kSearchedText));
    }
    gEventPanel.lastLoggedEvent = nullptr;
    gEventPanel.builtEvent = nullptr;
    // With the built page forgotten, an event that becomes current later is built anew.
    gEventPanel.builtPage = 0;
}

void BuildEventPageText(const EventRecord& event, int32_t page, char* out, int32_t size) {
    if (!out || size <= 0) return;
    out[0] = '\0';
    // Pages count from 1; one out of range or without a text leaves the empty string set above.
    if (page < 1 || page > kEventTexts || !event.texts[page - 1]) return;
    const char* text = event.texts[page - 1].get();
    const Character* scout = event.scoutDifficulty != 0 ? FindBestScout() : nullptr;
    const size_t cap = static_cast<size_t>(size);
    if (scout) {
        // The precisions limit how much of the name and the text is read, so neither needs a
        // terminator within its limit.
        std::snprintf(out, cap, "%.*s %s: %.*s", kCharacterNameSize, scout->name, GetText(gLanguage, "saysTXT"),
                      kEventTextSize, text);
    } else {
        std::snprintf(out, cap, "%.*s", kEventTextSize, text);
    }
    SubstituteMemberNames(out, cap);
}

void CutTypedText(const char* full, int32_t timer, char* out, int32_t size) {
    if (!out || size <= 0) return;
    const size_t length = std::strlen(full);
    size_t shown = length;
    // At 181 nothing shows, at 180 one character, at 100 it is 81. A 50-character text is complete
    // from 131 on, and one longer than 179 appears whole when the timer drops to 1.
    if (timer >= 2 && timer <= 181 && length >= static_cast<size_t>(181 - timer)) shown = static_cast<size_t>(181 - timer);
    if (shown > static_cast<size_t>(size - 1)) shown = static_cast<size_t>(size - 1);
    std::memcpy(out, full, shown);
    out[shown] = '\0';
}

void RunEventPanel() {
    EventRecord* event = gRunningEvent;
    if (!event) {
        SettleEventPanel();
        return;
    }
    // Any other flag leaves the event current but untouched: nothing is drawn, counted or logged.
    if (event->flag != 1) return;
    EventPanelState& p = gEventPanel;
    const PanelRow& row = CurrentRow();
    SlideIn(row.restY);
    DrawPanelFrame(row, gExploration.panelBackdropY);
    // The timer waits until the panel has come to rest, so typing starts after the slide.
    if (gExploration.panelBackdropY <= row.restY && event->timer > 0) --event->timer;
    const int32_t pages = CountPages(*event);
    const int32_t rewards = CountEventItems(event);
    const int32_t page = event->page;
    // With 2 texts and 1 item, pages 1 and 2 are texts, page 3 is the reward and page 4 ends the
    // event.
    if (page > pages + rewards || page < 1) {
        EndEvent(event);
        return;
    }
    if (p.builtEvent != event || p.builtPage != page) {
        if (p.builtEvent != event) p.fullText[0] = '\0';  // a reward without an item shows no older event's text
        p.builtEvent = event;
        p.builtPage = page;
        if (page <= pages) {
            BuildEventPageText(*event, page, p.fullText, kEventTextSize);
        } else {
            // The reward index counts from 0: after 2 texts, page 3 grants reward 0.
            GrantReward(*event, page - pages - 1, p.fullText, kEventTextSize);
        }
    }
    CutTypedText(p.fullText, event->timer, p.shownText, kEventTextSize);
    LogPage(event, page);
    DrawText(row, p.shownText);
    if (event->timer > 0) {
        if (IsKeyPressed(KEY_ESCAPE) || IsKeyPressed(KEY_SPACE) ||
            IsGamepadButtonPressed(0, GAMEPAD_BUTTON_RIGHT_FACE_DOWN)) {
            // Set to 1, not 0, so the next frame's countdown reaches 0, shows the full text and
            // brings up the OK button then, not in the frame of the press.
            event->timer = 1;
        }
    } else {
        RunOkButton(row, event);
    }
}
