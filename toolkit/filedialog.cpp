// SPDX-License-Identifier: GPL-3.0-or-later
#include "toolkit/filedialog.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>

#include "toolkit/form.h"

namespace toolkit {

namespace {
// Held in a function-local static, so it is built on first use; SetOpenDialogHandler and Execute
// share this one object, and it answers for every OpenDialog in the program.
OpenDialogHandler& Handler() {
    static OpenDialogHandler handler;
    return handler;
}
}  // namespace

void SetOpenDialogHandler(OpenDialogHandler handler) {
    Handler() = std::move(handler);
}

OpenDialog::OpenDialog(QObject* parent) : QObject(parent) {}

// Walks the parts in pairs, name then patterns. A last name without patterns is dropped: "A|*.a|B"
// gives just "A (*.a)". An empty filter splits into one part and so gives an empty list.
QStringList OpenDialog::NameFilters(const QString& filter) {
    const QStringList parts = filter.split(QLatin1Char('|'));
    QStringList result;
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
        QStringList patterns;
        for (const QString& pattern : parts[i + 1].split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
            const QString trimmed = pattern.trimmed();
            // "*.*" means every file, also the many here without a dot.
            patterns << (trimmed == QLatin1String("*.*") ? QStringLiteral("*") : trimmed);
        }
        // Both texts go in through one arg call, so a "%2" inside the name stays as it is.
        result << QStringLiteral("%1 (%2)").arg(parts[i].trimmed(),
                                                patterns.join(QLatin1Char(' ')));
    }
    return result;
}

std::unique_ptr<QFileDialog> OpenDialog::CreateWindow(QWidget* parent) const {
    auto window = std::make_unique<QFileDialog>(parent);
    // Qt's own dialog matches the patterns regardless of case on every
    // system; a desktop's native one might not.
    window->setOptions(QFileDialog::DontUseNativeDialog | QFileDialog::HideNameFilterDetails);
    window->setAcceptMode(QFileDialog::AcceptOpen);
    window->setFileMode(QFileDialog::ExistingFile);
    window->setNameFilters(NameFilters(filter_));
    const QFileInfo start(fileName_);
    // A relative or empty name, or one whose folder is gone, leaves the dialog at its own starting
    // folder; the file itself need not exist.
    if (QDir::isAbsolutePath(fileName_) && start.absoluteDir().exists()) {
        // The folder is set first, because selectFile gets only the bare name.
        window->setDirectory(start.absolutePath());
        window->selectFile(start.fileName());
    }
    return window;
}

bool OpenDialog::Execute() {
    if (Handler()) {
        return Handler()(*this);
    }
    Form* owner = Form::ActiveForm();
    const auto window = CreateWindow(owner && owner->isVisible() ? owner : nullptr);
    // Cancelling returns here, so the earlier file name is kept.
    if (window->exec() != QDialog::Accepted || window->selectedFiles().isEmpty()) {
        return false;
    }
    fileName_ = QDir::toNativeSeparators(window->selectedFiles().constFirst());
    return true;
}

}  // namespace toolkit
