#include "tools/rc/command_line.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "tools/rc/disk_file_source.h"

namespace rc {
namespace {

namespace fs = std::filesystem;

// A fresh folder for each test and process, removed afterwards.
class CommandLineTest : public testing::Test {
protected:
    void SetUp() override {
        const auto* info = testing::UnitTest::GetInstance()->current_test_info();
        folder_ = fs::temp_directory_path() /
                  ("image_rc_" + std::to_string(getpid()) + "_" + info->name());
        fs::remove_all(folder_);
        fs::create_directories(folder_);
    }
    void TearDown() override { fs::remove_all(folder_); }

    std::string PathOf(const std::string& name) const { return (folder_ / name).string(); }

    void Write(const std::string& name, const std::string& text) const {
        std::ofstream(PathOf(name), std::ios::binary) << text;
    }

    int Run(const std::vector<std::string>& arguments) {
        const std::vector<std::string_view> views(arguments.begin(), arguments.end());
        errors_.str("");
        return RunCompiler(views, errors_);
    }

    fs::path folder_;
    std::ostringstream errors_;
};

TEST_F(CommandLineTest, WritesTheTablesOfAGoodScript) {
    Write("good.rc", "#include \"ids.h\"\nSTRINGTABLE BEGIN IDS_X \"x\" END\n");
    fs::create_directories(folder_ / "inc");
    Write("inc/ids.h", "#define IDS_X 5\n");
    EXPECT_EQ(Run({"-I", PathOf("inc"), "-o", PathOf("out.cpp"), PathOf("good.rc")}), 0);
    EXPECT_EQ(errors_.str(), "");
    const auto tables = DiskFileSource().Read(PathOf("out.cpp"));
    ASSERT_TRUE(tables.has_value());
    EXPECT_NE(tables->find("{.id = 5, .language = 0x0, .text = u\"x\"}"), std::string::npos);
}

TEST_F(CommandLineTest, AnUnchangedOutputKeepsItsTime) {
    Write("good.rc", "STRINGTABLE BEGIN 1 \"x\" END\n");
    const std::vector<std::string> arguments = {"-o", PathOf("out.cpp"), PathOf("good.rc")};
    ASSERT_EQ(Run(arguments), 0);
    const auto old = fs::file_time_type::clock::now() - std::chrono::hours(1);
    fs::last_write_time(PathOf("out.cpp"), old);
    ASSERT_EQ(Run(arguments), 0);
    EXPECT_EQ(fs::last_write_time(PathOf("out.cpp")), old);

    Write("good.rc", "STRINGTABLE BEGIN 1 \"y\" END\n");
    ASSERT_EQ(Run(arguments), 0);
    EXPECT_NE(fs::last_write_time(PathOf("out.cpp")), old);
}

TEST_F(CommandLineTest, AScriptErrorFailsAndWritesNothing) {
    Write("bad.rc", "1 DIALOG 0, 0, 1, 1\n");
    EXPECT_EQ(Run({"-o", PathOf("out.cpp"), PathOf("bad.rc")}), 1);
    EXPECT_EQ(errors_.str(), PathOf("bad.rc") +
                                 ":1:3: expected DIALOGEX, ICON or VERSIONINFO after the resource "
                                 "identifier, found 'DIALOG'\n");
    EXPECT_FALSE(fs::exists(PathOf("out.cpp")));
}

TEST_F(CommandLineTest, AnUnwritableOutputFails) {
    Write("good.rc", "");
    EXPECT_EQ(Run({"-o", PathOf("no/such/folder/out.cpp"), PathOf("good.rc")}), 2);
    EXPECT_EQ(errors_.str(), "image_rc: cannot write '" + PathOf("no/such/folder/out.cpp") + "'\n");
}

struct UsageCase {
    const char* name;
    std::vector<std::string> arguments;
};

class CommandLineUsageTest : public testing::TestWithParam<UsageCase> {};

TEST_P(CommandLineUsageTest, PrintsTheUsage) {
    const std::vector<std::string_view> views(GetParam().arguments.begin(),
                                              GetParam().arguments.end());
    std::ostringstream errors;
    EXPECT_EQ(RunCompiler(views, errors), 2);
    EXPECT_EQ(errors.str(), "usage: image_rc [-I folder]... -o tables.cpp script.rc\n");
}

INSTANTIATE_TEST_SUITE_P(
    WrongCommandLines, CommandLineUsageTest,
    testing::Values(UsageCase{"Nothing", {}}, UsageCase{"NoOutput", {"a.rc"}},
                    UsageCase{"NoScript", {"-o", "out.cpp"}},
                    UsageCase{"OutputWithoutName", {"a.rc", "-o"}},
                    UsageCase{"IncludeWithoutFolder", {"-o", "out.cpp", "a.rc", "-I"}},
                    UsageCase{"TwoScripts", {"-o", "out.cpp", "a.rc", "b.rc"}},
                    UsageCase{"UnknownOption", {"-x", "-o", "out.cpp", "a.rc"}}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace rc
