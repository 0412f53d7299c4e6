// Resource archives: the scramble, the entry scans, the texture and font loaders and the writers.
#include "assets/archive.h"

#include <dirent.h>
#include <sys/stat.h>

#include <climits>
#include <cstring>
#include <mutex>
#include <string>
#include <unordered_set>

#include "assets/archive_scramble.h"
#include "core/byte_io.h"
#include "assets/font_image_scan.h"

// ---------------------------------------------------------------------------------------------------------
// Scramble

static uint8_t RotateLeft(uint8_t v) {
    // The shift works on a promoted int, so the cast drops the bits above the byte. With 3 bits,
    // 0x81 becomes 0x408 | 0x04 = 0x40C and is cut to 0x0C.
    return static_cast<uint8_t>((v << ARCHIVE_ROTATE_BITS) | (v >> (8 - ARCHIVE_ROTATE_BITS)));
}

// Exact inverse of RotateLeft for shifts of 1 to 7: 0x0C gives 0x01 | 0x180, cut to 0x81.
static uint8_t RotateRight(uint8_t v) {
    return static_cast<uint8_t>((v >> ARCHIVE_ROTATE_BITS) | (v << (8 - ARCHIVE_ROTATE_BITS)));
}

// Folds the name into one byte by xor and multiply, keeping the low 8 bits at each step. For "A":
// 0x5B ^ 0x41 = 0x1A, times 0x3D is 0x632, so the hash is 0x32. A null name gives the seed.
uint8_t HashArchiveEntryName(const char* name) {
    uint8_t h = ARCHIVE_HASH_SEED;
    if (!name) return h;
    // The length bound is tested before the character, so a full 50-byte name needs no terminator.
    for (int i = 0; i < ARCHIVE_NAME_FIELD_SIZE && name[i] != '\0'; ++i) {
        h = static_cast<uint8_t>((h ^ static_cast<uint8_t>(name[i])) * ARCHIVE_HASH_FACTOR);
    }
    return h;
}

// The byte mixed into payload position i besides the rotated sum.
static uint8_t PayloadMask(uint8_t h, size_t i) {
    // The table repeats every 20 bytes and the shifted position changes every 512, so position
    // 1000 gives h ^ 0x4E ^ 1. The shifted part wraps after 131,072 bytes.
    return static_cast<uint8_t>(h ^ ARCHIVE_SCRAMBLE_TABLE[i % 20] ^ static_cast<uint8_t>(i >> ARCHIVE_POSITION_SHIFT));
}

// Works in place and keeps the length. Each byte depends on its own value, its position and the
// name hash, not on its neighbours, so the bytes must be handed over from position 0 of the
// payload.
void ScrambleArchivePayload(uint8_t* bytes, size_t length, const char* name) {
    if (!bytes) return;
    const uint8_t h = HashArchiveEntryName(name);
    for (size_t i = 0; i < length; ++i) {
        // The sum wraps modulo 256, which the subtraction in UnscrambleArchivePayload undoes. With
        // h = 0x32, byte 0x10 at position 0 sums to 0x42, rotates to 0x12 and, xored with the mask
        // 0x7C, is stored as 0x6E.
        uint8_t t = RotateLeft(static_cast<uint8_t>(bytes[i] + h + i));
        bytes[i] = static_cast<uint8_t>(PayloadMask(h, i) ^ t);
    }
}

void UnscrambleArchivePayload(uint8_t* bytes, size_t length, const char* name) {
    if (!bytes) return;
    const uint8_t h = HashArchiveEntryName(name);
    for (size_t i = 0; i < length; ++i) {
        // The steps of ScrambleArchivePayload run backwards: mask first, then rotation, then the
        // sum. 0x6E ^ 0x7C = 0x12 rotates back to 0x42, and minus 0x32 gives 0x10.
        uint8_t u = static_cast<uint8_t>(bytes[i] ^ PayloadMask(h, i));
        bytes[i] = static_cast<uint8_t>(RotateRight(u) - h - i);
    }
}

