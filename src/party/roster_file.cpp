// The roster file data/chars.zkc: a 29-byte header and 388-byte character records, with append, count,
// read and removal.
#include "party/roster_file.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <sys/stat.h>
#include <unistd.h>

#include "core/paths.h"
#include "raylib.h"

// Keeps created characters in one flat file and lets callers append, count, load and remove them
// by position. Changes work on whole files: the current bytes are read, a new image is built in
// memory, and WriteRoster puts it in place of the old one. Loading seeks straight to a single
// record, and counting looks at the file size alone. Both depend on the fixed header and record
// sizes, and both accept a last record cut short if at least kRosterCountedTail bytes of it
// remain. The header's trailing space is its 29th character and belongs to the format.
const char kRosterHeader[kRosterHeaderSize + 1] = "Thornquill Software ZKC file ";

namespace {


// Keeps pools from 0 to 255 exactly, while 300 is stored as 44.
uint8_t LowByte(int32_t v) { return static_cast<uint8_t>(v & 0xFF); }

// Widens a stored byte into the 32-bit pool. The pool keeps its earlier value when the byte is not
// there.
bool ReadPool(ByteReader& r, int32_t* out) {
    uint8_t v;
    if (!ReadU8(r, &v)) return false;
    *out = v;
    return true;
}

void WriteHeader(std::vector<uint8_t>* out) { out->assign(kRosterHeader, kRosterHeader + kRosterHeaderSize); }

// The current roster: its bytes, the header alone when the file is missing. False, logged, when it cannot be
// read or is larger than any roster.
bool ReadCurrentRoster(const char* path, std::vector<uint8_t>* bytes) {
    struct stat st;
    // Only ENOENT counts as an empty roster. Treating any other failure that way would let the
    // next append replace existing characters with a header and one record. A link whose target is
    // missing also gives ENOENT, as stat follows links.
    if (stat(path, &st) != 0 && errno == ENOENT) {
        WriteHeader(bytes);
        return true;
    }
    if (!ReadFileBytes(path, kMaxRosterFileSize, bytes)) {
        TraceLog(LOG_WARNING, "ROSTER: cannot read %s (missing access or larger than %zu bytes)", path,
                 kMaxRosterFileSize);
        return false;
    }
    return true;
}

// The file a roster path names: symbolic links followed (also one whose target is still missing). False
// when a link cannot be read, the chain is too long or the result does not fit.
bool ResolveRosterTarget(const char* path, char* out, size_t outSize) {
    // snprintf returns the length it wanted to write, so a result of outSize or more means the
    // path was cut.
    if (std::snprintf(out, outSize, "%s", path) >= static_cast<int>(outSize)) return false;
    // The limit ends a loop of links pointing at each other. Each pass follows one link, so a
    // chain of 39 still resolves.
    for (int hops = 0; hops < 40; ++hops) {
        struct stat st;
        // lstat looks at the link itself, not at its target. A path that does not exist ends the
        // search successfully, so a first roster can be created where a link points.
        if (lstat(out, &st) != 0 || !S_ISLNK(st.st_mode)) return true;
        char link[kPathSize];
        const ssize_t n = readlink(out, link, sizeof link - 1);
        // readlink neither terminates the text nor reports truncation, so a completely filled
        // buffer is treated as too long.
        if (n < 0 || static_cast<size_t>(n) >= sizeof link - 1) return false;
        link[n] = '\0';
        if (link[0] == '/') {
            if (std::snprintf(out, outSize, "%s", link) >= static_cast<int>(outSize)) return false;
            continue;
        }
        // A relative link is taken from the folder of the link itself.
        char* slash = std::strrchr(out, '/');
        // The length includes the slash. For /save/data/chars.zkc it is 11, so a link to ../r.zkc
        // becomes /save/data/../r.zkc. Without a slash it is 0 and the link text stands alone.
        const int folder = slash ? static_cast<int>(slash - out) + 1 : 0;
        // A separate buffer is needed because out is an input here, and snprintf must not write
        // over its own arguments.
        char joined[kPathSize];
        if (std::snprintf(joined, sizeof joined, "%.*s%s", folder, out, link) >= static_cast<int>(sizeof joined)) {
            return false;
        }
        if (std::snprintf(out, outSize, "%s", joined) >= static_cast<int>(outSize)) return false;
    }
    return false;
}

// Replaces the roster through a temporary file beside the file it names (a symbolic link stays a link),
// keeping its permission bits. A roster nobody may write is left alone.
bool WriteRoster(const char* path, const std::vector<uint8_t>& bytes) {
    char target[kPathSize];
    if (!ResolveRosterTarget(path, target, sizeof target)) {
        TraceLog(LOG_WARNING, "ROSTER: cannot write %s (%s); the roster is unchanged", path,
                 errno != 0 ? std::strerror(errno) : "its link cannot be followed");
        return false;
    }
    struct stat st;
    const bool exists = stat(target, &st) == 0;
    // Write bits are checked as well as access: a process with every right would still replace the file.
    if (exists && ((st.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0 || access(target, W_OK) != 0)) {
        TraceLog(LOG_WARNING, "ROSTER: cannot write %s (read-only); the roster is unchanged", target);
        return false;
    }
    // Cleared so that the message below cannot report the reason of some earlier, unrelated
    // failure.
    errno = 0;
    if (!WriteFileAtomic(target, bytes.data(), bytes.size())) {
        TraceLog(LOG_WARNING, "ROSTER: cannot write %s (%s); the roster is unchanged", target,
                 errno != 0 ? std::strerror(errno) : "write failed");
        return false;
    }
    // The replacement file does not inherit the old one's mode, so it is put back. The mask 07777
    // drops the file type bits that st_mode also holds. A failure here only warns, because the new
    // roster is already in place.
    if (exists && chmod(target, st.st_mode & 07777) != 0) {
        TraceLog(LOG_WARNING, "ROSTER: %s was written but its permissions could not be kept", target);
    }
    return true;
}

}  // namespace

// Each queued pick adds one point: two places holding 2 raise attributes[2] by two. An attribute
// stops at 255 instead of wrapping to 0. Used places are freed even when nothing was added, so a
// second call changes nothing.
void ApplyStoredPicks(Character* c) {
    for (int i = 0; i < kRosterPickPlaces; ++i) {
        const uint8_t pick = c->pendingPicks[i];
        if (pick == kFreePick) continue;
        if (pick < kAttributeCount && c->attributes[pick] < 255) ++c->attributes[pick];
        c->pendingPicks[i] = kFreePick;
    }
}

// The order and width of these fields are the file format. ReadRosterRecord must read them in the
// same sequence, and their sizes must add up to kRosterRecordSize, from which every record offset
// is computed.
void WriteRosterRecord(ByteWriter& w, const Character& c) {
    WriteFixedText(w, c.name, kCharacterNameSize);
    WriteU8(w, c.race);
    WriteU8(w, c.characterClass);
    WriteU8(w, c.portrait);
    WriteBytes(w, c.attributes, sizeof c.attributes);
    for (int32_t pool : {c.hitPoints, c.hitPointsMax, c.stamina, c.staminaMax, c.mana, c.manaMax}) {
        WriteU8(w, LowByte(pool));
    }
    WriteU32(w, c.experience);
    WriteU8(w, c.level);
    WriteBytes(w, c.elementResistances, sizeof c.elementResistances);
    WriteBytes(w, c.fightingSkills, sizeof c.fightingSkills);
    WriteBytes(w, c.physicalSkills, sizeof c.physicalSkills);
    WriteBytes(w, c.knowledgeSkills, sizeof c.knowledgeSkills);
    WriteBytes(w, c.ancientSkills, sizeof c.ancientSkills);
    WriteBytes(w, c.knownSpells, sizeof c.knownSpells);
    WriteBytes(w, c.specialResistances, sizeof c.specialResistances);
}

bool ReadRosterRecord(ByteReader& outer, Character* c, int recordNumber) {
    const size_t available = BytesLeft(outer) < kRosterRecordSize ? BytesLeft(outer) : kRosterRecordSize;
    // The inner reader ends at this record's boundary, so a short record cannot take bytes from
    // beyond it. It must be made before SkipBytes moves outer.pos on, or it would start at the
    // following record.
    ByteReader r = MakeByteReader(outer.data + outer.pos, available);
    SkipBytes(outer, available);
    // Each read either fills its whole field or leaves it as it was.
    ReadFixedText(r, c->name, sizeof c->name, kCharacterNameSize);
    ReadU8(r, &c->race);
    ReadU8(r, &c->characterClass);
    // The values as read are kept for the log, because ClearUnknownRaceAndClass overwrites them in
    // the character.
    const uint8_t race = c->race;
    const uint8_t characterClass = c->characterClass;
    const int cleared = ClearUnknownRaceAndClass(c);
    if (cleared & kUnknownRaceCleared) {
        TraceLog(LOG_WARNING, "ROSTER: record %d has race %d; read as 0", recordNumber, race);
    }
    if (cleared & kUnknownClassCleared) {
        TraceLog(LOG_WARNING, "ROSTER: record %d has class %d; read as 0", recordNumber, characterClass);
    }
    ReadU8(r, &c->portrait);
    ReadBytes(r, c->attributes, sizeof c->attributes);
    for (int32_t* pool : {&c->hitPoints, &c->hitPointsMax, &c->stamina, &c->staminaMax, &c->mana, &c->manaMax}) {
        ReadPool(r, pool);
    }
    ReadU32(r, &c->experience);
    ReadU8(r, &c->level);
    ReadBytes(r, c->elementResistances, sizeof c->elementResistances);
    ReadBytes(r, c->fightingSkills, sizeof c->fightingSkills);
    ReadBytes(r, c->physicalSkills, sizeof c->physicalSkills);
    ReadBytes(r, c->knowledgeSkills, sizeof c->knowledgeSkills);
    ReadBytes(r, c->ancientSkills, sizeof c->ancientSkills);
    ReadBytes(r, c->knownSpells, sizeof c->knownSpells);
    ReadBytes(r, c->specialResistances, sizeof c->specialResistances);
    return !r.failed;
}

// Covers state that a record does not carry and that reading would therefore leave over from the
// target's former character. Fields that are stored are not cleared here: when a record is cut
// short, those past its end keep what the target held.
void ClearRosterLoadTarget(Character* c) {
    // Filled with the value ApplyStoredPicks skips, so storing the loaded character again adds no
    // leftover picks.
    std::memset(c->pendingPicks, kFreePick, sizeof c->pendingPicks);
    std::memset(c->battleScratch, 0, sizeof c->battleScratch);
    std::memset(c->fightingPractice, 0, sizeof c->fightingPractice);
    c->hidden = 0;
    c->spellPoints = 0;
    std::memset(c->skillPoints, 0, sizeof c->skillPoints);
    std::memset(c->afflictions, 0, sizeof c->afflictions);
    c->deadMarker = 0;
    // Another game's timed bonuses must not carry into a new party.
    std::memset(c->timedAttributeBonus, 0, sizeof c->timedAttributeBonus);
    std::memset(c->timedAttributeBonusDuration, 0, sizeof c->timedAttributeBonusDuration);
    std::memset(c->timedAttributeMalus, 0, sizeof c->timedAttributeMalus);
    std::memset(c->timedAttributeMalusDuration, 0, sizeof c->timedAttributeMalusDuration);
    std::memset(c->timedResistanceBonus, 0, sizeof c->timedResistanceBonus);
    std::memset(c->timedResistanceBonusDuration, 0, sizeof c->timedResistanceBonusDuration);
    std::memset(c->timedResistanceMalus, 0, sizeof c->timedResistanceMalus);
    std::memset(c->timedResistanceMalusDuration, 0, sizeof c->timedResistanceMalusDuration);
    c->timedArmorBonus = 0;
    c->timedArmorBonusDuration = 0;
    c->timedArmorMalus = 0;
    c->timedArmorMalusDuration = 0;
    std::memset(c->timedSpecialBonus, 0, sizeof c->timedSpecialBonus);
    std::memset(c->timedSpecialBonusDuration, 0, sizeof c->timedSpecialBonusDuration);
    std::memset(c->timedSpecialMalus, 0, sizeof c->timedSpecialMalus);
    std::memset(c->timedSpecialMalusDuration, 0, sizeof c->timedSpecialMalusDuration);
}

int CountRosterRecordsInSize(size_t size) {
    // Also keeps the unsigned subtraction below from wrapping round to a huge size.
    if (size < kRosterHeaderSize) return 0;
    const size_t body = size - kRosterHeaderSize;
    // With 824 bytes the body is 795: two whole records and a tail of 19, which counts as a third.
    // With 823 bytes the tail is 18 and the result is 2.
    const size_t count = body / kRosterRecordSize + (body % kRosterRecordSize >= kRosterCountedTail ? 1 : 0);
    return count > static_cast<size_t>(INT32_MAX) ? INT32_MAX : static_cast<int>(count);
}

// Changes the character it is given by applying the picks, so AppendRosterCharacter passes a copy.
void BuildRosterWithAppend(const std::vector<uint8_t>& roster, Character* character, std::vector<uint8_t>* out) {
    if (roster.size() < kRosterHeaderSize) {
        WriteHeader(out);
    } else {
        *out = roster;
        const size_t tail = (roster.size() - kRosterHeaderSize) % kRosterRecordSize;
        // A tail of 100 bytes gets 288 zero bytes, which puts the new record on a multiple of 388
        // after the header.
        if (tail > 0) out->resize(out->size() + kRosterRecordSize - tail, 0);
    }
    ApplyStoredPicks(character);
    ByteWriter w;
    WriteRosterRecord(w, *character);
    out->insert(out->end(), w.bytes.begin(), w.bytes.end());
}

// Accepts the same indices that counting reports, including a cut-off last record. The out vector
// must not be the roster itself, since it is overwritten before the records are copied.
bool BuildRosterWithout(const std::vector<uint8_t>& roster, int index, std::vector<uint8_t>* out) {
    if (index < 0 || index >= CountRosterRecordsInSize(roster.size())) return false;
    WriteHeader(out);
    const size_t start = kRosterHeaderSize + static_cast<size_t>(index) * kRosterRecordSize;
    // Record 1 covers bytes 417 to 804. In a file of 824 bytes, record 2 starts at 805 and its end
    // is held to 824, so the copy below never starts past the end.
    const size_t end = start + kRosterRecordSize < roster.size() ? start + kRosterRecordSize : roster.size();
    out->insert(out->end(), roster.begin() + kRosterHeaderSize, roster.begin() + start);
    out->insert(out->end(), roster.begin() + end, roster.end());
    return true;
}

bool FormatRosterPath(char* out, size_t outSize) { return FormatPath(out, outSize, "%s/data/chars.zkc", gSaveBase); }

bool AppendRosterCharacter(Character* character) {
    char path[kPathSize];
    std::vector<uint8_t> roster, updated;
    if (!character || !FormatRosterPath(path, sizeof path)) return false;
    if (!ReadCurrentRoster(path, &roster)) return false;
    // The picks go into a copy: a failed write leaves the caller's record as it was, ready for another try.
    Character stored = *character;
    BuildRosterWithAppend(roster, &stored, &updated);
    if (!WriteRoster(path, updated)) return false;
    // The caller's record catches up only now, so its attributes match the stored ones and its
    // pick places are free.
    ApplyStoredPicks(character);
    return true;
}

int CountRosterCharacters() {
    char path[kPathSize];
    struct stat st;
    // Anything but a regular file counts as empty, as the size of a folder says nothing about
    // records.
    if (!FormatRosterPath(path, sizeof path) || stat(path, &st) != 0 || !S_ISREG(st.st_mode)) return 0;
    return CountRosterRecordsInSize(static_cast<size_t>(st.st_size));
}

// The target is cleared before anything can fail, so even a false result leaves its unsaved state
// reset. Records are numbered from 0.
bool LoadRosterCharacter(Character* character, int n) {
    if (!character) return false;
    ClearRosterLoadTarget(character);
    char path[kPathSize];
    if (n < 0 || !FormatRosterPath(path, sizeof path)) return false;
    FILE* f = std::fopen(path, "rb");
    if (!f) return false;
    uint8_t record[kRosterRecordSize];
    size_t got = 0;
    const off_t offset = static_cast<off_t>(kRosterHeaderSize) + static_cast<off_t>(n) * static_cast<off_t>(kRosterRecordSize);
    // Seeking past the end of a file succeeds, so a record that does not exist shows up as a read
    // of 0 bytes and is refused by the length test below.
    if (fseeko(f, offset, SEEK_SET) == 0) got = std::fread(record, 1, sizeof record, f);
    std::fclose(f);
    if (got < kRosterCountedTail) return false;
    ByteReader r = MakeByteReader(record, got);
    // The result is ignored on purpose: a partial record that was long enough to be counted is
    // also accepted as loaded.
    ReadRosterRecord(r, character, n);
    return true;
}

bool RemoveRosterCharacter(int index) {
    char path[kPathSize];
    std::vector<uint8_t> roster, updated;
    if (!FormatRosterPath(path, sizeof path)) return false;
    if (!ReadCurrentRoster(path, &roster)) return false;
    if (!BuildRosterWithout(roster, index, &updated)) {
        TraceLog(LOG_WARNING, "ROSTER: %s has no record %d to remove", path, index);
        return false;
    }
    return WriteRoster(path, updated);
}
