// Message-map lookup and typed dispatch, without a window system: table order, the chain to
// the base class's map, and how each handler signature receives its message.
#include "platform/afx/message_map.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/named_row.h"

namespace {

// Lies in the range from WM_USER up, which is left to programs, so it clashes with no system
// message.
constexpr UINT kCustomMessage = WM_USER + 7;
// Made-up handle values that the tests only pass along and compare; they refer to no real icon or
// drop.
const HCURSOR kDragIcon = reinterpret_cast<HCURSOR>(0x1234);
const HDROP kDrop = reinterpret_cast<HDROP>(0x5678);

// Each handler appends a text to `calls`, which shows both which handler ran and what arguments it
// received. CDerivedTarget adds its own map in front of this one, so the two together exercise the
// chain.
class CBaseTarget : public CCmdTarget {
public:
    std::vector<std::string> calls;

protected:
    afx_msg void OnPaint() { calls.push_back("base paint"); }
    afx_msg void OnFirst() { calls.push_back("base first"); }
    afx_msg void OnSysCommand(UINT nID, LPARAM lParam) {
        calls.push_back("base syscommand " + std::to_string(nID) + " " + std::to_string(lParam));
    }
    virtual void OnVirtual() { calls.push_back("base virtual"); }

    DECLARE_MESSAGE_MAP()
};

// The table names the virtual OnVirtual through the base class. Calling through a pointer to a
// virtual member picks the override, so a CDerivedTarget runs its own version from this entry.
BEGIN_MESSAGE_MAP(CBaseTarget, CCmdTarget)
ON_WM_PAINT()
ON_BN_CLICKED(1, &CBaseTarget::OnFirst)
ON_COMMAND(2, &CBaseTarget::OnVirtual)
ON_WM_SYSCOMMAND()
END_MESSAGE_MAP()

class CDerivedTarget : public CBaseTarget {
protected:
    afx_msg void OnEarly() { calls.push_back("derived early"); }
    afx_msg void OnLate() { calls.push_back("derived late"); }
    afx_msg void OnStatic() { calls.push_back("derived static"); }
    void OnVirtual() override { calls.push_back("derived virtual"); }
    // Receives the two words of wParam as code and position. A message whose lParam is 0 names no
    // control, and the bar is then null.
    afx_msg void OnHScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar) {
        calls.push_back("hscroll " + std::to_string(nSBCode) + " " + std::to_string(nPos) +
                        (pScrollBar == nullptr ? " no bar" : " bar"));
    }
    afx_msg HCURSOR OnQueryDragIcon() {
        calls.push_back("drag icon");
        return kDragIcon;
    }
    afx_msg void OnDropFiles(HDROP hDropInfo) {
        calls.push_back(hDropInfo == kDrop ? "the drop" : "another drop");
    }
    // Combines both parameters in the return value, so one number shows that each arrived and that
    // the result came back: 3 and 4 give 7.
    afx_msg LRESULT OnCustom(WPARAM wParam, LPARAM lParam) {
        calls.push_back("custom");
        return static_cast<LRESULT>(wParam) + lParam;
    }

    DECLARE_MESSAGE_MAP()
};

// Identifier 1 is also in the base map, and identifier 3 is here twice, so the order of lookup
// decides who runs: this table before the base's, and within it the earlier entry. OnLate is
// therefore never expected in a test. Keep the two entries for 3 in this order.
BEGIN_MESSAGE_MAP(CDerivedTarget, CBaseTarget)
ON_BN_CLICKED(1, &CDerivedTarget::OnEarly)
ON_BN_CLICKED(3, &CDerivedTarget::OnEarly)
ON_BN_CLICKED(3, &CDerivedTarget::OnLate)
ON_BN_CLICKED(-1, &CDerivedTarget::OnStatic)
ON_WM_HSCROLL()
ON_WM_QUERYDRAGICON()
ON_WM_DROPFILES()
ON_MESSAGE(kCustomMessage, &CDerivedTarget::OnCustom)
END_MESSAGE_MAP()

// A class with no entries of its own hands everything to its base's map.
class CEmptyTarget : public CDerivedTarget {
    DECLARE_MESSAGE_MAP()
};

