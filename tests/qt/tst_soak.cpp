// SPDX-FileCopyrightText: 2026 The mahoujin authors
// SPDX-License-Identifier: MIT

// A long run of Creates in a seeded random order of the seven orders and the
// empty selection, driven through the list and the button. After every one
// the window shows exactly the square asked for, and the process does not
// grow. SOAK_CREATES and SOAK_SEED override the length and the sequence.
//
// The run bounds itself: once a third of Qt Test's function watchdog
// (QTEST_FUNCTION_TIMEOUT, which the test's CMake helper derives from CTest's
// timeout) is spent, it stops with a message and passes, provided it has done
// at least kMinimumCreates. On a slow or busy machine it so checks fewer
// Creates rather than being killed.
#include "pelkdriver.h"

#include <QElapsedTimer>
#include <QListWidget>
#include <QRandomGenerator>
#include <QTest>

#include <cstdio>
#include <unistd.h>

// Instrumented builds run a tenth of the length: AddressSanitizer made a
// Create 2.5 to 2.8 times slower. Taken from the compiler, so a build made
// with one's own -fsanitize flags is recognised as well as the preset's.
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
#define SOAK_INSTRUMENTED 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(thread_sanitizer) || __has_feature(memory_sanitizer)
#define SOAK_INSTRUMENTED 1
#endif
#endif

namespace {

#ifdef SOAK_INSTRUMENTED
constexpr int kDefaultCreates = 10000;
constexpr bool kInstrumented = true;
#else
constexpr int kDefaultCreates = 100000;
constexpr bool kInstrumented = false;
#endif

// The time budget never cuts a run shorter than this.
constexpr int kMinimumCreates = 5000;
// Memory is measured from here on, once caches and pools are warm.
constexpr int kWarmUpCreates = 1000;
// Qt Test's own default for QTEST_FUNCTION_TIMEOUT.
constexpr qint64 kQtTestDefaultWatchdogMs = 300000;

long residentKiB()
{
    long pages = 0, resident = 0;
    if (FILE *f = std::fopen("/proc/self/statm", "r")) {
        if (std::fscanf(f, "%ld %ld", &pages, &resident) != 2)
            resident = 0;
        std::fclose(f);
    }
    return resident * (sysconf(_SC_PAGESIZE) / 1024);
}

qint64 budgetMs()
{
    bool ok = false;
    const qint64 watchdog = qEnvironmentVariable("QTEST_FUNCTION_TIMEOUT").toLongLong(&ok);
    return (ok && watchdog > 0 ? watchdog : kQtTestDefaultWatchdogMs) / 3;
}

} // namespace

class TestSoak : public QObject
{
    Q_OBJECT

private slots:
    void manyCreatesInRandomOrder();
};

void TestSoak::manyCreatesInRandomOrder()
{
    const int creates
        = qEnvironmentVariableIsSet("SOAK_CREATES") ? qEnvironmentVariableIntValue("SOAK_CREATES") : kDefaultCreates;
    const quint32 seed = qEnvironmentVariableIsSet("SOAK_SEED") ? quint32(qEnvironmentVariable("SOAK_SEED").toUInt())
                                                                : QRandomGenerator::system()->generate();
    const qint64 budget = budgetMs();
    qInfo("soak: %d Creates%s, SOAK_SEED=%u, time budget %lld s", creates, kInstrumented ? " (instrumented build)" : "",
        seed, budget / 1000);
    QRandomGenerator random(seed);

    pelktest::Fixture f;
    QVERIFY(f.ready());

    const int orders[] = { 3, 5, 7, 9, 11, 13, 15 };
    long residentAfterWarmUp = 0;
    int done = 0;
    QElapsedTimer clock;
    clock.start();
    for (int i = 1; i <= creates; ++i) {
        const int choice = random.bounded(8); // 0..6: an item; 7: nothing selected
        if (choice == 7) {
            if (QListWidgetItem *selected = f.list->currentItem(); selected && selected->isSelected())
                QTest::mouseClick(
                    f.list->viewport(), Qt::LeftButton, Qt::ControlModifier, f.list->visualItemRect(selected).center());
        } else {
            f.chooseRow(choice);
        }
        f.pressCreate();
        QCoreApplication::processEvents(); // the repaint, as the event loop would
        const int n = choice == 7 ? 0 : orders[choice];
        const QString fault = pelktest::squareFault(f.window, n);
        if (!fault.isEmpty())
            QFAIL(qPrintable(QStringLiteral("Create %1: %2; SOAK_SEED=%3").arg(i).arg(fault).arg(seed)));
        done = i;
        if (i == qMin(kWarmUpCreates, creates))
            residentAfterWarmUp = residentKiB();
        if (i >= kMinimumCreates && i < creates && clock.elapsed() > budget) {
            qInfo(
                "soak: the time budget of %lld s is spent; stopping after %d of %d Creates", budget / 1000, i, creates);
            break;
        }
    }
    qInfo("soak: %d Creates checked in %.1f s", done, clock.elapsed() / 1000.0);
    if (kInstrumented)
        return; // the sanitizers' own bookkeeping grows the process
    const long growth = residentKiB() - residentAfterWarmUp;
    qInfo("soak: resident memory grew by %ld KiB after the first %d Creates", growth, kWarmUpCreates);
    QVERIFY2(growth <= 1024, qPrintable(QStringLiteral("grew by %1 KiB; SOAK_SEED=%2").arg(growth).arg(seed)));
}

QTEST_MAIN(TestSoak)
#include "tst_soak.moc"
