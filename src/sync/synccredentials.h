#pragma once

#include <QString>

// The web service's test of a set of credentials (an empty meet sync). With `report` set, a set that
// was not accepted is explained to the director ("Incorrect Data").
enum class SyncCredentialTest {
    Accepted,
    Refused,      // the service answered and refused them
    NoAnswer,     // the service could not be reached or answered with an error
    NotConfigured // this installation names no address of the service
};

SyncCredentialTest testSyncCredentials(const QString& alias, const QString& email, const QString& password,
                                       bool report);

namespace synctext
{
inline constexpr const char* IncorrectDataTitle = "Incorrect Data";
inline constexpr const char* RefusedNotice = "Invalid log in. Please re-enter if you wish.\r Click CANCEL to exit.";
inline constexpr const char* NoConnectionNotice =
    "May be no internet connection currently. Please re-enter if you wish.\r Click CANCEL to exit.";
} // namespace synctext
