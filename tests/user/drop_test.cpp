// Files dropped on a dialog: only once it accepts them, only local files, as WM_DROPFILES with
// a drop that the procedure or default processing finishes.
#include <string>

#include "tests/support/scratch_files.h"
#include "tests/user/fixtures/test_ids.h"
#include "tests/user/recording_dialog.h"

namespace {

using user_test::DialogTest;
using Names = std::vector<std::string>;

// Given as the index, this makes DragQueryFileA return the number of files instead of a name.
constexpr UINT kAllFiles = 0xFFFFFFFF;

// Every name a drop holds, read as a handler reads them.
Names NamesIn(HDROP drop) {
    Names names;
    const UINT count = DragQueryFileA(drop, kAllFiles, nullptr, 0);
    for (UINT i = 0; i < count; ++i) {
        // With no buffer the call returns the length without the NUL, so one byte is added for it.
        // "/tmp/a.png" reports 10 and needs 11.
        std::string name(DragQueryFileA(drop, i, nullptr, 0) + 1, '\0');
        // The second call returns the characters copied, again without the NUL, and the resize
        // cuts the spare byte off.
        name.resize(DragQueryFileA(drop, i, name.data(), static_cast<UINT>(name.size())));
        names.push_back(name);
    }
    return names;
}

class DropTest : public DialogTest {
protected:
    // Records each drop's names and finishes it when `finish`; otherwise leaves it to
    // default processing.
    void ReadDrops(bool finish) {
        // `finish` is captured by value because the handler runs long after this call has
        // returned. An empty optional passes the message on to default processing; a value ends it
        // here.
        Answer([this, finish](HWND, UINT message, WPARAM wParam, LPARAM) -> std::optional<LRESULT> {
            if (message != WM_DROPFILES) {
                return std::nullopt;
            }
            const auto drop = reinterpret_cast<HDROP>(wParam);
            drops_.push_back(drop);
            // Names have to be read before DragFinish, after which the handle answers 0 to every
            // query.
            dropped_.push_back(NamesIn(drop));
            if (!finish) {
                return std::nullopt;
            }
            DragFinish(drop);
            return 0;
        });
    }

