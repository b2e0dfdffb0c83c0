// SPDX-FileCopyrightText: 2026 The mahoujin authors
// SPDX-License-Identifier: MIT

// The command line as the program reads it, and its answers: Qt's options
// pass with their values, what neither knows is a fault, and an answer that
// cannot be written says so on standard error.
#include "commandline.h"
#include "say.h"

#include <QTest>

#include <csignal>

#include <fcntl.h>
#include <unistd.h>

#include <string>
#include <vector>

using Asked = session::CommandLine::Asked;
Q_DECLARE_METATYPE(Asked)

namespace {

// The caller owns STORAGE and keeps it as long as it uses the result, which may still refer to the
// arguments' bytes.
session::CommandLine read(const QStringList &arguments, std::vector<QByteArray> &storage)
{
    storage = { "mahoujin" };
    for (const QString &argument : arguments)
        storage.push_back(argument.toUtf8());
    // The pointers are taken once storage has stopped growing. No null pointer closes the array,
    // so the reader has to go by the count.
    std::vector<const char *> argv;
    for (const QByteArray &argument : storage)
        argv.push_back(argument.constData());
    return session::readCommandLine(int(argv.size()), argv.data());
}

// The size is passed along because a string_view need not end in a NUL. An empty view gives an
// empty string, which compares equal to a column left at its default.
QString q(std::string_view s)
{
    return QString::fromUtf8(s.data(), qsizetype(s.size()));
}

// Runs F with standard output on OUT and standard error into a pipe; returns
// what reached standard error.
template<typename F>
QByteArray withStandardFiles(int out, F f)
{
    // Nobody reads this pipe while F runs, so what F says has to fit into the pipe's buffer.
    int err[2];
    if (::pipe(err) != 0)
        qFatal("pipe");
    // The copies bring the real files back afterwards. F should only do the call under test:
    // QtTest's own report would land in OUT as well.
    const int savedOut = ::dup(STDOUT_FILENO), savedErr = ::dup(STDERR_FILENO);
    ::dup2(out, STDOUT_FILENO);
    ::dup2(err[1], STDERR_FILENO);
    ::close(err[1]);
    f();
    ::dup2(savedOut, STDOUT_FILENO);
    ::dup2(savedErr, STDERR_FILENO);
    ::close(savedOut);
    ::close(savedErr);
    QByteArray said;
    char buffer[512];
    // Ends at end of file, which comes only because restoring standard error closed the last write
    // end. Reading before that would block for good.
    for (ssize_t n; (n = ::read(err[0], buffer, sizeof buffer)) > 0;)
        said.append(buffer, n);
    ::close(err[0]);
    return said;
}

} // namespace

class TestCommandLine : public QObject
{
    Q_OBJECT

private slots:
    // QtTest runs this ahead of the other tests; the name is the prefix expected in
    // answerThatCannotBeWritten.
    void initTestCase() { session::setProgramName("mahoujin"); }

    void reading_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<Asked>("asked");
        QTest::addColumn<QString>("argument");
        QTest::addColumn<QString>("platform");
        QTest::addColumn<QString>("display");

