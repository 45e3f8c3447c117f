// Message maps: a static table of entries per class, searched in table order, then the base
// class's table, up to CCmdTarget. An entry names a message (for WM_COMMAND also the
// notification code and the control's identifier) and a handler of the one signature that
// message has; a handler of another signature does not compile. Dispatching calls the first
// matching handler; when none matches, the caller gives the message its default processing.
//
// In a class:      DECLARE_MESSAGE_MAP()      (declares GetMessageMap with `override`)
// In its .cpp:     BEGIN_MESSAGE_MAP(CMyDlg, CDialog)
//                      ON_BN_CLICKED(IDC_GO, &CMyDlg::OnGo)
//                      ON_WM_HSCROLL()
//                  END_MESSAGE_MAP()
// ON_WM_xxx() binds the class's own OnXxx (or the nearest base's) with the signature CWnd
// declares for it.
#pragma once

#include <type_traits>

#include "platform/afx/afx_types.h"
#include "platform/afx/cmd_target.h"
#include "platform/afx/dc.h"
#include "platform/afx/point.h"
#include "platform/user/user.h"

class CScrollBar;

namespace afx {

// One message as the dispatch point hands it to a handler.
struct Message {
    UINT message;
    WPARAM wParam;
    LPARAM lParam;
    // WM_HSCROLL / WM_VSCROLL: a wrapper of the sending control that lives as long as the
    // message is being handled; null for other messages.
    CScrollBar* scrollBar = nullptr;
};

// Calls one entry's handler on `target`, whose class is the map's class or derived from it.
using MessageHandler = LRESULT (*)(CCmdTarget& target, const Message& message);

}  // namespace afx

struct AFX_MSGMAP_ENTRY {
    UINT nMessage;
    UINT nCode;               // WM_COMMAND: the notification code, or kAnyCommand; otherwise 0
    UINT nID;                 // WM_COMMAND: the control's or command's identifier; otherwise 0
    afx::MessageHandler pfn;  // null ends the table
};

struct AFX_MSGMAP {
    const AFX_MSGMAP* (*pfnGetBaseMap)();  // null for the root
    const AFX_MSGMAP_ENTRY* lpEntries;
};

