// SPDX-FileCopyrightText: 2026 The mahoujin authors
// SPDX-License-Identifier: MIT

// With no Japanese font installed (run with tests/fixtures/no-japanese-fonts.conf as
// FONTCONFIG_FILE) the window still builds and works, in the font it has.
#include "fonts.h"
#include "pelkdriver.h"
#include "uifont.h"

#include <QFontInfo>
#include <QLabel>
#include <QTest>

class TestNoFont : public QObject
{
    Q_OBJECT

private slots:
    void worksWithoutAJapaneseFont();
};

void TestNoFont::worksWithoutAJapaneseFont()
{
    QVERIFY2(!uifont::hasJapaneseFamily(), "run with FONTCONFIG_FILE=tests/fixtures/no-japanese-fonts.conf");
    QVERIFY(!uifont::resolvedFamily().isEmpty());
    qInfo("drawing with %s", qPrintable(uifont::resolvedFamily()));
    // The face named is the face drawn, and one that writes text.
    QVERIFY(!form::isSymbolFace(uifont::resolvedFamily().toStdU16String()));
    QCOMPARE(QFontInfo(uifont::font(12, QFont::Bold)).family(), uifont::resolvedFamily());

    pelktest::Fixture f;
    QVERIFY(f.ready());
    f.choose(QStringLiteral(" 3"));
    f.pressCreate();
    VERIFY_SQUARE_SHOWN(f.window, 3);
    QStringList shown;
    for (int k = 1; k <= 9; ++k)
        shown.append(f.window.cell(k)->text());
    QCOMPARE(shown.join(u' '), QStringLiteral("8 1 6 3 5 7 4 9 2"));
    QVERIFY(!f.window.grab().isNull());
}

QTEST_MAIN(TestNoFont)
#include "tst_nofont.moc"
