/*
 * Splits an animation source into an exam page and a card page by its marker blocks, and extracts
 * the words a page shows. nextMarker finds the earliest of the four markers at or after an offset.
 * Split walks the source block by block: the text before each block goes to both pages, and the
 * block's content goes only to the page its Blocks entry allows. Split fails, with a line and a
 * reason, on an unmatched or nested marker. ShownText strips comments, style, script and title
 * elements and tags, then decodes four entities.
 */
#include "AnimationSource.h"

#include "JsonLines.h"

#include <QRegularExpression>

#include <array>

namespace
{

struct Block {
    const QByteArray &begin;
    const QByteArray &end;
    bool inExamPage;
    bool inCardPage;
};

// Card-only content goes to the card page alone, and exam-only content to the exam page alone.
const std::array<Block, 2> Blocks{{
    {AnimationSource::CardOnlyBegin, AnimationSource::CardOnlyEnd, false, true},
    {AnimationSource::ExamOnlyBegin, AnimationSource::ExamOnlyEnd, true, false},
}};

// The first marker of either block at or after from: its offset (-1 for none), the block and whether it
// is the block's end.
struct Marker {
    qsizetype at = -1;
    const Block *block = nullptr;
    bool isEnd = false;
};

Marker nextMarker(const QByteArray &source, qsizetype from)
{
    Marker first;
    for (const Block &block : Blocks)
        for (const bool isEnd : {false, true}) {
            const qsizetype at = source.indexOf(isEnd ? block.end : block.begin, from);
            // Keeps the lowest offset among all four searches, so the caller sees markers in
            // source order whatever their kind.
            if (at >= 0 && (first.at < 0 || at < first.at)) first = {at, &block, isEnd};
        }
    return first;
}

} // namespace

bool AnimationSource::Split(const QByteArray &source, Pages &pages, int &line, QString &reason)
{
    pages = {};
    qsizetype at = 0;
    for (Marker begin = nextMarker(source, at); begin.at >= 0; begin = nextMarker(source, at)) {
        // An end marker is met before any beginning of its block.
        if (begin.isEnd) {
            line = LineOfOffset(source, begin.at);
            reason = QStringLiteral("%1 without a %2 before it")
                         .arg(QString::fromLatin1(begin.block->end), QString::fromLatin1(begin.block->begin));
            return false;
        }
        const qsizetype contentAt = begin.at + begin.block->begin.size();
        const Marker end = nextMarker(source, contentAt);
        // The next marker after a beginning must be that same block's end; another beginning
        // (nesting) or the other block's end fails, and the reported line is that of the outer
        // beginning.
        if (end.at < 0 || end.block != begin.block || !end.isEnd) {
            line = LineOfOffset(source, begin.at);
            reason = QStringLiteral("%1 without its %2")
                         .arg(QString::fromLatin1(begin.block->begin), QString::fromLatin1(begin.block->end));
            return false;
        }
        // The text between the previous block's end (or the start of the source) and this
        // beginning is shared by both pages.
        const QByteArray shared = source.mid(at, begin.at - at);
        const QByteArray content = source.mid(contentAt, end.at - contentAt);
        pages.examPage += shared + (begin.block->inExamPage ? content : QByteArray());
        pages.cardPage += shared + (begin.block->inCardPage ? content : QByteArray());
        // Resumes past the end marker, so no marker text is copied into either page.
        at = end.at + begin.block->end.size();
    }
    // The tail after the last block, or the whole source when there are no markers, goes to both
    // pages.
    const QByteArray rest = source.mid(at);
    pages.examPage += rest;
    pages.cardPage += rest;
    return true;
}

QString AnimationSource::ShownText(const QByteArray &page)
{
    // The lazy .*? ends each comment or element at its first closer, and \1 requires the closing
    // tag to have the same name; case-insensitivity also catches forms such as <SCRIPT>.
    static const QRegularExpression hidden(
        QStringLiteral("<!--.*?-->|<(style|script|title)\\b[^>]*>.*?</\\1\\s*>"),
        QRegularExpression::DotMatchesEverythingOption | QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression tag(QStringLiteral("<[^>]*>"));
    QString text = QString::fromUtf8(page);
    // Hidden parts are removed before tags are replaced, so a script's or style's text does not
    // survive as words.
    text.remove(hidden);
    // Tags become spaces, so words on either side of a tag do not run together.
    text.replace(tag, QStringLiteral(" "));
    // &amp; is decoded last, so "&amp;lt;" ends up as the literal "&lt;" and not as "<".
    text.replace(QStringLiteral("&nbsp;"), QStringLiteral(" "))
        .replace(QStringLiteral("&lt;"), QStringLiteral("<"))
        .replace(QStringLiteral("&gt;"), QStringLiteral(">"))
        .replace(QStringLiteral("&amp;"), QStringLiteral("&"));
    return text;
}
