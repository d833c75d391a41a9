#include "app/personal_dates_store.h"

#include <sys/stat.h>

#include <cerrno>
#include <fstream>
#include <iterator>
#include <utility>

#include "shell/messages.h"
#include "shell/safe_save.h"

namespace svyatolist {

namespace {

[[noreturn]] void Throw(std::string_view pattern, const std::string& path) {
    throw Error(FormatMessage(pattern, path));
}

// The file's bytes; false when there is no file. Only a regular file (or a link to one) is
// read: anything else under the name could block or never end.
bool ReadFile(const std::string& path, std::string& bytes) {
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0) {
        if (errno == ENOENT) return false;
        Throw(messages::kCannotOpenFile, path);
    }
    if (!S_ISREG(st.st_mode)) Throw(messages::kUnableToWrite, path);
    std::ifstream in(path, std::ios::binary);
    if (!in) Throw(messages::kCannotOpenFile, path);
    bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    if (in.bad()) Throw(messages::kCannotOpenFile, path);
    return true;
}

}  // namespace

PersonalDatesStore::PersonalDatesStore(std::string path) : path_(std::move(path)) {}

bool PersonalDatesStore::Reload() {
    if (!Available()) return false;
    std::string bytes;
    const bool exists = ReadFile(path_, bytes);
    const bool changed = exists != existed_ || bytes != lastRead_;
    existed_ = exists;
    lastRead_ = bytes;
    file_ = exists ? PersonalDatesFile::Parse(std::move(bytes)) : PersonalDatesFile::Create();
    return changed;
}

PersonalDatesStore::Result PersonalDatesStore::Edit(
    const std::function<PersonalDatesFile::EditResult(PersonalDatesFile&)>& edit) {
    if (!Available()) Throw(messages::kUnableToWrite, path_);
    Result result;
    result.reloaded = Reload();
    PersonalDatesFile changed = file_;
    result.edit = edit(changed);
    if (!result.edit.Ok()) return result;
    if (SaveFileAtomically(path_, changed.Bytes()) != SaveOutcome::Saved) {
        Throw(messages::kUnableToWrite, path_);
    }
    lastRead_ = changed.Bytes();
    existed_ = true;
    file_ = std::move(changed);
    return result;
}

}  // namespace svyatolist
