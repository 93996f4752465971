/*
 * Reads SQLite results through a cursor kept on row positions. open either copies every row into
 * one row-major vector, or, for a plain single-table "SELECT *", keeps only the rowids and reads a
 * row by rowid when asked, holding the last row read. edit and insert fill a buffer that post
 * writes back through a second Query on the same connection. locate searches a text index of one
 * column built from either kind of result.
 */
#include "Query.h"

#include "Connection.h"
#include "Errors.h"

#include <QRegularExpression>
#include <algorithm>
#include <sqlite3.h>

namespace
{

// index is the 1-based placeholder number; Int, LongLong, UInt and Bool go in as 64-bit integers,
// Double as a float, and every other type as its UTF-8 text.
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
            // SQLITE_TRANSIENT makes SQLite take its own copy, since text is freed when this block
            // ends.
            rc = sqlite3_bind_text(statement, index, text.constData(), int(text.size()), SQLITE_TRANSIENT);
        }
        }
    }
    if (rc != SQLITE_OK) throw DatabaseError(QString::fromUtf8(sqlite3_errstr(rc)));
}

// Integers come back as qlonglong, so Field::asInteger takes its fast path for them; text columns
// fall to the default case.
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
    // Narrowed with int(); any other value goes through its trimmed text, so " 42 " reads as 42
    // and "4.5" raises.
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
    // Closing first means no rows from an earlier statement survive the new text.
    close();
    m_sql = QStringList{text};
}

Query &Query::bind(const QVariant &value)
{
    m_params.append(value);
    return *this;
}

sqlite3_stmt *Query::prepareBound(const QString &text, const QVariantList &params)
{
    if (!m_connection) throw DatabaseError(QStringLiteral("查询没有连接到题库"));
    sqlite3_stmt *statement = m_connection->prepare(text);
    for (int i = 0; i < params.size(); ++i) bindValue(statement, i + 1, params[i]);
    return statement;
}

void Query::finishSteps(sqlite3_stmt *statement, int lastResult) const
{
    // The error text is read before sqlite3_reset, which can replace it; "& 0xff" reduces an
    // extended result code to its primary one, the form WriteFailure::Describe compares.
    const bool failed = lastResult != SQLITE_DONE && lastResult != SQLITE_ROW;
    const QString error = failed ? m_connection->errorText() : QString();
    sqlite3_reset(statement);
    if (failed) throw DatabaseError(error + QStringLiteral("\nSQL: ") + sqlText(), lastResult & 0xff);
}

void Query::open()
{
    close();
    // The bound values are taken out first, so the next statement starts with none even if this
    // open raises.
    const QVariantList params = std::exchange(m_params, {});
    // RowByRow falls back to reading whole when the text does not have the accepted shape.
    if (m_reading == Reading::RowByRow && openRowByRow(params)) return;
    openWhole(params);
}

void Query::readColumns(sqlite3_stmt *statement)
{
    // Keys are lower-cased so that columnOf and hasField find columns whatever the case.
    const int columns = sqlite3_column_count(statement);
    m_columns.clear();
    m_columnIndex.clear();
    for (int c = 0; c < columns; ++c) m_columns.append(QString::fromUtf8(sqlite3_column_name(statement, c)));
    // Walk backwards so that of two columns with the same name the first one wins.
    for (int c = columns - 1; c >= 0; --c) m_columnIndex.insert(m_columns[c].toLower(), c);
}

void Query::openWhole(const QVariantList &params)
{
    sqlite3_stmt *statement = prepareBound(sqlText(), params);
    readColumns(statement);
    const int columns = int(m_columns.size());
    int rc;
    while ((rc = sqlite3_step(statement)) == SQLITE_ROW) {
        for (int c = 0; c < columns; ++c) m_values.push_back(columnValue(statement, c));
    }
    finishSteps(statement, rc);
    // For example 6 values over 3 columns give 2 rows; a statement without columns gives 0.
    m_rowCount = columns ? int(m_values.size() / columns) : 0;
    m_active = true;
    first();
}

bool Query::openRowByRow(const QVariantList &params)
{
    // The text after the table name must be empty or begin with whitespace; capture 2 keeps it
    // whole, WHERE, ORDER BY and LIMIT included.
    static const QRegularExpression shape(QStringLiteral(R"(^\s*SELECT\s+\*\s+FROM\s+(\w+)(\s.*)?$)"),
                                          QRegularExpression::CaseInsensitiveOption |
                                              QRegularExpression::DotMatchesEverythingOption);
    static const QRegularExpression join(QStringLiteral(R"(\bJOIN\b)"),
                                         QRegularExpression::CaseInsensitiveOption);
    const QString text = sqlText();
    const QRegularExpressionMatch match = shape.match(text);
    if (!match.hasMatch() || match.captured(2).contains(join)) return false;

    m_table = match.captured(1);
    // For "SELECT * FROM quest WHERE kind=? ORDER BY id" this becomes "SELECT rowid FROM quest
    // WHERE kind=? ORDER BY id", which takes the same values and gives the same order.
    m_keySql = QStringLiteral("SELECT rowid FROM ") + m_table + match.captured(2);
    // Kept so that indexColumn can run the key statement again later.
    m_keyParams = params;
    sqlite3_stmt *keys = prepareBound(m_keySql, params);
    int rc;
    while ((rc = sqlite3_step(keys)) == SQLITE_ROW) m_keys.push_back(sqlite3_column_int64(keys, 0));
    finishSteps(keys, rc);
    // Prepared only to learn the table's column names; nothing is bound or stepped here.
    sqlite3_stmt *row = prepareBound(QStringLiteral("SELECT * FROM %1 WHERE rowid=?").arg(m_table), {});
    readColumns(row);
    sqlite3_reset(row);
    m_rowCount = int(m_keys.size());
    m_active = true;
    first();
    return true;
}

