// Content sections of the levers, portcullises, fountains, locks, world objects and doors.
#pragma once

#include <cstddef>
#include <cstdint>

#include "core/byte_io.h"

// All six are version 1, fixed-length records in slot order. Loading marks every slot free (id -1) and
// fills the table from slot 0; the loaders return false on a missing file or a wrong magic (the table is
// left as it was), otherwise true.

// "ZLV", 48 bytes.
bool SaveLeversSection(const char* path);
void SaveLeversSectionBytes(ByteWriter& w);
bool LoadLeversSection(const char* path);
bool LoadLeversSectionBytes(const uint8_t* data, size_t size);

// "ZPC", 28 bytes; a loaded portcullis stands still at its stored frame.
bool SavePortcullisSection(const char* path);
void SavePortcullisSectionBytes(ByteWriter& w);
bool LoadPortcullisSection(const char* path);
bool LoadPortcullisSectionBytes(const uint8_t* data, size_t size);

// "ZFT", 28 bytes.
bool SaveFountainsSection(const char* path);
void SaveFountainsSectionBytes(ByteWriter& w);
bool LoadFountainsSection(const char* path);
bool LoadFountainsSectionBytes(const uint8_t* data, size_t size);

// "ZLK", 15 bytes.
bool SaveLocksSection(const char* path);
void SaveLocksSectionBytes(ByteWriter& w);
bool LoadLocksSection(const char* path);
bool LoadLocksSectionBytes(const uint8_t* data, size_t size);

// "ZOB", 53 bytes; removed objects are not written.
bool SaveObjectsSection(const char* path);
void SaveObjectsSectionBytes(ByteWriter& w);
bool LoadObjectsSection(const char* path);
bool LoadObjectsSectionBytes(const uint8_t* data, size_t size);

// "ZDR", 16 bytes; a door's opening state and frame stay as they were in its slot.
bool SaveDoorsSection(const char* path);
void SaveDoorsSectionBytes(ByteWriter& w);
bool LoadDoorsSection(const char* path);
bool LoadDoorsSectionBytes(const uint8_t* data, size_t size);
