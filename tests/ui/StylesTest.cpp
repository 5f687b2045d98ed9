#include <algorithm>
#include <cstddef>
#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QHeaderView>
#include <QImage>
#include <QLabel>
#include <QPalette>
#include <QPoint>
#include <QRadioButton>
#include <QRect>
#include <QRgb>
#include <QSize>
#include <QStyle>
#include <QStyleFactory>
#include <QStyleOption>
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

// The dialog's choices: its check boxes and radio buttons, each with whether it is a radio
// button.
std::vector<std::pair<QAbstractButton*, bool>> DialogChoices() {
    std::vector<std::pair<QAbstractButton*, bool>> choices;
    for (QAbstractButton* choice : ConfigForm->findChildren<QAbstractButton*>()) {
        const bool radio = choice->inherits("QRadioButton");
        if (radio || choice->inherits("QCheckBox")) {
            choices.emplace_back(choice, radio);
        }
    }
    return choices;
}

// The choices are drawn as the style draws them, each in a twin wide enough for any caption:
// the caption's last ink must lie within the width the dialog gives the choice.
TEST_P(StyledProgramTest, EveryChoiceShowsItsWholeCaption) {
    const auto choices = DialogChoices();
    ASSERT_FALSE(choices.empty());
    for (const auto& [choice, radio] : choices) {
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
}

// How far two drawings of a control differ, pixel by pixel: the bounds of the pixels that do.
QRect Changed(const QImage& before, const QImage& after) {
    QRect changed;
    for (int y = 0; y < before.height(); ++y) {
        for (int x = 0; x < before.width(); ++x) {
            if (before.pixel(x, y) != after.pixel(x, y)) {
                changed |= QRect(x, y, 1, 1);
            }
        }
    }
    return changed;
}

QStyleOptionButton OptionOf(const QAbstractButton& choice) {
    QStyleOptionButton option;
    option.initFrom(&choice);
    option.rect = choice.rect();
    option.text = choice.text();
    option.state |= QStyle::State_HasFocus;
    return option;
}

// The focus frame goes round the caption where it is drawn, as near it as a caption's frame goes,
// clear of the indicator and within the control: what the control asks of the style, and what
// the style draws. The caption as drawn is what the drawing loses without it; the frame drawn is
// what changes when the control takes the focus from the keyboard, beside the indicator (which
// some styles also colour).
TEST_P(StyledProgramTest, TheFocusFrameGoesRoundTheCaptionAsDrawn) {
    constexpr int kFrameMargin = 5;
    const auto choices = DialogChoices();
    ASSERT_FALSE(choices.empty());
    for (const auto& [choice, radio] : choices) {
        SCOPED_TRACE(choice->objectName().toStdString());
        const QString caption = choice->text();
        const QImage drawn = choice->grab().toImage();
        choice->setText(QString());
        const QImage uncaptioned = choice->grab().toImage();
        choice->setText(caption);
        const QRect captionDrawn = Changed(uncaptioned, drawn);
        ASSERT_FALSE(captionDrawn.isEmpty()) << "no caption drawn";

        // Given the focus as Tab gives it: Tab skips a group's unchecked choices, which the
        // arrow keys still reach, with the frame.
        choice->setFocusPolicy(Qt::StrongFocus);
        choice->setFocus(Qt::TabFocusReason);
        ConfigForm->setAttribute(Qt::WA_KeyboardFocusChange);
        ASSERT_TRUE(choice->hasFocus());
        const QImage focused = choice->grab().toImage();

        const QStyleOptionButton option = OptionOf(*choice);
        const QStyle* style = choice->style();
        const QRect indicator = style->subElementRect(
            radio ? QStyle::SE_RadioButtonIndicator : QStyle::SE_CheckBoxIndicator, &option,
            choice);
        const QRect frame = style->subElementRect(
            radio ? QStyle::SE_RadioButtonFocusRect : QStyle::SE_CheckBoxFocusRect, &option,
            choice);
        EXPECT_TRUE(frame.contains(captionDrawn))
            << "the frame " << ::testing::PrintToString(frame) << ", the caption "
            << ::testing::PrintToString(captionDrawn);
        EXPECT_TRUE(choice->rect().contains(frame)) << ::testing::PrintToString(frame);
        EXPECT_GT(frame.left(), indicator.right()) << ::testing::PrintToString(frame);
        EXPECT_LE(captionDrawn.left() - frame.left(), kFrameMargin);
        EXPECT_LE(frame.right() - captionDrawn.right(), kFrameMargin);
        EXPECT_LE(captionDrawn.top() - frame.top(), kFrameMargin);
        EXPECT_LE(frame.bottom() - captionDrawn.bottom(), kFrameMargin);

        QImage beside = drawn;
        QImage focusedBeside = focused;
        for (QImage* image : {&beside, &focusedBeside}) {
            for (int y = 0; y < image->height(); ++y) {
                for (int x = 0; x <= indicator.right() && x < image->width(); ++x) {
                    image->setPixel(x, y, 0);
                }
            }
        }
        const QRect frameDrawn = Changed(beside, focusedBeside);
        EXPECT_FALSE(frameDrawn.isEmpty()) << "no focus frame drawn";
        EXPECT_TRUE(frame.contains(frameDrawn))
            << "drawn at " << ::testing::PrintToString(frameDrawn) << ", asked for "
            << ::testing::PrintToString(frame);
        EXPECT_TRUE(frameDrawn.contains(captionDrawn))
            << "drawn at " << ::testing::PrintToString(frameDrawn) << ", the caption "
            << ::testing::PrintToString(captionDrawn);
        choice->clearFocus();
    }
}

// An indicator as drawn beside its caption: the box round its ink, and how much of that box it
// fills. A square fills all of it, a circle about π/4 of it, and a square with rounded corners
// between the two, nearer the square. What the ink encloses counts as filled.
struct DrawnIndicator {
    QRect box;
    double filled = 0;
};

DrawnIndicator IndicatorOf(QAbstractButton& choice, bool radio) {
    QStyleOptionButton option;
    option.initFrom(&choice);
    option.rect = choice.rect();
    option.text = choice.text();
    const QRect caption = choice.style()->subElementRect(
        radio ? QStyle::SE_RadioButtonContents : QStyle::SE_CheckBoxContents, &option, &choice);
    const QImage drawn = choice.grab().toImage().convertToFormat(QImage::Format_RGB32);
    const QRgb background = drawn.pixel(drawn.width() - 1, 0);
    const auto distance = [background](QRgb pixel) {
        return std::abs(qRed(pixel) - qRed(background)) +
               std::abs(qGreen(pixel) - qGreen(background)) +
               std::abs(qBlue(pixel) - qBlue(background));
    };
    const QRect before(0, 0, caption.left(), drawn.height());
    int strongest = 0;
    for (int y = before.top(); y <= before.bottom(); ++y) {
        for (int x = before.left(); x <= before.right(); ++x) {
            strongest = std::max(strongest, distance(drawn.pixel(x, y)));
        }
    }
    // Ink is at least a fifth as far from the background as the strongest: the smoothed edges of
    // a small circle are much lighter than its outline, and would round off any shape.
    const auto ink = [&](QPoint at) { return distance(drawn.pixel(at)) * 5 > strongest; };
    QRect box;
    for (int y = before.top(); y <= before.bottom(); ++y) {
        for (int x = before.left(); x <= before.right(); ++x) {
            if (ink({x, y})) {
                box |= QRect(x, y, 1, 1);
            }
        }
    }
    if (box.isEmpty()) {
        return {};
    }
    // The part of the box reached from its edges without crossing ink is outside the indicator.
    std::vector<bool> outside(static_cast<std::size_t>(box.width() * box.height()), false);
    const auto at = [&](QPoint p) {
        return outside[static_cast<std::size_t>((p.y() - box.top()) * box.width() + p.x() -
                                                box.left())];
    };
    std::vector<QPoint> next;
    for (int x = box.left(); x <= box.right(); ++x) {
        next.insert(next.end(), {QPoint(x, box.top()), QPoint(x, box.bottom())});
    }
    for (int y = box.top(); y <= box.bottom(); ++y) {
        next.insert(next.end(), {QPoint(box.left(), y), QPoint(box.right(), y)});
    }
    int outsidePixels = 0;
    while (!next.empty()) {
        const QPoint p = next.back();
        next.pop_back();
        if (!box.contains(p) || at(p) || ink(p)) {
            continue;
        }
        at(p) = true;
        ++outsidePixels;
        next.insert(next.end(),
                    {p + QPoint(1, 0), p - QPoint(1, 0), p + QPoint(0, 1), p - QPoint(0, 1)});
    }
    return {box, 1.0 - double(outsidePixels) / (box.width() * box.height())};
}

// Every check box and radio button of the dialog shows its indicator at the designed size: in
// the 13-pixel square against the leading edge, in the middle of the control's height, a check
// box filling it and a radio button's circle, whose smoothed edge is lighter, nearly so.
TEST_P(StyledProgramTest, EveryIndicatorIsDrawnAtTheDesignedSize) {
    const auto choices = DialogChoices();
    ASSERT_FALSE(choices.empty());
    for (const auto& [choice, radio] : choices) {
        const QRect designed(0, (choice->height() - 13) / 2, 13, 13);
        const QRect box = IndicatorOf(*choice, radio).box;
        if (radio) {
            EXPECT_TRUE(designed.contains(box) && box.width() >= 11 && box.height() >= 11)
                << qPrintable(choice->objectName()) << " " << ::testing::PrintToString(box);
        } else {
            EXPECT_EQ(box, designed) << qPrintable(choice->objectName());
        }
    }
}

// "Random" is a check box and looks like one under every style: its indicator is the shape a
// plain check box has under the same style, not the round one of a radio button.
TEST_P(StyledProgramTest, TheCheckBoxLooksLikeACheckBoxNotARadioButton) {
    auto* random = Find<QCheckBox>(ConfigForm, "CheckBox1");
    ASSERT_NE(random, nullptr);
    // A plain check box and radio button of the same style and caption, at their own size with
    // room to spare, so that their indicators are whole.
    QCheckBox plainCheckBox(random->text());
    QRadioButton plainRadioButton(random->text());
    for (QAbstractButton* plain : {static_cast<QAbstractButton*>(&plainCheckBox),
                                   static_cast<QAbstractButton*>(&plainRadioButton)}) {
        plain->setFont(random->font());
        plain->setPalette(random->palette());
        plain->resize(plain->sizeHint() + QSize(20, 0));
    }
    // Unchecked, as the dialog opens: a style may animate a change of state, and a drawing in
    // the middle of it would show neither state.
    ASSERT_FALSE(random->isChecked());
    const double drawn = IndicatorOf(*random, false).filled;
    const double checkBox = IndicatorOf(plainCheckBox, false).filled;
    const double radioButton = IndicatorOf(plainRadioButton, true).filled;
    ASSERT_GT(checkBox, radioButton) << "the style draws check boxes and radio buttons alike";
    EXPECT_LT(std::abs(drawn - checkBox), std::abs(drawn - radioButton))
        << "\"Random\" fills " << drawn << " of its indicator's box, a check box " << checkBox
        << ", a radio button " << radioButton;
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
