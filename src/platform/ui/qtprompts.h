#pragma once

#include "platform/prompts.h"
#include "platform/ui/modalrunner.h"

#include <memory>

class QMessageBox;
class QAbstractButton;

// The program's prompts: real Qt dialogs. Installed once at start by installQtPrompts().
class QtPrompts final : public Prompts, public ModalRunner
{
public:
    int msgBox(const QString& prompt, int style, const QString& title) override;
    QString inputBox(const QString& prompt, const QString& title, const QString& defaultText) override;
    QString openFileName(const QString& title, const QString& folder, const QString& filter) override;
    QString saveFileName(const QString& title, const QString& folder, const QString& filter) override;
    QString saveFileNameWithSuffix(const QString& title, const QString& folder, const QString& filter,
                                   const QString& defaultSuffix) override;
    QString folderName(const QString& title, const QString& folder) override;
    void setBusy(bool busy) override;
    int runModal(QWidget* w) override;

    // The message box for prompt/style/title, built but not shown (tests read it).
    static std::unique_ptr<QMessageBox> buildMessageBox(const QString& prompt, int style,
                                                        const QString& title);
    // The answer (vb::OK .. vb::No) that clicking `clicked` of a box from buildMessageBox gives.
    static int answerOf(const QMessageBox& box, const QAbstractButton* clicked);

    int busyDepth() const { return m_busyDepth; }

private:
    int m_busyDepth = 0;
};

// A line break of the system's texts: CR LF or a lone CR become LF.
QString promptText(const QString& text);

// The title a prompt shows: the program's name when the title is empty.
QString promptTitle(const QString& title);

// Installs one QtPrompts for the life of the program as both the prompts and the modal runner.
void installQtPrompts();
