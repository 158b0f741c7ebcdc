// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QImage>

#include "toolkit/controls.h"

namespace toolkit {

// A push button with a small picture, its glyph, left of its caption.
class BitBtn : public Button {
    Q_OBJECT
public:
    BitBtn(QWidget* parent, const QString& caption, int left, int top, int width, int height,
           const QImage& glyph);

    const QImage& Glyph() const { return glyph_; }

private:
    QImage glyph_;
};

}  // namespace toolkit