        // Fills the columns a row leaves out with empty strings, so each row names only what it
        // expects to be set.
        const auto row = [](const char *name, QStringList arguments, Asked asked, QString argument = {},
                             QString platform = {}, QString display = {}) {
            QTest::newRow(name) << arguments << asked << argument << platform << display;
        };
        row("nothing", {}, Asked::Run);
        row("-style fusion", { "-style", "fusion" }, Asked::Run);
        row("-style=fusion", { "-style=fusion" }, Asked::Run);
        row("--style fusion", { "--style", "fusion" }, Asked::Run);
        row("-stylesheet x, -reverse, -qwindowtitle t", { "-stylesheet", "x", "-reverse", "-qwindowtitle", "t" },
            Asked::Run);
        row("X11's -display and -geometry", { "-display", ":1", "-geometry", "100x100" }, Asked::Run, {}, {}, ":1");
        row("-platform names the platform", { "-platform", "xcb" }, Asked::Run, {}, "xcb");
        row("--platform too, the last one counting", { "--platform", "wayland", "-platform", "offscreen:x=1" },
            Asked::Run, {}, "offscreen:x=1");
        row("-qmljsdebugger=port", { "-qmljsdebugger=port:1234" }, Asked::Run);
        // A missing value is not a fault here; the line still runs.
        row("a value option last, with no value", { "-style" }, Asked::Run);
        // An option that takes a value takes the next argument whatever it looks like, so --help
        // here is a style's name and no question.
        row("-style --help names a style", { "-style", "--help" }, Asked::Run);
        row("-platform -v names a platform", { "-platform", "-v" }, Asked::Run, {}, "-v");
        row("--help", { "--help" }, Asked::Help, "--help");
        row("-h after Qt's options", { "-style", "fusion", "-h" }, Asked::Help, "-h");
        row("--version", { "--version" }, Asked::Version, "--version");
        row("-v", { "-v" }, Asked::Version, "-v");
        // The first argument that settles the matter wins: help before a fault is help, and the
        // same two the other way round, below, are a fault.
        row("--help before a fault", { "--help", "--bogus" }, Asked::Help, "--help");
        row("--bogus", { "--bogus" }, Asked::UnknownOption, "--bogus");
        row("--bogus before --help", { "--bogus", "--help" }, Asked::UnknownOption, "--bogus");
        row("-x", { "-x" }, Asked::UnknownOption, "-x");
        row("an = form Qt does not document", { "-platform=xcb" }, Asked::UnknownOption, "-platform=xcb");
        row("a stray word", { "word" }, Asked::StrayArgument, "word");
        row("a stray word after Qt's options", { "-reverse", "-style", "fusion", "7" }, Asked::StrayArgument, "7");
        row("a lone dash", { "-" }, Asked::StrayArgument, "-");
        // The argument reported is empty, as when nothing is wrong, so only the kind of answer
        // tells this row from a plain run.
        row("an empty argument", { "" }, Asked::StrayArgument, "");
        // -reverse is accepted in the rows above; the -- before it is what turns it into a stray
        // word.
        row("after --, an option is a word", { "--", "-reverse" }, Asked::StrayArgument, "-reverse");
        row("-- alone", { "--" }, Asked::Run);
    }
    void reading()
    {
        QFETCH(QStringList, arguments);
        std::vector<QByteArray> storage;
        // Storage is declared before the line and so outlives it, through the last comparison
        // below.
        const session::CommandLine line = read(arguments, storage);
        QTEST(line.asked, "asked");
        QTEST(q(line.argument), "argument");
        QTEST(q(line.platform), "platform");
        QTEST(q(line.display), "display");
    }

    void faultsAreSaidGnuStyle_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QString>("said");
        QTest::newRow("an unknown option")
            << QStringList { "--bogus" } << "unrecognized option '--bogus'; try 'mahoujin --help' for more information";
        QTest::newRow("a stray word") << QStringList { "-reverse", "word" }
                                      << "unexpected argument 'word'; try 'mahoujin --help' for more information";
        // Without a fault the description is empty, which is also how a request for help has to
        // come out.
        QTest::newRow("no fault") << QStringList { "-reverse" } << QString();
        QTest::newRow("help is no fault") << QStringList { "--help" } << QString();
    }
    void faultsAreSaidGnuStyle()
    {
        QFETCH(QStringList, arguments);
        std::vector<QByteArray> storage;
        QTEST(QString::fromStdString(session::describeFault(read(arguments, storage), "mahoujin")), "said");
    }

    // An answer written whole is status 0 and nothing on standard error.
    void answerWritten()
    {
        int out[2];
        QVERIFY(::pipe(out) == 0);
        // Starts at a value that neither outcome gives, so a status never set cannot pass for
        // success.
        int status = -1;
        // The answer is short enough to wait in the pipe, so it can be read after the call. One
        // read is enough for its 13 bytes.
        const QByteArray said = withStandardFiles(out[1], [&] { status = session::answer("mahoujin 1.0\n"); });
        ::close(out[1]);
        char buffer[64] {};
        const ssize_t n = ::read(out[0], buffer, sizeof buffer - 1);
        ::close(out[0]);
        QCOMPARE(status, 0);
        QCOMPARE(QByteArray(buffer, int(n)), QByteArray("mahoujin 1.0\n"));
        QCOMPARE(said, QByteArray());
    }

    void answerThatCannotBeWritten_data()
    {
        QTest::addColumn<QString>("where");
        QTest::addColumn<QByteArray>("reason");
        QTest::newRow("a full disk (/dev/full)") << "full" << QByteArray("No space left on device");
        QTest::newRow("a pipe nobody reads") << "unread" << QByteArray("Broken pipe");
    }
    void answerThatCannotBeWritten()
    {
        QFETCH(QString, where);
        // Writing to a pipe without a reader raises SIGPIPE, which would end the test program;
        // ignored, it lets the write fail with EPIPE instead. The earlier handler is put back
        // after the call.
        const auto previous = std::signal(SIGPIPE, SIG_IGN);
        int out = -1;
        if (where == "full") {
            // This device opens for writing like any other, but each write to it fails with
            // ENOSPC, so the error shows only once the answer is written out.
            out = ::open("/dev/full", O_WRONLY);
        } else {
            int ends[2];
            QVERIFY(::pipe(ends) == 0);
            ::close(ends[0]);
            // The read end is already closed, so a write to this one has nobody to go to.
            out = ends[1];
        }
        QVERIFY(out >= 0);
        int status = -1;
        const QByteArray said = withStandardFiles(out, [&] { status = session::answer("mahoujin 1.0\n"); });
        ::close(out);
        std::signal(SIGPIPE, previous);
        QCOMPARE(status, 1);
        QFETCH(QByteArray, reason);
        // The whole message is compared, with the system's own text for the error, so a second
        // complaint would fail the test as well.
        QCOMPARE(said, "mahoujin: cannot write to standard output: " + reason + '\n');
    }
};

QTEST_APPLESS_MAIN(TestCommandLine)
#include "tst_commandline.moc"
