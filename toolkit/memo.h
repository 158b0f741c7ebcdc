// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QPlainTextEdit>
#include <QStringList>

namespace toolkit {

// A read-only box of text lines, wrapped at word boundaries to its width.
class Memo : public QPlainTextEdit {
    Q_OBJECT
public:
    Memo(QWidget* parent, int left, int top, int width, int height);

    void SetLines(const QStringList& lines);
    QStringList Lines() const;
};

}  // namespace toolkit
