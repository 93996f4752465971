#pragma once

#include <QString>

// The five tables of a question bank. The trainer never creates or alters a table; the question-bank
// tool and the tests use this to make a bank.
namespace BankSchema
{

// CREATE TABLE and CREATE INDEX statements, separated by semicolons.
QString createScript();

} // namespace BankSchema
