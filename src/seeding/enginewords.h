#pragma once

#include <QString>

class DbError;

// The engine's words for the director, without the statement; the whole message goes to the log
// under `where`.
QString engineWords(const DbError& e, const char* where);
