/*
 * Keeps one process-wide sink. Error hands the text to it when one is set, and otherwise logs it
 * unquoted as a Qt warning.
 */
#include "Notices.h"

#include <QDebug>

namespace
{
Notices::Sink &sink()
{
    static Notices::Sink instance;
    return instance;
}
} // namespace

void Notices::SetSink(Sink newSink) { sink() = std::move(newSink); }

void Notices::Error(const QString &text, Waiting waiting)
{
    if (sink())
        sink()(text, waiting);
    else
        qWarning().noquote() << text;
}
