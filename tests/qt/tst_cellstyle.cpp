// SPDX-FileCopyrightText: 2026 The mahoujin authors
// SPDX-License-Identifier: MIT

// The cells' look under the styles a desktop may impose: the grid is what
// the style draws for plain labels set up as the designed cell, a style that
// draws no panel frame still gets a line around every cell, and an
// application style sheet leaves the cells' colours alone.
#include "pelkdriver.h"

#include <QApplication>
#include <QLabel>
#include <QPainter>
#include <QProxyStyle>
#include <QStyleFactory>
#include <QTest>

#include <functional>

namespace {

// The designed cell: 12 pt bold (the layer's font), these colours, a plain
// styled panel, the number at the top centre with no indent, the background
// filled.
constexpr QColor kCellBackground(192, 192, 255);
constexpr QColor kCellText(192, 0, 192);

// The 5 × 5 grid, from cell 1 at (64, 56), 33 pixels a cell.
constexpr QRect kGrid(64, 56, 5 * 33, 5 * 33);

// Fusion without any panel frame, as some desktop styles draw a styled panel.
class NoPanelStyle : public QProxyStyle
{
public:
    NoPanelStyle() : QProxyStyle(QStyleFactory::create(QStringLiteral("Fusion"))) { }

    void drawControl(
        ControlElement element, const QStyleOption *option, QPainter *painter, const QWidget *widget) const override
    {
        if (element != CE_ShapedFrame)
            QProxyStyle::drawControl(element, option, painter, widget);
    }
};

// A fresh window showing the 5 × 5 square, and its cell layer.
struct Fixture : pelktest::Fixture
{
    QWidget *layer = nullptr;

    bool createFive()
    {
        layer = window.findChild<QWidget *>(QStringLiteral("cells"));
        if (!layer || !ready())
            return false;
        choose(QStringLiteral(" 5"));
        pressCreate();
        return window.order() == 5;
    }

    QImage grid() { return window.grab(kGrid).toImage(); }

    // The same region with the cells replaced by plain labels set up as the
    // designed cell, each at its cell's place with its caption, drawn by the
    // current style; `adjust` may change one of them as the test changed
    // its cell.
    QImage plainLabels(const std::function<void(int, QLabel *)> &adjust = {})
    {
        QWidget stand(&window);
        stand.setGeometry(layer->geometry());
        QPalette palette = QApplication::palette();
        palette.setColor(QPalette::Window, kCellBackground);
        palette.setColor(QPalette::WindowText, kCellText);
        for (int k = 1; k <= 25; ++k) {
            const QLabel *cell = window.cell(k);
            auto *label = new QLabel(cell->text(), &stand);
            label->setFont(layer->font());
            label->setPalette(palette);
            label->setFrameStyle(QFrame::StyledPanel | QFrame::Plain);
            label->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
            label->setIndent(0);
            label->setAutoFillBackground(true);
            label->setGeometry(cell->geometry());
            if (adjust)
                adjust(k, label);
        }
        stand.show();
        layer->hide();
        const QImage image = window.grab(kGrid).toImage();
        layer->show();
        return image;
    }
};

// Empty when the two agree pixel for pixel; else how many differ and where first.
QString difference(const QImage &actual, const QImage &expected)
{
    if (actual.size() != expected.size())
        return QStringLiteral("sizes differ");
    int count = 0;
    QPoint first;
    for (int y = 0; y < actual.height(); ++y) {
        for (int x = 0; x < actual.width(); ++x) {
            if (actual.pixel(x, y) != expected.pixel(x, y) && count++ == 0)
                first = QPoint(x, y);
        }
    }
    if (count == 0)
        return {};
    return QStringLiteral("%1 pixels differ, the first at (%2, %3): %4 where %5 is expected")
        .arg(count)
        .arg(first.x())
        .arg(first.y())
        .arg(actual.pixelColor(first).name(), expected.pixelColor(first).name());
}

// Sets the application's style by name, or makes it a NoPanelStyle for "".
bool useStyle(const QString &name)
{
    QStyle *style = name.isEmpty() ? new NoPanelStyle : QStyleFactory::create(name);
    if (!style)
        return false;
    QApplication::setStyle(style);
    return true;
}

} // namespace

class TestCellStyle : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanup();
    void gridIsWhatTheStyleDrawsForLabels_data();
    void gridIsWhatTheStyleDrawsForLabels();
    void lineWhereTheStyleDrawsNoPanel_data();
    void lineWhereTheStyleDrawsNoPanel();
    void styleSheetLeavesTheColours_data();
    void styleSheetLeavesTheColours();

private:
    QString defaultStyle_;
};

void TestCellStyle::initTestCase()
{
    defaultStyle_ = QApplication::style()->name();
}