// Depends on the position alone, so a name can be decoded before anything about the entry is
// known; the payload key is then made from that name. For k = 10 the product 290 is cut to 0x22,
// and 0x22 ^ 0x73 ^ 0xA6 = 0xF7.
static uint8_t NameMask(int k) {
    return static_cast<uint8_t>(static_cast<uint8_t>(k * ARCHIVE_NAME_STEP) ^ ARCHIVE_SCRAMBLE_TABLE[k % 20] ^
                                ARCHIVE_NAME_MASK);
}

// Touches exactly 50 bytes and adds no terminator. The result may contain zero bytes, so it must
// be handled by length and not as a C string.
void ScrambleArchiveEntryName(uint8_t* field) {
    if (!field) return;
    for (int k = 0; k < ARCHIVE_NAME_FIELD_SIZE; ++k) {
        uint8_t t = RotateLeft(static_cast<uint8_t>(field[k] + k + ARCHIVE_NAME_ADDEND));
        field[k] = static_cast<uint8_t>(NameMask(k) ^ t);
    }
}

int UnscrambleArchiveEntryName(uint8_t* field) {
    if (!field) return 0;
    int firstSpace = ARCHIVE_NAME_FIELD_SIZE;
    for (int k = 0; k < ARCHIVE_NAME_FIELD_SIZE; ++k) {
        uint8_t u = static_cast<uint8_t>(field[k] ^ NameMask(k));
        field[k] = static_cast<uint8_t>(RotateRight(u) - k - ARCHIVE_NAME_ADDEND);
        // A space inside a name ends it just as padding does: a field holding "MY FILE" reads back
        // as "MY" and the function returns 2.
        if (field[k] == ' ') {
            if (firstSpace == ARCHIVE_NAME_FIELD_SIZE) firstSpace = k;
            field[k] = 0;
        }
    }
    // Terminates a name that fills the whole field; this is why callers must provide 51 bytes.
    field[ARCHIVE_NAME_FIELD_SIZE] = 0;
    return firstSpace;
}

// ---------------------------------------------------------------------------------------------------------
// Scans

