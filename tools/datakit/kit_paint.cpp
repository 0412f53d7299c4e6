// Painting on CPU images for the kit's drawing routines.
#include "kit_paint.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <mutex>

#include "kit.h"

namespace {

// Rounds and then clamps, so results outside a byte saturate instead of wrapping: 300 becomes 255
// and -4 becomes 0.
unsigned char Channel(float v) { return static_cast<unsigned char>(std::clamp(std::lround(v), 0L, 255L)); }

// Clips twice, first to the canvas and then to the image behind it, as a canvas may hang over the
// image's edge. The cast treats the data as four bytes a pixel, so the image must be in the
// uncompressed 8-bit RGBA format.
Color* PixelPointer(const KitCanvas& c, int x, int y) {
    if (x < 0 || y < 0 || x >= c.width || y >= c.height) return nullptr;
    const int ix = c.x + x, iy = c.y + y;
    if (ix < 0 || iy < 0 || ix >= c.image->width || iy >= c.image->height) return nullptr;
    return static_cast<Color*>(c.image->data) + iy * c.image->width + ix;
}

}  // namespace

// Alpha is mixed like the other channels; t is not clamped, so values outside 0 to 1 extrapolate
// until Channel saturates.
Color KitMix(Color a, Color b, float t) {
    return Color{Channel(a.r + (b.r - a.r) * t), Channel(a.g + (b.g - a.g) * t), Channel(a.b + (b.b - a.b) * t),
                 Channel(a.a + (b.a - a.a) * t)};
}

// The target takes the alpha of c, so the mix leaves opacity alone. A channel of 100 becomes 154
// at 0.35 and 55 at -0.45.
Color KitTone(Color c, float amount) {
    const Color target = amount >= 0 ? Color{255, 255, 255, c.a} : Color{0, 0, 0, c.a};
    return KitMix(c, target, std::fabs(amount));
}

// Depends on its arguments alone, so the same pixel and seed give the same value on every run. The
// shifts fold high bits into the low ones between the wrapping multiplications.
uint32_t KitHash(uint32_t a, uint32_t b, uint32_t seed) {
    uint32_t h = seed * 0x9E3779B1u ^ a * 0x85EBCA77u ^ b * 0xC2B2AE3Du;
    h ^= h >> 15;
    h *= 0x2C1B3C6Du;
    h ^= h >> 12;
    h *= 0x297A2D39u;
    h ^= h >> 15;
    return h;
}

// 32-bit FNV-1a. The cast to uint8_t keeps the seed the same whether char is signed or not.
uint32_t KitTextSeed(const char* text) {
    uint32_t h = 2166136261u;
    for (const char* p = text; *p; ++p) h = (h ^ static_cast<uint8_t>(*p)) * 16777619u;
    return h;
}

// Keeps the top 24 bits of the hash, which a float holds exactly, so the result is at least 0 and
// stays below 1.
float KitNoise(int x, int y, uint32_t seed) {
    return static_cast<float>(KitHash(static_cast<uint32_t>(x), static_cast<uint32_t>(y), seed) >> 8) / 16777216.0f;
}

void KitPlot(const KitCanvas& c, int x, int y, Color colour) {
    Color* p = PixelPointer(c, x, y);
    if (!p) return;
    // Exactly BLANK erases (cut-outs); any other clear colour changes nothing.
    if (colour.a == 0) {
        if (colour.r == 0 && colour.g == 0 && colour.b == 0) *p = colour;
        return;
    }
    // An opaque colour hides what is below and a clear pixel has nothing to blend, so both cases
    // store the colour unchanged.
    if (colour.a == 255 || p->a == 0) {
        *p = colour;
        return;
    }
    // Source over destination.
    const float sa = colour.a / 255.0f, da = p->a / 255.0f;
    // Alpha 128 over alpha 128 gives 0.502 + 0.502 * 0.498 = 0.752, stored as 192. It cannot be
    // zero here, because clear colours returned above, so the division in blend is defined.
    const float oa = sa + da * (1 - sa);
    auto blend = [&](unsigned char s, unsigned char d) { return Channel((s * sa + d * da * (1 - sa)) / oa); };
    *p = Color{blend(colour.r, p->r), blend(colour.g, p->g), blend(colour.b, p->b), Channel(oa * 255.0f)};
}

