#include "data_folder.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include <utility>

#include "report/messages.h"

namespace svyatolist {

namespace {

std::string Join(const std::string& folder, std::string_view relative) {
    if (folder.empty()) return std::string(relative);
    std::string path = folder;
    if (path.back() != '/') path.push_back('/');
    path.append(relative);
    return path;
}

bool Exists(const std::string& path) {
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0;
}

bool IsFolder(const std::string& path) {
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

}  // namespace

std::optional<std::string> DataRootProblem(const std::string& root, std::string_view shownAs) {
    const auto problem = [shownAs](std::string_view pattern) {
        return FormatMessage(pattern, shownAs);
    };
    struct stat st {};
    if (::stat(root.c_str(), &st) != 0) {
        return problem(errno == ENOENT || errno == ENOTDIR ? messages::kRootMissing
                                                           : messages::kRootUnreadable);
    }
    if (!S_ISDIR(st.st_mode)) return problem(messages::kRootNotFolder);
    if (::access(root.c_str(), R_OK | X_OK) != 0) return problem(messages::kRootUnreadable);
    const bool data = IsFolder(Join(root, "data"));
    const bool images = IsFolder(Join(root, "images"));
    if (!data && !images) return problem(messages::kRootLacksBoth);
    if (!data) return problem(messages::kRootLacksData);
    if (!images) return problem(messages::kRootLacksImages);
    return std::nullopt;
}

DataFolder::DataFolder(std::string root, std::string userData)
    : root_(std::move(root)), userData_(std::move(userData)) {}

std::string DataFolder::Resolve(std::string_view relative) const {
    constexpr std::string_view kData = "data/";
    if (!userData_.empty() && relative.substr(0, kData.size()) == kData) {
        std::string own = Join(userData_, relative.substr(kData.size()));
        if (Exists(own)) return own;
    }
    return Join(root_, relative);
}

}  // namespace svyatolist
