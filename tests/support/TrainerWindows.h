#pragma once

#include <QStringList>

class QWidget;
class Tjsmm;

// Every window of the trainer, for tests that look at all of them. The bank and the data module must
// exist; the full-paper bank (FixtureBank::fillFullPapers) gives each window something to show.
namespace TrainerWindows
{

// The window classes, by name.
QStringList Kinds();
// Creates the window of that class with the inputs its opener gives it, and shows it.
QWidget *Open(const QString &kind);
// Opens a main menu and presses F9 on it, as a teacher does: the password window that shows, or null.
Tjsmm *OpenTeacherGate();

} // namespace TrainerWindows
