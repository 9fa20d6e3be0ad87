#pragma once

#include "platform/prompts.h"
#include "platform/ui/modalrunner.h"

#include <QString>

// For tests that only open and measure windows: every message takes its safest answer (the last
// button: No, Cancel or OK), every chooser is cancelled and no window is run modally.
class SafestAnswers final : public Prompts, public ModalRunner
{
public:
    int msgBox(const QString&, int style, const QString&) override
    {
        switch (style & 0xF) {
        case vb::OKCancel:
        case vb::YesNoCancel:
        case vb::RetryCancel:
            return vb::Cancel;
        case vb::YesNo:
            return vb::No;
        case vb::AbortRetryIgnore:
            return vb::Ignore;
        default:
            return vb::OK;
        }
    }
    QString inputBox(const QString&, const QString&, const QString&) override { return QString(); }
    QString openFileName(const QString&, const QString&, const QString&) override { return QString(); }
    QString saveFileName(const QString&, const QString&, const QString&) override { return QString(); }
    QString folderName(const QString&, const QString&) override { return QString(); }
    void setBusy(bool) override {}
    int runModal(QWidget*) override { return 0; }
};
