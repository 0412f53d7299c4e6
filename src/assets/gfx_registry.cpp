// GFX Registry: the table of named 2D graphics, their on-demand loading, statistics and the gfx.zkg file.
#include "assets/gfx_registry.h"

#include <cstdio>
#include <cstring>
#include <vector>

#include "content/cipher.h"
#include "core/byte_io.h"
#include "assets/archive.h"

namespace {

// Keeps a fixed table of graphics indexed by id and moves each entry between four states: free,
// registered, loaded and failed. RegisterGfx or a gfx.zkg record describes an entry,
// EnsureGfxLoaded turns that description into a texture when asked, and drawing and sprite lookups
// answer only for loaded entries. Category and whole-table operations walk ids 1 to 866 and go
// through the single-entry calls, so the state rules live in one place. Reading a file ends in
// RegisterGfx for each accepted record; saving writes descriptions without pixels or state. An
// entry must be registered before it can be loaded.
GfxEntry gGfx[kGfxSlotCount];
// Set by ClearGfxRegistry alone. ResetGfxRegistry neither reads nor sets it, so a first clear
// after a reset still empties the table.
bool gGfxCleared = false;

constexpr uint8_t kGfxFileVersion = 1;
// Sum of the field widths SaveGfxRegistryFile writes: 2 + 64 + 1 + 1 + 256 + 64 + 1 + 1 + 1 + 4 +
// 4 = 399. It only sizes the reserve there; readers go by each record's own length.
constexpr uint32_t kGfxRecordSize = 399;
// Longest record the reader takes; longer ones end reading before anything is reserved.
constexpr uint32_t kGfxMaxRecordSize = 4096;
// 67,108,864 bytes, the limit handed to ReadFileBytes.
constexpr size_t kGfxMaxFileSize = 64u * 1024u * 1024u;

// Indexed directly by category, so the order must follow GfxCategory: "Core" is 0 and "Weather" is
// 18. A new category needs its name here and a larger kGfxCategoryCount.
const char* const kCategoryNames[kGfxCategoryCount] = {
    "Core",   "Menu",     "GUI",      "Battle",  "Navigation", "Portraits",  "Items",
    "Spells", "World",    "Actors",   "Intro",   "Title",      "GameOver",   "Options",
    "CreateChar", "CreateParty", "Camp", "Lockpick", "Weather",
};

bool IsValidGfxId(int id) { return id >= kGfxMinId && id <= kGfxMaxId; }

// Copies at most size - 1 characters and terminates.
void CopyCut(char* dst, size_t size, const char* src) {
    size_t n = 0;
    // Testing n + 1 rather than size - 1 avoids unsigned wrap-around at size 0, but the terminator
    // below still needs a size of at least 1. With size 64, at most 63 characters are copied and
    // the terminator lands at index 63 or earlier.
    while (n + 1 < size && src[n] != '\0') {
        dst[n] = src[n];
        ++n;
    }
    dst[n] = '\0';
}

void EmptySlot(GfxEntry& e) {
    // Drops the sprite record without releasing its texture, so textures still in use must be
    // unloaded before the table is emptied.
    e = GfxEntry{};
    e.state = GFX_FREE;
    e.source = GFX_SOURCE_NONE;
    e.spriteKind = SPRITE_SINGLE;
}

}  // namespace

void ResetGfxRegistry() {
    // Covers all 1024 slots, including slot 0 and 867 to 1023, which no valid id reaches.
    for (GfxEntry& e : gGfx) EmptySlot(e);
}

void ClearGfxRegistry() {
    if (gGfxCleared) return;
    ResetGfxRegistry();
    gGfxCleared = true;
}