const std::vector<QVariant> &Query::rowValues(int row) const
{
    // A row is fetched again only when the position changes, so reading several fields of one row
    // costs one lookup.
    if (m_cachedRow == row) return m_cache;
    sqlite3_stmt *statement =
        m_connection->prepare(QStringLiteral("SELECT * FROM %1 WHERE rowid=?").arg(m_table));
    sqlite3_bind_int64(statement, 1, m_keys[size_t(row)]);
    const int rc = sqlite3_step(statement);
    if (rc == SQLITE_ROW) {
        m_cache.clear();
        for (int c = 0; c < int(m_columns.size()); ++c) m_cache.push_back(columnValue(statement, c));
        m_cachedRow = row;
    }
    finishSteps(statement, rc);
    // When the rowid no longer exists, the cache still holds the row read before and the message
    // counts rows from 1.
    if (rc != SQLITE_ROW)
        throw DatabaseError(QStringLiteral("第 %1 条记录已不在表 %2 中").arg(row + 1).arg(m_table));
    return m_cache;
}

void Query::execute()
{
    close();
    sqlite3_stmt *statement = prepareBound(sqlText(), std::exchange(m_params, {}));
    int rc;
    // Every row the statement yields is stepped past and dropped.
    while ((rc = sqlite3_step(statement)) == SQLITE_ROW) {
    }
    finishSteps(statement, rc);
}

// Also throws away an unposted edit or insert, as every open, execute, setSql and setConnection
// begins here.
void Query::close()
{
    m_active = false;
    m_values.clear();
    m_table.clear();
    m_keySql.clear();
    m_keyParams.clear();
    m_keys.clear();
    m_cachedRow = -1;
    m_cache.clear();
    m_indexedColumn = -1;
    m_index.clear();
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
    // bof is set even when rows exist; eof is set only for an empty result.
    m_bof = true;
    m_eof = m_rowCount == 0;
}

