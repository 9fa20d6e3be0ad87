#pragma once

#include <QString>
#include <QStringList>

// What the relay letter dialog (frmGetLetter) offers for one event.
struct RelayLetterChoices {
    bool combined = false; // the event is combined with another: the gender is chosen
    bool masters = false;  // a masters meet: the relay age groups are offered
    QStringList ageItems;  // the relay age groups (masters meets)
    QStringList subItems;  // "EV# n title    X" per sub group (multi-age events of other meets)
};

RelayLetterChoices relayLetterChoices(qint16 eventNumber, bool multiAge);
// An age-group item of the list: a yards meet's lower bound alone ("18+ "), or a metres meet's
// lower bound in six, "-" and the upper bound.
QString relayAgeItem(const QString& low, const QString& high, bool metres);
// What a relay team's AGE stores of an item: its lower age, trimmed.
QString relayAgeOfItem(const QString& item);
