// The saved game's pictures, made with the window's GL context.
#include "frontend/save_pictures.h"

#include "core/render_targets.h"
#include "frontend/save_journal_sections.h"
#include "raylib.h"
#include "view/view2d.h"
#include "view/world_loading.h"

namespace {

std::vector<uint8_t> TexturePng(const Texture2D& texture) {
    Image image = LoadImageFromTexture(texture);
    std::vector<uint8_t> png = EncodePicturePng(image);
    UnloadImage(image);
    return png;
}

// The 2D view of the party's place, scaled into 84 x 54. The view texture is drawn with a positive source
// height and read back unflipped: the two flips cancel, so the picture is upright.
std::vector<uint8_t> ThumbnailPng() {
    RenderTexture2D small = LoadRenderTexture(kSavePictureWidth, kSavePictureHeight);
    if (small.id == 0) return {};
    RenderDungeonView2D(true);
    const Texture2D& view = gTargets.viewport1.texture;
    BeginTextureMode(small);
    ClearBackground(Color{0, 0, 0, 0});
    DrawTexturePro(view, Rectangle{0, 0, static_cast<float>(view.width), static_cast<float>(view.height)},
                   Rectangle{0, 0, kSavePictureWidth, kSavePictureHeight}, Vector2{0, 0}, 0.0f, WHITE);
    EndTextureMode();
    std::vector<uint8_t> png = TexturePng(small.texture);
    UnloadRenderTexture(small);
    return png;
}

}  // namespace

std::vector<uint8_t> EncodePicturePng(const Image& image) {
    if (!image.data) return {};
    int size = 0;
    unsigned char* bytes = ExportImageToMemory(image, ".png", &size);
    std::vector<uint8_t> png;
    if (bytes && size > 0) png.assign(bytes, bytes + size);
    MemFree(bytes);
    return png;
}

void BuildSavePictures() {
    gSavePictures = SavePictures{};
    if (!IsWindowReady()) return;
    // Texture modes do not nest, and a render texture made inside one loses the screen's pending drawing.
    const bool screenBegun = IsScreenTargetBegun();
    if (screenBegun) EndScreenTarget();
    if (gTargets.viewport1.id != 0) gSavePictures.thumbnail = ThumbnailPng();
    for (int i = 0; i < kWaypointCount; ++i) {
        const WaypointRecord& waypoint = gWaypoints[i];
        if (waypoint.mapId >= 1 && waypoint.picture.id != 0) gSavePictures.waypoints[i] = TexturePng(waypoint.picture);
    }
    if (screenBegun) BeginScreenTarget();
}
