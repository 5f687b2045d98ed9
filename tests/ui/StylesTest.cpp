#include <string>

#include <QAbstractButton>
#include <QApplication>
#include <QHeaderView>
#include <QImage>
#include <QLabel>
#include <QPalette>
#include <QStyle>
#include <QStyleFactory>
#include <QStyleOptionFrame>

#include "ProgramFixture.h"
#include "toolkit/Panel.h"
#include "toolkit/StringGrid.h"
#include "toolkit/UpDown.h"
#include "toolkit/WholeNumberText.h"

namespace ui::test {
namespace {

// A style the windows are shown under, and the Debian package that brings it where Qt does not.
struct StyleCase {
    const char* name;
    const char* package;
};

void PrintTo(const StyleCase& c, std::ostream* out) {
    *out << c.name;
}

// Both windows under one application style, made before the windows and given back after them.
// A style that is not installed skips its cases and says which package brings it; the test
// machines install those packages (scripts/common.sh), so there the cases run.
class StyledProgramTest : public ProgramTest, public ::testing::WithParamInterface<StyleCase> {
protected:
    void SetUp() override {
        const QString name = QString::fromLatin1(GetParam().name);
        if (!QStyleFactory::keys().contains(name, Qt::CaseInsensitive)) {
            GTEST_SKIP() << "the Qt style " << GetParam().name
                         << " is not installed (Debian: " << GetParam().package << ")";
        }
        saved_ = QApplication::style()->name();
        QApplication::setStyle(name);
        ProgramTest::SetUp();
        ConfigForm->Show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(ConfigForm));
    }

