// Where the relative paths of the record files and pictures ("data/dates.dat",
// "images/cal.bmp") are found: the program's data root, and a per-user data folder whose record
// files stand in for the delivered ones of the same name.
#pragma once

#include <string>
#include <string_view>

namespace svyatolist {

class DataFolder {
  public:
    DataFolder() = default;
    // root: the folder that holds "data" and "images" (empty: the current folder).
    // userData: a folder whose files replace "data/<name>" (empty: none).
    explicit DataFolder(std::string root, std::string userData = {});

    // The file system path of a relative path as the report builds it. "data/<name>" is taken
    // from the user folder when a file of that name exists there.
    std::string Resolve(std::string_view relative) const;

    const std::string& Root() const { return root_; }
    const std::string& UserData() const { return userData_; }

  private:
    std::string root_;
    std::string userData_;
};

}  // namespace svyatolist
