/*
 * Turns a template's font entry into the pair of fonts a dialog needs, by comparing the face with
 * a list of shell faces and asking Qt what it would really use.
 */
#include "platform/user/dialog_font.h"

#include <QFontInfo>
#include <QSet>
#include <algorithm>
#include <cstdio>
#include <iterator>
#include <string_view>

#include "platform/user/text_codec.h"

namespace user {

namespace {

// Whether the font system gives `font` the face it names; says so once per face when not.
bool Installed(const QFont& font) {
    // QFontInfo describes the font Qt matched, so a different family here means a substitute was
    // chosen.
    if (QFontInfo(font).family() == font.family()) {
        return true;
    }
    static QSet<QString> reported;
    if (!reported.contains(font.family())) {
        reported.insert(font.family());
        std::fprintf(stderr, "the font \"%s\" is not installed: captions may be cut\n",
                     qPrintable(font.family()));
    }
    return false;
}

QFont FontOf(const QString& family, const DialogTemplate& dialogTemplate) {
    QFont font(family);
    // Qt accepts only positive point sizes, so a template size of 0 becomes 8.
    font.setPointSize(dialogTemplate.pointSize > 0 ? dialogTemplate.pointSize : 8);
    font.setBold(dialogTemplate.weight >= 700);
    font.setItalic(dialogTemplate.italic);
    return font;
}

}  // namespace

DialogFonts DialogFontsOf(const DialogTemplate& dialogTemplate) {
    static constexpr std::u16string_view kShellFaces[] = {
        u"MS Shell Dlg", u"MS Shell Dlg 2", u"MS Sans Serif", u"Tahoma", u"Segoe UI", u""};
    const bool shellFace =
        std::ranges::find(kShellFaces, dialogTemplate.faceName) != std::end(kShellFaces);
    if (!shellFace) {
        const QFont named = FontOf(FromTemplateText(dialogTemplate.faceName), dialogTemplate);
        // Called for its report alone: the named font is used even when Qt has to substitute it.
        Installed(named);
        return DialogFonts{named, named};
    }
    const QFont units = FontOf(QStringLiteral("DejaVu Sans"), dialogTemplate);
    const QFont captions = FontOf(QStringLiteral("DejaVu Sans Condensed"), dialogTemplate);
    Installed(units);
    // The condensed face changes only the captions; units stay measured from the wider one, so
    // falling back never alters the dialog's size.
    return DialogFonts{units, Installed(captions) ? captions : units};
}

}  // namespace user
