// SPDX-FileCopyrightText: 2026 The mahoujin authors
// SPDX-License-Identifier: MIT

// The one family every control asks for: named, asked for alone, and the face
// really drawn with. Run once with the system's fonts (UIFONT_EXPECT=japanese)
// and once with tests/fixtures/no-fonts.conf hiding every font (UIFONT_EXPECT=none).
#include "uifont.h"

#include <QFontInfo>
#include <QGuiApplication>
#include <QTest>

class TestUiFont : public QObject
{
    Q_OBJECT

private slots:
    void resolvedFamilyIsNamed();
    void asksForTheResolvedFamilyAlone_data();
    void asksForTheResolvedFamilyAlone();

private:
    static bool expectNoFonts() { return qgetenv("UIFONT_EXPECT") == "none"; }
};

void TestUiFont::resolvedFamilyIsNamed()
{
    const QByteArray expect = qgetenv("UIFONT_EXPECT");
    QVERIFY2(expect == "none" || expect == "japanese", "set UIFONT_EXPECT to none or japanese");
    const bool noFaces = QFontInfo(QFont()).family().isEmpty();
    QCOMPARE(noFaces, expectNoFonts());
    QCOMPARE(uifont::hasJapaneseFamily(), !expectNoFonts());
    QVERIFY(!uifont::resolvedFamily().isEmpty());
    qInfo("resolved family: %s", qPrintable(uifont::resolvedFamily()));
    if (noFaces) // what the toolkit asks the system for, as there is no face to name
        QCOMPARE(uifont::resolvedFamily(), QGuiApplication::font().family());
}

void TestUiFont::asksForTheResolvedFamilyAlone_data()
{
    QTest::addColumn<qreal>("points");
    QTest::addColumn<int>("weight");
    QTest::newRow("button, 18 pt bold") << 18.0 << int(QFont::Bold);
    QTest::newRow("order list, 24 pt bold") << 24.0 << int(QFont::Bold);
    QTest::newRow("cells, 12 pt bold") << 12.0 << int(QFont::Bold);
    QTest::newRow("title, 27.75 pt bold") << 27.75 << int(QFont::Bold);
    QTest::newRow("credit, 18 pt normal") << 18.0 << int(QFont::Normal);
}

void TestUiFont::asksForTheResolvedFamilyAlone()
{
    QFETCH(qreal, points);
    QFETCH(int, weight);
    const QFont font = uifont::font(points, QFont::Weight(weight));
    QCOMPARE(font.families(), QStringList { uifont::resolvedFamily() });
    QCOMPARE(font.pointSizeF(), points);
    QCOMPARE(font.weight(), QFont::Weight(weight));
    const QFontInfo info(font);
    if (!expectNoFonts()) {
        QCOMPARE(info.family(), uifont::resolvedFamily());
        QCOMPARE(info.bold(), weight == QFont::Bold);
    }
}

QTEST_MAIN(TestUiFont)
#include "tst_uifont.moc"
