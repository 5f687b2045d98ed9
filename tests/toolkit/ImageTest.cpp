/*
 * Checks how an Image's bitmap relates to the size of the control, and when drawing on its Canvas
 * reaches the screen. The fixture shows a form holding a panel and the image inside it, so layout
 * has given the image a size before a test asks for the Canvas. That first request makes the
 * bitmap; later resizing changes the control but not the bitmap. Repaints wait for the event loop,
 * so events have to be processed before a test can see them.
 */
#include "toolkit/Image.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QPaintEvent>

#include "support/QtPrinters.h"
#include "toolkit/Canvas.h"
#include "toolkit/Form.h"
#include "toolkit/Panel.h"

namespace tk {
namespace {

using namespace Qt::StringLiterals;

// The main window's client area: a white panel filled by the image.
class TkImage : public ::testing::Test {
protected:
    TkImage()
        : form(u"TestForm"_s, u"Test"_s, QRect(0, 0, 200, 150)),
          panel(new Panel(&form, u"ClientPanel"_s, Dock::Client())),
          image(new Image(panel, u"Image"_s, Dock::Client())) {
        panel->SetColor(Qt::white);
        form.Show();
        QCoreApplication::processEvents();
    }

    void ResizeForm(int width, int height) {
        form.resize(width, height);
        QCoreApplication::processEvents();
    }

    // Members are initialised in this order, and each is passed as the parent of the next.
    Form form;
    Panel* panel;
    Image* image;
};

TEST_F(TkImage, BitmapIsMadeOnFirstUseAtTheControlsSizeAndKeepsIt) {
    EXPECT_TRUE(image->Bitmap().isNull());
    // Resizing before the first Canvas call tells a bitmap sized on first use, here 298 by 198,
    // from one sized at construction.
    ResizeForm(300, 200);
    const QSize first(image->Width(), image->Height());
    ASSERT_EQ(first, panel->size() - QSize(2, 2));  // Inside the panel's bevel.

    Canvas& canvas = image->Canvas();
    EXPECT_EQ(image->Bitmap().size(), first);
    EXPECT_EQ(QSize(canvas.Width(), canvas.Height()), first);

    ResizeForm(500, 400);
    EXPECT_EQ(image->Width(), 500 - 2);
    EXPECT_EQ(image->Height(), 400 - 2);
    EXPECT_EQ(&image->Canvas(), &canvas);
    EXPECT_EQ(image->Bitmap().size(), first);
}

// Where the bitmap ends, the white panel behind the image shows; the bitmap itself is drawn at
// the image's top-left corner, unscaled.
TEST_F(TkImage, ShowsTheBitmapUnscaledWithTheParentAroundIt) {
    Canvas& canvas = image->Canvas();
    const int width = canvas.Width();
    const int height = canvas.Height();
    canvas.SetPenColor(Qt::black);
    canvas.SetBrushColor(Qt::blue);
    canvas.Rectangle(0, 0, width, height);
    ResizeForm(400, 300);

    const QImage shot = panel->grab().toImage();
    const QPoint origin = image->pos();
    // The outline is black and the fill blue, so black at the far corner (width - 1, height - 1)
    // shows that the bitmap is neither stretched nor cut short.
    EXPECT_EQ(shot.pixelColor(origin), QColor(Qt::black));
    EXPECT_EQ(shot.pixelColor(origin + QPoint(width / 2, height / 2)), QColor(Qt::blue));
    EXPECT_EQ(shot.pixelColor(origin + QPoint(width - 1, height - 1)), QColor(Qt::black));
    EXPECT_EQ(shot.pixelColor(origin + QPoint(width + 5, height / 2)), QColor(Qt::white));
    EXPECT_EQ(shot.pixelColor(origin + QPoint(width / 2, height + 5)), QColor(Qt::white));
}

// Records the areas the image is asked to repaint.
class PaintRecorder : public QObject {
public:
    bool eventFilter(QObject* /*watched*/, QEvent* event) override {
        if (event->type() == QEvent::Paint) {
            painted = painted.united(static_cast<QPaintEvent*>(event)->region());
        }
        // Returning false lets the event go on to the image, which still paints itself.
        return false;
    }

    QRegion painted;
};

TEST_F(TkImage, DrawingRepaintsOnlyTheChangedAreaOnceTheLoopRuns) {
    Canvas& canvas = image->Canvas();
    PaintRecorder recorder;
    image->installEventFilter(&recorder);
    canvas.MoveTo(10, 10);
    for (int i = 0; i < 1000; ++i) {
        // x alternates between 10 and 30 while y runs from 10 to 39 and starts again, so the
        // strokes span 21 by 30 pixels.
        canvas.LineTo(10 + (i % 2) * 20, 10 + (i / 2) % 30);
    }
    EXPECT_TRUE(recorder.painted.isEmpty());

    // One pass delivers the deferred update, the next the platform's repaint request.
    QCoreApplication::processEvents();
    QCoreApplication::processEvents();
    EXPECT_FALSE(recorder.painted.isEmpty());
    EXPECT_TRUE(QRegion(10, 10, 21, 30).contains(recorder.painted.boundingRect()))
        << "painted " << recorder.painted.boundingRect().x() << ", "
        << recorder.painted.boundingRect().y() << ", " << recorder.painted.boundingRect().width()
        << " x " << recorder.painted.boundingRect().height();
}

}  // namespace
}  // namespace tk
