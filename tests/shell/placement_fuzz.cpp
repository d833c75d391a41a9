// libFuzzer target for the placement file (svyatolist.ini), which the user may edit: the input is
// the file. The window's section is read as the window restores it and written back as it saves
// it; read again, the file must give the record written, a second save must change nothing, and
// the reminders' switch, written into the same file, must read back and leave the window's
// record alone. The text of a parsed file, parsed again, is the same text.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "shell/placement_record.h"
#include "shell/profile_file.h"

namespace {

void Check(bool holds) {
    if (!holds) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using svyatolist::ProfileFile;
    using svyatolist::ReadPlacement;
    using svyatolist::RestoredPlacement;
    using svyatolist::WindowPlacement;
    using svyatolist::WritePlacement;
    constexpr std::string_view kSection = "TForm1";

    const ProfileFile file =
        ProfileFile::Parse(std::string_view(reinterpret_cast<const char*>(data), size));
    const std::string text = file.Text();
    Check(ProfileFile::Parse(text).Text() == text);

    // The window as it stands before the restore: its normal rectangle, no minimised or
    // maximised position yet.
    WindowPlacement current;
    current.left = 100;
    current.top = 50;
    current.right = 740;
    current.bottom = 530;
    const RestoredPlacement restored = ReadPlacement(file, kSection, current);
    const WindowPlacement& record = restored.placement;

    ProfileFile saved = file;
    WritePlacement(saved, kSection, record);
    const std::string savedText = saved.Text();
    const RestoredPlacement again = ReadPlacement(ProfileFile::Parse(savedText), kSection, {});
    Check(again.placement == record);
    Check(again.state == restored.state);
    Check(again.applyRect == (record.left < record.right));

    ProfileFile savedTwice = ProfileFile::Parse(savedText);
    WritePlacement(savedTwice, kSection, record);
    Check(savedTwice.Text() == savedText);

    for (const char* value : {"0", "1"}) {
        ProfileFile switched = ProfileFile::Parse(savedText);
        switched.Write("Reminders", "PersonalDates", value);
        const ProfileFile read = ProfileFile::Parse(switched.Text());
        Check(read.Read("Reminders", "PersonalDates") == value);
        Check(ReadPlacement(read, kSection, {}).placement == record);
    }
    return 0;
}