namespace {

// Where a scan stands in the archive; it never moves past the end of the stream.
struct ArchiveScan {
    FILE* file = nullptr;
    long size = 0;
    // Kept by hand in step with the stream's own position; code that seeks or reads must update it
    // too, or the checks against size go wrong.
    long pos = 0;
    long damagedAt = -1;  // offset of the entry head where the scan stopped before the end
};

// One entry's head: the payload length and the unscrambled name.
struct EntryHead {
    size_t payloadLength = 0;
    // The extra byte takes the terminator that UnscrambleArchiveEntryName writes.
    uint8_t name[ARCHIVE_NAME_FIELD_SIZE + 1] = {};
};

// Measures the stream and leaves it at the first entry head. A stream of exactly 31 bytes passes
// and simply has no entries.
bool BeginScan(FILE* file, ArchiveScan* scan) {
    if (!file || std::fseek(file, 0, SEEK_END) != 0) return false;
    scan->file = file;
    scan->size = std::ftell(file);
    // This comparison also catches a failed ftell, which returns -1.
    if (scan->size < ARCHIVE_HEADER_SIZE || std::fseek(file, ARCHIVE_HEADER_SIZE, SEEK_SET) != 0) return false;
    scan->pos = ARCHIVE_HEADER_SIZE;
    return true;
}

// Reads the size and the name field of the next entry. Fails at the end of the stream, on a size below 50
// and on a payload that would run past the end.
bool ReadEntryHead(ArchiveScan* scan, EntryHead* head) {
    // Ending exactly on an entry boundary is the regular end, so damagedAt stays -1 here, while
    // the failures further down leave the offset of this head.
    if (scan->pos == scan->size) return false;
    scan->damagedAt = scan->pos;  // cleared below once the head reads whole
    if (scan->size - scan->pos < ARCHIVE_ENTRY_HEAD_SIZE) return false;
    uint8_t raw[ARCHIVE_ENTRY_HEAD_SIZE];
    if (std::fread(raw, 1, sizeof raw, scan->file) != sizeof raw) return false;
    scan->pos += ARCHIVE_ENTRY_HEAD_SIZE;
    ByteReader r = MakeByteReader(raw, sizeof raw);
    int32_t entrySize = 0;
    ReadI32(r, &entrySize);
    ReadBytes(r, head->name, ARCHIVE_NAME_FIELD_SIZE);
    // Tested while still signed, before the subtraction: a negative or small size would otherwise
    // turn into a huge size_t. A size of 62 means a payload of 12 bytes.
    if (entrySize < ARCHIVE_NAME_FIELD_SIZE) return false;
    head->payloadLength = static_cast<size_t>(entrySize - ARCHIVE_NAME_FIELD_SIZE);
    // pos already stands behind the head here. In a 150-byte archive with its entry at 31, the
    // head ends at 85 and 65 bytes are left, so a size of 115 fits and 116 is refused.
    if (head->payloadLength > static_cast<size_t>(scan->size - scan->pos)) return false;
    UnscrambleArchiveEntryName(head->name);
    scan->damagedAt = -1;
    return true;
}

// Must follow a successful ReadEntryHead directly. That call checked the length against the bytes
// left, so the seek stays inside the stream and the cast to long fits.
bool SkipPayload(ArchiveScan* scan, const EntryHead& head) {
    if (std::fseek(scan->file, static_cast<long>(head.payloadLength), SEEK_CUR) != 0) return false;
    scan->pos += static_cast<long>(head.payloadLength);
    return true;
}

// Reads and unscrambles the payload; its length was checked against the bytes left.
bool ReadPayload(ArchiveScan* scan, const EntryHead& head, std::vector<uint8_t>* payload) {
    // pos is not advanced past the payload, so a scan cannot go on after this call; the callers
    // stop here.
    payload->assign(head.payloadLength, 0);
    if (head.payloadLength > 0 &&
        std::fread(payload->data(), 1, head.payloadLength, scan->file) != head.payloadLength) {
        payload->clear();
        return false;
    }
    // The key is the decoded name, cut at its first space. For an empty payload data() may be
    // null, which the unscrambler accepts.
    UnscrambleArchivePayload(payload->data(), payload->size(), reinterpret_cast<const char*>(head.name));
    return true;
}

// Walks the entries from the start and stops at the first match, so a later duplicate is not
// reached. When the scan cannot begin, damagedAt is left as the caller set it.
bool FindByName(FILE* archive, const char* entryName, std::vector<uint8_t>* payload, long* damagedAt) {
    ArchiveScan scan;
    if (!entryName || !BeginScan(archive, &scan)) return false;
    EntryHead head;
    bool found = false;
    while (ReadEntryHead(&scan, &head)) {
        if (std::strcmp(reinterpret_cast<const char*>(head.name), entryName) == 0) {
            // A null payload makes the match itself the answer; otherwise a failed read turns the
            // match into a miss.
            found = !payload || ReadPayload(&scan, head, payload);
            break;
        }
        if (!SkipPayload(&scan, head)) break;
    }
    *damagedAt = scan.damagedAt;
    return found;
}

bool FindByPosition(FILE* archive, uint8_t position, std::vector<uint8_t>* payload, long* damagedAt) {
    ArchiveScan scan;
    if (!BeginScan(archive, &scan)) return false;
    EntryHead head;
    bool found = true;
    // Positions count from 0: for position 2 the loop steps over entries 0 and 1, and the next
    // line reads the head of entry 2. The first failure ends the loop.
    for (int n = 0; n < position && found; ++n) found = ReadEntryHead(&scan, &head) && SkipPayload(&scan, head);
    found = found && ReadEntryHead(&scan, &head) && (!payload || ReadPayload(&scan, head, payload));
    *damagedAt = scan.damagedAt;
    return found;
}

// One WARNING per damaged archive and run; a few remembered paths are enough for the game's archives.
void WarnDamagedArchive(const char* archivePath, long offset) {
    // These statics have no lock of their own; ReadThroughIndex calls this function while holding
    // IndexMutex.
    static uint64_t warned[32];
    static int warnedCount = 0;
    uint64_t hash = 1469598103934665603ull;
    for (const char* p = archivePath; *p != '\0'; ++p) hash = (hash ^ static_cast<uint8_t>(*p)) * 1099511628211ull;
    for (int i = 0; i < warnedCount; ++i) {
        if (warned[i] == hash) return;
    }
    // Once 32 paths are remembered, a further one is still logged but not stored, so its warning
    // repeats.
    if (warnedCount < 32) warned[warnedCount++] = hash;
    TraceLog(LOG_WARNING, "ARCHIVE: [%s] is damaged: its entries stop at byte %ld", archivePath, offset);
}

}  // namespace

