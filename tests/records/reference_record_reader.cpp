/*
 * Finds a record in a text file by the key at the start of a line and returns its text, up to the
 * next '@', as UTF-8. The calls go Open, FindRecord, ReadRecordText, with Rewind to search again
 * from the start; LookupRecord does one whole round. All reading goes through Fill, which loads
 * one buffer at a time and checks its new bytes as UTF-8 on the way. The encoding is settled only
 * when a key or text with non-ASCII bytes needs it: ResolveEncoding then reads on to the end and
 * returns to the same place. File position is bufferStart_ + pos_, and the code moving either must
 * keep that sum right.
 */
#include "reference_record_reader.h"

#include <sys/stat.h>

#include <cstring>

namespace svyatolist::reference {

namespace {

constexpr std::size_t kBufferSize = 64 * 1024;
// Outside 0..255, so the end of the file cannot be confused with a byte.
constexpr int kEnd = -1;
constexpr unsigned char kCtrlZ = 26;

// NUL, tabs and other control characters count as blanks. Line ends do not, as they end a key, nor
// does kEnd, so loops that skip blanks stop at the end of the file.
bool IsBlank(int c) { return c >= 0 && c <= 32 && c != '\r' && c != '\n'; }

bool IsRegularFile(const std::string& path) {
    // stat follows symbolic links, so a link to a regular file is accepted.
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

// Takes a 64-bit offset, which plain fseek cannot on platforms where long has 32 bits. A
// successful seek also clears the stream's end-of-file state, so reading can go on after the end
// was reached.
bool SeekTo(std::FILE* file, std::uint64_t offset) {
#if defined(_WIN32)
    return _fseeki64(file, static_cast<__int64>(offset), SEEK_SET) == 0;
#else
    return fseeko(file, static_cast<off_t>(offset), SEEK_SET) == 0;
#endif
}

// Code points of the bytes 0x80..0xBF of Windows-1251; 0xC0..0xFF are А..я (U+0410..U+044F).
// 0x98 has no character in the code page.
constexpr char16_t kUpperHalf[64] = {
    0x0402, 0x0403, 0x201A, 0x0453, 0x201E, 0x2026, 0x2020, 0x2021,  // 80
    0x20AC, 0x2030, 0x0409, 0x2039, 0x040A, 0x040C, 0x040B, 0x040F,  // 88
    0x0452, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,  // 90
    0xFFFD, 0x2122, 0x0459, 0x203A, 0x045A, 0x045C, 0x045B, 0x045F,  // 98
    0x00A0, 0x040E, 0x045E, 0x0408, 0x00A4, 0x0490, 0x00A6, 0x00A7,  // A0
    0x0401, 0x00A9, 0x0404, 0x00AB, 0x00AC, 0x00AD, 0x00AE, 0x0407,  // A8
    0x00B0, 0x00B1, 0x0406, 0x0456, 0x0491, 0x00B5, 0x00B6, 0x00B7,  // B0
    0x0451, 0x2116, 0x0454, 0x00BB, 0x0458, 0x0405, 0x0455, 0x0457,  // B8
};

// Length of the UTF-8 sequence that a lead byte opens (1 for ASCII and for stray bytes).
int SequenceLength(unsigned char lead) {
    // C0 and C1 could only open overlong forms and F5 and above would pass U+10FFFF, so they fall
    // through to 1 like a lone continuation byte. For a byte of 0x80 or more, 1 therefore means
    // "no valid lead".
    if (lead >= 0xC2 && lead <= 0xDF) return 2;
    if (lead >= 0xE0 && lead <= 0xEF) return 3;
    if (lead >= 0xF0 && lead <= 0xF4) return 4;
    return 1;
}

// Copies UTF-8 text, replacing every ill-formed sequence by U+FFFD.
std::string SanitizeUtf8(std::string_view in) {
    std::string out;
    out.reserve(in.size());
    std::size_t i = 0;
    while (i < in.size()) {
        const auto lead = static_cast<unsigned char>(in[i]);
        if (lead < 0x80) {
            out.push_back(static_cast<char>(lead));
            ++i;
            continue;
        }
        const int len = SequenceLength(lead);
        // The bounds apply to the second byte only. They shut out overlong forms (after E0 and
        // F0), surrogates (after ED) and values past U+10FFFF (after F4): E0 9F fails because 9F
        // is below A0.
        unsigned char lo = 0x80;
        unsigned char hi = 0xBF;
        if (lead == 0xE0) lo = 0xA0;
        if (lead == 0xED) hi = 0x9F;
        if (lead == 0xF0) lo = 0x90;
        if (lead == 0xF4) hi = 0x8F;
        bool ok = len > 1 && i + static_cast<std::size_t>(len) <= in.size();
        for (int k = 1; ok && k < len; ++k) {
            const auto b = static_cast<unsigned char>(in[i + static_cast<std::size_t>(k)]);
            ok = b >= (k == 1 ? lo : 0x80) && b <= (k == 1 ? hi : 0xBF);
        }
        if (ok) {
            out.append(in.substr(i, static_cast<std::size_t>(len)));
            i += static_cast<std::size_t>(len);
        } else {
            AppendUtf8(out, 0xFFFD);
            // Only the lead byte is given up; the bytes after it are looked at afresh. E2 80 "A"
            // becomes two U+FFFD and then "A", so the letter is not swallowed.
            ++i;
        }
    }
    return out;
}

}  // namespace

char32_t Windows1251ToUnicode(unsigned char byte) {
    if (byte < 0x80) return byte;
    if (byte >= 0xC0) return 0x0410 + (byte - 0xC0);
    return kUpperHalf[byte - 0x80];
}

// Returns 0 when the code page lacks the character, so U+0000 cannot be told from a failure. For
// example, U+0451 stands at index 56 of the table and gives 0x80 + 56 = 0xB8.
int UnicodeToWindows1251(char32_t cp) {
    if (cp < 0x80) return static_cast<int>(cp);
    if (cp >= 0x0410 && cp <= 0x044F) return static_cast<int>(cp - 0x0410 + 0xC0);
    for (int i = 0; i < 64; ++i) {
        // U+FFFD only fills the gap at 0x98 in the table and must not be turned into that byte.
        if (kUpperHalf[i] == cp && cp != 0xFFFD) return 0x80 + i;
    }
    return 0;
}

// Expects a value up to U+10FFFF and does not look for surrogates. U+0451 takes the two-byte
// branch: 0x451 >> 6 is 0x11, giving D1, and the low six bits are 0x11, giving 91.
void AppendUtf8(std::string& out, char32_t cp) {
    if (cp < 0x80) {
        out.push_back(static_cast<char>(cp));
    } else if (cp < 0x800) {
        out.push_back(static_cast<char>(0xC0 | (cp >> 6)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else if (cp < 0x10000) {
        out.push_back(static_cast<char>(0xE0 | (cp >> 12)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else {
        out.push_back(static_cast<char>(0xF0 | (cp >> 18)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 12) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    }
}

RecordReader::RecordReader() : buffer_(kBufferSize) {}

RecordReader::~RecordReader() { Close(); }

bool RecordReader::Open(const std::string& path) {
    // Lets one reader be opened on file after file without leaking the previous one. The state
    // below is reset before the checks that can fail, so nothing of the old file survives a failed
    // Open.
    Close();
    encoding_ = Encoding::Unknown;
    validatedUpTo_ = 0;
    validationDone_ = false;
    utf8Invalid_ = false;
    sawNonAscii_ = false;
    pendingContinuations_ = 0;
    pos_ = len_ = 0;
    bufferStart_ = 0;
    atEnd_ = true;
    // Only regular files: a folder or a pipe under a record file's name reads as empty.
    if (!IsRegularFile(path)) return false;
    file_ = std::fopen(path.c_str(), "rb");
    if (file_ == nullptr) return false;
    // The reader has its own large buffer, so a second one in the stream would only add copying.
    // It has to be set before the first read.
    std::setvbuf(file_, nullptr, _IONBF, 0);
    atEnd_ = false;
    // A byte order mark settles the encoding without the check of the whole file, so such a file
    // may still hold broken sequences. The mark stays in the buffer as part of the first line,
    // which FindRecord passes over anyway.
    if (Fill() && len_ >= 3 && buffer_[0] == 0xEF && buffer_[1] == 0xBB && buffer_[2] == 0xBF) {
        encoding_ = Encoding::Utf8;
    }
    return true;
}

// Keeps the encoding and the progress of the UTF-8 check, since the file is the same. If the seek
// fails, atEnd_ stays set and the file reads as empty.
void RecordReader::Rewind() {
    if (file_ == nullptr) return;
    pos_ = len_ = 0;
    bufferStart_ = 0;
    atEnd_ = !SeekTo(file_, 0);
}

void RecordReader::Close() {
    if (file_ != nullptr) std::fclose(file_);
    file_ = nullptr;
    pos_ = len_ = 0;
    atEnd_ = true;
}

bool RecordReader::Fill() {
    if (atEnd_ || file_ == nullptr) return false;
    // len_ still holds the size of the buffer being replaced, so this must come before it is
    // cleared. Code that seeks elsewhere sets len_ to 0 first, or the new start would be counted
    // wrongly.
    bufferStart_ += len_;
    pos_ = len_ = 0;
    std::size_t n = std::fread(buffer_.data(), 1, buffer_.size(), file_);
    if (n < buffer_.size()) atEnd_ = true;  // end of the file or a read error
    // Ctrl-Z ends the file: the bytes from it on are dropped and no further buffer is read, so
    // they do not affect the encoding check either.
    if (const void* z = std::memchr(buffer_.data(), kCtrlZ, n)) {
        n = static_cast<std::size_t>(static_cast<const unsigned char*>(z) - buffer_.data());
        atEnd_ = true;
    }
    len_ = n;
    if (!validationDone_) {
        const std::uint64_t end = bufferStart_ + n;
        // After a Rewind the same bytes come by again. Only those past validatedUpTo_ are checked,
        // and only if they join on without a gap, because Validate carries a half-read character
        // from one call to the next.
        if (end > validatedUpTo_ && validatedUpTo_ >= bufferStart_) {
            const auto skip = static_cast<std::size_t>(validatedUpTo_ - bufferStart_);
            Validate(buffer_.data() + skip, n - skip);
            validatedUpTo_ = end;
        }
        if (atEnd_ && validatedUpTo_ >= end) {
            validationDone_ = true;
            // The file ended inside a character, which no later buffer can complete.
            if (pendingContinuations_ != 0) utf8Invalid_ = true;
        }
    }
    return n > 0;
}

// The number of bytes still awaited and the bounds for the next one are members, so a character
// split between two buffers is checked as one.
void RecordReader::Validate(const unsigned char* data, std::size_t size) {
    if (utf8Invalid_) return;
    for (std::size_t i = 0; i < size; ++i) {
        const unsigned char b = data[i];
        if (pendingContinuations_ == 0) {
            if (b < 0x80) continue;
            sawNonAscii_ = true;
            const int len = SequenceLength(b);
            if (len == 1) {
                utf8Invalid_ = true;
                return;
            }
            pendingContinuations_ = len - 1;
            lowerBound_ = b == 0xE0 ? 0xA0 : b == 0xF0 ? 0x90 : 0x80;
            upperBound_ = b == 0xED ? 0x9F : b == 0xF4 ? 0x8F : 0xBF;
        } else {
            if (b < lowerBound_ || b > upperBound_) {
                utf8Invalid_ = true;
                return;
            }
            --pendingContinuations_;
            // The narrowed range holds for the second byte alone; any later one may be anything
            // from 80 to BF.
            lowerBound_ = 0x80;
            upperBound_ = 0xBF;
        }
    }
}

// Needs an open file and does nothing once the encoding is known. It may overwrite the buffer, so
// callers must not keep pointers into it across the call; ReadRecordText copies its bytes out
// first.
void RecordReader::ResolveEncoding() {
    if (encoding_ != Encoding::Unknown || file_ == nullptr) return;
    if (!validationDone_ && !atEnd_) {
        // Read the rest of the file once for the check, then come back to where we were.
        const std::uint64_t here = bufferStart_ + pos_;
        while (Fill()) pos_ = len_;
        // Marks the buffer as empty and starting at the old position, so the next Fill reads on
        // from exactly there.
        pos_ = len_ = 0;
        bufferStart_ = here;
        atEnd_ = !SeekTo(file_, here);
        if (!validationDone_) utf8Invalid_ = true;  // unreadable rest: take the single-byte page
    }
    // A file of pure ASCII is put down as Windows-1251; either encoding would read it the same,
    // and this one needs no sequence handling.
    encoding_ = (!utf8Invalid_ && sawNonAscii_) ? Encoding::Utf8 : Encoding::Windows1251;
}

// Unless it returns kEnd, pos_ is left on a valid byte, so a caller may step over it with ++pos_.
// The call may replace the buffer.
int RecordReader::Peek() {
    if (pos_ == len_ && !Fill()) return kEnd;
    return buffer_[pos_];
}

int RecordReader::Next() {
    if (pos_ == len_ && !Fill()) return kEnd;
    return buffer_[pos_++];
}

void RecordReader::SkipLine() {
    for (;;) {
        if (pos_ == len_ && !Fill()) return;
        const unsigned char* p = buffer_.data() + pos_;
        const unsigned char* end = buffer_.data() + len_;
        while (p != end && *p != '\r' && *p != '\n') ++p;
        pos_ = static_cast<std::size_t>(p - buffer_.data());
        if (p != end) {
            const unsigned char c = *p;
            ++pos_;
            // CR LF counts as one line end, even when the two stand in different buffers. Peek may
            // then load the next buffer, which is why the byte was copied out of it beforehand.
            if (c == '\r' && Peek() == '\n') ++pos_;
            return;
        }
    }
}

std::string RecordReader::ReadCharacter() {
    std::string ch;
    const int lead = Next();
    if (lead == kEnd) return ch;
    ch.push_back(static_cast<char>(lead));
    if (encoding_ != Encoding::Utf8) return ch;
    const int len = SequenceLength(static_cast<unsigned char>(lead));
    for (int k = 1; k < len; ++k) {
        const int c = Peek();
        // kEnd is below 0x80 and stops the loop as well. The byte that breaks a sequence is left
        // unread, so it becomes the next character and a line end is not lost.
        if (c < 0x80 || c > 0xBF) break;
        ch.push_back(static_cast<char>(Next()));
    }
    return ch;
}

bool RecordReader::IsAscii(std::string_view text) {
    for (const char c : text) {
        if (static_cast<unsigned char>(c) >= 0x80) return false;
    }
    return true;
}

std::string RecordReader::EncodeKey(std::string_view utf8Key) const {
    // With the encoding still unknown the key is ASCII, as FindRecord resolves it for other keys,
    // and its bytes are the same in both encodings.
    if (encoding_ != Encoding::Windows1251) return std::string(utf8Key);
    std::string out;
    std::size_t i = 0;
    while (i < utf8Key.size()) {
        const auto lead = static_cast<unsigned char>(utf8Key[i]);
        const int len = SequenceLength(lead);
        // The mask drops the length bits of the lead. For D0 BF it leaves 0x10, the next byte
        // makes that 0x43F, and the code page byte is EF.
        char32_t cp = len == 1 ? lead : lead & (0x7F >> len);
        for (int k = 1; k < len && i + static_cast<std::size_t>(k) < utf8Key.size(); ++k) {
            cp = (cp << 6) |
                 (static_cast<unsigned char>(utf8Key[i + static_cast<std::size_t>(k)]) & 0x3F);
        }
        i += static_cast<std::size_t>(len);
        const int byte = UnicodeToWindows1251(cp);
        if (byte == 0) return {};  // the code page cannot hold the key: nothing can match
        out.push_back(static_cast<char>(byte));
    }
    return out;
}

bool RecordReader::FindRecord(std::string_view key, int count) {
    if (file_ == nullptr) return false;
    // A key of ASCII characters matches the same lines in either encoding, so the check of the
    // whole file can wait until a text needs decoding.
    if (!IsAscii(key)) ResolveEncoding();
    const std::string target = EncodeKey(key);
    // Without this, a key that cannot be encoded would become empty and match any line without
    // characters.
    if (target.empty() && !key.empty()) return false;
    const bool multiByte = encoding_ == Encoding::Utf8;
    std::string candidate;
    while (Peek() != kEnd) {
        // The rest of the current line is skipped before a key is read, so the file's first line
        // is never tested, and a repeated search goes on after the line where the last text ended.
        SkipLine();
        candidate.clear();
        for (int i = 0; i < count; ++i) {
            int c = Peek();
            while (IsBlank(c)) {
                ++pos_;
                c = Peek();
            }
            // The line end is left unread: the next SkipLine needs it, and after a match it
            // becomes the start of the text.
            if (c == kEnd || c == '\r' || c == '\n') break;
            if (multiByte) {
                candidate += ReadCharacter();
            } else {
                candidate.push_back(static_cast<char>(Next()));
            }
        }
        // On a match the position is right behind the last key character, where ReadRecordText
        // begins. A line with fewer than count characters is compared with what it had.
        if (candidate == target) return true;
    }
    return false;
}

std::string RecordReader::ReadRecordText(std::string_view first) {
    std::string raw;
    bool cut = false;
    for (;;) {
        if (pos_ == len_ && !Fill()) break;
        const unsigned char* start = buffer_.data() + pos_;
        const auto* at = static_cast<const unsigned char*>(std::memchr(start, '@', len_ - pos_));
        const unsigned char* stop = at != nullptr ? at : buffer_.data() + len_;
        raw.append(reinterpret_cast<const char*>(start), static_cast<std::size_t>(stop - start));
        pos_ = static_cast<std::size_t>(stop - buffer_.data());
        // Checked after each buffer, so a record without '@' costs at most one buffer beyond the
        // limit in memory. A text of exactly the limit's length is not cut.
        if (raw.size() > kMaxRecordTextBytes) {
            cut = true;
            break;
        }
        if (at != nullptr) {
            ++pos_;
            break;
        }
    }
    std::string text(first);
    if (cut) {
        // CutRecordText looks at the encoding to avoid splitting a character, so it must be
        // settled first. Plain ASCII can be cut at any byte.
        if (!IsAscii(raw)) ResolveEncoding();
        CutRecordText(raw);
    }
    if (IsAscii(raw)) {
        text += raw;
    } else {
        ResolveEncoding();
        if (encoding_ == Encoding::Utf8) {
            // Still needed for a file taken as UTF-8 from its byte order mark, whose sequences
            // were not vouched for by the check.
            text += SanitizeUtf8(raw);
        } else {
            text.reserve(text.size() + raw.size() * 2);
            for (const char c : raw) {
                AppendUtf8(text, Windows1251ToUnicode(static_cast<unsigned char>(c)));
            }
        }
    }
    if (cut) {
        if (text.back() != '\r' && text.back() != '\n') text += "\r\n";
        text += kTruncatedMark;
    }
    return text;
}

// Expects raw to be longer than the limit, as it looks at the first byte past it. If that byte is
// the 8F of D1 8F, the end moves back one and the whole letter goes.
void RecordReader::CutRecordText(std::string& raw) const {
    std::size_t end = kMaxRecordTextBytes;
    // Not inside a UTF-8 character: back to the start of the one that crosses the limit.
    if (encoding_ == Encoding::Utf8) {
        while (end > 0 && (static_cast<unsigned char>(raw[end]) & 0xC0) == 0x80) --end;
    }
    raw.resize(end);
}

bool LookupRecord(RecordReader& reader, const std::string& path, std::string_view key, int count,
                  std::string_view first, std::string& text) {
    // The result can be ignored: after a failed Open there is no file and FindRecord returns
    // false. In that case text keeps what the caller had in it.
    reader.Open(path);
    const bool found = reader.FindRecord(key, count);
    if (found) text = reader.ReadRecordText(first);
    reader.Close();
    return found;
}

}  // namespace svyatolist::reference
