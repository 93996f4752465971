#pragma once

#include <QStringList>

class Connection;

// The learner store's schema as forward steps: step i (0-based) brings PRAGMA user_version from i to i + 1.
// Each step only adds things.
namespace LearnerSchema
{

const QStringList &Steps();

// Runs the steps the file lacks, each in its own transaction together with its new user_version, so a
// failing step leaves the file at the last version that completed. Raises DatabaseError, also for a file
// written by a newer program (more versions than steps), which is left untouched.
void MigrateForward(Connection &connection, const QStringList &steps);

int Version(Connection &connection);

} // namespace LearnerSchema
