// Text overrides: replacement texts for text-table keys, and the "lang" content section that loads them.
#include "content/text_overrides.h"

#include <cstring>

#include "content/section_io.h"
#include "core/text_table.h"
#include "raylib.h"

std::array<TextOverride, kTextOverrideSlots> gTextOverrides;

namespace {

bool gOverridesCleared = false;
// The pair each slot's entry held before it was first pointed at the slot; only the test reset uses it.
std::array<const char* const*, kTextOverrideSlots> gBuiltInPairs = {};

void CopyCut(char* out, size_t outSize, const char* text) {
    const size_t n = strnlen(text, outSize - 1);
    std::memcpy(out, text, n);
    out[n] = '\0';
}

int SlotIndex(const TextOverride* override) {
    return static_cast<int>(override - gTextOverrides.data());
}

TextOverride* FindTextOverride(const char* key) {
    for (TextOverride& slot : gTextOverrides) {
        if (slot.inUse && std::strcmp(slot.key, key) == 0) return &slot;
    }
    return nullptr;
}

// Reads a 2-byte length and that many characters, keeping at most outSize - 1 of them.
bool ReadLangText(ByteReader& r, char* out, size_t outSize) {
    uint16_t length = 0;
    return ReadU16(r, &length) && ReadFixedText(r, out, outSize, length);
}

void WriteLangText(ByteWriter& w, const char* text, size_t fieldSize) {
    const size_t n = strnlen(text, fieldSize - 1);
    WriteU16(w, static_cast<uint16_t>(n));
    WriteBytes(w, text, n);
}

// The next conversion at or after p, p moved past it: the character after its '%' ("%%" is none, a '%' that
// ends the text is one of its own); '\0' when the text holds no more.
char NextConversion(const char*& p) {
    for (; *p != '\0'; ++p) {
        if (*p != '%') continue;
        if (p[1] == '%') {
            ++p;
            continue;
        }
        const char conversion = p[1] == '\0' ? '%' : p[1];
        p += p[1] == '\0' ? 1 : 2;
        return conversion;
    }
    return '\0';
}

bool SameConversions(const char* a, const char* b) {
    for (;;) {
        const char fromA = NextConversion(a);
        if (fromA != NextConversion(b)) return false;
        if (fromA == '\0') return true;
    }
}

// Why an override of the key would be unsafe, or null. A format text is passed to a formatter with the
// arguments its built-in text takes, so each text must be empty or hold the same conversions; any other
// text takes no '%' unless its built-in text holds one too (then it is drawn as it is).
const char* UnsafeOverrideReason(const char* key, const char* english, const char* slovenian) {
    const TextTableEntry* entry = FindTextTableEntry(key);
    const char* builtIn = entry ? entry->texts[LANGUAGE_ENGLISH] : "";
    for (const char* text : {english, slovenian}) {
        if (IsTextFormatKey(key)) {
            if (text[0] != '\0' && !SameConversions(text, builtIn)) return "its conversions differ from the built-in text's";
        } else if (std::strchr(text, '%') != nullptr && std::strchr(builtIn, '%') == nullptr) {
            return "it holds a '%' but the text is no format";
        }
    }
    return nullptr;
}

}  // namespace

void ClearTextOverrides() {
    if (gOverridesCleared) return;
    for (TextOverride& slot : gTextOverrides) slot.inUse = 0;
    gOverridesCleared = true;
}

TextOverride* GetOrCreateTextOverride(const char* key) {
    ClearTextOverrides();
    if (key == nullptr) return nullptr;
    char cut[kTextOverrideKeySize];
    CopyCut(cut, sizeof cut, key);
    if (TextOverride* found = FindTextOverride(cut)) return found;
    for (TextOverride& slot : gTextOverrides) {
        if (slot.inUse) continue;
        slot.inUse = 1;
        std::memcpy(slot.key, cut, sizeof cut);
        const TextTableEntry* entry = FindTextTableEntry(slot.key);
        CopyCut(slot.englishText, sizeof slot.englishText, entry ? entry->texts[LANGUAGE_ENGLISH] : "");
        CopyCut(slot.slovenianText, sizeof slot.slovenianText, entry ? entry->texts[LANGUAGE_SLOVENIAN] : "");
        slot.textPair[LANGUAGE_ENGLISH] = slot.englishText;
        slot.textPair[LANGUAGE_SLOVENIAN] = slot.slovenianText;
        return &slot;
    }
    return nullptr;
}

