#include "data_folder.h"

#include <sys/stat.h>

#include <utility>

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

}  // namespace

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
