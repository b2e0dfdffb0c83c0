// SPDX-FileCopyrightText: 2026 The mahoujin authors
// SPDX-License-Identifier: MIT

// Which reason the guard gives, from plain values: the session named, the
// plugins there, what a probe said and the limits on the process.
#include "reasons.h"

#include <QTest>

#include <climits>

using session::Limits;
using session::PlatformPlugin;
using session::Probe;
using session::Session;
// Table-driven checks of the functions that turn a session, its plugins, a probe's result and the
// process limits into a sentence for the user. Each test slot has a partner ending in _data that
// fills a table; Qt Test runs the slot once per row, fetches the inputs by column name and
// compares the result with the expected column. The inputs are built by hand, so no row depends on
// the real environment or on a display. An empty expected reason means there is nothing to report.
// The declarations here let these types travel through the table's columns, so they must stand
// before the first use.
Q_DECLARE_METATYPE(Session)
Q_DECLARE_METATYPE(session::Environment)
Q_DECLARE_METATYPE(Probe)
Q_DECLARE_METATYPE(Limits)
Q_DECLARE_METATYPE(std::vector<PlatformPlugin>)

namespace {

// Each entry pairs a plugin's file name with the platform names it lists. Wayland is split over
// two files here, and neither lists "wayland-brcm", which a row of failures_data relies on.
const std::vector<PlatformPlugin> kDebian { { "libqxcb.so", { "xcb" } }, { "libqwayland-generic.so", { "wayland" } },
    { "libqwayland-egl.so", { "wayland-egl" } }, { "libqoffscreen.so", { "offscreen" } } };
// The same set without both Wayland files, so a Wayland name finds no plugin of its family.
const std::vector<PlatformPlugin> kNoWayland { { "libqxcb.so", { "xcb" } }, { "libqoffscreen.so", { "offscreen" } } };

// The runtime directory is filled in so that a missing one cannot be the cause a row reports.
Session x11(const char *display)
{
    Session s;
    s.xDisplay = display;
    s.runtimeDir = "/run/user/1000";
    return s;
}

// Rows about a missing runtime directory clear it on the returned copy. `platforms` stays empty
// unless the row has the user ask for a platform by name.
Session wayland(const char *display, QByteArrayList platforms = {})
{
    Session s;
    s.wayland = display;
    s.runtimeDir = "/run/user/1000";
    s.platforms = platforms;
    return s;
}

} // namespace

