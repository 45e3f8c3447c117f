/*
 * Runs the resource compiler's whole command line in-process on scripts written to a scratch
 * folder, then checks its status, its exact message and what is left on disk. Status 0 means the
 * tables are in place, 1 that the input could not be compiled or memory ran out, and 2 that the
 * command line or the output was refused. Most tests go through the fixture: Write makes the
 * inputs, Run compiles them, and errors_ holds the messages of the last run alone. Tests of
 * refused or failed output compare snapshots of the folder from before and after, which must be
 * equal, so a changed file or a leftover temporary one fails them.
 */
#include "tools/rc/command_line.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/fsuid.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "platform/gdi/picture/save_calls.h"
#include "tests/afx_core/allocation_probe.h"
#include "tests/gdi/save_calls_override.h"
#include "tests/rc/icon_builder.h"
#include "tests/support/named_row.h"
#include "tests/support/scratch_files.h"
#include "tools/rc/disk_file_source.h"

namespace rc {
namespace {

namespace fs = std::filesystem;

// A fresh folder for each test and process, removed afterwards.
class CommandLineTest : public testing::Test {
protected:
    std::string PathOf(const std::string& name) const { return (folder_ / name).string(); }

    void Write(const std::string& name, const std::string& text) const {
        // The stream is a temporary, so the file is flushed and closed at the end of the
        // statement, before the compiler can read it. Binary mode and the string's own length keep
        // the zero bytes of icon files intact. An existing file is replaced, and the folder in
        // `name` must exist already.
        std::ofstream(PathOf(name), std::ios::binary) << text;
    }

    int Run(const std::vector<std::string>& arguments) {
        // The views point into `arguments`, which outlives the call. The old messages are cleared
        // first, since one test may run the compiler several times and each check expects the text
        // of one run.
        const std::vector<std::string_view> views(arguments.begin(), arguments.end());
        errors_.str("");
        return RunCompiler(views, errors_);
    }

