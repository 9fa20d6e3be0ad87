#pragma once

#include <QString>

class QLineEdit;

// A text box whose text the program stores in the Text field `table`.`field` of the meet database
// (names as the schema has them, matched without regard to case):
// - the box takes no more characters than the field stores (a narrower limit of its own stays), so
//   the director meets the limit while typing instead of losing the end of the text;
// - while the box's window is shown, a refusal of a value too long for the field names the box's
//   caption: `caption`, else the text of the label whose buddy the box is, without its access key
//   and closing colon ("First Name").
// Returns the field's width (0 when the schema has no such Text field: the box is left as it is).
int storedText(QLineEdit* box, const QString& table, const QString& field, const QString& caption = {});