// Pixels outside the canvas or the image read as clear, so callers can look past an edge without
// checking.
Color KitPixelAt(const KitCanvas& c, int x, int y) {
    const Color* p = PixelPointer(c, x, y);
    return p ? *p : Color{0, 0, 0, 0};
}

void KitFill(const KitCanvas& c, int x, int y, int width, int height, Color colour) {
    for (int yy = y; yy < y + height; ++yy) {
        for (int xx = x; xx < x + width; ++xx) KitPlot(c, xx, yy, colour);
    }
}

void KitOutline(const KitCanvas& c, int x, int y, int width, int height, Color colour) {
    if (width <= 0 || height <= 0) return;
    KitFill(c, x, y, width, 1, colour);
    if (height > 1) KitFill(c, x, y + height - 1, width, 1, colour);
    // The sides leave out the top and bottom rows, so each corner is plotted once and a
    // translucent colour does not blend there twice.
    KitFill(c, x, y + 1, 1, height - 2, colour);
    if (width > 1) KitFill(c, x + width - 1, y + 1, 1, height - 2, colour);
}

void KitEllipse(const KitCanvas& c, float cx, float cy, float rx, float ry, Color colour) {
    if (rx <= 0 || ry <= 0) return;
    const int y0 = static_cast<int>(std::floor(cy - ry)), y1 = static_cast<int>(std::ceil(cy + ry));
    const int x0 = static_cast<int>(std::floor(cx - rx)), x1 = static_cast<int>(std::ceil(cx + rx));
    for (int y = y0; y <= y1; ++y) {
        for (int x = x0; x <= x1; ++x) {
            // Tests the pixel's centre, scaled so that the ellipse becomes a unit circle.
            const float dx = (x + 0.5f - cx) / rx, dy = (y + 0.5f - cy) / ry;
            if (dx * dx + dy * dy <= 1.0f) KitPlot(c, x, y, colour);
        }
    }
}

void KitDisc(const KitCanvas& c, float cx, float cy, float radius, Color colour) {
    KitEllipse(c, cx, cy, radius, radius, colour);
}

// The centre is floored to a whole pixel, so 10.2 and 10.7 draw the same ring. The outer radius is
// included and the inner one is not: radius 5 with thickness 2 covers distances above 3 up to 5.
void KitRing(const KitCanvas& c, float cx, float cy, float radius, float thickness, Color colour) {
    const int r = static_cast<int>(std::ceil(radius)) + 1;
    for (int y = -r; y <= r; ++y) {
        for (int x = -r; x <= r; ++x) {
            const float d = std::sqrt((x + 0.5f) * (x + 0.5f) + (y + 0.5f) * (y + 0.5f));
            if (d <= radius && d > radius - thickness) {
                KitPlot(c, static_cast<int>(std::floor(cx)) + x, static_cast<int>(std::floor(cy)) + y, colour);
            }
        }
    }
}

void KitLine(const KitCanvas& c, float x0, float y0, float x1, float y1, float thickness, Color colour) {
    const float dx = x1 - x0, dy = y1 - y0;
    const float length2 = dx * dx + dy * dy;
    const float half = thickness / 2.0f;
    const int minX = static_cast<int>(std::floor(std::fmin(x0, x1) - half)) - 1;
    const int maxX = static_cast<int>(std::ceil(std::fmax(x0, x1) + half)) + 1;
    const int minY = static_cast<int>(std::floor(std::fmin(y0, y1) - half)) - 1;
    const int maxY = static_cast<int>(std::ceil(std::fmax(y0, y1) + half)) + 1;
    for (int y = minY; y <= maxY; ++y) {
        for (int x = minX; x <= maxX; ++x) {
            const float px = x + 0.5f, py = y + 0.5f;
            // Position of the nearest point along the segment, 0 at the start and 1 at the end. A
            // segment of no length uses its start, which draws a dot.
            float t = length2 > 0 ? ((px - x0) * dx + (py - y0) * dy) / length2 : 0.0f;
            // Clamping measures pixels beyond an end from that end point, which rounds the line's
            // ends.
            t = std::clamp(t, 0.0f, 1.0f);
            const float ex = px - (x0 + t * dx), ey = py - (y0 + t * dy);
            // The small slack keeps pixels lying right on the border: with thickness 1 the limit
            // is 0.26 instead of 0.25.
            if (ex * ex + ey * ey <= half * half + 0.01f) KitPlot(c, x, y, colour);
        }
    }
}

