// SPDX-License-Identifier: MIT
#include "answeringdialogs.h"

AnsweringDialogs::AnsweringDialogs(QString answer)
    : m_answer(std::move(answer))
{
    // Takes over the dialogs while it lives. The destructor installs nullptr, not whatever was
    // installed before.
    Dialogs::install(this);
}

AnsweringDialogs::~AnsweringDialogs()
{
    Dialogs::install(nullptr);
}

std::optional<QString> AnsweringDialogs::chooseFile(QWidget *parent,
                                                    const FileDialogRequest &request)
{
    (void)parent;
    if (request.mode == FileDialogRequest::Mode::Save) {
        // Every save request gets the same path, and each one is counted.
        ++m_saveRequests;
        return m_answer;
    }
    // Only Convert's save dialog is expected; anything else is cancelled.
    ++m_otherRequests;
    return std::nullopt;
}

void AnsweringDialogs::showMessage(QWidget *parent, const QString &text)
{
    (void)parent;
    // Messages are kept for the caller to check, not shown.
    m_messages.append(text);
}
