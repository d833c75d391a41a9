// One record lookup from the command line, for timing the scan beside other tools:
//   record_scan FILE KEY COUNT
// Prints the record's text and a line end, as the report would read it; exits 1 when the file
// holds no record of the key.
#include <cstdio>
#include <cstdlib>
#include <string>

#include "records/record_reader.h"

int main(int argc, char** argv) {
    if (argc != 4) {
        std::fputs("usage: record_scan FILE KEY COUNT\n", stderr);
        return 2;
    }
    svyatolist::RecordReader reader;
    std::string text;
    if (!svyatolist::LookupRecord(reader, argv[1], argv[2], std::atoi(argv[3]), "", text)) return 1;
    text.push_back('\n');
    std::fwrite(text.data(), 1, text.size(), stdout);
    return 0;
}
