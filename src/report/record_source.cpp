#include "report/record_source.h"

namespace svyatolist {

void FileRecordSource::Open(std::string_view file) {
    reader_.Open(folder_.Resolve(file));
    atStart_ = true;
}

bool FileRecordSource::Find(std::string_view key, int count, std::string_view first,
                            std::string& text) {
    if (!atStart_) reader_.Rewind();
    atStart_ = false;
    if (!reader_.FindRecord(key, count)) return false;
    text = reader_.ReadRecordText(first);
    return true;
}

void FileRecordSource::Close() { reader_.Close(); }

void LoadedRecordSource::Open(std::string_view file) {
    auto found = files_.find(file);
    if (found == files_.end()) {
        found = files_.emplace(std::string(file), LoadedRecordFile{}).first;
        found->second.Load(folder_.Resolve(file));
    }
    open_ = &found->second;
}

bool LoadedRecordSource::Find(std::string_view key, int count, std::string_view first,
                              std::string& text) {
    return open_ != nullptr && open_->Find(key, count, first, text);
}

}  // namespace svyatolist
