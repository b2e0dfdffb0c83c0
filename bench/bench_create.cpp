// SPDX-FileCopyrightText: 2026 The mahoujin authors
// SPDX-License-Identifier: MIT

// Create latency on a real X server, with the pointer inside the window as
// after a real click: from the click's handling to the repainted frame
// having reached the server. Run under harness/with_x11.sh (openbox
// maximizes), with -tickcounter -median N for times (Qt Test's wall clock
// counts whole milliseconds) or -callgrind for instructions.
//
// Each row brings the window to its starting square, chooses the target
// order and waits for the server to have drawn it, untimed; then times one click on the Create button delivered
// through the window-system path, the event loop's repaint and flush, and a
// one-pixel read back from the server that proves the new frame is there.
// The baseline row repaints the whole window with nothing changed, timed the
// same way; the clock row is 5 ms of the wall clock, to turn ticks into time.
#include "pelk.h"

#include <QApplication>
#include <QCursor>
#include <QElapsedTimer>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QScreen>
#include <QTest>

class BenchCreate : public QObject
{
    Q_OBJECT

    Pelk window_;
    QListWidget *list_ = nullptr;
    QPushButton *create_ = nullptr;
    QPoint spot_;
    QColor cell_, background_;

    void click(QWidget *target, QPoint at)
    {
        QTest::mouseClick(window_.windowHandle(), Qt::LeftButton, {}, target->mapTo(&window_, at));
    }

    void choose(const QString &text)
    {
        list_->clearSelection();
        if (!text.isEmpty())
            click(list_->viewport(), list_->visualItemRect(list_->findItems(text, Qt::MatchExactly).first()).center());
    }

    QColor serverPixel()
    {
        const QPoint global = window_.mapToGlobal(spot_);
        return window_.screen()->grabWindow(0, global.x(), global.y(), 1, 1).toImage().pixelColor(0, 0);
    }

    // A square of the given order ("" for none), on the screen.
    void make(const QString &order)
    {
        choose(order);
        click(create_, create_->rect().center());
        QCoreApplication::processEvents();
    }

private slots:
    void initTestCase();
    void create_data();
    void create();
};

void BenchCreate::initTestCase()
{
    list_ = window_.findChild<QListWidget *>(QStringLiteral("List1"));
    create_ = window_.findChild<QPushButton *>(QStringLiteral("Command1"));
    QVERIFY(list_ && create_);
    window_.showMaximized();
    QVERIFY(QTest::qWaitForWindowExposed(&window_));
    QVERIFY2(QTest::qWaitFor([&] { return window_.width() > 800; }), "the window did not open maximized");
    // The real pointer rests over the grid, as it would after a click there.
    QCursor::setPos(window_.mapToGlobal(QPoint(300, 300)));

    // The spot to read back: inside the last cell of a 15 × 15 square, near
    // its lower left corner, below its text; on background when the square
    // is smaller. Its two colours are read off the screen.
    make(QStringLiteral("15"));
    const QLabel *last = window_.cell(15 * 15);
    spot_ = last->parentWidget()->mapTo(&window_, last->geometry().bottomLeft() + QPoint(4, -3));
    QTest::qWait(20);
    cell_ = serverPixel();
    make(QStringLiteral(" 3"));
    QTest::qWait(20);
    background_ = serverPixel();
    QVERIFY2(cell_ != background_, "a 15 × 15 square and a 3 × 3 one look alike at the spot read back");
}

void BenchCreate::create_data()
{
    QTest::addColumn<QString>("from");
    QTest::addColumn<QString>("to"); // null: a repaint, no Create
    QTest::addColumn<bool>("squareOf15");

    QTest::newRow("clock, 5 ms") << QString() << QString() << false;
    QTest::newRow("repaint, nothing changed") << QStringLiteral("15") << QString() << true;
    QTest::newRow("none -> 15") << QStringLiteral("") << QStringLiteral("15") << true;
    QTest::newRow("15 -> 3") << QStringLiteral("15") << QStringLiteral(" 3") << false;
    QTest::newRow("3 -> 15") << QStringLiteral(" 3") << QStringLiteral("15") << true;
    QTest::newRow("15 -> 15") << QStringLiteral("15") << QStringLiteral("15") << true;
}

void BenchCreate::create()
{
    QFETCH(QString, from);
    QFETCH(QString, to);
    QFETCH(bool, squareOf15);

    if (from.isNull()) {
        QBENCHMARK_ONCE
        {
            QElapsedTimer clock;
            clock.start();
            while (clock.nsecsElapsed() < 5000000) { }
        }
        return;
    }
    make(from);
    if (!to.isNull())
        choose(to);
    QCoreApplication::processEvents();
    serverPixel(); // the server has drawn all of that before the timing starts
    QColor seen;
    QBENCHMARK_ONCE
    {
        if (to.isNull())
            window_.update();
        else
            click(create_, create_->rect().center());
        QCoreApplication::processEvents(); // the posted repaint: paint and flush
        seen = serverPixel();
    }
    QVERIFY2(seen == (squareOf15 ? cell_ : background_), "the frame on the server is not the square asked for");
}

QTEST_MAIN(BenchCreate)
#include "bench_create.moc"
