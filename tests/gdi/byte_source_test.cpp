// The two byte sources read the same bytes and refuse a read past the end with the same error,
// whichever way the range overshoots.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "platform/gdi/dib/byte_source.h"
#include "tests/support/named_row.h"
#include "tests/support/scratch_files.h"

namespace gdi::test {
namespace {

// Ten bytes, each one more than its offset. The ranges in the tests below are chosen around this
// length.
const std::vector<BYTE> kBytes = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10};

// The bytes, once in memory and once in a file of their own.
class ByteSources : public testing::Test {
protected:
    // The file has to be written before it is opened. If opening fails, the fatal assertion keeps
    // the test body from running, so Sources() is not called with an empty file_.
    void SetUp() override {
        const std::filesystem::path path = folder_ / "bytes.bin";
        test_support::WriteBytes(path, kBytes);
        DecodeResult<std::unique_ptr<FileSource>> file = FileSource::Open(path.c_str());
        ASSERT_TRUE(file.HasValue()) << file.Error().message;
        file_ = std::move(file.Value());
    }

    // Memory first, file second. The pointers belong to the fixture and end with it.
    std::vector<ByteSource*> Sources() { return {&memory_, file_.get()}; }

private:
    // Declared before file_ and so destroyed after it: the source is gone when the folder goes.
    test_support::ScratchFolder folder_{"byte_source_test"};
    MemorySource memory_{kBytes};
    std::unique_ptr<FileSource> file_;
};

TEST_F(ByteSources, ReadTheBytesAskedFor) {
    for (ByteSource* source : Sources()) {
        ASSERT_EQ(source->Size(), kBytes.size());
        // 7 + 3 is exactly the size, the furthest a read of three bytes may reach.
        DecodeResult<std::span<const BYTE>> tail = source->Read(7, 3);
        ASSERT_TRUE(tail.HasValue()) << tail.Error().message;
        EXPECT_EQ(std::vector<BYTE>(tail.Value().begin(), tail.Value().end()),
                  (std::vector<BYTE>{8, 9, 10}));
        EXPECT_TRUE(source->Read(10, 0).HasValue()) << "an empty read at the end";
    }
}

struct OvershootCase : test_support::NamedRow {
    std::uint64_t offset;
    std::size_t length;
};

class ByteSourcesRefuse : public ByteSources, public testing::WithParamInterface<OvershootCase> {};

TEST_P(ByteSourcesRefuse, AReadPastTheEndAlike) {
    // Filled in the order of Sources(), so the file's error is held against the one from memory,
    // message included.
    std::vector<DecodeError> errors;
    for (ByteSource* source : Sources()) {
        DecodeResult<std::span<const BYTE>> read =
            source->Read(GetParam().offset, GetParam().length);
        ASSERT_FALSE(read.HasValue());
        errors.push_back(read.Error());
    }
    EXPECT_EQ(errors[0].code, ERROR_BAD_FORMAT);
    EXPECT_EQ(errors[1].code, errors[0].code);
    EXPECT_EQ(errors[1].message, errors[0].message);
}

// In the last row 5 + (max - 2) wraps around to 2 with a 64-bit size, which looks like a range
// inside the ten bytes. A bounds check that adds offset and length would let it through.
INSTANTIATE_TEST_SUITE_P(
    Ranges, ByteSourcesRefuse,
    testing::Values(OvershootCase{{"OneBytePastTheEnd"}, 8, 3},
                    OvershootCase{{"StartsPastTheEnd"}, 11, 0},
                    OvershootCase{{"LengthLargerThanTheSource"}, 0, 11},
                    OvershootCase{
                        {"RangeThatWrapsAround"}, 5, std::numeric_limits<std::size_t>::max() - 2}),
    test_support::kRowName);

}  // namespace
}  // namespace gdi::test
