#pragma once

#include "Table.h"

// A station with the school server: recording an answer and ending an exam for a named learner while the
// link to the server runs (against the same write for the unnamed learner, which stays on the PC), and
// how long the link then takes to bring an exam and its 100 answers to the server. The server is a private
// PostgreSQL made by tests/school/pg_server.sh; where it cannot start, the rows are left out and the
// reason printed.
namespace SchoolFigures
{

void Add(Bench::Table &table, int runs);

} // namespace SchoolFigures
