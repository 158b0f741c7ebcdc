// SPDX-License-Identifier: GPL-3.0-or-later
#include "toolkit/memo.h"

#include <QTextOption>

namespace toolkit {

// Shows a list of strings as wrapped, read-only text and reads it back, with line feeds as the
// only separator.
Memo::Memo(QWidget* parent, int left, int top, int width, int height) : QPlainTextEdit(parent) {
    setGeometry(left, top, width, height);
    setReadOnly(true);
    setLineWrapMode(QPlainTextEdit::WidgetWidth);
    setWordWrapMode(QTextOption::WordWrap);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
}

void Memo::SetLines(const QStringList& lines) {
    setPlainText(lines.join(u'\n'));
}

// An empty box gives a list holding one empty string, since split keeps empty parts.
QStringList Memo::Lines() const {
    return toPlainText().split(u'\n');
}

}  // namespace toolkit
