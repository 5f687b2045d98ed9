#include "toolkit/FixedCellStyle.h"

#include <QString>
#include <QStyle>
#include <QStyleFactory>

using namespace Qt::StringLiterals;

namespace tk {

// Windows's own styles (Qt's windowsvista and windows11) paint a header section as Windows's
// list views do, white like the cells below it. A string grid's fixed cells are buttons, as the
// classic grid drew them: Qt's Windows style draws them so, raised, in the palette's Button
// colour, which on Windows is the system's button face.
QStyle* FixedCellStyle(QObject* owner) {
    QStyle* style = QStyleFactory::create(u"Windows"_s);
    if (style != nullptr) {
        style->setParent(owner);
    }
    return style;
}

}  // namespace tk