bool RegisterGfx(int id, const char* name, int32_t category, uint8_t source, const char* archivePath,
                 const char* entryName, uint8_t entryIndex, uint8_t spriteKind, int32_t width, int32_t height,
                 uint8_t gridFlag) {
    if (!IsValidGfxId(id)) return false;
    GfxEntry& e = gGfx[id];
    e.id = static_cast<uint16_t>(id);
    if (name) CopyCut(e.name, sizeof e.name, name);
    e.category = category;
    e.source = source;
    // The limit is 998 characters plus the terminator. The emptied path also overwrites the one
    // from an earlier registration, so the entry cannot load from an outdated archive.
    if (archivePath && std::strlen(archivePath) >= sizeof e.archivePath) {
        e.archivePath[0] = '\0';
        // A GFX_SOURCE_FILE entry keeps its source, because it loads from entryName and never uses
        // archivePath.
        if (source == GFX_SOURCE_ARCHIVE_NAME || source == GFX_SOURCE_ARCHIVE_INDEX) e.source = GFX_SOURCE_NONE;
    } else if (archivePath) {
        CopyCut(e.archivePath, sizeof e.archivePath, archivePath);
    }
    if (entryName) CopyCut(e.entryName, sizeof e.entryName, entryName);
    e.entryIndex = entryIndex;
    e.spriteKind = spriteKind;
    e.gridFlag = gridFlag;
    e.width = width;
    e.height = height;
    // Registering again is a way out of GFX_FAILED. A loaded entry also drops back to this state,
    // so it stops drawing until it is loaded again.
    e.state = GFX_REGISTERED;
    return true;
}

bool SetGfxSprite(int id, const SpriteImage* sprite) {
    if (!IsValidGfxId(id) || !sprite) return false;
    // Needed because a sprite may be installed in a slot that was never registered, where id is
    // still 0.
    gGfx[id].id = static_cast<uint16_t>(id);  // keeps id == slot for every entry in use
    gGfx[id].sprite = *sprite;
    gGfx[id].state = GFX_LOADED;
    return true;
}

void ClearGfxSource(int id) {
    // The state and sprite stay as they are, so a loaded entry goes on drawing; only
    // UnloadGfxIfSourced, and the bulk unloads built on it, now pass it by.
    if (IsValidGfxId(id)) gGfx[id].source = GFX_SOURCE_NONE;
}

bool EnsureGfxLoaded(int id) {
    if (!IsValidGfxId(id)) return false;
    GfxEntry& e = gGfx[id];
    if (e.state == GFX_LOADED) return true;
    // Leaves only GFX_FREE and GFX_FAILED to refuse, so a graphic that failed once costs no
    // further load attempt on later calls.
    if (e.state != GFX_REGISTERED) return false;

    // With gridFlag 1 the two fields still hold columns and rows, which must not be taken for
    // pixel sizes. Zeros are passed until the texture size is known.
    const int32_t frameWidth = e.gridFlag == 1 ? 0 : e.width;
    const int32_t frameHeight = e.gridFlag == 1 ? 0 : e.height;
    bool found = false;
    switch (e.source) {
        case GFX_SOURCE_FILE:
            found = LoadSpriteImage(&e.sprite, e.spriteKind, e.entryName, frameWidth, frameHeight);
            break;
        case GFX_SOURCE_ARCHIVE_NAME:
            // The archive calls receive only the sprite record, so kind and frame size must be in
            // it beforehand; LoadSpriteImage takes them as arguments instead.
            e.sprite.kind = e.spriteKind;
            e.sprite.frameWidth = frameWidth;
            e.sprite.frameHeight = frameHeight;
            found = PutSpriteTextureFromArchive(&e.sprite, e.archivePath, e.entryName);
            break;
        case GFX_SOURCE_ARCHIVE_INDEX:
            e.sprite.kind = e.spriteKind;
            e.sprite.frameWidth = frameWidth;
            e.sprite.frameHeight = frameHeight;
            found = PutSpriteTextureFromArchiveIndex(&e.sprite, e.archivePath, e.entryIndex);
            break;
        // Reached by source none and by any source value outside the enum. found stays false, so
        // the entry ends as GFX_FAILED.
        default:
            // Emptied because the path did not fit, or described without one.
            if (e.archivePath[0] == '\0') TraceLog(LOG_WARNING, "GFX: %s (%d) has no path it can load from", e.name, id);
            break;
    }
    // A missing archive entry leaves an older texture in the record: that is no success.
    if (!found || e.sprite.texture.id == 0) {
        e.state = GFX_FAILED;
        return false;
    }
    // Turns the grid into frame pixels: a 320 by 128 texture with width 8 and height 4 gives
    // frames of 40 by 32. The tests above zero also prevent a division by zero.
    if (e.gridFlag == 1 && e.spriteKind == SPRITE_SHEET && e.width > 0 && e.height > 0) {
        e.sprite.frameWidth = e.sprite.texture.width / e.width;
        e.sprite.frameHeight = e.sprite.texture.height / e.height;
        e.width = e.sprite.frameWidth;
        e.height = e.sprite.frameHeight;
        // Width and height are pixels from here on. Leaving the flag at 1 would make a reload
        // divide the texture by 40 and 32 as if they were columns and rows.
        e.gridFlag = 0;
    }
    e.state = GFX_LOADED;
    return true;
}