    void TearDown() override {
        if (saved_.isEmpty()) {
            return;
        }
        ProgramTest::TearDown();
        QApplication::setStyle(saved_);
    }

private:
    QString saved_;
};

// Whether the box shows all of its text, as painted: Qt scrolls a text wider than the box to
// keep the cursor in view, so with the cursor at the end the start of a text that does not fit
// is scrolled away. The cursor's place at the start is compared with where it is when the
// start is surely in view; between the paint and the reading nothing paints, so the reading
// sees the scroll that the paint with the cursor at the end left.
QRect CursorRect(const QLineEdit* box) {
    return box->inputMethodQuery(Qt::ImCursorRectangle).toRect();
}

::testing::AssertionResult ShowsItsWholeText(QLineEdit* box) {
    box->setCursorPosition(0);
    box->grab();
    const QRect startInView = CursorRect(box);
    box->setCursorPosition(static_cast<int>(box->text().size()));
    box->grab();
    box->setCursorPosition(0);
    if (CursorRect(box) != startInView) {
        return ::testing::AssertionFailure()
               << qPrintable(box->objectName()) << " shows \"" << qPrintable(box->text())
               << "\" scrolled by " << startInView.x() - CursorRect(box).x() << " pixels";
    }
    QStyleOptionFrame frame;
    frame.initFrom(box);
    frame.rect = box->rect();
    const QRect contents = box->style()->subElementRect(QStyle::SE_LineEditContents, &frame, box);
    if (contents.height() < box->fontMetrics().height()) {
        return ::testing::AssertionFailure()
               << qPrintable(box->objectName()) << " is " << contents.height()
               << " pixels high inside, for a text " << box->fontMetrics().height() << " high";
    }
    return ::testing::AssertionSuccess();
}

TEST_P(StyledProgramTest, EveryBoxShowsItsWholeNumberAtEitherEndOfItsRange) {
    int checked = 0;
    for (tk::Edit* box : ConfigForm->findChildren<tk::Edit*>()) {
        tk::UpDown* spinner = box->Spinner();
        if (spinner == nullptr) {
            continue;
        }
        ++checked;
        const int position = spinner->Position();
        EXPECT_TRUE(ShowsItsWholeText(box));
        for (const int end : {int{spinner->Min()}, int{spinner->Max()}}) {
            spinner->SetPosition(end);
            ASSERT_EQ(box->text(), tk::WholeNumberText::Grouped(end));
            EXPECT_TRUE(ShowsItsWholeText(box));
        }
        spinner->SetPosition(position);
    }
    EXPECT_GT(checked, 0);
}

TEST_P(StyledProgramTest, TheTotalShowsTheLargestNumberOfPoints) {
    Find<tk::UpDown>(ConfigForm, "BaseStepsUpDown")->SetPosition(10000);
    Find<tk::UpDown>(ConfigForm, "NFactorUpDown")->SetPosition(10000);
    ConfigForm->UpdateTotalSteps();
    auto* total = Find<tk::Edit>(ConfigForm, "NStepsEdit");
    ASSERT_EQ(total->text(), QStringLiteral("100000000"));
    EXPECT_TRUE(ShowsItsWholeText(total));
}

// The choices are drawn as the style draws them, each in a twin wide enough for any caption:
// the caption's last ink must lie within the width the dialog gives the choice.
TEST_P(StyledProgramTest, EveryChoiceShowsItsWholeCaption) {
    const auto choices = ConfigForm->findChildren<QAbstractButton*>();
    int checked = 0;
    for (QAbstractButton* choice : choices) {
        if (!choice->inherits("QRadioButton") && !choice->inherits("QCheckBox")) {
            continue;
        }
        ++checked;
        const QRect designed = choice->geometry();
        choice->resize(designed.width() + 200, designed.height());
        const QImage drawn = choice->grab().toImage();
        choice->setGeometry(designed);
        const QRgb background = drawn.pixel(drawn.width() - 1, drawn.height() / 2);
        int lastInk = -1;
        for (int x = 0; x < drawn.width(); ++x) {
            for (int y = 0; y < drawn.height(); ++y) {
                if (drawn.pixel(x, y) != background) {
                    lastInk = x;
                }
            }
        }
        EXPECT_GE(lastInk, 0) << qPrintable(choice->objectName()) << " drew nothing";
        EXPECT_LT(lastInk, designed.width())
            << qPrintable(choice->objectName()) << " \"" << qPrintable(choice->text())
            << "\" ends at " << lastInk << " in its " << designed.width() << " pixels";
    }
    EXPECT_GT(checked, 0);
}

TEST_P(StyledProgramTest, EveryLabelShowsItsWholeCaption) {
    for (QWidget* form : {static_cast<QWidget*>(MainForm), static_cast<QWidget*>(ConfigForm)}) {
        for (const QLabel* label : form->findChildren<QLabel*>()) {
            EXPECT_GE(label->contentsRect().width(),
                      label->fontMetrics().horizontalAdvance(label->text()))
                << qPrintable(label->objectName());
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Styles, StyledProgramTest,
                         ::testing::Values(StyleCase{"Fusion", "libqt6widgets6"},
                                           StyleCase{"Adwaita", "adwaita-qt6"},
                                           StyleCase{"Adwaita-Dark", "adwaita-qt6"}),
                         [](const auto& test) {
                             std::string name = test.param.name;
                             std::erase(name, '-');
                             return name;
                         });

// A palette as Qt's gtk3 platform theme gives it under a dark GTK theme (Adwaita:dark).
QPalette DarkPalette() {
    QPalette dark = QApplication::palette();
    dark.setColor(QPalette::Window, QColor(0x32, 0x32, 0x32));
    dark.setColor(QPalette::Button, QColor(0x32, 0x32, 0x32));
    dark.setColor(QPalette::Base, QColor(0x24, 0x24, 0x24));
    dark.setColor(QPalette::WindowText, QColor(0xf0, 0xf0, 0xf0));
    dark.setColor(QPalette::ButtonText, QColor(0xf0, 0xf0, 0xf0));
    dark.setColor(QPalette::Text, QColor(0xf0, 0xf0, 0xf0));
    return dark;
}

struct PaletteCase {
    const char* name;
    bool dark;
};

void PrintTo(const PaletteCase& c, std::ostream* out) {
    *out << c.name;
}

class TitleRowTest : public ProgramTest, public ::testing::WithParamInterface<PaletteCase> {};

// The table sits on the white client panel, and its title row is shorter than the table is
// wide: past the last column the row is still the header's, in the header's colour.
TEST_P(TitleRowTest, PastTheLastColumnTheTitleRowIsInTheHeadersColour) {
    if (GetParam().dark) {
        MainForm->setPalette(DarkPalette());
    }
    auto* grid = Find<tk::StringGrid>(MainForm, "SG");
    const QColor panel =
        Find<tk::Panel>(MainForm, "ClientPanel")->palette().color(QPalette::Window);
    QHeaderView* titles = grid->horizontalHeader();
    ASSERT_LT(titles->length(), titles->width()) << "the titles fill the row";
    const QImage drawn = titles->viewport()->grab().toImage();
    const QColor expected = titles->palette().color(QPalette::Button);
    ASSERT_NE(expected, panel);
    for (const int x :
         {titles->length(), (titles->length() + titles->width()) / 2, titles->width() - 1}) {
        for (const int y : {0, titles->height() / 2, titles->height() - 1}) {
            EXPECT_EQ(drawn.pixelColor(x, y), expected) << "at " << x << ", " << y;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Palettes, TitleRowTest,
                         ::testing::Values(PaletteCase{"TheStylesOwn", false},
                                           PaletteCase{"Dark", true}),
                         [](const auto& test) { return std::string(test.param.name); });

}  // namespace
}  // namespace ui::test
