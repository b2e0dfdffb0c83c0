// SPDX-FileCopyrightText: 2026 The mahoujin authors
// SPDX-License-Identifier: MIT

// A short spoken message for screen readers, such as what a Create made.
// The window shows nothing of it: it is an empty, zero-sized child that
// never takes the focus. Screen readers see it as a notification, which they
// speak when it appears (Orca also keeps it in its list of notifications).
#pragma once

#include <QWidget>

class Announcer : public QWidget
{
    Q_OBJECT

public:
    explicit Announcer(QWidget *parent = nullptr);

    // Tells screen readers `message` once: the notification appears anew
    // with it as its name.
    void announce(const QString &message);
};