void KitTriangle(const KitCanvas& c, Vector2 a, Vector2 b, Vector2 d, Color colour) {
    const int minX = static_cast<int>(std::floor(std::fmin(a.x, std::fmin(b.x, d.x))));
    const int maxX = static_cast<int>(std::ceil(std::fmax(a.x, std::fmax(b.x, d.x))));
    const int minY = static_cast<int>(std::floor(std::fmin(a.y, std::fmin(b.y, d.y))));
    const int maxY = static_cast<int>(std::ceil(std::fmax(a.y, std::fmax(b.y, d.y))));
    auto edge = [](Vector2 p, Vector2 q, float x, float y) { return (q.x - p.x) * (y - p.y) - (q.y - p.y) * (x - p.x); };
    for (int y = minY; y <= maxY; ++y) {
        for (int x = minX; x <= maxX; ++x) {
            const float px = x + 0.5f, py = y + 0.5f;
            // Each value's sign tells on which side of an edge the pixel centre lies. Accepting
            // all signs either way lets the corners come in either winding order; centres exactly
            // on an edge count as inside.
            const float e0 = edge(a, b, px, py), e1 = edge(b, d, px, py), e2 = edge(d, a, px, py);
            if ((e0 >= 0 && e1 >= 0 && e2 >= 0) || (e0 <= 0 && e1 <= 0 && e2 <= 0)) KitPlot(c, x, y, colour);
        }
    }
}

void KitBevel(const KitCanvas& c, int x, int y, int width, int height, Color face, int depth, bool sunken) {
    KitFill(c, x, y, width, height, face);
    const Color light = KitTone(face, 0.35f), dark = KitTone(face, -0.45f);
    const Color lit = sunken ? dark : light, shaded = sunken ? light : dark;
    // Each pass draws a one-pixel frame one step further in. The shaded sides come after the lit
    // ones and so take the two corners they share.
    for (int i = 0; i < depth; ++i) {
        KitFill(c, x + i, y + i, width - 2 * i, 1, lit);
        KitFill(c, x + i, y + i, 1, height - 2 * i, lit);
        KitFill(c, x + i, y + height - 1 - i, width - 2 * i, 1, shaded);
        KitFill(c, x + width - 1 - i, y + i, 1, height - 2 * i, shaded);
    }
    // Drawn last, over the outermost frame, so an opaque face with depth 3 shows two bevel rings
    // inside the dark edge.
    KitOutline(c, x, y, width, height, KitTone(face, -0.65f));
}

void KitTexturedBody(const KitCanvas& c, int x, int y, int width, int height, Color body, uint32_t seed) {
    const float luminance = (0.2126f * body.r + 0.7152f * body.g + 0.0722f * body.b) / 255.0f;
    // Dark bodies get darker specks and light bodies lighter ones, so the grain does not pull the
    // body towards the middle tones.
    const float away = luminance < 0.5f ? -1.0f : 1.0f;
    for (int yy = 0; yy < height; ++yy) {
        for (int xx = 0; xx < width; ++xx) {
            // Coordinates in the image, so that tiled pieces continue one another's grain.
            const int gx = c.x + x + xx, gy = c.y + y + yy;
            // Halving gx makes specks two pixels wide. The streak below ignores x, so it runs the
            // full width in bands three rows high.
            const float grain = KitNoise(gx / 2, gy, seed);
            const float streak = KitNoise(0, gy / 3, seed + 7);
            float amount = 0.0f;
            if (grain > 0.86f) amount = 0.10f;
            // Adds to the grain, so a pixel with both changes by 0.15.
            if (streak > 0.8f) amount += 0.05f;
            KitPlot(c, x + xx, y + yy, amount > 0 ? KitTone(body, away * amount) : body);
        }
    }
}

// Recolours the rim in place. Only alpha is tested and alpha is kept, so pixels already recoloured
// do not affect their neighbours' test.
void KitOutlineShape(const KitCanvas& c, Color edge) {
    for (int y = 0; y < c.height; ++y) {
        for (int x = 0; x < c.width; ++x) {
            if (KitPixelAt(c, x, y).a == 0) continue;
            const bool rim = KitPixelAt(c, x - 1, y).a == 0 || KitPixelAt(c, x + 1, y).a == 0 ||
                             KitPixelAt(c, x, y - 1).a == 0 || KitPixelAt(c, x, y + 1).a == 0 || x == 0 ||
                             y == 0 || x == c.width - 1 || y == c.height - 1;
            if (rim) {
                Color* p = PixelPointer(c, x, y);
                // Written directly because KitPlot would blend and raise the alpha of a soft rim
                // pixel.
                if (p) *p = Color{edge.r, edge.g, edge.b, p->a};
            }
        }
    }
}