    test_support::ScratchFolder folder_{"drop_test"};
    // Grows in step with dropped_, so the same index means the same drop. The handles are dead
    // once the dialog has closed and serve only to show that.
    std::vector<HDROP> drops_;
    std::vector<Names> dropped_;
};

TEST_F(DropTest, TwoFilesArriveAsOneDropThatTheProcedureFinishes) {
    ReadDrops(true);
    // No files are created under these names: the drop carries paths, and nothing here opens them.
    // The second name is UTF-8, to show that its bytes arrive unconverted.
    const Names paths = {(folder_ / "bir.png").string(),
                         (folder_ / "\xC4\x9F\xC3\xBC\xC5\x9F.bmp").string()};
    Run(IDD_TEST, [&](HWND dialog) {
        EXPECT_FALSE(user::test::DropFiles(dialog, paths)) << "refused before DragAcceptFiles";
        EXPECT_TRUE(Received(WM_DROPFILES).empty());
        DragAcceptFiles(dialog, TRUE);
        EXPECT_TRUE(user::test::DropFiles(dialog, paths));
        ASSERT_EQ(Received(WM_DROPFILES).size(), 1u) << "delivered by the time the drop returns";
        EXPECT_EQ(Received(WM_DROPFILES)[0].window, dialog);
        // Acceptance can be withdrawn again, after which the same drop is refused as it was at the
        // start.
        DragAcceptFiles(dialog, FALSE);
        EXPECT_FALSE(user::test::DropFiles(dialog, paths));
    });
    // Three drops were tried and one was recorded, so neither refused one reached the handler.
    ASSERT_EQ(dropped_.size(), 1u);
    EXPECT_EQ(dropped_[0], paths) << "the file system's bytes, in the order dragged";
    EXPECT_EQ(DragQueryFileA(drops_[0], kAllFiles, nullptr, 0), 0u) << "finished";
}

TEST_F(DropTest, DefaultProcessingFinishesADropTheProcedureLeaves) {
    // The handler reads the names but leaves the message unanswered, so finishing the drop falls
    // to default processing.
    ReadDrops(false);
    Run(IDD_TEST, [&](HWND dialog) {
        DragAcceptFiles(dialog, TRUE);
        // Dropped on a control, which lets it through to the dialog.
        EXPECT_TRUE(
            user::test::DropFiles(GetDlgItem(dialog, IDC_OTHER), {(folder_ / "a.png").string()}));
        ASSERT_EQ(Received(WM_DROPFILES).size(), 1u);
        EXPECT_EQ(Received(WM_DROPFILES)[0].window, dialog);
    });
    ASSERT_EQ(drops_.size(), 1u);
    EXPECT_EQ(dropped_[0], Names{(folder_ / "a.png").string()});
    EXPECT_EQ(DragQueryFileA(drops_[0], kAllFiles, nullptr, 0), 0u) << "finished";
}

TEST_F(DropTest, OnlyLocalFilesCount) {
    ReadDrops(true);
    const std::string local = (folder_ / "yerel.png").string();
    Run(IDD_TEST, [&](HWND dialog) {
        DragAcceptFiles(dialog, TRUE);
        // A drop without a single local file is refused outright, rather than delivered with an
        // empty list.
        EXPECT_FALSE(user::test::DropUrls(dialog, {"https://example.org/uzak.png"}));
        EXPECT_TRUE(Received(WM_DROPFILES).empty());
        EXPECT_TRUE(user::test::DropUrls(
            dialog, {"https://example.org/uzak.png", "file://" + local, "ftp://example.org/b"}));
    });
    ASSERT_EQ(dropped_.size(), 1u);
    EXPECT_EQ(dropped_[0], Names{local});
}

TEST_F(DialogTest, DragQueryFileCutsTheNameToTheBufferAndRefusesWhatIsNoDrop) {
    std::vector<std::string> seen;
    HDROP finished = nullptr;
    Answer([&](HWND, UINT message, WPARAM wParam, LPARAM) -> std::optional<LRESULT> {
        if (message != WM_DROPFILES) {
            return std::nullopt;
        }
        const auto drop = reinterpret_cast<HDROP>(wParam);
        // Filled with a marker so that a missing NUL or a write beyond the given size would show.
        char buffer[8] = "xxxxxxx";
        // The size counts the NUL: 5 leaves room for four characters, and 4 is returned. A size of
        // 1 leaves room for the NUL alone.
        EXPECT_EQ(DragQueryFileA(drop, 0, buffer, 5), 4u);
        EXPECT_STREQ(buffer, "/tmp");
        EXPECT_EQ(DragQueryFileA(drop, 0, buffer, 1), 0u);
        EXPECT_STREQ(buffer, "");
        EXPECT_EQ(DragQueryFileA(drop, 0, buffer, 0), 0u);
        EXPECT_EQ(DragQueryFileA(drop, 0, nullptr, 0), 10u) << "/tmp/a.png";
        EXPECT_EQ(DragQueryFileA(drop, 1, buffer, sizeof buffer), 0u) << "past the last";
        DragFinish(drop);
        // Finishing the same drop twice must do no harm.
        DragFinish(drop);
        // Kept for the queries after the dialog has closed, when the handle is known to be
        // finished.
        finished = drop;
        return 0;
    });
    Run(IDD_TEST, [](HWND dialog) {
        DragAcceptFiles(dialog, TRUE);
        EXPECT_TRUE(user::test::DropFiles(dialog, {"/tmp/a.png"}));
    });
    ASSERT_NE(finished, nullptr);
    char buffer[8] = "xxxxxxx";
    EXPECT_EQ(DragQueryFileA(finished, 0, buffer, sizeof buffer), 0u);
    // A number that was never a drop is treated like a finished one: no files.
    EXPECT_EQ(DragQueryFileA(reinterpret_cast<HDROP>(0x1234), kAllFiles, nullptr, 0), 0u);
    EXPECT_EQ(DragQueryFileA(nullptr, 0, buffer, sizeof buffer), 0u);
    EXPECT_STREQ(buffer, "xxxxxxx") << "a dead handle writes nothing";
    // There is nothing to compare here; the call only has to return with a null window.
    DragAcceptFiles(nullptr, TRUE);
}

}  // namespace
