/*
 * Builds a plain-text table of a stored bank in one pass over its questions. The pass counts
 * questions per subject, per category and type, and per fixed set, and collects the distinct
 * picture and animation names. It then prints those tallies. Each distinct picture is looked up
 * under the bank folder's upload/ and sorted by file size or counted as missing. All text goes
 * into one QString through a QTextStream, which is flushed before the string is returned.
 */
#include "BankSummary.h"

#include "BankRules.h"

#include <QDir>
#include <QFileInfo>
#include <QMap>
#include <QSet>
#include <QTextStream>
#include <array>

using namespace BankRules;

QString BankSummary(const StoredBank &bank)
{
    QString text;
    QTextStream out(&text);
    QMap<int, int> perSubject;
    QMap<int, std::array<int, 4>> perCategory; // judge, single, multi, other
    QMap<int, int> perSet;
    QSet<QString> pictures;
    QSet<QString> animations;
    int withPicture = 0;
    int withAnimation = 0;
    for (const StoredQuestion &q : bank.questions) {
        ++perSubject[SubjectOfQuestionExamType(q.examType)];
        std::array<int, 4> &counts = perCategory[q.sortId];
        // subType 1, 2 and 3 go to slots 0, 1 and 2. Any other value, for example 0 or 5, lands in
        // slot 3. That slot has no column of its own and shows only in the total.
        ++counts[q.subType >= 1 && q.subType <= 3 ? q.subType - 1 : 3];
        // Set 0 means the question belongs to no fixed set, so it is left out of the set table.
        if (q.set != 0) ++perSet[q.set];
        // withPicture counts questions, while the set counts distinct names. Two questions showing
        // the same file give withPicture 2 but add one name to pictures.
        if (!NamesNothing(q.subpic)) {
            ++withPicture;
            pictures.insert(q.subpic);
        }
        if (!NamesNothing(q.dhlj)) {
            ++withAnimation;
            animations.insert(q.dhlj);
        }
    }

    out << QStringLiteral("Questions: %1").arg(bank.questions.size());
    // The first subject opens the parenthesis and later ones are joined with ", ". Key 0 is
    // printed as the unknown subject. An empty map prints only the newline below.
    for (auto it = perSubject.cbegin(); it != perSubject.cend(); ++it)
        out << (it == perSubject.cbegin() ? " (" : ", ")
            << (it.key() ? QStringLiteral("Subject %1: %2").arg(it.key()).arg(it.value())
                         : QStringLiteral("unknown subject: %1").arg(it.value()));
    out << (perSubject.isEmpty() ? "\n" : ")\n");

    out << "\nCategory  judge  single  multi  total  name\n";
    for (auto it = perCategory.cbegin(); it != perCategory.cend(); ++it) {
        const std::array<int, 4> &c = it.value();
        // Columns are right-aligned to fixed widths. The total adds c[3], so it can exceed judge +
        // single + multi. A category missing from bank.categories gets a placeholder name.
        out << QStringLiteral("%1  %2  %3  %4  %5  %6\n")
                   .arg(it.key(), 8)
                   .arg(c[0], 5)
                   .arg(c[1], 6)
                   .arg(c[2], 5)
                   .arg(c[0] + c[1] + c[2] + c[3], 5)
                   .arg(bank.categories.value(it.key(), QStringLiteral("(not in the sort table)")));
    }

    // perSet.size() counts only sets that hold at least one question; it is set against LastSet.
    out << QStringLiteral("\nFixed sets: %1 of %2 hold questions\n").arg(perSet.size()).arg(LastSet);
    for (auto it = perSet.cbegin(); it != perSet.cend(); ++it)
        out << QStringLiteral("  set %1  %2  %3 of %4\n")
                   .arg(it.key(), 2)
                   .arg(SetLabel(it.key()), -16)
                   .arg(it.value(), 3)
                   .arg(SetSize(it.key()));

    const QDir folder(bank.folder);
    int small = 0;
    int large = 0;
    int missing = 0;
    // Each distinct name is checked once, however many questions show it. Anything that is not a
    // regular file, whether absent or a folder, counts as missing.
    for (const QString &name : pictures) {
        const QFileInfo file(folder.filePath(QStringLiteral("upload/") + name));
        if (!file.isFile())
            ++missing;
        else if (file.size() <= NaturalSizePictureBytes)
            ++small;
        else
            ++large;
    }
    out << QStringLiteral("\nPictures: %1 questions show %2 files: %3 at or under %4 bytes (natural size), "
                          "%5 above (stretched), %6 missing\n")
               .arg(withPicture)
               .arg(pictures.size())
               .arg(small)
               .arg(NaturalSizePictureBytes)
               .arg(large)
               .arg(missing);
    out << QStringLiteral("Animations: %1 questions show %2 page pairs\n")
               .arg(withAnimation)
               .arg(animations.size());
    // The stream buffers its output, so it must be flushed before text holds everything written.
    out.flush();
    return text;
}