    test_support::ScratchFolder folder_{"image_rc"};
    std::ostringstream errors_;
};

TEST_F(CommandLineTest, WritesTheTablesOfAGoodScript) {
    Write("good.rc", "#include \"ids.h\"\nSTRINGTABLE BEGIN IDS_X \"x\" END\n");
    // The header is not beside the script, so the run succeeds only if the -I folder is searched.
    fs::create_directories(folder_ / "inc");
    Write("inc/ids.h", "#define IDS_X 5\n");
    EXPECT_EQ(Run({"-I", PathOf("inc"), "-o", PathOf("out.cpp"), PathOf("good.rc")}), 0);
    EXPECT_EQ(errors_.str(), "");
    const FileRead tables = DiskFileSource().Read(PathOf("out.cpp"));
    ASSERT_TRUE(tables.bytes.has_value()) << tables.reason;
    EXPECT_NE(tables.bytes->find("{.id = 5, .language = 0x0, .text = u\"x\"}"), std::string::npos);
}

TEST_F(CommandLineTest, AnUnchangedOutputKeepsItsTime) {
    // Tables larger than any file a script may name: three icons of 256 x 256 at 32 bits.
    Write("big.ico", test::BuildIcon({.entryWidth = 0,
                                      .entryHeight = 0,
                                      .entryBitCount = 32,
                                      .width = 256,
                                      .height = 512,
                                      .bitCount = 32}));
    Write("good.rc", "1 ICON \"big.ico\"\n2 ICON \"big.ico\"\n3 ICON \"big.ico\"\n");
    const std::vector<std::string> arguments = {"-o", PathOf("out.cpp"), PathOf("good.rc")};
    ASSERT_EQ(Run(arguments), 0) << errors_.str();
    // Guards the premise of the test: the old output is beyond the size limit for inputs, so
    // finding it unchanged cannot depend on a read that stops at that limit.
    ASSERT_GT(fs::file_size(PathOf("out.cpp")), DiskFileSource::kMaximumFileSize);
    // An hour back, so that a rewrite gives a clearly different time however coarse the file
    // system's clock is.
    const auto old = fs::file_time_type::clock::now() - std::chrono::hours(1);
    fs::last_write_time(PathOf("out.cpp"), old);
    ASSERT_EQ(Run(arguments), 0);
    EXPECT_EQ(fs::last_write_time(PathOf("out.cpp")), old);

    // Only the last identifier changes, from 3 to 4. This shows that the time was kept because the
    // tables were equal, and not because an existing output is left alone.
    Write("good.rc", "1 ICON \"big.ico\"\n2 ICON \"big.ico\"\n4 ICON \"big.ico\"\n");
    ASSERT_EQ(Run(arguments), 0);
    EXPECT_NE(fs::last_write_time(PathOf("out.cpp")), old);
}

TEST_F(CommandLineTest, AScriptErrorFailsAndWritesNothing) {
    Write("bad.rc", "1 DIALOG 0, 0, 1, 1\n");
    EXPECT_EQ(Run({"-o", PathOf("out.cpp"), PathOf("bad.rc")}), 1);
    // The position counts from 1: in "1 DIALOG" the identifier is column 1, the space column 2,
    // and the rejected word starts at column 3.
    EXPECT_EQ(errors_.str(), PathOf("bad.rc") +
                                 ":1:3: expected DIALOGEX, ICON, ACCELERATORS or VERSIONINFO after "
                                 "the resource identifier, found 'DIALOG'\n");
    EXPECT_FALSE(fs::exists(PathOf("out.cpp")));
}

TEST_F(CommandLineTest, AScriptOverTheSizeLimitSaysSo) {
    Write("large.rc", "");
    // One byte over the limit, made by growing an empty file, so no 4 MiB of text has to be
    // written. The script has no position to blame, so the error stands at its start, 1:1.
    fs::resize_file(PathOf("large.rc"), DiskFileSource::kMaximumFileSize + 1);
    EXPECT_EQ(Run({"-o", PathOf("out.cpp"), PathOf("large.rc")}), 1);
    EXPECT_EQ(errors_.str(),
              PathOf("large.rc") + ":1:1: cannot read the script: larger than the 4 MiB limit\n");
    EXPECT_FALSE(fs::exists(PathOf("out.cpp")));
}

TEST_F(CommandLineTest, AnUnwritableOutputFails) {
    Write("good.rc", "");
    // The script itself is good, so the failure belongs to the output and gives status 2 instead
    // of 1.
    EXPECT_EQ(Run({"-o", PathOf("no/such/folder/out.cpp"), PathOf("good.rc")}), 2);
    EXPECT_EQ(errors_.str(), "image_rc: cannot write '" + PathOf("no/such/folder/out.cpp") +
                                 "': no such folder\n");
}

constexpr const char* kStrings = "STRINGTABLE BEGIN 1 \"x\" END\n";

TEST_F(CommandLineTest, ANamePlantedBesideTheOutputIsNeverWrittenThrough) {
    Write("good.rc", kStrings);
    Write("victim.txt", "keep");
    // The link sits at a likely name for a temporary file. Opening that name for writing in the
    // ordinary way would follow the link and overwrite victim.txt. The run must still succeed,
    // leaving both the link and its target as they were.
    fs::create_symlink(PathOf("victim.txt"), PathOf("out.cpp.tmp"));
    EXPECT_EQ(Run({"-o", PathOf("out.cpp"), PathOf("good.rc")}), 0) << errors_.str();
    EXPECT_EQ(test_support::ReadBytes<std::string>(PathOf("victim.txt")), "keep");
    EXPECT_TRUE(fs::is_symlink(PathOf("out.cpp.tmp")));
    EXPECT_NE(test_support::ReadBytes<std::string>(PathOf("out.cpp")).find("u\"x\""),
              std::string::npos);
}

// What sits at the output's name, which the compiler must neither replace nor write into.
enum class Occupant { AFolder, ALinkToADevice, APipe };

struct OccupiedOutputCase : test_support::NamedRow {
    Occupant occupant;
    std::string reason;
};

class OccupiedOutputTest : public CommandLineTest,
                           public testing::WithParamInterface<OccupiedOutputCase> {};

// Each occupant would go wrong in its own way if it were treated as a plain file. Writes to
// /dev/null would succeed and lose the tables, a rename would replace the link or the pipe, and
// opening a pipe for writing would wait for a reader that never comes.
TEST_P(OccupiedOutputTest, IsRefusedAndLeftAsItWas) {
    Write("good.rc", kStrings);
    const std::string output = PathOf("out.cpp");
    switch (GetParam().occupant) {
        case Occupant::AFolder:
            fs::create_directory(output);
            // A file inside shows that the folder was not emptied or replaced.
            Write("out.cpp/kept", "kept");
            break;
        case Occupant::ALinkToADevice:
            fs::create_symlink("/dev/null", output);
            break;
        case Occupant::APipe:
            ASSERT_EQ(::mkfifo(output.c_str(), 0600), 0);
            break;
    }
    // Taken after the occupant is in place, so the comparison covers it together with the script.
    const test_support::Snapshot before = test_support::TakeSnapshot(folder_.Path());
    EXPECT_EQ(Run({"-o", output, PathOf("good.rc")}), 2);
    EXPECT_EQ(errors_.str(),
              "image_rc: cannot write '" + output + "': " + GetParam().reason + "\n");
    EXPECT_EQ(test_support::TakeSnapshot(folder_.Path()), before);
}

INSTANTIATE_TEST_SUITE_P(
    Occupants, OccupiedOutputTest,
    testing::Values(OccupiedOutputCase{{"AFolder"}, Occupant::AFolder, "a folder"},
                    OccupiedOutputCase{
                        {"ALinkToADevice"}, Occupant::ALinkToADevice, "not a regular file"},
                    OccupiedOutputCase{{"APipe"}, Occupant::APipe, "not a regular file"}),
    test_support::kRowName);

// The two names differ where the output is a link: the message gives the output as it was typed
// and the input as it was read.
struct InputAsOutputCase : test_support::NamedRow {
    std::string output;
    std::string input;  // the name the compiler read it by
};

class InputAsOutputTest : public CommandLineTest,
                          public testing::WithParamInterface<InputAsOutputCase> {};

// The output is refused if it is any file the compiler read, not just the script: an included
// header and an icon count too. Names alone cannot decide this, because hard.rc and soft.rc are
// spelled differently from good.rc and still lead to the same file.
TEST_P(InputAsOutputTest, IsRefusedAndLeftAsItWas) {
    Write("good.rc", "#include \"ids.h\"\nSTRINGTABLE BEGIN IDS_X \"x\" END\n1 ICON \"i.ico\"\n");
    fs::create_directories(folder_ / "inc");
    Write("inc/ids.h", "#define IDS_X 5\n");
    Write("i.ico", test::BuildIcon({}));
    fs::create_hard_link(PathOf("good.rc"), PathOf("hard.rc"));
    fs::create_symlink(PathOf("good.rc"), PathOf("soft.rc"));
    const test_support::Snapshot before = test_support::TakeSnapshot(folder_.Path());
    const std::string output = PathOf(GetParam().output);
    // The header is found through -I, so its name in the message is the folder joined with the
    // included name, inc/ids.h.
    EXPECT_EQ(Run({"-I", PathOf("inc"), "-o", output, PathOf("good.rc")}), 2);
    EXPECT_EQ(errors_.str(), "image_rc: cannot write '" + output + "': it is the input '" +
                                 PathOf(GetParam().input) + "'\n");
    EXPECT_EQ(test_support::TakeSnapshot(folder_.Path()), before);
}

INSTANTIATE_TEST_SUITE_P(
    Inputs, InputAsOutputTest,
    testing::Values(InputAsOutputCase{{"TheScript"}, "good.rc", "good.rc"},
                    InputAsOutputCase{{"AHardLinkToTheScript"}, "hard.rc", "good.rc"},
                    InputAsOutputCase{{"ALinkToTheScript"}, "soft.rc", "good.rc"},
                    InputAsOutputCase{{"AnIncludedHeader"}, "inc/ids.h", "inc/ids.h"},
                    InputAsOutputCase{{"TheIconFile"}, "i.ico", "i.ico"}),
    test_support::kRowName);

// A write that fails once the new file is made: the old output stays, the new file goes.
struct FailedWriteCase : test_support::NamedRow {
    // Holds write, fsync and rename in that order, the steps of a save. Each row replaces exactly
    // one of them with a failing call and keeps the real ones for the others, so the save fails at
    // a known step.
    gdi::SaveCallTable calls;
    std::string reason;
};

class FailedWriteTest : public CommandLineTest,
                        public testing::WithParamInterface<FailedWriteCase> {};

TEST_P(FailedWriteTest, LeavesTheOldOutputAndNoTemporaryFile) {
    Write("good.rc", kStrings);
    Write("out.cpp", "old tables");
    const test_support::Snapshot before = test_support::TakeSnapshot(folder_.Path());
    // Declared outside the block, because the override must live only as long as the run while the
    // status is checked after it.
    int status = 0;
    {
        const gdi::test::SaveCallsOverride restored;
        gdi::SaveCalls() = GetParam().calls;
        status = Run({"-o", PathOf("out.cpp"), PathOf("good.rc")});
    }
    EXPECT_EQ(status, 2);
    EXPECT_EQ(errors_.str(),
              "image_rc: cannot write '" + PathOf("out.cpp") + "': " + GetParam().reason + "\n");
    // Equal snapshots mean that out.cpp still holds "old tables" and that no new file is left
    // beside it, whichever step failed.
    EXPECT_EQ(test_support::TakeSnapshot(folder_.Path()), before);
}

INSTANTIATE_TEST_SUITE_P(
    Calls, FailedWriteTest,
    testing::Values(FailedWriteCase{{"ADiskFull"},
                                    {gdi::test::FailingWrite<ENOSPC>, ::fsync, ::rename},
                                    "the disk is full"},
                    FailedWriteCase{{"AFailedFlush"},
                                    {::write, gdi::test::FailingFsync<EIO>, ::rename},
                                    "the write failed"},
                    FailedWriteCase{{"ARefusedRename"},
                                    {::write, ::fsync, gdi::test::FailingRename<EACCES>},
                                    "permission denied"}),
    test_support::kRowName);

// Each entry on the same image would be decoded and copied into the tables again: a hundred
// make tables of a hundred times the image.
TEST_F(CommandLineTest, AnIconOfAHundredEntriesOnOneImageIsRefusedAtOnce) {
    // A size byte in an icon's directory cannot hold 256, so 0 stands for it. The bitmap's height
    // is 512 because it counts the 256 rows of colour and the 256 rows of mask together.
    const std::string image = test::BuildIcon({.entryWidth = 0,
                                               .entryHeight = 0,
                                               .entryBitCount = 32,
                                               .width = 256,
                                               .height = 512,
                                               .bitCount = 32});
    Write("i.ico", test::RepeatImage(image, 1, std::vector<test::EntryPlace>(100)));
    Write("good.rc", "1 ICON \"i.ico\"\n");
    EXPECT_EQ(Run({"-o", PathOf("out.cpp"), PathOf("good.rc")}), 1);
    // The second entry is already the first to overlap, so the error names images 2 and 1 and the
    // other 98 entries never matter. Column 8 is where the quoted file name starts in the script.
    EXPECT_EQ(errors_.str(), PathOf("good.rc") +
                                 ":1:8: icon file 'i.ico': image 2: its bytes overlap those of "
                                 "image 1\n");
    EXPECT_FALSE(fs::exists(PathOf("out.cpp")));
}

// Allows 0 allocations, then 1, then 2 and so on, until a run has enough to succeed. Each run
// before that stops at a different allocation, so every point where memory can run out on the way
// is tried once. All of them must end in the same status and message, with the folder untouched.
TEST_F(CommandLineTest, RunningOutOfMemoryAnywhereIsAnErrorWithAMessage) {
    Write("good.rc", "#include \"ids.h\"\nSTRINGTABLE BEGIN IDS_X \"x\" END\n1 ICON \"i.ico\"\n");
    Write("ids.h", "#define IDS_X 5\n");
    Write("i.ico", test::BuildIcon({}));
    const std::vector<std::string> arguments = {"-o", PathOf("out.cpp"), PathOf("good.rc")};
    // Built once, before any limit applies, so the arguments take nothing from the allowance of a
    // run.
    const std::vector<std::string_view> views(arguments.begin(), arguments.end());
    const test_support::Snapshot before = test_support::TakeSnapshot(folder_.Path());
    for (std::size_t allowed = 0;; ++allowed) {
        // The buffer and the stream are made before the limit starts, so that setting them up is
        // not counted against the run.
        probe::FixedBuffer buffer;
        std::ostream errors(&buffer);
        int status = 0;
        {
            // The block ends the limit before the checks, which allocate memory of their own for
            // strings and snapshots.
            const probe::ScopedAllocationLimit limit(allowed);
            status = RunCompiler(views, errors);
        }
        // The first success ends the loop. It must have printed nothing, as a message here would
        // mean that a failure was reported and then ignored.
        if (status == 0) {
            EXPECT_EQ(buffer.Text(), "");
            break;
        }
        ASSERT_EQ(status, 1) << "with " << allowed << " allocations: " << buffer.Text();
        ASSERT_EQ(buffer.Text(), "image_rc: out of memory\n") << "with " << allowed;
        ASSERT_FALSE(fs::exists(PathOf("out.cpp"))) << "with " << allowed;
        // Besides the missing output, this also rules out a temporary file left by a run that
        // failed late.
        ASSERT_EQ(test_support::TakeSnapshot(folder_.Path()), before) << "with " << allowed;
    }
    // A normal run afterwards shows that the failures left nothing behind in the process that
    // would spoil the next one.
    EXPECT_EQ(Run(arguments), 0);
}

// When `wanted`, gives up the file access of the super-user while alive, so that a file
// without read permission cannot be read even when the tests run as root. Only this thread's
// file-system identity changes, and it is given back.
class UnprivilegedFileAccess {
public:
    static constexpr uid_t kNobody = 65534;

