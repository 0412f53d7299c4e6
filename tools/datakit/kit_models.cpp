// Placeholder 3D models of the model archive: boxes and planes textured with the kit's materials (brick
// walls, flagstone floors, timber ceilings, plank doors and chests), the same drawings as the 2D view's; with
// --labels a labelled texture in the group colour.
#include <cstring>
#include <mutex>
#include <string>
#include <vector>

#include "assets/glb_writer.h"
#include "kit.h"
#include "kit_texture.h"

namespace {

enum KitModelShape : uint8_t {
    MODEL_FLOOR,        // upward 4 x 4 plane at y 0
    MODEL_CEILING,      // downward 4 x 4 plane at y 0
    MODEL_WALL,         // 2 x 1.25 x 0.1 box centred on its origin
    MODEL_WALL_GROUND,  // the same box standing on its origin
    MODEL_FRAME,        // two 0.5-wide posts of the wall box around a 1.0-wide opening
    MODEL_LEAF,         // 1.0 x 1.25 x 0.06 door leaf centred on its origin
    MODEL_SMALL,        // 0.5 cube standing on its origin
    MODEL_CHEST_CLOSED, // 0.6 x 0.4 x 0.4 box standing on its origin
    MODEL_CHEST_OPEN,   // the box 0.3 high with its lid standing up at the back
    MODEL_BAG_CLOSED,   // the chest shapes at three quarters
    MODEL_BAG_OPEN,
};

struct KitModelRule {
    const char* pattern;
    uint8_t shape;
};

// First match wins.
const KitModelRule kModelRules[] = {
    {"chests/bag*_closed.glb", MODEL_BAG_CLOSED},
    {"chests/bag*_opened.glb", MODEL_BAG_OPEN},
    {"chests/*_closed.glb", MODEL_CHEST_CLOSED},
    {"chests/*_opened.glb", MODEL_CHEST_OPEN},
    {"*/floor.glb", MODEL_FLOOR},
    {"*/ceiling.glb", MODEL_CEILING},
    {"*doorwall.glb", MODEL_FRAME},
    {"*arch.glb", MODEL_FRAME},
    {"*wallD.glb", MODEL_FRAME},
    {"*/door.glb", MODEL_LEAF},
    {"*/door-a[0-9].glb", MODEL_LEAF},
    {"*/doorani.glb", MODEL_LEAF},
    {"city1/*.glb", MODEL_WALL_GROUND},
    {"snow/*.glb", MODEL_WALL_GROUND},
    {"*wall*.glb", MODEL_WALL},
    {"*trees*.glb", MODEL_WALL},
    {"*stairs.glb", MODEL_WALL},
    {"*house*.glb", MODEL_WALL},
    {"*hut.glb", MODEL_WALL},
    {"*camp.glb", MODEL_WALL},
    {"*plaque.glb", MODEL_WALL},
    {"cave1/cave*.glb", MODEL_WALL},
    {"*exit*.glb", MODEL_WALL},
    {"*entrance.glb", MODEL_WALL},
    {"*pass*.glb", MODEL_WALL},
    {"*pine*.glb", MODEL_WALL},
    {"*.glb", MODEL_SMALL},
};

// A 4 x 4 plane at y 0 facing up or down.
void AddPlane(GlbPrimitive* p, bool up) {
    const float xz[4][2] = {{-2, -2}, {2, -2}, {2, 2}, {-2, 2}};
    for (const auto& c : xz) {
        p->positions.insert(p->positions.end(), {c[0], 0.0f, c[1]});
        p->normals.insert(p->normals.end(), {0.0f, up ? 1.0f : -1.0f, 0.0f});
        p->texcoords.push_back((c[0] + 2.0f) / 4.0f);
        p->texcoords.push_back((c[1] + 2.0f) / 4.0f);
    }
    // Seen from above, (-2,-2) -> (-2,2) -> (2,2) turns counter-clockwise.
    const std::vector<uint32_t> upward = {0, 3, 2, 0, 2, 1};
    const std::vector<uint32_t> downward = {0, 1, 2, 0, 2, 3};
    p->indices = up ? upward : downward;
}

// A chest: the closed box, or the lower box with the lid upright along its back; scaled by size.
void AddChest(GlbPrimitive* p, bool open, float size) {
    const float top = open ? 0.3f : 0.4f;
    const float bodyLo[3] = {-0.3f * size, 0.0f, -0.2f * size}, bodyHi[3] = {0.3f * size, top * size, 0.2f * size};
    AddGlbBox(p, bodyLo, bodyHi);
    if (!open) return;
    const float lidLo[3] = {-0.3f * size, 0.3f * size, 0.16f * size}, lidHi[3] = {0.3f * size, 0.7f * size, 0.2f * size};
    AddGlbBox(p, lidLo, lidHi);
}

GlbPrimitive MakeShape(uint8_t shape) {
    GlbPrimitive p;
    p.material = 0;
    const float wallLift = shape == MODEL_WALL_GROUND ? 0.625f : 0.0f;
    switch (shape) {
        case MODEL_FLOOR: AddPlane(&p, true); break;
        case MODEL_CEILING: AddPlane(&p, false); break;
        case MODEL_WALL:
        case MODEL_WALL_GROUND: {
            const float lo[3] = {-1.0f, -0.625f + wallLift, -0.05f};
            const float hi[3] = {1.0f, 0.625f + wallLift, 0.05f};
            AddGlbBox(&p, lo, hi);
            break;
        }
        case MODEL_FRAME: {
            const float leftLo[3] = {-1.0f, -0.625f, -0.05f}, leftHi[3] = {-0.5f, 0.625f, 0.05f};
            const float rightLo[3] = {0.5f, -0.625f, -0.05f}, rightHi[3] = {1.0f, 0.625f, 0.05f};
            AddGlbBox(&p, leftLo, leftHi);
            AddGlbBox(&p, rightLo, rightHi);
            break;
        }
        case MODEL_CHEST_CLOSED: AddChest(&p, false, 1.0f); break;
        case MODEL_CHEST_OPEN: AddChest(&p, true, 1.0f); break;
        case MODEL_BAG_CLOSED: AddChest(&p, false, 0.75f); break;
        case MODEL_BAG_OPEN: AddChest(&p, true, 0.75f); break;
        case MODEL_LEAF: {
            const float lo[3] = {-0.5f, -0.625f, -0.03f}, hi[3] = {0.5f, 0.625f, 0.03f};
            AddGlbBox(&p, lo, hi);
            break;
        }
        default: {
            const float lo[3] = {-0.25f, 0.0f, -0.25f}, hi[3] = {0.25f, 0.5f, 0.25f};
            AddGlbBox(&p, lo, hi);
            break;
        }
    }
    return p;
}

// The image as PNG bytes (empty when it cannot be written); the image is unloaded.
std::vector<uint8_t> TakePng(Image image) {
    int size = 0;
    unsigned char* bytes = ExportImageToMemory(image, ".png", &size);
    UnloadImage(image);
    std::vector<uint8_t> png(bytes, bytes + (bytes ? size : 0));
    MemFree(bytes);
    return png;
}

// The group is the folder of the entry: every model of one set shares its colour.
std::vector<uint8_t> MakeLabelledPng(const char* entryName) {
    const char* slash = std::strchr(entryName, '/');
    const std::string group = slash ? std::string(entryName, static_cast<size_t>(slash - entryName)) : entryName;
    Image image = GenImageColor(64, 64, KitGroupColor(group.c_str()));
    DrawKitBox(&image, 0, 0, 64, 64, KitGroupColor(group.c_str()));
    char label[64];
    FormatKitLabel(label, sizeof label, entryName);
    DrawKitLabelCentred(&image, label, 0, 0, 64, 64, Color{255, 255, 255, 255});
    return TakePng(image);
}

// The material of a model: brick walls, flagstone floors, timber ceilings, plank doors and chests; other
// shapes by their name as the 2D view's pictures are.
uint8_t ModelSurface(const char* entryName, uint8_t shape) {
    switch (shape) {
        case MODEL_FLOOR: return KitSurfaceOfName(entryName) == SURFACE_GRASS ? SURFACE_GRASS : SURFACE_FLAGSTONE;
        case MODEL_CEILING: return SURFACE_BEAMS;
        case MODEL_LEAF: return SURFACE_DOOR;
        case MODEL_CHEST_CLOSED:
        case MODEL_CHEST_OPEN:
        case MODEL_BAG_CLOSED:
        case MODEL_BAG_OPEN: return SURFACE_PLANKS;
        case MODEL_FRAME: return SURFACE_BRICK;
        default: return KitSurfaceOfName(entryName);
    }
}

// One texture per material, made once and shared by every model of that material.
const std::vector<uint8_t>& MaterialPng(uint8_t surface) {
    constexpr int kSize = 64;
    static std::mutex mutex;
    static std::vector<uint8_t> made[SURFACE_ROUGH + 1];
    const std::lock_guard<std::mutex> lock(mutex);
    std::vector<uint8_t>& png = made[surface <= SURFACE_ROUGH ? surface : static_cast<uint8_t>(SURFACE_BRICK)];
    if (png.empty()) {
        Image image = GenImageColor(kSize, kSize, BLANK);
        const Color base = KitSurfaceColour(surface);
        for (int y = 0; y < kSize; ++y) {
            for (int x = 0; x < kSize; ++x) {
                ImageDrawPixel(&image, x, y, KitSurfaceTexel(surface, (x + 0.5f) / kSize, (y + 0.5f) / kSize, base));
            }
        }
        png = TakePng(image);
    }
    return png;
}

// Water texture: blue at alpha 128 with opaque highlights, diagonal one way in the left half and the other
// way in the right half; meshes 1 and 2 each show one half, so the flip-book switch shows.
std::vector<uint8_t> MakeWaterPng() {
    constexpr int kSize = 16;
    Image image = GenImageColor(kSize, kSize, Color{40, 80, 170, 128});
    for (int y = 0; y < kSize; ++y) {
        for (int x = 0; x < kSize / 2; ++x) {
            if ((x + y) % 4 == 0) ImageDrawPixel(&image, x, y, Color{170, 210, 255, 255});
            if ((x - y + kSize) % 4 == 0) ImageDrawPixel(&image, x + kSize / 2, y, Color{170, 210, 255, 255});
        }
    }
    return TakePng(image);
}

// Three upward planes on three nodes (mesh 0 is never shown) and a clip scaling node 1 at rest.
bool MakeWaterModel(const char* path) {
    GlbScene scene;
    const float uStart[3] = {0.0f, 0.0f, 0.5f};
    for (int i = 0; i < 3; ++i) {
        GlbPrimitive p;
        p.material = 0;
        AddPlane(&p, true);
        for (size_t k = 0; k < p.texcoords.size(); k += 2) p.texcoords[k] = uStart[i] + p.texcoords[k] * 0.5f;
        scene.meshes.push_back(GlbMesh{"water" + std::to_string(i), {p}, {}, {}});
        GlbNode node;
        node.name = "water" + std::to_string(i);
        node.mesh = i;
        scene.nodes.push_back(node);
    }
    GlbMaterial material;
    material.png = MakeWaterPng();
    if (material.png.empty()) return false;
    scene.materials.push_back(material);
    GlbAnimation clip;
    clip.name = "ripple";
    clip.samplers.push_back(GlbSampler{{0.0f, 1.2f}, {1, 1, 1, 1, 1, 1}, 3, "LINEAR"});
    clip.channels.push_back(GlbChannel{0, 1, "scale"});
    scene.animations.push_back(clip);
    const std::vector<uint8_t> glb = WriteGlb(scene);
    return WriteKitFile(path, glb.data(), glb.size());
}

bool ClaimsModel(const PackEntry& entry) {
    return entry.archive == PACK_MOD && KitNameMatches("*.glb", entry.name);
}

bool MakeModel(const PackEntry& entry, const char* path) {
    if (std::strcmp(entry.name, "reuse/water.glb") == 0) return MakeWaterModel(path);
    const KitModelRule* rule = nullptr;
    for (const KitModelRule& r : kModelRules) {
        if (KitNameMatches(r.pattern, entry.name)) {
            rule = &r;
            break;
        }
    }
    if (!rule) return false;
    GlbScene scene;
    GlbMesh mesh;
    mesh.name = entry.name;
    mesh.primitives.push_back(MakeShape(rule->shape));
    scene.meshes.push_back(mesh);
    GlbNode node;
    node.name = entry.name;
    node.mesh = 0;
    scene.nodes.push_back(node);
    GlbMaterial material;
    material.png = AreKitLabelsOn() ? MakeLabelledPng(entry.name) : MaterialPng(ModelSurface(entry.name, rule->shape));
    if (material.png.empty()) return false;
    scene.materials.push_back(material);
    const std::vector<uint8_t> glb = WriteGlb(scene);
    return WriteKitFile(path, glb.data(), glb.size());
}

}  // namespace

extern const KitGenerator kModelGenerator = {"models", ClaimsModel, MakeModel, nullptr};
