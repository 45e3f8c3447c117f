// GetOpenFileNameA and GetSaveFileNameA on QFileDialog's own widgets, never the desktop's
// chooser: it looks and behaves the same everywhere, and tests drive it like any window. The
// chooser is modal over its owner, which counts it as its modal window meanwhile. Saving over
// an existing file is asked in the layer's own message box, over the chooser, which stays open
// on No.
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <cstring>
#include <string_view>

#include "platform/user/dialog_window.h"
#include "platform/user/message_box.h"
#include "platform/user/text_codec.h"

namespace user {

namespace {

DWORD lastError = 0;

// "Description (*.a *.b)", the form QFileDialog reads its patterns from. A description that
// already ends with its patterns in brackets, as programs write them ("Resimler (*.png;*.bmp)"),
// shows them once.
QString FilterText(QString description, const QStringList& patterns) {
    for (const QChar separator : {QLatin1Char(';'), QLatin1Char(' ')}) {
        const QString own = QStringLiteral(" (%1)").arg(patterns.join(separator));
        if (description.endsWith(own)) {
            description.chop(own.size());
            break;
        }
    }
    return QStringLiteral("%1 (%2)").arg(description, patterns.join(QLatin1Char(' ')));
}

// The filters of a list of pairs: a description and its patterns separated by ';', each
// NUL-ended, the list ended by an empty string. A description without patterns ends it too.
QStringList NameFilters(LPCSTR list) {
    QStringList filters;
    if (list == nullptr) {
        return filters;
    }
    for (const char* at = list; *at != '\0';) {
        const std::string_view description(at);
        const char* patternsAt = at + description.size() + 1;
        if (*patternsAt == '\0') {
            break;
        }
        const std::string_view patterns(patternsAt);
        QStringList each = FromWindowsText(patterns).split(QLatin1Char(';'), Qt::SkipEmptyParts);
        for (QString& pattern : each) {
            pattern = pattern.trimmed();
        }
        filters.append(FilterText(FromWindowsText(description), each));
        at = patternsAt + patterns.size() + 1;
    }
    return filters;
}

QString OverwriteQuestion(const QString& fileName) {
    return QStringLiteral("\u201C%1\u201D zaten var. De\u011Fi\u015Ftirmek istiyor musunuz?")
        .arg(fileName);
}

class FileChooser final : public QFileDialog {
public:
    FileChooser(QWidget* parent, const OPENFILENAMEA& request, bool save)
        : QFileDialog(parent), askOverwrite_(save && (request.Flags & OFN_OVERWRITEPROMPT) != 0) {
        setOption(QFileDialog::DontUseNativeDialog);
        setOption(QFileDialog::DontConfirmOverwrite);
        setAcceptMode(save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
        setFileMode(!save && (request.Flags & OFN_FILEMUSTEXIST) ? QFileDialog::ExistingFile
                                                                 : QFileDialog::AnyFile);
        setWindowTitle(request.lpstrTitle != nullptr ? FromWindowsText(request.lpstrTitle)
                       : save                        ? QStringLiteral("Save As")
                                                     : QStringLiteral("Open"));
        if (request.lpstrDefExt != nullptr) {
            setDefaultSuffix(QFile::decodeName(request.lpstrDefExt));
        }
        const QStringList filters = NameFilters(request.lpstrFilter);
        hasFilters_ = !filters.isEmpty();
        if (hasFilters_) {
            setNameFilters(filters);
            const DWORD index = request.nFilterIndex;
            const bool known = index >= 1 && index <= static_cast<DWORD>(filters.size());
            // As the chooser keeps them: it tidies their spaces.
            selectNameFilter(nameFilters().value(known ? static_cast<qsizetype>(index) - 1 : 0));
        }
        const QDir folder(request.lpstrInitialDir != nullptr
                              ? QFile::decodeName(request.lpstrInitialDir)
                              : QDir::currentPath());
        // The proposed name may carry its own folder, which wins.
        const QByteArray proposed(request.lpstrFile, static_cast<qsizetype>(strnlen(
                                                         request.lpstrFile, request.nMaxFile)));
        if (proposed.isEmpty()) {
            setDirectory(folder);
        } else {
            const QFileInfo file(folder, QFile::decodeName(proposed));
            setDirectory(file.absolutePath());
            selectFile(file.fileName());
        }
    }

    // The index (1-based) of the filter in use; 0 when the request had none.
    DWORD FilterIndex() const {
        return hasFilters_ ? static_cast<DWORD>(nameFilters().indexOf(selectedNameFilter()) + 1)
                           : 0;
    }

protected:
    void accept() override {
        const QStringList files = selectedFiles();
        if (askOverwrite_ && files.size() == 1) {
            const QFileInfo chosen(files.front());
            if (chosen.exists() && !chosen.isDir() &&
                ShowMessageBox(this, OverwriteQuestion(chosen.fileName()), windowTitle(),
                               MB_YESNO | MB_ICONWARNING) != IDYES) {
                return;
            }
        }
        QFileDialog::accept();
    }

private:
    bool askOverwrite_;
    bool hasFilters_ = false;
};

BOOL RunChooser(OPENFILENAMEA* request, bool save) {
    lastError = 0;
    if (request == nullptr || request->lStructSize != sizeof(OPENFILENAMEA)) {
        lastError = CDERR_STRUCTSIZE;
        return FALSE;
    }
    if (request->lpstrFile == nullptr || request->nMaxFile == 0 ||
        QApplication::instance() == nullptr) {
        lastError = CDERR_INITIALIZATION;
        return FALSE;
    }
    QWidget* parent = ModalParent(request->hwndOwner);
    FileChooser chooser(parent, *request, save);
    const DialogWindow::ModalChild counted(parent);
    if (chooser.exec() != QDialog::Accepted || chooser.selectedFiles().isEmpty()) {
        return FALSE;
    }
    const QByteArray path = QFile::encodeName(chooser.selectedFiles().front());
    if (static_cast<std::size_t>(path.size()) >= request->nMaxFile) {
        lastError = FNERR_BUFFERTOOSMALL;
        return FALSE;
    }
    std::memcpy(request->lpstrFile, path.constData(), static_cast<std::size_t>(path.size()) + 1);
    if (const DWORD index = chooser.FilterIndex(); index != 0) {
        request->nFilterIndex = index;
    }
    return TRUE;
}

}  // namespace

}  // namespace user

BOOL GetOpenFileNameA(OPENFILENAMEA* request) {
    return user::RunChooser(request, false);
}

BOOL GetSaveFileNameA(OPENFILENAMEA* request) {
    return user::RunChooser(request, true);
}

DWORD CommDlgExtendedError() {
    return user::lastError;
}