// Scans the caller's stream afresh without the index or its lock, moves the stream's position and
// leaves closing it to the caller. The damage offset is dropped, so nothing is logged.
bool FindArchiveEntryByName(FILE* archive, const char* entryName, std::vector<uint8_t>* payload) {
    long damagedAt = -1;
    return FindByName(archive, entryName, payload, &damagedAt);
}

bool FindArchiveEntryByPosition(FILE* archive, uint8_t position, std::vector<uint8_t>* payload) {
    long damagedAt = -1;
    return FindByPosition(archive, position, payload, &damagedAt);
}

// ---------------------------------------------------------------------------------------------------------
// Entry index: each archive read by path is scanned once; later reads seek straight to the entry. The index
// is made again when the file's identity, size or time changes, or when the head found at an indexed place
// no longer matches it.

namespace {

struct IndexedEntry {
    std::string name;
    // Offset of the size field, not of the payload, so that ReadIndexedEntry can read the head
    // again and compare it.
    long headAt = 0;
    size_t payloadLength = 0;
};

struct ArchiveIndex {
    // The path as the caller spelled it; two spellings of one file get separate indexes.
    std::string path;
    dev_t device = 0;
    ino_t inode = 0;
    off_t size = -1;
    struct timespec modified = {};
    long damagedAt = -1;
    // In file order with duplicates kept, so that a place in this vector equals the entry's
    // position in the archive.
    std::vector<IndexedEntry> entries;
};

// Use this only with IndexMutex held. Adding an index may move the others in memory, so pointers
// into the vector must not outlive the lock.
std::vector<ArchiveIndex>& ArchiveIndexes() {
    static std::vector<ArchiveIndex> indexes;
    return indexes;
}

// Device and inode reveal a file that was replaced under the same path, size and time reveal one
// changed in place, such as by AppendArchiveEntry.
bool SameFile(const ArchiveIndex& index, const struct stat& st) {
    return index.device == st.st_dev && index.inode == st.st_ino && index.size == st.st_size &&
           index.modified.tv_sec == st.st_mtim.tv_sec && index.modified.tv_nsec == st.st_mtim.tv_nsec;
}

void BuildIndex(FILE* f, const struct stat& st, ArchiveIndex* index) {
    index->device = st.st_dev;
    index->inode = st.st_ino;
    index->size = st.st_size;
    index->modified = st.st_mtim;
    index->entries.clear();
    index->damagedAt = -1;
    ArchiveScan scan;
    // A stream too short for the header leaves an empty index marked with the current identity, so
    // lookups miss without a damage warning.
    if (!BeginScan(f, &scan)) return;
    EntryHead head;
    for (;;) {
        // Taken before ReadEntryHead, which moves pos past the head.
        const long headAt = scan.pos;
        if (!ReadEntryHead(&scan, &head)) break;
        index->entries.push_back({reinterpret_cast<const char*>(head.name), headAt, head.payloadLength});
        if (!SkipPayload(&scan, head)) break;
    }
    // The entries collected before the damage stay in the index and remain readable.
    index->damagedAt = scan.damagedAt;
}

// The index of the open archive, made or made again as needed; null when the file cannot be examined.
ArchiveIndex* IndexFor(const char* archivePath, FILE* f, bool rebuild) {
    struct stat st;
    // Asks the open handle rather than the path, so the identity belongs to the very file the
    // caller reads, even if the path is replaced meanwhile.
    if (fstat(fileno(f), &st) != 0) return nullptr;
    std::vector<ArchiveIndex>& indexes = ArchiveIndexes();
    ArchiveIndex* index = nullptr;
    for (ArchiveIndex& candidate : indexes) {
        if (candidate.path == archivePath) index = &candidate;
    }
    if (!index) {
        indexes.push_back(ArchiveIndex{});
        index = &indexes.back();
        index->path = archivePath;
        rebuild = true;
    }
    if (rebuild || !SameFile(*index, st)) BuildIndex(f, st, index);
    return index;
}

// Guards the indexes and the table of remembered warnings. It is not held while payloads are read.
std::mutex& IndexMutex() {
    static std::mutex mutex;
    return mutex;
}

// Reads the indexed entry's payload after checking that its head is still what the index says.
enum class IndexedRead { kRead, kStale, kFailed };

// Runs without the lock on a copied entry. A mismatch in size, head or name gives kStale, which
// asks for a rebuild; a payload that fails to read after a matching head gives kFailed, which is
// not retried.
IndexedRead ReadIndexedEntry(FILE* f, off_t indexedSize, const IndexedEntry& entry, std::vector<uint8_t>* payload) {
    ArchiveScan scan;
    if (!BeginScan(f, &scan) || std::fseek(f, entry.headAt, SEEK_SET) != 0) return IndexedRead::kStale;
    // BeginScan left pos at 31, and ReadEntryHead measures the bytes left from pos, so it has to
    // follow the seek.
    scan.pos = entry.headAt;
    EntryHead head;
    if (scan.size != indexedSize || !ReadEntryHead(&scan, &head) || head.payloadLength != entry.payloadLength ||
        entry.name != reinterpret_cast<const char*>(head.name)) {
        return IndexedRead::kStale;
    }
    if (payload && !ReadPayload(&scan, head, payload)) return IndexedRead::kFailed;
    return IndexedRead::kRead;
}

// Finds the entry by name (position below 0) or by position through the index, rebuilding it once when
// it proves stale. Threads share the indexes under a lock; each read has its own file handle.
bool ReadThroughIndex(const char* archivePath, const char* entryName, int position,
                      std::vector<uint8_t>* payload) {
    FILE* f = std::fopen(archivePath, "rb");
    if (!f) return false;
    bool found = false;
    // The first pass accepts an index whose file identity matches, the second forces a rebuild. An
    // entry still stale after that gives false.
    for (int attempt = 0; attempt < 2; ++attempt) {
        IndexedEntry entry;
        off_t indexedSize = 0;
        {
            std::lock_guard<std::mutex> lock(IndexMutex());
            ArchiveIndex* index = IndexFor(archivePath, f, attempt > 0);
            if (!index) break;
            const IndexedEntry* hit = nullptr;
            if (position >= 0) {
                if (static_cast<size_t>(position) < index->entries.size()) hit = &index->entries[position];
            } else {
                // File order makes the first entry of a repeated name win, as in FindByName.
                for (const IndexedEntry& e : index->entries) {
                    if (e.name == entryName) {
                        hit = &e;
                        break;
                    }
                }
            }
            if (!hit) {
                // A miss in an archive that ends regularly is silent; the warning comes when the
                // missing entry may lie behind the damage.
                if (index->damagedAt >= 0) WarnDamagedArchive(archivePath, index->damagedAt);
                break;
            }
            // Copied because another thread may rebuild or move the index as soon as the lock is
            // released.
            entry = *hit;
            indexedSize = index->size;
        }
        const IndexedRead result = ReadIndexedEntry(f, indexedSize, entry, payload);
        if (result == IndexedRead::kStale) continue;
        found = result == IndexedRead::kRead;
        break;
    }
    // The early exits above break out of the loop instead of returning, so the handle is closed on
    // each of them.
    std::fclose(f);
    return found;
}

}  // namespace

