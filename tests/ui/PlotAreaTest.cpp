#include <optional>

#include <QImage>
#include <QPoint>
#include <QRect>
#include <QRgb>
#include <QSize>

#include "ProgramFixture.h"
#include "toolkit/Image.h"
#include "toolkit/Panel.h"
#include "ui/PlotColours.h"

namespace ui::test {
namespace {

// The plot area as the window shows it, the panel behind the plot included: where the plot has no
// bitmap yet, or none that reaches so far, the panel shows through.
class PlotAreaTest : public ProgramTest {
protected:
    static QImage Shown() {
        const QRect area = MainForm->Image->geometry();
        return MainForm->ClientPanel->grab(area).toImage().convertToFormat(QImage::Format_RGB32);
    }

    // The first pixel of `region` that is not the plot's background, or none.
    static std::optional<QPoint> NotBackground(const QImage& shown, const QRect& region) {
        for (int y = region.top(); y <= region.bottom(); ++y) {
            for (int x = region.left(); x <= region.right(); ++x) {
                if (shown.pixel(x, y) != plot_colours::kBackground) {
                    return QPoint(x, y);
                }
            }
        }
        return std::nullopt;
    }
};

TEST_F(PlotAreaTest, BeforeTheFirstRunItIsAllBackground) {
    const QImage shown = Shown();
    ASSERT_FALSE(shown.isNull());
    const std::optional<QPoint> other = NotBackground(shown, shown.rect());
    EXPECT_FALSE(other.has_value()) << "at " << other->x() << ", " << other->y();
}

// The bitmap keeps the size of the first run; a window grown after it shows background past it.
TEST_F(PlotAreaTest, PastTheBitmapOfAnEarlierRunItIsBackground) {
    Click(MainForm, "RunButton");
    const QSize bitmap = MainForm->Image->Bitmap().size();
    MainForm->resize(MainForm->width() + 100, MainForm->height() + 80);
    ASSERT_TRUE(QTest::qWaitFor([bitmap] {
        return MainForm->Image->width() > bitmap.width() &&
               MainForm->Image->height() > bitmap.height();
    }));
    const QImage shown = Shown();
    const QRect right(bitmap.width(), 0, shown.width() - bitmap.width(), shown.height());
    const QRect below(0, bitmap.height(), shown.width(), shown.height() - bitmap.height());
    for (const QRect& region : {right, below}) {
        const std::optional<QPoint> other = NotBackground(shown, region);
        EXPECT_FALSE(other.has_value()) << "at " << other->x() << ", " << other->y();
    }
}

}  // namespace
}  // namespace ui::test
