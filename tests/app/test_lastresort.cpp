#include "app/ui/corvalenapplication.h"
#include "platform/db/dberror.h"
#include "platform/savefailure.h"
#include "platform/ui/controls.h"
#include "platform/ui/grid.h"
#include "support/windowtest.h"

#include <QLineEdit>
#include <QVBoxLayout>

#include <sqlite3.h>

#ifdef CORVALEN_SANITIZE
#include <sanitizer/lsan_interface.h>
#endif

#include <functional>
#include <new>

namespace
{
// A window whose OK lets an error through, as a command that forgot to catch it would.
class FrmLeaky : public BaseWindow
{
    Q_OBJECT
public:
    FrmLeaky()
    {
        setObjectName(QStringLiteral("FrmLeaky"));
        auto* l = new QVBoxLayout(this);
        l->addWidget(ctl::textBox(this, QStringLiteral("TxtName")));
        auto* ok = ctl::button(this, QStringLiteral("CmdOK"), QStringLiteral("&OK"));
        l->addWidget(ok);
        connect(ok, &QPushButton::clicked, this, [this] { fault(); });
    }
    std::function<void()> fault;
};

using LastResort = WindowTest;

// An exception that unwinds through Qt's widget code (built without exception support) skips the
// destructors there: a guard the button held on itself is never released, and what it guards is
// lost. That is the price of the last resort, which this test pays on purpose, so the allocations
// made while the window lives are kept out of the leak check.
struct ThrowThroughQtWidgets {
#ifdef CORVALEN_SANITIZE
    __lsan::ScopedDisabler leaksOfQtFrames;
#endif
};
} // namespace

TEST_F(LastResort, AnErrorACommandLetsThroughIsReportedAndTheProgramGoesOn)
{
    struct Case {
        const char* name;
        std::function<void()> fault;
        QString why;
    };
    const Case cases[] = {
        {"database locked",
         [] {
             throw DbError(DbErrc::Engine, QStringLiteral("database is locked"), SQLITE_BUSY, SQLITE_BUSY);
         },
         QString::fromLatin1(LockedReason)},
        {"memory exhausted", [] { throw std::bad_alloc(); }, QString::fromLatin1(OutOfMemoryReason)},
    };
    ASSERT_TRUE(qobject_cast<CorvalenApplication*>(QCoreApplication::instance()));
    [[maybe_unused]] ThrowThroughQtWidgets lost;
    FrmLeaky* w = open<FrmLeaky>();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        w->fault = c.fault;
        type(QStringLiteral("TxtName"), QStringLiteral("Smith"));
        const QString text = QString::fromLatin1(UnexpectedErrorText).arg(c.why);
        expectMsg(QString::fromLatin1(UnexpectedErrorTitle), text, vb::OK);
        click(QStringLiteral("CmdOK"));
        // A queued command (a posted message) fails the same way.
        expectMsg(QString::fromLatin1(UnexpectedErrorTitle), text, vb::OK);
        QMetaObject::invokeMethod(
            w, [w] { w->fault(); }, Qt::QueuedConnection);
        settle();
        verifyPrompts();
        // The window is as the director left it.
        EXPECT_TRUE(w->isVisible());
        EXPECT_EQ(textOf(QStringLiteral("TxtName")), QStringLiteral("Smith"));
    }
}

#include "test_lastresort.moc"