bool ReadArchiveEntry(const char* archivePath, const char* entryName, std::vector<uint8_t>* payload) {
    if (!archivePath || !entryName) return false;
    // The -1 selects the search by name.
    return ReadThroughIndex(archivePath, entryName, -1, payload);
}

bool ReadArchiveEntryAt(const char* archivePath, uint8_t position, std::vector<uint8_t>* payload) {
    if (!archivePath) return false;
    // A uint8_t is never negative, so the null name is not compared. Entries past position 255 can
    // be reached by name alone.
    return ReadThroughIndex(archivePath, nullptr, position, payload);
}

// The list is emptied before the file is opened, so a failure leaves it empty. A damaged archive
// still gives true, with the names found before the damage.
bool ListArchiveEntryNames(const char* archivePath, std::vector<std::string>* names) {
    if (!archivePath || !names) return false;
    names->clear();
    FILE* f = std::fopen(archivePath, "rb");
    if (!f) return false;
    bool listed = false;
    {
        std::lock_guard<std::mutex> lock(IndexMutex());
        if (const ArchiveIndex* index = IndexFor(archivePath, f, false)) {
            std::unordered_set<std::string> seen;
            for (const IndexedEntry& e : index->entries) {
                // insert reports whether the name was new, which keeps the first occurrence and
                // the file order.
                if (seen.insert(e.name).second) names->push_back(e.name);
            }
            listed = true;
        }
    }
    std::fclose(f);
    return listed;
}

