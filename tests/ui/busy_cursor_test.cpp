// The busy cursor shows while "Aç" loads a picture and while a save writes one, and is gone
// once each is done. It is read from inside the work: when the load asks for the available
// memory, and when the save makes its file durable.
#include <gtest/gtest.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "res/resource.h"
#include "tests/gdi/save_calls_override.h"
#include "tests/ui/dialog_fixture.h"
#include "tests/ui/reported_memory.h"

namespace ui_test {
namespace {

// Whether the busy cursor showed at each durable write of a save.
std::vector<bool> busyAtSync;

int WatchedFsync(int descriptor) {
    busyAtSync.push_back(user::test::BusyCursorShown());
    return ::fsync(descriptor);
}

class BusyCursor : public DialogTest {
protected:
    void TearDown() override {
        whenMemoryAsked = nullptr;
        busyAtSync.clear();
        DialogTest::TearDown();
    }
};

TEST_F(BusyCursor, ShowsWhileOpenLoadsThePicture) {
    PutFixturePicture();
    RunDialog([this] {
        EXPECT_FALSE(user::test::BusyCursorShown());
        std::vector<bool> busy;
        whenMemoryAsked = [&busy] { busy.push_back(user::test::BusyCursorShown()); };
        Open();
        whenMemoryAsked = nullptr;
        ExpectLoaded(FixturePixels());
        EXPECT_EQ(busy, std::vector<bool>{true});
        EXPECT_FALSE(user::test::BusyCursorShown()) << "once the picture is loaded";
    });
}

TEST_F(BusyCursor, ShowsWhileASaveWrites) {
    PutFixturePicture();
    RunDialog([this] {
        Open();
        gdi::test::SaveCallsOverride restored;
        gdi::SaveCalls().fsync = WatchedFsync;
        const std::string target = (folder_.Path() / "kayit.png").string();
        user::test::OnNextModalWindow([&target] { EXPECT_TRUE(user::test::ChooseFile(target)); });
        ASSERT_TRUE(user::test::PressKey(user::test::Key::CtrlS));
        ASSERT_FALSE(busyAtSync.empty()) << "the save ran";
        EXPECT_EQ(busyAtSync, std::vector<bool>(busyAtSync.size(), true));
        EXPECT_FALSE(user::test::BusyCursorShown()) << "once the file is saved";
    });
}

}  // namespace
}  // namespace ui_test
