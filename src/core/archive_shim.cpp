// Stand-in for the sound loader and the writers of the resource archives until their reader lands.
#include "core/archive_shim.h"

#include <cstdio>
#include <cstring>
#include <vector>

#include "core/byte_io.h"
#include "core/sound.h"
#include "raylib.h"

// Reads sounds from, and writes entries to, archives made of a 31-byte header followed by records.
// A record is a four-byte length, a 50-byte name padded with spaces, and the payload.
// LoadSoundFromArchive lets FindEntry walk the records from the header on, then has raylib decode
// the bytes it found. CreateArchive and AppendArchiveEntry share WriteEntry; creating must come
// first, since only it writes the header that the walk skips.
static constexpr long kHeaderSize = 31;
static constexpr int kNameFieldSize = 50;
static constexpr size_t kMaxSourceSize = 256u << 20;

static bool FindEntry(const char* archivePath, const char* entryName, std::vector<uint8_t>* payload) {
    FILE* f = std::fopen(archivePath, "rb");
    if (!f) return false;
    bool found = false;
    if (std::fseek(f, 0, SEEK_END) == 0) {
        const long fileSize = std::ftell(f);
        long pos = kHeaderSize;
        uint8_t head[4 + kNameFieldSize];
        while (fileSize >= 0 && pos + static_cast<long>(sizeof head) <= fileSize &&
               std::fseek(f, pos, SEEK_SET) == 0 && std::fread(head, 1, sizeof head, f) == sizeof head) {
            ByteReader r = MakeByteReader(head, sizeof head);
            int32_t size = 0;
            ReadI32(r, &size);
            // The stored size counts the name field too: 150 means 100 payload bytes.
            const long length = static_cast<long>(size) - kNameFieldSize;
            const long payloadAt = pos + static_cast<long>(sizeof head);
            // A size below 50 would give a negative length, and one past the end of the file would
            // point outside it; either ends the search as not found.
            if (size < kNameFieldSize || length > fileSize - payloadAt) break;
            char name[kNameFieldSize + 1];
            ReadFixedText(r, name, sizeof name, kNameFieldSize);
            // A name of the full 50 characters has no padding to cut and is compared whole.
            if (char* space = std::strchr(name, ' ')) *space = '\0';
            if (std::strcmp(name, entryName) == 0) {
                payload->resize(static_cast<size_t>(length));
                // The file position already stands at the payload after the head was read, so no
                // seek is needed. An empty payload counts as found.
                found = length == 0 || std::fread(payload->data(), 1, payload->size(), f) == payload->size();
                break;
            }
            // A record at 31 with 100 payload bytes has its payload at 85, so the next record
            // starts at 185.
            pos = payloadAt + length;
        }
    }
    std::fclose(f);
    return found;
}

bool LoadSoundFromArchive(SoundSlot* slot, const char* archivePath, const char* fileType, const char* entryName,
                          int32_t id, float baseVolume) {
    std::vector<uint8_t> bytes;
    if (!slot || !FindEntry(archivePath, entryName, &bytes)) return false;
    Wave wave = LoadWaveFromMemory(fileType, bytes.data(), static_cast<int>(bytes.size()));
    slot->sound = LoadSoundFromWave(wave);
    // The sound holds its own copy of the samples, so the wave can go.
    UnloadWave(wave);
    slot->id = id;
    slot->baseVolume = baseVolume;
    return true;
}

static bool WriteEntry(const char* archivePath, const char* mode, bool header, const char* sourcePath,
                       const char* entryName) {
    FILE* f = std::fopen(archivePath, mode);
    if (!f) return false;
    ByteWriter w;
    if (header) {
        // These 29 characters and the two bytes after them make up the 31 of kHeaderSize; the sum
        // must stay equal, or the walk starts in the wrong place.
        WriteBytes(w, "Thornquill Software ZKD file ", 29);
        WriteU8(w, 4);
        WriteU8(w, 0);
    }
    std::vector<uint8_t> source;
    if (ReadFileBytes(sourcePath, kMaxSourceSize, &source)) {
        char field[kNameFieldSize];
        std::memset(field, ' ', sizeof field);
        const size_t n = std::strlen(entryName);
        // Longer names are cut to 50 bytes, while shorter ones keep the spaces set above.
        std::memcpy(field, entryName, n < sizeof field ? n : sizeof field);
        WriteI32(w, static_cast<int32_t>(source.size() + kNameFieldSize));
        WriteBytes(w, field, sizeof field);
        WriteBytes(w, source.data(), source.size());
    }
    const bool ok = std::fwrite(w.bytes.data(), 1, w.bytes.size(), f) == w.bytes.size();
    std::fclose(f);
    return ok;
}

bool CreateArchive(const char* archivePath, const char* sourcePath, const char* entryName) {
    return WriteEntry(archivePath, "wb", true, sourcePath, entryName);
}

// Append mode leaves the existing header and records alone and puts the new record after them.
bool AppendArchiveEntry(const char* archivePath, const char* sourcePath, const char* entryName) {
    return WriteEntry(archivePath, "ab", false, sourcePath, entryName);
}