bool ArchiveEntryExists(const char* archivePath, const char* entryName) {
    // With a null payload the head is still checked against the file, but no payload is read.
    return ReadArchiveEntry(archivePath, entryName, nullptr);
}

bool FolderHasArchives(const char* folder) {
    DIR* dir = folder ? opendir(folder) : nullptr;
    if (!dir) return false;
    bool found = false;
    while (const dirent* e = readdir(dir)) {
        const size_t n = std::strlen(e->d_name);
        // The length test keeps the offset n - 4 in range and rules out a name that is just
        // ".zkd". Case matters.
        if (n > 4 && std::strcmp(e->d_name + n - 4, ".zkd") == 0) {
            found = true;
            break;
        }
    }
    closedir(dir);
    return found;
}

// ---------------------------------------------------------------------------------------------------------
// Decoding

static uint32_t BigEndian32(const uint8_t* p) {
    // Each byte is widened before its shift, since a byte of 0x80 or more moved up by 24 would not
    // fit a signed int. The bytes 00 00 01 40 give 320.
    return (uint32_t{p[0]} << 24) | (uint32_t{p[1]} << 16) | (uint32_t{p[2]} << 8) | uint32_t{p[3]};
}

bool ReadPngSize(const uint8_t* bytes, size_t size, uint32_t* width, uint32_t* height) {
    static const uint8_t kSignature[8] = {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A};
    ByteReader r = MakeByteReader(bytes, size);
    uint8_t signature[8], chunkLength[4], chunkType[4], w[4], h[4];
    // Needs 24 bytes in all: signature 8, chunk length 4, type 4, and 4 for each side. The chunk
    // length is read just to step over it. On failure width and height stay untouched.
    if (!ReadBytes(r, signature, 8) || !ReadBytes(r, chunkLength, 4) || !ReadBytes(r, chunkType, 4) ||
        !ReadBytes(r, w, 4) || !ReadBytes(r, h, 4)) {
        return false;
    }
    if (std::memcmp(signature, kSignature, 8) != 0 || std::memcmp(chunkType, "IHDR", 4) != 0) return false;
    if (width) *width = BigEndian32(w);
    if (height) *height = BigEndian32(h);
    return true;
}

bool IsPngWithinSizeLimit(const uint8_t* bytes, size_t size) {
    uint32_t w = 0, h = 0;
    if (!ReadPngSize(bytes, size, &w, &h)) return false;
    // Judges the stated sides before memory is taken for the pixels: at the limit, 8,192 by 8,192
    // pixels of 4 bytes come to 256 MiB.
    return w >= 1 && h >= 1 && w <= ARCHIVE_MAX_IMAGE_SIDE && h <= ARCHIVE_MAX_IMAGE_SIDE;
}

Image DecodeArchivePng(const uint8_t* bytes, size_t size) {
    // Only real PNGs of a sane size reach the decoder, which would take other formats too.
    if (!IsPngWithinSizeLimit(bytes, size) || size > INT_MAX) return Image{};
    // The INT_MAX test above makes this cast exact. The caller owns the image and has to unload
    // it.
    return LoadImageFromMemory(".png", bytes, static_cast<int>(size));
}

// Repeats the pre-check of DecodeArchivePng so that a refusal can be logged with its source. A
// picture that passes it but then fails to decode gets no warning from here.
Image DecodeNamedPng(const uint8_t* bytes, size_t size, const char* archivePath, const char* entry) {
    if (!IsPngWithinSizeLimit(bytes, size) || size > INT_MAX) {
        if (entry) {
            TraceLog(LOG_WARNING, "PNG: %s in %s is not a PNG of 1 to %d pixels a side, not loaded", entry,
                     archivePath ? archivePath : "?", ARCHIVE_MAX_IMAGE_SIDE);
        } else {
            TraceLog(LOG_WARNING, "PNG: %s is not a PNG of 1 to %d pixels a side, not loaded",
                     archivePath ? archivePath : "?", ARCHIVE_MAX_IMAGE_SIDE);
        }
        return Image{};
    }
    return DecodeArchivePng(bytes, size);
}

