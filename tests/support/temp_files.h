// Files for the tests of the libraries without Qt: record files and data roots in temporary
// folders, written byte for byte and removed at the end, and the bytes of the files a test
// reads back. Each name is new (the process and a counter), so that tests running at the same
// time, in this build or another, never meet.
#pragma once

#include <iconv.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <string_view>

namespace svyatolist::test {

// A new path in the temporary folder: prefix, process, counter.
inline std::filesystem::path NewTempPath(std::string_view prefix) {
    static int counter = 0;
    return std::filesystem::temp_directory_path() /
           (std::string(prefix) + "_" + std::to_string(::getpid()) + "_" +
            std::to_string(counter++));
}

// The bytes of a file; empty when it cannot be read.
inline std::string ReadBytes(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// A file of these bytes in the temporary folder.
class TempFile {
  public:
    explicit TempFile(const std::string& bytes) : path_(NewTempPath("svy_file").string()) {
        std::ofstream(path_, std::ios::binary) << bytes;
    }
    ~TempFile() { std::filesystem::remove(path_); }
    TempFile(const TempFile&) = delete;
    TempFile& operator=(const TempFile&) = delete;
    const std::string& Path() const { return path_; }

  private:
    std::string path_;
};

// A folder in the temporary folder, removed with all it holds.
class TempFolder {
  public:
    TempFolder() : path_(NewTempPath("svy_folder")) { std::filesystem::create_directories(path_); }
    ~TempFolder() { std::filesystem::remove_all(path_); }
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;
    // Writes a file below the folder, making the folders on its way.
    void Write(const std::string& relative, const std::string& bytes) const {
        std::filesystem::create_directories((path_ / relative).parent_path());
        std::ofstream(path_ / relative, std::ios::binary) << bytes;
    }
    std::string Path() const { return path_.string(); }
    std::string Sub(const std::string& relative) const { return (path_ / relative).string(); }

  private:
    std::filesystem::path path_;
};

// A data root: a folder with data/ and images/, and the files a test writes into them.
class DataRoot : public TempFolder {
  public:
    DataRoot() {
        std::filesystem::create_directories(Sub("data"));
        std::filesystem::create_directories(Sub("images"));
    }
};

// Text in another encoding, through the C library's converter (not the program's).
inline std::string Recode(std::string_view text, const char* from, const char* to) {
    iconv_t cd = iconv_open(to, from);
    std::string in(text);
    std::string out(in.size() * 4 + 1, '\0');
    char* inp = in.data();
    char* outp = out.data();
    std::size_t inLeft = in.size();
    std::size_t outLeft = out.size();
    iconv(cd, &inp, &inLeft, &outp, &outLeft);
    iconv_close(cd);
    out.resize(out.size() - outLeft);
    return out;
}

// The Windows-1251 bytes of UTF-8 text.
inline std::string Cp1251(std::string_view utf8) { return Recode(utf8, "UTF-8", "CP1251"); }

}  // namespace svyatolist::test
