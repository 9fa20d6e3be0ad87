#pragma once

#include <QString>
#include <QStringList>

// The award-division file MDIV.QV of frmmultdiv (nothing reads it): the count, one 25-character
// group line each (name 20, number of divisions 5) and the division type.
QString mdivPath();
// Writes the file; a failure to write is logged, as the dialog goes on regardless.
void writeMdivFile(const QStringList& lines, int type);
