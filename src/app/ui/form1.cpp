#include "app/ui/form1.h"

#include "store/storestartup.h"

namespace {
const char* const kInitialCaption = "Corvalen  MEET MANAGER";
}

Form1::Form1(QWidget* parent) : QMainWindow(parent)
{
    setObjectName(QStringLiteral("form1"));
    setWindowTitle(QString::fromLatin1(kInitialCaption));
    resize(800, 560);
}

void Form1::Form_Load()
{
    startupStore();
}
