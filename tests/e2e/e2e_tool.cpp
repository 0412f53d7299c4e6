// Small helper for the end-to-end tests: closes a window politely and inspects screenshots.
//   e2e_tool close WINDOW_ID     sends WM_DELETE_WINDOW, as a window manager's close button does
//   e2e_tool notflat FILE.png    exits 0 when the picture holds more than one colour
//   e2e_tool region A.png B.png X Y W H differ|same  compares one rectangle of two pictures of one size
//   e2e_tool pixel FILE.png X Y  prints "R G B A" of one pixel
//   e2e_tool winpixel WINDOW_ID X Y  prints "R G B 255" of one pixel of the window on the X server
//   e2e_tool half IN.png OUT.png  writes the picture at half its size
//   e2e_tool hue FILE.png X0 Y0 X1 Y1 R G B  exits 0 when most pixels of the rectangle are shades of R G B
//   e2e_tool saves A.zks B.zks   exits 0 when two saved games hold the same game, section by section
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "raylib.h"

// e2e_close.cpp: X11 and raylib do not share a file.
int CloseWindowPolitely(const char* idText);
int PrintWindowPixel(const char* idText, int x, int y);
// e2e_saves.cpp.
int CompareSaveFiles(const char* pathA, const char* pathB);

int main(int argc, char** argv) {
    SetTraceLogLevel(LOG_NONE);
    if (argc == 3 && std::strcmp(argv[1], "close") == 0) return CloseWindowPolitely(argv[2]);
    if (argc == 3 && std::strcmp(argv[1], "notflat") == 0) {
        Image img = LoadImage(argv[2]);
        if (!img.data) return 2;
        Color first = GetImageColor(img, 0, 0);
        for (int y = 0; y < img.height; ++y) {
            for (int x = 0; x < img.width; ++x) {
                Color c = GetImageColor(img, x, y);
                if (c.r != first.r || c.g != first.g || c.b != first.b) return 0;
            }
        }
        return 1;
    }
    // differ A B: success when the two pictures have one size and most of their pixels differ.
    if (argc == 4 && std::strcmp(argv[1], "differ") == 0) {
        Image a = LoadImage(argv[2]);
        Image b = LoadImage(argv[3]);
        int status = 2;
        if (a.data && b.data && a.width == b.width && a.height == b.height) {
            long changed = 0;
            for (int y = 0; y < a.height; ++y) {
                for (int x = 0; x < a.width; ++x) {
                    Color p = GetImageColor(a, x, y);
                    Color q = GetImageColor(b, x, y);
                    changed += p.r != q.r || p.g != q.g || p.b != q.b;
                }
            }
            const long total = static_cast<long>(a.width) * a.height;
            std::printf("%ld of %ld pixels differ\n", changed, total);
            status = 2 * changed > total ? 0 : 1;
        }
        UnloadImage(a);
        UnloadImage(b);
        return status;
    }
    // region A B X Y W H MODE: "differ" succeeds when more than a tenth of the rectangle's pixels differ,
    // "same" when fewer than one in fifty do.
    if (argc == 9 && std::strcmp(argv[1], "region") == 0) {
        Image a = LoadImage(argv[2]);
        Image b = LoadImage(argv[3]);
        const int x0 = std::atoi(argv[4]);
        const int y0 = std::atoi(argv[5]);
        const int w = std::atoi(argv[6]);
        const int h = std::atoi(argv[7]);
        const bool wantSame = std::strcmp(argv[8], "same") == 0;
        int status = 2;
        if (a.data && b.data && a.width == b.width && a.height == b.height && x0 >= 0 && y0 >= 0 && w > 0 &&
            h > 0 && x0 + w <= a.width && y0 + h <= a.height) {
            long changed = 0;
            for (int y = y0; y < y0 + h; ++y) {
                for (int x = x0; x < x0 + w; ++x) {
                    Color p = GetImageColor(a, x, y);
                    Color q = GetImageColor(b, x, y);
                    changed += p.r != q.r || p.g != q.g || p.b != q.b;
                }
            }
            const long total = static_cast<long>(w) * h;
            std::printf("%ld of %ld pixels differ\n", changed, total);
            status = (wantSame ? 50 * changed < total : 10 * changed > total) ? 0 : 1;
        }
        UnloadImage(a);
        UnloadImage(b);
        return status;
    }
    if (argc == 5 && std::strcmp(argv[1], "pixel") == 0) {
        Image img = LoadImage(argv[2]);
        if (!img.data) return 2;
        Color c = GetImageColor(img, std::atoi(argv[3]), std::atoi(argv[4]));
        std::printf("%d %d %d %d\n", c.r, c.g, c.b, c.a);
        return 0;
    }
    if (argc == 4 && std::strcmp(argv[1], "half") == 0) {
        Image img = LoadImage(argv[2]);
        if (!img.data) return 2;
        ImageResize(&img, img.width / 2, img.height / 2);
        const bool ok = ExportImage(img, argv[3]);
        UnloadImage(img);
        return ok ? 0 : 1;
    }
    // Lit models darken with distance: a shade is the colour scaled by one factor, give or take a few steps.
    if (argc == 10 && std::strcmp(argv[1], "hue") == 0) {
        Image img = LoadImage(argv[2]);
        if (!img.data) return 2;
        const int x0 = std::atoi(argv[3]), y0 = std::atoi(argv[4]), x1 = std::atoi(argv[5]), y1 = std::atoi(argv[6]);
        const float ref[3] = {static_cast<float>(std::atof(argv[7])), static_cast<float>(std::atof(argv[8])),
                              static_cast<float>(std::atof(argv[9]))};
        const float refSq = ref[0] * ref[0] + ref[1] * ref[1] + ref[2] * ref[2];
        long shades = 0, total = 0;
        for (int y = y0; y < y1 && y < img.height; ++y) {
            for (int x = x0; x < x1 && x < img.width; ++x) {
                const Color c = GetImageColor(img, x, y);
                const float v[3] = {static_cast<float>(c.r), static_cast<float>(c.g), static_cast<float>(c.b)};
                const float k = refSq > 0.0f ? (v[0] * ref[0] + v[1] * ref[1] + v[2] * ref[2]) / refSq : 0.0f;
                bool shade = k >= 0.25f && k <= 1.05f;
                for (int i = 0; i < 3; ++i) shade = shade && std::fabs(v[i] - k * ref[i]) <= 6.0f;
                shades += shade;
                ++total;
            }
        }
        UnloadImage(img);
        std::printf("%ld of %ld pixels are shades of %s %s %s\n", shades, total, argv[7], argv[8], argv[9]);
        return total > 0 && 2 * shades > total ? 0 : 1;
    }
    if (argc == 4 && std::strcmp(argv[1], "saves") == 0) return CompareSaveFiles(argv[2], argv[3]);
    if (argc == 5 && std::strcmp(argv[1], "winpixel") == 0) {
        return PrintWindowPixel(argv[2], std::atoi(argv[3]), std::atoi(argv[4]));
    }
    std::fprintf(stderr, "usage: e2e_tool close ID | notflat PNG | pixel PNG X Y | winpixel ID X Y | half IN OUT\n"
                         "       | hue PNG X0 Y0 X1 Y1 R G B | saves A.zks B.zks\n");
    return 2;
}