void UnloadGfx(int id) {
    if (!IsValidGfxId(id)) return;
    GfxEntry& e = gGfx[id];
    // Failed entries stop here too and stay failed, so ReloadGfx does not retry them.
    if (e.state != GFX_LOADED) return;
    if (e.sprite.texture.id != 0) UnloadTexture(e.sprite.texture);
    // The released id must not linger: EnsureGfxLoaded takes a nonzero id after a load as a sign
    // of a real texture.
    e.sprite.texture.id = 0;
    e.sprite.opaqueKnown = 0;
    e.state = GFX_REGISTERED;
}

void TakeBackGfxSprite(int id, unsigned int textureId) {
    if (!IsValidGfxId(id) || textureId == 0) return;
    GfxEntry& e = gGfx[id];
    // All three conditions matter: a sourced entry belongs to the registry, and a different
    // texture id means something else has since been installed, which must stay.
    if (e.state != GFX_LOADED || e.source != GFX_SOURCE_NONE || e.sprite.texture.id != textureId) return;
    e.sprite = SpriteImage{};
    e.state = GFX_REGISTERED;
}

bool ReloadGfx(int id) {
    // Without the unload, EnsureGfxLoaded would return at once for a loaded entry. An installed
    // sprite of source none is released here and cannot be loaded again, so it ends as GFX_FAILED.
    UnloadGfx(id);
    return EnsureGfxLoaded(id);
}

void UnloadGfxIfSourced(int id) {
    if (IsValidGfxId(id) && gGfx[id].source != GFX_SOURCE_NONE) UnloadGfx(id);
}

void LoadGfxCategory(int32_t category) {
    for (int id = kGfxMinId; id <= kGfxMaxId; ++id) {
        // The result is ignored, so one entry that fails does not stop the rest.
        if (gGfx[id].category == category && gGfx[id].state == GFX_REGISTERED) EnsureGfxLoaded(id);
    }
}

void UnloadGfxCategory(int32_t category) {
    for (int id = kGfxMinId; id <= kGfxMaxId; ++id) {
        // No state test is needed, since UnloadGfx returns for anything not loaded.
        if (gGfx[id].category == category) UnloadGfxIfSourced(id);
    }
}

void ReloadGfxCategory(int32_t category) {
    // Unloading first puts sourced entries back to GFX_REGISTERED, the only state the load pass
    // picks up. That pass also loads members of the category that had not been loaded before.
    UnloadGfxCategory(category);
    LoadGfxCategory(category);
}

void LoadAllGfx() {
    for (int id = kGfxMinId; id <= kGfxMaxId; ++id) {
        if (gGfx[id].state == GFX_REGISTERED) EnsureGfxLoaded(id);
    }
}

void UnloadAllGfx() {
    for (int id = kGfxMinId; id <= kGfxMaxId; ++id) UnloadGfxIfSourced(id);
}

// Valid ids of free slots also yield a pointer, so a caller has to check the state itself. The
// pointer leads into the live table, and changes through it take effect directly.
GfxEntry* GetGfxEntry(int id) { return IsValidGfxId(id) ? &gGfx[id] : nullptr; }

GfxState GetGfxState(int id) { return IsValidGfxId(id) ? static_cast<GfxState>(gGfx[id].state) : GFX_FREE; }

bool IsGfxLoaded(int id) { return IsValidGfxId(id) && gGfx[id].state == GFX_LOADED; }

bool IsGfxRegistered(int id) { return IsValidGfxId(id) && gGfx[id].state != GFX_FREE; }

const char* GetGfxName(int id) { return IsValidGfxId(id) ? gGfx[id].name : ""; }

// An invalid id gives 0, which is also GFX_CAT_CORE, so the result alone cannot tell the two
// apart.
int32_t GetGfxCategory(int id) { return IsValidGfxId(id) ? gGfx[id].category : 0; }

SpriteImage* GetLoadedGfxSprite(int id) { return IsGfxLoaded(id) ? &gGfx[id].sprite : nullptr; }