void TestCellStyle::cleanup()
{
    qApp->setStyleSheet(QString());
    useStyle(defaultStyle_);
}

void TestCellStyle::gridIsWhatTheStyleDrawsForLabels_data()
{
    QTest::addColumn<QString>("style");
    QTest::addColumn<bool>("realign");

    QTest::newRow("Fusion, one-colour frame") << QStringLiteral("Fusion") << false;
    QTest::newRow("Windows, frame of four colours") << QStringLiteral("Windows") << false;
    // A picture made for a cell stays that cell's only while the cell is
    // unchanged: a re-aligned cell shows its new alignment.
    QTest::newRow("Fusion, one cell re-aligned once shown") << QStringLiteral("Fusion") << true;
}

void TestCellStyle::gridIsWhatTheStyleDrawsForLabels()
{
    QFETCH(QString, style);
    QFETCH(bool, realign);

    QVERIFY(useStyle(style));
    Fixture f;
    QVERIFY(f.createFive());
    const Qt::Alignment moved = Qt::AlignRight | Qt::AlignBottom;
    if (realign) {
        f.grid(); // every picture made once
        f.window.cell(13)->setAlignment(moved);
    }
    const QImage grid = f.grid();
    const QImage labels = f.plainLabels([&](int k, QLabel *label) {
        if (realign && k == 13)
            label->setAlignment(moved);
    });
    const QString diff = difference(grid, labels);
    QVERIFY2(diff.isEmpty(), qPrintable(diff));
}

void TestCellStyle::lineWhereTheStyleDrawsNoPanel_data()
{
    QTest::addColumn<QString>("style");

    QTest::newRow("Fusion without panel frames") << QString();
    QTest::newRow("Adwaita") << QStringLiteral("Adwaita");
}

// The style draws nothing for a styled panel, so without a line of their own
// the cells' numbers would run together: every cell has a one-pixel line of
// the palette's frame colour around it, and its number just inside.
void TestCellStyle::lineWhereTheStyleDrawsNoPanel()
{
    QFETCH(QString, style);

    if (!useStyle(style))
        QSKIP("this style is not installed (Debian: adwaita-qt6)");
    Fixture f;
    QVERIFY(f.createFive());
    const QImage grid = f.grid();
    const QImage labels = f.plainLabels();
    for (int x = 0; x < labels.width(); ++x)
        QVERIFY2(labels.pixelColor(x, 0) == kCellBackground, "the style draws a frame for a styled panel");
    // The line takes the frame's place and room: labels without a frame,
    // one pixel in from their edges, with the line drawn around them.
    QImage expected = f.plainLabels([](int, QLabel *label) {
        label->setFrameStyle(QFrame::NoFrame);
        label->setContentsMargins(1, 1, 1, 1);
    });
    QPainter painter(&expected);
    painter.setPen(f.layer->palette().color(QPalette::Mid));
    for (int k = 1; k <= 25; ++k)
        painter.drawRect(f.window.cell(k)->geometry().translated(-kGrid.topLeft()).adjusted(0, 0, -1, -1));
    painter.end();
    QVERIFY(f.layer->palette().color(QPalette::Mid) != kCellBackground);
    const QString diff = difference(grid, expected);
    QVERIFY2(diff.isEmpty(), qPrintable(diff));
}

void TestCellStyle::styleSheetLeavesTheColours_data()
{
    QTest::addColumn<QString>("styleSheet");
    QTest::addColumn<bool>("late");

    const QString rule = QStringLiteral("QPushButton { font-style: italic }");
    QTest::newRow("a rule for another widget") << rule << false;
    QTest::newRow("a rule, set while the square shows") << rule << true;
    // Qt warns that the file cannot be read, and still wraps the style.
    QTest::newRow("a missing file") << QStringLiteral("file:///nonexistent/mahoujin.qss") << false;
}

// A style sheet wraps the style in one that stops palettes and fonts passing
// from a widget to its children: the cells still show the layer's colours.
void TestCellStyle::styleSheetLeavesTheColours()
{
    QFETCH(QString, styleSheet);
    QFETCH(bool, late);

    QImage plain;
    {
        Fixture f;
        QVERIFY(f.createFive());
        plain = f.grid();
    }
    if (!late)
        qApp->setStyleSheet(styleSheet);
    Fixture f;
    QVERIFY(f.createFive());
    if (late)
        qApp->setStyleSheet(styleSheet);
    QCOMPARE(f.window.style()->metaObject()->className(), "QStyleSheetStyle");
    const QString diff = difference(f.grid(), plain);
    QVERIFY2(diff.isEmpty(), qPrintable(diff));
}

QTEST_MAIN(TestCellStyle)
#include "tst_cellstyle.moc"
