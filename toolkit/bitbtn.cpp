#include "toolkit/bitbtn.h"

#include <QPixmap>

namespace toolkit {

BitBtn::BitBtn(QWidget* parent, const QString& caption, int left, int top, int width, int height,
               const QImage& glyph)
    : Button(parent, caption, left, top, width, height), glyph_(glyph) {
    setIcon(QIcon(QPixmap::fromImage(glyph)));
    setIconSize(glyph.size());
}

}  // namespace toolkit