uint16_t FindGfxIdByName(const char* name) {
    if (!name) return 0;
    for (int id = kGfxMinId; id <= kGfxMaxId; ++id) {
        if (gGfx[id].state != GFX_FREE && std::strcmp(gGfx[id].name, name) == 0) return static_cast<uint16_t>(id);
    }
    // 0 can mean "not found" because ids start at 1; GetGfxSpriteByName relies on
    // GetLoadedGfxSprite returning null for it.
    return 0;
}

SpriteImage* GetGfxSpriteByName(const char* name) { return GetLoadedGfxSprite(FindGfxIdByName(name)); }

int CountRegisteredGfx() {
    int n = 0;
    for (int id = kGfxMinId; id <= kGfxMaxId; ++id) n += gGfx[id].state != GFX_FREE;
    return n;
}

int CountLoadedGfx() {
    int n = 0;
    for (int id = kGfxMinId; id <= kGfxMaxId; ++id) n += gGfx[id].state == GFX_LOADED;
    return n;
}

int CountGfxInCategory(int32_t category) {
    int n = 0;
    // The state test keeps category 0 right: emptied slots also hold category 0 and would
    // otherwise be counted as Core.
    for (int id = kGfxMinId; id <= kGfxMaxId; ++id) n += gGfx[id].state != GFX_FREE && gGfx[id].category == category;
    return n;
}

int CountLoadedGfxInCategory(int32_t category) {
    int n = 0;
    for (int id = kGfxMinId; id <= kGfxMaxId; ++id) n += gGfx[id].state == GFX_LOADED && gGfx[id].category == category;
    return n;
}

void ForEachGfx(GfxVisitFn callback, void* userData) {
    if (!callback) return;
    for (int id = kGfxMinId; id <= kGfxMaxId; ++id) {
        // The state is read as each id is reached, so a callback that registers a higher id will
        // also be visited for it.
        if (gGfx[id].state != GFX_FREE) callback(static_cast<uint16_t>(id), &gGfx[id], userData);
    }
}

void ForEachGfxInCategory(int32_t category, GfxVisitFn callback, void* userData) {
    if (!callback) return;
    for (int id = kGfxMinId; id <= kGfxMaxId; ++id) {
        if (gGfx[id].state != GFX_FREE && gGfx[id].category == category) {
            callback(static_cast<uint16_t>(id), &gGfx[id], userData);
        }
    }
}

const char* GetGfxCategoryName(int32_t category) {
    return category >= 0 && category < kGfxCategoryCount ? kCategoryNames[category] : nullptr;
}

void DrawGfxFrame(int id, int32_t x, int32_t y, Color tint, int32_t frame, int32_t column, int32_t row, float rotation,
                  float scale) {
    // The state test is what keeps a stale sprite off the screen, as RegisterGfx leaves the old
    // record in place.
    if (IsGfxLoaded(id)) DrawSpriteFrame(&gGfx[id].sprite, x, y, tint, frame, column, row, rotation, scale);
}

void DrawGfxFrameMirrored(int id, int32_t x, int32_t y, Color tint, int32_t frame, int32_t column, int32_t row,
                          float rotation, float scale) {
    if (IsGfxLoaded(id)) DrawSpriteFrameMirrored(&gGfx[id].sprite, x, y, tint, frame, column, row, rotation, scale);
}

void DrawGfxCursorFrame(int id, int32_t x, int32_t y, Color tint, int32_t frame, int32_t column, int32_t row,
                        float rotation, float scale) {
    if (IsGfxLoaded(id)) DrawCursorSpriteFrame(&gGfx[id].sprite, x, y, tint, frame, column, row, rotation, scale);
}

void LogGfxRegistryStats() {
    TraceLog(LOG_INFO, "GFX Registry Stats: %d registered, %d loaded", CountRegisteredGfx(), CountLoadedGfx());
    // Entries with a category outside 0 to 18 appear in the totals above but in no line here, so
    // the lines may add up to less.
    for (int32_t c = 0; c < kGfxCategoryCount; ++c) {
        const int registered = CountGfxInCategory(c);
        if (registered > 0) {
            TraceLog(LOG_INFO, "  [%s] %d/%d loaded", kCategoryNames[c], CountLoadedGfxInCategory(c), registered);
        }
    }
}

// ---- gfx.zkg ----

void EncryptGfxRegistryBytes(uint8_t* buffer, uint32_t length) { EncipherContentBuffer(buffer, length, kGfxFileKey); }

void DecryptGfxRegistryBytes(uint8_t* buffer, uint32_t length) { DecipherContentBuffer(buffer, length, kGfxFileKey); }

