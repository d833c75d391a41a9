// A record file read into memory once and indexed by key, for reports that look up the same
// files thousands of times: every lookup gives what RecordReader gives for the same file and
// key from the file's start (Open, FindRecord, ReadRecordText), encodings and the cut of long
// texts alike.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "records/record_format.h"

namespace svyatolist {

class LoadedRecordFile {
  public:
    // Reads the file whole; one that does not exist or cannot be read reads as empty, as with
    // RecordReader::Open. Returns whether it could be opened.
    bool Load(const std::string& path);

    // The first record whose key of `count` characters equals `key` (UTF-8): `first` and its
    // text, as RecordReader::FindRecord and ReadRecordText from the start of the file.
    bool Find(std::string_view key, int count, std::string_view first, std::string& text);

  private:
    // A record found: where its text starts, and the text once it was asked for.
    struct Record {
        std::size_t offset;
        bool decoded = false;
        bool cut = false;
        std::string text;
    };
    using Index = std::unordered_map<std::string, Record>;
    Index& IndexFor(int count, bool multiByte);

    std::string bytes_;  // up to a Ctrl-Z
    record_format::Encoding encoding_ = record_format::Encoding::Windows1251;
    bool byteOrderMark_ = false;
    // For each key length (and way of reading characters) asked for: the first record of each
    // key.
    struct KeyIndex {
        int count;
        bool multiByte;
        Index index;
    };
    std::vector<KeyIndex> indexes_;
};

}  // namespace svyatolist