// ---------------------------------------------------------------------------------------------------------
// Captions

namespace {

constexpr int kFirstCaptionChar = 32;
constexpr int kCaptionChars = 95;
constexpr int kCaptionSizes = 64;

struct CaptionFace {
    // Set before loading, so a missing or unreadable font is looked for once per size and not at
    // every caption.
    bool tried = false;
    GlyphInfo* glyphs = nullptr;
    int count = 0;
};

std::mutex gCaptionMutex;
CaptionFace gCaptionFaces[kCaptionSizes];

// Loads a size on first use, under the lock. The returned pointer outlives the lock because the
// faces are static and their glyphs stay loaded.
const CaptionFace* FaceOfSize(int size) {
    if (size <= 0 || size >= kCaptionSizes) return nullptr;
    std::lock_guard<std::mutex> lock(gCaptionMutex);
    CaptionFace& face = gCaptionFaces[size];
    if (!face.tried) {
        face.tried = true;
        char path[1024];
        if (FindDejaVuFace("DejaVuSans-Bold.ttf", path, sizeof path)) {
            int bytes = 0;
            unsigned char* data = LoadFileData(path, &bytes);
            if (data) {
                int codepoints[kCaptionChars];
                for (int i = 0; i < kCaptionChars; ++i) codepoints[i] = kFirstCaptionChar + i;
                face.glyphs = LoadFontData(data, bytes, size, codepoints, kCaptionChars, FONT_DEFAULT, &face.count);
                UnloadFileData(data);
            }
        }
    }
    // A face with fewer glyphs is refused, since GlyphOf indexes the array up to kCaptionChars
    // without looking at count.
    return face.glyphs && face.count == kCaptionChars ? &face : nullptr;
}

const GlyphInfo* GlyphOf(const CaptionFace& face, char ch) {
    // Glyphs were loaded in character order, so 'A' (65) is at index 33. The unsigned cast puts
    // bytes from 128 up past the range, and callers skip them.
    const int i = static_cast<unsigned char>(ch) - kFirstCaptionChar;
    return i >= 0 && i < kCaptionChars ? &face.glyphs[i] : nullptr;
}

}  // namespace

// Zero can mean an empty text or a face that did not load; KitCaption's result tells the two
// apart.
int KitCaptionWidth(const char* text, int size) {
    const CaptionFace* face = FaceOfSize(size);
    if (!face) return 0;
    int width = 0;
    for (const char* p = text; *p; ++p) {
        if (const GlyphInfo* g = GlyphOf(*face, *p)) width += g->advanceX;
    }
    return width;
}

bool KitCaption(const KitCanvas& c, const char* text, int cx, int cy, int size, Color colour) {
    const CaptionFace* face = FaceOfSize(size);
    if (!face) return false;
    const GlyphInfo* h = GlyphOf(*face, 'H');
    // Centring uses the height of a capital H, so captions share a baseline whatever letters they
    // hold, and descenders hang below.
    const int capTop = h ? h->offsetY : 0;
    const int capHeight = h && h->image.data ? h->image.height : size;
    int pen = cx - KitCaptionWidth(text, size) / 2;
    const int top = cy - capHeight / 2;
    for (const char* p = text; *p; ++p) {
        const GlyphInfo* g = GlyphOf(*face, *p);
        if (!g) continue;
        const Image& img = g->image;
        if (img.data && img.format == PIXELFORMAT_UNCOMPRESSED_GRAYSCALE) {
            const auto* coverage = static_cast<const unsigned char*>(img.data);
            for (int y = 0; y < img.height; ++y) {
                for (int x = 0; x < img.width; ++x) {
                    // Coverage is cut at a threshold instead of blended, which gives the letters
                    // hard edges.
                    if (coverage[y * img.width + x] < 110) continue;
                    // Taking off capTop puts the top of an H exactly on the row top; other glyphs
                    // keep their offset from it.
                    KitPlot(c, pen + g->offsetX + x, top + g->offsetY - capTop + y, colour);
                }
            }
        }
        // Advances for glyphs without a usable bitmap too, keeping the pen in step with
        // KitCaptionWidth.
        pen += g->advanceX;
    }
    return true;
}