namespace {

// A path a data file may name: relative, and without ".." parts.
bool IsContainedRelativePath(const char* path) {
    if (path[0] == '/') return false;
    const char* part = path;
    for (;;) {
        const char* end = std::strchr(part, '/');
        const size_t len = end ? static_cast<size_t>(end - part) : std::strlen(part);
        // Only a whole part of exactly two dots is refused: "a/../b" fails while "a..b/c" passes.
        // An empty path passes as well.
        if (len == 2 && part[0] == '.' && part[1] == '.') return false;
        if (!end) return true;
        part = end + 1;
    }
}

// Holds the decoded fields and is never laid over the file bytes: with the usual 4-byte alignment
// of int32_t it takes 400 bytes, not 399.
struct GfxFileRecord {
    uint16_t id;
    char name[kGfxNameSize];
    uint8_t category;
    uint8_t source;
    char archivePath[kGfxFileArchivePathSize];
    char entryName[kGfxEntryNameSize];
    uint8_t entryIndex;
    uint8_t spriteKind;
    uint8_t gridFlag;
    int32_t width;
    int32_t height;
};

bool ParseGfxFileRecord(const uint8_t* bytes, uint32_t length, GfxFileRecord* out) {
    // Reads must keep the order and widths that SaveGfxRegistryFile writes. The single results are
    // not checked; r.failed decides at the end. Bytes left over after height are ignored, so a
    // longer record is still accepted.
    ByteReader r = MakeByteReader(bytes, length);
    ReadU16(r, &out->id);
    ReadFixedText(r, out->name, sizeof out->name, kGfxNameSize);
    ReadU8(r, &out->category);
    ReadU8(r, &out->source);
    ReadFixedText(r, out->archivePath, sizeof out->archivePath, kGfxFileArchivePathSize);
    ReadFixedText(r, out->entryName, sizeof out->entryName, kGfxEntryNameSize);
    ReadU8(r, &out->entryIndex);
    ReadU8(r, &out->spriteKind);
    ReadU8(r, &out->gridFlag);
    ReadI32(r, &out->width);
    ReadI32(r, &out->height);
    return !r.failed;
}

struct GfxFileReading {
    const char* baseDirectory;
};

void TakeGfxFileRecord(const uint8_t* bytes, uint32_t length, void* userData) {
    const GfxFileReading* reading = static_cast<const GfxFileReading*>(userData);
    GfxFileRecord rec{};
    // A record shorter than its fields is skipped but counted.
    if (!ParseGfxFileRecord(bytes, length, &rec)) return;
    if (!IsValidGfxId(rec.id)) return;

    char archivePath[kGfxArchivePathSize];
    const char* base = reading->baseDirectory;
    uint8_t source = rec.source;
    // With base "data", "gfx/a.zip" becomes "data/gfx/a.zip". Empty and absolute paths are copied
    // unjoined; an absolute one then loses its archive source below.
    if (rec.archivePath[0] != '\0' && rec.archivePath[0] != '/' && base && base[0] != '\0') {
        // A joined path that does not fit is never cut into another name.
        const int n = std::snprintf(archivePath, sizeof archivePath, "%s/%s", base, rec.archivePath);
        // snprintf returns the length it needed without the terminator, so 998 fits and 999 does
        // not; a negative value is an error.
        if (n < 0 || static_cast<size_t>(n) >= sizeof archivePath) {
            archivePath[0] = '\0';
            source = GFX_SOURCE_NONE;
        }
    } else {
        CopyCut(archivePath, sizeof archivePath, rec.archivePath);
    }

    // The file may only name pictures below the base: other entries are described but never load.
    if (source == GFX_SOURCE_FILE && !IsContainedRelativePath(rec.entryName)) source = GFX_SOURCE_NONE;
    // Checks the path as the file gave it, because the joined one may rightly start with "/" or
    // contain ".." from the base.
    if ((source == GFX_SOURCE_ARCHIVE_NAME || source == GFX_SOURCE_ARCHIVE_INDEX) &&
        !IsContainedRelativePath(rec.archivePath)) {
        source = GFX_SOURCE_NONE;
    }

    // The texts are never null here, so each record replaces the entry's old name and paths. When
    // an id occurs twice, the later record wins.
    RegisterGfx(rec.id, rec.name, rec.category, source, archivePath, rec.entryName, rec.entryIndex, rec.spriteKind,
                rec.width, rec.height, rec.gridFlag);
}

// Cuts the base directory and the "/" after it from path, only at a whole directory boundary.
const char* RelativeToBase(const char* path, const char* base) {
    if (!base || base[0] == '\0' || path[0] == '\0') return path;
    const size_t n = std::strlen(base);
    if (std::strncmp(path, base, n) != 0) return path;
    if (base[n - 1] == '/') return path + n;
    // With base "data", "data/gfx/a.zip" becomes "gfx/a.zip", while "database/a.zip" has a "b" at
    // index 4 and is returned whole.
    if (path[n] == '/') return path + n + 1;
    return path;
}

}  // namespace

