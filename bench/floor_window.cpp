// SPDX-FileCopyrightText: 2026 The mahoujin authors
// SPDX-License-Identifier: MIT

// The floor for start-up and memory: the program's start-up texts in the same
// fonts and sizes, on the same kinds of widgets, at the same places and in the
// same colours, made from Qt alone. What this window costs over the bare one
// is the toolkit's price of Japanese text, which any such window pays; what
// the program costs over this one is its own.
//
// Built as floor_pool_window (FLOOR_WITH_POOL), it also makes the pool the
// design requires before the first show: the grid's 225 cells, cell 1 shown
// and 224 hidden copies, on one widget that carries their font and colours
// (Qt passes both on to its children). That is the floor of the goals.
//
// The family is the one the program resolves on a Debian system with its
// run-time packages; pass another as the first argument.
#include <QApplication>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QWidget>

namespace {

// The same request as the program's: the family, no shaping, the size and weight.
QFont font(const QString &family, qreal points, bool bold)
{
    QFont f(family);
    f.setStyleHint(QFont::SansSerif, QFont::PreferNoShaping);
    f.setPointSizeF(points);
    f.setBold(bold);
    return f;
}

void setColor(QWidget *widget, QPalette::ColorRole role, QColor color)
{
    QPalette palette = widget->palette();
    palette.setColor(role, color);
    widget->setPalette(palette);
}

QLabel *label(QWidget *parent, const QString &text, QRect geometry, const QFont &font, QColor color)
{
    auto *l = new QLabel(text, parent);
    l->setFont(font);
    setColor(l, QPalette::WindowText, color);
    l->setGeometry(geometry);
    return l;
}

} // namespace

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    const QString family = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral("IPAPGothic");

    QWidget window;
    window.setWindowTitle(QStringLiteral("Form1"));
    setColor(&window, QPalette::Window, QColor(192, 255, 255));
    window.resize(312, 213);

    auto *button = new QPushButton(QStringLiteral(u"作\u3000成"), &window);
    button->setFont(font(family, 18, true));
    button->setGeometry(624, 48, 97, 41);

    auto *list = new QListWidget(&window);
    list->setFont(font(family, 24, true));
    setColor(list, QPalette::Text, QColor(255, 0, 255));
    list->addItems({ QStringLiteral(" 3"), QStringLiteral(" 5"), QStringLiteral(" 7"), QStringLiteral(" 9"),
        QStringLiteral("11"), QStringLiteral("13"), QStringLiteral("15") });
    list->setGeometry(632, 128, 41, 235);

#ifdef FLOOR_WITH_POOL
    constexpr int cells = 225;
#else
    constexpr int cells = 1;
#endif
    auto *grid = new QWidget(&window);
    grid->setGeometry(64, 56, 33 * 15, 33 * 15);
    grid->setFont(font(family, 12, true));
    setColor(grid, QPalette::WindowText, QColor(192, 0, 192));
    setColor(grid, QPalette::Window, QColor(192, 192, 255));
    for (int k = 1; k <= cells; ++k) {
        auto *cell = new QLabel(grid);
        cell->setFrameStyle(QFrame::StyledPanel | QFrame::Plain);
        cell->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
        cell->setAutoFillBackground(true);
        cell->setGeometry(0, 0, 33, 33);
        cell->setVisible(k == 1);
    }

    label(&window, QStringLiteral(u"魔\u3000方\u3000陣"), QRect(112, 0, 217, 41), font(family, 27.75, true),
        QColor(192, 0, 192));
    label(&window, QStringLiteral(u"マス"), QRect(672, 128, 65, 33), font(family, 21.75, true), QColor(0, 0, 255));
    label(
        &window, QStringLiteral("by Quenlar"), QRect(632, 480, 105, 33), font(family, 18, false), QColor(0, 128, 128));

    button->setFocus();
    window.showMaximized();
    return app.exec();
}
