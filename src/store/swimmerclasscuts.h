#pragma once

#include <QString>

// The swimmer-class cut text of the older results printing: character 1 "Y" when the class cut
// lookup is on ("N" otherwise); when filled, characters 2-9 the CUT-OFF time, 10-17 the A CUT time
// and 18-21 "   0". The program starts with "N" and 25 blanks and nothing turns the lookup on.
QString& SwimmerClassCuts();
// Back to the starting text (start-up and tests).
void resetSwimmerClassCuts();
