#include "timing/ui/uploadrangeboxes.h"

#include "platform/ui/controls.h"
#include "timing/ui/selectallonfocus.h"

#include <QGridLayout>
#include <QLineEdit>
#include <QRegularExpressionValidator>

UploadRangeBoxes addUploadRangeBoxes(QWidget* owner, QGridLayout* grid, int row, const QString& startLabelName,
                                     const QString& finLabelName)
{
    const auto box = [owner](const QString& name) {
        QLineEdit* b = ctl::textBox(owner, name);
        b->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), b));
        b->installEventFilter(new SelectAllOnFocus(b));
        return b;
    };
    UploadRangeBoxes boxes{box(QStringLiteral("TxtStart")), box(QStringLiteral("TxtFin"))};
    grid->addWidget(ctl::label(owner, startLabelName, QStringLiteral("Upload Events From Event #"), boxes.start), row,
                    0);
    grid->addWidget(boxes.start, row, 1);
    grid->addWidget(ctl::label(owner, finLabelName, QStringLiteral("To Event #"), boxes.fin), row + 1, 0);
    grid->addWidget(boxes.fin, row + 1, 1);
    return boxes;
}
