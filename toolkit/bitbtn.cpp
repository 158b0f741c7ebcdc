// SPDX-License-Identifier: GPL-3.0-or-later
#include "toolkit/bitbtn.h"

#include "toolkit/image.h"

namespace toolkit {

BitBtn::BitBtn(QWidget* parent, const QString& caption, int left, int top, int width, int height,
               const QImage& glyph)
    : Button(parent, caption, left, top, width, height), glyph_(glyph) {
    setIcon(IconAtEveryRatio([glyph](qreal ratio) {
        // A glyph is pixel art: enlarged by whole pixels, never smoothed.
        QImage sharp = glyph.scaled((QSizeF(glyph.size()) * ratio).toSize(), Qt::IgnoreAspectRatio,
                                    Qt::FastTransformation);
        sharp.setDevicePixelRatio(ratio);
        return sharp;
    }));
    setIconSize(glyph.size());
}

}  // namespace toolkit
