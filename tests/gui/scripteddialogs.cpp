// SPDX-License-Identifier: MIT
#include "scripteddialogs.h"

ScriptedDialogs::ScriptedDialogs()
{
    Dialogs::install(this);
}

ScriptedDialogs::~ScriptedDialogs()
{
    Dialogs::install(nullptr);
}

void ScriptedDialogs::answerNextFileDialog(std::optional<QString> path)
{
    // Answers queue in order, and each chooseFile takes the oldest. std::nullopt stands for a
    // cancelled dialog.
    m_answers.push_back(std::move(path));
}

void ScriptedDialogs::whileNextFileDialogIsUp(std::function<void()> action)
{
    // Only one action is kept: a second call replaces the first before it has run.
    m_whileUp = std::move(action);
}

std::optional<QString> ScriptedDialogs::chooseFile(QWidget *parent,
                                                   const FileDialogRequest &request)
{
    (void)parent;
    fileRequests.append(request);
    // std::exchange empties m_whileUp before the action runs. So the action belongs to this one
    // dialog, even if it opens another.
    if (auto action = std::exchange(m_whileUp, {}))
        action();
    // With no answer queued, the dialog counts as cancelled, but its request is still recorded
    // above.
    if (m_answers.empty())
        return std::nullopt;
    std::optional<QString> answer = m_answers.front();
    m_answers.pop_front();
    return answer;
}

void ScriptedDialogs::showMessage(QWidget *parent, const QString &text)
{
    (void)parent;
    messages.append(text);
}
