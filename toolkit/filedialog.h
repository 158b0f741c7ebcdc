// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QObject>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>

class QFileDialog;
class QWidget;

namespace toolkit {

// The file-open dialog: a filter of alternating names and patterns,
// "Kuvat|*.bmp; *.ico|Kaikki|*.*", and the file name it starts at and gives
// back. It has no place on its window.
class OpenDialog : public QObject {
    Q_OBJECT
public:
    explicit OpenDialog(QObject* parent = nullptr);

    QString Filter() const { return filter_; }
    void SetFilter(const QString& filter) { filter_ = filter; }
    QString FileName() const { return fileName_; }
    void SetFileName(const QString& fileName) { fileName_ = fileName; }

    // Runs the dialog over the active window; true when the user chose an
    // existing file, whose full path is then the file name.
    bool Execute();

    // The dialog window that Execute runs, in the folder of the file name.
    // Patterns match regardless of case, as players expect of "*.MP3" on any
    // file system, and "*.*" matches every file, with or without a dot.
    std::unique_ptr<QFileDialog> CreateWindow(QWidget* parent) const;

    // Qt's form of the filter: "Kuvat (*.bmp *.ico)", "Kaikki (*)".
    static QStringList NameFilters(const QString& filter);

private:
    QString filter_;
    QString fileName_;
};

// Replaces the real dialog, e.g. by a test: the handler answers for the user
// (setting the file name when it confirms). An empty handler brings the real
// dialog back.
using OpenDialogHandler = std::function<bool(OpenDialog& dialog)>;
void SetOpenDialogHandler(OpenDialogHandler handler);

}  // namespace toolkit