bool LoadGfxRegistryFile(const char* path, const char* baseDirectory) {
    std::vector<uint8_t> bytes;
    if (!path || !ReadFileBytes(path, kGfxMaxFileSize, &bytes)) return false;
    return ReadGfxRegistryBytes(bytes.data(), bytes.size(), baseDirectory);
}

bool ReadGfxRegistryBytes(const uint8_t* data, size_t size, const char* baseDirectory) {
    ByteReader r = MakeByteReader(data, size);
    char magic[3];
    uint8_t version = 0;
    // Magic and version are both checked before any record is taken, which is why a false result
    // leaves the table unchanged.
    if (!ReadBytes(r, magic, 3) || std::memcmp(magic, "ZKG", 3) != 0) return false;
    if (!ReadU8(r, &version) || version != kGfxFileVersion) return false;
    uint32_t count = 0;
    // A file cut inside its count still counts as read, like any other truncated file.
    if (!ReadMaskedCount(r, kGfxFileKey, &count)) return true;
    // Lives on the stack and is lent to TakeGfxFileRecord through userData for the length of the
    // call below. Records are laid over the existing table; ids the file does not name keep their
    // entries.
    GfxFileReading reading{baseDirectory};
    ReadRecordFrames(r, kGfxFileKey, count, kGfxMaxRecordSize, TakeGfxFileRecord, &reading);
    return true;
}

bool SaveGfxRegistryFile(const char* path, const char* baseDirectory) {
    if (!path) return false;
    ByteWriter w;
    // The count is written before the records, so CountRegisteredGfx and the loop below must
    // select the same entries: ids 1 to 866 that are not GFX_FREE. Loaded and failed entries are
    // included and come back as registered.
    WriteDataFileHeader(w, "ZKG", kGfxFileVersion, static_cast<uint32_t>(CountRegisteredGfx()), kGfxFileKey);
    ByteWriter rec;
    rec.bytes.reserve(kGfxRecordSize);
    for (int id = kGfxMinId; id <= kGfxMaxId; ++id) {
        const GfxEntry& e = gGfx[id];
        if (e.state == GFX_FREE) continue;
        rec.bytes.clear();
        WriteU16(rec, static_cast<uint16_t>(id));
        WriteFixedText(rec, e.name, kGfxNameSize);
        // Only the low byte is stored: 18 stays 18, but 300 would be read back as 44.
        WriteU8(rec, static_cast<uint8_t>(e.category & 0xFF));
        // A path too long for the file's field is stored as no source rather than cut into another name.
        const char* storedPath = RelativeToBase(e.archivePath, baseDirectory);
        // The field holds 255 characters and the terminator. The length is measured after the base
        // is cut off, so a longer full path may still fit.
        const bool pathFits = std::strlen(storedPath) < kGfxFileArchivePathSize;
        WriteU8(rec, pathFits ? e.source : static_cast<uint8_t>(GFX_SOURCE_NONE));
        WriteFixedText(rec, pathFits ? storedPath : "", kGfxFileArchivePathSize);
        WriteFixedText(rec, e.entryName, kGfxEntryNameSize);
        WriteU8(rec, e.entryIndex);
        WriteU8(rec, e.spriteKind);
        // After a grid sheet has loaded, this is 0 and the sizes below are frame pixels, so the
        // saved entry needs no conversion when read back.
        WriteU8(rec, e.gridFlag);
        WriteI32(rec, e.width);
        WriteI32(rec, e.height);
        WriteRecordFrame(w, rec.bytes.data(), static_cast<uint32_t>(rec.bytes.size()), kGfxFileKey);
    }
    return WriteFileAtomic(path, w.bytes.data(), w.bytes.size());
}