// entry names the payload for the warning.
static void PutTexturePayload(Texture2D* texture, const std::vector<uint8_t>& payload, const char* archivePath,
                              const char* entry) {
    Image image = DecodeNamedPng(payload.data(), payload.size(), archivePath, entry);
    // An id of 0 means no texture is held, so the caller must pass a zeroed or a loaded texture.
    // The old one is released even when the new picture is refused.
    if (texture->id != 0) UnloadTexture(*texture);
    *texture = LoadTextureFromImage(image);
    // The texture has its own copy of the pixels, so the decoded image can go.
    UnloadImage(image);
}

static Font LoadBitmapFont(const std::vector<uint8_t>& payload, const char* archivePath, const char* entry) {
    Image image = DecodeNamedPng(payload.data(), payload.size(), archivePath, entry);
    if (!image.data) return Font{};
    Font font = {};
    Color* pixels = LoadImageColors(image);
    // The cells are counted on a colour copy before cutting; if that copy cannot be made the count
    // is 0 and the font stays empty.
    int cells = pixels ? CountFontImageCells(pixels, image.width, image.height, MAGENTA) : 0;
    UnloadImageColors(pixels);
    // raylib's cutter has room for 256 glyphs and needs at least one cell.
    if (cells >= 1 && cells <= FONT_IMAGE_MAX_CELLS) font = LoadFontFromImage(image, MAGENTA, 32);
    UnloadImage(image);
    return font;
}

// where names the archive and entry for the warning.
static void PutFontPayload(Font* font, const char* fileType, int fontSize, const std::vector<uint8_t>& payload,
                           const char* archivePath, const char* where) {
    if (std::strcmp(fileType, ".png") == 0) {
        *font = LoadBitmapFont(payload, archivePath, where);
        return;
    }
    const bool fontFile = std::strcmp(fileType, ".ttf") == 0 || std::strcmp(fileType, ".otf") == 0;
    // An unknown type is refused before the font check runs. The type must match exactly, with its
    // dot and in lower case.
    if (!fontFile || !IsFontFileSafeToRasterise(payload.data(), payload.size(), fontSize)) {
        TraceLog(LOG_WARNING, "FONT: %s in %s is damaged or not a TrueType font, not loaded", where, archivePath);
        *font = Font{};
        return;
    }
    *font = LoadFontFromMemory(fileType, payload.data(), static_cast<int>(payload.size()), fontSize, nullptr, 0);
}

bool LoadTextureFromArchive(Texture2D* texture, const char* archivePath, const char* entryName) {
    std::vector<uint8_t> payload;
    // A missing entry returns here, before PutTexturePayload could release the texture held.
    if (!texture || !ReadArchiveEntry(archivePath, entryName, &payload)) return false;
    PutTexturePayload(texture, payload, archivePath, entryName);
    return true;
}

bool LoadTextureFromArchiveIndex(Texture2D* texture, const char* archivePath, uint8_t position) {
    std::vector<uint8_t> payload;
    if (!texture || !ReadArchiveEntryAt(archivePath, position, &payload)) return false;
    char entry[24];
    // The position has no name to show, so the warning gets "entry 7" or the like; the longest,
    // "entry 255", fits the buffer easily.
    std::snprintf(entry, sizeof entry, "entry %d", static_cast<int>(position));
    PutTexturePayload(texture, payload, archivePath, entry);
    return true;
}

bool LoadFontFromArchive(Font* font, const char* archivePath, const char* fileType, int fontSize,
                         const char* entryName) {
    std::vector<uint8_t> payload;
    // Returns before the font record is written, so a missing entry keeps the old font.
    if (!font || !fileType || !ReadArchiveEntry(archivePath, entryName, &payload)) return false;
    PutFontPayload(font, fileType, fontSize, payload, archivePath, entryName);
    return true;
}

