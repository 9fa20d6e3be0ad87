#include "app/ui/corvalenapplication.h"
#include "platform/db/dberror.h"
#include "platform/savefailure.h"
#include "platform/ui/controls.h"
#include "platform/ui/grid.h"
#include "support/windowtest.h"

#include <QLineEdit>
#include <QVBoxLayout>

#include <sqlite3.h>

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
    FrmLeaky* w = open<FrmLeaky>();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        w->fault = c.fault;
        type(QStringLiteral("TxtName"), QStringLiteral("Smith"));
        expectMsg(QString::fromLatin1(UnexpectedErrorTitle),
                  QString::fromLatin1(UnexpectedErrorText).arg(c.why), vb::OK);
        click(QStringLiteral("CmdOK"));
        verifyPrompts();
        // The window is as the director left it.
        EXPECT_TRUE(w->isVisible());
        EXPECT_EQ(textOf(QStringLiteral("TxtName")), QStringLiteral("Smith"));
    }
}

#include "test_lastresort.moc"
