#include "Query.h"

#include "Connection.h"
#include "Errors.h"

#include <sqlite3.h>

namespace
{

void bindValue(sqlite3_stmt *statement, int index, const QVariant &value)
{
    int rc = SQLITE_OK;
    if (value.isNull()) {
        rc = sqlite3_bind_null(statement, index);
    } else {
        switch (value.typeId()) {
        case QMetaType::Int:
        case QMetaType::LongLong:
        case QMetaType::UInt:
        case QMetaType::Bool:
            rc = sqlite3_bind_int64(statement, index, value.toLongLong());
            break;
        case QMetaType::Double:
            rc = sqlite3_bind_double(statement, index, value.toDouble());
            break;
        default: {
            const QByteArray text = value.toString().toUtf8();
            rc = sqlite3_bind_text(statement, index, text.constData(), int(text.size()), SQLITE_TRANSIENT);
        }
        }
    }
    if (rc != SQLITE_OK) throw DatabaseError(QString::fromUtf8(sqlite3_errstr(rc)));
}

QVariant columnValue(sqlite3_stmt *statement, int column)
{
    switch (sqlite3_column_type(statement, column)) {
    case SQLITE_INTEGER:
        return QVariant(qlonglong(sqlite3_column_int64(statement, column)));
    case SQLITE_FLOAT:
        return QVariant(sqlite3_column_double(statement, column));
    case SQLITE_NULL:
        return QVariant();
    case SQLITE_BLOB:
        return QVariant(QByteArray(static_cast<const char *>(sqlite3_column_blob(statement, column)),
                                   sqlite3_column_bytes(statement, column)));
    default:
        return QVariant(
            QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(statement, column)),
                              sqlite3_column_bytes(statement, column)));
    }
}

} // namespace

QString Field::asString() const
{
    if (m_value.isNull()) return QString();
    return m_value.toString();
}

int Field::asInteger() const
{
    if (m_value.isNull()) return 0;
    if (m_value.typeId() == QMetaType::LongLong) return int(m_value.toLongLong());
    bool ok = false;
    const int number = m_value.toString().trimmed().toInt(&ok);
    if (!ok) throw ConvertError(QStringLiteral("'%1' 不是有效的整数").arg(m_value.toString()));
    return number;
}

void Query::setConnection(Connection *connection)
{
    close();
    m_connection = connection;
}

void Query::setSql(const QString &text)
{
    close();
    m_sql = QStringList{text};
}

Query &Query::bind(const QVariant &value)
{
    m_params.append(value);
    return *this;
}

sqlite3_stmt *Query::prepareBound()
{
    if (!m_connection) throw DatabaseError(QStringLiteral("查询没有连接到题库"));
    sqlite3_stmt *statement = m_connection->prepare(sqlText());
    const QVariantList params = std::exchange(m_params, {});
    for (int i = 0; i < params.size(); ++i) bindValue(statement, i + 1, params[i]);
    return statement;
}

void Query::finishSteps(sqlite3_stmt *statement, int lastResult)
{
    const QString error = lastResult == SQLITE_DONE ? QString() : m_connection->errorText();
    sqlite3_reset(statement);
    if (lastResult != SQLITE_DONE) throw DatabaseError(error + QStringLiteral("\nSQL: ") + sqlText());
}

void Query::open()
{
    close();
    sqlite3_stmt *statement = prepareBound();

    const int columns = sqlite3_column_count(statement);
    m_columns.clear();
    m_columnIndex.clear();
    m_table.clear();
    for (int c = 0; c < columns; ++c) {
        const QString name = QString::fromUtf8(sqlite3_column_name(statement, c));
        m_columns.append(name);
    }
    // Walk backwards so that of two columns with the same name the first one wins.
    for (int c = columns - 1; c >= 0; --c) m_columnIndex.insert(m_columns[c].toLower(), c);
    if (columns > 0) {
        const char *table = sqlite3_column_table_name(statement, 0);
        m_table = table ? QString::fromUtf8(table) : QString();
        for (int c = 1; c < columns && !m_table.isEmpty(); ++c) {
            const char *other = sqlite3_column_table_name(statement, c);
            if (!other || m_table != QString::fromUtf8(other)) m_table.clear();
        }
    }

    m_values.clear();
    int rc;
    while ((rc = sqlite3_step(statement)) == SQLITE_ROW) {
        for (int c = 0; c < columns; ++c) m_values.push_back(columnValue(statement, c));
    }
    finishSteps(statement, rc);
    m_rowCount = columns ? int(m_values.size() / columns) : 0;
    m_active = true;
    first();
}

void Query::execute()
{
    close();
    sqlite3_stmt *statement = prepareBound();
    int rc;
    while ((rc = sqlite3_step(statement)) == SQLITE_ROW) {
    }
    finishSteps(statement, rc);
}

void Query::close()
{
    m_active = false;
    m_values.clear();
    m_rowCount = 0;
    m_row = 0;
    m_eof = m_bof = true;
    m_state = EditState::Browse;
}

void Query::requireActive() const
{
    if (!m_active) throw DatabaseError(QStringLiteral("查询未打开"));
}