namespace afx {

// The code of an ON_COMMAND entry: it takes a command from a button or a menu (code 0) and from
// an accelerator (ACCELERATOR_COMMAND). Notification codes are 16 bits, so no message has it.
inline constexpr UINT kAnyCommand = 0x10000;

// The first entry of `map`'s chain, in table order, for the message; null when none.
// `code` and `id` count only for WM_COMMAND.
const AFX_MSGMAP_ENTRY* FindMessageEntry(const AFX_MSGMAP* map, UINT message, UINT code, UINT id);

// Runs the handler `target`'s map chain has for `message`; false, with `result` untouched,
// when there is none. WM_COMMAND is looked up by HIWORD(wParam) (code) and LOWORD(wParam)
// (identifier).
bool DispatchToMap(CCmdTarget& target, const Message& message, LRESULT& result);

// How each handler signature takes its arguments from a message.
template <typename Signature>
struct HandlerCall;

template <>
struct HandlerCall<void()> {
    template <typename Object, typename Member>
    static LRESULT Call(Object& object, Member member, const Message&) {
        (object.*member)();
        return 0;
    }
};

template <>
struct HandlerCall<HCURSOR()> {
    template <typename Object, typename Member>
    static LRESULT Call(Object& object, Member member, const Message&) {
        return reinterpret_cast<LRESULT>((object.*member)());
    }
};

template <>
struct HandlerCall<void(UINT, LPARAM)> {
    template <typename Object, typename Member>
    static LRESULT Call(Object& object, Member member, const Message& message) {
        (object.*member)(static_cast<UINT>(message.wParam), message.lParam);
        return 0;
    }
};

template <>
struct HandlerCall<void(UINT, UINT, CScrollBar*)> {
    template <typename Object, typename Member>
    static LRESULT Call(Object& object, Member member, const Message& message) {
        (object.*member)(LOWORD(message.wParam), HIWORD(message.wParam), message.scrollBar);
        return 0;
    }
};

template <>
struct HandlerCall<void(HDROP)> {
    template <typename Object, typename Member>
    static LRESULT Call(Object& object, Member member, const Message& message) {
        (object.*member)(reinterpret_cast<HDROP>(message.wParam));
        return 0;
    }
};

template <>
struct HandlerCall<LRESULT(WPARAM, LPARAM)> {
    template <typename Object, typename Member>
    static LRESULT Call(Object& object, Member member, const Message& message) {
        return (object.*member)(message.wParam, message.lParam);
    }
};

template <>
struct HandlerCall<int(CREATESTRUCTA*)> {
    template <typename Object, typename Member>
    static LRESULT Call(Object& object, Member member, const Message& message) {
        return (object.*member)(reinterpret_cast<CREATESTRUCTA*>(message.lParam));
    }
};

// WM_SIZE (the kind of change, the client width and height, which are unsigned) and
// WM_KEYDOWN (the virtual key, the repeat count and the key's flags): wParam and both halves of
// lParam.
template <typename Half>
struct HandlerCall<void(UINT, Half, Half)> {
    template <typename Object, typename Member>
    static LRESULT Call(Object& object, Member member, const Message& message) {
        (object.*member)(static_cast<UINT>(message.wParam), LOWORD(message.lParam),
                         HIWORD(message.lParam));
        return 0;
    }
};

// Mouse messages: what is held, and the pointer in client coordinates, signed.
template <>
struct HandlerCall<void(UINT, CPoint)> {
    template <typename Object, typename Member>
    static LRESULT Call(Object& object, Member member, const Message& message) {
        (object.*member)(static_cast<UINT>(message.wParam),
                         CPoint(GET_X_LPARAM(message.lParam), GET_Y_LPARAM(message.lParam)));
        return 0;
    }
};

// WM_ERASEBKGND: a wrapper of the surface to erase, which the handler does not own.
template <>
struct HandlerCall<BOOL(CDC*)> {
    template <typename Object, typename Member>
    static LRESULT Call(Object& object, Member member, const Message& message) {
        CDC surface;
        surface.Attach(reinterpret_cast<HDC>(message.wParam));
        const struct Release {
            CDC& surface;
            ~Release() { surface.Detach(); }
        } release{surface};
        return (object.*member)(&surface);
    }
};

template <typename Member, typename Signature>
inline constexpr bool kIsHandlerOf = false;
template <typename Class, typename Signature>
inline constexpr bool kIsHandlerOf<Signature Class::*, Signature> = true;

// The entry's handler: `Handler` is a member of `Target` or of one of its bases.
template <typename Signature, typename Target, auto Handler>
LRESULT Invoke(CCmdTarget& target, const Message& message) {
    static_assert(kIsHandlerOf<decltype(Handler), Signature>,
                  "the handler does not have the signature of its message-map entry");
    return HandlerCall<Signature>::Call(static_cast<Target&>(target), Handler, message);
}

}  // namespace afx

#define DECLARE_MESSAGE_MAP()                            \
protected:                                               \
    static const AFX_MSGMAP* PASCAL GetThisMessageMap(); \
    const AFX_MSGMAP* GetMessageMap() const override;

// clang-format off
#define BEGIN_MESSAGE_MAP(theClass, baseClass)                                         \
    const AFX_MSGMAP* theClass::GetMessageMap() const {                                \
        return GetThisMessageMap();                                                    \
    }                                                                                  \
    const AFX_MSGMAP* PASCAL theClass::GetThisMessageMap() {                           \
        using ThisClass [[maybe_unused]] = theClass;                                   \
        using TheBaseClass = baseClass;                                                \
        static const AFX_MSGMAP_ENTRY messageEntries[] = {

#define END_MESSAGE_MAP()                                                              \
            {0, 0, 0, nullptr}};                                                       \
        static const AFX_MSGMAP messageMap = {&TheBaseClass::GetThisMessageMap,        \
                                              messageEntries};                         \
        return &messageMap;                                                            \
    }
