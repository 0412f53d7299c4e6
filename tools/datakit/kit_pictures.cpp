// Placeholder interface, sprite and sheet pictures: a table of sizes by entry-name pattern, one flat box per
// frame. Sheets use exactly the frame sizes and grids that the game cuts them into.
#include <cstdio>

#include "kit.h"
#include "kit_picture_rules.h"
#include "kit_draw_routines.h"
#include "kit_look.h"
#include "kit_roles.h"

namespace {

constexpr Color kLabelColor = {16, 16, 16, 255};

// A small labelled tile for pictures whose place gives no size.
constexpr KitPictureRule kFallbackRule = {KIT_ANY_ARCHIVE, "*", 32, 32, 1, 1, PIC_TILE, {0, 0, 0, 0}};

void DrawFrames(Image* image, const KitPictureRule& rule, const char* label, Color fill) {
    const int frames = rule.columns * rule.rows;
    for (int r = 0; r < rule.rows; ++r) {
        char caption[64];
        KitRowLabel(rule.rowLabels, r, caption, sizeof caption);
        for (int c = 0; c < rule.columns; ++c) {
            const int x = c * rule.frameWidth, y = r * rule.frameHeight;
            // Neighbouring frames alternate in shade so the grid shows.
            const Color cell = ((r + c) % 2 == 0) ? fill : KitShade(fill, 0.85f);
            DrawKitBox(image, x, y, rule.frameWidth, rule.frameHeight, cell);
            char number[16];
            std::snprintf(number, sizeof number, "%d", r * rule.columns + c);
            const char* text = caption[0] != '\0' ? caption : (frames == 1 ? label : number);
            DrawKitLabelCentred(image, text, x, y, rule.frameWidth, rule.frameHeight, kLabelColor);
        }
    }
}

// Transparent but for a small labelled box; the box moves with the name so stacked layers stay apart.
void DrawOverlay(Image* image, const char* label, Color fill) {
    const int w = MeasureKitLabel(label) + 8, h = KIT_GLYPH_HEIGHT + 8;
    const uint32_t spread = static_cast<uint32_t>(KitGroupColor(label).r) * 7u + static_cast<uint32_t>(label[0]);
    const uint32_t roomX = image->width > w + 40 ? static_cast<uint32_t>(image->width - w - 40) : 1u;
    const uint32_t roomY = image->height > h + 40 ? static_cast<uint32_t>(image->height - h - 40) : 1u;
    const int x = 20 + static_cast<int>(spread * 37u % roomX), y = 20 + static_cast<int>(spread * 53u % roomY);
    DrawKitBox(image, x, y, w, h, fill);
    DrawKitLabelCentred(image, label, x, y, w, h, kLabelColor);
}

// Rows 0-1 top edge, 2-11 body, 12 bottom edge.
void DrawTooltipPiece(Image* image, const char* name, Color colour) {
    const Color fill = ChooseKitBodyColour(name, colour);
    const Color edge = KitShade(fill, 0.45f);
    ImageDrawRectangle(image, 0, 0, image->width, 2, edge);
    ImageDrawRectangle(image, 0, 2, image->width, 10, fill);
    ImageDrawRectangle(image, 0, 12, image->width, 1, edge);
}

// Opaque, with the 420 x 261 view at (110, 49) left clear so the view shows through.
void DrawViewFrame(Image* image, const char* label, Color fill) {
    DrawKitBox(image, 0, 0, image->width, image->height, fill);
    ImageDrawRectangle(image, 110, 49, 420, 261, BLANK);
    ImageDrawRectangleLines(image, Rectangle{109, 48, 422, 263}, 1, KitShade(fill, 0.45f));
    DrawKitLabel(image, label, 4, 4, kLabelColor);
}

// The number after the last '-' of a name such as "cc-ar2-4.png"; 1 when there is none.
int TrailingNumber(const char* name) {
    int number = 0;
    bool digits = false;
    for (const char* p = name; *p; ++p) {
        if (*p == '-') {
            number = 0;
            digits = false;
        } else if (*p >= '0' && *p <= '9' && number < 100) {
            number = number * 10 + (*p - '0');
            digits = true;
        }
    }
    return digits ? number : 1;
}

// A highlight frame: a 2-pixel golden outline, clear inside, from dim at frame 1 to bright at frame 5.
void DrawOutline(Image* image, const char* name) {
    int frame = TrailingNumber(name);
    if (frame < 1) frame = 1;
    if (frame > 5) frame = 5;
    const int v = 115 + 35 * (frame - 1);
    const Color edge{static_cast<unsigned char>(v), static_cast<unsigned char>(v * 85 / 100),
                     static_cast<unsigned char>(v * 35 / 100), 255};
    const int w = image->width, h = image->height;
    ImageDrawRectangle(image, 0, 0, w, 2, edge);
    ImageDrawRectangle(image, 0, h - 2, w, 2, edge);
    ImageDrawRectangle(image, 0, 0, 2, h, edge);
    ImageDrawRectangle(image, w - 2, 0, 2, h, edge);
}

bool ClaimsPicture(const PackEntry& entry) { return KitNameMatches("*.png", entry.name); }

bool MakePicture(const PackEntry& entry, const char* path) {
    const KitPictureRule* found = FindKitPictureRule(entry);
    const KitPictureRule& rule = found ? *found : kFallbackRule;
    char label[PACK_NAME_SIZE];
    FormatKitLabel(label, sizeof label, entry.name);
    const Color fill = rule.color.a != 0 ? rule.color : KitGroupColor(label);

    Image image = GenImageColor(rule.frameWidth * rule.columns, rule.frameHeight * rule.rows, BLANK);
    // Without labels a picture is drawn as its role; blank pictures and tooltip pieces keep their drawing.
    KitRoleRule role{};
    const bool byRole = !AreKitLabelsOn() && (rule.style == PIC_TILE || rule.style == PIC_OVERLAY) && FindKitRole(entry, &role);
    if (byRole) {
        DrawKitRolePicture(&image, role, entry, rule.frameWidth, rule.frameHeight, rule.columns, rule.rows, fill,
                           rule.rowLabels);
    } else if (rule.style == PIC_VIEW_FRAME && !AreKitLabelsOn()) {
        DrawKitViewFrame(&image);
    } else switch (rule.style) {
        case PIC_TILE: DrawFrames(&image, rule, label, fill); break;
        case PIC_BLANK: break;
        case PIC_OVERLAY: DrawOverlay(&image, label, fill); break;
        case PIC_TOOLTIP: DrawTooltipPiece(&image, entry.name, fill); break;
        case PIC_VIEW_FRAME: DrawViewFrame(&image, label, fill); break;
        case PIC_OUTLINE: DrawOutline(&image, entry.name); break;
    }
    const bool ok = ExportKitImage(image, path);
    UnloadImage(image);
    return ok;
}

}  // namespace

const KitPictureRule* FindKitPictureRule(const PackEntry& entry) {
    for (int i = 0; i < CountKitPictureRules(); ++i) {
        const KitPictureRule& r = *GetKitPictureRule(i);
        if ((r.archive == KIT_ANY_ARCHIVE || r.archive == entry.archive) && KitNameMatches(r.pattern, entry.name)) {
            return &r;
        }
    }
    return nullptr;
}

extern const KitGenerator kPictureGenerator = {"pictures", ClaimsPicture, MakePicture, nullptr};