void Query::first()
{
    m_row = 0;
    m_bof = true;
    m_eof = m_rowCount == 0;
}

void Query::prior()
{
    if (m_row > 0) {
        --m_row;
        m_eof = false;
    } else {
        m_bof = true;
    }
}

void Query::next()
{
    if (m_row + 1 < m_rowCount) {
        ++m_row;
        m_bof = false;
    } else {
        m_eof = true;
    }
}

void Query::last()
{
    m_row = m_rowCount ? m_rowCount - 1 : 0;
    m_eof = m_rowCount == 0;
    m_bof = m_rowCount <= 1;
}

void Query::moveBy(int rows)
{
    if (rows > 0) {
        for (; rows > 0 && !m_eof; --rows) next();
    } else {
        for (; rows < 0 && !(m_bof && m_row == 0); ++rows) prior();
    }
}

int Query::columnOf(const QString &name) const
{
    const auto found = m_columnIndex.constFind(name.toLower());
    if (found == m_columnIndex.constEnd()) throw DatabaseError(QStringLiteral("找不到字段 '%1'").arg(name));
    return *found;
}

Field Query::fieldByName(const QString &name) const
{
    requireActive();
    const int column = columnOf(name);
    if (m_state != EditState::Browse) return Field(m_buffer[column]);
    if (m_rowCount == 0) return Field(QVariant());
    return Field(m_values[size_t(m_row) * m_columns.size() + column]);
}

bool Query::locate(const QString &column, const QVariant &value)
{
    requireActive();
    const int c = columnOf(column);
    const QString wanted = value.toString();
    for (int row = 0; row < m_rowCount; ++row) {
        const QVariant &cell = m_values[size_t(row) * m_columns.size() + c];
        if (!cell.isNull() && cell.toString() == wanted) {
            m_row = row;
            m_eof = m_bof = false;
            return true;
        }
    }
    return false;
}

QString Query::sourceTable() const
{
    if (m_table.isEmpty()) throw DatabaseError(QStringLiteral("这个查询结果不能修改（不是单表查询）"));
    return m_table;
}

void Query::edit()
{
    requireActive();
    sourceTable();
    if (m_rowCount == 0) throw DatabaseError(QStringLiteral("没有可修改的记录"));
    const auto begin = m_values.begin() + ptrdiff_t(m_row) * m_columns.size();
    m_buffer.assign(begin, begin + m_columns.size());
    m_changed.assign(m_columns.size(), false);
    m_state = EditState::Edit;
}

void Query::insert()
{
    requireActive();
    sourceTable();
    m_buffer.assign(m_columns.size(), QVariant());
    m_changed.assign(m_columns.size(), false);
    m_state = EditState::Insert;
}

void Query::setFieldValue(const QString &name, const QVariant &value)
{
    if (m_state == EditState::Browse) throw DatabaseError(QStringLiteral("记录不在编辑状态"));
    const int c = columnOf(name);
    m_buffer[c] = value;
    m_changed[c] = true;
}

void Query::post()
{
    if (m_state == EditState::Browse) return;
    const QString table = sourceTable();
    const int columns = int(m_columns.size());
    QStringList assigned;
    QVariantList values;
    for (int c = 0; c < columns; ++c) {
        if (m_changed[c]) {
            assigned << m_columns[c];
            values << m_buffer[c];
        }
    }
    const auto quoted = [](const QString &name) { return QLatin1Char('"') + name + QLatin1Char('"'); };

    Query writer(m_connection);
    if (m_state == EditState::Edit) {
        if (!assigned.isEmpty()) {
            // The row is found again by its original values: the result holds no row key.
            QStringList sets, matches;
            for (const QString &name : assigned) sets << quoted(name) + QStringLiteral("=?");
            for (int c = 0; c < columns; ++c) matches << quoted(m_columns[c]) + QStringLiteral(" IS ?");
            writer.setSql(
                QStringLiteral("UPDATE %1 SET %2 WHERE rowid=(SELECT rowid FROM %1 WHERE %3 LIMIT 1)")
                    .arg(quoted(table), sets.join(QLatin1Char(',')), matches.join(QStringLiteral(" AND "))));
            for (const QVariant &v : values) writer.bind(v);
            const auto begin = m_values.begin() + ptrdiff_t(m_row) * columns;
            for (int c = 0; c < columns; ++c) writer.bind(begin[c]);
            writer.execute();
            std::copy(m_buffer.begin(), m_buffer.end(), begin);
        }
    } else {
        QStringList names, marks;
        for (const QString &name : assigned) {
            names << quoted(name);
            marks << QStringLiteral("?");
        }
        writer.setSql(names.isEmpty() ? QStringLiteral("INSERT INTO %1 DEFAULT VALUES").arg(quoted(table))
                                      : QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                                            .arg(quoted(table), names.join(QLatin1Char(',')),
                                                 marks.join(QLatin1Char(','))));
        for (const QVariant &v : values) writer.bind(v);
        writer.execute();
        m_values.insert(m_values.end(), m_buffer.begin(), m_buffer.end());
        m_row = m_rowCount++;
        m_eof = m_bof = false;
    }
    m_state = EditState::Browse;
}
