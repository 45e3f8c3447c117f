/*
 * Sets up a Qt label from a control template: the style bits choose the alignment and whether & is
 * a mnemonic, and the caption supplies the text.
 */
#include "platform/user/static_text.h"

#include "platform/user/text_codec.h"

namespace user {

namespace {

Qt::Alignment AlignmentOf(DWORD style) {
    // Other style bits are masked off first: 0x81 (SS_NOPREFIX | SS_CENTER) gives 1, so it is
    // centred.
    switch (style & SS_TYPEMASK) {
        case SS_CENTER:
            return Qt::AlignHCenter | Qt::AlignTop;
        case SS_RIGHT:
            return Qt::AlignRight | Qt::AlignTop;
        default:
            return Qt::AlignLeft | Qt::AlignTop;
    }
}

}  // namespace

StaticText::StaticText(const ControlTemplate& control, QWidget* dialog)
    : QLabel(dialog),
      Window(this, Window::FromWidget(dialog), control.id),
      mnemonic_((control.style & SS_NOPREFIX) == 0) {
    // Otherwise Qt would guess the format, and a caption that resembles markup would be rendered
    // as rich text.
    setTextFormat(Qt::PlainText);
    setAlignment(AlignmentOf(control.style));
    setWordWrap(true);
    setText(FromTemplateText(control.caption));
    setFocusPolicy(Qt::NoFocus);
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

}  // namespace user
