#include "records/loaded_record_file.h"

#include <cstring>

#include "records/record_reader.h"

namespace svyatolist {

using record_format::Encoding;

bool LoadedRecordFile::Load(const std::string& path) {
    bytes_.clear();
    indexes_.clear();
    encoding_ = Encoding::Windows1251;
    byteOrderMark_ = false;
    std::FILE* file = record_format::OpenRecordFile(path);
    if (file == nullptr) return false;
    constexpr std::size_t kChunk = 64 * 1024;
    for (;;) {
        const std::size_t have = bytes_.size();
        bytes_.resize(have + kChunk);
        const std::size_t n = std::fread(bytes_.data() + have, 1, kChunk, file);
        bytes_.resize(have + n);
        if (n < kChunk) break;  // the end of the file or a read error
        if (std::memchr(bytes_.data() + have, record_format::kCtrlZ, n) != nullptr) break;
    }
    std::fclose(file);
    if (const std::size_t z = bytes_.find(static_cast<char>(record_format::kCtrlZ));
        z != std::string::npos) {
        bytes_.resize(z);
    }
    bytes_.shrink_to_fit();
    const auto* data = reinterpret_cast<const unsigned char*>(bytes_.data());
    byteOrderMark_ = record_format::StartsWithByteOrderMark(data, bytes_.size());
    if (byteOrderMark_) {
        encoding_ = Encoding::Utf8;
    } else {
        record_format::Utf8Check check;
        check.Feed(data, bytes_.size());
        check.Finish();
        encoding_ = check.Verdict();
    }
    return true;
}

LoadedRecordFile::Index& LoadedRecordFile::IndexFor(int count, bool multiByte) {
    for (KeyIndex& known : indexes_) {
        if (known.count == count && known.multiByte == multiByte) return known.index;
    }
    Index& index = indexes_.emplace_back(KeyIndex{count, multiByte, {}}).index;
    const auto* const begin = reinterpret_cast<const unsigned char*>(bytes_.data());
    const auto* const end = begin + bytes_.size();
    std::string key;
    // As the reader goes: from where a key (or line 1) left off, on past the next line end; when
    // no line end is left, the end of the file is one more line of an empty key.
    const unsigned char* at = begin;
    while (at != end) {
        const unsigned char* lineEnd = record_format::FindLineEnd(at, end);
        const unsigned char* start = lineEnd;
        if (lineEnd != end) {
            start = lineEnd + 1;
            if (*lineEnd == '\r' && start != end && *start == '\n') ++start;
        }
        at = record_format::ReadKey(start, end, count, multiByte, key);
        index.try_emplace(key, Record{static_cast<std::size_t>(at - begin), false, false, {}});
    }
    return index;
}

bool LoadedRecordFile::Find(std::string_view key, int count, std::string_view first,
                            std::string& text) {
    const std::string target = record_format::EncodeKey(key, encoding_);
    if (target.empty() && !key.empty()) return false;
    // An empty key is found where a line's key ends before the end of the file, and where that
    // is depends on how characters are read: as the reader reads them right after Open, byte by
    // byte unless the file opens with a byte-order mark. Any other key matches the same lines
    // either way, and is read in the file's encoding.
    const bool multiByte = target.empty() ? byteOrderMark_ : encoding_ == Encoding::Utf8;
    Index& index = IndexFor(count, multiByte);
    const auto found = index.find(target);
    if (found == index.end()) return false;
    Record& record = found->second;
    if (!record.decoded) {
        std::string_view raw = std::string_view(bytes_).substr(record.offset);
        raw = raw.substr(0, raw.find('@'));
        record.cut = raw.size() > kMaxRecordTextBytes;
        record.text = record_format::DecodeRecordBytes(raw, record.cut, encoding_);
        record.decoded = true;
    }
    text.assign(first);
    text += record.text;
    if (record.cut) record_format::AppendTruncatedMark(text);
    return true;
}

}  // namespace svyatolist
