// Pictures that load but whose saved copy the dialog cannot keep: one larger than the memory
// the system reports available, and one whose copy runs out of memory while it is made. Both
// are refused as a failed load is, and the next try starts clean.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "image/effects.h"
#include "image/pixel_store.h"
#include "res/resource.h"
#include "tests/afx_core/allocation_probe.h"
#include "tests/gdi/picture_builder.h"
#include "tests/support/named_row.h"
#include "tests/ui/dialog_fixture.h"
#include "tests/ui/reported_memory.h"
#include "ui/picture_report.h"

namespace ui_test {
namespace {

constexpr std::uint64_t kFixturePictureBytes = PictureBytes(kFixtureWidth * kFixtureHeight);

class Refusal : public DialogTest {
protected:
    void TearDown() override {
        reportedRoom = {std::numeric_limits<std::uint64_t>::max(), MemoryLimit::kSystem};
        DialogTest::TearDown();
    }

    // Grey-scale then "Geri Al": the loaded picture comes back only from a store that holds
    // exactly this picture's pixels.
    void ExpectUndoRestores(const std::vector<COLORREF>& pixels) {
        Click(IDC_GRAY);
        Click(IDC_UNDO);
        EXPECT_EQ(ShownFixtureArea(), pixels);
    }
};

TEST_F(Refusal, ACopyLargerThanTheAvailableMemoryIsRefusedAndOneThatFitsIsKept) {
    PutFixturePicture();
    RunDialog([this] {
        reportedRoom = {kFixturePictureBytes - 1, MemoryLimit::kSystem};
        const user::test::MessageBoxState box = OpenRefused();
        EXPECT_EQ(box.caption, "Image Processing");
        EXPECT_NE(box.text.find("\"4.bmp\" açılamadı: resim çok büyük: saklamak için 1 MiB "
                                "bellek gerekiyor, sistemde kullanılabilir bellek 0 MiB"),
                  std::string::npos)
            << box.text;
        ExpectNoPicture();

        reportedRoom = {kFixturePictureBytes, MemoryLimit::kSystem};
        Open();
        ExpectLoaded(FixturePixels());
        ExpectUndoRestores(FixturePixels());
    });
}

// Another picture must fit beside the current one, which stays until the new one is whole.
TEST_F(Refusal, APictureThatWouldNotFitBesideTheCurrentOneIsRefusedAndTheCurrentOneKept) {
    PutFixturePicture();
    constexpr int kSide = 20;
    const std::vector<COLORREF> other(kSide * kSide, RGB(9, 8, 7));
    const std::string otherPath = (folder_ / "diger.bmp").string();
    test_support::WriteBytes(otherPath, PictureFile(kSide, kSide, other));
    RunDialog([&] {
        Open();
        Click(IDC_GRAY);
        const std::vector<COLORREF> grey = ShownFixtureArea();
        const auto chooseOther = [&otherPath] {
            user::test::OnNextModalWindow([&otherPath] { user::test::ChooseFile(otherPath); });
        };
        reportedRoom = {PictureBytes(kSide * kSide) - 1, MemoryLimit::kSystem};
        chooseOther();
        user::test::MessageBoxState box;
        user::test::AnswerNextMessageBox(box);
        ASSERT_TRUE(user::test::PressKey(user::test::Key::CtrlO));
        EXPECT_NE(box.text.find("resim çok büyük"), std::string::npos) << box.text;
        EXPECT_EQ(ShownFixtureArea(), grey);
        Click(IDC_UNDO);
        EXPECT_EQ(ShownFixtureArea(), FixturePixels());

        reportedRoom = {PictureBytes(kSide * kSide), MemoryLimit::kSystem};
        chooseOther();
        ASSERT_TRUE(user::test::PressKey(user::test::Key::CtrlO));
        EXPECT_EQ(Shown(kSide, kSide), other);
    });
}

// A small file that declares the largest picture allowed (2^27 pixels) is refused from its
// header alone: neither its bitmap nor any pixel is allocated, whatever the format.
struct DeclaredCase : test_support::NamedRow {
    std::vector<BYTE> bytes;
};

class DeclaredTooLarge : public Refusal, public testing::WithParamInterface<DeclaredCase> {};

TEST_P(DeclaredTooLarge, IsRefusedBeforeThePictureIsAllocated) {
    PutPicture(GetParam().bytes);
    RunDialog([this] {
        reportedRoom = {std::uint64_t{1} << 30, MemoryLimit::kSystem};
        const std::size_t requestedBefore = probe::RequestedBytes();
        const user::test::MessageBoxState box = OpenRefused();
        // The box itself takes some; the bitmap alone would be 512 MiB.
        EXPECT_LT(probe::RequestedBytes() - requestedBefore, std::size_t{4} << 20);
        EXPECT_NE(box.text.find("resim çok büyük: saklamak için 5952 MiB bellek gerekiyor, "
                                "sistemde kullanılabilir bellek 1024 MiB"),
                  std::string::npos)
            << box.text;
        ExpectNoPicture();
    });
}

INSTANTIATE_TEST_SUITE_P(
    Picture, DeclaredTooLarge,
    testing::Values(DeclaredCase{{"RunLengthBmp"}, gdi::test::BmpDeclaring(16384, 8192)},
                    DeclaredCase{{"Png"}, gdi::test::PngDeclaring(16384, 8192)},
                    DeclaredCase{{"Jpeg"}, gdi::test::JpegDeclaring(16384, 8192)}),
    test_support::kRowName);

// Large enough that its copy (40 MB) asks for far more than the load (7 MB) does.
constexpr int kLargeSide = 1000;
std::vector<COLORREF> LargePixels() {
    std::vector<COLORREF> pixels;
    for (int i = 0; i < kLargeSide * kLargeSide; ++i) {
        pixels.push_back(static_cast<COLORREF>(i * 2654435761u) & 0x00FFFFFF);
    }
    return pixels;
}
constexpr std::size_t kPastTheLoad = std::size_t{20} << 20;

TEST_F(Refusal, ACopyThatRunsOutOfMemoryIsRefusedWithNothingHalfKept) {
    const std::vector<COLORREF> pixels = LargePixels();
    PutPicture(PictureFile(kLargeSide, kLargeSide, pixels));
    const std::vector<COLORREF> corner(pixels.begin(), pixels.begin() + kFixtureWidth);

    RunDialog([&] {
        const std::size_t liveBefore = probe::LiveBytes();
        probe::FailOneAllocationAfter(kPastTheLoad);
        const user::test::MessageBoxState box = OpenRefused();
        EXPECT_TRUE(probe::OneAllocationFailed());
        user::test::ProcessEvents();
        // The refused picture's bitmap (4 MB) and its half-made copy went with the refusal.
        EXPECT_LT(probe::LiveBytes(), liveBefore + (std::size_t{1} << 20));
        EXPECT_NE(box.text.find("\"4.bmp\" açılamadı: resmi saklamaya bellek yetmedi"),
                  std::string::npos)
            << box.text;
        ExpectNoPicture();

        Open();
        EXPECT_FALSE(StateOf(IDOK).enabled);
        const std::vector<COLORREF> shown = Shown(kFixtureWidth, 1);
        EXPECT_EQ(shown, corner);
        Click(IDC_GRAY);
        Click(IDC_UNDO);
        EXPECT_EQ(Shown(kFixtureWidth, 1), corner);
    });
}

// The new picture is on screen while its copy is made: when the copy fails, the current one
// must come back on screen, with its copy and the buttons it had.
TEST_F(Refusal, ACopyThatRunsOutOfMemoryPutsTheCurrentPictureBackOnScreen) {
    PutFixturePicture();
    const std::string otherPath =
        PutFile("buyuk.bmp", PictureFile(kLargeSide, kLargeSide, LargePixels()));
    RunDialog([&] {
        Open();
        Click(IDC_GRAY);
        const user::test::Grab before = user::test::GrabClient(Dialog());
        user::test::OnNextModalWindow([&otherPath] { user::test::ChooseFile(otherPath); });
        user::test::MessageBoxState box;
        user::test::AnswerNextMessageBox(box);
        probe::FailOneAllocationAfter(kPastTheLoad);
        ASSERT_TRUE(user::test::PressKey(user::test::Key::CtrlO));
        EXPECT_TRUE(probe::OneAllocationFailed());
        EXPECT_NE(box.text.find("resmi saklamaya bellek yetmedi"), std::string::npos) << box.text;
        EXPECT_EQ(user::test::GrabClient(Dialog()).pixels, before.pixels);
        EXPECT_TRUE(StateOf(IDC_GRAY).enabled);
        EXPECT_TRUE(StateOf(IDC_UNDO).enabled);
        Click(IDC_UNDO);
        EXPECT_EQ(ShownFixtureArea(), FixturePixels());
    });
}

}  // namespace
}  // namespace ui_test