// Values streamed into a row must match the columns in number, order and type. The expected texts
// are wrapped in QByteArray because Qt Test stores a bare string literal as a QString, which a
// QByteArray column rejects.
class TestReasons : public QObject
{
    Q_OBJECT

private slots:
    void readingTheSession_data()
    {
        // As the rows use it, an Environment holds QT_QPA_PLATFORM first, DISPLAY second,
        // WAYLAND_DISPLAY third and WAYLAND_SOCKET last.
        QTest::addColumn<session::Environment>("environment");
        QTest::addColumn<QByteArray>("platformOption");
        QTest::addColumn<QByteArray>("displayOption");
        QTest::addColumn<QByteArrayList>("named");
        QTest::addColumn<QByteArray>("xDisplay");
        QTest::addColumn<int>("handedOver");

        // A `handedOver` of -1 stands for no connection passed in.
        QTest::newRow("nothing") << session::Environment {} << QByteArray() << QByteArray() << QByteArrayList {}
                                 << QByteArray() << -1;
        QTest::newRow("DISPLAY") << session::Environment { {}, ":0", {}, {}, {} } << QByteArray() << QByteArray()
                                 << QByteArrayList { "xcb" } << QByteArray(":0") << -1;
        QTest::newRow("both displays, Wayland first")
            << session::Environment { {}, ":0", "wayland-0", {}, {} } << QByteArray() << QByteArray()
            << QByteArrayList { "wayland", "xcb" } << QByteArray(":0") << -1;
        QTest::newRow("-display wins over DISPLAY")
            << session::Environment { {}, ":0", {}, {}, {} } << QByteArray() << QByteArray(":5")
            << QByteArrayList { "xcb" } << QByteArray(":5") << -1;
        // The list is split at the semicolon, the options after the colon are dropped and the
        // blank before "xcb" is trimmed. DISPLAY is still read beside it.
        QTest::newRow("QT_QPA_PLATFORM's list, names only")
            << session::Environment { "wayland:foo=1; xcb", ":0", {}, {}, {} } << QByteArray() << QByteArray()
            << QByteArrayList { "wayland", "xcb" } << QByteArray(":0") << -1;
        QTest::newRow("-platform wins over QT_QPA_PLATFORM")
            << session::Environment { "xcb", {}, {}, {}, {} } << QByteArray("offscreen") << QByteArray()
            << QByteArrayList { "offscreen" } << QByteArray() << -1;
        QTest::newRow("WAYLAND_SOCKET") << session::Environment { {}, {}, {}, {}, "5" } << QByteArray() << QByteArray()
                                        << QByteArrayList { "wayland" } << QByteArray() << 5;
        // A value that cannot be read as a number still counts as a connection passed in: it names
        // wayland and gives INT_MAX, which keeps it apart from the -1 of an unset variable.
        QTest::newRow("WAYLAND_SOCKET that is no number")
            << session::Environment { {}, {}, {}, {}, "x" } << QByteArray() << QByteArray()
            << QByteArrayList { "wayland" } << QByteArray() << INT_MAX;
    }
    void readingTheSession()
    {
        QFETCH(session::Environment, environment);
        QFETCH(QByteArray, platformOption);
        QFETCH(QByteArray, displayOption);
        const Session s = session::readSession(environment, platformOption, displayOption);
        QTEST(session::namedPlatforms(s), "named");
        QTEST(s.xDisplay, "xDisplay");
        QTEST(s.handedOver, "handedOver");
    }

    void beforeStart_data()
    {
        QTest::addColumn<Session>("session");
        QTest::addColumn<QByteArray>("reason");
        // Base for the rows below: `absolute` and `both` are copied from it after the directory is
        // cleared, so each changes just one more thing.
        Session named = wayland("wayland-1");
        named.runtimeDir.clear();
        QTest::newRow("a Wayland display, no XDG_RUNTIME_DIR")
            << named << QByteArray("XDG_RUNTIME_DIR is not set, so the Wayland display \"wayland-1\" cannot be found");
        // With no display to quote, the sentence names the platform instead.
        Session asked = wayland("", { "wayland" });
        asked.runtimeDir.clear();
        QTest::newRow("wayland asked, no display, no XDG_RUNTIME_DIR")
            << asked
            << QByteArray("XDG_RUNTIME_DIR is not set, so the Qt platform \"wayland\" cannot find a Wayland display");
        // An absolute path is not looked up under the runtime directory, so its absence does no
        // harm.
        Session absolute = named;
        absolute.wayland = "/tmp/wayland-1";
        QTest::newRow("an absolute Wayland display needs none") << absolute << QByteArray();
        // The X display leaves another way to start, so no reason is given beforehand.
        Session both = named;
        both.xDisplay = ":0";
        QTest::newRow("an X display too: Qt decides") << both << QByteArray();
        QTest::newRow("XDG_RUNTIME_DIR set") << wayland("wayland-1") << QByteArray();
    }
    void beforeStart()
    {
        QFETCH(Session, session);
        QTEST(session::reasonBeforeStart(session), "reason");
    }

