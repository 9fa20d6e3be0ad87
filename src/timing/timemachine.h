#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

// The Time Machine: ENQ, event, heat, CR LF; replies with SYN-led lane records and a closing
// "END OF RETRANSMIT" CR LF.
namespace timemachine
{
inline constexpr char ENQ = 5;
inline constexpr char SYN = 22;

// Event with leading zeros to three digits (more digits kept); the last two characters of `prefix`
// followed by the trimmed heat text ("00" for Get Times, "01" for Test).
QByteArray request(int event, const QString& heatText, const QByteArray& prefix);

bool replyComplete(const QByteArray& reply); // holds "END OF RETRANSMIT" CR LF
bool replyUsable(const QByteArray& reply);   // holds "END OF RETRANSMIT", at least 43 characters
bool testAnswered(const QByteArray& reply);  // holds "START OF"

struct Lanes {
    QStringList lanes = QStringList(21); // index = lane
    int found = 0;                       // lane records taken
};
// The lane records; lanes outside 1-12 and records too short for a time are passed over. Lanes 1 to
// `laneCount` without a time become "   SCR  ".
Lanes parseReply(const QByteArray& reply, int laneCount);
} // namespace timemachine
