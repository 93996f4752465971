/*
 * Writes a source category as JSON text by hand, so the key order and layout are always the same.
 * The category's keys come first, then one object per question with its members in a fixed order.
 * Optional members are left out when empty or zero. Every string value passes through quoted().
 */
#include "CategoryFileWriter.h"

#include "BankRules.h"

namespace
{

// JSON string escaping for quotes, backslashes and control characters. Every other character,
// including non-ASCII text, is copied unchanged, so the file stays readable as UTF-8.
QString quoted(const QString &text)
{
    QString out = QStringLiteral("\"");
    for (const QChar c : text) {
        switch (c.unicode()) {
        case u'"':
            out += QStringLiteral("\\\"");
            break;
        case u'\\':
            out += QStringLiteral("\\\\");
            break;
        case u'\n':
            out += QStringLiteral("\\n");
            break;
        case u'\r':
            out += QStringLiteral("\\r");
            break;
        case u'\t':
            out += QStringLiteral("\\t");
            break;
        default:
            if (c.unicode() < 0x20)
                out += QStringLiteral("\\u%1").arg(c.unicode(), 4, 16, QLatin1Char('0'));
            else
                out += c;
        }
    }
    return out + QLatin1Char('"');
}

} // namespace

QByteArray CategoryFileText(const SourceCategory &category)
{
    QStringList questions;
    for (const SourceQuestion &q : category.questions) {
        QStringList members;
        // Members are indented six spaces, two more than the question object's opening brace.
        const auto add = [&](const char *key, const QString &json) {
            members.append(QStringLiteral("      \"%1\": %2").arg(QLatin1String(key), json));
        };
        add("id", QString::number(q.id));
        add("type", quoted(BankRules::TypeName(q.subType)));
        add("title", quoted(q.title));
        // An empty option list leaves out the whole options key instead of writing an empty array.
        if (!q.options.isEmpty()) {
            QStringList options;
            for (const QString &option : q.options) options.append(quoted(option));
            add("options", QLatin1Char('[') + options.join(QStringLiteral(", ")) + QLatin1Char(']'));
        }
        add("answer", quoted(q.answer));
        if (!q.info.isEmpty()) add("info", quoted(q.info));
        if (!q.picture.isEmpty()) add("picture", quoted(q.picture));
        if (!q.animation.isEmpty()) add("animation", quoted(q.animation));
        // Set 0 means no fixed set, so the key is left out.
        if (q.set != 0) add("set", QString::number(q.set));
        questions.append(QStringLiteral("    {\n") + members.join(QStringLiteral(",\n")) +
                         QStringLiteral("\n    }"));
    }
    QString text =
        QStringLiteral("{\n  \"sortID\": %1,\n  \"sortName\": %2,\n  \"subject\": %3,\n  \"questions\": [\n")
            .arg(QString::number(category.sortId), quoted(category.name), QString::number(category.subject));
    text += questions.join(QStringLiteral(",\n"));
    // With no questions the array closes right after its opening line. Otherwise a newline first
    // ends the last question object.
    text += questions.isEmpty() ? QStringLiteral("  ]\n}\n") : QStringLiteral("\n  ]\n}\n");
    return text.toUtf8();
}