bool LoadFontFromArchiveIndex(Font* font, const char* archivePath, const char* fileType, int fontSize,
                              uint8_t position) {
    std::vector<uint8_t> payload;
    // A position past the last entry fails here and leaves the font record as it was.
    if (!font || !fileType || !ReadArchiveEntryAt(archivePath, position, &payload)) return false;
    char where[24];
    std::snprintf(where, sizeof where, "entry %d", position);
    PutFontPayload(font, fileType, fontSize, payload, archivePath, where);
    return true;
}

// ---------------------------------------------------------------------------------------------------------
// Writers

// Largest payload whose entry size still fits the signed 32-bit size field.
static constexpr size_t kMaxPayload = static_cast<size_t>(INT32_MAX) - ARCHIVE_NAME_FIELD_SIZE;

// Writes one entry made from the source file; a missing source writes nothing and counts as done.
static bool WriteArchiveEntry(FILE* archive, const char* sourcePath, const char* entryName) {
    if (!sourcePath || !FileExists(sourcePath)) return true;
    std::vector<uint8_t> payload;
    if (!ReadFileBytes(sourcePath, kMaxPayload, &payload)) return false;

    uint8_t field[ARCHIVE_NAME_FIELD_SIZE + 1];
    // Spaces are the padding that UnscrambleArchiveEntryName turns back into terminators.
    std::memset(field, ' ', ARCHIVE_NAME_FIELD_SIZE);
    field[ARCHIVE_NAME_FIELD_SIZE] = 0;
    // A name longer than 50 characters is cut to its first 50.
    const size_t nameLength = entryName ? strnlen(entryName, ARCHIVE_NAME_FIELD_SIZE) : 0;
    std::memcpy(field, entryName ? entryName : "", nameLength);

    // Key the payload by the name as a reader will decode it: up to the first space.
    char decodedName[ARCHIVE_NAME_FIELD_SIZE + 1];
    // The copy must be taken before the field is scrambled below. A name "MY FILE" is stored in
    // full but keyed as "MY", the form ReadPayload will use.
    std::memcpy(decodedName, field, sizeof decodedName);
    if (char* space = std::strchr(decodedName, ' ')) *space = '\0';
    ScrambleArchivePayload(payload.data(), payload.size(), decodedName);
    ScrambleArchiveEntryName(field);

    ByteWriter head;
    // The size counts the name field but not its own 4 bytes: a 12-byte payload is written as 62.
    // kMaxPayload keeps the sum within int32_t.
    WriteI32(head, static_cast<int32_t>(payload.size() + ARCHIVE_NAME_FIELD_SIZE));
    WriteBytes(head, field, ARCHIVE_NAME_FIELD_SIZE);
    bool ok = std::fwrite(head.bytes.data(), 1, head.bytes.size(), archive) == head.bytes.size();
    if (ok && !payload.empty()) ok = std::fwrite(payload.data(), 1, payload.size(), archive) == payload.size();
    return ok;
}

bool CreateArchive(const char* archivePath, const char* sourcePath, const char* entryName) {
    if (!archivePath) return false;
    // Truncates at once, before the source is read, so a source that fails to read leaves an
    // archive with just its header.
    FILE* f = std::fopen(archivePath, "wb");
    if (!f) return false;
    ByteWriter header;
    WriteBytes(header, ARCHIVE_IDENT_TEXT, ARCHIVE_IDENT_SIZE);
    WriteU8(header, ARCHIVE_VERSION);
    // Completes the 31 header bytes, 29 + 1 + 1, after which BeginScan expects the first entry.
    WriteU8(header, 0);
    bool ok = std::fwrite(header.bytes.data(), 1, header.bytes.size(), f) == header.bytes.size();
    ok = ok && WriteArchiveEntry(f, sourcePath, entryName);
    // fclose stands first so that it runs even after a failed write, and its result counts because
    // buffered bytes may reach the disk only then.
    ok = (std::fclose(f) == 0) && ok;
    return ok;
}

bool AppendArchiveEntry(const char* archivePath, const char* sourcePath, const char* entryName) {
    if (!archivePath) return false;
    // Append mode writes behind the existing entries. No header is written here, so CreateArchive
    // must have made the archive first.
    FILE* f = std::fopen(archivePath, "ab");
    if (!f) return false;
    bool ok = WriteArchiveEntry(f, sourcePath, entryName);
    ok = (std::fclose(f) == 0) && ok;
    return ok;
}