void Query::prior()
{
    if (m_row > 0) {
        --m_row;
        m_eof = false;
    } else {
        // At row 0 the position stays and only bof is raised; next likewise keeps the last row and
        // raises eof.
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
    // With one row: row 0, eof false, bof true.
    m_row = m_rowCount ? m_rowCount - 1 : 0;
    m_eof = m_rowCount == 0;
    m_bof = m_rowCount <= 1;
}

void Query::moveBy(int rows)
{
    if (rows > 0) {
        for (; rows > 0 && !m_eof; --rows) next();
    } else {
        // Moving back stops once prior has reached row 0 and raised bof; forward, for example
        // moveBy(3) on two rows from row 0, goes to row 1, then raises eof and stops.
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
    // While editing or inserting, fields read from the buffer, so set values are seen before post.
    if (m_state != EditState::Browse) return Field(m_buffer[column]);
    if (m_rowCount == 0) return Field(QVariant());
    if (!m_keySql.isEmpty()) return Field(rowValues(m_row)[size_t(column)]);
    // Row-major position, for example row 2 of a 3-column result, column 1, is value 7.
    return Field(m_values[size_t(m_row) * m_columns.size() + column]);
}

void Query::indexColumn(int column)
{
    m_index.clear();
    m_indexedColumn = column;
    // Only the first position holding a value is kept, and NULL cells are never indexed.
    const auto add = [this](const QVariant &cell, int row) {
        if (!cell.isNull() && !m_index.contains(cell.toString())) m_index.insert(cell.toString(), row);
    };
    if (m_keySql.isEmpty()) {
        for (int row = 0; row < m_rowCount; ++row)
            add(m_values[size_t(row) * m_columns.size() + column], row);
        return;
    }
    // One pass over the result for the column alone, matched to positions by rowid.
    QHash<qint64, int> positions;
    positions.reserve(m_rowCount);
    // Filled backwards so that if a rowid appeared twice its first position would win.
    for (int row = m_rowCount - 1; row >= 0; --row) positions.insert(m_keys[size_t(row)], row);
    QString text = m_keySql;
    // Puts the quoted column after "SELECT rowid", giving "SELECT rowid,"title" FROM quest WHERE
    // ...".
    text.insert(int(QStringLiteral("SELECT rowid").size()), QStringLiteral(",\"%1\"").arg(m_columns[column]));
    sqlite3_stmt *statement = prepareBound(text, m_keyParams);
    std::vector<std::pair<int, QVariant>> cells;
    int rc;
    while ((rc = sqlite3_step(statement)) == SQLITE_ROW) {
        const auto found = positions.constFind(sqlite3_column_int64(statement, 0));
        // Rowids the key statement no longer yields are simply left out of the index.
        if (found != positions.constEnd()) cells.emplace_back(*found, columnValue(statement, 1));
    }
    finishSteps(statement, rc);
    // Sorting by position makes add's first-wins rule follow result order rather than the order
    // this statement returned.
    std::sort(cells.begin(), cells.end(), [](const auto &a, const auto &b) { return a.first < b.first; });
    for (const auto &[row, cell] : cells) add(cell, row);
}

bool Query::locate(const QString &column, const QVariant &value)
{
    requireActive();
    const int c = columnOf(column);
    // The index is rebuilt only when another column is searched or post has dropped it.
    if (m_indexedColumn != c) indexColumn(c);
    // Matching is by text, so 5 and "5" find the same row.
    const auto found = m_index.constFind(value.toString());
    if (found == m_index.constEnd()) return false;
    m_row = *found;
    m_eof = m_bof = false;
    return true;
}

void Query::requireEditable() const
{
    requireActive();
    // m_keySql is set only by a RowByRow opening, so results read whole are never editable.
    if (m_keySql.isEmpty())
        throw DatabaseError(QStringLiteral("这个查询结果不能修改（只有逐行读取的单表查询可以修改）"));
}

void Query::edit()
{
    requireEditable();
    if (m_rowCount == 0) throw DatabaseError(QStringLiteral("没有可修改的记录"));
    // The buffer starts as the stored row, so post writes only the columns set afterwards.
    m_buffer = rowValues(m_row);
    m_changed.assign(m_columns.size(), false);
    m_state = EditState::Edit;
}

void Query::insert()
{
    requireEditable();
    // Every column starts NULL; insert works on an empty result too.
    m_buffer.assign(m_columns.size(), QVariant());
    m_changed.assign(m_columns.size(), false);
    m_state = EditState::Insert;
}

void Query::setFieldValue(const QString &name, const QVariant &value)
{
    if (m_state == EditState::Browse) throw DatabaseError(QStringLiteral("记录不在编辑状态"));
    const int c = columnOf(name);
    m_buffer[c] = value;
    // The changed flags decide which columns post writes.
    m_changed[c] = true;
}

void Query::post()
{
    // Doing nothing outside an edit makes a second post harmless.
    if (m_state == EditState::Browse) return;
    const int columns = int(m_columns.size());
    QStringList assigned;
    QVariantList values;
    for (int c = 0; c < columns; ++c) {
        if (m_changed[c]) {
            assigned << QLatin1Char('"') + m_columns[c] + QLatin1Char('"');
            values << m_buffer[c];
        }
    }

    Query writer(m_connection);
    if (m_state == EditState::Edit) {
        if (!assigned.isEmpty()) {
            // With title and kind changed this is UPDATE quest SET "title"=?,"kind"=? WHERE
            // rowid=?; an edit that set nothing writes nothing.
            writer.setSql(QStringLiteral("UPDATE %1 SET %2=? WHERE rowid=?")
                              .arg(m_table, assigned.join(QStringLiteral("=?,"))));
            for (const QVariant &v : values) writer.bind(v);
            writer.bind(m_keys[size_t(m_row)]);
            // If the write raises, the state is not reset, so the buffer and its changes remain
            // for another post.
            writer.execute();
            if (sqlite3_changes(m_connection->handle()) != 1)
                throw DatabaseError(QStringLiteral("要修改的记录已不在表 %1 中，修改没有保存").arg(m_table));
            // The cache takes the written values, so the next read of this row needs no lookup.
            m_cache = m_buffer;
            m_cachedRow = m_row;
            // Changing the indexed column drops the index, since the row's old value would still
            // point here.
            if (m_indexedColumn >= 0 && m_changed[size_t(m_indexedColumn)]) m_indexedColumn = -1;
        }
    } else {
        writer.setSql(
            assigned.isEmpty()
                ? QStringLiteral("INSERT INTO %1 DEFAULT VALUES").arg(m_table)
                : QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                      .arg(m_table, assigned.join(QLatin1Char(',')),
                           QStringList(assigned.size(), QStringLiteral("?")).join(QLatin1Char(','))));
        for (const QVariant &v : values) writer.bind(v);
        writer.execute();
        // The new row goes after the last position, whether or not the statement's WHERE or ORDER
        // BY would place it there.
        m_keys.push_back(sqlite3_last_insert_rowid(m_connection->handle()));
        m_row = m_rowCount++;
        m_eof = m_bof = false;
        m_cachedRow = -1; // read back with the defaults the table gave it
        if (m_indexedColumn >= 0) {
            const QVariant &cell = m_buffer[size_t(m_indexedColumn)];
            // The new row enters the index only if no earlier position already holds its value.
            if (!cell.isNull() && !m_index.contains(cell.toString())) m_index.insert(cell.toString(), m_row);
        }
    }
    m_state = EditState::Browse;
}
