// QUORVN.CFG: finding, loading, creating and saving the record.
#pragma once

#include "runtime/short_string.h"

struct ConfigRecord;

// The name as given (bare names: current directory), then each PATH
// directory. Only a file that is neither a directory nor a volume label
// counts; the hit comes back as a full path cut to 79 characters, a miss as
// an empty text.
ShortString<79> FindOnPath(const char* name);

// Fills Config() and Menu().ConfigPath. True when the file was just created:
// it is then left open and empty until FinishNewConfig writes it. A missing
// or short QUORVN.CFG with a whole record of a save cut short beside it
// (QUORVN.CF$, the new one, or QUORVN.CF~, the previous one) loads that
// record and puts it in place.
bool LoadConfig();
// First run: writes the new record into the file LoadConfig created. A file
// that could not be written whole is deleted; a full disk then ends the
// program with 101.
void FinishNewConfig();
// Writes the record beside ConfigPath and, once it is whole, puts it in the
// place of the file there; a read-only file is never replaced. Reports
// nothing: the caller takes the pending file error (101 full disk, 103 not
// created or read-only), and QUORVN.CFG then holds the record it had.
void SaveConfig();
// SaveConfig for any record and any path ending in ".CFG": the spares are
// the same name ending in "CF$" and "CF~".
void SaveRecordFile(const char* path, const ConfigRecord& record);
// Reads a whole record from the file; any failure is left pending (100
// for a file shorter than a record).
void ReadRecordFile(const char* path, ConfigRecord& record);
// The record of a first run, its saver program searched from here.
void FillNewRecord(ConfigRecord& record);

// Takes the pending file error: "" for none, else a bell-led status text.
String FileErrorText();
