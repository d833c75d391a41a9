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
    using Index = std::unordered_map<std::string, std::size_t>;
    const Index& IndexFor(int count);

    std::string bytes_;  // up to a Ctrl-Z
    record_format::Encoding encoding_ = record_format::Encoding::Windows1251;
    // For each key length asked for: the first record of each key, as the offset just past it.
    std::vector<std::pair<int, Index>> indexes_;
};

}  // namespace svyatolist
