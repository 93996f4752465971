/*
 * Hands an unfinished session in once and opens its result window; a DatabaseError is shown as a
 * disk-space message and returns false.
 */
#include "HandIn.h"

#include "ExamSession.h"
#include "F_xxts.h"
#include "core/Errors.h"
#include "core/WriteFailure.h"
#include "ui/Dialogs.h"
#include "ui/Windows.h"

bool HandIn::Run(ExamSession &session)
{
    if (session.ended()) return false;
    try {
        session.handIn();
    } catch (const DatabaseError &error) {
        Dialogs::ShowError(WriteFailure::Describe(error) + QStringLiteral("，请检查磁盘空间后重新交卷"));
        return false;
    }
    Windows::ShowModeless(new Txxts(&session));
    return true;
}
