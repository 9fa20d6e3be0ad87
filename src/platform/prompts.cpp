#include "platform/prompts.h"

#include <QtGlobal>

namespace {

// Answers the default button of each message, so logic run without a window never blocks.
class FallbackPrompts final : public Prompts
{
public:
    int msgBox(const QString& prompt, int style, const QString& title) override
    {
        qWarning("MsgBox without prompts installed: [%s] %s", qPrintable(title), qPrintable(prompt));
        return defaultAnswer(style);
    }
    QString inputBox(const QString&, const QString&, const QString&) override { return QString(); }
    QString openFileName(const QString&, const QString&, const QString&) override { return QString(); }
    QString saveFileName(const QString&, const QString&, const QString&) override { return QString(); }
    QString folderName(const QString&, const QString&) override { return QString(); }
    void setBusy(bool) override {}
};

FallbackPrompts& fallback()
{
    static FallbackPrompts f;
    return f;
}

Prompts* g_installed = nullptr;

} // namespace

int defaultAnswer(int style)
{
    // YesNo + Question + DefaultButton2 is 292: the low three bits give 4, the YesNo row, and 256
    // / 256 gives 1, its second button, No. The icon bits fall outside both masks.
    const int buttons = style & 7;
    const int defaultIndex = (style & 768) / 256;
    // Rows follow the button constants 0 to 5; a row with fewer than three buttons repeats its
    // last one.
    static const int answers[6][3] = {
        {vb::OK, vb::OK, vb::OK},           {vb::OK, vb::Cancel, vb::Cancel},
        {vb::Abort, vb::Retry, vb::Ignore}, {vb::Yes, vb::No, vb::Cancel},
        {vb::Yes, vb::No, vb::No},          {vb::Retry, vb::Cancel, vb::Cancel},
    };
    // Button values 6 and 7 have no row and answer OK.
    return buttons < 6 ? answers[buttons][defaultIndex] : vb::OK;
}

int UnseenPrompts::msgBox(const QString&, int style, const QString&)
{
    m_asked = true;
    return defaultAnswer(style);
}

QString UnseenPrompts::inputBox(const QString&, const QString&, const QString& defaultText)
{
    m_asked = true;
    return defaultText;
}

QString UnseenPrompts::openFileName(const QString&, const QString&, const QString&)
{
    m_asked = true;
    return QString();
}

QString UnseenPrompts::saveFileName(const QString&, const QString&, const QString&)
{
    m_asked = true;
    return QString();
}

QString UnseenPrompts::folderName(const QString&, const QString&)
{
    m_asked = true;
    return QString();
}

QString Prompts::saveFileNameWithSuffix(const QString& title, const QString& folder, const QString& filter,
                                       const QString& defaultSuffix)
{
    return withDefaultSuffix(saveFileName(title, folder, filter), defaultSuffix);
}

qsizetype fileExtensionDot(const QString& path)
{
    // A dot before the last slash belongs to a folder: meet.old/results has no extension.
    const qsizetype slash = path.lastIndexOf(QLatin1Char('/'));
    const qsizetype dot = path.lastIndexOf(QLatin1Char('.'));
    if (dot <= slash || dot + 1 == path.size())
        return -1;
    // "St. Mary's": a period followed by a blank belongs to the name.
    return path.indexOf(QLatin1Char(' '), dot + 1) >= 0 ? -1 : dot;
}

QString withDefaultSuffix(const QString& path, const QString& suffix)
{
    if (path.isEmpty() || suffix.isEmpty() || fileExtensionDot(path) >= 0)
        return path;
    // With the suffix pdf, "St. Mary's" becomes "St. Mary's.pdf", and "results." becomes
    // "results.pdf" without a second dot.
    return path + (path.endsWith(QLatin1Char('.')) ? QString() : QStringLiteral(".")) + suffix;
}

Prompts& prompts()
{
    return g_installed ? *g_installed : fallback();
}

Prompts* installPrompts(Prompts* p)
{
    // Handing back the previous pointer lets replacements nest, provided they are undone in
    // reverse order.
    Prompts* old = g_installed;
    g_installed = p;
    return old;
}

int MsgBox(const QString& prompt, int style, const QString& title)
{
    return prompts().msgBox(prompt, style, title);
}

QString InputBox(const QString& prompt, const QString& title, const QString& defaultText)
{
    return prompts().inputBox(prompt, title, defaultText);
}

QString programTitle()
{
    return QStringLiteral("Corvalen");
}