    // Acts only when asked to and when running as root; for other users the file's own permissions
    // already count. On Linux, moving the file-system user away from 0 also takes away the right
    // to bypass permissions, and moving it back to 0 returns it.
    explicit UnprivilegedFileAccess(bool wanted) : root_(wanted && ::geteuid() == 0) {
        if (root_) {
            ::setfsuid(kNobody);
        }
    }
    ~UnprivilegedFileAccess() {
        if (root_) {
            ::setfsuid(0);
        }
    }
    // A copy's destructor would hand back root's access while the first object still relies on its
    // being gone.
    UnprivilegedFileAccess(const UnprivilegedFileAccess&) = delete;
    UnprivilegedFileAccess& operator=(const UnprivilegedFileAccess&) = delete;

private:
    // True only if the constructor changed the identity, so the destructor undoes nothing that was
    // not done.
    bool root_;
};

// How a file is made unreadable.
enum class Way { WithoutReadPermission, ADirectory, AReadThatFails };

struct UnreadableCase : test_support::NamedRow {
    std::string file;   // the one made unreadable
    std::string where;  // the error's position and what it says the file is for
    bool namedInError;  // the error names the file; the script's name is in the position
    Way way;
    std::string reason;  // as the system gives it
};

// Pairs each of the three files with each of the three ways, nine rows in all. A row's name joins
// the two parts, so "Icon" and "ADirectory" give "IconADirectory".
std::vector<UnreadableCase> UnreadableCases() {
    struct Target {
        std::string name, file, where;
        bool namedInError;
    };
    struct Making {
        std::string name;
        Way way;
        std::string reason;
    };
    // The positions belong to the script the test writes: the quoted name starts at column 10 in
    // its first line, after "#include ", and at column 8 in its third line, after "1 ICON ". The
    // script itself is reported at its start.
    const Target targets[] = {
        {"Script", "good.rc", ":1:1: cannot read the script", false},
        {"Include", "ids.h", ":1:10: cannot read include file", true},
        {"Icon", "i.ico", ":3:8: cannot read icon file", true},
    };
    const Making makings[] = {
        {"WithoutReadPermission", Way::WithoutReadPermission, "Permission denied"},
        {"ADirectory", Way::ADirectory, "Is a directory"},
        // Reading a process's own memory at address 0 fails, whoever reads it.
        {"AReadThatFails", Way::AReadThatFails, "Input/output error"},
    };
    std::vector<UnreadableCase> cases;
    for (const Target& target : targets) {
        for (const Making& making : makings) {
            cases.push_back({{target.name + making.name},
                             target.file,
                             target.where,
                             target.namedInError,
                             making.way,
                             making.reason});
        }
    }
    return cases;
}

class UnreadableFileTest : public CommandLineTest,
                           public testing::WithParamInterface<UnreadableCase> {
protected:
    // Expects the file to exist already. The last two ways remove it first, because neither a
    // folder nor a link can be made at a name that is taken.
    void MakeUnreadable(const UnreadableCase& row) const {
        const fs::path path = PathOf(row.file);
        switch (row.way) {
            case Way::WithoutReadPermission:
                fs::permissions(path, fs::perms::none);
                break;
            case Way::ADirectory:
                fs::remove(path);
                fs::create_directory(path);
                break;
            case Way::AReadThatFails:
                fs::remove(path);
                // Opening this file succeeds and only the read fails, so this way reaches the
                // error path after the open.
                fs::create_symlink("/proc/self/mem", path);
                break;
        }
    }
};

TEST_P(UnreadableFileTest, IsAnErrorNamingTheFileAndWhy) {
    const UnreadableCase& row = GetParam();
    Write("good.rc", "#include \"ids.h\"\nSTRINGTABLE BEGIN IDS_X \"x\" END\n1 ICON \"i.ico\"\n");
    Write("ids.h", "#define IDS_X 5\n");
    Write("i.ico", test::BuildIcon({}));
    // Readable by anyone, so that only the file made unreadable is.
    fs::permissions(folder_.Path(), fs::perms::owner_all | fs::perms::group_read |
                                        fs::perms::group_exec | fs::perms::others_read |
                                        fs::perms::others_exec);
    for (const char* name : {"good.rc", "ids.h", "i.ico"}) {
        fs::permissions(PathOf(name), fs::perms::owner_read | fs::perms::owner_write |
                                          fs::perms::group_read | fs::perms::others_read);
    }
    // Must come after the permissions are set above. Done earlier, the loop would give the read
    // permission back, or would follow the link and try to change its target.
    MakeUnreadable(row);
    // For the icon without permission this gives the script's path, ":3:8: cannot read icon file",
    // the icon's path in quotes, then ": Permission denied". For the script the quoted part is
    // left out, as the message already starts with its path.
    const std::string expected = PathOf("good.rc") + row.where +
                                 (row.namedInError ? " '" + PathOf(row.file) + "'" : "") + ": " +
                                 row.reason + "\n";
    int status = 0;
    {
        // Only the missing permission depends on who reads. The other two ways fail for root as
        // well, and dropping access there could replace their own reason with a refused
        // permission.
        const bool withoutPermission = row.way == Way::WithoutReadPermission;
        const UnprivilegedFileAccess access(withoutPermission);
        if (withoutPermission) {
            // setfsuid does not report failure, so a trial open proves that the file is out of
            // reach. Without this, a run that could still read the file would look like a fault of
            // the compiler. If the check ends the test here, the destructor of `access` still
            // gives the identity back.
            ASSERT_LT(::open(PathOf(row.file).c_str(), O_RDONLY | O_CLOEXEC), 0)
                << "the file could still be read";
        }
        status = Run({"-o", PathOf("out.cpp"), PathOf("good.rc")});
    }
    EXPECT_EQ(status, 1);
    EXPECT_EQ(errors_.str(), expected);
    EXPECT_FALSE(fs::exists(PathOf("out.cpp")));
}

INSTANTIATE_TEST_SUITE_P(Files, UnreadableFileTest, testing::ValuesIn(UnreadableCases()),
                         test_support::kRowName);

struct UsageCase : test_support::NamedRow {
    std::vector<std::string> arguments;
};

// Needs no scratch folder: these command lines are refused before any file is touched, so the
// names in them need not exist.
class CommandLineUsageTest : public testing::TestWithParam<UsageCase> {};

TEST_P(CommandLineUsageTest, PrintsTheUsage) {
    const std::vector<std::string_view> views(GetParam().arguments.begin(),
                                              GetParam().arguments.end());
    std::ostringstream errors;
    EXPECT_EQ(RunCompiler(views, errors), 2);
    // The whole text is compared, so an added complaint about a.rc, which the test never creates,
    // would fail the check.
    EXPECT_EQ(errors.str(), "usage: image_rc [-I folder]... -o tables.cpp script.rc\n");
}

// Each row has one thing wrong. The unknown -x and the trailing -I stand in command lines that are
// otherwise complete, so that option alone must cause the refusal. An option at the very end has
// no value after it, which must be noticed before one is read.
INSTANTIATE_TEST_SUITE_P(
    WrongCommandLines, CommandLineUsageTest,
    testing::Values(UsageCase{{"Nothing"}, {}}, UsageCase{{"NoOutput"}, {"a.rc"}},
                    UsageCase{{"NoScript"}, {"-o", "out.cpp"}},
                    UsageCase{{"OutputWithoutName"}, {"a.rc", "-o"}},
                    UsageCase{{"IncludeWithoutFolder"}, {"-o", "out.cpp", "a.rc", "-I"}},
                    UsageCase{{"TwoScripts"}, {"-o", "out.cpp", "a.rc", "b.rc"}},
                    UsageCase{{"UnknownOption"}, {"-x", "-o", "out.cpp", "a.rc"}}),
    test_support::kRowName);

}  // namespace
}  // namespace rc