// With no entry between the two macros, a lookup has to go straight on to CDerivedTarget's map.
BEGIN_MESSAGE_MAP(CEmptyTarget, CDerivedTarget)
END_MESSAGE_MAP()

class COtherTarget : public CCmdTarget {
public:
    // Takes an int where the system-command entry passes a UINT and an LPARAM; it exists only for
    // the compile-time check below.
    void OnWrongSysCommand(int) {}
};

// A handler must have exactly the signature of its entry, from its own class or a base.
static_assert(afx::kIsHandlerOf<void (CCmdTarget::*)(UINT, LPARAM), void(UINT, LPARAM)>);
static_assert(!afx::kIsHandlerOf<decltype(&COtherTarget::OnWrongSysCommand), void(UINT, LPARAM)>);
// The return type counts too: a handler that returns LRESULT does not fit an entry that expects
// void.
static_assert(!afx::kIsHandlerOf<LRESULT (CCmdTarget::*)(), void()>);

// One message with its expected outcome. `result` matters only for a handled message, and `calls`
// lists every handler text expected, so a second handler that also ran would fail the row.
struct DispatchRow : test_support::NamedRow {
    UINT message;
    WPARAM wParam;
    LPARAM lParam;
    bool handled;
    std::vector<std::string> calls;
    LRESULT result;
};

class DerivedDispatchTest : public testing::TestWithParam<DispatchRow> {};

TEST_P(DerivedDispatchTest, RunsTheFirstMatchingHandlerOnly) {
    const DispatchRow& row = GetParam();
    CDerivedTarget target;
    // A value that no row expects as its result. A message that nobody handles must leave it
    // untouched, which the last check confirms.
    LRESULT result = -99;
    const bool handled =
        afx::DispatchToMap(target, {row.message, row.wParam, row.lParam, nullptr}, result);
    EXPECT_EQ(handled, row.handled);
    EXPECT_EQ(target.calls, row.calls);
    EXPECT_EQ(result, row.handled ? row.result : -99);
}

// For WM_COMMAND the low word carries the identifier and the high word the notification code.
// ON_COMMAND accepts both BN_CLICKED and ACCELERATOR_COMMAND but not code 5, while ON_BN_CLICKED
// accepts the click alone. An identifier of -1 travels in 16 bits and arrives as 0xFFFF, yet must
// still match. The system command arrives whole, low bits included: SC_CLOSE is 61536, so SC_CLOSE
// + 3 gives 61539.
INSTANTIATE_TEST_SUITE_P(
    MessageMap, DerivedDispatchTest,
    testing::Values(
        DispatchRow{{"own_entry_before_the_base_entry"},
                    WM_COMMAND,
                    MAKEWPARAM(1, BN_CLICKED),
                    0,
                    true,
                    {"derived early"},
                    0},
        DispatchRow{{"first_of_two_entries_in_table_order"},
                    WM_COMMAND,
                    MAKEWPARAM(3, BN_CLICKED),
                    0,
                    true,
                    {"derived early"},
                    0},
        DispatchRow{{"base_entry_through_the_chain"}, WM_PAINT, 0, 0, true, {"base paint"}, 0},
        DispatchRow{{"base_entry_calls_the_override"},
                    WM_COMMAND,
                    MAKEWPARAM(2, BN_CLICKED),
                    0,
                    true,
                    {"derived virtual"},
                    0},
        DispatchRow{{"command_entry_takes_an_accelerator"},
                    WM_COMMAND,
                    MAKEWPARAM(2, ACCELERATOR_COMMAND),
                    0,
                    true,
                    {"derived virtual"},
                    0},
        DispatchRow{{"command_entry_takes_no_other_notification"},
                    WM_COMMAND,
                    MAKEWPARAM(2, 5),
                    0,
                    false,
                    {},
                    0},
        DispatchRow{{"click_entry_takes_no_accelerator"},
                    WM_COMMAND,
                    MAKEWPARAM(1, ACCELERATOR_COMMAND),
                    0,
                    false,
                    {},
                    0},
        DispatchRow{{"identifier_minus_one_as_the_message_carries_it"},
                    WM_COMMAND,
                    MAKEWPARAM(0xFFFF, BN_CLICKED),
                    0,
                    true,
                    {"derived static"},
                    0},
        DispatchRow{{"other_notification_code_is_not_a_click"},
                    WM_COMMAND,
                    MAKEWPARAM(1, 5),
                    0,
                    false,
                    {},
                    0},
        DispatchRow{
            {"unmapped_identifier"}, WM_COMMAND, MAKEWPARAM(4, BN_CLICKED), 0, false, {}, 0},
        DispatchRow{{"unmapped_message"}, WM_VSCROLL, 0, 0, false, {}, 0},
        DispatchRow{{"system_command_and_parameter"},
                    WM_SYSCOMMAND,
                    SC_CLOSE + 3,
                    77,
                    true,
                    {"base syscommand 61539 77"},
                    0},
        DispatchRow{{"scroll_code_and_position"},
                    WM_HSCROLL,
                    MAKEWPARAM(SB_THUMBTRACK, 42),
                    0,
                    true,
                    {"hscroll 5 42 no bar"},
                    0},
        DispatchRow{{"drag_icon_is_the_result"},
                    WM_QUERYDRAGICON,
                    0,
                    0,
                    true,
                    {"drag icon"},
                    reinterpret_cast<LRESULT>(kDragIcon)},
        DispatchRow{{"dropped_files_handle"},
                    WM_DROPFILES,
                    reinterpret_cast<WPARAM>(kDrop),
                    0,
                    true,
                    {"the drop"},
                    0},
        DispatchRow{{"any_message_with_its_result"}, kCustomMessage, 3, 4, true, {"custom"}, 7}),
    test_support::kRowName);

