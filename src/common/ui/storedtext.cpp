#include "common/ui/storedtext.h"

#include "platform/fieldcaptions.h"
#include "platform/ui/basewindow.h"
#include "store/schema.h"

#include <QLabel>
#include <QLineEdit>
#include <QPointer>

#include <algorithm>

int storedText(QLineEdit* box, const QString& table, const QString& field, const QString& caption)
{
    const int width = box ? schemaTextWidth(table, field) : 0;
    if (width <= 0)
        return 0;
    // A masked box takes the characters of its mask.
    if (box->inputMask().isEmpty())
        box->setMaxLength(std::min(box->maxLength(), width));
    // The caption is looked for when a refusal asks: the label is often made after its box.
    QPointer<QLineEdit> guarded(box);
    const int id = fieldcaptions::add(table, field, [guarded, caption]() -> QString {
        if (!guarded || !guarded->isVisible())
            return QString();
        if (!caption.isEmpty())
            return caption;
        const QList<QLabel*> labels = guarded->window()->findChildren<QLabel*>();
        const auto buddy = std::find_if(labels.begin(), labels.end(),
                                        [&](const QLabel* l) { return l->buddy() == guarded.data(); });
        return buddy == labels.end() ? QString() : plainCaption((*buddy)->text());
    });
    QObject::connect(box, &QObject::destroyed, [id] { fieldcaptions::remove(id); });
    return width;
}
