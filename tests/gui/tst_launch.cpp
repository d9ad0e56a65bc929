// SPDX-License-Identifier: MIT
// Notepack's command line: documents as the bytes the system gives, help and
// the version answered before anything needs a display, and no option that
// is offered without doing anything.
#include "commandline.h"
#include "guitest.h"

#include "notepackversion.h"

#include <QProcess>
#include <QTemporaryDir>

namespace {

// Result of one run of the program. exitCode stays -1 when the run timed out or crashed, so a test
// expecting 0 or 2 fails in both cases.
struct Answer {
    int exitCode = -1;
    QByteArray output;
    QByteArray errors;
};

// Runs the program with arguments and waits for it to end.
Answer run(const QStringList &arguments, const QProcessEnvironment &environment)
{
    QProcess notepack;
    notepack.setProcessEnvironment(environment);
    notepack.start(QStringLiteral(NOTEPACK_GUI), arguments);
    // Waits up to twenty seconds. On timeout the process is killed and reaped so no child outlives
    // the test, and a default Answer (-1, empty streams) is returned.
    if (!notepack.waitForFinished(20000)) {
        notepack.kill();
        notepack.waitForFinished();
        return {};
    }
    // After an abnormal exit the exit code means nothing, so -1 is reported instead. Both streams
    // are read only after the process has ended, so they hold all it wrote.
    return {notepack.exitStatus() == QProcess::NormalExit ? notepack.exitCode() : -1,
            notepack.readAllStandardOutput(), notepack.readAllStandardError()};
}

} // namespace

