#pragma once

#include <QString>

// The rules the meet setup dialog runs on one field at a time: key filters while typing and the
// checks when a box is left. Each shows its own messages (through MsgBox) and tidies the text in
// place; a rule that returns false wants the focus back in its box.

// Meet name: a blank name becomes "YOUR MEET".
void meetNameRule(QString& text);

// Lane count: outside 4..12 the box is emptied, "Enter value from 4 to 12" is shown and false is
// returned; otherwise the lanes reminder, and the lanes-changed reminder when the text differs
// from `remembered` (the text when the box got the focus).
bool lanesRule(QString& text, const QString& remembered);

// A date box: a text that reads as no date becomes the empty mask, with "Error in date!".
void dateRule(QString& text, bool dayFirst);

// Course order key filter: the key in capitals; S, L, Y, O, Backspace, Tab and Escape pass; any
// other key is dropped (0), `text` emptied and the course order help shown.
void courseOrderKey(int& keyAscii, QString& text);
// Course order on leaving, for pool option `pool` (1 Y, 2 S, 3 L, 0 none): false (focus back)
// when empty, not a known order (then "YSL") or not starting with the pool's letter (then "YSL").
bool courseOrderRule(QString& text, int pool);
// The twelve orders the course order box accepts.
bool isCourseOrder(const QString& text);
// "YSL", "SYL" or "LSY" for pool option 1, 2 or 3.
QString standardCourseOrder(int pool);

// Digits, Backspace, Tab and Escape pass; other keys are dropped.
void digitsKey(int& keyAscii);
// Amount boxes: digits, Backspace, Tab, Escape and one decimal point; a second point is dropped and
// the whole box becomes "0.00".
void amountKey(int& keyAscii, QString& text);

// Individual and relay limits: 0 or less empties, above 25 gives 25, then the whole part (empty
// shows 0). Total: 0 or less empties, above 25 gives 25, otherwise unchanged.
void limitRule(QString& text);
void totalLimitRule(QString& text);
// Minimum open age: below 1 "Age must be greater than 0." and the box emptied; the whole part stays.
void minAgeRule(QString& text);
// Surcharges: 0 or less "0.00", above 900 "900.00", else the amount with two decimals.
void surchargeRule(QString& text);
// The "##0.00" form.
QString amountText(double value);
// Print size: the whole part of the absolute value.
void showSizeRule(QString& text);

namespace meetsetupmsg
{
inline constexpr const char* LanesRange = "Enter value from 4 to 12";
inline constexpr const char* LanesNote =
    "Should you be using NON CONTIGUOUS lanes or lanes starting with OTHER THAN LANE 1:\r\r"
    "Suppose you are using lanes 1,2,4,5,7,8 from an 8 lane pool.  You would specify here that you are "
    "using 6 LANES. You must then click on EDIT SEEDING PATTERNS and change row 6 to read 4,5,2,7,1,8  "
    "or whatever seeding pattern you plan to use.\r\r"
    "You must do the same should you be using lanes 2,3,4,5,6,7. These are contiguous 6 lanes but do not "
    "start with lane 1 so your seeding pattern might be 4,5,3,6,2,7.";
inline constexpr const char* LanesChanged =
    "The number of lanes has been changed.  On the EVENTS page, check "
    "that each event has the correct number of lanes being used for "
    "this meet.";
inline constexpr const char* DateError = "Error in date!";
inline constexpr const char* CourseOrderKeys =
    "Enter Y, S, L in the preferred order. \r\r"
    "This order specifies the order in which seed times from different courses are seeded.\r\r"
    "For example, if there are times from Yards and Short course meters entered in your meet, then all "
    "the YARD times will be seeded ahead of the SHORT COURSE METER times if the course order is YSL.\r"
    "Also YO will mean Yards Only entry times will be accepted.";
inline constexpr const char* CourseOrderWrong = "Please enter the correct COURSE ORDER.";
inline constexpr const char* CourseOrderEmpty =
    "Please enter the correct COURSE ORDER.\r\r"
    "The course order tells the order in which seed times given for different courses are to be "
    "seeded.  If all your times will be in one course then be sure it is the first in the list.";
inline constexpr const char* CourseOrderPool =
    "Please enter the correct COURSE ORDER.\r\r"
    "The first letter of the course order must correspond with your specified POOL LENGTH.\r\r"
    "For example, if your Pool Length is 25 Yards, then the first letter of the course order must be "
    "'Y'.\r\r"
    "And if your pool length is 25 Meters, then the first letter of the course order must be 'S'";
inline constexpr const char* AgeAboveZero = "Age must be greater than 0.";
} // namespace meetsetupmsg