// clang-format on

#define AFX_MSG_ENTRY(message, code, id, signature, handler) \
    {message, code, static_cast<WORD>(id), &afx::Invoke<signature, ThisClass, handler>},

// A command from a button, menu or accelerator, by identifier: void handler().
#define ON_COMMAND(id, memberFxn) AFX_MSG_ENTRY(WM_COMMAND, afx::kAnyCommand, id, void(), memberFxn)
// A button's click only; the same identifier from an accelerator does not match.
#define ON_BN_CLICKED(id, memberFxn) AFX_MSG_ENTRY(WM_COMMAND, BN_CLICKED, id, void(), memberFxn)
// Any message: LRESULT handler(WPARAM, LPARAM).
#define ON_MESSAGE(message, memberFxn) \
    AFX_MSG_ENTRY(message, 0, 0, LRESULT(WPARAM, LPARAM), memberFxn)

#define ON_WM_PAINT() AFX_MSG_ENTRY(WM_PAINT, 0, 0, void(), &ThisClass::OnPaint)
#define ON_WM_SYSCOMMAND() \
    AFX_MSG_ENTRY(WM_SYSCOMMAND, 0, 0, void(UINT, LPARAM), &ThisClass::OnSysCommand)
#define ON_WM_QUERYDRAGICON() \
    AFX_MSG_ENTRY(WM_QUERYDRAGICON, 0, 0, HCURSOR(), &ThisClass::OnQueryDragIcon)
#define ON_WM_HSCROLL() \
    AFX_MSG_ENTRY(WM_HSCROLL, 0, 0, void(UINT, UINT, CScrollBar*), &ThisClass::OnHScroll)
#define ON_WM_VSCROLL() \
    AFX_MSG_ENTRY(WM_VSCROLL, 0, 0, void(UINT, UINT, CScrollBar*), &ThisClass::OnVScroll)
#define ON_WM_DROPFILES() AFX_MSG_ENTRY(WM_DROPFILES, 0, 0, void(HDROP), &ThisClass::OnDropFiles)
#define ON_WM_CREATE() AFX_MSG_ENTRY(WM_CREATE, 0, 0, int(CREATESTRUCTA*), &ThisClass::OnCreate)
#define ON_WM_DESTROY() AFX_MSG_ENTRY(WM_DESTROY, 0, 0, void(), &ThisClass::OnDestroy)
#define ON_WM_CLOSE() AFX_MSG_ENTRY(WM_CLOSE, 0, 0, void(), &ThisClass::OnClose)
#define ON_WM_SIZE() AFX_MSG_ENTRY(WM_SIZE, 0, 0, void(UINT, int, int), &ThisClass::OnSize)
#define ON_WM_ERASEBKGND() AFX_MSG_ENTRY(WM_ERASEBKGND, 0, 0, BOOL(CDC*), &ThisClass::OnEraseBkgnd)
#define ON_WM_MOUSEMOVE() \
    AFX_MSG_ENTRY(WM_MOUSEMOVE, 0, 0, void(UINT, CPoint), &ThisClass::OnMouseMove)
#define ON_WM_LBUTTONDOWN() \
    AFX_MSG_ENTRY(WM_LBUTTONDOWN, 0, 0, void(UINT, CPoint), &ThisClass::OnLButtonDown)
#define ON_WM_LBUTTONUP() \
    AFX_MSG_ENTRY(WM_LBUTTONUP, 0, 0, void(UINT, CPoint), &ThisClass::OnLButtonUp)
#define ON_WM_LBUTTONDBLCLK() \
    AFX_MSG_ENTRY(WM_LBUTTONDBLCLK, 0, 0, void(UINT, CPoint), &ThisClass::OnLButtonDblClk)
#define ON_WM_KEYDOWN() \
    AFX_MSG_ENTRY(WM_KEYDOWN, 0, 0, void(UINT, UINT, UINT), &ThisClass::OnKeyDown)