// Checks the command line in two ways: by parsing argument bytes with CommandLine in this process,
// and by running the program, where exit code, stdout and stderr are compared exactly.
class TestLaunch : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // In each row, arguments are raw bytes and documents and unknown are the lists expected, in
    // order. The rows show that -h or --help wins over --version in either order, that "-" is a
    // document, and that everything after "--" is a document. A help option after a name keeps the
    // name, and --help-all leaves the request at Documents but is listed as unknown.
    void argumentsAreReadAsBytes_data()
    {
        QTest::addColumn<QList<QByteArray>>("arguments");
        QTest::addColumn<int>("request");
        QTest::addColumn<QList<QByteArray>>("documents");
        QTest::addColumn<QList<QByteArray>>("unknown");
        // The enum is compared as int, so the table column holds plain ints.
        const int documents = int(CommandLine::Request::Documents);
        const int help = int(CommandLine::Request::Help);
        const int version = int(CommandLine::Request::Version);
        // The lone byte 0xE9 is not valid UTF-8, so this row shows that names are kept as bytes
        // and not decoded.
        QTest::newRow("names, one not UTF-8")
            << QList<QByteArray>{"caf\xE9.txt", "notes/ok.txt", "-"} << documents
            << QList<QByteArray>{"caf\xE9.txt", "notes/ok.txt", "-"} << QList<QByteArray>{};
        QTest::newRow("help after a name") << QList<QByteArray>{"a.txt", "--help"} << help
                                           << QList<QByteArray>{"a.txt"} << QList<QByteArray>{};
        QTest::newRow("-h") << QList<QByteArray>{"-h"} << help << QList<QByteArray>{}
                            << QList<QByteArray>{};
        QTest::newRow("help before the version") << QList<QByteArray>{"--version", "-h"} << help
                                                 << QList<QByteArray>{} << QList<QByteArray>{};
        QTest::newRow("-v") << QList<QByteArray>{"-v"} << version << QList<QByteArray>{}
                            << QList<QByteArray>{};
        QTest::newRow("names after --") << QList<QByteArray>{"--", "--help", "-x"} << documents
                                        << QList<QByteArray>{"--help", "-x"} << QList<QByteArray>{};
        QTest::newRow("no --help-all")
            << QList<QByteArray>{"--help-all", "a.txt"} << documents << QList<QByteArray>{"a.txt"}
            << QList<QByteArray>{"--help-all"};
    }

    void argumentsAreReadAsBytes()
    {
        QFETCH(QList<QByteArray>, arguments);
        QFETCH(int, request);
        QFETCH(QList<QByteArray>, documents);
        QFETCH(QList<QByteArray>, unknown);
        std::vector<std::string> given;
        // toStdString copies the QByteArray byte for byte, so the invalid byte reaches CommandLine
        // unchanged.
        for (const QByteArray &argument : arguments)
            given.push_back(argument.toStdString());
        const CommandLine commandLine(given);
        QCOMPARE(int(commandLine.request()), request);
        // Converts back to QByteArray so QCOMPARE checks exact bytes and prints readable lists on
        // a mismatch.
        const auto asList = [](const std::vector<std::string> &strings) {
            QList<QByteArray> list;
            for (const std::string &string : strings)
                list.append(QByteArray::fromStdString(string));
            return list;
        };
        QCOMPARE(asList(commandLine.documents()), documents);
        QCOMPARE(asList(commandLine.unknownOptions()), unknown);
    }

    void helpAndVersionNeedNoDisplay_data()
    {
        QTest::addColumn<QString>("option");
        QTest::addColumn<bool>("help");
        QTest::newRow("--help") << QStringLiteral("--help") << true;
        QTest::newRow("-h") << QStringLiteral("-h") << true;
        QTest::newRow("--version") << QStringLiteral("--version") << false;
        QTest::newRow("-v") << QStringLiteral("-v") << false;
    }

    void helpAndVersionNeedNoDisplay()
    {
        QFETCH(QString, option);
        QFETCH(bool, help);
        // Removes the variables that point Qt and the windowing system at a display. Exit code 0
        // with empty stderr then shows that help and version are answered without one.
        QProcessEnvironment bare = QProcessEnvironment::systemEnvironment();
        for (const char *name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"})
            bare.remove(QLatin1String(name));
        const Answer answer = run({option}, bare);
        QCOMPARE(answer.exitCode, 0);
        QCOMPARE(answer.errors, QByteArray());
        if (!help) {
            // The version is exactly one line on stdout: "notepack ", kText and a newline.
            QCOMPARE(answer.output, QByteArray("notepack ") + notepack::version::kText + "\n");
            return;
        }
        // The output is passed as the failure message, so a wrong help text shows in the log.
        QVERIFY2(answer.output.startsWith("Usage: notepack [options] [PATH...]\n"),
                 answer.output.constData());
        QVERIFY(answer.output.contains("-h, --help"));
        QVERIFY(answer.output.contains("-v, --version"));
        QVERIFY2(!answer.output.contains("help-all"), answer.output.constData());
    }

    // Help and the refusal of an unknown option in the user's language; the
    // help still needs no display.
    void commandLineSpeaksTheUsersLanguage_data()
    {
        QTest::addColumn<QString>("locale");
        QTest::addColumn<QByteArray>("help");
        QTest::addColumn<QByteArray>("refusal");
        QTest::newRow("C")
            << "C.UTF-8" << QByteArray("Usage: notepack [options] [PATH...]\n")
            << QByteArray("notepack: unknown option '-x'; 'notepack --help' lists the options.\n");
        QTest::newRow("German")
            << "de_DE.UTF-8" << QByteArray("Aufruf: notepack [Optionen] [PFAD...]\n")
            << QByteArray("notepack: unbekannte Option '-x'; 'notepack --help' nennt die "
                          "Optionen.\n");
    }

    void commandLineSpeaksTheUsersLanguage()
    {
        QFETCH(QString, locale);
        QFETCH(QByteArray, help);
        QFETCH(QByteArray, refusal);
        // LANGUAGE and LC_MESSAGES are removed so that only LANG and LC_ALL, both set to the row's
        // locale, choose the language. The display variables go too, as help must still work
        // without one.
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        for (const char *name :
             {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM", "LANGUAGE", "LC_MESSAGES"})
            environment.remove(QLatin1String(name));
        for (const char *name : {"LANG", "LC_ALL"})
            environment.insert(QLatin1String(name), locale);
        const Answer helped = run({QStringLiteral("--help")}, environment);
        QCOMPARE(helped.exitCode, 0);
        QCOMPARE(helped.errors, QByteArray());
        QVERIFY2(helped.output.startsWith(help), helped.output.constData());
        // The option names stay untranslated in every language, and two spaces surround them in
        // the table layout.
        QVERIFY(helped.output.contains("  -h, --help  "));

        // The refusal is run on the offscreen platform with a temporary XDG_RUNTIME_DIR. It then
        // works without a display whether or not the program starts its GUI before refusing. The
        // directory is removed at the end of the scope.
        QTemporaryDir runtime;
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime.path());
        const Answer refused = run({QStringLiteral("-x")}, environment);
        // An unknown option exits with 2, and stderr must match the translated line exactly,
        // option quoted.
        QCOMPARE(refused.exitCode, 2);
        QCOMPARE(refused.errors, refusal);
    }

    void unknownOptionsAreRefused_data()
    {
        QTest::addColumn<QString>("option");
        QTest::newRow("--help-all") << QStringLiteral("--help-all");
        QTest::newRow("-x") << QStringLiteral("-x");
    }

    // Only the quoted option is looked for in stderr, so the message wording may follow any locale
    // here. stdout must stay empty, and --help-all is refused like any other unknown option.
    void unknownOptionsAreRefused()
    {
        QFETCH(QString, option);
        QTemporaryDir runtime;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime.path());
        const Answer answer = run({option}, environment);
        QCOMPARE(answer.exitCode, 2);
        QCOMPARE(answer.output, QByteArray());
        // The QString built with the quotes is turned into UTF-8 because errors holds raw bytes.
        QVERIFY2(answer.errors.contains(("'" + option + "'").toUtf8()), answer.errors.constData());
    }
};

NOTEPACK_GUI_TEST_MAIN(TestLaunch)
#include "tst_launch.moc"
