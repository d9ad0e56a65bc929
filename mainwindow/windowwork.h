// SPDX-License-Identifier: MIT
#pragma once

#include <QObject>
#include <QPointer>
#include <QString>

#include <memory>
#include <optional>
#include <stop_token>

class FileList;
class FileListFiller;
class QWidget;

// The main window's work: adding files to the list (drops, Add File,
// documents) and converting the list into an archive, one at a time. The
// archive holds exactly the rows that the list holds when the run starts,
// and no run starts while rows are still being added: a conversion asked for
// then is held until the last row is in. The window shows the work through
// the signals; it never runs any of it itself.
class WindowWork : public QObject {
    Q_OBJECT
public:
    enum class State { Idle, Adding, Converting };
    enum class Stop {
        Cancel,  // the user pressed Cancel: the conversion, held or running
        Error,   // an error no handler caught: the conversion, held or running
        Closing, // the window closes: everything, for good
    };
    enum class Ending {
        Written,
        NotAsked,  // the save dialog was cancelled
        Cancelled, // stopped by Cancel or by closing the window
        Failed,    // the core could not write it; the message says why
        Broken,    // an error that no handler caught
    };

    WindowWork(FileList *list, QWidget *window);
    ~WindowWork() override;

    State state() const { return m_state; }

    // Appends the rows for a file, or for every file in a folder. An item
    // that comes while rows are being added is walked after them. During a
    // run it is walked at once: the run's rows were taken when it started.
    void add(const QString &path);
    // The Convert command, once the window shows that it is under way.
    void convert();
    void stop(Stop what);

Q_SIGNALS:
    // The rows to convert are counted; the save dialog comes next.
    void rowsCounted(int count);
    void memoConverted(int memoNumber, const QString &currentFileName);
    void conversionEnded(WindowWork::Ending ending, const QString &message);

private:
    void startHeldConversion();
    void startHeldConversionLater();
    Ending runConversion(QString &message);
    std::optional<QString> askForDestination();
    void endConversion(int conversion, Ending ending, const QString &message);

    QPointer<FileList> m_list;
    QWidget *m_window;
    std::unique_ptr<FileListFiller> m_filler;
    State m_state = State::Idle;
    int m_conversion = 0;          // the number of the conversion asked for last
    bool m_conversionOpen = false; // it has not ended yet
    bool m_conversionHeld = false; // it waits for the work going on
    bool m_closing = false;
    std::stop_source m_stopRun;
    Stop m_runStoppedBy = Stop::Cancel;

    // The run's properties.
    int NoOfFiles = 0;
    std::optional<QString> destination;
    QString CurrentFileName;
    QString category;
};