TEST(MessageMap, AnObjectUsesTheMapOfItsOwnClass) {
    CBaseTarget base;
    LRESULT result = 0;
    EXPECT_TRUE(afx::DispatchToMap(base, {WM_COMMAND, MAKEWPARAM(1, BN_CLICKED), 0}, result));
    // Only the derived class maps WM_HSCROLL. Lookup runs from a class towards its bases, so a
    // plain CBaseTarget must not find that entry.
    EXPECT_FALSE(afx::DispatchToMap(base, {WM_HSCROLL, 0, 0}, result));
    EXPECT_EQ(base.calls, std::vector<std::string>{"base first"});
}

TEST(MessageMap, AnEmptyMapHandsEveryMessageToItsBase) {
    CEmptyTarget target;
    LRESULT result = 0;
    // Passes through two maps' worth of chain: identifier 3 is found in CDerivedTarget's map, and
    // the paint message below goes one step further, to CBaseTarget's.
    EXPECT_TRUE(afx::DispatchToMap(target, {WM_COMMAND, MAKEWPARAM(3, BN_CLICKED), 0}, result));
    EXPECT_TRUE(afx::DispatchToMap(target, {WM_PAINT, 0, 0}, result));
    EXPECT_EQ(target.calls, (std::vector<std::string>{"derived early", "base paint"}));
}

TEST(MessageMap, TheRootMapEndsTheChainEmpty) {
    const CEmptyTarget target;
    // Calling through CCmdTarget gets past the narrower access in the derived class. The call is
    // virtual all the same and returns CEmptyTarget's map, the start of the chain.
    const AFX_MSGMAP* map = static_cast<const CCmdTarget&>(target).GetMessageMap();
    int maps = 0;
    // The root is recognised by its null pfnGetBaseMap, so the loop stops on it without counting
    // it and leaves `map` pointing at it for the checks below.
    for (; map->pfnGetBaseMap != nullptr; map = map->pfnGetBaseMap()) {
        ++maps;
    }
    EXPECT_EQ(maps, 3);  // CEmptyTarget, CDerivedTarget, CBaseTarget, then CCmdTarget's
    // A null handler in the very first entry marks the end of the table, so the root holds no
    // entries and a lookup that reaches it finds nothing.
    EXPECT_EQ(map->lpEntries[0].pfn, nullptr);
    EXPECT_EQ(afx::FindMessageEntry(map, WM_PAINT, 0, 0), nullptr);
}

}  // namespace