    void failures_data()
    {
        QTest::addColumn<Session>("session");
        QTest::addColumn<QByteArray>("platform");
        QTest::addColumn<std::vector<PlatformPlugin>>("plugins");
        QTest::addColumn<Probe>("probe");
        QTest::addColumn<Limits>("limits");
        QTest::addColumn<QByteArray>("reason");

        // The first field holds the error from loading the plugin, if there was one; the second
        // tells whether the display answered.
        const Probe answers { std::nullopt, true };
        const Probe silent { std::nullopt, false };
        QTest::newRow("a name no plugin lists") << x11(":0") << QByteArray("xc") << kDebian << silent << Limits {}
                                                << QByteArray("the Qt platform plugin \"xc\" is not installed");
        // "XCB" passes the check for an installed plugin, yet gets the general sentence: no
        // display is quoted, although the probe was silent.
        QTest::newRow("names match without regard to case")
            << x11(":0") << QByteArray("XCB") << kDebian << silent << Limits {}
            << QByteArray("the Qt platform \"XCB\" could not be started");
        // The probe answered, and the missing plugin is still what gets reported.
        QTest::newRow("a Wayland display, no Wayland plugin")
            << wayland("wayland-0") << QByteArray("wayland") << kNoWayland << answers << Limits {}
            << QByteArray("the Wayland display \"wayland-0\" needs Qt's Wayland platform plugin (install the package "
                          "qt6-wayland)");
        QTest::newRow("Wayland asked, no display, no plugin")
            << x11(":0") << QByteArray("wayland-egl") << kNoWayland << silent << Limits {}
            << QByteArray("the Qt platform \"wayland-egl\" needs Qt's Wayland platform plugin (install the package "
                          "qt6-wayland)");
        // Other Wayland plugins are present, so the advice to install the package gives way to the
        // plain sentence about the one name.
        QTest::newRow("one Wayland plugin missing beside others")
            << wayland("wayland-0") << QByteArray("wayland-brcm") << kDebian << silent << Limits {}
            << QByteArray("the Qt platform plugin \"wayland-brcm\" is not installed");
        // The limit is held in bytes and printed in KiB: 80000 * 1024 = 81920000 bytes reads as
        // 80000 KiB.
        QTest::newRow("a plugin that will not load, the address space limited")
            << x11(":0") << QByteArray("xcb") << kDebian
            << Probe { QByteArray("libQt6XcbQpa.so.6: failed to map"), false }
            << Limits { quint64(80000) * 1024, std::nullopt, 0 }
            << QByteArray("the Qt platform plugin \"xcb\" cannot be loaded: libQt6XcbQpa.so.6: failed to map (the "
                          "address space is limited to 80000 KiB, ulimit -v)");
        // The platform being tried decides which display matters; the Wayland display in the
        // session does not help xcb.
        QTest::newRow("xcb, no DISPLAY") << wayland("wayland-0") << QByteArray("xcb") << kDebian << silent << Limits {}
                                         << QByteArray("DISPLAY is not set");
        QTest::newRow("an unreachable X display") << x11(":97") << QByteArray("xcb") << kDebian << silent << Limits {}
                                                  << QByteArray("cannot connect to the X display \":97\"");
        QTest::newRow("an X display that answers")
            << x11(":0") << QByteArray("xcb") << kDebian << answers << Limits {}
            << QByteArray("the Qt platform \"xcb\" could not be started on the X display \":0\"");
        // Ten files are open and the window needs 16 more, 26 in all, which is over 20, so the
        // limit is added to the reason.
        QTest::newRow("near the limit on open files")
            << x11(":0") << QByteArray("xcb") << kDebian << answers << Limits { std::nullopt, 20, 10 }
            << QByteArray("the Qt platform \"xcb\" could not be started on the X display \":0\" (only 20 files may be "
                          "open at once, ulimit -n)");
        // The same ten open files under a limit of 1024 leave ample room, so the limit goes
        // unmentioned.
        QTest::newRow("far from it") << x11(":0") << QByteArray("xcb") << kDebian << silent
                                     << Limits { std::nullopt, 1024, 10 }
                                     << QByteArray("cannot connect to the X display \":0\"");
        QTest::newRow("an unreachable Wayland display")
            << wayland("gone-0") << QByteArray("wayland") << kDebian << silent << Limits {}
            << QByteArray("cannot connect to the Wayland display \"gone-0\"");
        QTest::newRow("a Wayland display that answers")
            << wayland("wayland-0") << QByteArray("wayland-egl") << kDebian << answers << Limits {}
            << QByteArray("the Qt platform \"wayland-egl\" could not be started on the Wayland display \"wayland-0\"");
        // No display is named here, only a descriptor number. The silent probe therefore does not
        // lead to "cannot connect".
        Session handed;
        handed.handedOver = 7;
        QTest::newRow("a Wayland connection passed in")
            << handed << QByteArray("wayland") << kDebian << silent << Limits {}
            << QByteArray("the Qt platform \"wayland\" could not be started on the Wayland display passed in "
                          "WAYLAND_SOCKET");
        QTest::newRow("wayland, no WAYLAND_DISPLAY") << x11(":0") << QByteArray("wayland") << kDebian << silent
                                                     << Limits {} << QByteArray("WAYLAND_DISPLAY is not set");
        QTest::newRow("another platform") << x11(":0") << QByteArray("offscreen") << kDebian << answers << Limits {}
                                          << QByteArray("the Qt platform \"offscreen\" could not be started");
    }
    void failures()
    {
        QFETCH(Session, session);
        QFETCH(QByteArray, platform);
        QFETCH(std::vector<PlatformPlugin>, plugins);
        QFETCH(Probe, probe);
        QFETCH(Limits, limits);
        QTEST(session::failure(session, platform, plugins, probe, limits), "reason");
    }

