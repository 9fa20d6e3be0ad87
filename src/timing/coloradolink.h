#pragma once

#include <QByteArray>
#include <QString>

// The Colorado link test window frmdetails ("Colorado Details"): the console's version and the
// date of its current meet, the moves to its next and previous stored meet, and the COM port.
struct ColoradoDetailsValues {
    int port = 0; // comboport index = COM number, 0 none
    QString Text1;
    bool Text1Visible = false;
    QString Text2;
    bool Text2Visible = false;
};

namespace coloradolink
{
// One exchange on the timer port: the frame sent, then up to two seconds (window events running)
// for a whole reply. Answers what arrived.
QByteArray exchange(const QByteArray& frame);

// Fills the values from the setup: a stored port number is chosen (portChosen). The window then
// runs the link test (command 0).
void load(ColoradoDetailsValues& v);
// "&Test" (index 0), "&Next Meet" (3), "&Prev. Meet" (4).
void command(ColoradoDetailsValues& v, int index);
void RunLinkTest(ColoradoDetailsValues& v);
// The port list's choice: setup element 14 positions 3-4, saved. The window also selects it in the
// timer set-up dialog's port list.
void portChosen(ColoradoDetailsValues& v);
// Leaving the port list: the port opened, or "Select correct com port".
void portLeft(ColoradoDetailsValues& v);
} // namespace coloradolink
