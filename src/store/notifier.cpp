/*
 * Tracks which requests and announcements nobody serves. Seams add themselves to one shared list
 * when constructed, while signals are found through the meta-object; unheard() combines both, and
 * the log functions report a single miss.
 */
#include "store/notifier.h"

#include <QList>
#include <QLoggingCategory>

Q_LOGGING_CATEGORY(lcSeam, "corvalen.seam")

namespace
{
// Every seam of the notifier, in the order of its members.
QList<const SeamBase*>& allSeams()
{
    static QList<const SeamBase*> seams;
    return seams;
}
} // namespace

SeamBase::SeamBase(const char* name, bool pending) : m_name(name), m_pending(pending)
{
    // Stores a bare pointer that nothing here removes, so a seam must outlive later unheard()
    // calls.
    allSeams().append(this);
}

void SeamBase::logUnanswered() const
{
    if (m_pending)
        qCInfo(lcSeam, "%s: the area that answers it is not built yet; passed over", m_name);
    else
        qCWarning(lcSeam, "%s: nothing answers this request; passed over", m_name);
}

Notifier::Notifier() = default;

void Notifier::logUnheard(const QMetaMethod& signal) const
{
    qCWarning(lcSeam, "%s: nothing hears this announcement", signal.name().constData());
}

QStringList Notifier::unheard() const
{
    QStringList out;
    const QMetaObject& meta = staticMetaObject;
    // Starting at methodOffset() skips inherited signals, such as QObject's destroyed.
    for (int i = meta.methodOffset(); i < meta.methodCount(); ++i) {
        const QMetaMethod m = meta.method(i);
        if (m.methodType() == QMetaMethod::Signal && !isSignalConnected(m))
            out << QString::fromLatin1(m.name());
    }
    // Pending seams are left out, since having no answer is expected of them.
    for (const SeamBase* s : allSeams())
        if (!s->pending() && !s->answered())
            out << QString::fromLatin1(s->name());
    return out;
}

Notifier& notifier()
{
    static Notifier n;
    return n;
}