void ApplyTextOverride(TextOverride* override) {
    if (override == nullptr || !override->inUse) return;
    TextTableEntry* entry = FindTextTableEntry(override->key);
    if (entry == nullptr) return;
    const int index = SlotIndex(override);
    if (entry->texts != override->textPair && gBuiltInPairs[index] == nullptr) gBuiltInPairs[index] = entry->texts;
    entry->texts = override->textPair;
}

const char* GetTextWithOverride(uint8_t language, const char* key) {
    ClearTextOverrides();
    if (key == nullptr) return "";
    const int column = language == LANGUAGE_SLOVENIAN ? LANGUAGE_SLOVENIAN : LANGUAGE_ENGLISH;
    if (const TextOverride* found = FindTextOverride(key)) return found->textPair[column];
    return GetText(static_cast<uint8_t>(column), key);
}

void SaveLangSectionBytes(ByteWriter& w, const char* name) {
    ClearTextOverrides();
    uint32_t count = 0;
    for (const TextOverride& slot : gTextOverrides) {
        if (slot.inUse) ++count;
    }
    WriteDataFileHeader(w, "ZKL", kLangSectionVersion, count, kTextOverridesKey);
    ByteWriter record;
    for (const TextOverride& slot : gTextOverrides) {
        if (!slot.inUse) continue;
        WriteLangText(record, slot.key, sizeof slot.key);
        WriteLangText(record, slot.englishText, sizeof slot.englishText);
        WriteLangText(record, slot.slovenianText, sizeof slot.slovenianText);
        FlushSectionRecord(w, record, kTextOverridesKey);
    }
    TraceLog(LOG_INFO, "CONTENT_IO: Saved %d lang overrides to %s", static_cast<int>(count), name ? name : "");
}

bool SaveLangSection(const char* path) {
    return SaveSectionFile(path, [path](ByteWriter& w) { SaveLangSectionBytes(w, path); });
}

bool LoadLangSectionBytes(const uint8_t* data, size_t size, const char* name) {
    ByteReader r = MakeByteReader(data, size);
    SectionHeader header;
    if (!ReadSectionHeader(r, "ZKL", kTextOverridesKey, &header)) return false;
    ClearTextOverrides();
    int placed = 0;
    ReadSectionRecords(r, header, kTextOverridesKey, [&](ByteReader& fields) {
        char key[kTextOverrideKeySize];
        char english[kTextOverrideTextSize];
        char slovenian[kTextOverrideTextSize];
        if (!ReadLangText(fields, key, sizeof key) || !ReadLangText(fields, english, sizeof english) ||
            !ReadLangText(fields, slovenian, sizeof slovenian)) {
            return false;
        }
        if (const char* reason = UnsafeOverrideReason(key, english, slovenian)) {
            TraceLog(LOG_WARNING, "CONTENT_IO: lang override of '%s' refused (%s); the built-in text stays", key,
                     reason);
            return true;
        }
        TextOverride* slot = GetOrCreateTextOverride(key);
        if (slot == nullptr) return true;  // all slots hold other keys: dropped
        std::memcpy(slot->englishText, english, sizeof english);
        std::memcpy(slot->slovenianText, slovenian, sizeof slovenian);
        ApplyTextOverride(slot);
        ++placed;
        return true;
    });
    TraceLog(LOG_INFO, "CONTENT_IO: Loaded %d lang overrides from %s", placed, name ? name : "");
    return true;
}

bool LoadLangSection(const char* path) {
    return LoadSectionFile(path,
                           [path](const uint8_t* data, size_t size) { return LoadLangSectionBytes(data, size, path); });
}

void ResetTextOverridesForTest() {
    for (int i = 0; i < kTextOverrideSlots; ++i) {
        TextOverride& slot = gTextOverrides[i];
        if (gBuiltInPairs[i] != nullptr) {
            TextTableEntry* entry = FindTextTableEntry(slot.key);
            if (entry != nullptr && entry->texts == slot.textPair) entry->texts = gBuiltInPairs[i];
            gBuiltInPairs[i] = nullptr;
        }
        slot = TextOverride{};
    }
    gOverridesCleared = true;
}
