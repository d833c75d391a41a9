// libFuzzer target for the record lookup: the input is a record file; the first byte picks the
// key and the count. Every lookup must end, its text must be valid UTF-8, and RecordReader and
// LoadedRecordFile must give what the reader gave before its scan went a vector at a time
// (reference_record_reader.h): the same records, texts and positions.
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "records/loaded_record_file.h"
#include "records/record_reader.h"
#include "reference_record_reader.h"

namespace {

bool ValidUtf8(const std::string& s) {
    std::size_t i = 0;
    while (i < s.size()) {
        const auto b = static_cast<unsigned char>(s[i]);
        int len = b < 0x80 ? 1 : (b >> 5) == 6 ? 2 : (b >> 4) == 14 ? 3 : (b >> 3) == 30 ? 4 : 0;
        if (len == 0 || i + static_cast<std::size_t>(len) > s.size()) return false;
        for (int k = 1; k < len; ++k) {
            if ((static_cast<unsigned char>(s[i + static_cast<std::size_t>(k)]) >> 6) != 2)
                return false;
        }
        i += static_cast<std::size_t>(len);
    }
    return true;
}

void Check(bool same) {
    if (!same) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    static const std::string path = "/tmp/svy_fuzz_" + std::to_string(::getpid()) + ".dat";
    std::FILE* f = std::fopen(path.c_str(), "wb");
    if (f == nullptr) return 0;
    std::fwrite(data + 1, 1, size - 1, f);
    std::fclose(f);
    static const char* const kKeys[] = {"01.01", "п.7.05", "2.7.05", "05", "", "ёё"};
    static const int kCounts[] = {5, 6, 6, 3, 0, 2};
    const int pick = data[0] % 6;
    const char* const key = kKeys[pick];
    const int count = kCounts[pick] + (data[0] / 6 % 3 == 2 ? 1 : 0);
    svyatolist::RecordReader reader;
    svyatolist::reference::RecordReader before;
    svyatolist::LoadedRecordFile loaded;
    reader.Open(path);
    before.Open(path);
    loaded.Load(path);
    for (int round = 0; round < 2; ++round) {
        // From the start, then on from where that left off.
        for (int again = 0; again < 2; ++again) {
            const bool found = reader.FindRecord(key, count);
            Check(found == before.FindRecord(key, count));
            if (!found) break;
            const std::string text = reader.ReadRecordText(" ");
            if (!ValidUtf8(text)) std::abort();
            Check(text == before.ReadRecordText(" "));
            if (again == 0 && round == 0) {
                std::string whole;
                Check(loaded.Find(key, count, " ", whole) && whole == text);
            }
        }
        reader.Rewind();
        before.Rewind();
    }
    reader.Close();
    before.Close();
    std::string text;
    svyatolist::reference::RecordReader fresh;
    Check(loaded.Find(key, count, "/", text) ==
          svyatolist::reference::LookupRecord(fresh, path, key, count, "/", text));
    return 0;
}
