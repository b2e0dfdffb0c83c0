// SPDX-FileCopyrightText: 2026 The mahoujin authors
// SPDX-License-Identifier: MIT

// With no Japanese font installed (run with tests/no-japanese-fonts.conf as
// FONTCONFIG_FILE) the window still builds and works, in the font it has.
#include "pelk.h"
#include "uifont.h"

#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTest>

class TestNoFont : public QObject
{
    Q_OBJECT

private slots:
    void worksWithoutAJapaneseFont();
};

void TestNoFont::worksWithoutAJapaneseFont()
{
    QVERIFY2(!uifont::hasJapaneseFamily(), "run with FONTCONFIG_FILE=tests/no-japanese-fonts.conf");
    QVERIFY(!uifont::resolvedFamily().isEmpty());
    qInfo("drawing with %s", qPrintable(uifont::resolvedFamily()));

    Pelk window;
    window.showMaximized();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    auto *list = window.findChild<QListWidget *>(QStringLiteral("List1"));
    auto *create = window.findChild<QPushButton *>(QStringLiteral("Command1"));
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->item(0)).center());
    QTest::mouseClick(create, Qt::LeftButton);
    QStringList shown;
    for (int k = 1; k <= 9; ++k)
        shown.append(window.cell(k)->text());
    QCOMPARE(shown.join(u' '), QStringLiteral("8 1 6 3 5 7 4 9 2"));
    QVERIFY(!window.cell(10)->isVisible());
    QVERIFY(!window.grab().isNull());
}

QTEST_MAIN(TestNoFont)
#include "tst_nofont.moc"