    void openFiles_data()
    {
        QTest::addColumn<Limits>("limits");
        QTest::addColumn<QByteArray>("reason");
        // The need is the files already open plus 16: 3 + 16 = 19.
        QTest::newRow("ulimit -n 8") << Limits { std::nullopt, 8,
            3 } << QByteArray("only 8 files may be open at once (ulimit -n), and its window needs 19");
        QTest::newRow("one short of what it needs")
            << Limits { std::nullopt, 18, 3 }
            << QByteArray("only 18 files may be open at once (ulimit -n), and its "
                          "window needs 19");
        // The bound is inclusive: a limit equal to the need gives no reason, while 18 in the row
        // above does.
        QTest::newRow("what it needs") << Limits { std::nullopt, 19, 3 } << QByteArray();
        QTest::newRow("ulimit -n 256") << Limits { std::nullopt, 256, 3 } << QByteArray();
        // A generous limit can still be too small once most of it is used: 250 + 16 = 266 is over
        // 256.
        QTest::newRow("files held open count") << Limits { std::nullopt, 256,
            250 } << QByteArray("only 256 files may be open at once (ulimit -n), and its window needs 266");
        QTest::newRow("no limit") << Limits {} << QByteArray();
    }
    void openFiles()
    {
        QFETCH(Limits, limits);
        QTEST(session::tooFewFiles(limits), "reason");
    }

    void noAnswer_data()
    {
        QTest::addColumn<Session>("session");
        QTest::addColumn<int>("ms");
        QTest::addColumn<QByteArray>("reason");
        // Whole seconds are printed as seconds, with the singular for 1000 ms; the 250 ms of the
        // last row stay in milliseconds.
        QTest::newRow("an X display, the real bound")
            << x11(":3") << 30000 << QByteArray("the X display \":3\" did not answer within 30 seconds");
        QTest::newRow("a Wayland display, one second")
            << wayland("w-1") << 1000 << QByteArray("the Wayland display \"w-1\" did not answer within 1 second");
        // With two displays in the session the sentence blames neither by name.
        Session both = wayland("w-1");
        both.xDisplay = ":3";
        QTest::newRow("both: the window system")
            << both << 250 << QByteArray("the window system did not answer within 250 ms");
    }
    void noAnswer()
    {
        QFETCH(Session, session);
        QFETCH(int, ms);
        QTEST(session::noAnswer(session, std::chrono::milliseconds(ms)), "reason");
    }
};

// Runs the slots without creating an application object, so the test needs no platform plugin
// itself. The class is declared in a .cpp file, so the moc output has to be included after it.
QTEST_APPLESS_MAIN(TestReasons)
#include "tst_reasons.moc"
